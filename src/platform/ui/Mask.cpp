/*
 * Tests hits against the object's own rectangle and works out the world rectangle left by nested
 * RectMask2Ds. Both hit tests go through containsScreenPoint, while worldClipRect walks from this
 * object up to the root, intersecting as it goes.
 */
#include "platform/ui/Mask.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zup {

bool Mask::isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const {
    return RectTransform::of(gameObject()).containsScreenPoint(screen, camera);
}

bool RectMask2D::isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const {
    return RectTransform::of(gameObject()).containsScreenPoint(screen, camera, Rect{padding_.x, padding_.y, padding_.z, padding_.w});
}

Rect RectMask2D::worldClipRect() const {
    Rect clip;
    bool first = true;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        auto* mask = t->gameObject().getComponent<RectMask2D>();
        // A disabled mask is skipped, this one included; when none is active the result stays a
        // default Rect.
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const auto c = RectTransform::of(mask->gameObject()).worldCorners();
        const Vector4 p = mask->padding_;
        Rect r = Rect::minMaxRect(std::min(c[0].x, c[2].x) + p.x, std::min(c[0].y, c[2].y) + p.y,
                                  std::max(c[0].x, c[2].x) - p.z, std::max(c[0].y, c[2].y) - p.w);
        if (first) {
            clip = r;
            first = false;
        } else {
            // Spans 0..10 and 20..30 don't overlap: raising the upper edge to the larger lower
            // edge gives 20..20, not a negative width.
            clip = Rect::minMaxRect(std::max(clip.xMin(), r.xMin()), std::max(clip.yMin(), r.yMin()),
                                    std::max(std::max(clip.xMin(), r.xMin()), std::min(clip.xMax(), r.xMax())),
                                    std::max(std::max(clip.yMin(), r.yMin()), std::min(clip.yMax(), r.yMax())));
        }
    }
    return clip;
}

}  // namespace zup
