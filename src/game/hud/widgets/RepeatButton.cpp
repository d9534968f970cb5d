#include "game/hud/widgets/RepeatButton.h"

#include "platform/core/Time.h"

namespace zup::game {

void RepeatButton::onPointerDown(PointerEventData&) {
    isPressed = true;
    nextTime = Time::time() + delayAwal;
    onPressed.invoke();
}

// The event system sends the release to the pressed control wherever the finger is.
void RepeatButton::onPointerUp(PointerEventData&) { isPressed = false; }

void RepeatButton::update() {
    if (!isPressed || Time::time() < nextTime) return;
    onPressed.invoke();
    nextTime = Time::time() + interval;
}

}  // namespace zup::game
