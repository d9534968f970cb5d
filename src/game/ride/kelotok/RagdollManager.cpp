#include "game/ride/kelotok/RagdollManager.h"

#include <algorithm>
#include <map>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "platform/anim/HumanBone.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::Kelotok {

void RagdollBase::start() {
    colliders.clear();
    rbs.clear();
    ikScripts.clear();
    for (ColliderComponent* c : gameObject().getComponentsInChildren<ColliderComponent>(true)) colliders.push_back(c);
    for (Rigidbody* r : gameObject().getComponentsInChildren<Rigidbody>(true)) rbs.push_back(r);
    for (IK* ik : gameObject().getComponentsInChildren<IK>(true)) {
        if (networked_ && !dynamic_cast<IKNet*>(ik)) continue;
        ikScripts.push_back(ik);
    }
    rbScript = gameObject().getComponentInParent<RB_ControllerBase>(true);
    if (RB_ControllerBase* c = rbScript.get()) bikeRB = c->gameObject().getComponent<Rigidbody>();
    initialPositions.clear();
    initialRotations.clear();
    for (auto& r : rbs) {
        initialPositions.push_back(r->transform().localPosition());
        initialRotations.push_back(r->transform().localRotation());
        r->body().setMotion(BodyMotion::Kinematic);
    }
    for (auto& c : colliders) c->setTrigger(true);
}

void RagdollBase::update() {
    if (!rbScript || !bikeRB) return;
    if (rbScript->isCrashed) applyCrash();
    if (resetRider) {
        applyReset();
        resetRider = false;
    }
}

void RagdollBase::applyCrash() {
    for (auto& ik : ikScripts)
        if (ik) ik->hasCrashed = true;
    for (auto& c : colliders)
        if (c) c->setTrigger(false);
    const Vector3 v = bikeRB ? bikeRB->body().velocity() : Vector3{};
    for (auto& r : rbs) {
        if (!r) continue;
        r->body().setMotion(BodyMotion::Dynamic);
        if (!velocitySet) r->body().setVelocity(v);
    }
    velocitySet = true;
}

void RagdollBase::applyReset() {
    if (RB_ControllerBase* c = rbScript.get()) c->isCrashed = false;
    velocitySet = false;
    for (auto& ik : ikScripts)
        if (ik) ik->hasCrashed = false;
    for (auto& c : colliders)
        if (c) c->setTrigger(true);
    for (size_t i = 0; i < rbs.size(); ++i) {
        Rigidbody* r = rbs[i].get();
        if (!r) continue;
        r->body().setVelocity({});
        r->body().setAngularVelocity({});
        r->body().setMotion(BodyMotion::Kinematic);
        r->transform().setLocalPositionAndRotation(initialPositions[i], initialRotations[i]);
    }
}

// ---------------------------------------------------------------- networked form

void RagdollManagerNet::start() {
    parentNetView = viewOf(gameObject());
    if (!parentNetView) Log::error("[Kelotok] RagdollManagerNet: network view tidak ditemukan di objek induk");
    RagdollBase::start();
    targetPosition = transform().position();
    targetRotation = transform().rotation();
    if (!parentNetView) return;
    parentNetView->setClientRates(static_cast<int>(sendRate), static_cast<int>(sendRate));
    Ref<RagdollManagerNet> self(this);
    streamToken_ = parentNetView->addObserved(
        [self](NetStreamWriter& w) {
            RagdollManagerNet* me = self.get();
            if (!me) return;
            w.sendNext(me->rbScript ? me->rbScript->isCrashed : false);
            w.sendNext(me->resetRider);
            writeVector(w, me->transform().position());
            writeRotation(w, me->transform().rotation());
        },
        [self](NetStreamReader& r, const NetMessageInfo&) {
            RagdollManagerNet* me = self.get();
            StreamRecord rec(r);
            const bool crashed = rec.flag();
            const bool reset = rec.flag();
            const Vector3 p = rec.vector();
            const Quaternion q = rec.rotation();
            if (!me) return;
            if (!rec.ok()) {
                Log::warning("[Kelotok] ragdoll stream record with a bad number or rotation, dropped");
                return;
            }
            if (me->rbScript) me->rbScript->isCrashed = crashed;
            me->resetRider = reset;
            me->targetPosition = p;
            me->targetRotation = q;
        });
    for (const char* method : {"OnPlayerCrashed", "OnPlayerReset"}) {
        const std::string name = method;
        handlers_.push_back(parentNetView->addCallHandler(name, [self, name](const NetArray& args, const NetMessageInfo& info) {
            RagdollManagerNet* me = self.get();
            if (!me || !acceptCall(me->parentNetView, info, name)) return;
            const auto id = args.empty() ? std::nullopt : args[0].asInt();
            if (!id) return;
            if (name == "OnPlayerCrashed") me->OnPlayerCrashed(*id);
            else me->OnPlayerReset(*id);
        }));
    }
}

