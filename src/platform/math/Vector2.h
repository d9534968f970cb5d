#pragma once
// 2D vector: +x right, +y up (screen and UI space, planar maths).

#include "platform/math/Vector3.h"

#include <cmath>

namespace zup {

struct Vector2 {
    float x = 0, y = 0;

    /// @name Constants
    ///@{
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    ///@}

    /// @name Conversions
    ///@{
    /// (x, y, 0).
    constexpr Vector3 toVector3() const { return {x, y, 0}; }
    /// Drops z.
    static constexpr Vector2 fromXY(const Vector3& v) { return {v.x, v.y}; }
    ///@}

    /// @name Arithmetic
    ///@{
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    /// Component 0 or 1; any other index reads y.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    /// Approximate, as the engine: squared distance below 1e-10.
    constexpr bool operator==(const Vector2& o) const {
        const float dx = x - o.x, dy = y - o.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    constexpr bool exactlyEquals(const Vector2& o) const { return x == o.x && y == o.y; }
    ///@}

    /// @name Length
    ///@{
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in the same direction; zero when the length is below 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void normalize() { *this = normalized(); }
    ///@}

    /// @name Products and distances
    ///@{
    static constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    /// v turned 90 degrees counter-clockwise.
    static constexpr Vector2 perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 min(const Vector2& a, const Vector2& b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    static constexpr Vector2 max(const Vector2& a, const Vector2& b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    /// Unsigned angle in degrees (0..180); 0 when either vector is zero.
    static float angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees, positive counter-clockwise.
    static float signedAngle(const Vector2& from, const Vector2& to);
    /// v mirrored by the line with the given unit normal.
    static constexpr Vector2 reflect(const Vector2& v, const Vector2& normal) { return v - normal * (2.0f * dot(normal, v)); }
    static Vector2 clampMagnitude(const Vector2& v, float maxLength);
    ///@}

    /// @name Motion
    ///@{
    static constexpr Vector2 lerp(const Vector2& a, const Vector2& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 lerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 moveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Critically damped spring towards target; updates velocity. Pass Mathf::Infinity for no speed limit;
    /// a deltaTime of 0 or less returns current and leaves velocity unchanged.
    static Vector2 smoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    ///@}
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

} // namespace zup
