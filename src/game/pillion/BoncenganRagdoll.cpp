/*
 * Turns a posed humanoid figure into jointed physics bodies, and back again. Lempar checks the
 * figure and finds or adds the component; Bangun then records the pose, stops the animator and
 * walks the bone table, giving each bone it finds a body, a collider and, where the parent row has
 * a body, a joint. Pulihkan takes those parts away and writes the recorded pose back. The two must
 * alternate, and _aktif keeps Lempar from building twice and Pulihkan from running on a figure
 * that was not thrown.
 */
#include "game/pillion/BoncenganRagdoll.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"

namespace zup::game {
namespace {

using HB = HumanBone;
constexpr int no(HB b) { return static_cast<int>(b); }
constexpr int T = BoncenganRagdoll::TANPA;

// Rows of the table by role.
constexpr int PINGGUL = 0, PUNGGUNG = 1, KEPALA = 2, LENGAN_ATAS_KIRI = 7, LENGAN_ATAS_KANAN = 9;

Animator* animatorDi(GameObject& go) {
    if (auto* a = go.getComponent<Animator>()) return a;
    return go.getComponentInChildren<Animator>(true);
}

// A number outside the bone range gives null, which lets table rows use TANPA for a parent or end
// bone without a check of their own.
Transform* tulang(const Animator& a, int b) {
    if (b < 0 || b >= kHumanBoneCount) return nullptr;
    return a.boneTransform(static_cast<HB>(b));
}

// Depth first, the bone itself before its children, so the list starts with the root that was
// passed in.
void semuaDi(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.childCount(); ++i) semuaDi(*t.getChild(i), out);
}

// A direction too short to normalize comes back as the zero vector instead of being divided by a
// length near 0.
Vector3 arahLokal(const Transform& t, const Vector3& dunia) {
    const Vector3 v = t.inverseTransformDirection(dunia);
    return v.magnitude() < 0.00001f ? Vector3{} : v.normalized();
}

}  // namespace

// Row order matters twice. A parent stands above its children, because Bangun looks for the parent
// body only in earlier rows, and BatasSendi and the role constants address rows by index. The mass
// shares add up to 1, so a figure with every bone weighs MASSA_TOTAL.
const std::array<BoncenganRagdoll::Tulang, BoncenganRagdoll::JUMLAH_TULANG>& BoncenganRagdoll::DAFTAR() {
    static const std::array<Tulang, JUMLAH_TULANG> d = {{
        {no(HB::Hips), T, T, 0.25f, 0.13f, 1},
        {no(HB::Spine), no(HB::Hips), no(HB::Neck), 0.25f, 0.12f, 0},
        {no(HB::Head), no(HB::Spine), T, 0.08f, 0.11f, 1},
        {no(HB::LeftUpperLeg), no(HB::Hips), no(HB::LeftLowerLeg), 0.10f, 0.075f, 0},
        {no(HB::LeftLowerLeg), no(HB::LeftUpperLeg), no(HB::LeftFoot), 0.06f, 0.055f, 0},
        {no(HB::RightUpperLeg), no(HB::Hips), no(HB::RightLowerLeg), 0.10f, 0.075f, 0},
        {no(HB::RightLowerLeg), no(HB::RightUpperLeg), no(HB::RightFoot), 0.06f, 0.055f, 0},
        {no(HB::LeftUpperArm), no(HB::Spine), no(HB::LeftLowerArm), 0.03f, 0.05f, 0},
        {no(HB::LeftLowerArm), no(HB::LeftUpperArm), no(HB::LeftHand), 0.02f, 0.04f, 0},
        {no(HB::RightUpperArm), no(HB::Spine), no(HB::RightLowerArm), 0.03f, 0.05f, 0},
        {no(HB::RightLowerArm), no(HB::RightUpperArm), no(HB::RightHand), 0.02f, 0.04f, 0},
    }};
    return d;
}

BoncenganRagdoll::Batasan BoncenganRagdoll::BatasSendi(int baris) {
    switch (baris) {
        case 1:
            return {-30, 30, 20, 20};
        case 2:
            return {-40, 30, 30, 20};
        case 3:
        case 5:
            return {-80, 60, 35, 20};
        case 7:
        case 9:
            return {-70, 70, 60, 40};
        // Rows 4, 6, 8 and 10, the lower legs and lower arms, land here: a wide twist and hardly
        // any swing, so they bend like a hinge. Row 0 has no parent and never asks.
        default:
            return {-80, 80, 8, 8};
    }
}

// Collider sizes are local, so Bangun divides by this: a radius of 0.13 on a bone of scale 2 is
// set as 0.065 and measures 0.13 in the world. The fallback of 1 keeps that division away from 0.
float BoncenganRagdoll::Skala(const Transform& t) {
    const Vector3 s = t.lossyScale();
    const float m = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    return m <= 0.00001f ? 1.0f : m;
}

