// The four rig constraints and their shared base.
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/MultiRotationConstraint.h"
#include "platform/anim/RigConstraint.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/anim/TwoBoneIk.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace zup {

namespace {

// The solvers count on this test through isValid(): one live source with a positive weight keeps
// the total above zero, so the multi-parent division by it is defined.
bool anySource(const std::vector<WeightedTransform>& sources) {
    for (const WeightedTransform& s : sources)
        if (s.transform && s.weight > 0) return true;
    return false;
}

// Weighted blend of rotations: a running slerp gives each its share.
struct RotationBlend {
    // The identity is only a placeholder, since the first accepted rotation replaces it whole.
    Quaternion sum = Quaternion::identity();
    float total = 0;
    void add(const Quaternion& q, float w) {
        if (w <= 0) return;
        total += w;
        // Weights 1, 1, 2 show the running share: the first is taken as it is, the second is
        // slerped in by 1/2, the third by 2/4, which leaves 1/4, 1/4 and 1/2. With more than two
        // rotations about different axes the order of the sources can affect the result.
        sum = total == w ? q : Quaternion::slerp(sum, q, w / total);
    }
};

}  // namespace

// Negative weights count as zero, and the sum isn't capped at 1.
float totalWeight(const std::vector<WeightedTransform>& sources) {
    float t = 0;
    for (const WeightedTransform& s : sources)
        if (s.transform) t += std::max(0.0f, s.weight);
    return t;
}

void RigConstraint::solve(float rigWeight) {
    if (!enabled()) return;
    // Both weights are clamped before they multiply, so 0.5 on the rig and 0.5 here give 0.25, and
    // a rig weight of 3 acts as 1.
    const float w = Mathf::clamp01(weight) * Mathf::clamp01(rigWeight);
    // The validity test must come before solveWeighted(), because the solvers dereference their
    // bones without checking them again.
    if (w <= 0 || !isValid()) return;
    solveWeighted(w);
}

// ---- multi-parent ---------------------------------------------------------

bool MultiParentConstraint::isValid() const { return constrainedObject && anySource(sourceObjects); }

void MultiParentConstraint::solveWeighted(float w) {
    Transform& obj = *constrainedObject;
    // Offsets are taken on the first solve, after resetOffsets(), or when the number of sources
    // changes. Replacing a source in the same slot keeps the old offset until resetOffsets() is
    // called.
    if (!offsetsTaken_ || positionOffsets_.size() != sourceObjects.size()) {
        positionOffsets_.assign(sourceObjects.size(), Vector3::zero());
        rotationOffsets_.assign(sourceObjects.size(), Quaternion::identity());
        if (maintainOffset) {
            for (size_t i = 0; i < sourceObjects.size(); ++i) {
                if (Transform* s = sourceObjects[i].transform.get()) {
                    // Stores the object's pose in the source's own space, so carrying it back out
                    // below gives the same pose while the source stands still. A missing source
                    // keeps the zero and identity set above.
                    positionOffsets_[i] = s->inverseTransformPoint(obj.position());
                    rotationOffsets_[i] = Quaternion::inverse(s->rotation()) * obj.rotation();
                }
            }
        }
        offsetsTaken_ = true;
    }
    const Vector3 animatedPos = obj.position();
    const Quaternion animatedRot = obj.rotation();
    Vector3 pos;
    RotationBlend rot;
    float total = 0;
    for (size_t i = 0; i < sourceObjects.size(); ++i) {
        Transform* s = sourceObjects[i].transform.get();
        const float sw = std::max(0.0f, sourceObjects[i].weight);
        if (!s || sw <= 0) continue;
        pos += s->transformPoint(positionOffsets_[i]) * sw;
        rot.add(s->rotation() * rotationOffsets_[i], sw);
        total += sw;
    }
    // Source weights below 1 leave the remainder to the animated pose.
    const float share = std::min(total, 1.0f);
    // Dividing by total gives the weighted mean and share says how far to go there. A single
    // source of weight 0.25 moves the object a quarter of the way; weights 1 and 3 cap share at 1
    // and mix the sources as 1/4 and 3/4.
    const Vector3 driven = Vector3::lerp(animatedPos, pos / total, share);
    const Quaternion drivenRot = Quaternion::slerp(animatedRot, rot.sum, share);
    if (constrainPosition) obj.setPosition(Vector3::lerp(animatedPos, driven, w));
    if (constrainRotation) obj.setRotation(Quaternion::slerp(animatedRot, drivenRot, w));
}

// ---- multi-rotation -------------------------------------------------------

bool MultiRotationConstraint::isValid() const { return constrainedObject && anySource(sourceObjects); }

