#pragma once
// Names the rider's rig constraints and their targets; layers find the rig,
// and tell whether a character sits on a bike, through it.
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/MultiRotationConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace zup::game {

class BikerRigReferences : public Behaviour {
public:
    Ref<MultiParentConstraint> hipRig;
    Ref<MultiRotationConstraint> spineRootRig, spineTipRig;
    Ref<TwoBoneIKConstraint> RightLegRig, LeftLegRig, RightHandRig, LeftHandRig;
    Ref<MultiAimConstraint> headRig;
    Ref<Transform> hipTarget, spineRootTarget, spineTipTarget, rightLegTarget, rightLegHint, leftLegTarget,
        leftLegHint, rightHandTarget, rightHandHint, leftHandTarget, leftHandHint, headLookAtTarget;
};

}  // namespace zup::game
