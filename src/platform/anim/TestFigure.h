#pragma once
// The test figure: a humanoid skinned to a "mixamorig:" skeleton, described by
// content/Figures/ZupFigure.json and registered as the template
// "Figures/ZupFigure". Its body is the smooth skinned mesh of the glTF model the
// description names ("model"), or else primitive pieces on the bones. Its animator plays "Figures/ZupFigureAnimator".
// Used by tests, benchmarks and the game until better figures exist.

#include <string>
#include <string_view>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class GameObject;
class MultiAimConstraint;
class Rig;
class Transform;
class TwoBoneIKConstraint;

class TestFigure {
public:
    static constexpr const char* kTemplatePath = "Figures/ZupFigure";

    /// Registers the template (its data is read on first load).
    static void registerTemplate();
    /// Builds the figure under root from its JSON description: bones, the
    /// skinned body with its blend shapes, and the animator. False (logged) on bad data.
    /// {"prefix": "mixamorig:", "controller": resource path, "model": glTF body (joints named as the bones),
    ///  "bones": [{"name", "parent" ("" for the root), "position": [x, y, z]}] (parents first),
    ///  "parts": [{"bone", "shape": "cube" | "sphere" | "capsule" | "cylinder", "center", "size",
    ///   "rotation" (Euler), "color": [r, g, b, a], "blendTo" (bone sharing the far half),
    ///   "blendShapes": {name: swell}}],
    ///  "meshes": [{"name", "parts": [as above]}] (further skinned meshes, always built from their pieces)}
    static bool build(GameObject& root, std::string_view json);
    /// A new figure in the active scene; null when its data cannot be read.
    static GameObject* spawn(const Vector3& position = {}, const Quaternion& rotation = Quaternion::identity());

    /// Hand and foot IK and a head aim on a figure, with their targets placed
    /// where the limbs are now (hints in front of the knees, behind the elbows).
    struct LimbRig {
        Rig* rig = nullptr;
        TwoBoneIKConstraint* leftHand = nullptr;
        TwoBoneIKConstraint* rightHand = nullptr;
        TwoBoneIKConstraint* leftFoot = nullptr;
        TwoBoneIKConstraint* rightFoot = nullptr;
        MultiAimConstraint* head = nullptr;
        Transform* leftHandTarget = nullptr;
        Transform* rightHandTarget = nullptr;
        Transform* leftFootTarget = nullptr;
        Transform* rightFootTarget = nullptr;
        Transform* lookTarget = nullptr;
    };
    /// Adds the rig (and a RigBuilder on the figure); empty when the figure is not humanoid.
    static LimbRig addLimbRig(GameObject& figure);

    /// A scene for a still picture: the figure waving, a camera tagged
    /// "MainCamera" framing it and a sun light. Returns the figure, or null.
    static GameObject* stagePosedScene();
};

}  // namespace zup
