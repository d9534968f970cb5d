/*
 * Converts rotations between quaternions and Euler angles, angle and axis, basis vectors or pairs
 * of directions, and interpolates between them. Components hold the sine and cosine of half the
 * angle, hence the halving on the way in and the doubling on the way out. lookRotation() builds a
 * basis for fromBasis() and falls back on fromToRotation() when up gives no side axis. slerp() and
 * rotateTowards() both run through slerpUnclamped(), which hands small arcs to lerpUnclamped().
 */
#include "platform/math/Quaternion.h"

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

#include <algorithm>

namespace zup {

Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    const Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    const Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // The rightmost factor acts on a vector first, so this order is what makes roll come before
    // pitch and pitch before yaw; eulerAngles() depends on it.
    return qy * qx * qz;
}

namespace {

// Degrees folded into 0..360 (360 itself reads as 0).
float wrapDegrees(double deg) {
    float f = static_cast<float>(deg);
    if (f < 0.0f) f += 360.0f;
    // Must follow the addition: a tiny negative such as -1e-9 rounds to exactly 360 in float and
    // is turned into 0 here. One fold is enough because the callers pass angles within -180..180.
    if (f >= 360.0f) f -= 360.0f;
    return f;
}

} // namespace

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of y * x * z: m12 = -sin x, m02 / m22 = tan y, m10 / m11 = tan z.
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    const double m12 = 2.0 * (qy * qz - qw * qx);
    constexpr double rad2deg = 180.0 / 3.14159265358979323846;
    double ex, ey, ez;
    // Besides catching the poles, this bound keeps the asin argument inside -1..1.
    if (std::fabs(m12) < 0.9999999) {
        const double m02 = 2.0 * (qx * qz + qw * qy);
        const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        const double m10 = 2.0 * (qx * qy + qw * qz);
        const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        ex = std::asin(-m12);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Pitch within 0.03 degrees of +-90: yaw and roll share one axis, so all of it goes to yaw.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m01 = 2.0 * (qx * qy - qw * qz);
        ex = m12 < 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
        // At pitch +90 only yaw minus roll can be recovered, at -90 only their sum. Yaw 50 and
        // roll 20 thus read back as yaw 30 or yaw 70, with roll 0.
        ey = m12 < 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        ez = 0.0;
    }
    return {wrapDegrees(ex * rad2deg), wrapDegrees(ey * rad2deg), wrapDegrees(ez * rad2deg)};
}

Quaternion Quaternion::angleAxis(float deg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    const float h = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::toAngleAxis(float& deg, Vector3& axis) const {
    const Quaternion q = normalized();
    // Rounding can leave w just above 1, where acos would return NaN.
    const float w = Mathf::clamp(q.w, -1.0f, 1.0f);
    deg = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(std::max(0.0f, 1.0f - w * w));
    if (s < 1e-6f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3{q.x / s, q.y / s, q.z / s};
}

// Picks a component known to be at least 0.5 for orthonormal axes, so the divisor s, four times
// that component, is at least 2. A half turn about y has trace -1 and w = 0; the m11 branch takes
// s = 4 and gives (0, 1, 0, 0).
Quaternion Quaternion::fromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return normalize(q);
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        Log::warning("[Math] look rotation of a zero forward vector; using identity");
        return identity();
    }
    const Vector3 r = Vector3::cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.0f) return fromToRotation(Vector3::forward(), f);
    // f and r are perpendicular unit vectors, so their cross product is already unit length.
    return fromBasis(r, Vector3::cross(f, r), f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // For opposite directions the cross product vanishes and 1 + d nears 0, leaving nothing to
    // normalize below.
    if (d <= -1.0f + 1e-6f) {
        // Half turn about any axis at right angles to from.
        Vector3 axis = Vector3::cross(a, Vector3::right());
        // from lies along x, so its cross product with right is no use as an axis.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(a, Vector3::up());
        axis.normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::cross(a, b);
    // (cross, 1 + dot) points the same way as the half-angle quaternion, which avoids any
    // trigonometry. At right angles it is (axis, 1), which normalizes to w = 0.7071, a 90 degree
    // turn.
    return normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::inverse(const Quaternion& q) {
    const float n = dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing by the squared length also inverts non-unit input: (0, 0, 0, 2) gives w = 0.5.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::fabs(dot(a, b)), 1.0f);
    // Differences under about 0.16 degrees read as 0, which makes rotateTowards() finish on its
    // target.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalize(const Quaternion& q) {
    const float m = std::sqrt(dot(q, q));
    if (m < 1e-20f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = dot(a, b);
    if (d < 0.0f) {
        // q and -q are the same rotation; go the short way.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) nears 0 for such close inputs, and the weights below divide by it.
    if (d > 0.9995f) return lerpUnclamped(a, b, t);
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& b, float t) {
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // Flipping b's weight when the dot is negative keeps the blend on the shorter arc.
    const float sgn = dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float ta = 1.0f - t, tb = t * sgn;
    return normalize({a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb});
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float total = angle(from, to);
    // Also guards the division below.
    if (total == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. Only the upper end is capped, so a
    // negative step turns away from the target.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / total));
}

} // namespace zup
