/*
 * Tests points and rectangles against edges derived from position and size, and maps between
 * points and 0..1 coordinates one axis at a time.
 */
#include "platform/math/Rect.h"

#include "platform/math/Mathf.h"

#include <algorithm>

namespace zup {

bool Rect::contains(const Vector2& p) const {
    // Sorting the edges handles negative sizes: x = 10 with width = -4 covers 6 up to but
    // excluding 10.
    const float x0 = std::min(xMin(), xMax()), x1 = std::max(xMin(), xMax());
    const float y0 = std::min(yMin(), yMax()), y1 = std::max(yMin(), yMax());
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
}

bool Rect::overlaps(const Rect& o) const {
    // Strict comparisons on unsorted edges, so this expects non-negative sizes.
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
}

Vector2 Rect::normalizedToPoint(const Rect& r, const Vector2& normalized) {
    return {Mathf::lerp(r.xMin(), r.xMax(), normalized.x), Mathf::lerp(r.yMin(), r.yMax(), normalized.y)};
}

Vector2 Rect::pointToNormalized(const Rect& r, const Vector2& p) {
    return {Mathf::inverseLerp(r.xMin(), r.xMax(), p.x), Mathf::inverseLerp(r.yMin(), r.yMax(), p.y)};
}

} // namespace zup
