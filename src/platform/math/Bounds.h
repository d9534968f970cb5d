#pragma once
// Axis-aligned box by center and extents (half size).

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace zup {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// From center and full size (as the engine's constructor).
    constexpr Bounds(const Vector3& inCenter, const Vector3& size) : center(inCenter), extents(size * 0.5f) {}

    /// @name Shape
    ///@{
    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void setSize(const Vector3& s) { extents = s * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void setMinMax(const Vector3& lo, const Vector3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    /// Grows to include point.
    void encapsulate(const Vector3& point);
    /// Grows to include b.
    void encapsulate(const Bounds& b);
    /// Grows the size by amount on every axis.
    constexpr void expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    constexpr void expand(const Vector3& amount) { extents += amount * 0.5f; }
    ///@}

    /// @name Queries
    ///@{
    /// True for points inside or on the surface.
    bool contains(const Vector3& p) const;
    /// True when the boxes overlap or touch.
    bool intersects(const Bounds& b) const;
    /// True when the ray hits the box; distance is 0 when the origin is inside.
    bool intersectRay(const Ray& ray, float& distance) const;
    bool intersectRay(const Ray& ray) const { float d; return intersectRay(ray, d); }
    /// Nearest point of the box (p itself when inside).
    Vector3 closestPoint(const Vector3& p) const;
    /// Squared distance from p to the box; 0 inside.
    float sqrDistance(const Vector3& p) const;
    ///@}

    constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

} // namespace zup
