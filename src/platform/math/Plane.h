#pragma once
// Plane dot(normal, p) + distance == 0, with a unit normal.

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace zup {

struct Plane {
    Vector3 normal;
    float distance = 0;

    constexpr Plane() = default;
    /// From a normal (normalized here) and the signed distance term.
    Plane(const Vector3& inNormal, float inDistance) : normal(inNormal.normalized()), distance(inDistance) {}
    /// From a normal (normalized here) and a point on the plane.
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.normalized()), distance(-Vector3::dot(normal, inPoint)) {}
    /// Through three points; the normal follows a->b->c clockwise seen from its side (left-handed).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    static Plane fromNormalAndPoint(const Vector3& n, const Vector3& p) { return Plane(n, p); }
    static Plane fromPoints(const Vector3& a, const Vector3& b, const Vector3& c) { return Plane(a, b, c); }

    /// Signed distance, positive on the normal's side.
    constexpr float getDistanceToPoint(const Vector3& p) const { return Vector3::dot(normal, p) + distance; }
    /// True on the normal's side.
    constexpr bool getSide(const Vector3& p) const { return getDistanceToPoint(p) > 0; }
    constexpr bool sameSide(const Vector3& a, const Vector3& b) const {
        const float da = getDistanceToPoint(a), db = getDistanceToPoint(b);
        return (da > 0 && db > 0) || (da <= 0 && db <= 0);
    }
    constexpr Vector3 closestPointOnPlane(const Vector3& p) const { return p - normal * getDistanceToPoint(p); }
    /// Distance along the ray to the plane in enter. Returns true when hit ahead; false when
    /// parallel (enter 0) or behind (enter negative, the hit lies behind the origin).
    bool raycast(const Ray& ray, float& enter) const;
    /// Faces the other way.
    constexpr void flip() { normal = -normal; distance = -distance; }
    constexpr Plane flipped() const { Plane p = *this; p.flip(); return p; }
};

} // namespace zup
