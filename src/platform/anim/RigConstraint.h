#pragma once
// Base of the rig constraints: components under a Rig that move bones after
// the animator wrote its pose. A RigBuilder solves them every frame in a
// fixed order by kind (parent, rotation, two-bone IK, aim), then by place in
// the hierarchy. A disabled constraint (its active flag) or weight 0 leaves
// the bones as animated.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {

class Transform;

/// A source object and its share among the constraint's sources.
struct WeightedTransform {
    Ref<Transform> transform;
    float weight = 1;
};

class RigConstraint : public Behaviour {
public:
    /// 0..1: how far the constraint moves its bones from the animated pose.
    float weight = 1;

    /// Solving order of this kind of constraint (lower first).
    virtual int solveRank() const = 0;
    /// True when the bones and sources it needs are set.
    virtual bool isValid() const = 0;
    /// Solves with the rig's weight folded in; nothing when disabled, invalid or weightless.
    void solve(float rigWeight);
    /// Forgets offsets taken from the pose, so the next solve takes them again.
    virtual void resetOffsets() {}

protected:
    virtual void solveWeighted(float weight) = 0;
};

/// Sum of the source weights (sources whose object is gone count 0).
float totalWeight(const std::vector<WeightedTransform>& sources);

}  // namespace zup
