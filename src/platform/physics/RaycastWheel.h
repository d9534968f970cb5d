#pragma once
// A ray-cast wheel on a rigid body: a spring and damper along the body's down
// axis, and tyre forces from slip curves inside a friction circle. Stepped by
// the world before the body.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <optional>

namespace zup {

class Collider;
class RigidBody;
namespace detail { struct WorldImpl; }

/// Tyre force (times the load) against slip: rises to the extremum, falls to the asymptote.
struct WheelFrictionCurve {
    float extremumSlip = 0.12f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.75f;
    float stiffness = 1.0f;

    float evaluate(float slip) const;
    /// A road tyre: full grip at about 12 % slip, three quarters of it once spinning or locked.
    static WheelFrictionCurve forwardDefault() { return {0.12f, 1.0f, 0.8f, 0.75f, 1.0f}; }
    static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// Suspension force along the body's up axis, newtons.
    float force = 0;
    /// Slip ratio: (wheel surface speed - ground speed) / ground speed, the speed floored at
    /// 1 m/s. While the tyre holds, the slip its force needs on the curve's rising side.
    float forwardSlip = 0;
    /// Sideways slip angle, radians, the forward speed floored at 1 m/s; while the tyre
    /// holds, the angle its force needs.
    float sidewaysSlip = 0;
    Collider* collider = nullptr;
};

class RaycastWheel {
public:
    /// A wheel on body whose centre, at full compression, is localPosition in the body's frame.
    RaycastWheel(RigidBody& body, const Vector3& localPosition);
    ~RaycastWheel();
    RaycastWheel(const RaycastWheel&) = delete;
    RaycastWheel& operator=(const RaycastWheel&) = delete;

    /// @name Geometry and suspension (negative or non-finite values are logged and ignored)
    ///@{
    void setLocalPosition(const Vector3& local) { localPosition_ = local; }
    Vector3 localPosition() const { return localPosition_; }
    void setRadius(float radius);
    float radius() const { return radius_; }
    /// Travel below the mount, metres.
    void setSuspensionDistance(float distance);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSpring(float spring);
    float spring() const { return spring_; }
    void setDamper(float damper);
    float damper() const { return damper_; }
    /// Rest point along the travel: 0 fully extended, 1 fully compressed (clamped).
    void setTargetPosition(float target);
    float targetPosition() const { return targetPosition_; }
    /// Mass of the wheel itself, for its spin inertia.
    void setMass(float mass);
    float mass() const { return mass_; }
    void setDampingRate(float rate);
    float dampingRate() const { return dampingRate_; }
    void setForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
    const WheelFrictionCurve& forwardFriction() const { return forwardFriction_; }
    void setSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }
    const WheelFrictionCurve& sidewaysFriction() const { return sidewaysFriction_; }
    /// Layer whose collision row decides what the wheel's ray can hit.
    void setLayer(int layer);
    int layer() const { return layer_; }
    ///@}

    /// @name Drive
    ///@{
    /// Newton metres; positive drives forward.
    void setMotorTorque(float torque) { motorTorque_ = torque; }
    float motorTorque() const { return motorTorque_; }
    /// Newton metres, not negative.
    void setBrakeTorque(float torque);
    float brakeTorque() const { return brakeTorque_; }
    /// Degrees about the body's up axis.
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }
    float steerAngle() const { return steerAngle_; }
    ///@}

    /// @name State after the last step
    ///@{
    /// Revolutions per minute.
    float rpm() const;
    bool isGrounded() const { return hit_.has_value(); }
    std::optional<WheelHit> groundHit() const { return hit_; }
    /// Compression in metres (0 fully extended).
    float compression() const { return compression_; }
    /// The share of the body's weight this wheel carries.
    float sprungMass() const { return sprungMass_; }
    /// Wheel centre and rotation (steer and spin included).
    PhysicsPose worldPose() const;
    ///@}

    RigidBody* body() const { return body_; }
    void setUserData(void* data) { userData_ = data; }
    void* userData() const { return userData_; }

private:
    friend struct detail::WorldImpl;

    /// Casts the wheel's ray and works out the suspension force from the body's motion before
    /// this step's gravity (which the sprung load already carries).
    void update(float dt, float sprungMass, int wheelsOnBody, const Vector3& gravity);
    /// Applies the suspension; run after every wheel's update, so no wheel sees another's push.
    void applyForces();
    /// One pass of the tyre friction and the brake against the body's current motion; the
    /// world runs a few passes over all wheels after gravity so that grip can hold a parked body.
    void solveTyre();
    /// The road's push along the tyre and the brake's hold on the spin, solved together.
    void solveRolling(float forwardLimit, float pointCompliance);
    void finishStep(float dt);
    static float pointCompliance(const RigidBody& body, const Vector3& point, const Vector3& direction);
    static float gripLimit(const WheelFrictionCurve& curve, float slip);
    static float slipRatio(float surfaceSpeed, float groundSpeed);
    static float slipAngle(float sideSpeed, float groundSpeed);
    /// The slip a holding tyre needs for a force (a share of its load) on the curve's rising side.
    static float holdingSlip(const WheelFrictionCurve& curve, float share);
    void forgetBody(const RigidBody* body);

    RigidBody* body_;
    Vector3 localPosition_;
    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    float spring_ = 35000.0f;
    float damper_ = 4500.0f;
    float targetPosition_ = 0.5f;
    float mass_ = 20.0f;
    float dampingRate_ = 0.25f;
    WheelFrictionCurve forwardFriction_ = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction_ = WheelFrictionCurve::sidewaysDefault();
    int layer_ = 0;
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    float angularVelocity_ = 0;  // radians per second
    float spinAngle_ = 0;        // radians
    float compression_ = 0;
    float sprungMass_ = 0;
    std::optional<WheelHit> hit_;
    struct TyreState {
        Vector3 forward, sideways, point;
        float inertia = 1;
        float shares = 1;                       // the tyres on the body
        float load = 0;                         // the suspension's impulse this step
        float forwardLimit = 0, sideLimit = 0;  // grip impulses for this step
        float brakeLimit = 0;                   // the brake's angular impulse for this step
        float forwardImpulse = 0, sideImpulse = 0, brakeImpulse = 0;
    };
    TyreState tyre_;
    float sideShare_ = 0;  // the share of its side grip the tyre used last step
    bool steppedNow_ = false;
    Vector3 pendingImpulse_;
    Vector3 pendingPoint_;
    void* userData_ = nullptr;
};

}  // namespace zup
