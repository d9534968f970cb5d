/*
 * Drives the arms and legs of a seated passenger during the animator's IK pass. awake collects the
 * bones and limb lengths, Atur names the holder and the reference points, and onAnimatorIK then
 * works out the targets, tests their reach and moves one weight for the hands and one for the feet
 * toward 0 or 1. The camera used for the distance cut-off is shared by the instances through a
 * static reference. Without a call to Atur there is no base transform and the pass does nothing.
 */
#include "game/pillion/BoncenganIK.h"

#include <algorithm>

#include "platform/core/Core.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {
namespace {

Ref<Transform>& kamera() {
    static Ref<Transform> k;
    return k;
}
// The unscaled time before which no new camera search is made; -1 lets the next search run at
// once.
float& cariKameraLagi() {
    static float t = -1;
    return t;
}

float jarak(Transform* a, Transform* b) { return a && b ? (a->position() - b->position()).magnitude() : 0; }

// Moves by at most langkah and lands exactly on ke: from 0.95 toward 1 with a step of 0.067 the
// result is 1, not 1.017.
float menuju(float dari, float ke, float langkah) {
    if (std::abs(ke - dari) <= langkah) return ke;
    return dari + (ke > dari ? langkah : -langkah);
}

}  // namespace

void BoncenganIK::LupakanKamera() {
    kamera() = nullptr;
    cariKameraLagi() = -1;
}

void BoncenganIK::awake() {
    Animator* a = getComponent<Animator>();
    // The limb holds need humanoid bones. On another rig the component switches itself off and
    // anim_ stays empty, which also stops the IK pass.
    if (!a || !a->isHuman()) {
        setEnabled(false);
        return;
    }
    anim_ = a;
    lenganKiri_ = a->boneTransform(HumanBone::LeftUpperArm);
    lenganKanan_ = a->boneTransform(HumanBone::RightUpperArm);
    pahaKiri_ = a->boneTransform(HumanBone::LeftUpperLeg);
    pahaKanan_ = a->boneTransform(HumanBone::RightUpperLeg);
    pinggul_ = a->boneTransform(HumanBone::Hips);
    Transform* bawahLengan = a->boneTransform(HumanBone::LeftLowerArm);
    Transform* bawahPaha = a->boneTransform(HumanBone::LeftLowerLeg);
    // Only the left limb is measured and its length serves both sides. If a bone is missing the
    // length stays 0, and the "> 0" tests in the IK pass keep that hold off.
    if (lenganKiri_ && bawahLengan && a->boneTransform(HumanBone::LeftHand))
        lengan_ = jarak(lenganKiri_.get(), bawahLengan) + jarak(bawahLengan, a->boneTransform(HumanBone::LeftHand));
    if (pahaKiri_ && bawahPaha && a->boneTransform(HumanBone::LeftFoot))
        tungkai_ = jarak(pahaKiri_.get(), bawahPaha) + jarak(bawahPaha, a->boneTransform(HumanBone::LeftFoot));
}

void BoncenganIK::Atur(Animator* pemegang, Transform* kakiKiri, Transform* kakiKanan, Transform* pinggulSupir,
                       Transform* dasar, bool tangan, bool kaki) {
    pemegang_ = pemegang;
    hipPemegang_ = pemegang && pemegang->isHuman() ? pemegang->boneTransform(HumanBone::Hips) : nullptr;
    kakiKiri_ = kakiKiri;
    kakiKanan_ = kakiKanan;
    hipSupir_ = pinggulSupir;
    dasar_ = dasar;
    // The weights are not touched here, so a hold that is switched on or off by this call fades
    // from its current value. Matikan is the way to drop it at once.
    tangan_ = tangan && hipPemegang_;
    kaki_ = kaki && KAKI_AKTIF && kakiKiri && kakiKanan && pinggulSupir && dasar;
}

void BoncenganIK::Matikan() {
    tangan_ = false;
    kaki_ = false;
    bobotTangan_ = 0;
    bobotKaki_ = 0;
}

bool BoncenganIK::TitikTangan(Vector3& kiri, Vector3& kanan) const {
    const Transform* hip = tangan_ ? hipPemegang_.get() : nullptr;
    const Transform* d = dasar_.get();
    if (!hip || !d) return false;
    const Vector3 c = hip->position() + d->up() * 0.06f - d->forward() * 0.03f;
    kiri = c - d->right() * 0.15f;
    kanan = c + d->right() * 0.15f;
    return true;
}

bool BoncenganIK::jauh() const {
    Ref<Transform>& k = kamera();
    if (!k) {
        const float kini = Time::unscaledTime();
        // Without a camera the search runs at most once a second, and until one is found the
        // passenger counts as near, so the holds keep working.
        if (kini < cariKameraLagi()) return false;
        cariKameraLagi() = kini + 1.0f;
        if (Camera* c = Camera::main()) k = &c->transform();
        if (!k) return false;
    }
    return (k->position() - transform().position()).sqrMagnitude() > JARAK_MAKS * JARAK_MAKS;
}

