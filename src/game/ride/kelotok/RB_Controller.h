#pragma once
// The earlier bike family's controller: drives one bike through wheel
// colliders (rear at index 0, front at 1), with gears, lean and wheelie
// torques. Speeds are entered in mph and held in m/s after start.
// RB_ControllerNet adds the body's stream and the smoothing of remote copies.
#include <deque>
#include <memory>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/net/NetStream.h"

namespace zup {
class AudioSource;
class Rigidbody;
class Transform;
class WheelCollider;
namespace Kelotok {

class InputBase;
class IK;
class NitrousBase;

enum class WheelRotationAxis { X = 0, Y = 1, Z = 2 };

class RB_ControllerBase : public Behaviour {
public:
    WheelRotationAxis wheelRotationAxis = WheelRotationAxis::X;
    bool enableStoppiesBETA = true;
    float firstGearTorque;
    float topGearTorque = 350;
    bool isAutomatic = false;
    bool useKmph = false;
    float maxSpeed;
    float maxReverseSpeed = 3;
    float msToMph = 2.237f, msToKmph = 3.6f;
    int numGears = 6;
    int currentGear = 1;
    bool useEngineBraking = true;
    float engineBrakingDrag = 0.25f;
    float frontBrakeTorque = 350, backBrakeTorque = 350;
    float LeanSteerAmount = 2.5f;
    float maxLeanAngle = 45;
    float minLeanTorque = 0.1f, maxLeanTorque = 2;
    float speedForMaxLean = 50;
    float minSteerAngle = 5, maxSteerAngle = 25;
    float speedForMinSteer = 50;
    float steerLeanTorque = 0.5f;
    float wheelieTorque = 750;
    float stoppieTorque = 1500;
    float backFlipTorque = 500;
    float inAirSpinTorque = 500;
    std::vector<Ref<WheelCollider>> wheelColliders;
    std::vector<Ref<Transform>> wheels;
    Ref<Transform> forkPivot;
    Ref<Transform> cog;
    float lowPitch = 1, highPitch = 3;
    /// The engine sound; a bike without one never shifts and never updates rpm.
    std::shared_ptr<AudioSource> sound;

    Ref<Rigidbody> rb;
    Ref<InputBase> inputs;
    Ref<NitrousBase> nitrousScript;
    float maxLeanRight = 0, maxLeanLeft = 0;
    bool isGrounded = false;
    bool isCrashed = false;
    bool reversing = false;
    float ogTorque = 0;
    float torqueDifference = 0;
    float currentSpeed = 0;
    float rpm = 0;
    float currentGearPercent = 0;
    float wheelRPM = 0;
    float currentLeanTorque = 0;
    float ogWheelieTorque = 0;
    float ogDrag = 0;

    /// Pitch in [300, 355) degrees while faster than 2.0533278 m/s.
    bool IsStanding() const;
    /// The drive torque of the current gear and speed, before nitrous and the speed cap.
    float gearTorque() const;

    void start() override;
    void update() override;
    void fixedUpdate() override;

protected:
    explicit RB_ControllerBase(bool networked);
    virtual void findRiderIk() {}
    virtual void setRiderCrashed(bool crashed) {}
    virtual void afterFrame(float dt) {}
    void steer(float dt);
    void brakes();
    void engine(float dt);
    void wheelMeshes(float dt);
    WheelCollider* wheelAt(size_t i) const;
    const bool networked_;
};

class RB_Controller final : public RB_ControllerBase {
public:
    RB_Controller() : RB_ControllerBase(false) {}
};

class RB_ControllerNet final : public RB_ControllerBase {
public:
    RB_ControllerNet() : RB_ControllerBase(true) {}
    float lerpSpeed = 10;
    Ref<IK> ikScript;
    std::vector<Quaternion> wheelRotations, targetWheelRotations;
    Vector3 targetPosition;
    Quaternion targetRotation;
    std::deque<Vector3> positionBuffer;
    std::deque<Quaternion> rotationBuffer;

    void start() override;
    void onDestroy() override;
    /// The owner's stream record: position, rotation, velocity, one rotation per wheel.
    void writeStream(NetStreamWriter& stream);
    /// A peer's record; a record with a bad number or a zero rotation is dropped whole.
    void readStream(NetStreamReader& stream);

protected:
    void findRiderIk() override;
    void setRiderCrashed(bool crashed) override;
    void afterFrame(float dt) override;

private:
    int streamToken_ = 0;
};

}  // namespace Kelotok
}  // namespace zup
