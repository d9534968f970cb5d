#include "game/duel/FightBodyTag.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {

void FightBodyTag::cari() {
    Transform& akar = transform();
    if (!_kepala) {
        _kepala = akar.findDeep("mixamorig:Head");
        if (!_kepala) _kepala = akar.findDeep("Head");
    }
    if (!_tag) _tag = akar.find("NameTag");
    if (!_bar) _bar = akar.find("FightWorldBar");
    if (!_pita)
        if (Transform* t = _tag.get()) _pita = t->findDeep("PitaCreator");
    _dicari = _kepala && _tag && _bar;
}

void FightBodyTag::lateUpdate() {
    // The tag and the styling join the character at different times: look until all are there.
    if (!_dicari) cari();
    const Transform* kepala = _kepala.get();
    if (!kepala) return;
    // After the animation: the head is where the body is now.
    const Vector3 atas = kepala->position() + Vector3::up() * kDiAtasKepala;
    if (Transform* tag = _tag.get()) tag->setPosition(atas);
    if (Transform* bar = _bar.get()) {
        const Transform* pita = _pita.get();
        const bool adaPita = pita && pita->gameObject().activeInHierarchy();
        bar->setPosition(atas + Vector3::up() * (adaPita ? kBarDiAtasPita : kBarDiAtasPlat));
    }
}

}  // namespace zup::game