void BoncenganIK::onAnimatorIK(int layerIndex) {
    (void)layerIndex;
    Transform* d = dasar_.get();
    Animator* a = anim_.get();
    if (!FITUR_AKTIF || !d || !a) return;
    // With both holds off the pass must still run until the weights reach 0, otherwise the
    // fade-out would stop halfway.
    if (!tangan_ && !kaki_ && bobotTangan_ <= 0 && bobotKaki_ <= 0) return;
    if (jauh()) {
        bobotTangan_ = bobotKaki_ = 0;
        return;
    }
    const Vector3 R = d->right(), U = d->up(), F = d->forward();
    const float langkah = KECEPATAN_BOBOT * Time::deltaTime();
    Transform* lki = lenganKiri_.get();
    Transform* lka = lenganKanan_.get();
    float h = 0;
    const Animator* p = pemegang_.get();
    if (tangan_ && p && p->isActiveAndEnabled() && hipPemegang_ && lki && lka && lengan_ > 0) {
        Vector3 kiri, kanan;
        TitikTangan(kiri, kanan);
        // Compared with squared distances, so 0.98 means about 99% of the arm: with 0.5 m the
        // limit is 0.245, or 0.495 m. Both hands must reach, or neither gets a new target.
        const float batas = 0.98f * lengan_ * lengan_;
        if ((kiri - lki->position()).sqrMagnitude() <= batas && (kanan - lka->position()).sqrMagnitude() <= batas) {
            tanganKiri_ = d->inverseTransformPoint(kiri);
            tanganKanan_ = d->inverseTransformPoint(kanan);
            h = 1;
        }
    }
    bobotTangan_ = menuju(bobotTangan_, h, langkah);
    if (bobotTangan_ > 0 && lki && lka) {
        a->setIKPosition(AvatarIKGoal::LeftHand, d->transformPoint(tanganKiri_));
        a->setIKPosition(AvatarIKGoal::RightHand, d->transformPoint(tanganKanan_));
        // The hints pull the elbows outward and slightly down, with less weight than the hands so
        // that the hand targets lead.
        a->setIKHintPosition(AvatarIKHint::LeftElbow, lki->position() - R * 0.3f - U * 0.15f);
        a->setIKHintPosition(AvatarIKHint::RightElbow, lka->position() + R * 0.3f - U * 0.15f);
        a->setIKPositionWeight(AvatarIKGoal::LeftHand, bobotTangan_);
        a->setIKPositionWeight(AvatarIKGoal::RightHand, bobotTangan_);
        a->setIKHintPositionWeight(AvatarIKHint::LeftElbow, 0.6f * bobotTangan_);
        a->setIKHintPositionWeight(AvatarIKHint::RightElbow, 0.6f * bobotTangan_);
    }
    Transform* pki = pahaKiri_.get();
    Transform* pka = pahaKanan_.get();
    float l = 0;
    if (kaki_ && pinggul_ && pki && pka && tungkai_ > 0 && kakiKiri_ && kakiKanan_ && hipSupir_) {
        // Shifts the foot targets along the bike by 85% of the gap between the two hips. A
        // passenger sitting 0.4 m behind the rider gets u = -0.34, so the feet rest 0.34 m behind
        // the rider's.
        const float u = 0.85f * Vector3::dot(F, pinggul_->position() - hipSupir_->position());
        const Vector3 kiri = kakiKiri_->position() + F * u + U * 0.03f - R * 0.03f;
        const Vector3 kanan = kakiKanan_->position() + F * u + U * 0.03f + R * 0.03f;
        const float batas = 0.97f * tungkai_ * tungkai_;
        if ((kiri - pki->position()).sqrMagnitude() <= batas && (kanan - pka->position()).sqrMagnitude() <= batas) {
            kakiKiriLokal_ = d->inverseTransformPoint(kiri);
            kakiKananLokal_ = d->inverseTransformPoint(kanan);
            l = 1;
        }
    }
    bobotKaki_ = menuju(bobotKaki_, l, langkah);
    if (bobotKaki_ > 0 && pki && pka) {
        a->setIKPosition(AvatarIKGoal::LeftFoot, d->transformPoint(kakiKiriLokal_));
        a->setIKPosition(AvatarIKGoal::RightFoot, d->transformPoint(kakiKananLokal_));
        // Knee hints lie ahead of the thighs and a little outward, so the legs bend forward and
        // apart.
        a->setIKHintPosition(AvatarIKHint::LeftKnee, pki->position() + F * 0.4f - R * 0.12f);
        a->setIKHintPosition(AvatarIKHint::RightKnee, pka->position() + F * 0.4f + R * 0.12f);
        a->setIKPositionWeight(AvatarIKGoal::LeftFoot, bobotKaki_);
        a->setIKPositionWeight(AvatarIKGoal::RightFoot, bobotKaki_);
        a->setIKHintPositionWeight(AvatarIKHint::LeftKnee, 0.5f * bobotKaki_);
        a->setIKHintPositionWeight(AvatarIKHint::RightKnee, 0.5f * bobotKaki_);
    }
}

}  // namespace zup::game
