// The pusher's leg on the towed rider's footrest: every client that sees a tow bends the pusher
// rider's leg on the towed bike's side with a two-bone step, faded in and out over a quarter second.
#include <algorithm>
#include <cmath>

#include "game/netsync/ZupStut.h"
#include "game/netsync/ZupStutIkut.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game {
namespace {

// The animator found once is kept in m.an and reused while its object is active. Otherwise the
// rider's active children are searched for a humanoid one, and a failed search leaves m.an null,
// so the next call searches again.
Animator* animatorRider(ZupStut::Mtr& m) {
    if (Animator* a = m.an.get(); a && a->gameObject().activeInHierarchy()) return a;
    m.an = nullptr;
    GameObject* r = m.rider.get();
    if (!r) return nullptr;
    for (Animator* a : r->getComponentsInChildren<Animator>(false))
        if (a->isHuman()) {
            m.an = a;
            return a;
        }
    return nullptr;
}

}  // namespace

// Turns a, then b, so that c lands on x, with the middle joint bent toward k. The law of cosines
// places that joint: with both bones 0.4 long and x 0.6 away, px is 0.3 along the line and h about
// 0.26 off it. A false return comes before any rotation is written, so the pose is then untouched.
bool ZupStut::IkDuaTulang(Transform* a, Transform* b, Transform* c, const Vector3& x, Vector3 k) {
    if (!a || !b || !c) return false;
    const Vector3 root = a->position(), mid = b->position(), end = c->position();
    const Vector3 v = x - root;
    if (v.sqrMagnitude() < 1e-6f) return false;
    const float l1 = (root - mid).magnitude(), l2 = (mid - end).magnitude();
    if (l1 < 0.0001f || l2 < 0.0001f) return false;
    // The reach stays just inside what the two bones can span. With bones of 0.4 each, a target
    // 1.0 away is treated as 0.799, so the leg points at it and stops short, without fully
    // straightening.
    const float dist = Mathf::clamp(v.magnitude(), std::fabs(l1 - l2) + 0.01f, l1 + l2 - 0.001f);
    const Vector3 u = v.normalized();
    k = k - u * Vector3::dot(k, u);
    if (k.sqrMagnitude() < 1e-6f) return false;
    k = k.normalized();
    const float px = (l1 * l1 - l2 * l2 + dist * dist) / (2 * dist);
    const float h = std::sqrt(std::max(0.0f, l1 * l1 - px * px));
    const Vector3 q = root + u * px + k * h;
    a->setRotation(Quaternion::fromToRotation(mid - root, q - root) * a->rotation());
    // Both positions are read again because turning the upper bone has moved the joints below it.
    const Vector3 mid2 = b->position(), end2 = c->position();
    b->setRotation(Quaternion::fromToRotation(end2 - mid2, root + u * dist - mid2) * b->rotation());
    return true;
}

