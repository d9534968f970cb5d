#pragma once
// 2D rectangle by position (x, y of its minimum corner) and size.

#include "platform/math/Vector2.h"

namespace zup {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    /// From minimum and maximum edges.
    static constexpr Rect minMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect fromPositionSize(const Vector2& position, const Vector2& size) {
        return {position.x, position.y, size.x, size.y};
    }

    /// @name Edges and corners
    ///@{
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    /// Moving one edge keeps the opposite edge in place.
    constexpr void setXMin(float v) { const float mx = xMax(); x = v; width = mx - x; }
    constexpr void setYMin(float v) { const float my = yMax(); y = v; height = my - y; }
    constexpr void setXMax(float v) { width = v - x; }
    constexpr void setYMax(float v) { height = v - y; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    ///@}

    /// @name Queries
    ///@{
    /// True when p is inside; the max edges are excluded. Works for negative sizes too.
    bool contains(const Vector2& p) const;
    /// True when the interiors overlap (touching edges do not count).
    bool overlaps(const Rect& o) const;
    /// Point at normalized coordinates (0..1 each, clamped) inside r.
    static Vector2 normalizedToPoint(const Rect& r, const Vector2& normalized);
    /// Normalized coordinates (clamped to 0..1) of p in r; 0 on an axis of zero size.
    static Vector2 pointToNormalized(const Rect& r, const Vector2& p);
    ///@}

    constexpr bool operator==(const Rect& o) const = default;
};

} // namespace zup
