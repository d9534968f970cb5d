/*
 * Grows and queries a box stored as center and extents, deriving its low and high corners on each
 * call. Growth merges corners and writes them back through setMinMax; the queries compare axis by
 * axis and expect extents that are not negative.
 */
#include "platform/math/Bounds.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace zup {

void Bounds::encapsulate(const Vector3& point) {
    setMinMax(Vector3::min(min(), point), Vector3::max(max(), point));
}

void Bounds::encapsulate(const Bounds& b) {
    // Two opposite corners are enough, since corners are merged per axis.
    encapsulate(b.center - b.extents);
    encapsulate(b.center + b.extents);
}

bool Bounds::contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& b) const {
    const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

bool Bounds::intersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between its entry and exit on every axis.
    const Vector3 lo = min(), hi = max();
    float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        // A ray parallel to this pair of faces cannot be divided by d; it misses if it starts
        // outside them, otherwise the axis sets no limit.
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        // A negative direction meets the high face first, so the two are swapped to keep t0 the
        // entry.
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
    }
    // The first test means the axis intervals share no point, the second that the box lies wholly
    // behind the origin.
    if (tExit < tEnter || tExit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    // tEnter is negative when the origin is inside. The distance counts in lengths of
    // ray.direction.
    distance = std::max(tEnter, 0.0f);
    return true;
}

Vector3 Bounds::closestPoint(const Vector3& p) const {
    return Vector3::min(Vector3::max(p, min()), max());
}

float Bounds::sqrDistance(const Vector3& p) const {
    return (closestPoint(p) - p).sqrMagnitude();
}

} // namespace zup
