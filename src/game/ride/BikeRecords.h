#pragma once
// The settings records a bike template carries for its controller.
#include <cstdint>
#include <memory>
#include <string>
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/AnimationCurve.h"
#include "platform/physics/PhysicsTypes.h"

namespace zup {

class Transform;
class GameObject;
class RideBody;
class AudioSource;

/// The six input floats of a bike; written only by provideInput and TeleportTo.
struct BikeInput {
    float Accelerate = 0;
    float Reverse = 0;  // brake, and reverse when stopped
    float HandBrake = 0;
    float SteeringLeft = 0;
    float SteeringRight = 0;
    float Wheelie = 0;
};

struct BikeSettings {
    uint32_t drivableLayerMask = PhysicsLayers::kAllLayers;
    float maxSpeed = 80;
    float reverseMaxSpeed = 3;
    float acceleration = 10;
    float reverseAcceleration = 5;
    float deceleration = 40;
    float handBrakeDeceleration = 10;
    float maxTurnAngle = 20;
    bool useLerpTurning = false;
    float turnLerpSpeed = 5;
    float steerInputResponse = 6;
    float steeringAnimationSpeed = 5;
    bool canSteerInAir = false;
    bool canLeanInAir = false;
    float turnSpeedInAir = 50;
    float maxLeanAngle = 40;
    float leaningAnimationSpeed = 5;
    float leanResponseSpeed = 5.5f;
    float frictionCoefficient = 0.5f;
    float highSpeedGrip = 0.55f;
    float driftFrictionFactor = 0.5f;
    float driftTurnFactor = 2;
    float turnStabilizeMaxSpeed = 40;
    float rollingResistance = 1;
    float gravity = 9.81f;
    float burnoutRotationSpeed = 10;
    float burnoutSmoothness = 1;
    float maxWheelieAngle = 50;
    float wheelieTorque = 210;
    float wheelieGravityTorque = 78;
    float wheelieDamping = 2.85f;
    float wheelieDropMultiplier = 3.3f;
    float wheelieBalanceAssist = 0.52f;
    Ref<Transform> riderCounterRotateTarget;
    float riderCounterRotateAmount = 0.6f;
    bool enableStoppie = true;
    float maxStoppieAngle = 30;
    float stoppieTorque = 170;
    float stoppieGravityTorque = 95;
    float stoppieDamping = 3.2f;
    float stoppieMinSpeedRatio = 0.32f;
    float alignRotatorSpeed_Ground = 10;
    float alignRotatorSpeed_Air = 5;
};

/// Curves over a normalised input; flat tangents at every key.
struct BikeCurves {
    BikeCurves();
    AnimationCurve AccelerationCurve;
    AnimationCurve ReverseAccelerationCurve;
    AnimationCurve SteeringCurve;
    AnimationCurve FrictionCurve;
    AnimationCurve LeanCurve;
    AnimationCurve HighSpeedTurnDamper;
};

/// The bike's node tree; handles read as none once a node is destroyed.
struct BikeReferences {
    Ref<Transform> Rotator;
    Ref<Transform> WheelieTransform;
    Ref<Transform> LeanTransform;
    Ref<Transform> FrontWheelParent;
    Ref<Transform> RearWheelParent;
    Ref<Transform> FrontWheel;
    Ref<Transform> RearWheel;
    Ref<Transform> BikeSteering;
    Ref<Transform> BikeModel;
    Ref<RideBody> BikeRb;
    /// Name of a template registered with Resources; empty means none.
    std::string skidmarksPrefab;
    std::string tireSmokePrefab;
};

struct BikeGeometry {
    float FrontWheelRadius = 0.5f;
    float RearWheelRadius = 0.5f;
    float RearWheelWidth = 0.5f;
    float FrontWheelAngle = 15;
    float RearWheelAngle = 0;
};

struct BikeSuspension {
    float SpringForce = 100;
    float DamperForce = 10;
    float groundStickFactor = 0.2f;
    float MaxCompression = 0.5f;
};

/// A copied record gets sources of its own playing the same clips, so one bike's
/// shift sound never holds back another's.
struct BikeAudio {
    BikeAudio() = default;
    BikeAudio(const BikeAudio& other);
    BikeAudio& operator=(const BikeAudio& other);
    std::shared_ptr<AudioSource> engineSound;
    std::shared_ptr<AudioSource> gearShiftSound;
    std::shared_ptr<AudioSource> SkidSound;
};

/// Listeners belong to one bike: a copied record starts without any.
struct BikeEvents {
    BikeEvents() = default;
    BikeEvents(const BikeEvents&) {}
    BikeEvents& operator=(const BikeEvents&) { return *this; }
    Event<> OnTakeOff;
    Event<> OnGrounded;
    Event<> OnGearChange;
};

}  // namespace zup
