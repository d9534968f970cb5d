/*
 * Turns a rider's head and neck towards a target after the animation has posed them. Pasang
 * attaches the component, and each lateUpdate undoes its previous turn, eases two angles towards
 * those from Sasaran and writes the new pose. Lepas only clears the target: the angles then ease
 * to zero before the component destroys itself.
 */
#include "game/race/BalapTatap.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/Core.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace zup::game {

BalapTatap* BalapTatap::Pasang(Transform* motorRoot, float jeda) {
    if (!motorRoot) return nullptr;
    for (Animator* a : motorRoot->gameObject().getComponentsInChildren<Animator>()) {
        if (!a->isHuman()) continue;
        Transform* kepala = a->boneTransform(HumanBone::Head);
        if (!kepala) continue;
        BalapTatap* t = a->gameObject().getComponent<BalapTatap>();
        if (!t) t = a->gameObject().addComponent<BalapTatap>();
        t->_kepala = kepala;
        t->_leher = a->boneTransform(HumanBone::Neck);
        t->motor = motorRoot;
        // On reuse the wait starts again, while the current angles are kept so the head does not
        // jump.
        t->_jedaAwal = Time::unscaledTime() + jeda;
        t->aktif = true;
        return t;
    }
    return nullptr;
}

void BalapTatap::Lepas() {
    target = nullptr;
    aktif = false;
}

void BalapTatap::Sasaran(const Vector3& f, float& toleh, float& angguk) const {
    toleh = angguk = 0;
    Transform* t = target.get();
    if (!aktif || !t || Time::unscaledTime() < _jedaAwal) return;
    const Vector3 v = t->position() - _kepala->position();
    const Vector3 h{v.x, 0, v.z};
    // A target within 0.1 m horizontally has no usable direction, so the head aims straight.
    if (h.sqrMagnitude() <= 0.01f) return;
    toleh = std::clamp(Vector3::signedAngle(f, h, Vector3::up()), -TOLEH_MAKS, TOLEH_MAKS);
    // Negative means up: a target 45 degrees above gives -45, held at -20.
    angguk = std::clamp(-std::atan2(v.y, h.magnitude()) * Mathf::Rad2Deg, -ANGGUK_MAKS, ANGGUK_MAKS);
}

void BalapTatap::PoseAsli() {
    if (!_menulis) return;
    _menulis = false;
    Transform* kepala = _kepala.get();
    Transform* leher = _leher.get();
    // q and -q are the same rotation, hence the absolute value.
    auto sama = [](const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::dot(a, b)) > 0.999999f; };
    // If the bone no longer holds what was written, an animation has posed it since, and that pose
    // must stand.
    if (kepala && sama(kepala->localRotation(), _tulisKepala)) kepala->setLocalRotation(_asliKepala);
    if (leher && sama(leher->localRotation(), _tulisLeher)) leher->setLocalRotation(_asliLeher);
}

void BalapTatap::lateUpdate() {
    Transform* kepala = _kepala.get();
    Transform* m = motor.get();
    if (!kepala || !m) {
        destroy(this);
        return;
    }
    // Without this, a bone no animation rewrites would gain another turn each frame.
    PoseAsli();
    Vector3 f = m->forward();
    f.y = 0;
    if (f.sqrMagnitude() < 0.001f) return;
    f = f.normalized();
    float toleh = 0, angguk = 0;
    Sasaran(f, toleh, angguk);
    const float dt = std::max(Time::unscaledDeltaTime(), 0.0001f);
    // Over the shortest way round, so a target crossing behind never swings the head the long way.
    _toleh = Mathf::smoothDampAngle(_toleh, toleh, _vToleh, halus, 1e9f, dt);
    _angguk = Mathf::smoothDampAngle(_angguk, angguk, _vAngguk, halus, 1e9f, dt);
    if (!aktif && std::fabs(_toleh) < 0.3f && std::fabs(_angguk) < 0.3f) {
        destroy(this);
        return;
    }
    if (std::fabs(_toleh) < 0.01f && std::fabs(_angguk) < 0.01f) return;
    const Quaternion yaw = Quaternion::angleAxis(_toleh, Vector3::up());
    const Vector3 g = yaw * f;
    const Quaternion q = Quaternion::angleAxis(_angguk, Vector3::cross(Vector3::up(), g)) * yaw;
    // Taken before the neck moves, because turning the neck carries the head along.
    const Quaternion kepalaAwal = kepala->rotation();
    _asliKepala = kepala->localRotation();
    if (Transform* leher = _leher.get()) {
        _asliLeher = leher->localRotation();
        // The neck takes 35 percent of the turn; the head still gets all of it below.
        leher->setRotation(Quaternion::slerp(Quaternion::identity(), q, 0.35f) * leher->rotation());
        _tulisLeher = leher->localRotation();
    }
    kepala->setRotation(q * kepalaAwal);
    _tulisKepala = kepala->localRotation();
    _menulis = true;
}

}  // namespace zup::game
