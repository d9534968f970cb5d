/*
 * Builds every joint kind from one six-axis Bullet constraint whose linear axes are locked and
 * whose angular limits depend on the kind. The constructor stores both frames relative to the
 * bodies' origins, enters the joint in the world's list and adds the constraint to the simulation.
 * From then on broken_ tells whether the constraint is still in the simulation, which keeps it
 * from being removed twice. Breaking is final, since nothing here clears that flag. Pointers to
 * the bodies are not owned; forgetBody must run while a body is still alive.
 */
#include "platform/physics/Joint.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zup {

using detail::fromBt;
using detail::toBt;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
// Swing limits stay clear of the Euler singularity of the middle axis.
constexpr float kMaxSwingDeg = 89.0f;
// Limit correction per step: stiff (ragdoll limbs must not overshoot visibly), or Bullet's soft default.
constexpr float kStiffStopErp = 0.8f;
// As a share of the limit error removed per step, 0.8 leaves 2 of 10 degrees after one step, while
// 0.2 leaves 8.
constexpr float kSoftStopErp = 0.2f;

// Makes axis the frame's X, swing its Y and their cross product its Z. A direction that cannot be
// normalized falls back to a default, so the result is still a rotation.
btMatrix3x3 jointBasis(const JointFrame& frame) {
    Vector3 axis = frame.axis.normalized();
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::right();
    Vector3 swing = Vector3::projectOnPlane(frame.swingAxis, axis).normalized();
    if (swing.sqrMagnitude() < 0.5f) {
        // An axis close to up would leave almost nothing of up after the projection, so forward
        // takes over once |axis.y| reaches 0.9.
        swing = Vector3::projectOnPlane(std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::forward(), axis)
                    .normalized();
    }
    const Vector3 third = Vector3::cross(axis, swing);
    // The constructor takes rows, so this order puts the three vectors in the columns.
    return btMatrix3x3(axis.x, swing.x, third.x, axis.y, swing.y, third.y, axis.z, swing.z, third.z);
}

btQuaternion basisRotation(const btMatrix3x3& basis) {
    btQuaternion q;
    basis.getRotation(q);
    return q;
}

/// A frame relative to a body's origin, as Bullet wants it: relative to the centre of mass.
btTransform comFrame(const PhysicsPose& onOrigin, const RigidBody* body) {
    // The world has no centre of mass to subtract. For a body, an anchor at y = 1 with the centre
    // of mass at y = 0.25 becomes y = 0.75.
    const Vector3 com = body ? body->centerOfMass() : Vector3{};
    return btTransform(toBt(onOrigin.rotation), toBt(onOrigin.position - com));
}

}  // namespace

void Joint::refreshFrames() {
    if (!constraint_ || !body_) return;
    const btTransform onBody = comFrame(frameOnBody_, body_);
    const btTransform onOther = comFrame(frameOnOther_, connected_);
    // The other side goes first, matching the order of bodies in the constructor.
    constraint_->setFrames(onOther, onBody);
}

