/*
 * Two layout controllers that resize their own rect: one to the size its content asks for, the
 * other to a fixed ratio. The first treats the axes separately, while the second runs its whole
 * calculation in both layout passes.
 */
#include "platform/ui/ContentSizeFitter.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace zup {

void ContentSizeFitter::fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::of(gameObject());
    const float size = mode == FitMode::MinSize ? LayoutUtility::getMinSize(rt, RectAxis(axis))
                                                : LayoutUtility::getPreferredSize(rt, RectAxis(axis));
    rt.setSizeWithCurrentAnchors(RectAxis(axis), size);
}

// The lower bound keeps the divisions by the ratio away from zero.
void AspectRatioFitter::setAspectRatio(float r) { ratio_ = std::clamp(r, 0.001f, 1000.0f); }

void AspectRatioFitter::apply() {
    RectTransform& rt = RectTransform::of(gameObject());
    switch (mode_) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight:
        rt.setSizeWithCurrentAnchors(RectAxis::Vertical, rt.rect().width / ratio_);
        return;
    case AspectMode::HeightControlsWidth:
        rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, rt.rect().height * ratio_);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: break;
    }
    RectTransform* parent = rt.parentRect();
    // Without a parent rect the size works out as zero.
    const Vector2 parentSize = parent ? parent->rect().size() : Vector2{};
    Vector2 size;
    // For a 400x300 parent and ratio 2, full height would need a width of 600. That is too wide to
    // fit, so FitInParent takes 400x200, while EnvelopeParent takes 600x300 and covers the parent.
    const bool widthFromHeight = (parentSize.y * ratio_ < parentSize.x) == (mode_ == AspectMode::FitInParent);
    if (widthFromHeight) {
        size = {parentSize.y * ratio_, parentSize.y};
    } else {
        size = {parentSize.x, parentSize.x / ratio_};
    }
    rt.setAnchors({0, 0}, {1, 1});
    rt.setAnchoredPosition({0, 0});
    // With anchors stretched over the parent, the delta is the difference from its size: (0, -100)
    // and (200, 0) in that example.
    rt.setSizeDelta(size - parentSize);
}

}  // namespace zup
