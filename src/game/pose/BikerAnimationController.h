/*
 * Keeps one rider's riding animation state and declares the two passes that work on it,
 * LangkahFisika from fixedUpdate and LangkahFrame from lateUpdate. Both take dt as an argument, so
 * a caller can also drive them directly with a chosen step. The passes meet only through the
 * fields here: inputs and settings go in, the dynamics carry over between calls, and the rig
 * targets are the output. The small brake getters turn raw settings into effective values
 * according to a class-wide switch. Those switches are static, so flipping one changes every rider
 * at once, while the rest of the state belongs to a single instance.
 */
#pragma once
// Procedural riding animation: no authored clips. Every physics step it
// integrates the rider's body dynamics from the bike's motion (speed, lean,
// braking, wheelies, bumps, vibration, idling, reversing); after the frame's
// updates it places the ten rig targets from the pose anchors of the riding
// state and those dynamics. One sits on every rider rig, local or remote.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
// Named here without their headers, which is enough for handles and pointers. Source that looks
// inside these types has to include their definitions itself.
class Camera;
class RodalajuBikeController;
}

namespace zup::game {

class BikerRigReferences;
class TitikGenggam;

class BikerAnimationController : public Behaviour {
public:
    /// @name References
    ///@{
    Ref<RodalajuBikeController> bikeController;
    // These ten are what the animation writes to; the anchors further down are what it reads from.
    // Swapping the two kinds would make a pose feed on its own result.
    Ref<Transform> hipTarget_rig, spineRootTarget_rig, spineTipTarget_rig, rightLegTarget_rig, leftLegTarget_rig,
        rightLegHint_rig, leftLegHint_rig, rightHandTarget_rig, leftHandTarget_rig, headLookAtTarget_rig;
    Ref<Transform> handlebarReference;
    Ref<TitikGenggam> titikGenggam;
    // The riding states do not all have a full set of anchors. Only the hip has one for being in
    // the air, and the legs have none for high speed, so those body parts must borrow the anchor
    // of another state.
    Ref<Transform> hipIdleTarget, hipNormalSpeedTarget, hipHighSpeedTarget, hipInAirTarget, hipReverseTarget;
    Ref<Transform> spineIdleTarget, spineNormalSpeedTarget, spineHighSpeedTarget, spineReverseTarget;
    Ref<Transform> leftlegIdleTarget, leftlegInMotionTarget, leftlegReverseTarget;
    Ref<Transform> rightlegIdleTarget, rightlegInMotionTarget, rightlegReverseTarget;
    // With these, the handles add up to the same 19 anchors that BikerAnimationTargets holds. They
    // are separate handles: moving a shared Transform is seen through both classes, but pointing
    // one class at another Transform leaves the other class unchanged.
    Ref<Transform> leftHandTarget, rightHandTarget, leftHandReverseTarget, rightHandReverseTarget;
    ///@}

    /// @name Remote and replay input
    ///@{
    bool isNetworkControlled = false;
    float networkSpeed = 0, networkLeanAngle = 0, networkAccelerate = 0;
    // The starting values of this input group describe a rider standing still, upright and on the
    // ground, which is the state before any outside value has been written.
    bool networkIsGrounded = true, networkIsWheelie = false, networkIsBurnout = false;
    float networkHeadYaw = 0, networkHeadPitch = 0;
    float debugThrottleValue = 0;
    ///@}

