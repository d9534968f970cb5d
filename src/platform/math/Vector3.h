#pragma once
// 3D vector, left-handed: +x right, +y up, +z forward.

#include <cmath>

namespace zup {

struct Vector3 {
    float x = 0, y = 0, z = 0;

    /// @name Constants
    ///@{
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    ///@}

    /// @name Arithmetic
    ///@{
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    /// Component 0, 1 or 2; any other index reads z.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    /// Approximate, as the engine: squared distance below 1e-10.
    constexpr bool operator==(const Vector3& o) const {
        const float dx = x - o.x, dy = y - o.y, dz = z - o.z;
        return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
    }
    constexpr bool exactlyEquals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    ///@}

    /// @name Length
    ///@{
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in the same direction; zero when the length is below 1e-5.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    /// Normalizes in place (zero when too short).
    void normalize() { *this = normalized(); }
    ///@}

    /// @name Products and distances
    ///@{
    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    /// Component-wise product.
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    /// Unsigned angle in degrees (0..180); 0 when either vector is zero.
    static float angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees, negative when the turn from->to is clockwise about axis.
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// v projected onto the line of onNormal; zero when onNormal is zero.
    static Vector3 project(const Vector3& v, const Vector3& onNormal);
    /// v with its component along planeNormal removed.
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal);
    /// v mirrored by the plane with the given unit normal.
    static constexpr Vector3 reflect(const Vector3& v, const Vector3& normal) {
        return v - normal * (2.0f * dot(normal, v));
    }
    /// v shortened to maxLength when longer.
    static Vector3 clampMagnitude(const Vector3& v, float maxLength);
    ///@}

    /// @name Motion
    ///@{
    /// a..b at t clamped to 0..1.
    static constexpr Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Spherical interpolation of direction and linear of length, t clamped to 0..1.
    static Vector3 slerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 slerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Turns current towards target by at most maxRadiansDelta and changes its length by at most maxMagnitudeDelta.
    static Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    /// Critically damped spring towards target; updates velocity. Pass Mathf::Infinity for no speed limit;
    /// a deltaTime of 0 or less returns current and leaves velocity unchanged.
    static Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    ///@}
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

} // namespace zup
