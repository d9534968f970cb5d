#pragma once
// Sets its root canvas's scale factor from the screen size each update.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace zup {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Behaviour {
public:
    UiScaleMode uiScaleMode() const { return mode_; }
    void setUiScaleMode(UiScaleMode mode) { mode_ = mode; }
    /// Used by ConstantPixelSize.
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float f) { scaleFactor_ = f > 0 ? f : scaleFactor_; }
    Vector2 referenceResolution() const { return reference_; }
    /// Each side at least 1.
    void setReferenceResolution(const Vector2& r);
    ScreenMatchMode screenMatchMode() const { return match_; }
    void setScreenMatchMode(ScreenMatchMode m) { match_ = m; }
    /// 0 matches width, 1 height (clamped).
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    /// Clamped to 0..1.
    void setMatchWidthOrHeight(float v);
    /// For ConstantPhysicalSize: dpi used when the screen reports none.
    float fallbackScreenDpi() const { return fallbackDpi_; }
    void setFallbackScreenDpi(float dpi) { fallbackDpi_ = dpi > 0 ? dpi : fallbackDpi_; }

    /// The scale factor for a screen of this size and dpi.
    float computeScaleFactor(float screenWidth, float screenHeight, float dpi) const;

private:
    UiScaleMode mode_ = UiScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 reference_{800, 600};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float fallbackDpi_ = 96.0f;
};

}  // namespace zup
