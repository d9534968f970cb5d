/*
 * Keeps a scene object and its simulated body at the same pose, in both directions. The body is
 * built from the stored settings and shapes on waking or on the first call that needs it. After a
 * step the pose writer copies the body's pose to the transform, while pushTransform() carries
 * moves made by code the other way. Both rely on lastWritten_, the last pose the two sides shared,
 * to tell such moves from the simulation's own.
 */
#include "game/ride/RideBody.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include <algorithm>
#include <cmath>
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"

namespace zup {

PhysicsWorld& RidePhysics::world() { return Physics::world(); }

void RidePhysics::reset() { Physics::reset(); }

Collider* RidePhysics::addStatic(const ColliderShape& shape, const PhysicsPose& pose, int layer) {
    // Scenery as ordinary scene objects, so it lives and dies with the scene.
    GameObject* go = GameObject::create("RideScenery");
    go->setLayer(layer);
    go->transform().setPositionAndRotation(pose.position, pose.rotation);
    auto* box = go->addComponent<BoxCollider>();
    box->setSize(shape.size);
    box->setCenter(shape.center);
    return box->collider();
}

RideBody::RideBody() = default;
// Copies only the description, never the body or colliders, so the copy builds its own. Its
// colliders start switched on whatever the state of the source.
RideBody::RideBody(const RideBody& other) : Behaviour(other), settings(other.settings), shapes_(other.shapes_) {}

RideBody::~RideBody() {
    // The colliders were created with a pointer to the body, so they have to go before it.
    colliders_.clear();
    body_.reset();
}

void RideBody::addCollider(const ColliderShape& shape, const PhysicsPose& local) {
    // Recorded even when the body exists, because localBounds() and copies of this component read
    // the list. Before the body exists this is all that happens, and build() makes the collider
    // later.
    shapes_.push_back({shape, local});
    if (body_) {
        auto collider = std::make_unique<Collider>(RidePhysics::world(), shape, PhysicsPose{}, body_.get());
        collider->setLocalPose(local);
        collider->setUserData(static_cast<Component*>(this));
        collider->setLayer(gameObject().layer());
        colliders_.push_back(std::move(collider));
    }
}

void RideBody::build() {
    // The body starts at the transform's pose, so the first pushTransform() finds no difference
    // unless the object has moved since.
    lastWritten_ = {transform().position(), transform().rotation()};
    body_ = std::make_unique<RigidBody>(RidePhysics::world(), lastWritten_);
    body_->setUserData(static_cast<Component*>(this));
    body_->setMass(settings.mass);
    body_->setDrag(settings.drag);
    body_->setAngularDrag(settings.angularDrag);
    body_->setUseGravity(settings.useGravity);
    body_->setConstraints(settings.constraints);
    body_->setMotion(settings.motion);
    for (const ShapeDef& def : shapes_) {
        auto collider = std::make_unique<Collider>(RidePhysics::world(), def.shape, PhysicsPose{}, body_.get());
        collider->setLocalPose(def.local);
        collider->setUserData(static_cast<Component*>(this));
        collider->setLayer(gameObject().layer());
        colliders_.push_back(std::move(collider));
    }
    // The writer captures this, so onDestroy() has to remove it before the component goes away.
    body_->setPoseWriter([this](const PhysicsPose&) { writeBack(); });
}

RigidBody& RideBody::body() {
    if (!body_) build();
    return *body_;
}

bool RideBody::owns(const Collider* collider) const {
    for (const auto& c : colliders_)
        if (c.get() == collider) return true;
    return false;
}

// The getters never build the body; until it exists they answer from the settings or the
// transform, with zero velocities. The setters go through body() and so create it.
Vector3 RideBody::velocity() const { return body_ ? body_->velocity() : Vector3::zero(); }
void RideBody::setVelocity(const Vector3& v) { body().setVelocity(v); }
Vector3 RideBody::angularVelocity() const { return body_ ? body_->angularVelocity() : Vector3::zero(); }
void RideBody::setAngularVelocity(const Vector3& w) { body().setAngularVelocity(w); }
bool RideBody::isKinematic() const { return body_ ? body_->isKinematic() : settings.motion == BodyMotion::Kinematic; }
void RideBody::setKinematic(bool kinematic) {
    // The setting is updated along with the body, so a later copy starts with the same motion
    // type.
    settings.motion = kinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic;
    body().setMotion(settings.motion);
}
void RideBody::setUseGravity(bool use) {
    settings.useGravity = use;
    body().setUseGravity(use);
}
void RideBody::addAcceleration(const Vector3& a) { body().addForce(a, ForceMode::Acceleration); }
Vector3 RideBody::position() const { return body_ ? body_->position() : transform().position(); }

void RideBody::setPose(const Vector3& position, const Quaternion& rotation) {
    transform().setPositionAndRotation(position, rotation);
    body().setPose({position, rotation});
    // Marks the new pose as shared, otherwise the next pushTransform() would send it to the body
    // again.
    lastWritten_ = {position, rotation};
}

void RideBody::pushTransform() {
    const Vector3 p = transform().position();
    const Quaternion q = transform().rotation();
    // The limits are a move of about a millionth of a unit and a turn of about 0.05 degrees, which
    // keeps rounding from resetting the body's pose. The dot product is taken without sign because
    // q and -q are the same rotation. Smaller moves are not lost: lastWritten_ stays as it is, so
    // they add up until they pass the limit.
    if ((p - lastWritten_.position).sqrMagnitude() > 1e-12f || std::fabs(Quaternion::dot(q, lastWritten_.rotation)) < 0.9999999f) {
        body().setPose({p, q});
        lastWritten_ = {p, q};
    }
}

void RideBody::writeBack() {
    const PhysicsPose pose = body_->pose();
    transform().setPositionAndRotation(pose.position, pose.rotation);
    // Without this, pushTransform() would take the movement of the step for a move made by code.
    lastWritten_ = pose;
}

void RideBody::awake() {
    // body() may have been called before waking, and a second build would replace the body in use.
    if (!body_) build();
}

void RideBody::onEnable() {
    // Uses the stored switch, so enabling the object again doesn't bring back shapes that
    // setCollidersEnabled() turned off.
    for (auto& c : colliders_) c->setEnabled(collidersOn_);
}

void RideBody::setCollidersEnabled(bool enabled) {
    collidersOn_ = enabled;
    // On an inactive object the wish is only remembered; onEnable() applies it later.
    const bool on = enabled && isActiveAndEnabled();
    for (auto& c : colliders_) c->setEnabled(on);
}

float RideBody::mass() const { return body_ ? body_->mass() : settings.mass; }

// Works from the recorded shapes, so it gives a result before the body is built. A capsule along y
// with height 2 and radius 0.5 reaches (0.5, 1, 0.5) from its centre, a box of 1 by 2 by 1. One
// shorter than its own diameter counts as a sphere.
Bounds RideBody::localBounds() const {
    Bounds b;
    bool first = true;
    for (const ShapeDef& def : shapes_) {
        // A box's or capsule's reach around its centre, placed by the shape's local pose.
        const float r = def.shape.radius, h = std::max(def.shape.height * 0.5f, r);
        Vector3 reach = def.shape.size * 0.5f;
        if (def.shape.kind == ShapeKind::Sphere) reach = {r, r, r};
        if (def.shape.kind == ShapeKind::Capsule)
            reach = def.shape.axis == CapsuleAxis::X ? Vector3{h, r, r} : def.shape.axis == CapsuleAxis::Y ? Vector3{r, h, r} : Vector3{r, r, h};
        const Vector3 c = def.local.position + def.local.rotation * def.shape.center;
        // The first shape sets the box outright, so the default value of b doesn't stretch the
        // result.
        if (first) b = Bounds(c, reach * 2);
        else {
            b.encapsulate(c - reach);
            b.encapsulate(c + reach);
        }
        first = false;
    }
    return b;
}

void RideBody::onDisable() {
    for (auto& c : colliders_) c->setEnabled(false);
}

void RideBody::onDestroy() {
    if (body_) body_->setPoseWriter(nullptr);
}

}  // namespace zup
