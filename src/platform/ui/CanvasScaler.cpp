/*
 * Turns a screen size and dpi into one scale factor: a fixed value, a physical size or a
 * comparison with a reference resolution. The setters keep the reference sides at 1 or more and
 * the match within 0..1, which the divisions and the blend rely on.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace zup {

void CanvasScaler::setReferenceResolution(const Vector2& r) { reference_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)}; }

void CanvasScaler::setMatchWidthOrHeight(float v) { matchWidthOrHeight_ = std::clamp(v, 0.0f, 1.0f); }

float CanvasScaler::computeScaleFactor(float w, float h, float dpi) const {
    switch (mode_) {
    case UiScaleMode::ConstantPixelSize: return scaleFactor_;
    case UiScaleMode::ConstantPhysicalSize: return (dpi > 0 ? dpi : fallbackDpi_) / 96.0f;
    case UiScaleMode::ScaleWithScreenSize: break;
    }
    // An empty screen has no usable ratio, and log2 of zero is not finite, so the scale stays
    // neutral.
    if (w <= 0 || h <= 0) return 1.0f;
    switch (match_) {
    case ScreenMatchMode::Expand: return std::min(w / reference_.x, h / reference_.y);
    case ScreenMatchMode::Shrink: return std::max(w / reference_.x, h / reference_.y);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a half match symmetric between wider and taller screens.
    const float logW = std::log2(w / reference_.x);
    const float logH = std::log2(h / reference_.y);
    // For 1600x600 against 800x600 the logs are 1 and 0, so a match of 0.5 gives 2^0.5, about
    // 1.41; Expand would give 1 and Shrink 2.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight_);
}

}  // namespace zup
