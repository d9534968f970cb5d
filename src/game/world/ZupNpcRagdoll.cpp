/*
 * Switches a pedestrian's bones between animation and physics, building the physics parts on the
 * humanoid bones the first time they are needed. Tabrak turns the animator off and the parts
 * dynamic; SiapBangun stores the fallen pose, moves the pedestrian to it and turns the animator
 * back on; lateUpdate then blends from the stored pose into the animated one. Ambruk tells whether
 * physics drives the bones, and _baurMulai, negative when idle, tells whether the blend runs.
 * Foreign colliders ignored during a fall stay listed until Pulihkan restores them.
 */
#include "game/world/ZupNpcRagdoll.h"

#include <algorithm>
#include <cmath>

#include "game/world/ZupTitikNpc.h"
#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

// Collider sizes are scaled by their transform, so a world length is divided by the scale first:
// at scale 2, a radius of 0.11 becomes 0.055. Only x is read, which fits uniformly scaled bones.
// The floor keeps a collapsed bone from dividing by zero.
float ZupNpcRagdoll::Lokal(const Transform& t, float dunia) {
    return dunia / std::max(std::fabs(t.lossyScale().x), 0.0001f);
}

float ZupNpcRagdoll::Jarak(const Transform* a, const Transform* b, float bawaan) {
    return a && b ? Vector3::distance(a->position(), b->position()) : bawaan;
}

ColliderComponent* ZupNpcRagdoll::Bola(Transform& t, const Vector3& pusat, float radius) {
    auto* s = t.gameObject().addComponent<SphereCollider>();
    s->setCenter(t.inverseTransformPoint(pusat));
    s->setRadius(Lokal(t, radius));
    return s;
}

ColliderComponent* ZupNpcRagdoll::Kapsul(Transform& t, const Vector3& dari, const Vector3& ke, float radius,
                                         float panjangKali) {
    auto* c = t.gameObject().addComponent<CapsuleCollider>();
    const Vector3 a = t.inverseTransformPoint(dari), b = t.inverseTransformPoint(ke);
    const Vector3 d{std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)};
    // A capsule lies along one local axis, so the axis covering most of the bone's length is
    // taken; two equal points fall through to z.
    c->setDirection(d.x > d.y && d.x > d.z ? 0 : d.y > d.z ? 1 : 2);
    c->setCenter((a + b) * 0.5f);
    const float r = Lokal(t, radius);
    c->setRadius(r);
    // Both ends are already local, so the height needs no Lokal. It is kept at the diameter or
    // more, where the capsule becomes a sphere.
    c->setHeight(std::max(Vector3::distance(a, b) * panjangKali, 2 * r));
    return c;
}

Rigidbody* ZupNpcRagdoll::Tambah(Transform& t, Rigidbody* induk, float massa, ColliderComponent* col, float twistBawah,
                                 float twistAtas, float ayun1, float ayun2) {
    auto* rb = t.gameObject().addComponent<Rigidbody>();
    RigidBody& b = rb->body();
    b.setMass(massa);
    b.setDrag(0.05f);
    b.setAngularDrag(0.6f);
    b.setCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    b.setInterpolation(RigidbodyInterpolation::Interpolate);
    // The hips come without a parent part and get no joint, which leaves them as the free root of
    // the chain.
    if (induk) {
        auto* j = t.gameObject().addComponent<CharacterJoint>();
        j->setConnectedBody(induk);
        j->setEnableProjection(true);
        j->setTwistLimits(twistBawah, twistAtas);
        j->setSwingLimits(ayun1, ayun2);
    }
    _potong.push_back({&t, rb, col});
    return rb;
}

