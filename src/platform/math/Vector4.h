/*
 * Provides four-component arithmetic, comparison, length and interpolation as small value
 * operations. All of them treat w like the other components, with no perspective divide, so
 * callers using w as a homogeneous coordinate must manage it themselves. Length and equality build
 * on sqrMagnitude, and normalized builds on magnitude.
 */
#pragma once
// 4D vector: homogeneous points, shader parameters, tangents.

#include "platform/math/Vector3.h"

#include <cmath>

namespace zup {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    static constexpr Vector4 zero() { return {0, 0, 0, 0}; }
    static constexpr Vector4 one() { return {1, 1, 1, 1}; }

    /// @name Conversions
    ///@{
    /// (v, w).
    static constexpr Vector4 fromVector3(const Vector3& v, float w = 0) { return {v.x, v.y, v.z, w}; }
    /// Drops w.
    constexpr Vector3 toVector3() const { return {x, y, z}; }
    ///@}

    /// @name Arithmetic
    ///@{
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    // Scales w too, so a homogeneous point with w = 1 times 2 ends with w = 2 and still denotes
    // the same position.
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // There is no zero check: dividing by 0 yields infinities or NaN under IEEE floats.
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // Adding two points with w = 1 leaves w = 2.
    constexpr Vector4& operator+=(const Vector4& o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vector4& operator-=(const Vector4& o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    /// Component 0..3; any other index reads w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    // The const overload returns a copy, so only a non-const vector can be written through an
    // index.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// Approximate, as the engine: squared distance below 1e-10.
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    // Compares without tolerance, for telling apart values that operator== treats as equal.
    constexpr bool exactlyEquals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    ///@}

    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Needs no square root, so it stays constexpr and suits length comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in the same direction; zero when the length is below 1e-5.
    Vector4 normalized() const {
        const float m = magnitude();
        // The threshold prevents division by zero and by lengths too small to give a meaningful
        // direction.
        return m > 1e-5f ? *this / m : zero();
    }
    void normalize() { *this = normalized(); }

    // Includes w: two points with w = 1 add 1 to their 3D dot product.
    static constexpr float dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Equal w values cancel, leaving the 3D distance.
    static float distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static constexpr Vector4 lerp(const Vector4& a, const Vector4& b, float t) {
        // Clamping keeps the result between a and b: t = 1.5 acts as 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    // A t outside 0..1 extrapolates: t = 2 lands as far beyond b as b is from a.
    static constexpr Vector4 lerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector4 moveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

// A free function, because a float on the left cannot have member operators.
constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

} // namespace zup