BoncenganRagdoll* BoncenganRagdoll::Lempar(GameObject* figur, const Vector3& v, const Vector3& dorong, int layer) {
    if (!FITUR_AKTIF || !figur) return nullptr;
    Animator* a = animatorDi(*figur);
    if (!a || !a->isHuman() || !a->boneTransform(HB::Hips)) return nullptr;
    BoncenganRagdoll* r = figur->getComponent<BoncenganRagdoll>();
    if (!r) r = figur->addComponent<BoncenganRagdoll>();
    // A figure already flying keeps its course: the new speed, push and layer are ignored. After
    // Pulihkan the same component is used again.
    if (!r->_aktif) {
        r->_anim = a;
        r->Bangun(v, dorong, layer);
    }
    return r;
}

Vector3 BoncenganRagdoll::PosisiPinggul() const {
    const Animator* a = _anim.get();
    Transform* h = a ? a->boneTransform(HB::Hips) : nullptr;
    return h ? h->position() : transform().position();
}

// Call it only while inactive. The body, collider and joint lists are appended to here, and
// Pulihkan is what empties them.
void BoncenganRagdoll::Bangun(const Vector3& v, const Vector3& dorong, int layer) {
    Animator* a = _anim.get();
    Transform* hips = a ? a->boneTransform(HB::Hips) : nullptr;
    if (!a || !hips) return;
    // 1. The pose to go back to.
    std::vector<Transform*> semua;
    // Every bone under the hips is recorded, also those without a body, since they too get their
    // local pose back.
    semuaDi(*hips, semua);
    _semua.clear();
    _pos.clear();
    _rot.clear();
    for (Transform* t : semua) {
        _semua.push_back(t);
        _pos.push_back(t->localPosition());
        _rot.push_back(t->localRotation());
    }
    // 2. Off the bike, the animator stopped so physics owns the bones.
    transform().setParent(nullptr, true);
    // Remembered so that Pulihkan returns the animator to the state it had, which need not be
    // enabled.
    _animNyala = a->enabled();
    a->setEnabled(false);
    // 3.
    const Transform& arah = a->transform();
    // World directions of the figure as a whole; each joint turns them into its own bone's space
    // below.
    const Vector3 kanan = arah.right(), depan = arah.forward(), atas = arah.up();
    // 4. One body per row.
    const auto& daftar = DAFTAR();
    std::array<Rigidbody*, JUMLAH_TULANG> badan{};
    for (int i = 0; i < JUMLAH_TULANG; ++i) {
        const Tulang& row = daftar[size_t(i)];
        Transform* b = tulang(*a, row.b);
        // A skeleton without a spine bone uses its chest for this row. Head and upper arms still
        // find the body, because they match the row's bone number and not the bone that was used.
        if (!b && i == PUNGGUNG) b = a->boneTransform(HB::Chest);
        _tulangBadan[size_t(i)] = b;
        if (!b) continue;
        GameObject& go = b->gameObject();
        _layerAsal[size_t(i)] = go.layer();
        if (layer >= 0) go.setLayer(layer);
        const float s = Skala(*b);
        // The body first, so the collider attaches to it and not to the one above.
        auto* rb = go.addComponent<Rigidbody>();
        RigidBody& body = rb->body();
        // For the hips this is 0.25 * 45 = 11.25 kg.
        body.setMass(row.massa * MASSA_TOTAL);
        body.setDrag(0.1f);
        body.setAngularDrag(0.6f);
        body.setInterpolation(RigidbodyInterpolation::Interpolate);
        // Only the two heaviest bodies get the costlier continuous detection, which helps keep a
        // fast body from passing through thin geometry.
        if (i == PINGGUL || i == PUNGGUNG) body.setCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        _rb.push_back(rb);
        badan[size_t(i)] = rb;
        if (row.jenis == 1) {
            Vector3 pusat = b->position();
            if (i == PINGGUL) {
                Transform* kiri = a->boneTransform(HB::LeftUpperLeg);
                Transform* kanan2 = a->boneTransform(HB::RightUpperLeg);
                // Halfway between the hips bone and the middle of the two upper legs: with the
                // hips at height 1.0 and the legs at 0.9 the centre is at 0.95.
                if (kiri && kanan2) pusat = b->position() + ((kiri->position() + kanan2->position()) * 0.5f - b->position()) * 0.5f;
            } else if (i == KEPALA) {
                pusat = b->position() + atas * 0.08f;
            }
            auto* c = go.addComponent<SphereCollider>();
            c->setRadius(row.jari / s);
            c->setCenter(b->inverseTransformPoint(pusat));
            _col.push_back(c);
        } else {
            Transform* ujung = tulang(*a, row.ujung);
            if (!ujung && i == PUNGGUNG) ujung = a->boneTransform(HB::Head);
            // The capsule's far end in the bone's own space. Without an end bone it reaches 0.25
            // world units along local y, hence the division by the scale.
            const Vector3 e = ujung ? b->inverseTransformPoint(ujung->position()) : Vector3{0, 0.25f / s, 0};
            const float ax = std::fabs(e.x), ay = std::fabs(e.y), az = std::fabs(e.z);
            // The capsule can only lie along a local axis, so the longest component picks it:
            // (0.02, 0.4, -0.05) gives 1, the y axis.
            const int sumbu = ax > ay && ax > az ? 0 : (ay > az ? 1 : 2);
            const float jari = row.jari / s;
            auto* c = go.addComponent<CapsuleCollider>();
            c->setDirection(sumbu);
            c->setRadius(jari);
            // Never shorter than its two round ends, so a very short bone gets a ball.
            c->setHeight(std::max(sumbu == 0 ? ax : (sumbu == 1 ? ay : az), 2 * jari));
            c->setCenter(e * 0.5f);
            _col.push_back(c);
        }
        // The hips are the free root of the chain and hang on nothing.
        if (row.induk == TANPA) continue;
        Rigidbody* induk = nullptr;
        for (int j = 0; j < i; ++j)
            if (daftar[size_t(j)].b == row.induk) induk = badan[size_t(j)];
        if (!induk) continue;
        auto* sendi = go.addComponent<CharacterJoint>();
        sendi->setConnectedBody(induk);
        const bool lenganAtas = i == LENGAN_ATAS_KIRI || i == LENGAN_ATAS_KANAN;
        // The twist axis is the figure's right, so limbs and trunk bend forward and back; the
        // upper arms twist about its up direction instead.
        sendi->setAxis(arahLokal(*b, lenganAtas ? atas : kanan));
        sendi->setSwingAxis(arahLokal(*b, depan));
        const Batasan lim = BatasSendi(i);
        sendi->setTwistLimits(lim.rendah, lim.tinggi);
        sendi->setSwingLimits(lim.ayun1, lim.ayun2);
        // Projection pulls bodies back together when a hard hit drives them apart at the joint.
        sendi->setEnableProjection(true);
        sendi->setEnablePreprocessing(false);
        // Made now, on the pose as it stands, not at its start a frame later.
        sendi->joint();
        _sendi.push_back(sendi);
    }
    // 5.
    for (size_t i = 0; i < _col.size(); ++i)
        for (size_t j = i + 1; j < _col.size(); ++j)
            if (_col[i] && _col[j]) Physics::ignoreCollision(*_col[i], *_col[j]);
    // 6.
    for (auto& r : _rb)
        if (Rigidbody* rb = r.get()) {
            // Each body gets the same velocity and no spin, so the figure leaves in its riding
            // pose and the joints are not strained at the first step.
            rb->body().setVelocity(v + dorong);
            rb->body().setAngularVelocity({});
        }
    // 7.
    _aktif = true;
}

