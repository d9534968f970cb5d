#pragma once
// Helpers of the earlier family that keep the bike upright: roll corrections,
// an anti-spin yaw torque and, with safe wheelies, a pitch torque measured
// against the slope that GroundAngle finds with two downward rays.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class Rigidbody;
class RigidBody;
class Transform;
namespace Kelotok {

class CrashBase;
class GroundAngleBase;
class InputBase;
class RB_ControllerBase;

class AutoLevelingBase : public Behaviour {
public:
    float autoLevelForce = 2;
    bool safeWheelies = false;
    float antiLoopStrength = 10;
    float maxWheelieAngle = 45;
    float maxAngleMultiplier = 1.25f;
    float dotForAutoLevel = 0.2f;
    float antiSpinTorque = 5;
    Ref<Rigidbody> rb;
    Ref<RB_ControllerBase> rbController;
    Ref<InputBase> inputs;
    Ref<CrashBase> crashScript;
    Ref<GroundAngleBase> groundAngle;
    Vector3 flatFwd, flatRight;
    float forwardDot = 0, rightDot = 0;
    float forwardAngle = 0;
    float upAngularVelocity = 0;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void AutoLevel(RigidBody& body);

protected:
    explicit AutoLevelingBase(bool networked) : networked_(networked) {}
    bool acts() const;
    const bool networked_;
};

class AutoLeveling final : public AutoLevelingBase {
public:
    AutoLeveling() : AutoLevelingBase(false) {}
};

class AutoLevelingNet final : public AutoLevelingBase {
public:
    AutoLevelingNet() : AutoLevelingBase(true) {}
};

class GroundAngleBase : public Behaviour {
public:
    uint32_t layerMask = 1;  // the default layer
    Ref<Transform> frontRayPos, rearRayPos;
    Ref<RB_ControllerBase> rbScript;
    Ref<AutoLevelingBase> autoLeveler;
    bool upHill = false;
    float surfaceAngle = 0;
    float actualAngle = 0;
    float forwardY = 0;
    float wheelieAngleMinusSurfaceAngle = 0;

    void start() override;
    void update() override;
    /// The slope terms from the two ray distances and the rear normal (public for tests).
    void measure(bool frontHit, float frontDistance, bool rearHit, float rearDistance, const Vector3& rearNormal);

protected:
    GroundAngleBase() = default;
};

class GroundAngle final : public GroundAngleBase {};
class GroundAngleNet final : public GroundAngleBase {};

}  // namespace Kelotok
}  // namespace zup
