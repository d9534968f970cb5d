#pragma once
// Two-bone IK on a limb (root, mid, tip) toward a target object, bending
// toward a hint object. The overall weight scales the position, rotation and
// hint weights.

#include "platform/anim/RigConstraint.h"

namespace zup {

class TwoBoneIKConstraint : public RigConstraint {
public:
    Ref<Transform> root;
    Ref<Transform> mid;
    Ref<Transform> tip;
    Ref<Transform> target;
    Ref<Transform> hint;
    float targetPositionWeight = 1;
    float targetRotationWeight = 1;
    float hintWeight = 1;

    /// Takes mid and root as the tip's parent and grandparent; false without them.
    bool setupFromTip(Transform& tipBone);

    int solveRank() const override { return 2; }
    bool isValid() const override;

protected:
    void solveWeighted(float weight) override;
};

}  // namespace zup
