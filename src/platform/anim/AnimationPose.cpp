/*
 * Turns clip curves into bone transforms and blend-shape weights by way of poses, whose arrays run
 * parallel to the target lists that bind() builds. bind() has to come first, since it records the
 * rest pose and the parent rotations that rest-relative clips are sampled against. A pose starts
 * from resetToRest(), is filled by sample(), is mixed by blend(), average() or fadeFromRest(), and
 * is written out by apply(). Channel bits and shape flags travel with the values, so apply()
 * leaves alone what no clip touched. Matches of curves to targets are cached per clip and dropped
 * at the next bind().
 */
#include "platform/anim/AnimationPose.h"

#include <algorithm>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

void AnimationBindings::bind(const Skeleton& skeleton) {
    skeleton_ = skeleton;
    root_ = skeleton.root();
    bones_.clear();
    shapes_.clear();
    // Cached bindings are indexes into the old target lists, so they cannot outlive a rebuild of
    // those lists.
    cache_.clear();
    rest_ = Pose{};
    Transform* root = skeleton.root();
    // A skeleton without a root leaves the target lists empty and isBound() false.
    if (!root) return;
    // Rest rotations in the root's frame, parents first (bones are depth first).
    std::unordered_map<const Transform*, Quaternion> inRoot;
    // The root counts as unturned in its own frame, so its direct children get identity as their
    // parent rotation.
    inRoot[root] = Quaternion::identity();
    for (const Ref<Transform>& ref : skeleton.bones()) {
        Transform* t = ref.get();
        if (!t) continue;
        Vector3 p;
        Quaternion q;
        skeleton.restLocalPose(*t, p, q);
        BoneTarget target;
        target.transform = t;
        target.name = t->gameObject().name();
        if (t != root) {
            auto parent = inRoot.find(t->parent());
            // This lookup relies on parents coming before children. A parent that is not among the
            // bones visited so far counts as unturned.
            target.parentRestInRoot = parent == inRoot.end() ? Quaternion::identity() : parent->second;
            // Rest turns multiply down the chain: a parent turned 90 degrees about y and a local
            // rest turn of 30 about y give 120 for the children of this bone.
            inRoot[t] = target.parentRestInRoot * q;
        }
        bones_.push_back(std::move(target));
        rest_.position.push_back(p);
        rest_.rotation.push_back(q);
        // The rest scale is the transform's scale at bind time, whereas position and rotation come
        // from the skeleton's rest pose.
        rest_.scale.push_back(t->localScale());
    }
    rest_.channels.assign(bones_.size(), PoseNone);
    for (SkinnedMeshRenderer* r : root->gameObject().getComponentsInChildren<SkinnedMeshRenderer>(true)) {
        if (!r->mesh) continue;
        for (const BlendShape& s : r->mesh->blendShapes()) {
            ShapeTarget st;
            st.renderer = r;
            st.path = r->gameObject().name();
            st.shape = s.name;
            st.index = r->mesh->blendShapeIndex(s.name);
            // The weight the renderer has at bind time serves as the rest weight that
            // fadeFromRest() returns to.
            rest_.shapeWeight.push_back(r->blendShapeWeight(st.index));
            shapes_.push_back(std::move(st));
        }
    }
    rest_.shapeSet.assign(shapes_.size(), 0);
}

int AnimationBindings::boneIndex(const Transform* bone) const {
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].transform.get() == bone) return static_cast<int>(i);
    return -1;
}

int AnimationBindings::findBone(const std::string& path) const {
    Transform* root = root_.get();
    if (!root) return -1;
    if (path.empty()) return boneIndex(root);
    // A path with a slash is walked down from the root, a bare name is looked up in the skeleton.
    // Either way the result must also be a bound bone, else the curve gets -1.
    Transform* t = path.find('/') != std::string::npos ? root->find(path) : skeleton_.findBone(path);
    return t ? boneIndex(t) : -1;
}

int AnimationBindings::findShape(const std::string& path, const std::string& shape) const {
    // The first match wins, so a curve with an empty path drives one renderer even when several
    // have a shape of that name.
    for (size_t i = 0; i < shapes_.size(); ++i)
        if (shapes_[i].shape == shape && (path.empty() || shapes_[i].path == path)) return static_cast<int>(i);
    return -1;
}

