#pragma once
// Half-line from origin along a unit direction.

#include "platform/math/Vector3.h"

namespace zup {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    /// Normalizes direction (a zero direction stays zero).
    Ray(const Vector3& inOrigin, const Vector3& inDirection) : origin(inOrigin), direction(inDirection.normalized()) {}

    /// origin + direction * distance.
    constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace zup
