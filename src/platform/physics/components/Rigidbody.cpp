/*
 * Ties a Transform to a simulated body in both directions, using the Transform's world version to
 * tell whether it changed since the last exchange. The body is made on demand by body(), which
 * applies copied settings, sets the pose writer and registers with Physics. Writes from the
 * physics side stamp the new version, so a version that differs from the stamp marks an outside
 * change, which the next sync pushes into the body.
 */
#include "platform/physics/components/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Physics.h"

namespace zup {

// Reads the live body if there is one, else the settings still waiting in the source, so a copy of
// a copy keeps them; otherwise the defaults stand. They wait in copied_ until body() runs.
Rigidbody::Rigidbody(const Rigidbody& other) : Component(other) {
    Settings s;
    if (other.body_) {
        const RigidBody& b = *other.body_;
        s = {b.mass(), b.drag(), b.angularDrag(), b.maxAngularVelocity(), b.useGravity(), b.motion(),
             b.constraints(), b.interpolation(), b.collisionDetectionMode(), std::nullopt};
    } else if (other.copied_) {
        s = *other.copied_;
    }
    copied_ = s;
}

Rigidbody::~Rigidbody() {
    // Tracking starts in body(), so without a body there is nothing to untrack.
    if (body_) Physics::untrack(this);
    body_.reset();
}

RigidBody& Rigidbody::body() {
    if (body_) return *body_;
    body_ = std::make_unique<RigidBody>(Physics::world(), PhysicsPose{transform().position(), transform().rotation()});
    if (copied_) {
        const Settings& s = *copied_;
        body_->setMass(s.mass);
        body_->setDrag(s.drag);
        body_->setAngularDrag(s.angularDrag);
        body_->setMaxAngularVelocity(s.maxAngularVelocity);
        body_->setUseGravity(s.useGravity);
        body_->setMotion(s.motion);
        body_->setConstraints(s.constraints);
        body_->setInterpolation(s.interpolation);
        body_->setCollisionDetectionMode(s.detection);
        copied_.reset();
    }
    body_->setUserData(static_cast<Component*>(this));
    body_->setPoseWriter([this](const PhysicsPose& pose) { writeBack(pose); });
    // Stamped so that the pose the body was just made from does not count as a change.
    syncedVersion_ = transform().worldVersion();
    Physics::track(this);
    return *body_;
}

void Rigidbody::awake() {
    body();
    // Colliders below that were made before this body join it now.
    for (ColliderComponent* c : gameObject().getComponentsInChildren<ColliderComponent>(true)) {
        if (c->collider_) c->reattach();
    }
}

void Rigidbody::onEnable() {
    if (body_) body_->wakeUp();
}

void Rigidbody::onDisable() {
    if (body_) body_->sleep();
}

void Rigidbody::syncFromTransform() {
    if (!body_) return;
    const uint64_t version = transform().worldVersion();
    if (version == syncedVersion_) return;
    body_->setPose({transform().position(), transform().rotation()});
    syncedVersion_ = version;
}

void Rigidbody::showInterpolated(float alpha) {
    if (!body_ || body_->interpolation() == RigidbodyInterpolation::None || body_->isSleeping()) return;
    if (transform().worldVersion() != syncedVersion_) return;
    const PhysicsPose shown = body_->interpolatedPose(alpha);
    transform().setPositionAndRotation(shown.position, shown.rotation);
    // Without this stamp the next sync would push the displayed pose into the simulation.
    syncedVersion_ = transform().worldVersion();
}

void Rigidbody::writeBack(const PhysicsPose& pose) {
    transform().setPositionAndRotation(pose.position, pose.rotation);
    syncedVersion_ = transform().worldVersion();
}

}  // namespace zup