    /// @name Settings
    ///@{
    bool enableThrottleHand = true;
    float throttleRotateAmount = 20, throttleForwardAmount = 0.02f;
    bool enableMicroSteer = true;
    float microSteerAmount = 0.004f;
    float maxKneeSpread = 0.12f, kneeInwardBias = -0.02f, kneeFrontBackOffset = 0.01f;
    bool enableIdle = true;
    float idleBreathAmount = 0.003f, idleHeadBob = 0.005f;
    bool enableIdleLife = true;
    float idleLookYawAmount = 7, idleLookPitchAmount = 3, idleWeightShift = 0.015f;
    bool enableBreathing = true;
    float breathAmount = 0.006f, breathSpeed = 0.5f;
    bool useReverseLegAnimation = true, keepHandsOnBarWhileReverse = true;
    float reverseHeadTurnAngle = 60, reverseBodyLean = 15, reverseStepHeight = 0.25f, reverseStepDistance = 0.5f,
          reverseStepSpeed = 5;
    // With the defaults, the speeds from tuckStartSpeed to tuckFullSpeed span 30 to 70, a band 40
    // wide. Changing one end alone also changes the width of the band, so tune them as a pair.
    float tuckDownAmount = 0.6f, tuckForwardAmount = 0.5f, tuckSpineBend = 10, tuckShoulderDrop = 20,
          tuckStartSpeed = 30, tuckFullSpeed = 70, tuckHeadTuck = 30, tuckSmoothTime = 0.25f;
    float headTiltCorrection = 0, headYawCorrection = 0, headLeanIntensity = 0.3f, headTurnIntoCorner = 12,
          headTiltIntoCorner = 6;
    bool enablePhysicalHeadTurn = true;
    bool enableCameraLook = true;
    Ref<Transform> lookCameraOverride;
    float cameraLookMaxYaw = 70, cameraLookYawIntensity = 1, cameraLookMaxPitch = 16, cameraLookPitchIntensity = 0.6f,
          cameraLookSpeed = 6;
    bool invertCameraLookYaw = false, invertCameraLookPitch = false;
    bool enableBodyFollowLook = true;
    float bodyFollowYawRatio = 0.35f, bodyFollowPitchRatio = 0.18f, bodyFollowSpeed = 4;
    float maxHeadForwardOnBrake = 0.15f, headRestraintStiffness = 50, headRestraintDamping = 10,
          minHeadToHandlebarDistance = 0.2f;
    float brakeThrowDistance = 0.15f, brakeThrowThreshold = 0.3f, brakeRecoverySpeed = 3, brakeThrowRotation = 5;
    // SkalaRem and BungkukRem return remSkala and remBungkukMaks only while REM_HALUS is on. With
    // it off, they return fixed values and editing these two has no effect on them.
    float remHalus = 0.22f, remSkala = 0.3f, remBungkukMaks = 7;
    float susulPunggung = 0.16f, susulKepala = 0.26f;
    float wheelieLeanBack = 15, wheelieHipRaise = 0, wheelieHipBack = 0.05f, burnoutShake = 0.05f,
          engineVibrationAmount = 0.005f, roadVibrationFreq = 15;
    float momentumStrength = 0.7f, accelLeanBack = 8, decelLeanForward = 5, cornerWeightShift = 0.06f,
          cornerShoulderDrop = 5, bodySmoothTime = 0.15f;
    float springStiffness = 25, springDamping = 2.8f, springInfluence = 0.85f, bumpSensitivity = 2.5f,
          bumpBodyStrength = 0.55f, bumpHeadStrength = 0.35f;
    float wobbleStartKmh = 85, wobbleStrength = 2.5f, wobbleFrequency = 1.8f, anticipationAngle = 9,
          anticipationDecay = 5;
    Vector3 poseHeadPositionOffset, poseHeadRotationOffset, poseLeftLegReversePosOffset, poseRightLegReversePosOffset;
    float maxHipRotOffset = 20, maxSpineRotOffset = 10, normalSpeedThreshold = 1, transitionSpeed = 5;
    bool jedaAnimasi = false;
    /// Hand fatigue: a state machine no rig target reads (kept for its values).
    bool enableHandFatigue = true;
    float fatigueStartTime = 30, fatigueSwitchTime = 10, handLiftAmount = 0.08f, handSlideAmount = 0.05f,
          handRotateAmount = 15, fatigueAnimSpeed = 2;
    ///@}

    /// @name Class-wide switches
    ///@{
    static inline bool KEPALA_IKUT_KAMERA = false;
    // A mutable static with a single copy for the whole program. It cannot be set for one rider
    // alone, so a change for the local rider reaches remote ones too.
    static inline bool KEPALA_TEGAK = true;
    static inline bool KEPALA_GERAK_TAMBAHAN = false;
    static inline float ambangNunduk = 10;
    static inline float rasioNunduk = 0.8f;
    // Read again on each call of the brake getters, so a flip takes effect at the next call
    // without any reset.
    static inline bool REM_HALUS = true;
    static inline bool NIKUNG_LUWES = true;
    ///@}

    /// @name Dynamics (read by other layers and tests)
    ///@{
    float smoothedAccelZ = 0, brakeIntensity = 0, wheelieProgress = 0, reverseHeadTurnProgress = 0;
    // Public and writable, like the other dynamics. These values persist between steps, so a write
    // from outside becomes the starting point of later steps and not just a display value.
    bool isReversing = false;
    float throttleInput = 0, smoothedSteerInput = 0;
    Vector3 gForceOffset, vibrationOffset, headRestraintOffset, headRestraintVelocity;
    float idleTimer = 0, idleIntensity = 0, idleLookYaw = 0, idleLookPitch = 0;
    Vector3 idleHipOffset, idleHeadOffset, idleWeightOffset;
    float brakeThrowProgress = 0, brakeThrowTimer = 0;
    bool isBrakeThrowing = false;
    Vector3 brakeThrowOffset;
    float springBobHip = 0, springBobHead = 0, springPitch = 0, springFwd = 0, bumpCooldown = 0;
    float wobblePhase = 0, wobbleAmpSmoothed = 0, anticipation = 0;
    float currentSpeed = 0, currentLeanAngle = 0, tuckProgress = 0, leanPunggung = 0, leanKepala = 0;
    float headTurnProgress = 0, headLookYaw = 0, headLookPitch = 0, breath = 0;
    ///@}