const std::vector<AnimationBindings::CurveBinding>& AnimationBindings::bindingsFor(const AnimationClip& clip) {
    auto it = cache_.find(clip.instanceId());
    // A changed number of curves forces a rebuild. Edited keys need none, because a binding
    // depends only on a curve's path, property and shape.
    if (it != cache_.end() && it->second.size() == clip.curves().size()) return it->second;
    std::vector<CurveBinding> out;
    out.reserve(clip.curves().size());
    for (const ClipCurve& c : clip.curves()) {
        CurveBinding b;
        // A curve without a match still gets an entry, which keeps the bindings index for index
        // with the clip's curves.
        b.target = c.property == ClipProperty::BlendShape ? findShape(c.path, c.shape) : findBone(c.path);
        out.push_back(b);
    }
    return cache_[clip.instanceId()] = std::move(out);
}

// Also sizes p, so a new Pose has to pass through here, or be copied from a sized one, before
// sample() and blend() index into it.
void AnimationBindings::resetToRest(Pose& p) const {
    p.position = rest_.position;
    p.rotation = rest_.rotation;
    p.scale = rest_.scale;
    p.channels.assign(rest_.channels.size(), PoseNone);
    p.shapeWeight = rest_.shapeWeight;
    p.shapeSet.assign(rest_.shapeSet.size(), 0);
}

// Overwrites only matched targets and adds their channel bits; whatever p held for the others
// stays, which lets a layer be sampled over the result of those below.
void AnimationBindings::sample(const AnimationClip& clip, float t, Pose& p) {
    const auto& bindings = bindingsFor(clip);
    const bool relative = clip.space() == ClipSpace::RestRelative;
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const int target = bindings[i].target;
        if (target < 0) continue;
        const ClipCurve& c = curves[i];
        const auto ti = static_cast<size_t>(target);
        switch (c.property) {
            case ClipProperty::Position: {
                // In the relative case, if the parent's rest rotation carries its own +x to the
                // figure's +y, a figure offset of (0, 1, 0) becomes (1, 0, 0) before it is added
                // to the rest position.
                const Vector3 v = c.sampleVector(t);
                // Offsets are in the figure's frame; turn them into the parent's frame at rest.
                p.position[ti] = relative
                    ? rest_.position[ti] + Quaternion::inverse(bones_[ti].parentRestInRoot) * v
                    : v;
                p.channels[ti] |= PosePosition;
                break;
            }
            case ClipProperty::Rotation: {
                const Quaternion q = c.sampleRotation(t);
                if (relative) {
                    const Quaternion& parent = bones_[ti].parentRestInRoot;
                    // Read from the right: take the rest rotation, carry it into the figure's
                    // frame, turn it by q, and carry it back into the parent's frame. With q at
                    // identity the two parent terms cancel and the rest rotation remains.
                    p.rotation[ti] = Quaternion::inverse(parent) * q * parent * rest_.rotation[ti];
                } else {
                    p.rotation[ti] = q;
                }
                p.channels[ti] |= PoseRotation;
                break;
            }
            case ClipProperty::Scale: {
                const Vector3 v = c.sampleVector(t);
                // Relative scales multiply per axis: a rest scale of 2 and a curve value of 1.5
                // give 3.
                p.scale[ti] = relative ? Vector3::scale(rest_.scale[ti], v) : v;
                p.channels[ti] |= PoseScale;
                break;
            }
            case ClipProperty::BlendShape:
                // Shape weights are absolute in both clip spaces.
                p.shapeWeight[ti] = c.sampleScalar(t);
                p.shapeSet[ti] = 1;
                break;
        }
    }
}

// Uses the first position curve bound to the bone. A local curve's value still contains the bone's
// rest offset and a relative one does not, so differences between two times are comparable across
// clip spaces, single values are not.
bool AnimationBindings::curvePositionInRoot(const AnimationClip& clip, int bone, float t, Vector3& out) {
    const auto& bindings = bindingsFor(clip);
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        if (bindings[i].target != bone || curves[i].property != ClipProperty::Position) continue;
        const Vector3 v = curves[i].sampleVector(t);
        out = clip.space() == ClipSpace::RestRelative ? v : bones_[static_cast<size_t>(bone)].parentRestInRoot * v;
        return true;
    }
    return false;
}

