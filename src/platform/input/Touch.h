#pragma once

#include "platform/math/Vector2.h"

namespace zup {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during this frame.
struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Pixels, origin bottom-left.
    Vector2 position;
    /// Movement since the previous frame.
    Vector2 deltaPosition;
    /// 1 for a single tap, 2 for a quick second tap near the first, and so on.
    int tapCount = 1;
};

}  // namespace zup
