/*
 * Puts a raycast wheel on the nearest Rigidbody and keeps its mount in step with the transforms.
 * wheel() builds the RaycastWheel on the first call that finds a body, and the torque, steering
 * and reading calls go through it, so any of them may create the wheel. Settings taken from a
 * copied component wait in copied_ until then. sync() later moves the mount, using the body
 * remembered in body_.
 */
#include "platform/physics/components/WheelCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"

namespace zup {

namespace {

Vector3 mountOnBody(const Transform& wheel, const Transform& body) {
    // The world offset is turned back by the body's rotation; scale plays no part. With the body
    // at (10, 0, 0) turned half round about y and the wheel at (11, 0, 0), the offset (1, 0, 0)
    // becomes (-1, 0, 0).
    return Quaternion::inverse(body.rotation()) * (wheel.position() - body.position());
}

}  // namespace

WheelCollider::WheelCollider(const WheelCollider& other) : Component(other) {
    // A built wheel holds the current values; a source without one may still hold settings from
    // its own copying, which are passed on.
    if (other.wheel_) {
        const RaycastWheel& w = *other.wheel_;
        copied_ = std::make_unique<Settings>(Settings{w.radius(), w.suspensionDistance(), w.spring(), w.damper(),
                                                      w.targetPosition(), w.mass(), w.dampingRate(),
                                                      w.forwardFriction(), w.sidewaysFriction()});
    } else if (other.copied_) {
        copied_ = std::make_unique<Settings>(*other.copied_);
    }
}

WheelCollider::~WheelCollider() {
    // Tracking starts in wheel(), so only a component that built a wheel has to be untracked, and
    // this happens while the wheel still exists.
    if (wheel_) Physics::untrack(this);
    wheel_.reset();
}

RaycastWheel* WheelCollider::wheel() {
    // A wheel that has lost its body yields null and is not rebuilt on another one.
    if (wheel_) return wheel_->body() ? wheel_.get() : nullptr;
    Rigidbody* body = getComponentInParent<Rigidbody>(true);
    if (!body) return nullptr;
    body_ = body;
    wheel_ = std::make_unique<RaycastWheel>(body->body(), mountOnBody(transform(), body->transform()));
    if (copied_) {
        const Settings& s = *copied_;
        wheel_->setRadius(s.radius);
        wheel_->setSuspensionDistance(s.suspensionDistance);
        wheel_->setSpring(s.spring);
        wheel_->setDamper(s.damper);
        wheel_->setTargetPosition(s.targetPosition);
        wheel_->setMass(s.mass);
        wheel_->setDampingRate(s.dampingRate);
        wheel_->setForwardFriction(s.forward);
        wheel_->setSidewaysFriction(s.sideways);
        copied_.reset();
    }
    wheel_->setLayer(gameObject().layer());
    wheel_->setUserData(static_cast<Component*>(this));
    Physics::track(this);
    return wheel_.get();
}

void WheelCollider::awake() { wheel(); }

void WheelCollider::sync() {
    Rigidbody* body = body_.get();
    if (!wheel_ || !body || !wheel_->body()) return;
    // The mount moves only when the wheel moves on its body, not with the body.
    if (!mount_.changed(transform(), body->transform())) return;
    wheel_->setLocalPosition(mountOnBody(transform(), body->transform()));
}

void WheelCollider::setMotorTorque(float torque) {
    if (RaycastWheel* w = wheel()) w->setMotorTorque(torque);
}

void WheelCollider::setBrakeTorque(float torque) {
    if (RaycastWheel* w = wheel()) w->setBrakeTorque(torque);
}

void WheelCollider::setSteerAngle(float degrees) {
    if (RaycastWheel* w = wheel()) w->setSteerAngle(degrees);
}

float WheelCollider::rpm() {
    RaycastWheel* w = wheel();
    return w ? w->rpm() : 0.0f;
}

bool WheelCollider::isGrounded() {
    RaycastWheel* w = wheel();
    return w && w->isGrounded();
}

PhysicsPose WheelCollider::worldPose() {
    if (RaycastWheel* w = wheel()) return w->worldPose();
    return {transform().position(), transform().rotation()};
}

}  // namespace zup