// Joints go first because they hang on the bodies, then colliders, then bodies. Removal is
// immediate, so no body is left to move a bone once the pose is written. The figure's parent is
// not restored here; Bangun detached it and seating it again is up to the caller.
void BoncenganRagdoll::Pulihkan() {
    if (!_aktif) return;
    _aktif = false;
    for (auto& s : _sendi)
        if (s) destroyImmediate(s.get());
    for (auto& c : _col)
        if (c) destroyImmediate(c.get());
    for (auto& r : _rb)
        if (r) destroyImmediate(r.get());
    _sendi.clear();
    _col.clear();
    _rb.clear();
    for (size_t i = 0; i < _semua.size(); ++i)
        if (Transform* t = _semua[i].get()) t->setLocalPositionAndRotation(_pos[i], _rot[i]);
    for (int i = 0; i < JUMLAH_TULANG; ++i)
        if (Transform* b = _tulangBadan[size_t(i)].get()) b->gameObject().setLayer(_layerAsal[size_t(i)]);
    _semua.clear();
    _pos.clear();
    _rot.clear();
    _tulangBadan = {};
    // Last, so the animator takes over from bones that are already back in place.
    if (Animator* a = _anim.get()) a->setEnabled(_animNyala);
}

// Colliders that are disabled at the time of the call are skipped; if one is enabled later, call
// this again.
void BoncenganRagdoll::AbaikanTabrakan(const std::vector<ColliderComponent*>& lain) {
    if (!_aktif) return;
    for (auto& r : _col) {
        ColliderComponent* c = r.get();
        if (!c) continue;
        for (ColliderComponent* o : lain)
            if (o && o != c && o->enabled()) Physics::ignoreCollision(*c, *o);
    }
}

std::vector<ColliderComponent*> BoncenganRagdoll::DaftarKolider() const {
    std::vector<ColliderComponent*> out;
    for (const auto& c : _col)
        if (c) out.push_back(c.get());
    return out;
}

std::vector<Rigidbody*> BoncenganRagdoll::DaftarBadan() const {
    std::vector<Rigidbody*> out;
    for (const auto& r : _rb)
        if (r) out.push_back(r.get());
    return out;
}

// At most ten, one fewer than the bodies, because the hips have no joint.
std::vector<CharacterJoint*> BoncenganRagdoll::DaftarSendi() const {
    std::vector<CharacterJoint*> out;
    for (const auto& s : _sendi)
        if (s) out.push_back(s.get());
    return out;
}

}  // namespace zup::game