// Adds two parts, the lower jointed to the upper. A limb lacking its upper or middle bone is left
// out whole and the rest still works. The lower part has a one-sided twist range and only 10
// degrees of swing, so knees and elbows bend much like hinges. With every bone present the masses
// sum to 62: 12 hips, 15 torso, 5 head, 11 per leg, 4 per arm.
void ZupNpcRagdoll::tungkai(Transform* atas, Transform* tengah, Transform* ujung, Rigidbody* induk, bool kaki) {
    if (!atas || !tengah) return;
    // Without the end bone the lower part runs on as far again as the upper one.
    const Vector3 akhir = ujung ? ujung->position() : tengah->position() + (tengah->position() - atas->position());
    Rigidbody* r = kaki ? Tambah(*atas, induk, 7, Kapsul(*atas, atas->position(), tengah->position(), 0.085f, 1), -20, 70, 30, 20)
                        : Tambah(*atas, induk, 2.5f, Kapsul(*atas, atas->position(), tengah->position(), 0.055f, 1), -70, 30, 60, 30);
    if (kaki)
        Tambah(*tengah, r, 4, Kapsul(*tengah, tengah->position(), akhir, 0.065f, 1.05f), -80, 0, 10, 10);
    else
        Tambah(*tengah, r, 1.5f, Kapsul(*tengah, tengah->position(), akhir, 0.045f, 1.1f), -90, 0, 10, 10);
}

bool ZupNpcRagdoll::Bikin() {
    if (_dibikin) return !_gagal;
    // Set before the checks, so a failed build is remembered and not tried again at the next hit.
    _dibikin = true;
    auto tulang = [this](HumanBone b) { return _anim ? _anim->boneTransform(b) : nullptr; };
    Transform* torso = tulang(HumanBone::Spine);
    if (!torso) torso = tulang(HumanBone::Chest);
    _pinggul = tulang(HumanBone::Hips);
    _kepala = tulang(HumanBone::Head);
    if (!_anim || !_anim->isHuman() || !_pinggul || !torso || !_kepala) {
        _gagal = true;
        return false;
    }
    _lenganKiri = tulang(HumanBone::LeftUpperArm);
    _lenganKanan = tulang(HumanBone::RightUpperArm);
    const float pinggul = Jarak(tulang(HumanBone::LeftUpperLeg), tulang(HumanBone::RightUpperLeg), 0.2f);
    const float bahu = Jarak(_lenganKiri, _lenganKanan, 0.35f);

    // Has to be the first Tambah call: Tabrak and LajuPinggul take _potong[0] as the hips.
    Rigidbody* rPinggul =
        Tambah(*_pinggul, nullptr, 12, Bola(*_pinggul, (_pinggul->position() + torso->position()) * 0.5f, 0.75f * pinggul), 0, 0, 0, 0);
    Rigidbody* rTorso =
        Tambah(*torso, rPinggul, 15, Kapsul(*torso, torso->position(), _kepala->position(), 0.32f * bahu, 0.9f), -20, 25, 20, 15);
    Tambah(*_kepala, rTorso, 5, Bola(*_kepala, _kepala->position() + Vector3::up() * 0.08f, 0.11f), -40, 25, 25, 20);
    tungkai(tulang(HumanBone::LeftUpperLeg), tulang(HumanBone::LeftLowerLeg), tulang(HumanBone::LeftFoot), rPinggul, true);
    tungkai(tulang(HumanBone::RightUpperLeg), tulang(HumanBone::RightLowerLeg), tulang(HumanBone::RightFoot), rPinggul, true);
    tungkai(_lenganKiri, tulang(HumanBone::LeftLowerArm), tulang(HumanBone::LeftHand), rTorso, false);
    tungkai(_lenganKanan, tulang(HumanBone::RightLowerArm), tulang(HumanBone::RightHand), rTorso, false);

    // The parts come first, then the remaining bones below the hips, breadth first. Bones without
    // a body, such as hands and feet, are thereby saved and blended too.
    for (const Potong& p : _potong) _tulang.push_back(p.t);
    std::vector<Transform*> bawah{_pinggul};
    for (size_t i = 0; i < bawah.size(); ++i)
        for (size_t k = 0; k < bawah[i]->childCount(); ++k) bawah.push_back(bawah[i]->getChild(k));
    for (Transform* t : bawah)
        if (std::find(_tulang.begin(), _tulang.end(), t) == _tulang.end()) _tulang.push_back(t);
    _rotSimpan.assign(_tulang.size(), Quaternion::identity());
    // World rotations are written back parents first, or a parent written later would turn its children.
    auto dalam = [](const Transform* t) {
        int n = 0;
        for (const Transform* p = t->parent(); p; p = p->parent()) ++n;
        return n;
    };
    _urut.resize(_tulang.size());
    for (size_t i = 0; i < _urut.size(); ++i) _urut[i] = i;
    std::stable_sort(_urut.begin(), _urut.end(), [&](size_t a, size_t b) { return dalam(_tulang[a]) < dalam(_tulang[b]); });
    // Neighbouring parts overlap at the joints and contacts would push them apart, so each pair
    // ignores the other; 11 parts make 55 pairs.
    for (size_t i = 0; i < _potong.size(); ++i)
        for (size_t j = i + 1; j < _potong.size(); ++j) Physics::ignoreCollision(*_potong[i].col, *_potong[j].col, true);
    Matikan();
    return true;
}

