/*
 * Translates between bone roles and rig bone names through one constant table whose row number is
 * the enum value. Going from role to name is an index into it; going back drops the namespace
 * prefix and scans the rows. Nothing is allocated or changed, and input outside the table yields
 * an empty view or no role.
 */
#include "platform/anim/HumanBone.h"

#include <array>

namespace zup {
namespace {

struct Names {
    std::string_view role;
    std::string_view rig;
};

// Rows must keep the order of HumanBone, since position is the only link between them:
// LeftLowerArm has value 8, so row 8 holds "LeftForeArm". A row left out would still compile,
// shifting the later roles and leaving the last one with empty names.
constexpr std::array<Names, kHumanBoneCount> kNames{{
    {"Hips", "Hips"}, {"Spine", "Spine"}, {"Chest", "Spine1"}, {"UpperChest", "Spine2"},
    {"Neck", "Neck"}, {"Head", "Head"},
    {"LeftShoulder", "LeftShoulder"}, {"LeftUpperArm", "LeftArm"}, {"LeftLowerArm", "LeftForeArm"},
    {"LeftHand", "LeftHand"},
    {"RightShoulder", "RightShoulder"}, {"RightUpperArm", "RightArm"}, {"RightLowerArm", "RightForeArm"},
    {"RightHand", "RightHand"},
    {"LeftUpperLeg", "LeftUpLeg"}, {"LeftLowerLeg", "LeftLeg"}, {"LeftFoot", "LeftFoot"},
    {"LeftToes", "LeftToeBase"},
    {"RightUpperLeg", "RightUpLeg"}, {"RightLowerLeg", "RightLeg"}, {"RightFoot", "RightFoot"},
    {"RightToes", "RightToeBase"},
    {"LeftEye", "LeftEye"}, {"RightEye", "RightEye"},
    {"LeftThumbProximal", "LeftHandThumb1"}, {"LeftThumbIntermediate", "LeftHandThumb2"},
    {"LeftThumbDistal", "LeftHandThumb3"},
    {"LeftIndexProximal", "LeftHandIndex1"}, {"LeftIndexIntermediate", "LeftHandIndex2"},
    {"LeftIndexDistal", "LeftHandIndex3"},
    {"LeftMiddleProximal", "LeftHandMiddle1"}, {"LeftMiddleIntermediate", "LeftHandMiddle2"},
    {"LeftMiddleDistal", "LeftHandMiddle3"},
    {"LeftRingProximal", "LeftHandRing1"}, {"LeftRingIntermediate", "LeftHandRing2"},
    {"LeftRingDistal", "LeftHandRing3"},
    {"LeftLittleProximal", "LeftHandPinky1"}, {"LeftLittleIntermediate", "LeftHandPinky2"},
    {"LeftLittleDistal", "LeftHandPinky3"},
    {"RightThumbProximal", "RightHandThumb1"}, {"RightThumbIntermediate", "RightHandThumb2"},
    {"RightThumbDistal", "RightHandThumb3"},
    {"RightIndexProximal", "RightHandIndex1"}, {"RightIndexIntermediate", "RightHandIndex2"},
    {"RightIndexDistal", "RightHandIndex3"},
    {"RightMiddleProximal", "RightHandMiddle1"}, {"RightMiddleIntermediate", "RightHandMiddle2"},
    {"RightMiddleDistal", "RightHandMiddle3"},
    {"RightRingProximal", "RightHandRing1"}, {"RightRingIntermediate", "RightHandRing2"},
    {"RightRingDistal", "RightHandRing3"},
    {"RightLittleProximal", "RightHandPinky1"}, {"RightLittleIntermediate", "RightHandPinky2"},
    {"RightLittleDistal", "RightHandPinky3"},
}};

}  // namespace

std::string_view HumanBones::roleName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    // The range check also catches Count and stray casts, which would index past the table. The
    // view points at a string literal, so it stays valid for the whole run.
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<size_t>(i)].role : std::string_view{};
}

std::string_view HumanBones::rigName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<size_t>(i)].rig : std::string_view{};
}

std::string_view HumanBones::stripNamespace(std::string_view name) {
    // The last colon counts, so "a:b:Hips" gives "Hips". The result is a view into the caller's
    // text and must not outlive it.
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<HumanBone> HumanBones::fromBoneName(std::string_view name) {
    const std::string_view bare = stripNamespace(name);
    // A name that ends in its colon has nothing left after stripping and gets no role.
    if (bare.empty()) return std::nullopt;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const Names& n = kNames[static_cast<size_t>(i)];
        // Matching is exact, including case. No name in the table belongs to two different roles,
        // so the order of the scan cannot change the answer.
        if (bare == n.rig || bare == n.role) return static_cast<HumanBone>(i);
    }
    return std::nullopt;
}

bool HumanBones::isRequired(HumanBone bone) {
    switch (bone) {
        case HumanBone::Hips: case HumanBone::Spine: case HumanBone::Head:
        case HumanBone::LeftUpperArm: case HumanBone::LeftLowerArm: case HumanBone::LeftHand:
        case HumanBone::RightUpperArm: case HumanBone::RightLowerArm: case HumanBone::RightHand:
        case HumanBone::LeftUpperLeg: case HumanBone::LeftLowerLeg: case HumanBone::LeftFoot:
        case HumanBone::RightUpperLeg: case HumanBone::RightLowerLeg: case HumanBone::RightFoot:
            return true;
        // Chest, upper chest, neck, shoulders, toes, eyes and fingers land here: a rig may lack
        // them.
        default:
            return false;
    }
}

}  // namespace zup
