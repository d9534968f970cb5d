#pragma once
// Moves and turns an object as if it were a child of each source in turn,
// blended by the sources' weights. With maintainOffset the first solve keeps
// the object where it is relative to each source.

#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class MultiParentConstraint : public RigConstraint {
public:
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    bool maintainOffset = true;
    bool constrainPosition = true;
    bool constrainRotation = true;

    int solveRank() const override { return 0; }
    bool isValid() const override;
    void resetOffsets() override { offsetsTaken_ = false; }

protected:
    void solveWeighted(float weight) override;

private:
    std::vector<Vector3> positionOffsets_;
    std::vector<Quaternion> rotationOffsets_;
    bool offsetsTaken_ = false;
};

}  // namespace zup
