#pragma once
// Keeps a walking fighter's name tag and world health bar over its body: on a fighter lying after
// a knock-down the tag hangs over where the body lies, not over where it stood.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup::game {

class FightBodyTag : public Behaviour {
public:
    /// Height of the tag's centre over the head bone.
    static constexpr float kDiAtasKepala = 0.45f;
    /// Gap from the tag's centre up to the bar's centre: clear above the name plate, and above
    /// the creator ribbon when that shows.
    static constexpr float kBarDiAtasPlat = 0.34f, kBarDiAtasPita = 0.64f;

    void lateUpdate() override;

private:
    void cari();
    Ref<Transform> _kepala, _tag, _bar, _pita;
    bool _dicari = false;
};

}  // namespace zup::game