void MultiRotationConstraint::solveWeighted(float w) {
    Transform& obj = *constrainedObject;
    if (!offsetsTaken_ || offsets_.size() != sourceObjects.size()) {
        offsets_.assign(sourceObjects.size(), Quaternion::identity());
        if (maintainOffset) {
            for (size_t i = 0; i < sourceObjects.size(); ++i)
                if (Transform* s = sourceObjects[i].transform.get())
                    offsets_[i] = Quaternion::inverse(s->rotation()) * obj.rotation();
        }
        offsetsTaken_ = true;
    }
    const Quaternion animated = obj.rotation();
    RotationBlend rot;
    for (size_t i = 0; i < sourceObjects.size(); ++i) {
        Transform* s = sourceObjects[i].transform.get();
        if (s) rot.add(s->rotation() * offsets_[i], std::max(0.0f, sourceObjects[i].weight));
    }
    if (rot.total <= 0) return;
    // The extra turn multiplies on the right, so it acts about the blended rotation's own axes,
    // and it fades along with the sources when their weights sum to less than 1.
    const Quaternion driven = Quaternion::slerp(animated, rot.sum * Quaternion::euler(offset), std::min(rot.total, 1.0f));
    obj.setRotation(Quaternion::slerp(animated, driven, w));
}

// ---- two-bone IK ----------------------------------------------------------

bool TwoBoneIKConstraint::setupFromTip(Transform& tipBone) {
    // All three bones are written only once both ancestors are found, so a failed call leaves an
    // earlier setup as it was.
    Transform* m = tipBone.parent();
    Transform* r = m ? m->parent() : nullptr;
    if (!r) return false;
    tip = &tipBone;
    mid = m;
    root = r;
    return true;
}

// The hint is optional and so isn't tested here.
bool TwoBoneIKConstraint::isValid() const { return root && mid && tip && target; }

void TwoBoneIKConstraint::solveWeighted(float w) {
    TwoBoneIkGoal goal;
    goal.targetPosition = target->position();
    goal.targetRotation = target->rotation();
    goal.positionWeight = targetPositionWeight * w;
    goal.rotationWeight = targetRotationWeight * w;
    if (hint) {
        goal.hintPosition = hint->position();
        goal.hintWeight = hintWeight * w;
    }
    TwoBoneIk::solve(*root, *mid, *tip, goal);
}

// ---- multi-aim ------------------------------------------------------------

bool MultiAimConstraint::isValid() const {
    return constrainedObject && anySource(sourceObjects) && aimAxis.sqrMagnitude() > 0;
}

void MultiAimConstraint::solveWeighted(float w) {
    Transform& obj = *constrainedObject;
    const Quaternion animated = obj.rotation();
    // The aim axis is given in the object's space; this is where it points in the world as
    // animated.
    const Vector3 aim = (animated * aimAxis).normalized();
    RotationBlend turn;
    for (const WeightedTransform& s : sourceObjects) {
        if (!s.transform || s.weight <= 0) continue;
        const Vector3 to = s.transform->position() - obj.position();
        // A source within about 0.00001 units of the object gives no direction to aim in, so its
        // weight is left out too.
        if (to.sqrMagnitude() < 1e-10f) continue;
        // Blends world-space turns away from the animated aim, not final rotations, which lets the
        // limits below act on the turn alone.
        turn.add(Quaternion::fromToRotation(aim, to), s.weight);
    }
    if (turn.total <= 0) return;
    Quaternion r = Quaternion::slerp(Quaternion::identity(), turn.sum, std::min(turn.total, 1.0f));
    // Hold the turn within the limits.
    float angle;
    Vector3 axis;
    r.toAngleAxis(angle, axis);
    // Brings the angle to the short way round, so 350 degrees about the axis becomes -10 before it
    // meets the limits.
    if (angle > 180) angle -= 360;
    const float limited = Mathf::clamp(angle, minLimit, maxLimit);
    if (limited != angle) r = Quaternion::angleAxis(limited, axis);
    Quaternion driven = r * animated;
    if (worldUpType != AimWorldUp::None) {
        Vector3 worldUp = Vector3::up();
        if (worldUpType == AimWorldUp::ObjectRotationUp)
            worldUp = worldUpObject ? worldUpObject->rotation() * worldUpVector : worldUpVector;
        const Vector3 newAim = driven * aimAxis;
        // Both up directions are flattened onto the plane across the new aim, so matching them
        // rolls the object about its aim without moving the aim. When either is nearly parallel to
        // the aim there is nothing left to match, and the roll is skipped.
        const Vector3 up = Vector3::projectOnPlane(driven * upAxis, newAim);
        const Vector3 wantUp = Vector3::projectOnPlane(worldUp, newAim);
        if (up.sqrMagnitude() > 1e-8f && wantUp.sqrMagnitude() > 1e-8f)
            driven = Quaternion::fromToRotation(up, wantUp) * driven;
    }
    // Applied after the limits and the roll, so this offset is not held by minLimit and maxLimit.
    driven = driven * Quaternion::euler(offset);
    obj.setRotation(Quaternion::slerp(animated, driven, w));
}

}  // namespace zup
