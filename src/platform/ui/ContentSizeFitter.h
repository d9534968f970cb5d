#pragma once
// Sizes its own rect to the minimum or preferred size its sources report.

#include "platform/core/Component.h"
#include "platform/ui/LayoutSource.h"

namespace zup {

class ContentSizeFitter final : public Behaviour, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return horizontal_; }
    void setHorizontalFit(FitMode m) { horizontal_ = m; }
    FitMode verticalFit() const { return vertical_; }
    void setVerticalFit(FitMode m) { vertical_ = m; }

    void setLayoutHorizontal() override { fit(0); }
    void setLayoutVertical() override { fit(1); }
    bool controlsSelf() const override { return true; }

private:
    void fit(int axis);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

/// Keeps its rect at an aspect ratio (width over height).
class AspectRatioFitter final : public Behaviour, public LayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode() const { return mode_; }
    void setAspectMode(AspectMode m) { mode_ = m; }
    float aspectRatio() const { return ratio_; }
    /// Clamped to 0.001..1000.
    void setAspectRatio(float r);

    void setLayoutHorizontal() override { apply(); }
    void setLayoutVertical() override { apply(); }
    bool controlsSelf() const override { return true; }
    /// Applies the ratio now.
    void apply();

private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1.0f;
};

}  // namespace zup
