#pragma once
// Hits on the graphics of the canvas on the same object, topmost first.

#include "platform/ui/BaseRaycaster.h"

namespace zup {

class Canvas;

class GraphicRaycaster final : public BaseRaycaster {
public:
    /// Whether hits on graphics facing away from the camera count.
    bool ignoreReversedGraphics() const { return ignoreReversed_; }
    void setIgnoreReversedGraphics(bool on) { ignoreReversed_ = on; }

    void raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    const UiCamera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;
    RaycastSource source() const override { return RaycastSource::Graphic; }
    /// The canvas on the same object, or null.
    Canvas* canvas() const;

private:
    bool ignoreReversed_ = true;
};

}  // namespace zup
