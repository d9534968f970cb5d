#pragma once
// The targets clips animate on one figure (bones and blend shapes) and poses
// over them: sampled from clips, blended by weight and mask, written back.
// Used by the Animator and the clip mixer; game code rarely needs it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/Skeleton.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {

class AnimationClip;
class SkinnedMeshRenderer;
class Transform;
struct AvatarMask;

enum PoseChannel : uint8_t { PoseNone = 0, PosePosition = 1, PoseRotation = 2, PoseScale = 4 };

struct Pose {
    std::vector<Vector3> position;
    std::vector<Quaternion> rotation;
    std::vector<Vector3> scale;
    std::vector<uint8_t> channels;  // PoseChannel bits per bone target
    std::vector<float> shapeWeight;
    std::vector<uint8_t> shapeSet;
};

class AnimationBindings {
public:
    /// Binds to the skeleton's bones and the blend shapes of renderers under its root.
    void bind(const Skeleton& skeleton);
    bool isBound() const { return root_.get() != nullptr; }
    int boneCount() const { return static_cast<int>(bones_.size()); }
    int shapeCount() const { return static_cast<int>(shapes_.size()); }
    /// Target index of a bone, -1 when not bound.
    int boneIndex(const Transform* bone) const;

    /// A pose holding the rest values with no channel set (sized for the targets).
    const Pose& restPose() const { return rest_; }
    /// Copies the rest pose's values into p and clears its channels.
    void resetToRest(Pose& p) const;
    /// Writes the clip's curves at time t (seconds, already wrapped) into p.
    void sample(const AnimationClip& clip, float t, Pose& p);
    /// For targets set in src: dst = lerp(dst, src, weight x mask); dst gains src's channels.
    void blend(Pose& dst, const Pose& src, float weight, const std::vector<float>* boneMask = nullptr) const;
    /// For targets set in src or acc: acc = lerp(acc, src, t) (unset values read rest); acc gains src's channels.
    void average(Pose& acc, const Pose& src, float t) const;
    /// For set targets: p = lerp(rest, p, weight).
    void fadeFromRest(Pose& p, float weight) const;
    /// Mask weights per bone target (1 included, 0 excluded).
    std::vector<float> maskWeights(const AvatarMask& mask) const;
    /// Sets the animated channels on the transforms and renderers.
    void apply(const Pose& p) const;

    /// Position of a bone's curve in the figure's frame at a clip time (root motion); false without one.
    bool curvePositionInRoot(const AnimationClip& clip, int bone, float t, Vector3& out);

private:
    struct BoneTarget {
        Ref<Transform> transform;
        std::string name;
        Quaternion parentRestInRoot;  // rest rotation of the parent in the root's frame
    };
    struct ShapeTarget {
        Ref<SkinnedMeshRenderer> renderer;
        std::string path;
        std::string shape;
        int index = -1;
    };
    struct CurveBinding {
        int target = -1;  // bone or shape index, -1 when nothing matches
    };
    const std::vector<CurveBinding>& bindingsFor(const AnimationClip& clip);
    int findBone(const std::string& path) const;
    int findShape(const std::string& path, const std::string& shape) const;

    Ref<Transform> root_;
    Skeleton skeleton_;
    std::vector<BoneTarget> bones_;
    std::vector<ShapeTarget> shapes_;
    Pose rest_;
    // By clip instance id: ids are never reused, so a freed clip cannot alias a new one.
    std::unordered_map<int, std::vector<CurveBinding>> cache_;
};

}  // namespace zup
