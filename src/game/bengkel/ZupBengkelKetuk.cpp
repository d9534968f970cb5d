#include "game/bengkel/ZupBengkelKetuk.h"

#include "game/bengkel/ZupBengkel.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game {

void ZupBengkelKetuk::onPointerDown(PointerEventData& e) {
    ZupBengkel* b = bengkel.get();
    if (!b || e.button != PointerButton::Left) return;
    // A second finger starts a pinch, not a new swipe: the swipe it follows may still be undone.
    if (Input::shared().touchCount() > 1) return;
    b->MulaiUsap();
    b->Sentuh(e.position);
}

void ZupBengkelKetuk::onDrag(PointerEventData& e) {
    ZupBengkel* b = bengkel.get();
    if (!b || e.button != PointerButton::Left) return;
    b->Sentuh(e.position);
}

// Every step of a swipe counts, from the first pixel.
void ZupBengkelKetuk::onInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace zup::game
