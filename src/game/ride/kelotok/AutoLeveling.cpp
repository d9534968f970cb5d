/*
 * Keeps a bike upright with torques worked out from its lean, slide and pitch. AutoLevelingBase
 * measures in update and applies torques in fixedUpdate, so physics steps use the latest frame's
 * values. With safeWheelies on, GroundAngleBase casts two rays and derives slope terms; the
 * leveler reads forwardY to tilt its forward reference and the wheelie angle to strengthen the
 * pitch correction.
 */
#include "game/ride/kelotok/AutoLeveling.h"

#include <cmath>
#include "game/ride/kelotok/CrashController.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/RB_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"

namespace zup::Kelotok {

namespace {
// A vector too short to normalise becomes zero, so dot products with it are 0 instead of
// undefined.
Vector3 flatUnit(const Vector3& v) { return v.magnitude() > 0.00001f ? v / v.magnitude() : Vector3{}; }

float angleBetween(const Vector3& a, const Vector3& b) {
    const float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine just past 1 or -1, where acos returns NaN; the clamp prevents
    // that.
    return std::acos(Mathf::clamp(Vector3::dot(a, b) / d, -1, 1)) * Mathf::Rad2Deg;
}
}  // namespace

// The plain variant acts on every copy, the networked one only where isLocalCopy holds; elsewhere
// start also leaves the references empty.
bool AutoLevelingBase::acts() const { return !networked_ || isLocalCopy(gameObject()); }

void AutoLevelingBase::start() {
    if (!acts()) return;
    rb = gameObject().getComponent<Rigidbody>();
    rbController = gameObject().getComponent<RB_ControllerBase>();
    inputs = gameObject().getComponent<InputBase>();
    crashScript = gameObject().getComponent<CrashBase>();
    groundAngle = gameObject().getComponent<GroundAngleBase>();
}

void AutoLevelingBase::update() {
    if (!acts() || !rb) return;
    const Transform& t = transform();
    const float fy = groundAngle ? groundAngle->forwardY : 0.0f;
    flatFwd = flatUnit({t.forward().x, fy, t.forward().z});
    flatRight = flatUnit({t.right().x, 0, t.right().z});
    forwardDot = Vector3::dot(t.up(), flatFwd);
    // Zero when upright and growing with the lean: a bike tilted 30 degrees sideways gives about
    // 0.5 in size, signed by side.
    rightDot = Vector3::dot(t.up(), flatRight);
    RigidBody& b = rb->body();
    const Vector3 v = b.velocity();
    forwardAngle = v.sqrMagnitude() > 0 ? angleBetween(t.forward(), v) : 0.0f;
    upAngularVelocity = Vector3::dot(b.angularVelocity(), Vector3::up());
}

void AutoLevelingBase::fixedUpdate() {
    if (!acts() || !rb || !rbController) return;
    RigidBody& b = rb->body();
    if (!rbController->isCrashed) AutoLevel(b);
    // More than 45 degrees between heading and velocity counts as a spin, and the torque opposes
    // the current yaw. This part still runs after a crash, unlike AutoLevel.
    if (rbController->isGrounded && forwardAngle > 45) {
        if (upAngularVelocity > 0) b.addTorque(Vector3::up() * -antiSpinTorque, ForceMode::Acceleration);
        else if (upAngularVelocity < 0) b.addTorque(Vector3::up() * antiSpinTorque, ForceMode::Acceleration);
    }
}

void AutoLevelingBase::AutoLevel(RigidBody& body) {
    const RB_ControllerBase* c = rbController.get();
    const float roll = transform().eulerAngles().z;
    const bool grounded = c && c->isGrounded;
    // Euler roll runs from 0 to 360, so tilting one way reads below 90 and the other above 270.
    // The second side is corrected only on the ground, and between 90 and 270 nothing is applied.
    if (roll < 90 || (roll > 270 && grounded)) {
        const float r = rightDot * autoLevelForce;
        const InputBase* in = inputs.get();
        const float h = in ? in->hzInput : 0.0f, l = in ? in->leanInput : 0.0f;
        // Exactly opposite steer and lean inputs add a double correction on top of the normal one.
        // With rightDot 0.5 and force 2, r is 1 and the two torques add up to 3.
        if (h != 0 && l != 0 && l == -h) body.addRelativeTorque(Vector3::forward() * 2 * r, ForceMode::Acceleration);
        if (rightDot > dotForAutoLevel || rightDot < -dotForAutoLevel)
            body.addRelativeTorque(Vector3::forward() * r, ForceMode::Acceleration);
    }
    // Index 0 is the rear wheel and 1 the front, so this is a wheelie: rear on the ground, front
    // in the air.
    if (safeWheelies && c && c->wheelColliders.size() >= 2 && c->wheelColliders[0] && c->wheelColliders[1] &&
        c->wheelColliders[0]->isGrounded() && !c->wheelColliders[1]->isGrounded()) {
        // A raised nose makes forwardDot negative and the torque positive. With strength 10, force
        // 2 and forwardDot -0.3 it is 6, or 7.5 past maxWheelieAngle.
        float a = -antiLoopStrength * autoLevelForce * forwardDot;
        if (groundAngle && groundAngle->wheelieAngleMinusSurfaceAngle > maxWheelieAngle) a *= maxAngleMultiplier;
        body.addRelativeTorque(Vector3::right() * a, ForceMode::Acceleration);
    }
}

void GroundAngleBase::start() {
    rbScript = gameObject().getComponent<RB_ControllerBase>();
    autoLeveler = gameObject().getComponent<AutoLevelingBase>();
    const RB_ControllerBase* c = rbScript.get();
    if (!autoLeveler || !autoLeveler->safeWheelies || !c || c->wheels.size() < 2) return;
    if (rearRayPos && c->wheels[0]) rearRayPos->setPosition(c->wheels[0]->position());
    if (frontRayPos && c->wheels[1]) frontRayPos->setPosition(c->wheels[1]->position());
}

void GroundAngleBase::update() {
    const RB_ControllerBase* c = rbScript.get();
    if (!autoLeveler || !autoLeveler->safeWheelies || !c || !frontRayPos || !rearRayPos) return;
    if (c->wheelColliders.size() >= 2 && c->wheelColliders[1]) {
        const Vector3 fw = c->wheelColliders[1]->transform().position();
        // The front ray starts above or below its wheel but at the rear ray's height, so the
        // difference between the two distances comes from the ground alone.
        frontRayPos->setPosition({fw.x, rearRayPos->position().y, fw.z});
    }
    const Quaternion level = Quaternion::euler(-c->transform().rotation().x, 0, 0);
    frontRayPos->setRotation(level);
    rearRayPos->setRotation(level);
    const float far = 100000;
    auto front = Physics::raycast({frontRayPos->position(), -frontRayPos->up()}, far, layerMask);
    auto rear = Physics::raycast({rearRayPos->position(), -rearRayPos->up()}, far, layerMask);
    measure(front.has_value(), front ? front->distance : 0, rear.has_value(), rear ? rear->distance : 0,
            rear ? rear->normal : Vector3::up());
}

void GroundAngleBase::measure(bool frontHit, float frontDistance, bool rearHit, float rearDistance, const Vector3& rearNormal) {
    // Measured against straight down, so flat ground reads 180 and a 20 degree slope 160, which
    // actualAngle turns back into 20. Without a rear hit the previous angle stays.
    if (rearHit) surfaceAngle = angleBetween(rearNormal, -Vector3::up());
    upHill = (frontHit ? frontDistance : 0.0f) < (rearHit ? rearDistance : 0.0f);
    actualAngle = 180 - surfaceAngle;
    const float t = Mathf::clamp01(actualAngle / 45);
    const float p = rbScript ? rbScript->transform().localEulerAngles().x : 0.0f;
    if (upHill) {
        forwardY = t;
        // On a 20 degree climb a bike parallel to the ground has a pitch of 340, and 360 - 340 -
        // 20 = 0; lifting the nose 30 degrees further gives 30.
        wheelieAngleMinusSurfaceAngle = 360 - p - actualAngle;
    } else {
        forwardY = -t;
        wheelieAngleMinusSurfaceAngle = actualAngle + 360 - p;
    }
    // Uphill the term stops at 0.5, reached at 22.5 degrees, while downhill it can go to -1 at 45
    // degrees.
    forwardY = Mathf::clamp(forwardY, -1, 0.5f);
}

}  // namespace zup::Kelotok
