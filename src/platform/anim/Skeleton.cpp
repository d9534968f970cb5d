/*
 * Flattens a transform hierarchy into parallel arrays of bones, names and rest poses, and answers
 * lookups by name, humanoid role or transform. One index means the same bone in all of these
 * arrays, and the role table stores such indexes, with -1 for a role that fromHierarchy() found no
 * bone for. Rest poses are local and fixed at build time, while bind poses and the spine length
 * are worked out from the transforms as they stand at the call.
 */
#include "platform/anim/Skeleton.h"

#include "platform/core/GameObject.h"

namespace zup {
namespace {

// Puts a parent ahead of its children, which decides the bone that wins when several match.
void collect(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (size_t i = 0; i < t.childCount(); ++i) collect(*t.getChild(i), out);
}

}  // namespace

Skeleton Skeleton::fromHierarchy(Transform& root) {
    Skeleton s;
    s.root_ = &root;
    s.human_.fill(-1);
    std::vector<Transform*> all;
    collect(root, all);
    for (Transform* t : all) {
        const int index = static_cast<int>(s.bones_.size());
        s.bones_.emplace_back(t);
        s.names_.push_back(t->gameObject().name());
        s.restPos_.push_back(t->localPosition());
        s.restRot_.push_back(t->localRotation());
        if (auto role = HumanBones::fromBoneName(t->gameObject().name())) {
            int& slot = s.human_[static_cast<size_t>(*role)];
            if (slot < 0) slot = index;
        }
    }
    return s;
}

Transform* Skeleton::findBone(std::string_view name) const {
    // The exact pass covers all names first, so a bone that matches only without its namespace
    // can't win over an exact match later in the list.
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return bones_[i].get();
    const std::string_view bare = HumanBones::stripNamespace(name);
    for (size_t i = 0; i < names_.size(); ++i)
        if (HumanBones::stripNamespace(names_[i]) == bare) return bones_[i].get();
    return nullptr;
}

Transform* Skeleton::boneFor(HumanBone role) const {
    const int i = static_cast<int>(role);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    const int index = human_[static_cast<size_t>(i)];
    return index < 0 ? nullptr : bones_[static_cast<size_t>(index)].get();
}

bool Skeleton::isHuman() const {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto role = static_cast<HumanBone>(i);
        if (HumanBones::isRequired(role) && !boneFor(role)) return false;
    }
    return !bones_.empty();
}

int Skeleton::indexOf(const Transform& bone) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].get() == &bone) return static_cast<int>(i);
    return -1;
}

// On false, position and rotation are left untouched.
bool Skeleton::restLocalPose(const Transform& bone, Vector3& position, Quaternion& rotation) const {
    const int i = indexOf(bone);
    if (i < 0) return false;
    position = restPos_[static_cast<size_t>(i)];
    rotation = restRot_[static_cast<size_t>(i)];
    return true;
}

std::vector<Matrix4x4> Skeleton::bindPoses(const Transform& meshSpace, const std::vector<Transform*>& bones) {
    std::vector<Matrix4x4> out;
    out.reserve(bones.size());
    const Matrix4x4& meshToWorld = meshSpace.localToWorldMatrix();
    // Read right to left: mesh space to world, then world to bone. A null bone still gets an
    // entry, so the matrices stay in step with the bone list.
    for (const Transform* b : bones) out.push_back(b ? b->worldToLocalMatrix() * meshToWorld : Matrix4x4::identity());
    return out;
}

float Skeleton::spineLength() const {
    Transform* hips = boneFor(HumanBone::Hips);
    Transform* head = boneFor(HumanBone::Head);
    if (!hips || !head || !head->isChildOf(*hips)) return 0;
    float length = 0;
    // The isChildOf() test above ensures that the walk up from the head meets the hips, so the
    // parent read here exists.
    for (Transform* t = head; t && t != hips; t = t->parent())
        length += (t->position() - t->parent()->position()).magnitude();
    return length;
}

}  // namespace zup
