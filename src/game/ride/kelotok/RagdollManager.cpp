/*
 * Switches the rider between a riding pose and a physically simulated ragdoll. start collects the
 * bones, colliders and chains and records the pose; after that update acts on the controller's
 * isCrashed flag and on resetRider. In the networked form the owner makes these switches and sends
 * them as calls, while other clients apply the calls and glide towards the streamed pose.
 * velocitySet links crash and reset, so the bones take the bike's velocity once per crash.
 */
#include "game/ride/kelotok/RagdollManager.h"

#include <algorithm>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup::Kelotok {

// The lists are cleared first, so running it again does not add entries twice. Without a
// controller above this object, or a body on it, update stays idle.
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
    // Poses are stored in the order of rbs, and applyReset pairs them by index, so the three lists
    // must not be reordered separately. They are local poses, which lets a reset work wherever the
    // bike has ended up.
    for (auto& r : rbs) {
        initialPositions.push_back(r->transform().localPosition());
        initialRotations.push_back(r->transform().localRotation());
        r->body().setMotion(BodyMotion::Kinematic);
    }
    // Trigger colliders do not push on other bodies, so the riding bones cannot disturb the bike.
    for (auto& c : colliders) c->setTrigger(true);
}

void RagdollBase::update() {
    if (!rbScript || !bikeRB) return;
    // The crash is handled before the reset. If both are set in one frame the reset wins, because
    // applyReset also clears isCrashed.
    if (rbScript->isCrashed) applyCrash();
    if (resetRider) {
        applyReset();
        resetRider = false;
    }
}

// Runs on each frame of a crash, so its steps have to bear repeating. The velocity is the
// exception: setting it again would drag the falling bones along with the bike, hence the
// velocitySet check.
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

// Clearing isCrashed keeps the next update from starting the ragdoll again, and clearing
// velocitySet lets the next crash hand over the bike's velocity.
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
        // Motion from the fall is removed before the bone turns kinematic and goes back to its
        // recorded pose.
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
    // Runs even without a view, so the rider still crashes and resets locally; just the stream and
    // the calls are left out.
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
            // The reads must follow the writer's order: crash flag, reset flag, position,
            // rotation. They come before the checks, so the whole record is taken from the stream
            // even when it is then ignored.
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
    // One handler body serves both calls and uses the captured name to choose. A call without an
    // integer as its first argument is ignored.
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

// Unregisters only when the object's view is still the one start registered with, since the tokens
// belong to that view.
void RagdollManagerNet::onDestroy() {
    BikeNetView* view = viewOf(gameObject());
    if (!view || view != parentNetView) return;
    if (streamToken_) view->removeObserved(streamToken_);
    for (int h : handlers_) view->removeCallHandler(h);
}

// A copy owned by another client only smooths here; its crash and reset arrive through the calls.
// A missing view or a view id of 0 counts as local, and then nothing is sent.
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
    // The flag is cleared after one pass, so the reset call goes out once per request, unlike the
    // repeated crash call.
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

// Called from both update and fixedUpdate, each with its own time step. At 0.02 s and the default
// lerpSpeed k is 0.2, so a 2 m gap shrinks by 0.4 m; the clamp stops a long step from overshooting
// the target.
void RagdollManagerNet::smooth(float dt) {
    const float k = Mathf::clamp01(dt * lerpSpeed);
    Transform& t = transform();
    t.setPositionAndRotation(t.position() + (targetPosition - t.position()) * k, Quaternion::slerp(t.rotation(), targetRotation, k));
}

// The owner is excluded because it has already applied the change before sending.
bool RagdollManagerNet::callForMe(int viewId) const {
    return parentNetView && parentNetView->viewId() == viewId && !parentNetView->isMine();
}

// The call repeats while the crash lasts; velocitySet makes the first one alone set the bone
// velocities.
void RagdollManagerNet::OnPlayerCrashed(int viewId) {
    if (callForMe(viewId)) applyCrash();
}

void RagdollManagerNet::OnPlayerReset(int viewId) {
    if (callForMe(viewId)) applyReset();
}

}  // namespace zup::Kelotok