void ZupNpcRagdoll::Matikan() {
    for (const Potong& p : _potong) {
        p.rb->body().setMotion(BodyMotion::Kinematic);
        p.col->setEnabled(false);
    }
}

// While down, the bones travel away from the pedestrian's own transform, so the skin has to keep
// updating even when its old bounds are out of view.
void ZupNpcRagdoll::kulitLuarLayar(bool nyala) {
    for (SkinnedMeshRenderer* r : gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true)) r->updateWhenOffscreen = nyala;
}

void ZupNpcRagdoll::abaikan(Collider& c, bool ya) {
    for (const Potong& p : _potong)
        if (Collider* b = p.col->collider()) Physics::world().setCollisionIgnored(c, *b, ya);
}

void ZupNpcRagdoll::Pulihkan() {
    // A collider whose owner went meanwhile is no longer in the world: skipped.
    for (const Asing& a : _diabaikan)
        if (Collider* c = a.hidup()) abaikan(*c, false);
    _diabaikan.clear();
    kulitLuarLayar(false);
}

// Serves colliders that turn up after the hit, when Tabrak has already made its list. One already
// listed is skipped.
void ZupNpcRagdoll::Abaikan(const std::vector<Asing>& cols) {
    if (!Ambruk) return;
    for (const Asing& a : cols) {
        Collider* c = a.hidup();
        if (!c || std::any_of(_diabaikan.begin(), _diabaikan.end(), [c](const Asing& d) { return d.col == c; })) continue;
        _diabaikan.push_back(a);
        abaikan(*c, true);
    }
}

bool ZupNpcRagdoll::Tabrak(const Vector3& kec, const std::vector<Asing>& colMotor) {
    if (Ambruk || !Bikin()) return false;
    Ambruk = true;
    // A hit can land during the blend of the last getting up; without this, lateUpdate would keep
    // writing bones that physics now moves.
    _baurMulai = -1;
    // A running animator would overwrite the simulated pose every frame.
    _anim->setEnabled(false);
    kulitLuarLayar(true);
    _diabaikan.clear();
    for (const Asing& a : colMotor) {
        Collider* c = a.hidup();
        if (!c || !c->enabled() || c->isTrigger()) continue;
        _diabaikan.push_back(a);
        abaikan(*c, true);
    }
    Random& acak = Random::shared();
    const float s = kec.magnitude();
    const Vector3 d = s > 0.01f ? kec / s : transform().forward();
    const Vector3 samping = Vector3::cross(Vector3::up(), d);
    const float r = acak.range(-0.25f, 0.25f);
    // At a speed of 10 the body leaves with 8.5 forward, up to 2.125 to either side and 3.5
    // upwards. The upward share stays between 1.5, for slow hits, and 7, reached at 20. Each part
    // then varies it by 0.9 to 1.05, so the limbs spread.
    const Vector3 v = (d + samping * r) * (0.85f * s) + Vector3::up() * std::clamp(0.35f * s, 1.5f, 7.0f);
    for (const Potong& p : _potong) {
        p.col->setEnabled(true);
        RigidBody& b = p.rb->body();
        b.setMotion(BodyMotion::Dynamic);
        b.setVelocity(v * acak.range(0.9f, 1.05f));
        b.setAngularVelocity(acak.insideUnitSphere() * 4);
    }
    // Pitches the body over in the bike's direction of travel.
    if (!_potong.empty()) _potong[0].rb->body().addTorque(Vector3::cross(Vector3::up(), d) * (s * 6), ForceMode::VelocityChange);
    return true;
}

