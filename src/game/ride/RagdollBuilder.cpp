/*
 * Turns a named bone hierarchy into jointed physics bodies. A walk over the figure first maps bone
 * names to roles; the role table is then worked through in order, and each role that was found
 * gets a body, a collider and a joint to an ancestor made earlier in the same pass. Table order
 * therefore decides which joints can be formed.
 */
#include "game/ride/RagdollBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup {

namespace {
// One row of the build table: how a role is shaped, its fraction of the total mass and the angle
// limits of its joint.
struct RoleShape {
    HumanBone role;
    HumanBone towards;  // the bone the limb reaches to (its length), or the role itself
    bool box;
    float massShare;
    float lowTwist, highTwist, swing1, swing2;
};

// Parents must stand before their children, because a joint can only link to a body made by an
// earlier row. The shares add up to 0.97, so a total of 70 gives bodies of 67.9 on a full rig; a
// missing role's share is not passed on to the others.
const RoleShape kRoles[] = {
    {HumanBone::Hips, HumanBone::Spine, true, 0.2f, 0, 0, 0, 0},
    {HumanBone::Spine, HumanBone::Neck, true, 0.25f, -20, 20, 10, 10},
    {HumanBone::Head, HumanBone::Head, true, 0.08f, -40, 25, 25, 25},
    {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, false, 0.04f, -70, 10, 50, 50},
    {HumanBone::LeftLowerArm, HumanBone::LeftHand, false, 0.03f, -90, 0, 0, 0},
    {HumanBone::RightUpperArm, HumanBone::RightLowerArm, false, 0.04f, -70, 10, 50, 50},
    {HumanBone::RightLowerArm, HumanBone::RightHand, false, 0.03f, -90, 0, 0, 0},
    {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, false, 0.09f, -20, 70, 30, 30},
    {HumanBone::LeftLowerLeg, HumanBone::LeftFoot, false, 0.06f, -80, 0, 0, 0},
    {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, false, 0.09f, -20, 70, 30, 30},
    {HumanBone::RightLowerLeg, HumanBone::RightFoot, false, 0.06f, -80, 0, 0, 0},
};

void collectBones(Transform& t, std::map<HumanBone, Transform*>& out) {
    // emplace keeps the first match, so when two names map to one role the one met first, parents
    // before children, wins.
    if (auto role = HumanBones::fromBoneName(t.gameObject().name())) out.emplace(*role, &t);
    for (size_t i = 0; i < t.childCount(); ++i) collectBones(*t.getChild(i), out);
}
}  // namespace

std::vector<RagdollBuilder::Bone> RagdollBuilder::build(GameObject& figure, float totalMass) {
    std::map<HumanBone, Transform*> found;
    collectBones(figure.transform(), found);
    std::vector<Bone> out;
    // Tested before any component is added, so a refused figure stays unchanged.
    if (!found.count(HumanBone::Hips)) {
        Log::warning("[Ragdoll] no hips on " + figure.name() + ": no ragdoll built");
        return out;
    }
    std::map<Transform*, Rigidbody*> bodies;
    for (const RoleShape& r : kRoles) {
        auto it = found.find(r.role);
        if (it == found.end()) continue;
        Transform* bone = it->second;
        GameObject& go = bone->gameObject();
        auto* body = go.addComponent<Rigidbody>();
        // The floor keeps small limbs from becoming too light: a total of 10 would give a forearm
        // 0.3, and it gets 0.5.
        body->body().setMass(std::max(0.5f, totalMass * r.massShare));
        body->body().setMotion(BodyMotion::Kinematic);
        // The limb runs from this bone to the next one, in this bone's frame.
        Vector3 span{0, 0.2f, 0};
        // Without a next bone, or when the role points to itself as the head does, span keeps its
        // default of 0.2 along y.
        if (auto next = found.find(r.towards); next != found.end() && next->second != bone)
            span = bone->inverseTransformPoint(next->second->position());
        ColliderComponent* collider = nullptr;
        if (r.box) {
            auto* box = go.addComponent<BoxCollider>();
            // Keeps the box from going flat when the two bones lie almost at the same place.
            const float len = std::max(0.12f, span.magnitude());
            box->setSize(r.role == HumanBone::Head ? Vector3{0.2f, 0.24f, 0.22f} : Vector3{0.3f, len, 0.18f});
            box->setCenter(r.role == HumanBone::Head ? Vector3{0, 0.1f, 0} : span * 0.5f);
            collider = box;
        } else {
            auto* capsule = go.addComponent<CapsuleCollider>();
            const float len = span.magnitude();
            const Vector3 a{std::fabs(span.x), std::fabs(span.y), std::fabs(span.z)};
            // The capsule lies along the largest component of the span, compared without sign
            // because a bone may run down a negative axis. A span of (0.02, -0.3, 0.05) gives 1,
            // the y axis; ties go to x, then y.
            capsule->setDirection(a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2));
            capsule->setRadius(r.role == HumanBone::LeftUpperLeg || r.role == HumanBone::RightUpperLeg ? 0.07f : 0.05f);
            capsule->setHeight(len);
            capsule->setCenter(span * 0.5f);
            collider = capsule;
        }
        collider->setTrigger(true);
        // Joined to the nearest ragdoll bone above.
        for (Transform* p = bone->parent(); p; p = p->parent()) {
            auto parentBody = bodies.find(p);
            // Ancestors without a body, such as a neck between head and spine, are passed over.
            // The hips come first, when the map is still empty, so they get no joint and form the
            // root.
            if (parentBody == bodies.end()) continue;
            auto* joint = go.addComponent<CharacterJoint>();
            joint->setConnectedBody(parentBody->second);
            joint->setTwistLimits(r.lowTwist, r.highTwist);
            joint->setSwingLimits(r.swing1, r.swing2);
            break;
        }
        bodies[bone] = body;
        out.push_back({body, collider});
    }
    return out;
}

}  // namespace zup
