#pragma once
// Masks limit what their children show and where they can be hit: Mask by
// the shape of its own graphic (drawn through the stencil), RectMask2D by
// its rectangle less padding. Both refuse hits outside their rect.

#include "platform/core/Component.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector4.h"
#include "platform/ui/RaycastFilter.h"

namespace zup {

class RectTransform;

class Mask final : public Behaviour, public RaycastFilter {
public:
    /// Whether the masking graphic itself is drawn.
    bool showMaskGraphic() const { return showGraphic_; }
    void setShowMaskGraphic(bool on) { showGraphic_ = on; }
    bool isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const override;

private:
    bool showGraphic_ = true;
};

class RectMask2D final : public Behaviour, public RaycastFilter {
public:
    /// Insets (left, bottom, right, top) of the clipping rect.
    Vector4 padding() const { return padding_; }
    void setPadding(const Vector4& p) { padding_ = p; }
    /// Soft edge width in pixels (drawing only).
    Vector2 softness() const { return softness_; }
    void setSoftness(const Vector2& s) { softness_ = s; }
    /// The clipping rect in world space (x, y of the lower-left corner), intersected with enclosing RectMask2Ds.
    Rect worldClipRect() const;
    bool isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const override;

private:
    Vector4 padding_{};
    Vector2 softness_{};
};

}  // namespace zup
