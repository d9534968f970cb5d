/*
 * Scalar helpers for interpolation, angles, rounding, colour space, powers of two and noise, plus
 * one vector spline. The angle functions work in degrees and rest on deltaAngle, which uses repeat
 * to find the shorter way round. No state is kept between calls; smoothDamp has the caller hold
 * the velocity and pass the same variable each frame.
 */
#include "platform/math/Mathf.h"

#include "platform/math/Vector3.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zup {

float Mathf::lerpAngle(float a, float b, float t) {
    // The result is not wrapped: from 350 to 10 the delta is 20, so halfway gives 360.
    return a + deltaAngle(a, b) * clamp01(t);
}

float Mathf::inverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. A descending range works: 2.5 between 10 and 0 gives 0.75.
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float Mathf::moveTowards(float current, float target, float maxDelta) {
    // Returning the target once it is within reach prevents overshoot. A negative maxDelta moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float Mathf::moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    // Within reach, the target is returned as given rather than as current + delta: 350 towards 10
    // with a step of 30 gives 10, while a step of 5 gives 355.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

float Mathf::smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A paused frame changes nothing (and must not turn the velocity into 0 / 0).
    if (!(deltaTime > 0.0f)) return current;
    // Critically damped spring with a cubic fit of exp(-omega * dt).
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    // Limiting the gap to the target is what caps the speed. The spring then chases a nearer
    // point, so the true target is kept for the overshoot test.
    const float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // The velocity is cleared too, or the next call would carry on past the target.
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float Mathf::smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to within half a turn of current, so the plain spring takes the short way;
    // the result may leave 0..360.
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::deltaAngle(float current, float target) {
    // The result lies above -180 and up to 180: from 350 to 10, -340 wraps to 20; from 10 to 350,
    // 340 becomes -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::repeat(float t, float length) {
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives 330. The clamp
    // absorbs rounding error at the ends; length must not be 0.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::pingPong(float t, float length) {
    // One period is up and back, twice the length: with length 3, t = 4 gives 3 - |4 - 3| = 2.
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

bool Mathf::approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, so 1000 and 1000.0005 match. The Epsilon term
    // takes over near zero, where the relative one vanishes.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::roundHalfEven(float f) {
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return std::nearbyint(f);
}

float Mathf::roundHalfAwayFromZero(float f) {
    return std::round(f);
}

namespace {
// Out-of-range values saturate and NaN gives 0 instead of undefined behaviour.
int toIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    // 2147483648 is 2^31, one past INT_MAX, which a float cannot hold exactly. Its negative does
    // fit an int, so the lower test is strict.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f < -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}
} // namespace

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Mathf::roundToInt(float f) { return toIntSaturated(roundHalfEven(f)); }
int Mathf::floorToInt(float f) { return toIntSaturated(std::floor(f)); }
int Mathf::ceilToInt(float f) { return toIntSaturated(std::ceil(f)); }

float Mathf::gammaToLinearSpace(float c) {
    // Negative input takes this linear branch, so pow does not get a negative base.
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Mathf::linearToGammaSpace(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

int Mathf::nextPowerOfTwo(int v) {
    if (v <= 0) return 0;
    // Must precede the loop, where doubling p past 2^30 would overflow.
    if (v > (1 << 30)) return 1 << 30; // largest int power of two
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Mathf::closestPowerOfTwo(int v) {
    if (v <= 0) return 0;
    const int hi = nextPowerOfTwo(v);
    // For 5 the candidates are 8 and 4, and 4 is nearer; 6 is equally far from both and goes up to
    // 8.
    const int lo = hi == v ? hi : hi >> 1;
    return (hi - v) <= (v - lo) ? hi : lo;
}

bool Mathf::isPowerOfTwo(int v) {
    // v & (v - 1) clears the lowest set bit, leaving 0 only if there was just one: 12 & 11 is 8.
    return v > 0 && (v & (v - 1)) == 0;
}

namespace {

// Integer lattice hash, so the noise has no period and needs no table.
uint32_t latticeHash(int32_t ix, int32_t iy) {
    // Unsigned arithmetic makes the overflow of these products wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(ix) * 374761393u + static_cast<uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// One of eight gradients of length sqrt(2), which keeps the raw noise within -1..1.
float gradientDot(uint32_t h, float dx, float dy) {
    constexpr float r2 = 1.41421356f;
    switch (h & 7u) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    case 3: return -dx - dy;
    case 4: return r2 * dx;
    case 5: return -r2 * dx;
    case 6: return r2 * dy;
    default: return -r2 * dy;
    }
}

// Slope and curvature are 0 at both 0 and 1, so neighbouring noise cells join without a visible
// crease.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

} // namespace

float Mathf::perlinNoise(float x, float y) {
    // Infinities and NaN cannot be cast to an integer, so they get the middle value.
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x), fy = std::floor(y);
    // Coordinates far outside int range wrap; the noise stays defined.
    const auto ix = static_cast<int32_t>(static_cast<int64_t>(fx));
    const auto iy = static_cast<int32_t>(static_cast<int64_t>(fy));
    const float dx = x - fx, dy = y - fy;
    // Each corner's gradient is applied to the offset from that corner. At whole coordinates the
    // offset and both fades are 0, so the result there is exactly 0.5.
    const float n00 = gradientDot(latticeHash(ix, iy), dx, dy);
    const float n10 = gradientDot(latticeHash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = gradientDot(latticeHash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = gradientDot(latticeHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);
    const float u = fade(dx), v = fade(dy);
    const float nx0 = n00 + (n10 - n00) * u;
    const float nx1 = n01 + (n11 - n01) * u;
    const float n = nx0 + (nx1 - nx0) * v;
    return clamp01(0.5f + 0.5f * n);
}

Vector3 Mathf::catmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    // The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the slopes there,
    // (p2 - p0) / 2 and (p3 - p1) / 2. t is not clamped.
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) * 0.5f;
}

} // namespace zup
