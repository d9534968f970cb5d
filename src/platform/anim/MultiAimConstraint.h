#pragma once
// Turns an object so its aim axis points at the weighted blend of its
// sources, keeping its up axis toward the world's up or another object's
// up when asked, within angle limits.

#include <vector>

#include "platform/anim/RigConstraint.h"
#include "platform/math/Vector3.h"

namespace zup {

/// Where the up axis is held: nowhere, the scene's +y, or worldUpVector turned
/// by worldUpObject's rotation (worldUpVector as it is without an object).
enum class AimWorldUp { None, SceneUp, ObjectRotationUp };

class MultiAimConstraint : public RigConstraint {
public:
    Ref<Transform> constrainedObject;
    std::vector<WeightedTransform> sourceObjects;
    /// In the object's own frame.
    Vector3 aimAxis = Vector3::forward();
    Vector3 upAxis = Vector3::up();
    AimWorldUp worldUpType = AimWorldUp::None;
    /// ObjectRotationUp: the object whose rotation turns worldUpVector.
    Ref<Transform> worldUpObject;
    Vector3 worldUpVector = Vector3::up();
    /// The aim turn is held within these angles (degrees, -180..180).
    float minLimit = -180;
    float maxLimit = 180;
    /// Extra turn applied after aiming, Euler degrees.
    Vector3 offset;

    int solveRank() const override { return 3; }
    bool isValid() const override;

protected:
    void solveWeighted(float weight) override;
};

}  // namespace zup
