#pragma once
// A held button of the car's canvas: pressing and releasing it feeds the car
// controller kit; a canvas switched off releases what was held.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"

namespace zup {
class VehicleDrive;
}

namespace zup::game {

class CarTouchButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    enum class CarAction { Gas = 0, Rem = 1, BelokKiri = 2, BelokKanan = 3, RemTangan = 4, GigiNaik = 5, GigiTurun = 6, NyalainMesin = 7 };
    CarAction action = CarAction::Gas;
    bool debugLog = false;

    VehicleDrive* Car();
    void Tekan();
    void Lepas();
    bool Ditekan() const { return ditekan_; }

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onDisable() override;

private:
    Ref<VehicleDrive> car_;
    bool ditekan_ = false;
};

}  // namespace zup::game
