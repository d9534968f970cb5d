/*
 * Instantiates the shared moveTowards template for four components, keeping VectorMotion.h out of
 * the header.
 */
#include "platform/math/Vector4.h"

#include "platform/math/VectorMotion.h"

namespace zup {

Vector4 Vector4::moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    return detail::moveTowards(current, target, maxDistanceDelta);
}

} // namespace zup
