#pragma once
// A seated passenger's limb holds, set in its animator's IK pass: both hands
// on the waist of the person in front, both feet beside the rider's, each only
// while the target is within reach, fading in and out at 4 per second. Targets
// are kept in the seat mount's space, so a hand that lost its reach stays at
// its last point as the bike moves.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class Transform;
}

namespace zup::game {

class BoncenganIK : public Behaviour, public AnimatorIkReceiver {
public:
    static inline bool FITUR_AKTIF = true;
    static inline bool KAKI_AKTIF = true;
    /// Beyond this distance from the camera, metres, the holds are off.
    static constexpr float JARAK_MAKS = 30;
    /// Largest change of a weight per second.
    static constexpr float KECEPATAN_BOBOT = 4;

    /// Hands hold the holder's hips (a humanoid holder, hands on); feet go beside the rider's
    /// (feet on, KAKI_AKTIF and all four references there).
    void Atur(Animator* pemegang, Transform* kakiKiri, Transform* kakiKanan, Transform* pinggulSupir, Transform* dasar,
              bool tangan, bool kaki);
    /// Hands and feet off, weights 0 at once.
    void Matikan();

    bool Tangan() const { return tangan_; }
    bool Kaki() const { return kaki_; }
    float BobotTangan() const { return bobotTangan_; }
    float BobotKaki() const { return bobotKaki_; }
    float Lengan() const { return lengan_; }
    float Tungkai() const { return tungkai_; }
    /// Where the hands reach for now (world): the holder's waist either side; false without one.
    bool TitikTangan(Vector3& kiri, Vector3& kanan) const;
    /// Forgets the shared camera (tests, scene changes).
    static void LupakanKamera();

    void awake() override;
    void onAnimatorIK(int layerIndex) override;

private:
    bool jauh() const;

    Ref<Animator> anim_;
    Ref<Transform> lenganKiri_, lenganKanan_, pahaKiri_, pahaKanan_, pinggul_;
    float lengan_ = 0, tungkai_ = 0;
    Ref<Animator> pemegang_;
    Ref<Transform> hipPemegang_, kakiKiri_, kakiKanan_, hipSupir_, dasar_;
    bool tangan_ = false, kaki_ = false;
    float bobotTangan_ = 0, bobotKaki_ = 0;
    Vector3 tanganKiri_{}, tanganKanan_{}, kakiKiriLokal_{}, kakiKananLokal_{};
};

}  // namespace zup::game
