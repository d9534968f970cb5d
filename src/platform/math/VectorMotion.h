#pragma once
// Internal to the math facility: the motion helpers every vector type shares,
// written once over the type's arithmetic, dot and sqrMagnitude.

#include <algorithm>
#include <cmath>

namespace zup::detail {

template <class V>
V moveTowards(const V& current, const V& target, float maxDistanceDelta) {
    const V diff = target - current;
    const float sqr = diff.sqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + diff * (maxDistanceDelta / std::sqrt(sqr));
}

template <class V>
V smoothDamp(const V& current, const V& targetIn, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // A paused frame changes nothing (and must not turn the velocity into 0 / 0).
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - targetIn;
    const float maxChange = maxSpeed * smoothTime;
    const float sqr = change.sqrMagnitude();
    if (sqr > maxChange * maxChange) change = change * (maxChange / std::sqrt(sqr));
    const V target = current - change;
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;
    // Never overshoot the target.
    if (V::dot(targetIn - current, output - targetIn) > 0.0f) {
        output = targetIn;
        velocity = V::zero();
    }
    return output;
}

}  // namespace zup::detail
