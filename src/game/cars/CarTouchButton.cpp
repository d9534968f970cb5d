/*
 * Turns a press on a touch button into a command for the car's drive controller, and takes it back
 * when the finger lifts or the button is disabled. Tekan looks the controller up through Car,
 * which remembers it in car_; Lepas works on that remembered controller.
 */
#include "game/cars/CarTouchButton.h"

#include "game/cars/CarSystem.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup::game {

VehicleDrive* CarTouchButton::Car() {
    // The active car replaces the remembered one at each press, so the button follows a change of
    // car; the parent search serves only while none is known.
    if (CarSystem* s = CarSystem::Instance.get())
        if (VehicleDrive* d = s->GetActiveCarController()) car_ = d;
    if (!car_) car_ = gameObject().getComponentInParent<VehicleDrive>(true);
    VehicleDrive* d = car_.get();
    if (d && !d->enabled()) d->setEnabled(true);
    return d;
}

void CarTouchButton::Tekan() {
    const std::string& n = gameObject().name();
    if (debugLog) Log::info("📱 [CarTouchButton] '" + n + "' OnPointerDown KEPICU ✅ (tap nyampe)");
    VehicleDrive* d = Car();
    if (debugLog) Log::info("📱 [CarTouchButton] '" + n + "' → controller " + (d ? "KETEMU ✅" : "NULL ❌"));
    if (!d) {
        Log::warning("📱 [CarTouchButton] '" + n + "' — controller mobil ga ketemu, tombol diabaikan.");
        return;
    }
    ditekan_ = true;
    switch (action) {
    case CarAction::Gas: d->setThrottle(true); break;
    case CarAction::Rem: d->setBrake(true); break;
    case CarAction::BelokKiri: d->steer(-1); break;
    case CarAction::BelokKanan: d->steer(1); break;
    case CarAction::RemTangan: d->setHandbrake(true); break;
    case CarAction::GigiNaik: d->shiftUp(); break;
    case CarAction::GigiTurun: d->shiftDown(); break;
    case CarAction::NyalainMesin: d->toggleEngine(); break;
    }
}

void CarTouchButton::Lepas() {
    ditekan_ = false;
    // Car() is not used here: it could switch to another car, or enable its controller, during a
    // release.
    VehicleDrive* d = car_.get();
    if (!d) return;
    switch (action) {
    case CarAction::Gas: d->setThrottle(false); break;
    case CarAction::Rem: d->setBrake(false); break;
    case CarAction::BelokKiri:
    case CarAction::BelokKanan: d->steer(0); break;
    case CarAction::RemTangan: d->setHandbrake(false); break;
    // Gear shifts and the engine toggle act once on the press, so there is nothing to undo.
    default: break;
    }
}

void CarTouchButton::onPointerDown(PointerEventData&) { Tekan(); }
void CarTouchButton::onPointerUp(PointerEventData&) { Lepas(); }
void CarTouchButton::onDisable() { Lepas(); }

}  // namespace zup::game
