#pragma once
// A passenger's limb holds: hands on the holder's hips, feet on the rests,
// set in its animator's IK pass.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {
class Transform;
}

namespace zup::game {

class BoncenganIK : public Behaviour, public AnimatorIkReceiver {
public:
    static inline bool FITUR_AKTIF = true;
    /// This passenger's own feet switch.
    bool kakiAktif = true;
    /// Half the distance between the hands, metres, around the holder's hips.
    float lebarTangan = 0.17f;

    /// Hands hold the holder's hips (a humanoid holder, hands on); feet go to the rests (feet on,
    /// this figure's feet switch on and all four objects there).
    void Atur(Animator* pemegang, Transform* kakiKiri, Transform* kakiKanan, Transform* pinggulSupir, Transform* dasar,
              bool tangan, bool kaki);
    /// Hands and feet off, weights 0.
    void Matikan();

    bool Tangan() const { return tangan_; }
    bool Kaki() const { return kaki_; }
    /// Where the hands go now (world); valid while Tangan().
    bool TitikTangan(Vector3& kiri, Vector3& kanan) const;

    void onAnimatorIK(int layerIndex) override;

private:
    Ref<Animator> pemegang_;
    Ref<Transform> kakiKiri_, kakiKanan_, dasar_;
    bool tangan_ = false, kaki_ = false;
};

}  // namespace zup::game
