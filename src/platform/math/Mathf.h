#pragma once
// Scalar helpers with the engine's conventions: degrees at the interface,
// single precision, the engine's rounding and smoothing formulas.

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace zup {

struct Vector3;

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// Smallest positive float (denormal), as the engine's Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    /// @name Clamping and interpolation
    ///@{
    static constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    /// Mixed argument types (clamp(speed, 0, 100)) clamp in float instead of being ambiguous.
    template <typename V, typename L, typename H>
        requires(std::is_arithmetic_v<V> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H> &&
                 !(std::same_as<V, int> && std::same_as<L, int> && std::same_as<H, int>))
    static constexpr float clamp(V v, L lo, H hi) {
        return clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi));
    }
    static constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
    /// a..b at t clamped to 0..1.
    static constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
    static constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Interpolates angles in degrees along the shorter way round.
    static float lerpAngle(float a, float b, float t);
    /// Where v lies between a and b, clamped to 0..1; 0 when a == b.
    static float inverseLerp(float a, float b, float v);
    /// Steps current towards target by at most maxDelta (a negative maxDelta moves away).
    static float moveTowards(float current, float target, float maxDelta);
    /// As moveTowards, in degrees along the shorter way round.
    static float moveTowardsAngle(float current, float target, float maxDelta);
    /// Hermite ease between from and to at t clamped to 0..1.
    static float smoothStep(float from, float to, float t);
    /// Critically damped spring towards target; updates velocity. Pass Mathf::Infinity for no speed limit;
    /// a deltaTime of 0 or less returns current and leaves velocity unchanged.
    static float smoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// smoothDamp for angles in degrees, along the shorter way round.
    static float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    ///@}

    /// @name Angles and periodic values
    ///@{
    /// Shortest signed difference target - current in degrees, in -180..180.
    static float deltaAngle(float current, float target);
    /// t wrapped into 0..length.
    static float repeat(float t, float length);
    /// t bouncing between 0 and length.
    static float pingPong(float t, float length);
    ///@}

    /// @name Comparison and rounding
    ///@{
    /// True when a and b differ by less than max(1e-6 * max(|a|, |b|), Epsilon * 8).
    static bool approximately(float a, float b);
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    /// Nearest integer value, halves to even (2.5 -> 2, 3.5 -> 4).
    static float roundHalfEven(float f);
    /// Nearest integer value, halves away from zero (2.5 -> 3, -2.5 -> -3).
    static float roundHalfAwayFromZero(float f);
    /// roundHalfEven as int (the engine's RoundToInt).
    static int roundToInt(float f);
    static int floorToInt(float f);
    static int ceilToInt(float f);
    ///@}

    /// @name Colour space and powers of two
    ///@{
    /// sRGB to linear for one channel.
    static float gammaToLinearSpace(float c);
    /// Linear to sRGB for one channel.
    static float linearToGammaSpace(float c);
    /// Power of two nearest v (ties go up); 0 for v <= 0.
    static int closestPowerOfTwo(int v);
    /// Smallest power of two >= v; 0 for v <= 0.
    static int nextPowerOfTwo(int v);
    static bool isPowerOfTwo(int v);
    ///@}

    /// @name Noise and splines
    ///@{
    /// Deterministic 2D gradient noise; result about 0..1, 0.5 at integer points.
    static float perlinNoise(float x, float y);
    /// Catmull-Rom point between p1 and p2 at t in 0..1.
    static Vector3 catmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              const Vector3& p3, float t);
    ///@}
};

} // namespace zup
