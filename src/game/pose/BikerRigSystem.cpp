/*
 * Shifts the rider's knee and elbow hints to suit the active riding preset. start() records where
 * the hints rest, and update() reads the pose system's activePoseIndex, fades the hint pose at the
 * same index in and the others out, then places each hint at rest plus the weighted offsets. The
 * two pose lists are paired by position, not by name, so their order must match.
 */
#include "game/pose/BikerRigSystem.h"

#include <cmath>

#include "game/pose/BikerPoseSystem.h"
#include "game/pose/BikerRigReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup::game {

namespace {
template <class T> T* cari(Component& c) {
    if (T* t = c.getComponent<T>()) return t;
    if (T* t = c.getComponentInParent<T>(true)) return t;
    return c.getComponentInChildren<T>(true);
}
}  // namespace

void BikerRigSystem::isiReferensi() {
    if (!rigReferences) rigReferences = cari<BikerRigReferences>(*this);
    if (!poseSystem) poseSystem = cari<BikerPoseSystem>(*this);
}

void BikerRigSystem::start() {
    isiReferensi();
    const std::string nama = gameObject().name();
    // The rig is required, whereas a missing pose system only brings a warning, since update()
    // keeps looking for it.
    if (!rigReferences) {
        Log::error("[BikerRigSystem] [" + nama + "] BikerRigReferences ga ketemu! Disable.");
        setEnabled(false);
        return;
    }
    if (!poseSystem) Log::warning("[BikerRigSystem] [" + nama + "] BikerPoseSystem ga ketemu! Sync tidak akan jalan.");
    _tRightLegHint = rigReferences->rightLegHint;
    _tLeftLegHint = rigReferences->leftLegHint;
    _tRightHandHint = rigReferences->rightHandHint;
    _tLeftHandHint = rigReferences->leftHandHint;
    for (Transform* t : {_tRightLegHint.get(), _tLeftLegHint.get(), _tRightHandHint.get(), _tLeftHandHint.get()}) {
        // The first recorded position is kept, so a hint that has already been shifted cannot
        // replace its own rest value.
        if (t && !_originalLocalPos.contains(t)) _originalLocalPos[t] = t->localPosition();
    }
    if (verboseLog) {
        Log::info("[BikerRigSystem] [" + nama + "] Ready. Cached " + std::to_string(_originalLocalPos.size()) +
                  " hint targets.");
    }
}

void BikerRigSystem::KembalikanKeAsli() {
    // The map's keys are const pointers, but they were taken from the non-const hint references in
    // start(), so the cast is valid.
    for (auto& [t, pos] : _originalLocalPos) const_cast<Transform*>(t)->setLocalPosition(pos);
    // The active index belongs to the pose system. If it still selects a pose and this component
    // keeps updating, the weights climb again.
    for (RigHintPose& p : poses) p.blendProgress = 0;
}

void BikerRigSystem::update() {
    if (!rigReferences) return;
    if (!poseSystem) isiReferensi();
    // Without a pose system the index is -1, so the hint poses fade out. An index past the end of
    // this list has the same effect.
    const int aktif = poseSystem ? poseSystem->activePoseIndex : -1;
    const float dt = Time::deltaTime();
    for (size_t i = 0; i < poses.size(); ++i) {
        RigHintPose& p = poses[i];
        const float tujuan = static_cast<int>(i) == aktif ? 1.0f : 0.0f;
        const float langkah = dt * p.blendSpeed;
        // With blendSpeed 5 and dt 0.016 the step is 0.08: twelve steps reach 0.96, and the
        // thirteenth lands on 1 because the remaining 0.04 is within a step.
        if (std::fabs(tujuan - p.blendProgress) <= langkah) p.blendProgress = tujuan;
        else p.blendProgress += tujuan > p.blendProgress ? langkah : -langkah;
    }
    struct Hint {
        Transform* t;
        bool RigHintPose::*flag;
        Vector3 RigHintPose::*offset;
    };
    const Hint hints[] = {{_tRightLegHint.get(), &RigHintPose::overrideRightLegHint, &RigHintPose::rightLegHintPosOffset},
                          {_tLeftLegHint.get(), &RigHintPose::overrideLeftLegHint, &RigHintPose::leftLegHintPosOffset},
                          {_tRightHandHint.get(), &RigHintPose::overrideRightHandHint, &RigHintPose::rightHandHintPosOffset},
                          {_tLeftHandHint.get(), &RigHintPose::overrideLeftHandHint, &RigHintPose::leftHandHintPosOffset}};
    for (const Hint& h : hints) {
        if (!h.t) continue;
        auto it = _originalLocalPos.find(h.t);
        // Back to rest before adding, so the shift does not grow from frame to frame.
        if (it != _originalLocalPos.end()) h.t->setLocalPosition(it->second);
        Vector3 jumlah;
        for (const RigHintPose& p : poses)
            if (p.blendProgress >= 0.001f && p.*h.flag) jumlah += p.*h.offset * p.blendProgress;
        if (jumlah.sqrMagnitude() > 1e-6f) h.t->setLocalPosition(h.t->localPosition() + jumlah);
    }
}

}  // namespace zup::game