    bool IsGrounded() const;
    bool IsWheelie() const;
    bool IsBurnout() const;
    // A factor for the brake throw: 0.3 with the default settings while REM_HALUS is on, and 1
    // when it is off, which leaves the throw settings at full size.
    float SkalaRem() const { return REM_HALUS ? remSkala : 1.0f; }
    // A limit chosen by the same switch but independent of remSkala: 7 by default, or a fixed 30
    // when REM_HALUS is off.
    float BungkukRem() const { return REM_HALUS ? remBungkukMaks : 30.0f; }
    // By default 0.15 * 0.3 = 0.045; with REM_HALUS off it is the full 0.15. Use this instead of
    // brakeThrowDistance, or the switch is bypassed.
    float LemparJarak() const { return brakeThrowDistance * SkalaRem(); }
    // By default 5 * 0.3 = 1.5, or the full 5 with REM_HALUS off. It shares its factor with
    // LemparJarak, so distance and rotation shrink in proportion.
    float LemparPutar() const { return brakeThrowRotation * SkalaRem(); }
    float CurrentCamHeadYaw() const { return camHeadYaw_; }
    float CurrentCamHeadPitch() const { return camHeadPitch_; }
    static float EaseInOutCubic(float x);

    /// The physics pass for one step of dt seconds (fixedUpdate calls it).
    void LangkahFisika(float dt);
    /// The frame pass for dt seconds (lateUpdate calls it).
    void LangkahFrame(float dt);

    /// A hook the hands-on-the-handlebar layer fills; none by default.
    static inline Component* (*PasangTanganStang)(BikerAnimationController&) = nullptr;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    float forwardSpeed() const;
    float leanInput() const;
    float maxLean() const;
    Vector3 localVelocity() const;
    void cacheBases();
    void stepHip(float dt, float l);
    void stepSpine(float dt);
    void stepLegs(float dt);
    void stepHead(float dt);
    void stepHands(float dt, float l);
    void stepKnees(float dt, float l);
    bool uprightPoint(Transform& parent, Vector3& out);
    // Returns a borrowed pointer that the caller must not delete. The anchor handles can be empty,
    // so keep the null case in mind when using the result.
    Transform* hipAnchor() const;
    Transform* spineAnchor() const;

    Vector3 lastVelocity_;
    float engineTimer_ = 0, roadTimer_ = 0, burnoutTimer_ = 0;
    // Spring velocities that pair with the public springBobHip, springBobHead, springPitch and
    // springFwd. Resetting a position without its velocity leaves motion that goes on from the old
    // state.
    float springBobHipV_ = 0, springBobHeadV_ = 0, springPitchV_ = 0, springFwdV_ = 0;
    float lastSteerSmoothed_ = 0, anticipationV_ = 0;
    // Each rate has its own field because it must survive from one step to the next; two smoothed
    // values sharing one would disturb each other.
    float smoothedAccelZV_ = 0, brakeIntensityV_ = 0, smoothedSteerV_ = 0, wobbleAmpV_ = 0;
    float smoothedSpeed_ = 0, smoothedSpeedV_ = 0, smoothedLean_ = 0, smoothedLeanV_ = 0;
    float leanPunggungV_ = 0, leanKepalaV_ = 0, tuckV_ = 0, headTurnV_ = 0;
    float camHeadYaw_ = 0, camHeadPitch_ = 0, camHeadYawV_ = 0, camHeadPitchV_ = 0;
    float bodyFollowYawSm_ = 0, bodyFollowPitchSm_ = 0, bodyFollowYawV_ = 0, bodyFollowPitchV_ = 0;
    float breathPhase_ = 0;
    Vector3 hipVel_, spineTipVel_, headVel_, leftKneeVel_, rightKneeVel_;
    Vector3 spineTipBaseLocalPos_, headBaseLocalPos_;
    // Starts as identity, the rotation that changes nothing, so using a base before it has been
    // captured adds no turn.
    Quaternion spineTipBaseLocalRot_ = Quaternion::identity(), spineRootBaseLocalRot_ = Quaternion::identity(),
               headBaseLocalRot_ = Quaternion::identity();
    Vector3 spineRootBaseLocalPos_;
    Vector3 leftReverseInit_, rightReverseInit_, leftKneeInit_, rightKneeInit_;
    bool started_ = false;
    Ref<BikerRigReferences> rigRefKepala_;
    int cariRigKepala_ = 0;
    float fatigueTimer_ = 0;
    float lastNetwork_[6] = {0, 0, 0, 0, 0, 0};
    void BersihkanJaringan();
};

}  // namespace zup::game
