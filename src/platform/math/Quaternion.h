#pragma once
// Rotation quaternion. Euler angles are in degrees, applied about z, then x,
// then y (roll, pitch, yaw), so euler(x, y, z) == euler(0, y, 0) * euler(x, 0, 0) * euler(0, 0, z).

#include "platform/math/Vector3.h"

namespace zup {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// @name Building
    ///@{
    /// Rotation by Euler angles in degrees (z first, then x, then y).
    static Quaternion euler(float xDeg, float yDeg, float zDeg);
    static Quaternion euler(const Vector3& deg) { return euler(deg.x, deg.y, deg.z); }
    /// Rotation of deg degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion angleAxis(float deg, const Vector3& axis);
    /// Rotation whose +z looks along forward and whose +y is as close to up as possible.
    /// Identity (with a warning) for a zero forward; the shortest turn from +z when up is parallel to forward.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    /// Shortest rotation turning direction from onto direction to; identity when either is zero.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);
    /// Rotation taking +x, +y, +z onto the given orthonormal axes (the columns of a rotation matrix).
    static Quaternion fromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);
    ///@}

    /// @name Reading back
    ///@{
    /// Euler angles in degrees, each in 0..360, such that euler(eulerAngles()) is this rotation.
    Vector3 eulerAngles() const;
    /// Angle in degrees (0..360) and unit axis; axis is +x for the identity.
    void toAngleAxis(float& deg, Vector3& axis) const;
    ///@}

    /// @name Algebra
    ///@{
    constexpr Quaternion operator*(const Quaternion& r) const {
        return {w * r.x + x * r.w + y * r.z - z * r.y,
                w * r.y + y * r.w + z * r.x - x * r.z,
                w * r.z + z * r.w + x * r.y - y * r.x,
                w * r.w - x * r.x - y * r.y - z * r.z};
    }
    /// v rotated by this (unit) quaternion.
    constexpr Vector3 operator*(const Vector3& v) const {
        const float x2 = x * 2, y2 = y * 2, z2 = z * 2;
        const float xx = x * x2, yy = y * y2, zz = z * z2;
        const float xy = x * y2, xz = x * z2, yz = y * z2;
        const float wx = w * x2, wy = w * y2, wz = w * z2;
        return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
    }
    /// Approximate, as the engine: |dot| above 1 - 1e-6 (q and -q are the same rotation).
    constexpr bool operator==(const Quaternion& o) const {
        const float d = dot(*this, o);
        return d > 0.999999f || d < -0.999999f;
    }
    constexpr bool exactlyEquals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    static constexpr float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Inverse rotation; identity for a zero quaternion.
    static Quaternion inverse(const Quaternion& q);
    /// Angle in degrees (0..180) between two rotations.
    static float angle(const Quaternion& a, const Quaternion& b);
    /// Unit-length copy; identity when the length is (near) zero.
    static Quaternion normalize(const Quaternion& q);
    Quaternion normalized() const { return normalize(*this); }
    void normalize() { *this = normalize(*this); }
    ///@}

    /// @name Interpolation
    ///@{
    /// Spherical interpolation along the shorter arc, t clamped to 0..1.
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalized component interpolation along the shorter arc, t clamped to 0..1 (cheaper than slerp).
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion lerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta.
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    ///@}
};

} // namespace zup
