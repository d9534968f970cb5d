#pragma once
// Hint poses per older preset: shifts the four knee and elbow hints of the
// rider's IK, blending as the pose system's active preset changes.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace zup::game {

class BikerPoseSystem;
class BikerRigReferences;

class BikerRigSystem : public Behaviour {
public:
    struct RigHintPose {
        std::string poseName = "New Rig Pose";
        float blendSpeed = 5;
        bool overrideRightLegHint = false;
        Vector3 rightLegHintPosOffset;
        bool overrideLeftLegHint = false;
        Vector3 leftLegHintPosOffset;
        bool overrideRightHandHint = false;
        Vector3 rightHandHintPosOffset;
        bool overrideLeftHandHint = false;
        Vector3 leftHandHintPosOffset;
        float blendProgress = 0;
    };

    Ref<BikerRigReferences> rigReferences;
    Ref<BikerPoseSystem> poseSystem;
    std::vector<RigHintPose> poses;
    bool verboseLog = false;

    /// Every recorded hint back at rest and every blend at 0 (the per-bike system's take-over).
    void KembalikanKeAsli();

    void start() override;
    void update() override;

private:
    void isiReferensi();
    std::unordered_map<const Transform*, Vector3> _originalLocalPos;
    Ref<Transform> _tRightLegHint, _tLeftLegHint, _tRightHandHint, _tLeftHandHint;
};

}  // namespace zup::game
