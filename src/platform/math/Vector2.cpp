/*
 * Computes angles and length limits for 2D vectors, and passes the motion functions to templates
 * shared with the other vector types.
 */
#include "platform/math/Vector2.h"

#include "platform/math/VectorMotion.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace zup {

float Vector2::angle(const Vector2& from, const Vector2& to) {
    // One square root of the product replaces two separate magnitudes.
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    const float d = Mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector2::signedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the 2D cross product: right to up gives 1 * 1 - 0 * 0 = 1, hence +90.
    return angle(from, to) * Mathf::sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::clampMagnitude(const Vector2& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    // (3, 4) limited to 2 is scaled by 2 / 5 to (1.2, 1.6).
    return v * (maxLength / std::sqrt(sqr));
}

Vector2 Vector2::moveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    return detail::moveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::smoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace zup
