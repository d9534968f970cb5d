/*
 * Blends one value from each of two materials under a single mode.
 */
#include "platform/physics/PhysicsMaterial.h"

#include <algorithm>

namespace zup {

float PhysicsMaterial::combine(float a, MaterialCombine ma, float b, MaterialCombine mb) {
    // The greater enumerator wins, so their order sets the priority and swapping sides changes
    // nothing.
    const MaterialCombine mode = std::max(ma, mb);
    switch (mode) {
    case MaterialCombine::Average: return (a + b) * 0.5f;
    case MaterialCombine::Minimum: return std::min(a, b);
    case MaterialCombine::Multiply: return a * b;
    case MaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

}  // namespace zup
