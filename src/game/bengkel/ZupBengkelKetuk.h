#pragma once
// The build screen's touch area: lies behind every build button and hands
// the primary button's presses and drags to the workshop manager.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"

namespace zup::game {

class ZupBengkel;

class ZupBengkelKetuk : public Behaviour,
                        public PointerDownHandler,
                        public DragHandler,
                        public InitializePotentialDragHandler {
public:
    Ref<ZupBengkel> bengkel;

    void onPointerDown(PointerEventData& e) override;
    void onDrag(PointerEventData& e) override;
    void onInitializePotentialDrag(PointerEventData& e) override;
};

}  // namespace zup::game
