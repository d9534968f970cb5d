/*
 * Holds one bike on fixed inputs until a deadline on the game clock. Mulai clamps the values,
 * switches the bike's input reader off and enables the driver. Each update repeats the inputs
 * until the deadline disables it, and onDisable then sends zero inputs and switches the reader
 * back on.
 */
#include "game/netsync/ZupStutSupirTes.h"

#include <algorithm>

#include "game/ride/BikeInputProvider.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace zup::game {

void ZupStutSupirTes::Mulai(RodalajuBikeController* bike, float gas, float setir, float rem, float detik) {
    bike_ = bike;
    gas_ = Mathf::clamp01(gas);
    setir_ = Mathf::clamp(setir, -1, 1);
    rem_ = Mathf::clamp01(rem);
    sampai_ = Time::time() + detik;
    if (!prov_)
        for (BikeInputProvider* p : findObjectsOfType<BikeInputProvider>(true))
            if (bike && p->controller.get() == bike) {
                prov_ = p;
                break;
            }
    if (BikeInputProvider* p = prov_.get()) p->setEnabled(false);
    setEnabled(true);
}

void ZupStutSupirTes::update() {
    RodalajuBikeController* b = bike_.get();
    if (!b || Time::time() >= sampai_) {
        setEnabled(false);
        return;
    }
    b->steerAnalogInput = true;
    // A setir of -0.4 becomes 0.4 in the fourth argument and 0 in the fifth.
    b->provideInput(gas_, 0, rem_, std::max(-setir_, 0.0f), std::max(setir_, 0.0f), 0);
}

void ZupStutSupirTes::onDisable() {
    if (RodalajuBikeController* b = bike_.get()) b->provideInput(0, 0, 0, 0, 0, 0);
    if (BikeInputProvider* p = prov_.get()) p->setEnabled(true);
}

}  // namespace zup::game
