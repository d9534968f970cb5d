#pragma once
// Turns an object to the weighted blend of its sources' rotations (each with
// the offset it had at the first solve when maintainOffset is on).

#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class MultiRotationConstraint : public RigConstraint {
public:
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    bool maintainOffset = true;
    /// Extra turn applied after the sources, Euler degrees.
    Vector3 offset;

    int solveRank() const override { return 1; }
    bool isValid() const override;
    void resetOffsets() override { offsetsTaken_ = false; }

protected:
    void solveWeighted(float weight) override;

private:
    std::vector<Quaternion> offsets_;
    bool offsetsTaken_ = false;
};

}  // namespace zup
