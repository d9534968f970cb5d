#pragma once
// A rider's head turned towards a target on top of the riding animation, so the riders
// size each other up on the grid. Released, it eases the head back and removes itself.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"

namespace zup::game {

class BalapTatap : public Behaviour {
public:
    static constexpr float TOLEH_MAKS = 75, ANGGUK_MAKS = 20;

    Ref<Transform> target;
    /// The bike's root, whose heading counts as straight ahead.
    Ref<Transform> motor;
    bool aktif = false;
    float halus = 0.45f;

    /// The look-at of the first humanoid rider with a head under the bike's root (reused when
    /// there is one), active and holding the head straight for `jeda` seconds; none without a rider.
    static BalapTatap* Pasang(Transform* motorRoot, float jeda);
    void Lepas();
    Transform* Kepala() const { return _kepala.get(); }

    /// @name Read by tests
    ///@{
    float toleh() const { return _toleh; }
    float angguk() const { return _angguk; }
    ///@}

    /// After the riders' own animation and posing.
    int executionOrder() const override { return 1500; }
    void lateUpdate() override;

private:
    /// The angles the head wants this frame, given the straight-ahead direction f.
    void Sasaran(const Vector3& f, float& toleh, float& angguk) const;

    /// Puts back the bones' own pose when no animation rewrote them since our last turn.
    void PoseAsli();

    Ref<Transform> _kepala, _leher;
    Quaternion _asliKepala, _tulisKepala, _asliLeher, _tulisLeher;
    bool _menulis = false;
    float _toleh = 0, _angguk = 0, _vToleh = 0, _vAngguk = 0;
    float _jedaAwal = 0;
};

}  // namespace zup::game
