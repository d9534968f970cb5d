#pragma once
// Scrolls the shared water texture of the renderer it sits on, where the map
// content places it.
#include "platform/core/Component.h"

namespace zup::game {

class WaterScroller : public Behaviour {
public:
    float scrollSpeed = 0.1f;

    void update() override;

    /// Registers the scene kind "WaterScroller" (argument: the scroll speed) the map content names.
    static void DaftarJenis();
};

}  // namespace zup::game
