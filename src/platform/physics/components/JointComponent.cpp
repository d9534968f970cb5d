/*
 * Builds physics joints from settings stored on components. The joint is created on first request
 * or at start, and configure then hands it the stored settings. Setters work before and after that
 * moment: they store the value and also pass it to a joint that already exists.
 */
#include "platform/physics/components/JointComponent.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Rigidbody.h"

#include <cmath>

namespace zup {

// The built joint is not copied, so the copy creates its own on its own object's body, while still
// referring to the same connected body.
JointComponent::JointComponent(const JointComponent& other)
    : Component(other),
      frame_(other.frame_),
      kind_(other.kind_),
      connected_(other.connected_),
      collision_(other.collision_),
      breakForce_(other.breakForce_) {}

JointComponent::~JointComponent() { joint_.reset(); }

void JointComponent::setBreakForce(float force) {
    breakForce_ = force;
    if (joint_) joint_->setBreakForce(force);
}

// Later calls return the same joint. Without a Rigidbody on the object it warns and returns null,
// and the next call tries again.
Joint* JointComponent::joint() {
    if (joint_) return joint_.get();
    Rigidbody* body = getComponent<Rigidbody>();
    if (!body) {
        Log::warning("[Physics] joint on '" + gameObject().name() + "' has no Rigidbody on its object");
        return nullptr;
    }
    Rigidbody* connected = connected_.get();
    joint_ = std::make_unique<Joint>(kind_, body->body(), connected ? &connected->body() : nullptr, frame_,
                                     collision_);
    joint_->setBreakForce(breakForce_);
    // The cast fixes which pointer type goes into the untyped slot; a reader must cast back to
    // Component, not to a subclass.
    joint_->setUserData(static_cast<Component*>(this));
    configure(*joint_);
    return joint_.get();
}

void JointComponent::start() { joint(); }

// If no joint exists yet, the limits wait in the fields until configure applies them.
void HingeJoint::setLimits(float minDeg, float maxDeg) {
    useLimits_ = true;
    min_ = minDeg;
    max_ = maxDeg;
    if (Joint* j = existingJoint()) j->setHingeLimits(minDeg, maxDeg);
}

// Dropping the flag matters too, or a joint built later would get the old limits back.
void HingeJoint::clearLimits() {
    useLimits_ = false;
    if (Joint* j = existingJoint()) j->clearHingeLimits();
}

void HingeJoint::setMotor(float targetVelocityDeg, float force) {
    useMotor_ = true;
    motorVelocity_ = targetVelocityDeg;
    motorForce_ = force;
    if (Joint* j = existingJoint()) j->setHingeMotor(targetVelocityDeg, force);
}

void HingeJoint::clearMotor() {
    useMotor_ = false;
    if (Joint* j = existingJoint()) j->clearHingeMotor();
}

// A limit or motor that was not asked for is left untouched on the new joint.
void HingeJoint::configure(Joint& joint) const {
    if (useLimits_) joint.setHingeLimits(min_, max_);
    if (useMotor_) joint.setHingeMotor(motorVelocity_, motorForce_);
}

void CharacterJoint::setTwistLimits(float lowDeg, float highDeg) {
    lowTwist_ = lowDeg;
    highTwist_ = highDeg;
    if (Joint* j = existingJoint()) j->setTwistLimits(lowDeg, highDeg);
}

void CharacterJoint::setSwingLimits(float swing1Deg, float swing2Deg) {
    swing1_ = swing1Deg;
    swing2_ = swing2Deg;
    if (Joint* j = existingJoint()) j->setSwingLimits(swing1Deg, swing2Deg);
}

// The joint takes switch and distance in one call, so each of the two setters resends the other's
// stored value.
void CharacterJoint::setEnableProjection(bool on) {
    projection_ = on;
    if (Joint* j = existingJoint()) j->setProjection(on, projectionDistance_);
}

void CharacterJoint::setProjectionDistance(float metres) {
    // Negative or non-finite distances leave the stored one in place, and that one is sent again.
    if (metres >= 0 && std::isfinite(metres)) projectionDistance_ = metres;
    if (Joint* j = existingJoint()) j->setProjection(projection_, projectionDistance_);
}

void CharacterJoint::setEnablePreprocessing(bool on) {
    preprocessing_ = on;
    if (Joint* j = existingJoint()) j->setPreprocessing(on);
}

// Unlike the hinge, there are no use flags: every setting is sent, including ones nobody changed.
void CharacterJoint::configure(Joint& joint) const {
    joint.setTwistLimits(lowTwist_, highTwist_);
    joint.setSwingLimits(swing1_, swing2_);
    joint.setProjection(projection_, projectionDistance_);
    joint.setPreprocessing(preprocessing_);
}

}  // namespace zup
