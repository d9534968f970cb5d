#include "game/pillion/BoncenganIK.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup::game {

void BoncenganIK::Atur(Animator* pemegang, Transform* kakiKiri, Transform* kakiKanan, Transform* pinggulSupir,
                       Transform* dasar, bool tangan, bool kaki) {
    (void)pinggulSupir;
    pemegang_ = pemegang;
    kakiKiri_ = kakiKiri;
    kakiKanan_ = kakiKanan;
    dasar_ = dasar;
    tangan_ = FITUR_AKTIF && tangan && pemegang && pemegang->isHuman() && pemegang->boneTransform(HumanBone::Hips);
    kaki_ = FITUR_AKTIF && kaki && kakiAktif && pemegang && kakiKiri && kakiKanan && dasar;
}

void BoncenganIK::Matikan() {
    tangan_ = false;
    kaki_ = false;
    if (Animator* a = gameObject().getComponent<Animator>())
        for (AvatarIKGoal g : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand, AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot})
            a->setIKPositionWeight(g, 0);
}

bool BoncenganIK::TitikTangan(Vector3& kiri, Vector3& kanan) const {
    Animator* p = pemegang_.get();
    Transform* hip = tangan_ && p ? p->boneTransform(HumanBone::Hips) : nullptr;
    if (!hip) return false;
    // On the sides of the holder's hips, a little to their front, where a passenger's arms reach round.
    const Transform& akar = p->transform();
    const Vector3 pusat = hip->position() + akar.forward() * 0.06f + akar.up() * 0.05f;
    kiri = pusat - akar.right() * lebarTangan;
    kanan = pusat + akar.right() * lebarTangan;
    return true;
}

void BoncenganIK::onAnimatorIK(int layerIndex) {
    if (layerIndex != 0) return;
    Animator* a = gameObject().getComponent<Animator>();
    if (!a) return;
    Vector3 kiri, kanan;
    if (TitikTangan(kiri, kanan)) {
        a->setIKPosition(AvatarIKGoal::LeftHand, kiri);
        a->setIKPosition(AvatarIKGoal::RightHand, kanan);
        a->setIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
    }
    Transform* ki = kakiKiri_.get();
    Transform* ka = kakiKanan_.get();
    if (kaki_ && ki && ka) {
        a->setIKPosition(AvatarIKGoal::LeftFoot, ki->position());
        a->setIKPosition(AvatarIKGoal::RightFoot, ka->position());
        a->setIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
        a->setIKPositionWeight(AvatarIKGoal::RightFoot, 1);
    }
}

}  // namespace zup::game
