#pragma once
// A bone hierarchy of transforms under a root, with the humanoid role of each
// bone found by name, and the rest pose taken when the skeleton was built.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/HumanBone.h"
#include "platform/core/Transform.h"
#include "platform/core/Object.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class Transform;

class Skeleton {
public:
    Skeleton() = default;
    /// Every transform under root (root included), depth first, with the
    /// humanoid roles found by name (the first bone of a role wins).
    static Skeleton fromHierarchy(Transform& root);

    Transform* root() const { return root_.get(); }
    const std::vector<Ref<Transform>>& bones() const { return bones_; }

    /// A bone by exact name, else by name without the "prefix:" namespace on
    /// either side ("Hips" finds "mixamorig:Hips"); null when absent.
    Transform* findBone(std::string_view name) const;
    /// The bone playing a humanoid role, or null.
    Transform* boneFor(HumanBone role) const;
    /// True when every required role (hips, spine, head, arms, legs) has a bone.
    bool isHuman() const;

    /// @name Rest pose (as it was when the skeleton was built)
    ///@{
    /// Local position and rotation of a bone at rest; false for a bone not in the skeleton.
    bool restLocalPose(const Transform& bone, Vector3& position, Quaternion& rotation) const;
    /// Bind poses of these bones for a mesh placed at meshSpace: each maps mesh
    /// space into the bone's space, taken from the current world poses.
    static std::vector<Matrix4x4> bindPoses(const Transform& meshSpace, const std::vector<Transform*>& bones);
    ///@}

    /// Sum of the lengths hips-to-head along the spine (0 when not human); a figure's size.
    float spineLength() const;

private:
    int indexOf(const Transform& bone) const;

    Ref<Transform> root_;
    std::vector<Ref<Transform>> bones_;
    std::vector<std::string> names_;
    std::vector<Vector3> restPos_;
    std::vector<Quaternion> restRot_;
    std::array<int, kHumanBoneCount> human_{};
};

}  // namespace zup
