#pragma once
// The screen the UI lays itself out on: size in pixels, dpi and the safe
// area (the part not covered by notches or rounded corners). The window or a
// headless run sets it; canvases and the event system read it every frame.

#include "platform/math/Rect.h"

namespace zup {

class UiScreen {
public:
    /// Pixels.
    static int width();
    static int height();
    static float dpi();
    /// Safe area in pixels, origin bottom-left; the whole screen unless set.
    static Rect safeArea();

    /// Sets the size; sizes below 1 are refused. Resets the safe area to the whole screen.
    static bool setSize(int width, int height, float dpi = 160.0f);
    /// Sets the safe area; it is clipped to the screen.
    static void setSafeArea(const Rect& area);
    /// Back to 1920 x 1080 at 160 dpi (tests).
    static void reset();
};

}  // namespace zup
