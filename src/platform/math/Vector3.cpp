/*
 * Implements the angle, projection and turning maths of 3D vectors. The turning functions split a
 * vector into length and unit direction, rotate the direction about an axis perpendicular to both
 * inputs, then multiply the new length back in. Vectors too short to have a direction fall back to
 * straight-line motion. Plain motion goes to the shared templates.
 */
#include "platform/math/Vector3.h"

#include "platform/math/VectorMotion.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace zup {

float Vector3::angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Keeps rounding from pushing the cosine outside acos's domain, which would give NaN.
    const float d = Mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From right to up the cross product is (0, 0, 1), so the result is +90 about forward and -90
    // about back.
    return angle(from, to) * Mathf::sign(dot(axis, cross(from, to)));
}

Vector3 Vector3::project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = onNormal.sqrMagnitude();
    if (sqr < Mathf::Epsilon) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5, hence (3, 0, 0).
    return onNormal * (dot(v, onNormal) / sqr);
}

Vector3 Vector3::projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    const float sqr = planeNormal.sqrMagnitude();
    // A zero normal defines no plane, so nothing is removed.
    if (sqr < Mathf::Epsilon) return v;
    return v - planeNormal * (dot(v, planeNormal) / sqr);
}

Vector3 Vector3::clampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    // Comparing squares avoids the square root for vectors already short enough, and a zero vector
    // never reaches the division when maxLength is 0.
    if (sqr <= maxLength * maxLength) return v;
    return v * (maxLength / std::sqrt(sqr));
}

namespace {

// v turned by rad radians about the unit axis (Rodrigues).
Vector3 rotateAbout(const Vector3& v, const Vector3& axis, float rad) {
    const float c = std::cos(rad), s = std::sin(rad);
    // The three terms are the scaled original, the sideways part and the part along the axis. The
    // formula keeps the length only if axis is unit.
    return v * c + Vector3::cross(axis, v) * s + axis * (Vector3::dot(axis, v) * (1.0f - c));
}

// Some unit vector at right angles to the unit vector v.
Vector3 anyPerpendicular(const Vector3& v) {
    // Crossing with a nearly parallel helper would give almost zero, so a v close to the x axis
    // uses up instead.
    const Vector3 helper = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
    return Vector3::cross(v, helper).normalized();
}

} // namespace

Vector3 Vector3::slerp(const Vector3& a, const Vector3& b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Vector3 Vector3::slerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float ma = a.magnitude(), mb = b.magnitude();
    // Without a direction at one end there is no angle to interpolate, and dividing by the length
    // would blow up.
    if (ma < 1e-5f || mb < 1e-5f) return lerpUnclamped(a, b, t);
    const Vector3 da = a / ma, db = b / mb;
    const float d = Mathf::clamp(dot(da, db), -1.0f, 1.0f);
    const float length = ma + (mb - ma) * t;
    // Below roughly 0.8 degrees the cross product is too small for a reliable axis, while a
    // renormalized lerp is practically the same arc.
    if (d > 0.9999f) return lerpUnclamped(da, db, t).normalized() * length;
    const float theta = std::acos(d);
    Vector3 axis = cross(da, db);
    // Opposite directions: any great circle will do.
    axis = axis.sqrMagnitude() < 1e-12f ? anyPerpendicular(da) : axis.normalized();
    // Turning by theta * t gives constant angular speed: directions 90 degrees apart at t = 0.5
    // give 45 degrees.
    return rotateAbout(da, axis, theta * t) * length;
}

Vector3 Vector3::moveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    return detail::moveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::rotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float mc = current.magnitude(), mt = target.magnitude();
    if (mc < 1e-5f || mt < 1e-5f) return moveTowards(current, target, maxMagnitudeDelta);
    const Vector3 dc = current / mc, dt = target / mt;
    const float length = Mathf::moveTowards(mc, mt, maxMagnitudeDelta);
    const float theta = std::acos(Mathf::clamp(dot(dc, dt), -1.0f, 1.0f));
    // Close enough to land exactly on the target direction. The second test also catches aligned
    // vectors when maxRadiansDelta is negative.
    if (theta <= maxRadiansDelta || theta < 1e-6f) return dt * length;
    Vector3 axis = cross(dc, dt);
    // Opposite directions have a zero cross product, so any perpendicular axis serves.
    axis = axis.sqrMagnitude() < 1e-12f ? anyPerpendicular(dc) : axis.normalized();
    return rotateAbout(dc, axis, maxRadiansDelta) * length;
}

Vector3 Vector3::smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return detail::smoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

} // namespace zup
