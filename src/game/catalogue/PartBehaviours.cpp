/*
 * Moves bike nodes and part nodes while parts are fitted. The frame swap and the depth offset look
 * up the MotorModManager above them, apply their poses once and do nothing without it. The
 * steering smoother and the keychain work frame by frame, carrying the last rotation or velocity
 * over in their own fields.
 */
#include "game/catalogue/PartBehaviours.h"

#include <algorithm>
#include <cmath>

#include "game/catalogue/MotorModManager.h"
#include "platform/core/Core.h"

namespace zup::game {

void RangkaGanti::onEnable() {
    if (terpasang_) return;
    MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    if (!mm) return;
    // Set only once a manager is found, so a part enabled outside a bike tries again at its next
    // enable. After that, repeated enables cannot save the frame's pose as the original.
    terpasang_ = true;
    for (const Pose& p : pose) {
        Transform* node = mm->transform().findDeep(p.node);
        if (!node) continue;
        asal_.push_back({node, node->localPosition(), node->localRotation()});
        node->setLocalPositionAndRotation(p.posisi, Quaternion::euler(p.euler));
        if (ForceRecapture) ForceRecapture(*node);
    }
}

void RangkaGanti::onDestroy() {
    for (auto& a : asal_) {
        Transform* node = a.node.get();
        if (!node) continue;
        node->setLocalPositionAndRotation(a.posisi, a.rotasi);
        if (ForceRecapture) ForceRecapture(*node);
    }
    asal_.clear();
}

GripData* GripData::Cari(GameObject& bike) { return bike.getComponentInChildren<GripData>(true); }

void StabilSetang::lateUpdate() {
    Transform& t = transform();
    if (!ada_) {
        ada_ = true;
        diam_ = t.localRotation();
        terakhir_ = t.rotation();
        return;
    }
    // Where the part would sit without smoothing: its resting pose on the moving parent.
    const Quaternion target = t.parent() ? t.parent()->rotation() * diam_ : diam_;
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Exponential smoothing, so the speed does not depend on the frame rate: at 12 per second and
    // dt 1/60, k is 1 - exp(-0.2), about 0.18 of the remaining turn.
    const float k = 1.0f - std::exp(-std::max(0.0f, kekakuan) * dt);
    terakhir_ = Quaternion::slerp(terakhir_, target, k);
    t.setRotation(terakhir_);
}

void GantunganAyun::start() {
    posTerakhir_ = transform().parent() ? transform().parent()->position() : transform().position();
    ada_ = true;
}

void GantunganAyun::update() {
    const float dt = Time::deltaTime();
    Transform* induk = transform().parent();
    if (!ada_ || dt <= 0 || !induk) return;
    // The bike's forward acceleration tips the keychain back; gravity pulls it down again.
    const Vector3 pos = induk->position();
    const Vector3 kec = (pos - posTerakhir_) / dt;
    const Vector3 perc = (kec - kecTerakhir_) / dt;
    posTerakhir_ = pos;
    kecTerakhir_ = kec;
    const float maju = Vector3::dot(perc, induk->forward());
    const float g = 9.81f;
    const float rad = sudut_ * 3.14159265f / 180.0f;
    // Under steady forward acceleration the swing settles where tan(angle) = -maju / g, so 9.81
    // gives -45 degrees. The 0.01 floor keeps a zero length from dividing by zero.
    const float percSudut = (-g * std::sin(rad) - maju * std::cos(rad)) / std::max(0.01f, panjang) - redaman * kecSudut_;
    kecSudut_ += percSudut * dt;
    sudut_ = std::clamp(sudut_ + kecSudut_ * dt * 180.0f / 3.14159265f, -sudutMaks, sudutMaks);
    transform().setLocalRotation(Quaternion::euler(sudut_, 0, 0));
}

void KedalamanPart::start() {
    MotorModManager* mm = getComponentInParent<MotorModManager>(true);
    if (!mm) return;
    for (const Entri& e : entri) {
        // The first entry for this bike wins, and its offset is added to the current position
        // rather than replacing it.
        if (e.motorID != mm->motorIDString) continue;
        transform().setLocalPosition(transform().localPosition() + e.offset);
        return;
    }
}

}  // namespace zup::game
