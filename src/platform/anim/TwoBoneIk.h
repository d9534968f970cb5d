#pragma once
// Analytic two-bone inverse kinematics (upper limb, lower limb, end): bends
// the middle joint so the end reaches the target, turns the chain toward it,
// then rolls the chain about the root-to-end line toward a hint.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class Transform;

struct TwoBoneIkGoal {
    Vector3 targetPosition;
    Quaternion targetRotation = Quaternion::identity();
    float positionWeight = 1;
    float rotationWeight = 0;
    Vector3 hintPosition;
    float hintWeight = 0;
};

class TwoBoneIk {
public:
    /// Poses root and mid (and the tip's rotation) so the tip reaches the goal
    /// by its weights. A target beyond reach straightens the chain toward it
    /// (never longer than the two bones). False, nothing moved, when the
    /// bones are not a chain of non-zero lengths.
    static bool solve(Transform& root, Transform& mid, Transform& tip, const TwoBoneIkGoal& goal);

    /// Angle (degrees) at the corner between sides b and c of a triangle whose third side is a.
    static float cornerAngle(float a, float b, float c);
};

}  // namespace zup
