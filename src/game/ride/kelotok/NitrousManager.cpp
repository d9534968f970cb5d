/*
 * Runs a bike's nitrous tanks and shows them on screen. update() records the key once a frame, and
 * fixedUpdate() spends or refills the current tank in fixed steps, with the two sharing
 * isHoldingNitrous and startBoost. timeToEmptyTank and timeToRefil describe the same tank in two
 * scales and must move together. NitrousUI only reads the result.
 */
#include "game/ride/kelotok/NitrousManager.h"

#include <algorithm>
#include <string>
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "game/ride/kelotok/VehicleSelect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::Kelotok {

namespace {
constexpr float kStep = 0.02f;  // the tank timers count fixed steps whatever the real step
}

void NitrousBase::start() {
    controller = gameObject().getComponent<RB_ControllerBase>();
    if (!hasNitrous) return;
    // The configured values are taken as the full amounts, so they must be set before start()
    // runs.
    ogTimeToRefilTanks = timeToRefil;
    ogTimeToEmptyTanks = timeToEmptyTank;
    ogNoTanks = static_cast<float>(numberOfTanks);
    showFlame(false);
}

bool NitrousBase::acts() const { return hasNitrous && (!networked_ || isLocalCopy(gameObject())); }

void NitrousBase::update() { frameStep(Input::shared().getKey(KeyCode::LeftAlt)); }

void NitrousBase::frameStep(bool keyHeld) {
    const RB_ControllerBase* c = controller.get();
    if (!acts() || (c && c->isCrashed)) return;
    isHoldingNitrous = keyHeld;
    if (!isHoldingNitrous) return;
    // Stays set after the key is released; when saveNitrous is off, one press therefore spends the
    // tank to its end.
    startBoost = true;
    if (numberOfTanks == 0) {
        sound(false);
        showFlame(false);
    }
}

void NitrousBase::fixedUpdate() { physicsStep(); }

void NitrousBase::physicsStep() {
    if (!acts()) return;
    const RB_ControllerBase* c = controller.get();
    // Checked again here because frameStep() returns early in a crash and leaves the last key
    // state standing.
    const bool crashed = c && c->isCrashed;
    if (saveNitrous) holdStep(isHoldingNitrous && !crashed, false);
    else holdStep(startBoost && !crashed, true);
}

void NitrousBase::holdStep(bool boosting, bool pressMode) {
    float e = timeToEmptyTank;
    if (!boosting) {
        refillStep();
        e = timeToEmptyTank;
    } else {
        if (timeToEmptyTank > 0 && numberOfTanks > 0) {
            showFlame(true);
            sound(true);
            isBoosting = true;
            // Runs the refill clock back in proportion. With 3 s to empty and 5 s to refill each
            // step takes off 0.0333, so a half-used tank stands at 1.5 s and 2.5 s, and refilling
            // continues from there.
            timeToRefil -= ogTimeToEmptyTanks != 0 ? ogTimeToRefilTanks / ogTimeToEmptyTanks * kStep : 0.0f;
            e = timeToEmptyTank - kStep;
        } else {
            // Out of nitrous: no flame, no sound and no boost either.
            showFlame(false);
            sound(false);
            isBoosting = false;
            e = timeToEmptyTank;
        }
        if (e <= 0 && numberOfTanks > 0) {
            e = ogTimeToEmptyTanks;
            numberOfTanks -= 1;
            timeToRefil = ogTimeToRefilTanks;
            if (pressMode) startBoost = false;
        }
        // The count includes the tank being filled, so 0 becomes 1 empty tank whose refill starts
        // from nothing.
        if (pressMode && numberOfTanks == 0) {
            timeToRefil = 0;
            numberOfTanks = 1;
            e = 0;
        }
    }
    timeToEmptyTank = Mathf::clamp(e, 0, ogTimeToEmptyTanks);
    timeToRefil = Mathf::clamp(timeToRefil, 0, ogTimeToRefilTanks);
}

void NitrousBase::refillStep() {
    showFlame(false);
    sound(false);
    isBoosting = false;
    if (timeToRefil < ogTimeToRefilTanks) timeToRefil += kStep;
    timeToEmptyTank = ogTimeToRefilTanks != 0 ? ogTimeToEmptyTanks * Mathf::clamp01(timeToRefil / ogTimeToRefilTanks) : 0.0f;
    // The exact comparison works because holdStep() clamps the clock: 4.99 + 0.02 gives 5.01, is
    // cut to 5, and matches on the next step. The full tank is then banked and an empty one begun,
    // until the original count is reached.
    if (timeToRefil == ogTimeToRefilTanks && static_cast<float>(numberOfTanks) != ogNoTanks) {
        timeToRefil = 0;
        numberOfTanks += 1;
        timeToEmptyTank = 0;
    }
}

void NitrousBase::showFlame(bool on) {
    if (GameObject* f = vfx.get(); f && f->activeSelf() != on) f->setActive(on);
}

void NitrousBase::sound(bool on) {
    if (!nitrousSFX) return;
    if (on) nitrousSFX->play();  // started anew every boosting step
    else nitrousSFX->stop();
}

void NitrousUI::start() {
    if (!inTestScene) return;
    vehicleSelect = gameObject().getComponentInParent<VehicleSelect>(true);
    if (!slider) slider = gameObject().getComponentInChildren<Slider>(true);
}

void NitrousUI::update() {
    const NitrousBase* n = nitrousScript.get();
    if (!n) return;
    if (Slider* s = slider.get()) {
        // The range goes first, so that the value is set against the right maximum.
        s->setMaxValue(n->ogTimeToEmptyTanks);
        s->setValue(n->timeToEmptyTank);
    }
    if (Text* t = tankNo.get()) t->setText(std::to_string(n->numberOfTanks) + "x");
}

}  // namespace zup::Kelotok