Joint::Joint(JointKind kind, RigidBody& body, RigidBody* connected, const JointFrame& frame,
             JointCollision collision)
    : kind_(kind),
      body_(&body),
      connected_(connected),
      collision_(collision),
      breakForce_(std::numeric_limits<float>::infinity()) {
    detail::WorldImpl& w = body.world().impl();
    // Registered before the check below, so even a joint left broken is in the list until the
    // destructor or forgetBody erases it.
    w.joints.push_back(this);
    if (connected == &body || (connected && &connected->world() != &body.world())) {
        Log::error("[Physics] joint needs two different bodies of one world; left broken");
        connected_ = nullptr;
        broken_ = true;
        return;
    }
    // Frames are kept relative to the bodies' origins so a later change of centre of mass
    // (a collider added) leaves the joint where it was put.
    frameOnBody_ = {frame.anchor, fromBt(basisRotation(jointBasis(frame)))};
    // Both frames describe the same world pose at creation, so the joint starts without error.
    // Without rotation, a body at x = 3 with its anchor at -1 gives 2 in the world, which is 1.5
    // for a connected body at x = 0.5.
    const PhysicsPose inWorld = detail::compose(body.pose(), frameOnBody_);
    frameOnOther_ = connected ? detail::compose(detail::inverse(connected->pose()), inWorld) : inWorld;
    // The first frame belongs to the connected body (or the world) so that limits read as the
    // body's rotation relative to it.
    if (connected) {
        constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(
            *connected->body_, *body.body_, comFrame(frameOnOther_, connected), comFrame(frameOnBody_, &body), RO_XYZ);
    } else {
        constraint_ =
            std::make_unique<btGeneric6DofSpring2Constraint>(*body.body_, comFrame(frameOnBody_, &body), RO_XYZ);
    }
    // The constraint keeps a raw pointer to this. feedback_ is declared before constraint_, so it
    // is destroyed after it.
    feedback_ = std::make_unique<btJointFeedback>();
    constraint_->setJointFeedback(feedback_.get());
    constraint_->enableFeedback(true);
    // Stiffer limit correction than Bullet's default: ragdoll limbs must not overshoot visibly.
    for (int axis = 0; axis < 6; ++axis) {
        constraint_->setParam(BT_CONSTRAINT_STOP_ERP, kStiffStopErp, axis);
        constraint_->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    constraint_->setLinearLowerLimit(btVector3(0, 0, 0));
    constraint_->setLinearUpperLimit(btVector3(0, 0, 0));
    switch (kind) {
    case JointKind::Fixed:
        constraint_->setAngularLowerLimit(btVector3(0, 0, 0));
        constraint_->setAngularUpperLimit(btVector3(0, 0, 0));
        break;
    case JointKind::Hinge:
        clearHingeLimits();
        break;
    case JointKind::Character:
        setTwistLimits(-20, 70);
        setSwingLimits(40, 40);
        break;
    }
    // The second argument turns collisions between the linked bodies off.
    w.world.addConstraint(constraint_.get(), collision == JointCollision::Disabled);
    body.wakeUp();
    if (connected) connected->wakeUp();
}

// The constraint must leave the world before its pointer frees it. A null body_ means forgetBody
// has already done this work.
Joint::~Joint() {
    if (body_) {
        detail::WorldImpl& w = body_->world().impl();
        if (constraint_ && !broken_) w.world.removeConstraint(constraint_.get());
        std::erase(w.joints, this);
    }
}

void Joint::setHingeLimits(float minDeg, float maxDeg) {
    if (kind_ != JointKind::Hinge || !constraint_) return;
    // Written as a negated <= so that NaN is refused too.
    if (!(minDeg <= maxDeg)) {
        Log::warning("[Physics] hinge limits ignored: min is above max");
        return;
    }
    minDeg = std::clamp(minDeg, -180.0f, 180.0f);
    maxDeg = std::clamp(maxDeg, -180.0f, 180.0f);
    // Zero on Y and Z keeps the other two axes locked. A request of -200 to 30 degrees arrives as
    // about -3.14 to 0.52 radians.
    constraint_->setAngularLowerLimit(btVector3(minDeg * kDegToRad, 0, 0));
    constraint_->setAngularUpperLimit(btVector3(maxDeg * kDegToRad, 0, 0));
}

void Joint::clearHingeLimits() {
    if (kind_ != JointKind::Hinge || !constraint_) return;
    // Lower above upper leaves the axis free.
    constraint_->setAngularLowerLimit(btVector3(1, 0, 0));
    constraint_->setAngularUpperLimit(btVector3(-1, 0, 0));
}

void Joint::setHingeMotor(float targetVelocityDeg, float force) {
    if (kind_ != JointKind::Hinge || !constraint_) return;
    // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, so 3 is the rotation
    // about the hinge axis.
    constraint_->enableMotor(3, true);
    constraint_->setTargetVelocity(3, targetVelocityDeg * kDegToRad);
    constraint_->setMaxMotorForce(3, std::max(0.0f, force));
    if (body_) body_->wakeUp();
}

void Joint::clearHingeMotor() {
    if (constraint_) constraint_->enableMotor(3, false);
}

void Joint::setTwistLimits(float lowDeg, float highDeg) {
    if (kind_ != JointKind::Character || !constraint_) return;
    if (!(lowDeg <= highDeg)) {
        Log::warning("[Physics] twist limits ignored: low is above high");
        return;
    }
    // Bullet sets all three angular limits at once, so the current ones are read back to keep the
    // swing range.
    btVector3 lo, hi;
    constraint_->getAngularLowerLimit(lo);
    constraint_->getAngularUpperLimit(hi);
    lo.setX(std::clamp(lowDeg, -180.0f, 180.0f) * kDegToRad);
    hi.setX(std::clamp(highDeg, -180.0f, 180.0f) * kDegToRad);
    constraint_->setAngularLowerLimit(lo);
    constraint_->setAngularUpperLimit(hi);
}

void Joint::setSwingLimits(float swing1Deg, float swing2Deg) {
    if (kind_ != JointKind::Character || !constraint_) return;
    // The sign is dropped and the range is symmetric: -120 becomes 89, allowing -89 to 89.
    const float s1 = std::clamp(std::fabs(swing1Deg), 0.0f, kMaxSwingDeg) * kDegToRad;
    const float s2 = std::clamp(std::fabs(swing2Deg), 0.0f, kMaxSwingDeg) * kDegToRad;
    btVector3 lo, hi;
    constraint_->getAngularLowerLimit(lo);
    constraint_->getAngularUpperLimit(hi);
    constraint_->setAngularLowerLimit(btVector3(lo.x(), -s1, -s2));
    constraint_->setAngularUpperLimit(btVector3(hi.x(), s1, s2));
}

void Joint::setProjection(bool on, float distance) {
    if (!(distance >= 0) || !std::isfinite(distance)) {
        Log::warning("[Physics] projection distance must be a number not below 0; kept the old one");
    } else {
        projectionDistance_ = distance;
    }
    // Applied even when the distance was refused, so the call still switches projection with the
    // old distance.
    projection_ = on;
}

void Joint::setPreprocessing(bool on) {
    preprocessing_ = on;
    if (!constraint_) return;
    // Angular axes only: the anchors stay stiffly together either way.
    for (int axis = 3; axis < 6; ++axis)
        constraint_->setParam(BT_CONSTRAINT_STOP_ERP, on ? kStiffStopErp : kSoftStopErp, axis);
}

// Moves only body_, never the connected body, and skips joints to the world. The full drift is
// removed, not just the excess: with a distance of 0.1, a drift of 0.3 moves the body by 0.3.
void Joint::project() {
    if (!projection_ || broken_ || !constraint_ || !body_ || !connected_ || body_->isKinematic()) return;
    const Vector3 here = detail::compose(body_->pose(), frameOnBody_).position;
    const Vector3 there = detail::compose(connected_->pose(), frameOnOther_).position;
    const Vector3 drift = there - here;
    if (drift.magnitude() <= projectionDistance_) return;
    PhysicsPose p = body_->pose();
    p.position = p.position + drift;
    body_->setBulletPose(p, false);
    // The body moved outside a simulation step, so its broadphase box has to be brought along.
    body_->world().impl().world.updateSingleAabb(body_->body_.get());
}

void Joint::setBreakForce(float force) {
    if (std::isnan(force) || force < 0) {
        Log::warning("[Physics] break force must not be negative; kept the old one");
        return;
    }
    breakForce_ = force;
}

// The threshold depends on dt and must be set again when dt or the break force changes: 600 at a
// step of 0.02 gives 12.
void Joint::updateBreakThreshold(float dt) {
    if (!constraint_ || broken_) return;
    // Bullet compares the impulse of one step.
    constraint_->setBreakingImpulseThreshold(std::isinf(breakForce_) ? SIMD_INFINITY : breakForce_ * dt);
}

// Body B is body_, the second body given to the constraint. The last value stays readable after a
// break.
Vector3 Joint::currentForce() const {
    return feedback_ ? fromBt(feedback_->m_appliedForceBodyB) : Vector3{};
}

void Joint::markBroken() {
    if (broken_) return;
    broken_ = true;
    if (constraint_ && body_) body_->world().impl().world.removeConstraint(constraint_.get());
}

// The world is reached through body_, so the constraint is removed and freed before the pointers
// are cleared. Losing only the connected body leaves the broken joint in the world's list.
void Joint::forgetBody(const RigidBody* body) {
    if (body != body_ && body != connected_) return;
    markBroken();
    detail::WorldImpl& w = body_->world().impl();
    constraint_.reset();
    if (body == body_) {
        std::erase(w.joints, this);
        body_ = nullptr;
    }
    if (body == connected_) connected_ = nullptr;
}

}  // namespace zup