void AnimationBindings::blend(Pose& dst, const Pose& src, float weight, const std::vector<float>* boneMask) const {
    if (weight <= 0) return;
    for (size_t i = 0; i < src.channels.size(); ++i) {
        const uint8_t ch = src.channels[i];
        if (!ch) continue;
        // The mask is indexed by bone target and must be as long as the bone list. It has no say
        // over the shapes further down.
        const float w = boneMask ? weight * (*boneMask)[i] : weight;
        if (w <= 0) continue;
        if (w >= 1) {
            if (ch & PosePosition) dst.position[i] = src.position[i];
            if (ch & PoseRotation) dst.rotation[i] = src.rotation[i];
            if (ch & PoseScale) dst.scale[i] = src.scale[i];
        } else {
            if (ch & PosePosition) dst.position[i] = Vector3::lerpUnclamped(dst.position[i], src.position[i], w);
            if (ch & PoseRotation) dst.rotation[i] = Quaternion::slerp(dst.rotation[i], src.rotation[i], w);
            if (ch & PoseScale) dst.scale[i] = Vector3::lerpUnclamped(dst.scale[i], src.scale[i], w);
        }
        dst.channels[i] |= ch;
    }
    for (size_t i = 0; i < src.shapeSet.size(); ++i) {
        if (!src.shapeSet[i]) continue;
        // Shapes interpolate by the unmasked weight, capped at 1: from 20 toward 80 at 0.25 gives
        // 35.
        dst.shapeWeight[i] += (src.shapeWeight[i] - dst.shapeWeight[i]) * std::min(weight, 1.0f);
        dst.shapeSet[i] = 1;
    }
}

void AnimationBindings::average(Pose& acc, const Pose& src, float t) const {
    for (size_t i = 0; i < src.channels.size(); ++i) {
        // Unlike blend(), a target set only in acc moves too, toward the value src holds for it.
        // Both poses therefore need rest values wherever a channel is unset.
        const uint8_t ch = src.channels[i] | acc.channels[i];
        if (!ch) continue;
        if (ch & PosePosition) acc.position[i] = Vector3::lerpUnclamped(acc.position[i], src.position[i], t);
        if (ch & PoseRotation) acc.rotation[i] = Quaternion::slerp(acc.rotation[i], src.rotation[i], t);
        if (ch & PoseScale) acc.scale[i] = Vector3::lerpUnclamped(acc.scale[i], src.scale[i], t);
        acc.channels[i] = ch;
    }
    for (size_t i = 0; i < src.shapeSet.size(); ++i) {
        if (!src.shapeSet[i] && !acc.shapeSet[i]) continue;
        acc.shapeWeight[i] += (src.shapeWeight[i] - acc.shapeWeight[i]) * t;
        acc.shapeSet[i] = 1;
    }
}

// The channel bits stay set even at weight 0, so apply() then writes the rest values instead of
// leaving the bones where they were. A shape at rest 10 and posed at 50 comes out as 30 for weight
// 0.5.
void AnimationBindings::fadeFromRest(Pose& p, float weight) const {
    for (size_t i = 0; i < p.channels.size(); ++i) {
        const uint8_t ch = p.channels[i];
        if (ch & PosePosition) p.position[i] = Vector3::lerpUnclamped(rest_.position[i], p.position[i], weight);
        if (ch & PoseRotation) p.rotation[i] = Quaternion::slerp(rest_.rotation[i], p.rotation[i], weight);
        if (ch & PoseScale) p.scale[i] = Vector3::lerpUnclamped(rest_.scale[i], p.scale[i], weight);
    }
    for (size_t i = 0; i < p.shapeSet.size(); ++i)
        if (p.shapeSet[i]) p.shapeWeight[i] = rest_.shapeWeight[i] + (p.shapeWeight[i] - rest_.shapeWeight[i]) * weight;
}

std::vector<float> AnimationBindings::maskWeights(const AvatarMask& mask) const {
    std::vector<float> out(bones_.size(), 1.0f);
    if (mask.includesAll()) return out;
    // Matching goes by the object name recorded in bind(), so a bone renamed later keeps its old
    // name here until the next bind.
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = mask.includes(bones_[i].name) ? 1.0f : 0.0f;
    return out;
}

void AnimationBindings::apply(const Pose& p) const {
    for (size_t i = 0; i < bones_.size(); ++i) {
        const uint8_t ch = p.channels[i];
        if (!ch) continue;
        Transform* t = bones_[i].transform.get();
        // A bone may have been destroyed since bind(). Its slot stays in the list so that the
        // other indexes remain valid.
        if (!t) continue;
        if ((ch & (PosePosition | PoseRotation)) == (PosePosition | PoseRotation)) {
            t->setLocalPositionAndRotation(p.position[i], p.rotation[i]);
        } else if (ch & PosePosition) {
            t->setLocalPosition(p.position[i]);
        } else if (ch & PoseRotation) {
            t->setLocalRotation(p.rotation[i]);
        }
        if (ch & PoseScale) t->setLocalScale(p.scale[i]);
    }
    for (size_t i = 0; i < shapes_.size(); ++i) {
        if (!p.shapeSet[i]) continue;
        if (SkinnedMeshRenderer* r = shapes_[i].renderer.get()) r->setBlendShapeWeight(shapes_[i].index, p.shapeWeight[i]);
    }
}

}  // namespace zup
