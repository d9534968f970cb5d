/*
 * Switches a set of objects off and another set on at a button press, then reverses it at the next
 * press. The active states found on entry are kept by list position and put back on exit. The flag
 * aktif_ is changed by ToggleCinematic and onDisable, not by the enter and exit methods
 * themselves.
 */
#include "game/cars/CarCinematicToggle.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace zup::game {

void CarCinematicToggle::start() {
    Button* b = cinematicButton.get();
    if (!b) {
        Log::warning("[CarCinematic] cinematicButton belum di-assign di Inspector — tombol sinematik ga bakal jalan.");
        return;
    }
    // Dropping the earlier token first keeps a repeated start from leaving two listeners, which
    // would toggle twice per press and cancel out.
    b->onClick().removeListener(token_);
    Ref<CarCinematicToggle> self = this;
    token_ = b->onClick().addListener([self] {
        if (CarCinematicToggle* s = self.get()) s->ToggleCinematic();
    });
}

void CarCinematicToggle::ToggleCinematic() {
    const bool tadi = aktif_;
    aktif_ = !aktif_;
    if (tadi) ExitCinematic();
    else EnterCinematic();
}

void CarCinematicToggle::EnterCinematic() {
    simpan_.clear();
    for (const Ref<GameObject>& g : hideOnCinematic) {
        // An empty slot also gets an entry, so simpan_ keeps the same indexes as hideOnCinematic.
        simpan_.push_back(g && g->activeSelf());
        if (GameObject* o = g.get()) o->setActive(false);
    }
    for (const Ref<GameObject>& g : showOnCinematic)
        if (GameObject* o = g.get()) o->setActive(true);
}

void CarCinematicToggle::ExitCinematic() {
    // A slot without a saved state is shown: with two saved states and three objects, the third
    // becomes active.
    for (size_t i = 0; i < hideOnCinematic.size(); ++i)
        if (GameObject* o = hideOnCinematic[i].get()) o->setActive(i < simpan_.size() ? simpan_[i] : true);
    for (const Ref<GameObject>& g : showOnCinematic)
        if (GameObject* o = g.get()) o->setActive(false);
}

void CarCinematicToggle::onDisable() {
    // Outside the cinematic view nothing is touched, so objects that were hidden for other reasons
    // stay as they are.
    if (!aktif_) return;
    aktif_ = false;
    ExitCinematic();
}

}  // namespace zup::game
