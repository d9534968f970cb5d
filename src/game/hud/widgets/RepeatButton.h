#pragma once
// A hold button that repeats: its action fires once on the press, then, after
// `delayAwal` of game time, once every `interval` while held (at most one
// repeat a frame; repeats missed by slow frames are not caught up). While the
// game is paused a held button fires only its press.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UiEvent.h"

namespace zup::game {

class RepeatButton final : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    float delayAwal = 0.5f;
    float interval = 0.05f;
    UiEvent<> onPressed;
    bool isPressed = false;
    float nextTime = 0;

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void update() override;
};

}  // namespace zup::game