void RagdollManagerNet::onDestroy() {
    BikeNetView* view = viewOf(gameObject());
    if (!view || view != parentNetView) return;
    if (streamToken_) view->removeObserved(streamToken_);
    for (int h : handlers_) view->removeCallHandler(h);
}

void RagdollManagerNet::update() {
    if (parentNetView && !parentNetView->isMine() && parentNetView->viewId() != 0) {
        smooth(Time::deltaTime());
        return;
    }
    if (!rbScript || !bikeRB) return;
    if (rbScript->isCrashed) {
        applyCrash();
        // Sent every frame while crashed: remote copies build the ragdoll from it.
        if (parentNetView && parentNetView->viewId() != 0)
            parentNetView->sendToOthers("OnPlayerCrashed", {NetValue(static_cast<int32_t>(parentNetView->viewId()))});
    }
    if (resetRider) {
        applyReset();
        resetRider = false;
        if (parentNetView && parentNetView->viewId() != 0)
            parentNetView->sendToOthers("OnPlayerReset", {NetValue(static_cast<int32_t>(parentNetView->viewId()))});
    }
}

void RagdollManagerNet::fixedUpdate() {
    if (parentNetView && !parentNetView->isMine() && parentNetView->viewId() != 0) smooth(Time::fixedDeltaTime());
}

void RagdollManagerNet::smooth(float dt) {
    const float k = Mathf::clamp01(dt * lerpSpeed);
    Transform& t = transform();
    t.setPositionAndRotation(t.position() + (targetPosition - t.position()) * k, Quaternion::slerp(t.rotation(), targetRotation, k));
}

bool RagdollManagerNet::callForMe(int viewId) const {
    return parentNetView && parentNetView->viewId() == viewId && !parentNetView->isMine();
}

void RagdollManagerNet::OnPlayerCrashed(int viewId) {
    if (callForMe(viewId)) applyCrash();
}

void RagdollManagerNet::OnPlayerReset(int viewId) {
    if (callForMe(viewId)) applyReset();
}

// ---------------------------------------------------------------- builder

namespace {
struct RoleShape {
    HumanBone role;
    HumanBone towards;  // the bone the limb reaches to (its length), or the role itself
    bool box;
    float massShare;
    float lowTwist, highTwist, swing1, swing2;
};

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
    if (auto role = HumanBones::fromBoneName(t.gameObject().name())) out.emplace(*role, &t);
    for (size_t i = 0; i < t.childCount(); ++i) collectBones(*t.getChild(i), out);
}
}  // namespace

std::vector<RagdollBuilder::Bone> RagdollBuilder::build(GameObject& figure, float totalMass) {
    std::map<HumanBone, Transform*> found;
    collectBones(figure.transform(), found);
    std::vector<Bone> out;
    if (!found.count(HumanBone::Hips)) {
        Log::warning("[Kelotok] no hips on " + figure.name() + ": no ragdoll built");
        return out;
    }
    std::map<Transform*, Rigidbody*> bodies;
    for (const RoleShape& r : kRoles) {
        auto it = found.find(r.role);
        if (it == found.end()) continue;
        Transform* bone = it->second;
        GameObject& go = bone->gameObject();
        auto* body = go.addComponent<Rigidbody>();
        body->body().setMass(std::max(0.5f, totalMass * r.massShare));
        body->body().setMotion(BodyMotion::Kinematic);
        // The limb runs from this bone to the next one, in this bone's frame.
        Vector3 span{0, 0.2f, 0};
        if (auto next = found.find(r.towards); next != found.end() && next->second != bone)
            span = bone->inverseTransformPoint(next->second->position());
        ColliderComponent* collider = nullptr;
        if (r.box) {
            auto* box = go.addComponent<BoxCollider>();
            const float len = std::max(0.12f, span.magnitude());
            box->setSize(r.role == HumanBone::Head ? Vector3{0.2f, 0.24f, 0.22f} : Vector3{0.3f, len, 0.18f});
            box->setCenter(r.role == HumanBone::Head ? Vector3{0, 0.1f, 0} : span * 0.5f);
            collider = box;
        } else {
            auto* capsule = go.addComponent<CapsuleCollider>();
            const float len = span.magnitude();
            const Vector3 a{std::fabs(span.x), std::fabs(span.y), std::fabs(span.z)};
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

}  // namespace zup::Kelotok
