#pragma once
// A sprite (or a plain colour without one) drawn simple, nine-sliced, tiled
// or partly filled.

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/Sprite.h"

namespace zup {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic, public LayoutSource, public RaycastFilter {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    /// Shown instead of the sprite while set (controls' sprite swap).
    const std::shared_ptr<Sprite>& overrideSprite() const { return override_ ? override_ : sprite_; }
    void setOverrideSprite(std::shared_ptr<Sprite> sprite) { override_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool on) { fillCenter_ = on; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    /// 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
    /// 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    /// Scales the sprite's density: above 1 makes slice borders thinner.
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    /// Values below 0.01 are raised to 0.01.
    void setPixelsPerUnitMultiplier(float v);
    /// Hits on pixels with alpha below this are refused (0 tests only the rectangle).
    float alphaHitTestMinimumThreshold() const { return alphaThreshold_; }
    void setAlphaHitTestMinimumThreshold(float v) { alphaThreshold_ = v; }

    bool hasBorder() const { return overrideSprite() && overrideSprite()->hasBorder(); }
    /// Sprite pixels per canvas unit (sprite density over the canvas reference), times the multiplier.
    float pixelsPerUnit() const;
    /// Sizes the rect to the sprite's size in canvas units.
    void setNativeSize();

    /// @name Layout sizes: sliced and tiled images need their borders, others their sprite's size
    float minWidth() const override;
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override;
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    bool isRaycastLocationValid(const Vector2& screen, const UiCamera* camera) const override;
    void populateMesh(UiMesh& mesh) const override;

private:
    Rect drawingRect() const;
    void addSliced(UiMesh& mesh, const Rect& r, const Color& c) const;
    void addFilled(UiMesh& mesh, const Rect& r, const Color& c) const;
    void addTiled(UiMesh& mesh, const Rect& r, const Color& c) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1.0f;
    float alphaThreshold_ = 0.0f;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    bool fillClockwise_ = true;
};

}  // namespace zup
