#include "game/ride/RideBody.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace zup {

namespace {
struct RideWorldState {
    std::unique_ptr<PhysicsWorld> world;
    std::vector<std::unique_ptr<Collider>> scenery;
    int hookId = -1;
};
RideWorldState& rideWorld() {
    static RideWorldState state;
    return state;
}
}  // namespace

PhysicsWorld& RidePhysics::world() {
    RideWorldState& s = rideWorld();
    if (!s.world) s.world = std::make_unique<PhysicsWorld>();
    if (s.hookId < 0) {
        s.hookId = FrameLoop::addHook(FrameHook::PhysicsStep, [] {
            if (rideWorld().world) rideWorld().world->step(Time::fixedDeltaTime());
        });
    }
    return *s.world;
}

void RidePhysics::reset() {
    RideWorldState& s = rideWorld();
    if (s.hookId >= 0) FrameLoop::removeHook(s.hookId);
    s.hookId = -1;
    s.scenery.clear();
    s.world.reset();
}

Collider* RidePhysics::addStatic(const ColliderShape& shape, const PhysicsPose& pose, int layer) {
    auto collider = std::make_unique<Collider>(world(), shape, pose);
    if (!collider->hasShape()) return nullptr;
    collider->setLayer(layer);
    rideWorld().scenery.push_back(std::move(collider));
    return rideWorld().scenery.back().get();
}

RideBody::RideBody() : body_(std::make_unique<RigidBody>(RidePhysics::world())) { body_->setUserData(this); }

RideBody::RideBody(const RideBody& other) : Behaviour(other), body_(std::make_unique<RigidBody>(RidePhysics::world())) {
    body_->setUserData(this);
    copySettingsFrom(other);
}

RideBody::~RideBody() {
    colliders_.clear();
    body_.reset();
}

void RideBody::copySettingsFrom(const RideBody& other) {
    const RigidBody& o = other.body();
    body_->setMass(o.mass());
    body_->setDrag(o.drag());
    body_->setAngularDrag(o.angularDrag());
    body_->setUseGravity(o.useGravity());
    body_->setConstraints(o.constraints());
    body_->setMotion(o.motion());
    for (const ShapeDef& def : other.shapes_) addCollider(def.shape, def.local);
}

Collider* RideBody::addCollider(const ColliderShape& shape, const PhysicsPose& local) {
    auto collider = std::make_unique<Collider>(RidePhysics::world(), shape, PhysicsPose{}, body_.get());
    if (!collider->hasShape()) return nullptr;
    collider->setLocalPose(local);
    collider->setUserData(this);
    shapes_.push_back({shape, local});
    colliders_.push_back(std::move(collider));
    return colliders_.back().get();
}

Vector3 RideBody::velocity() const { return body_->velocity(); }
void RideBody::setVelocity(const Vector3& v) { body_->setVelocity(v); }
Vector3 RideBody::angularVelocity() const { return body_->angularVelocity(); }
void RideBody::setAngularVelocity(const Vector3& w) { body_->setAngularVelocity(w); }
bool RideBody::isKinematic() const { return body_->isKinematic(); }
void RideBody::setKinematic(bool kinematic) { body_->setMotion(kinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic); }
void RideBody::setUseGravity(bool use) { body_->setUseGravity(use); }
void RideBody::addAcceleration(const Vector3& a) { body_->addForce(a, ForceMode::Acceleration); }
Vector3 RideBody::position() const { return body_->position(); }

void RideBody::setPose(const Vector3& position, const Quaternion& rotation) {
    transform().setPositionAndRotation(position, rotation);
    body_->setPose({position, rotation});
    lastWritten_ = {position, rotation};
}

void RideBody::pushTransform() {
    const Vector3 p = transform().position();
    const Quaternion q = transform().rotation();
    if ((p - lastWritten_.position).sqrMagnitude() > 1e-12f || Quaternion::dot(q, lastWritten_.rotation) < 0.9999999f) {
        body_->setPose({p, q});
        lastWritten_ = {p, q};
    }
}

void RideBody::writeBack() {
    const PhysicsPose pose = body_->pose();
    transform().setPositionAndRotation(pose.position, pose.rotation);
    lastWritten_ = pose;
}

void RideBody::awake() {
    lastWritten_ = {transform().position(), transform().rotation()};
    body_->setPose(lastWritten_);
    body_->setPoseWriter([this](const PhysicsPose&) { writeBack(); });
    RidePhysics::world().setTransformSyncHook(nullptr);
}

void RideBody::onEnable() {
    for (auto& c : colliders_) c->setEnabled(true);
}

void RideBody::onDisable() {
    for (auto& c : colliders_) c->setEnabled(false);
}

void RideBody::onDestroy() { body_->setPoseWriter(nullptr); }

}  // namespace zup
