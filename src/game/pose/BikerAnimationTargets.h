#pragma once
// Holder of the rider's pose anchors: the world poses the rig targets follow
// per riding state. The pose layers and the grip offsets move or offset them.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace zup::game {

class BikerAnimationTargets : public Behaviour {
public:
    static constexpr int JUMLAH = 19;
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;

    /// The 19 anchors in their declared order (some may be none).
    std::array<Transform*, JUMLAH> Semua() const {
        return {hipIdleTarget.get(), hipNormalSpeedTarget.get(), hipHighSpeedTarget.get(), hipInAirTarget.get(),
                hipReverseTarget.get(), spineIdleTarget.get(), spineNormalSpeedTarget.get(),
                spineHighSpeedTarget.get(), spineReverseTarget.get(), leftlegIdleTarget.get(),
                leftlegInMotionTarget.get(), leftlegReverseTarget.get(), rightlegIdleTarget.get(),
                rightlegInMotionTarget.get(), rightlegReverseTarget.get(), leftHandTarget.get(),
                rightHandTarget.get(), leftHandReverseTarget.get(), rightHandReverseTarget.get()};
    }
};

}  // namespace zup::game
