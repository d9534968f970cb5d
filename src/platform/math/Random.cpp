/*
 * Turns one four-word xorshift128 state into integers, floats, points and rotations. Each draw
 * ends in nextUInt, which moves the state one step, so the number and order of calls decide what
 * comes later. Saving the state and restoring it through setState replays the same sequence.
 */
#include "platform/math/Random.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <cstdint>

namespace zup {

void Random::initState(uint32_t seed) {
    // Never all zero: s1 == 0 forces s2 == 1.
    state_.s0 = seed;
    state_.s1 = state_.s0 * 1812433253u + 1u;
    state_.s2 = state_.s1 * 1812433253u + 1u;
    state_.s3 = state_.s2 * 1812433253u + 1u;
}

void Random::setState(const State& s) {
    if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) {
        // xorshift would return zeros forever.
        Log::warning("[Math] random state of all zeros ignored");
        return;
    }
    state_ = s;
}

uint32_t Random::nextUInt() {
    uint32_t t = state_.s0 ^ (state_.s0 << 11);
    state_.s0 = state_.s1;
    state_.s1 = state_.s2;
    state_.s2 = state_.s3;
    // The right-hand side still reads the old s3, which the shift above has already copied into
    // s2.
    state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
    return state_.s3;
}

float Random::value() {
    // Keeps 23 bits and divides by 2^23 - 1, so both 0 and exactly 1 can come out.
    return static_cast<float>(nextUInt() & 0x7FFFFFu) / 8388607.0f;
}

int Random::range(int min, int maxExclusive) {
    // Avoids a modulo by zero, and consumes no draw.
    if (min == maxExclusive) return min;
    // 64 bits, because INT_MIN to INT_MAX would overflow an int.
    const int64_t span = static_cast<int64_t>(maxExclusive) - min;
    const auto width = static_cast<uint32_t>(span < 0 ? -span : span);
    const int64_t step = nextUInt() % width;
    // range(5, 2) has span -3 and width 3, so step is 0..2 and the result 5, 4 or 3.
    return static_cast<int>(span > 0 ? min + step : min - step);
}

float Random::range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so x, y and z take successive draws in a fixed order.
        // Rejected points make the number of draws vary.
        const Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, since normalized() would lose precision
        // there or return zero.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake's subgroup method).
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    // a * a + b * b is 1, so the quaternion is already unit length up to rounding.
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Random& Random::shared() {
    static Random instance(0);
    return instance;
}

} // namespace zup
