#pragma once
// The car controller kit's driving component: four ray-cast wheels on the car's
// rigid body, a simple engine with a gearbox, brake and handbrake lights. Touch
// buttons and keys feed it through the seven input operations only.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zup {

class GameObject;
class Rigidbody;
class WheelCollider;

class VehicleDrive : public Behaviour {
public:
    /// Front wheels steer, rear wheels drive; each may be missing.
    Ref<WheelCollider> frontLeft, frontRight, rearLeft, rearRight;
    Ref<GameObject> brakeLights, handbrakeLight;
    float maxSteerAngle = 32;
    /// Torque at the wheels in first gear, newton metres per driven wheel: under what the rear
    /// tyres can put down, so a car pulls away without spinning them.
    float motorTorque = 750;
    /// Per wheel: a firm stop short of locking the tyres.
    float brakeTorque = 600;
    float handbrakeTorque = 6000;
    /// Engine braking per wheel with no pedal pressed.
    float coastTorque = 250;
    float maxSpeed = 30;
    /// Forward gear ratios relative to first; gear 0 is reverse.
    std::vector<float> gearRatios{1.0f, 0.72f, 0.55f, 0.44f, 0.37f};
    float reverseRatio = 0.8f;
    /// Sideways grip on the rear wheels while the handbrake drifts.
    float driftStiffness = 0.45f;

    /// @name The seven operations
    ///@{
    void setThrottle(bool pressed);
    void setBrake(bool pressed);
    /// -1 full left to 1 full right, clamped, times maxSteerAngle.
    void steer(float direction);
    void setHandbrake(bool pressed);
    void shiftUp();
    void shiftDown();
    void toggleEngine();
    ///@}

    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steer_; }
    float handbrakeInput() const { return handbrake_; }
    bool engineOn() const { return engineOn_; }
    /// 1 to gearRatios.size() forward, -1 reverse.
    int gear() const { return gear_; }
    bool drifting() const { return drifting_; }
    /// Engine speed 0..1 of the gear's band, from the driven wheels.
    float engineSpeed() const { return engineSpeed_; }
    /// The driven wheels' mean surface speed, metres per second (the car's without them).
    float drivenWheelSpeed() const;
    /// Strongest tyre slip of the grounded wheels.
    float tyreSlip() const;
    /// Speed along the car's forward axis, metres per second.
    float forwardSpeed() const;

    /// The car's body: on this object or the nearest above.
    Rigidbody* vehicleRigidbody() const;

    void fixedUpdate() override;
    void onDisable() override;

private:
    void lights();
    void drift(bool on);
    float throttle_ = 0, brake_ = 0, steer_ = 0, handbrake_ = 0, engineSpeed_ = 0;
    int gear_ = 1;
    bool engineOn_ = true, drifting_ = false;
};

}  // namespace zup