Vector3 ZupNpcRagdoll::PosPinggul() const { return _pinggul ? _pinggul->position() : transform().position(); }

// Parts that are switched off are kinematic and count as standing still.
float ZupNpcRagdoll::LajuPinggul() const {
    if (_potong.empty() || _potong[0].rb->body().isKinematic()) return 0;
    return _potong[0].rb->body().velocity().magnitude();
}

// The sign is that of the vertical part of (left to right shoulder) x (hips to head), which points
// out of the chest. Head towards +z with the right shoulder 0.35 towards -x and the head 0.6 from
// the hips gives 0.35 * 0.6 = 0.21, so the chest is up. Missing bones count as lying on the back.
bool ZupNpcRagdoll::Telentang() const {
    if (!_lenganKiri || !_lenganKanan || !_kepala) return true;
    const Vector3 R = _lenganKanan->position(), L = _lenganKiri->position();
    const Vector3 H = _kepala->position(), P = PosPinggul();
    return (R.z - L.z) * (H.x - P.x) - (R.x - L.x) * (H.z - P.z) > 0;
}

void ZupNpcRagdoll::SiapBangun(bool telentang) {
    if (!Ambruk) return;
    // The pose must be read before the root moves, since moving it carries all the bones along.
    for (size_t i = 0; i < _tulang.size(); ++i) _rotSimpan[i] = _tulang[i]->rotation();
    const Vector3 P = PosPinggul();
    const Vector3 H = _kepala ? _kepala->position() : P;
    Matikan();
    Pulihkan();
    Vector3 tujuan;
    if (!ZupTitikNpc::CariTanah(P, tujuan)) tujuan = P - Vector3::up() * 0.1f;
    Vector3 hadap = H - P;
    hadap.y = 0;
    // Someone on their back sits up facing their feet, someone on their belly rises facing their
    // head, so the direction from hips to head is reversed only for the back.
    if (telentang) hadap = hadap * -1.0f;
    const Quaternion rot = hadap.sqrMagnitude() > 0.001f ? Quaternion::lookRotation(hadap.normalized()) : transform().rotation();
    transform().setPositionAndRotation(tujuan, rot);
    // Puts the bones back where they lay, so the body does not visibly jump although its root has
    // moved and turned.
    for (size_t i : _urut) _tulang[i]->setRotation(_rotSimpan[i]);
    _pinggulSimpan = P;
    if (_pinggul) _pinggul->setPosition(P);
    _anim->setEnabled(true);
    Ambruk = false;
    _baurMulai = Time::time();
}

// Relies on the animator having written this frame's pose already; the late execution order also
// puts it after other scripts' late updates.
void ZupNpcRagdoll::lateUpdate() {
    if (_baurMulai < 0 || _tulang.empty()) return;
    const float u = (Time::time() - _baurMulai) / LAMA_BAUR;
    if (u >= 1) {
        _baurMulai = -1;
        return;
    }
    const Vector3 animasi = _pinggul ? _pinggul->position() : transform().position();
    const float k = std::clamp(u, 0.0f, 1.0f);
    // Smoothstep, which starts and ends gently: a quarter of the way through the blend the weight
    // is 0.156, halfway it is 0.5.
    const float s = 3 * k * k - 2 * k * k * k;
    // The animated rotations are read before any is written: writing a parent turns its children.
    _rotAnim.resize(_tulang.size());
    for (size_t i = 0; i < _tulang.size(); ++i) _rotAnim[i] = _tulang[i]->rotation();
    for (size_t i : _urut) _tulang[i]->setRotation(Quaternion::slerp(_rotSimpan[i], _rotAnim[i], s));
    // Only the hips have their position blended; the bones below follow through their rotations.
    if (_pinggul) _pinggul->setPosition(_pinggulSimpan + (animasi - _pinggulSimpan) * s);
}

// Drops a fall or a blend at once, without moving the pedestrian to where the body lies. The
// animator sets the pose again afterwards.
void ZupNpcRagdoll::Reset() {
    _baurMulai = -1;
    if (!Ambruk) return;
    Ambruk = false;
    Matikan();
    Pulihkan();
    if (_anim) _anim->setEnabled(true);
}

}  // namespace zup::game