bool ZupStut::Napak(Mtr& d, Mtr& t, float w) {
    Animator* an = animatorRider(d);
    if (!an) return false;
    // s is 1 when the towed bike is on the pusher's right or exactly in line, else -1. It picks
    // the leg and mirrors every sideways offset below.
    const float s = Vector3::dot(t.Pos() - d.Pos(), d.Kanan()) >= 0 ? 1.0f : -1.0f;
    const bool kanan = s > 0;
    Transform* paha = an->boneTransform(kanan ? HumanBone::RightUpperLeg : HumanBone::LeftUpperLeg);
    Transform* betis = an->boneTransform(kanan ? HumanBone::RightLowerLeg : HumanBone::LeftLowerLeg);
    Transform* kaki = an->boneTransform(kanan ? HumanBone::RightFoot : HumanBone::LeftFoot);
    Transform* jari = an->boneTransform(kanan ? HumanBone::RightToes : HumanBone::LeftToes);
    if (!paha || !betis || !kaki) return false;
    // Where the foot goes: against the towed rider's nearer foot, else his footrest's place.
    Vector3 c;
    const Animator* anT = animatorRider(t);
    const Transform* kakiT = anT ? anT->boneTransform(kanan ? HumanBone::LeftFoot : HumanBone::RightFoot) : nullptr;
    if (kakiT)
        c = kakiT->position() - t.Maju() * 0.2f - Vector3::up() * 0.05f - t.Kanan() * (0.04f * s);
    else
        c = t.Pos() - t.Kanan() * (0.22f * s) - t.Maju() * 0.3f + Vector3::up() * 0.35f;
    // The foot's rotation is saved before the leg is bent, since bending turns the foot along with
    // it. It is put back afterwards and then blended toward df by w.
    const Quaternion r0 = kaki->rotation();
    const Vector3 df = (d.Maju() * 0.92f + d.Kanan() * (0.25f * s) - Vector3::up() * 0.08f).normalized();
    float panjang = 0.0585f;
    if (jari) {
        const float u = (jari->position() - kaki->position()).magnitude();
        // Part of the foot's length is taken off the target so that the sole, not the ankle,
        // arrives there. An ankle-to-toe distance of 0.15 gives 0.0675, anything from 0.2 up gives
        // 0.09.
        panjang = u < 0.08f ? 0.036f : std::min(u, 0.2f) * 0.45f;
    }
    // The target slides from the foot's present place to the goal, so w = 0.5 asks for the point
    // halfway.
    const Vector3 x = kaki->position() + (c - df * panjang + Vector3::up() * 0.07f - kaki->position()) * Mathf::clamp01(w);
    const Vector3 lutut = d.Maju() * 0.7f + d.Kanan() * (0.35f * s) + Vector3::up() * 0.3f;
    IkDuaTulang(paha, betis, kaki, x, lutut);
    kaki->setRotation(r0);
    if (jari) {
        const Vector3 ke = jari->position() - kaki->position();
        if (ke.sqrMagnitude() > 1e-6f)
            kaki->setRotation(Quaternion::slerp(Quaternion::identity(), Quaternion::fromToRotation(ke, df), w) * r0);
    }
    return true;
}

void ZupStut::Pasangan(const std::shared_ptr<Mtr>& dorong, const std::shared_ptr<Mtr>& temen) {
    if (!dorong || !temen || !dorong->go || !temen->go) return;
    // The pusher's object is the key, so a pair reported by more than one source in a frame shares
    // one entry and one fade weight.
    Kaki& k = kaki_[dorong->go.get()];
    k.dorong = dorong;
    k.temen = temen;
    k.aktif = true;
}

// Every entry is marked inactive first and only the pairs found again this frame are marked
// active. A tow that has ended therefore needs no message: its entry stops being renewed, fades
// out and is removed.
void ZupStut::PoseKaki(float dt) {
    for (auto& [go, k] : kaki_) k.aktif = false;
    if (tahap_ == 2) Pasangan(MotorSaya(), target_);
    if (temen_.tahap == 2) Pasangan(temen_.dorong, temen_.saya);
    if (const NetClient* c = klien(); c && c->inRoom())
        for (const auto& [aktor, p] : c->room()->players) {
            if (aktor == c->localActor() || p.isInactive) continue;
            const int v = propStT(p);
            if (v != 0) Pasangan(MotorAktor(aktor), MotorView(v));
        }
    hapus_.clear();
    for (auto& [go, k] : kaki_) {
        const bool mau = k.aktif && k.dorong && k.dorong->Dinaiki() && k.temen && k.temen->Dinaiki();
        k.w = Mathf::moveTowards(k.w, mau ? 1.0f : 0.0f, 4 * dt);
        if (k.w <= 0) {
            if (!k.aktif) hapus_.push_back(go);
            continue;
        }
        if (!k.dorong || !k.dorong->go || !k.temen || !k.temen->go) {
            hapus_.push_back(go);
            continue;
        }
        Napak(*k.dorong, *k.temen, k.w);
    }
    // Erasing waits until the loop is over, because removing an entry while walking the map would
    // break the iteration.
    for (const GameObject* go : hapus_) kaki_.erase(go);
}

void ZupStut::lateUpdate() {
    if (Instance() != this) return;
    PoseKaki(Time::deltaTime());
}

}  // namespace zup::game
