#pragma once
// Roles of a humanoid skeleton's bones, and the names a rig gives them. The
// game's figures use the "mixamorig:" names ("mixamorig:LeftForeArm" is the
// left lower arm); a bone named after its role ("LeftLowerArm") is found too.

#include <optional>
#include <string_view>

namespace zup {

enum class HumanBone {
    Hips, Spine, Chest, UpperChest, Neck, Head,
    LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
    RightShoulder, RightUpperArm, RightLowerArm, RightHand,
    LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes,
    RightUpperLeg, RightLowerLeg, RightFoot, RightToes,
    LeftEye, RightEye,
    LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal,
    LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
    LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal,
    LeftRingProximal, LeftRingIntermediate, LeftRingDistal,
    LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal,
    RightThumbProximal, RightThumbIntermediate, RightThumbDistal,
    RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
    RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal,
    RightRingProximal, RightRingIntermediate, RightRingDistal,
    RightLittleProximal, RightLittleIntermediate, RightLittleDistal,
    Count
};

constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

class HumanBones {
public:
    /// The role's own name ("LeftLowerArm"); "" for Count.
    static std::string_view roleName(HumanBone bone);
    /// The bone name a "mixamorig:" rig uses for the role, without the prefix ("LeftForeArm").
    static std::string_view rigName(HumanBone bone);
    /// The role of a bone name, with or without a "prefix:" namespace; none when it has no role.
    static std::optional<HumanBone> fromBoneName(std::string_view name);
    /// A name without its "prefix:" namespace ("mixamorig:Hips" -> "Hips").
    static std::string_view stripNamespace(std::string_view name);
    /// Bones a humanoid needs: hips, spine, head, both upper and lower limbs, hands and feet.
    static bool isRequired(HumanBone bone);
};

}  // namespace zup
