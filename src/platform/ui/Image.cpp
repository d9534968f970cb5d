/*
 * Turns a sprite into triangles for the four image types, and derives layout sizes and hit tests
 * from the same sprite. populateMesh picks the shape: a single quad, or one of addSliced, addTiled
 * and addFilled, which rely on it having checked that a sprite is set. drawingRect supplies the
 * area for both drawing and alpha hit tests, so the two agree when the aspect is preserved.
 * pixelsPerUnit is the shared scale between sprite pixels and canvas units.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace zup {

void Image::setFillAmount(float v) { fillAmount_ = std::clamp(v, 0.0f, 1.0f); }

void Image::setPixelsPerUnitMultiplier(float v) { ppuMultiplier_ = std::max(0.01f, v); }

// A sprite of density 200 on a canvas with reference 100 gives 2 pixels a unit, so 64 sprite
// pixels span 32 units; a multiplier of 2 halves that to 16. Without a sprite or a canvas, 100
// stands in for the missing value.
float Image::pixelsPerUnit() const {
    float spritePpu = overrideSprite() ? overrideSprite()->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    const float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return spritePpu / reference * ppuMultiplier_;
}

void Image::setNativeSize() {
    if (!overrideSprite()) return;
    // The multiplier is divided out again, so it changes slice borders and tiles but not the
    // native size.
    const float ppu = pixelsPerUnit() / ppuMultiplier_;
    RectTransform& rt = rectTransform();
    // Both anchors are brought to one point, because the size delta equals the full size only when
    // the anchors span nothing.
    rt.setAnchors(rt.anchorMin(), rt.anchorMin());
    rt.setSizeDelta({overrideSprite()->rect().width / ppu, overrideSprite()->rect().height / ppu});
}

float Image::minWidth() const {
    if (!overrideSprite() || (type_ != ImageType::Sliced && type_ != ImageType::Tiled)) return 0;
    // x and z are the left and right borders in sprite pixels. Borders of 12 and 12 at 2 pixels a
    // unit need 12 units.
    return (overrideSprite()->border().x + overrideSprite()->border().z) / pixelsPerUnit();
}

float Image::minHeight() const {
    if (!overrideSprite() || (type_ != ImageType::Sliced && type_ != ImageType::Tiled)) return 0;
    return (overrideSprite()->border().y + overrideSprite()->border().w) / pixelsPerUnit();
}

float Image::preferredWidth() const {
    if (!overrideSprite()) return 0;
    // Sliced and tiled images keep the multiplier here, as their borders and tiles are drawn with
    // it; other types use the native size.
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) return overrideSprite()->rect().width / pixelsPerUnit();
    return overrideSprite()->rect().width / (pixelsPerUnit() / ppuMultiplier_);
}

float Image::preferredHeight() const {
    if (!overrideSprite()) return 0;
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled) return overrideSprite()->rect().height / pixelsPerUnit();
    return overrideSprite()->rect().height / (pixelsPerUnit() / ppuMultiplier_);
}

Rect Image::drawingRect() const {
    Rect r = rectTransform().rect();
    // The height checks also keep the two ratios below from dividing by zero.
    if (!preserveAspect_ || !overrideSprite() || overrideSprite()->rect().height <= 0 || r.height <= 0) return r;
    const float spriteRatio = overrideSprite()->rect().width / overrideSprite()->rect().height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = rectTransform().pivot();
    // A sprite wider in proportion than the rect keeps the width and loses height; otherwise the
    // width shrinks. A 200x100 sprite in a 100x100 rect becomes 100x50, and with pivot y 0.5 it
    // moves up by 25; the pivot decides how the spare room is split.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

bool Image::isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const {
    if (alphaThreshold_ <= 0) return true;
    // Alpha never exceeds 1, so a higher threshold refuses every hit.
    if (alphaThreshold_ > 1) return false;
    // With no pixels to look at, the hit is accepted on the rectangle alone.
    if (!overrideSprite() || !overrideSprite()->texture()->hasPixels()) return true;
    Vector2 local;
    if (!rectTransform().screenPointToLocalPoint(screen, camera, local)) return false;
    const Rect r = drawingRect();
    const Vector2 n = Rect::pointToNormalized(r, local);
    const Rect sr = overrideSprite()->rect();
    const int px = int(std::floor(sr.x + n.x * sr.width));
    const int py = int(std::floor(sr.y + n.y * sr.height));
    // With a threshold of 0.5, a stored alpha of 127 (0.498) is refused and 128 (0.502) passes.
    return float(overrideSprite()->texture()->pixel(px, py).a) / 255.0f >= alphaThreshold_;
}

void Image::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    const Color c = drawColor();
    const Rect r = drawingRect();
    // Images without a sprite end here whatever their type, as do sliced ones without borders; the
    // quad then takes the full 0..1 texture range or the sprite's own.
    if (!overrideSprite() || type_ == ImageType::Simple || (type_ == ImageType::Sliced && !hasBorder())) {
        const Rect uv = overrideSprite() ? overrideSprite()->uvRect() : Rect{0, 0, 1, 1};
        mesh.addQuad(r.min(), r.max(), uv.min(), uv.max(), c);
        return;
    }
    switch (type_) {
    case ImageType::Sliced: addSliced(mesh, r, c); break;
    case ImageType::Filled: addFilled(mesh, r, c); break;
    case ImageType::Tiled: addTiled(mesh, r, c); break;
    case ImageType::Simple: break;
    }
}

void Image::addSliced(UiMesh& mesh, const Rect& r, const Color& c) const {
    const float ppu = pixelsPerUnit();
    Vector4 b = overrideSprite()->border();
    Vector4 edge{b.x / ppu, b.y / ppu, b.z / ppu, b.w / ppu};
    // Borders wider than the rect shrink together so the corners still meet.
    if (edge.x + edge.z > r.width && edge.x + edge.z > 0) {
        // Borders of 30 and 30 in a rect 40 wide are scaled by 2/3 to 20 each, which leaves the
        // middle column no width.
        const float k = r.width / (edge.x + edge.z);
        edge.x *= k;
        edge.z *= k;
    }
    if (edge.y + edge.w > r.height && edge.y + edge.w > 0) {
        const float k = r.height / (edge.y + edge.w);
        edge.y *= k;
        edge.w *= k;
    }
    const Rect uv = overrideSprite()->uvRect();
    const float tw = float(overrideSprite()->texture()->width()), th = float(overrideSprite()->texture()->height());
    const float xs[4] = {r.xMin(), r.xMin() + edge.x, r.xMax() - edge.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + edge.y, r.yMax() - edge.w, r.yMax()};
    // Texture cuts use the unscaled border pixels, while the positions above use the scaled edges,
    // so a shrunken border still shows its whole strip of the sprite.
    const float us[4] = {uv.xMin(), uv.xMin() + b.x / tw, uv.xMax() - b.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + b.y / th, uv.yMax() - b.w / th, uv.yMax()};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // Columns and rows squeezed to nothing add no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.addQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void Image::addTiled(UiMesh& mesh, const Rect& r, const Color& c) const {
    const float ppu = pixelsPerUnit();
    const float tileW = overrideSprite()->rect().width / ppu, tileH = overrideSprite()->rect().height / ppu;
    const Rect uv = overrideSprite()->uvRect();
    if (tileW <= 0 || tileH <= 0) return;
    // Bound the tile count so a tiny sprite over a huge rect cannot explode the mesh.
    const float stepW = std::max(tileW, r.width / 64.0f), stepH = std::max(tileH, r.height / 64.0f);
    for (float y = r.yMin(); y < r.yMax(); y += stepH) {
        const float y1 = std::min(y + stepH, r.yMax());
        for (float x = r.xMin(); x < r.xMax(); x += stepW) {
            const float x1 = std::min(x + stepW, r.xMax());
            // The last tile in a row or column is cut, not squeezed: a rect 100 wide with tiles of
            // 40 gets 40, 40 and 20, and the last shows half of the sprite's width.
            const Vector2 uv1{uv.x + uv.width * (x1 - x) / stepW, uv.y + uv.height * (y1 - y) / stepH};
            mesh.addQuad({x, y}, {x1, y1}, uv.min(), uv1, c);
        }
    }
}

void Image::addFilled(UiMesh& mesh, const Rect& r, const Color& c) const {
    if (fillAmount_ <= 0) return;
    const Rect uv = overrideSprite()->uvRect();
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Vector2 p0 = r.min(), p1 = r.max(), t0 = uv.min(), t1 = uv.max();
        const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        const float len = (p1[axis] - p0[axis]) * fillAmount_;
        const float ulen = (t1[axis] - t0[axis]) * fillAmount_;
        // The texture range is cut along with the quad, so filling reveals the sprite rather than
        // stretching it. With amount 0.25 and origin 1, a rect from 0 to 100 draws 75 to 100 with
        // the sprite's last quarter.
        if (fillOrigin_ == 1) {
            p0[axis] = p1[axis] - len;
            t0[axis] = t1[axis] - ulen;
        } else {
            p1[axis] = p0[axis] + len;
            t1[axis] = t0[axis] + ulen;
        }
        mesh.addQuad(p0, p1, t0, t1, c);
        return;
    }
    // Radial fills are a fan around the pivot, from the start angle through the sweep. Angles are
    // in degrees, counter-clockwise from the right, so -90 points down.
    Vector2 pivot = r.center();
    float start = 0, sweep = 360;
    const int o = std::clamp(fillOrigin_, 0, 3);
    if (fillMethod_ == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};
        start = starts[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        const float inward[4] = {90, 0, -90, 180};
        const Vector2 pivots[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                   {r.xMax(), r.center().y}};
        pivot = pivots[o];
        sweep = 180;
        // The start lies half a sweep to one side of the inward direction, so the full sweep
        // covers the rect. Origin 0 clockwise starts at 90 + 90 = 180 (left) and turns through up
        // to 0 (right).
        start = fillClockwise_ ? inward[o] + 90 : inward[o] - 90;
    } else {
        const float inward[4] = {45, -45, -135, 135};
        const Vector2 pivots[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        pivot = pivots[o];
        sweep = 90;
        start = fillClockwise_ ? inward[o] + 45 : inward[o] - 45;
    }
    const float dirSign = fillClockwise_ ? -1.0f : 1.0f;
    const float total = sweep * fillAmount_;
    // Finds where a ray from the pivot leaves the rect, as the nearest of the edges it heads for.
    // Components within 1e-6 of zero are ignored: the cosine of 90 degrees comes out slightly off
    // zero, and with the pivot on that edge it would pull the point back onto the pivot.
    auto boundary = [&](float degrees) {
        const float a = degrees * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        float t = 1e30f;
        if (d.x > 1e-6f) t = std::min(t, (r.xMax() - pivot.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, (r.xMin() - pivot.x) / d.x);
        if (d.y > 1e-6f) t = std::min(t, (r.yMax() - pivot.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, (r.yMin() - pivot.y) / d.y);
        return pivot + d * std::max(0.0f, t);
    };
    auto toUv = [&](const Vector2& p) {
        const Vector2 n = Rect::pointToNormalized(r, p);
        return Vector2{uv.x + n.x * uv.width, uv.y + n.y * uv.height};
    };
    // Taken before the push, so it is the index of the pivot vertex added next.
    const auto centre = uint32_t(mesh.vertices.size());
    mesh.vertices.push_back({{pivot.x, pivot.y, 0}, toUv(pivot), c});
    // Sweep offsets: even steps, plus the rect's corners so the edge has no cut corners.
    std::vector<float> offsets;
    // Steps are at most 3 degrees: a half-filled full circle has 180 / 3 = 60 steps, and tiny
    // fills still get 2.
    const int steps = std::max(2, int(std::ceil(total / 3.0f)));
    for (int i = 0; i <= steps; ++i) offsets.push_back(total * float(i) / float(steps));
    for (const Vector2& corner : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        const Vector2 d = corner - pivot;
        // A corner that is the pivot itself has no direction, as with Radial90.
        if (d.sqrMagnitude() < 1e-8f) continue;
        // The corner's angle as a distance from the start in the turning direction, wrapped to
        // 0..360. Starting at -90 clockwise in a square, the top-left corner at 135 gives -225,
        // then 135. Only corners strictly inside the filled part are added.
        float rel = (std::atan2(d.y, d.x) * Mathf::Rad2Deg - start) * dirSign;
        rel = std::fmod(rel, 360.0f);
        if (rel < 0) rel += 360.0f;
        if (rel > 0 && rel < total) offsets.push_back(rel);
    }
    // Corners were appended after the steps, and the fan joins neighbours, so the offsets must be
    // in order.
    std::sort(offsets.begin(), offsets.end());
    for (size_t i = 0; i < offsets.size(); ++i) {
        const Vector2 p = boundary(start + dirSign * offsets[i]);
        mesh.vertices.push_back({{p.x, p.y, 0}, toUv(p), c});
        if (i > 0) mesh.addTriangle(centre, uint32_t(mesh.vertices.size() - 2), uint32_t(mesh.vertices.size() - 1));
    }
}

}  // namespace zup
