#include "platform/ui/UiScreen.h"

#include <algorithm>

namespace zup {

namespace {
struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160.0f;
    Rect safe{0, 0, 1920, 1080};
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int UiScreen::width() { return state().width; }
int UiScreen::height() { return state().height; }
float UiScreen::dpi() { return state().dpi; }
Rect UiScreen::safeArea() { return state().safe; }

bool UiScreen::setSize(int width, int height, float dpi) {
    if (width < 1 || height < 1) return false;
    ScreenState& s = state();
    s.width = width;
    s.height = height;
    if (dpi > 0) s.dpi = dpi;
    s.safe = Rect{0, 0, float(width), float(height)};
    return true;
}

void UiScreen::setSafeArea(const Rect& area) {
    ScreenState& s = state();
    const float x0 = std::clamp(area.xMin(), 0.0f, float(s.width));
    const float y0 = std::clamp(area.yMin(), 0.0f, float(s.height));
    const float x1 = std::clamp(area.xMax(), x0, float(s.width));
    const float y1 = std::clamp(area.yMax(), y0, float(s.height));
    s.safe = Rect::minMaxRect(x0, y0, x1, y1);
}

void UiScreen::reset() { state() = ScreenState{}; }

}  // namespace zup
