/*
 * Ties the part's life to the headlight: both onEnable and start try to claim it, and the second
 * try matters only if no bike was found above the part at the first.
 */
#include "game/lights/BiledModif.h"

#include "game/catalogue/MotorModManager.h"
#include "game/lights/BiledBawaan.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void BiledModif::onEnable() { Coba(); }

void BiledModif::start() { Coba(); }

void BiledModif::onDisable() {
    if (BiledBawaan* b = _bawaan.get()) b->Lepas(this);
    // Forgetting the keeper lets the next enable claim the headlight again, as the latest part.
    _bawaan = nullptr;
}

void BiledModif::Coba() {
    if (_bawaan) return;
    MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    if (!mm) return;
    BiledBawaan* b = mm->gameObject().getComponent<BiledBawaan>();
    if (!b) b = mm->gameObject().addComponent<BiledBawaan>();
    if (!b) return;
    _bawaan = b;
    b->Ambil(this);
}

}  // namespace zup::game
