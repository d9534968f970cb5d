/*
 * Poses a rider on a bike by moving the targets of an IK rig. The fixed step turns the bike's
 * velocity into braking, spring, vibration, idle and reverse-step values held in fields; the frame
 * step smooths speed and lean, works out tuck and look angles, then places hip, spine, feet, head,
 * hands and knees from those fields. The fixed step in turn reads the currentSpeed the last frame
 * step wrote. start() must run before both, as it records the rest positions the targets are built
 * from.
 */
#include "game/pose/BikerAnimationController.h"

#include <cmath>
#include <iterator>

#include "game/pose/BikerRigReferences.h"
#include "game/pose/PustakaPose.h"
#include "game/pose/TitikGenggam.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace zup::game {

namespace {

constexpr float kInf = Mathf::Infinity;

// v carries the smoothing speed from call to call, so each smoothed value needs a velocity field
// of its own. The floor keeps a zero or negative time from reaching smoothDamp.
float damp(float x, float target, float& v, float t, float dt) {
    return Mathf::smoothDamp(x, target, v, std::max(t, 0.0001f), kInf, dt);
}
Vector3 damp(const Vector3& x, const Vector3& target, Vector3& v, float t, float dt) {
    return Vector3::smoothDamp(x, target, v, std::max(t, 0.0001f), kInf, dt);
}
// The clamp lets callers pass a rate times dt: in a long step of 0.2 s a rate of 10 gives 2, taken
// as 1, so the value lands on b instead of overshooting.
float lerpc(float a, float b, float t) { return a + (b - a) * Mathf::clamp01(t); }
Vector3 lerpc(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::clamp01(t); }
float noise(float u, float w) { return Mathf::perlinNoise(u, w); }
Quaternion eul(float x, float y, float z) { return Quaternion::euler(x, y, z); }
/// The lean share: 0 when the maximum is (near) zero, so a bike set to never lean gives no NaN.
float share(float lean, float max) { return std::fabs(max) <= 0.001f ? 0.0f : lean / max; }

}  // namespace

// The halves meet at 0.5: x = 0.25 gives 0.0625 and x = 0.75 gives 0.9375. x is not clamped, so
// callers pass 0 to 1.
float BikerAnimationController::EaseInOutCubic(float x) {
    return x < 0.5f ? 4 * x * x * x : 1 - std::pow(2 - 2 * x, 3.0f) / 2;
}

bool BikerAnimationController::IsGrounded() const {
    if (isNetworkControlled) return networkIsGrounded;
    return bikeController && bikeController->bikeIsGrounded;
}
bool BikerAnimationController::IsWheelie() const {
    if (isNetworkControlled) return networkIsWheelie;
    return bikeController && bikeController->isDoingWheelie;
}
bool BikerAnimationController::IsBurnout() const {
    if (isNetworkControlled) return networkIsBurnout;
    return bikeController && bikeController->isDoingBurnout;
}

// Signed along the bike's own forward axis: negative means rolling backwards, which the reverse
// pose relies on.
float BikerAnimationController::forwardSpeed() const {
    if (isNetworkControlled) return networkSpeed;
    return bikeController ? bikeController->localBikeVelocity.z : 0.0f;
}
float BikerAnimationController::leanInput() const {
    if (isNetworkControlled) return networkLeanAngle;
    return bikeController ? bikeController->currentLeanAngle : 0.0f;
}
// Taken from the bike for a network rider too, whose received lean angle is divided by this limit.
float BikerAnimationController::maxLean() const {
    return bikeController ? bikeController->bikeSettings.maxLeanAngle : 45.0f;
}
// Has no network branch: braking, springs and bumps of a network rider come from the velocity of
// the bike object here, not from networkSpeed.
Vector3 BikerAnimationController::localVelocity() const {
    return bikeController ? bikeController->localBikeVelocity : Vector3{};
}

// Must run before anything moves the targets, since later steps add their offsets to these local
// values. A target without a parent is skipped, because its base is later read in the parent's
// space.
void BikerAnimationController::cacheBases() {
    auto base = [](const Ref<Transform>& t, Vector3& pos, Quaternion& rot) {
        if (t && t->parent()) {
            pos = t->localPosition();
            rot = t->localRotation();
        }
    };
    base(spineTipTarget_rig, spineTipBaseLocalPos_, spineTipBaseLocalRot_);
    base(spineRootTarget_rig, spineRootBaseLocalPos_, spineRootBaseLocalRot_);
    base(headLookAtTarget_rig, headBaseLocalPos_, headBaseLocalRot_);
    if (leftlegReverseTarget) leftReverseInit_ = leftlegReverseTarget->localPosition();
    if (rightlegReverseTarget) rightReverseInit_ = rightlegReverseTarget->localPosition();
}

void BikerAnimationController::start() {
    cacheBases();
    if (leftLegHint_rig) {
        // The untouched position is stored first; stepKnees adds the same two offsets to it, so
        // the smoothing starts where it aims at zero lean.
        leftKneeInit_ = leftLegHint_rig->localPosition();
        leftLegHint_rig->setLocalPosition(leftKneeInit_ + Vector3{kneeInwardBias, 0, kneeFrontBackOffset});
    }
    if (rightLegHint_rig) {
        rightKneeInit_ = rightLegHint_rig->localPosition();
        rightLegHint_rig->setLocalPosition(rightKneeInit_ + Vector3{kneeInwardBias, 0, kneeFrontBackOffset});
    }
    // Puts the hip straight on its idle anchor, so the first frames don't show it gliding in from
    // elsewhere.
    if (hipTarget_rig && hipIdleTarget)
        hipTarget_rig->setPositionAndRotation(hipIdleTarget->position(), hipIdleTarget->rotation());
    if (auto pustaka = PustakaPose::Muat(); pustaka && pustaka->koreksiGenggam) {
        if (!getComponent<TitikGenggam>()) gameObject().addComponent<TitikGenggam>();
    }
    // An optional hook, called after the bases are stored, so what it moves does not change them.
    if (PasangTanganStang) PasangTanganStang(*this);
    started_ = true;
}

void BikerAnimationController::BersihkanJaringan() {
    // A peer's non-finite value would stick in the smoothing for good: keep the last finite one.
    float* nilai[] = {&networkSpeed, &networkLeanAngle, &networkAccelerate, &networkHeadYaw, &networkHeadPitch, &debugThrottleValue};
    // Each value shares its index with its slot in lastNetwork_, so a value added to the list
    // needs a slot there as well.
    for (size_t i = 0; i < std::size(nilai); ++i) {
        if (std::isfinite(*nilai[i])) lastNetwork_[i] = *nilai[i];
        else *nilai[i] = lastNetwork_[i];
    }
}

void BikerAnimationController::fixedUpdate() { LangkahFisika(Time::fixedDeltaTime()); }

void BikerAnimationController::lateUpdate() { LangkahFrame(Time::deltaTime()); }

void BikerAnimationController::LangkahFisika(float dt) {
    // dt divides the velocity change below, so a zero step must leave here.
    if (!bikeController || dt <= 0) return;
    BersihkanJaringan();
    // 1. Accelerations.
    const Vector3 v = localVelocity();
    // Change of bike-local velocity per second: going from 5 to 4.8 m/s in a 0.02 s step gives a.z
    // = -10.
    const Vector3 a = (v - lastVelocity_) / dt;
    lastVelocity_ = v;
    smoothedAccelZ = damp(smoothedAccelZ, a.z, smoothedAccelZV_, 0.1f, dt);
    // 2. Brake intensity: 20 m/s² of deceleration is full braking.
    if (REM_HALUS) brakeIntensity = damp(brakeIntensity, Mathf::clamp01(smoothedAccelZ / -20), brakeIntensityV_, remHalus, dt);
    else brakeIntensity = Mathf::clamp01(a.z / -20);
    // 3-4.
    const bool wheelie = IsWheelie();
    // Rises at rate 3 and falls at rate 5, so the rider comes down from a wheelie pose faster than
    // he enters it.
    wheelieProgress = lerpc(wheelieProgress, wheelie ? 1.0f : 0.0f, dt * (wheelie ? 3.0f : 5.0f));
    // The margin of 0.5 m/s keeps a small backward roll, such as settling at a stop, from starting
    // the reverse pose.
    isReversing = currentSpeed < -0.5f && !IsBurnout() && useReverseLegAnimation;
    reverseHeadTurnProgress = lerpc(reverseHeadTurnProgress, isReversing ? 1.0f : 0.0f, 4 * dt);
    // 5. A rolling rider keeps a little throttle.
    float throttle = isNetworkControlled ? networkAccelerate : bikeController->bikeInput.Accelerate;
    // At 25 m/s with the grip released this gives 0.3 * 0.5 = 0.15; from 50 m/s on it stays at
    // 0.3.
    if (throttle < 0.01f && std::fabs(v.z) > 1) throttle = 0.3f * std::min(std::fabs(v.z) / 50, 1.0f);
    throttleInput = Mathf::clamp01(throttle);
    // 6.
    smoothedSteerInput = damp(smoothedSteerInput, static_cast<float>(bikeController->CurrentSteerInput), smoothedSteerV_, 0.12f, dt);
    // 7. G-forces.
    Vector3 g;
    if (REM_HALUS) {
        // Braking moves the body forward by 0.01 per m/s²: -10 gives 0.1 and -15 or harder gives
        // the cap of 0.15, before remSkala.
        if (smoothedAccelZ < -1) g.z = Mathf::clamp(-0.01f * smoothedAccelZ, 0, 0.15f) * remSkala;
    } else if (a.z < -1) {
        g.z = Mathf::clamp(-0.01f * a.z, 0, 0.15f);
    }
    // Grows with both speed and steering, against the steering side: 20 m/s at steer 1 gives
    // -0.05.
    g.x = std::fabs(currentSpeed) / 40 * smoothedSteerInput * -0.1f;
    gForceOffset = lerpc(gForceOffset, g, 10 * dt);
    // 8. Vibrations.
    const float kmh = std::fabs(currentSpeed) * 3.6f;
    // The noise clocks advance with speed, 60 units a second from 100 km/h on for the engine, so
    // the shaking stands still when the bike does.
    engineTimer_ += dt * std::min(kmh / 100, 1.0f) * 2 * 30;
    roadTimer_ += std::min(kmh / 80, 1.0f) * dt * roadVibrationFreq;
    float s = 0;
    if (IsBurnout()) {
        // The burnout shake has its own clock, because the two above hardly advance while the bike
        // spins its wheel on the spot.
        burnoutTimer_ += 20 * dt;
        s = (noise(burnoutTimer_, 0) - 0.5f) * burnoutShake;
    }
    // Separate noise coordinates keep the three from moving in step; the 0.5 taken off below
    // centres them around zero.
    const float p = noise(engineTimer_, 0), q = noise(0, engineTimer_), r = noise(roadTimer_, 10);
    vibrationOffset = {s + ((p - 0.5f) * 0.3f + (r - 0.5f)) * engineVibrationAmount, (q - 0.5f) * engineVibrationAmount, 0};
    // 9. Head restraint.
    if (headLookAtTarget_rig && handlebarReference) {
        // World positions, so the restraint offset built from them is a world vector; stepHead
        // turns it into the parent's space before adding it.
        const Vector3 head = headLookAtTarget_rig->position();
        const Vector3 bar = handlebarReference->position();
        const float d = Vector3::distance(head, bar);
        if (d < minHeadToHandlebarDistance) {
            const Vector3 diff = head - bar;
            // Head and bar at the same point have no direction between them; a zero vector avoids
            // dividing by zero and leaves just the pull back to no offset.
            const Vector3 n = diff.magnitude() <= 1e-5f ? Vector3{} : diff / diff.magnitude();
            // A damped spring towards the missing distance: with a minimum of 0.4 and a distance
            // of 0.3 it aims at an offset of 0.1 away from the bar. Velocity is updated before the
            // offset that uses it.
            headRestraintVelocity += ((n * (minHeadToHandlebarDistance - d) - headRestraintOffset) * headRestraintStiffness -
                                      headRestraintVelocity * headRestraintDamping) * dt;
            headRestraintOffset += headRestraintVelocity * dt;
        } else {
            // Out of range, offset and velocity fade together, so the head drifts back and the
            // next contact doesn't start with old speed.
            headRestraintOffset = lerpc(headRestraintOffset, Vector3{}, 5 * dt);
            headRestraintVelocity = lerpc(headRestraintVelocity, Vector3{}, 5 * dt);
        }
        if (brakeIntensity > 0.1f && headRestraintOffset.z > brakeIntensity * maxHeadForwardOnBrake) {
            headRestraintOffset.z = brakeIntensity * maxHeadForwardOnBrake;
            // Without this the speed gathered so far would carry the offset over the cap again in
            // the next step.
            headRestraintVelocity.z = std::min(headRestraintVelocity.z, 0.0f);
        }
    }
    // 10. Idle.
    if (enableIdle) {
        const bool idle = std::fabs(currentSpeed) < 0.1f && IsGrounded() && !isReversing && !wheelie && !IsBurnout();
        idleIntensity = lerpc(idleIntensity, idle ? 1.0f : 0.0f, 3 * dt);
        if (idleIntensity > 0.01f) {
            // The clock runs just while idling shows. The sine rates differ, so breathing, sway
            // and head bob don't fall into one visible beat.
            const float t = idleTimer += dt;
            const float I = idleIntensity;
            idleHipOffset = {I * 0.005f * std::sin(0.5f * t), I * idleBreathAmount * (std::sin(t) + 0.3f * std::sin(2.3f * t)),
                             I * 0.002f * std::sin(0.35f * t)};
            idleHeadOffset = {I * 0.3f * idleHeadBob * std::sin(0.8f * t), I * idleHeadBob * std::sin(1.2f * t), 0};
            if (enableIdleLife) {
                // Slow noise rather than a sine, so the glances have no rhythm. Centred noise
                // stays within half a unit, which makes the reach half of idleLookYawAmount to
                // either side.
                idleLookYaw = (noise(0.055f * t, 2.1f) - 0.5f) * idleLookYawAmount * I;
                idleLookPitch = (noise(3.7f, 0.045f * t) - 0.5f) * idleLookPitchAmount * I;
                idleWeightOffset = {idleWeightShift * (noise(0.07f * t, 5) - 0.5f) * 2 * I, 0,
                                    idleWeightShift * (noise(6, 0.06f * t) - 0.5f) * 2 * 0.5f};
            }
        } else {
            // What is left of the offsets fades out here instead of being cut, so leaving idle
            // shows no jump.
            const float k = 5 * dt;
            idleHipOffset = lerpc(idleHipOffset, Vector3{}, k);
            idleHeadOffset = lerpc(idleHeadOffset, Vector3{}, k);
            idleLookYaw = lerpc(idleLookYaw, 0, k);
            idleLookPitch = lerpc(idleLookPitch, 0, k);
            idleWeightOffset = lerpc(idleWeightOffset, Vector3{}, k);
        }
    }
    // 11. Reverse steps move the reverse leg anchors.
    if (isReversing && useReverseLegAnimation) {
        // The foot lifts while the sine is positive and stays at its base height for the other
        // half. During the lift the cosine falls from 1 to -1, so the foot swings back in the air
        // and comes forward again on the ground. The right leg runs half a cycle later. Positions
        // start from the stored base, so nothing adds up over time.
        const float phi = Time::time() * reverseStepSpeed;
        auto step = [&](const Ref<Transform>& anchor, const Vector3& init, const Vector3& off, float ph) {
            if (anchor)
                anchor->setLocalPosition(init + off + Vector3{0, std::max(0.0f, std::min(std::sin(ph), 1.0f)) * reverseStepHeight,
                                                              std::cos(ph) * reverseStepDistance});
        };
        step(leftlegReverseTarget, leftReverseInit_, poseLeftLegReversePosOffset, phi);
        step(rightlegReverseTarget, rightReverseInit_, poseRightLegReversePosOffset, phi + Mathf::PI);
    }
    // 12. Brake throw.
    if (brakeIntensity > brakeThrowThreshold && IsGrounded() && !isReversing && currentSpeed > 1) {
        brakeThrowTimer += 5 * dt;
        isBrakeThrowing = true;
        // The share of braking above the threshold: with a threshold of 0.4, an intensity of 0.7
        // gives 0.3 / 0.6 = 0.5. This eases towards it, so a short tap on the brake barely moves
        // the body.
        brakeThrowProgress = lerpc(brakeThrowProgress,
                                   Mathf::clamp01((brakeIntensity - brakeThrowThreshold) / (1 - brakeThrowThreshold)), 8 * dt);
        brakeThrowOffset = {0, std::sin(2 * brakeThrowTimer) * 0.02f * brakeThrowProgress, brakeThrowDistance * SkalaRem() * brakeThrowProgress};
    } else if (isBrakeThrowing) {
        brakeThrowProgress = lerpc(brakeThrowProgress, 0, dt * brakeRecoverySpeed);
        brakeThrowOffset = lerpc(brakeThrowOffset, Vector3{}, dt * brakeRecoverySpeed);
        // The fade only nears zero, so the throw is ended by hand once below 0.01.
        if (brakeThrowProgress < 0.01f) {
            isBrakeThrowing = false;
            brakeThrowProgress = 0;
            brakeThrowOffset = {};
        }
    }
    // Hand fatigue: a cruise timer only; no target reads it.
    if (enableHandFatigue) {
        const bool cruise = IsGrounded() && currentSpeed > 3 && brakeIntensity < 0.5f && wheelieProgress < 0.3f && !isReversing;
        fatigueTimer_ = cruise ? fatigueTimer_ + dt : 0;
        if (fatigueTimer_ > fatigueStartTime + fatigueSwitchTime / std::max(fatigueAnimSpeed, 0.01f)) fatigueTimer_ = 0;
    }
    // 13. Springs.
    if (springInfluence >= 0.001f) {
        bumpCooldown -= dt;
        // A sharp vertical change counts as a bump and kicks the spring velocities, not their
        // positions. The sign is reversed, so an upward jolt presses the body down: a.y = 10 gives
        // k = -0.08. The cooldown of 0.08 s keeps one bump from kicking in several steps running.
        if (IsGrounded() && bumpCooldown <= 0 && std::fabs(a.y) > bumpSensitivity) {
            const float k = -0.008f * a.y;
            springBobHipV_ += k * bumpBodyStrength;
            springBobHeadV_ += k * bumpHeadStrength * 0.7f;
            bumpCooldown = 0.08f;
        }
        // Velocity changes first and the value then moves with it. Damping multiplies the velocity
        // by 1 - dt * D, 0.8 for D = 10 at a 0.02 s step; keep dt * D well below 2, beyond which
        // the velocity would grow.
        auto spring = [dt](float& value, float& vel, float target, float K, float D) {
            vel += dt * K * (target - value);
            vel -= dt * D * vel;
            value += dt * vel;
        };
        // Small accelerations inside the bands of 3 and 2 m/s² give a zero target, so cruising
        // doesn't rock the body. At A = 10 the pitch share is 0.5; speeding up tips back and
        // braking tips forward.
        const float A = smoothedAccelZ;
        float pitch = 0;
        if (A > 3) pitch = -accelLeanBack * Mathf::clamp01(A / 20) * springInfluence * momentumStrength;
        else if (A < -3)
            pitch = std::min(std::fabs(A) / 20, 1.0f) * decelLeanForward * springInfluence * momentumStrength *
                    (REM_HALUS ? Mathf::clamp01(1.6f * remSkala) : 1.0f);
        float fwd = 0;
        if (A > 2) fwd = -0.04f * Mathf::clamp01(A / 15) * momentumStrength;
        else if (A < -2) fwd = 0.03f * std::min(std::fabs(A) / 15, 1.0f) * momentumStrength;
        // Both bob springs aim at zero and move through the bump kicks alone; pitch and forward
        // shift follow the targets just set.
        spring(springBobHip, springBobHipV_, 0, 1.5f * springStiffness, 1.2f * springDamping);
        spring(springBobHead, springBobHeadV_, 0, springStiffness, 0.9f * springDamping);
        spring(springPitch, springPitchV_, pitch, springStiffness, springDamping);
        spring(springFwd, springFwdV_, fwd, 0.8f * springStiffness, springDamping);
    }
    // 14. High-speed wobble.
    const float wobbleTarget = kmh > wobbleStartKmh ? Mathf::clamp01((kmh - wobbleStartKmh) / 40) * wobbleStrength : 0.0f;
    // Amplitude is smoothed apart from the phase, so the wobble swells and dies without a jump.
    // With a start of 100 km/h, 120 aims at half strength and 140 at full.
    wobbleAmpSmoothed = damp(wobbleAmpSmoothed, wobbleTarget, wobbleAmpV_, 0.5f, dt);
    wobblePhase += dt * wobbleFrequency * 2 * Mathf::PI;
    // 15. Steering anticipation.
    const float rate = Mathf::clamp((smoothedSteerInput - lastSteerSmoothed_) / std::max(dt, 0.001f) * anticipationAngle,
                                    -anticipationAngle, anticipationAngle);
    // Stored after the rate is taken, or the rate would always be zero. A steering change of 1 per
    // second already gives the full anticipationAngle.
    lastSteerSmoothed_ = smoothedSteerInput;
    // The rate drops to zero once the steering holds still, so the body leans into the start of a
    // turn and swings back by itself.
    anticipationV_ += dt * anticipationDecay * (rate - anticipation);
    anticipationV_ += dt * (-0.8f * anticipationDecay) * anticipationV_;
    anticipation += dt * anticipationV_;
}

// The order of the tests matters: the speed test ignores direction, so reversing has to be asked
// for first or a slow backward roll would take the idle anchor. The result may be null, and
// stepHip then leaves the hip where it is.
Transform* BikerAnimationController::hipAnchor() const {
    if (!IsGrounded()) return hipInAirTarget.get();
    if (isReversing && useReverseLegAnimation) return hipReverseTarget.get();
    if (std::fabs(currentSpeed) < normalSpeedThreshold) return hipIdleTarget.get();
    return hipNormalSpeedTarget.get();
}

// Differs from the hip in the air, where it uses the normal-speed anchor. On null the spine keeps
// its rotation.
Transform* BikerAnimationController::spineAnchor() const {
    if (!IsGrounded()) return spineNormalSpeedTarget.get();
    if (isReversing && useReverseLegAnimation) return spineReverseTarget.get();
    if (std::fabs(currentSpeed) < normalSpeedThreshold) return spineIdleTarget.get();
    return spineNormalSpeedTarget.get();
}

void BikerAnimationController::LangkahFrame(float dt) {
    // While jedaAnimasi is set no target is written, so the rider holds the last pose.
    if (!bikeController || jedaAnimasi || dt <= 0) return;
    BersihkanJaringan();
    // 1. Input smoothing.
    smoothedSpeed_ = damp(smoothedSpeed_, forwardSpeed(), smoothedSpeedV_, 0.08f, dt);
    smoothedLean_ = damp(smoothedLean_, leanInput(), smoothedLeanV_, 0.1f, dt);
    // Also the speed the next LangkahFisika works with.
    currentSpeed = smoothedSpeed_;
    currentLeanAngle = smoothedLean_;
    // Back and head each chase the lean already smoothed for the hip, with times of their own, so
    // they trail behind it going into a bend and coming out.
    if (NIKUNG_LUWES) {
        leanPunggung = damp(leanPunggung, smoothedLean_, leanPunggungV_, susulPunggung, dt);
        leanKepala = damp(leanKepala, smoothedLean_, leanKepalaV_, susulKepala, dt);
    } else {
        leanPunggung = leanKepala = smoothedLean_;
    }
    // Speed alone decides here, so the steps below check useReverseLegAnimation themselves.
    isReversing = currentSpeed < -0.5f;
    // 2. Tuck.
    const float kmh = std::fabs(currentSpeed) * 3.6f;
    // With a start of 60 and full tuck at 120, 90 km/h gives 0.5. If both limits are equal the
    // first two tests cover every speed, and the division is not reached.
    float b;
    if (kmh >= tuckFullSpeed) b = 1;
    else if (kmh <= tuckStartSpeed) b = 0;
    else b = Mathf::clamp01((kmh - tuckStartSpeed) / (tuckFullSpeed - tuckStartSpeed));
    // Adds up to 0.3 of what is missing to a full tuck, so the sum can't pass 1: at 25 m/s with b
    // = 0.5 it gives 0.5 + 0.3 * 0.5 * 0.5 = 0.575.
    const float tuckTarget = currentSpeed > 10 ? b + 0.3f * Mathf::clamp01(currentSpeed / 50) * (1 - b) : b;
    tuckProgress = damp(tuckProgress, tuckTarget, tuckV_, tuckSmoothTime, dt);
    // 3. Camera look (only with the head-follows-camera switch).
    const float T = 1 / std::max(cameraLookSpeed, 0.01f);
    Transform* P = headLookAtTarget_rig ? headLookAtTarget_rig->parent() : nullptr;
    float yawTarget = 0, pitchTarget = 0;
    // Set when the camera gives no usable direction: the look angles then hold. Otherwise targets
    // left at zero turn the head back to the front.
    bool keep = false;
    if (enableCameraLook && KEPALA_IKUT_KAMERA && !isNetworkControlled && P) {
        Transform* cam = lookCameraOverride.get();
        if (!cam) {
            GameObject* go = GameObject::findWithTag("MainCamera");
            cam = go ? &go->transform() : nullptr;
        }
        if (!cam) keep = true;
        else {
            const Vector3 u = P->up();
            const Vector3 c = cam->position() - P->position();
            const Vector3 cp = c - u * Vector3::dot(c, u);
            // The camera is almost straight above or below, where a yaw angle has no meaning and
            // would flip about.
            if (cp.sqrMagnitude() < 1e-4f) keep = true;
            else {
                // The sine makes the yaw strongest with the camera at the side and zero when it is
                // right behind, so the head doesn't snap from one shoulder to the other as the
                // camera passes the rear: 90 degrees gives the full share, 150 gives half, 180
                // none.
                yawTarget = cameraLookYawIntensity * cameraLookMaxYaw *
                            std::sin(Vector3::signedAngle(P->forward(), cp, u) * Mathf::Deg2Rad) * (invertCameraLookYaw ? -1.0f : 1.0f);
                pitchTarget = cameraLookPitchIntensity *
                              Mathf::clamp(std::atan2(Vector3::dot(u, c), cp.magnitude()) * Mathf::Rad2Deg, -cameraLookMaxPitch, cameraLookMaxPitch);
            }
        }
    }
    if (!keep) {
        camHeadYaw_ = damp(camHeadYaw_, yawTarget, camHeadYawV_, T, dt);
        camHeadPitch_ = damp(camHeadPitch_, pitchTarget, camHeadPitchV_, T, dt);
    }
    // 4. Look angles.
    const float m = maxLean();
    const float l = share(currentLeanAngle, m);
    headTurnProgress = damp(headTurnProgress, l * headTurnIntoCorner, headTurnV_, 0.2f, dt);
    float y = enablePhysicalHeadTurn ? headTurnProgress + reverseHeadTurnAngle * reverseHeadTurnProgress : 0.0f;
    float pch = 0;
    if (KEPALA_IKUT_KAMERA) {
        // A network rider's head follows the received angles; the local camera has no say in it.
        if (isNetworkControlled) {
            y += networkHeadYaw;
            pch = invertCameraLookPitch ? networkHeadPitch : -networkHeadPitch;
        } else if (enableCameraLook) {
            y += camHeadYaw_;
            pch = invertCameraLookPitch ? camHeadPitch_ : -camHeadPitch_;
        }
    }
    if (enableIdleLife) {
        y += idleLookYaw;
        pch += idleLookPitch;
    }
    // The body follow below reads these fields, so switching the extra head motion off also lets
    // the spine ease back to zero.
    headLookYaw = KEPALA_GERAK_TAMBAHAN ? y : 0.0f;
    headLookPitch = KEPALA_GERAK_TAMBAHAN ? pch : 0.0f;
    const float fy = enableBodyFollowLook ? headLookYaw * bodyFollowYawRatio : 0.0f;
    const float fp = enableBodyFollowLook ? headLookPitch * bodyFollowPitchRatio : 0.0f;
    // Speed turned into a smoothing time: 4 becomes 0.25 s.
    const float Tb = 1 / std::max(bodyFollowSpeed, 0.01f);
    bodyFollowYawSm_ = damp(bodyFollowYawSm_, fy, bodyFollowYawV_, Tb, dt);
    bodyFollowPitchSm_ = damp(bodyFollowPitchSm_, fp, bodyFollowPitchV_, Tb, dt);
    if (enableBreathing) {
        breathPhase_ += 2 * Mathf::PI * breathSpeed * dt;
        breath = breathAmount * std::sin(breathPhase_);
    } else {
        breath = lerpc(breath, 0, 3 * dt);
    }
    // The steps come last, since they read the lean, tuck, look and breath values worked out
    // above.
    stepHip(dt, l);
    stepSpine(dt);
    stepLegs(dt);
    stepHead(dt);
    stepHands(dt, l);
    stepKnees(dt, l);
}

void BikerAnimationController::stepHip(float dt, float l) {
    Transform* A = hipAnchor();
    if (!A || !hipTarget_rig) return;
    const bool rev = isReversing && useReverseLegAnimation;
    // Offsets along the anchor's own axes, turned into world space below, so x stays sideways on a
    // leaning bike. At a lean share of 1 the lean alone moves the hip by -0.2 - cornerWeightShift
    // sideways and 0.08 down.
    Vector3 o;
    o.x = gForceOffset.x - 0.2f * l - cornerWeightShift * l + vibrationOffset.x + idleHipOffset.x + brakeThrowOffset.x + idleWeightOffset.x;
    o.y = gForceOffset.y - std::fabs(0.08f * l) + wheelieProgress * wheelieHipRaise + vibrationOffset.y + idleHipOffset.y +
          brakeThrowOffset.y + idleWeightOffset.y + springBobHip;
    o.z = gForceOffset.z - wheelieProgress * wheelieHipBack - (rev ? 0.01f * reverseBodyLean : 0.0f) + vibrationOffset.z +
          idleHipOffset.z + brakeThrowOffset.z + idleWeightOffset.z + springFwd;
    // The hip reacts faster with speed: at 10 m/s the time is 0.75 of bodySmoothTime, from 20 m/s
    // on half.
    const float T = bodySmoothTime * (1 - 0.5f * std::min(std::fabs(currentSpeed) / 20, 1.0f));
    hipTarget_rig->setPosition(damp(hipTarget_rig->position(), A->position() + A->rotation() * o, hipVel_, T, dt));
    // Each further turn is multiplied on the right, so it acts in the frame the earlier ones left;
    // reordering them changes the pose.
    Quaternion r = A->rotation() * eul(0, 0, l * maxHipRotOffset);
    if (std::fabs(springPitch) > 0.05f) r = r * eul(springPitch, 0, 0);
    const float w = std::sin(wobblePhase) * wobbleAmpSmoothed;
    if (std::fabs(w) > 0.001f || std::fabs(0.5f * anticipation) > 0.001f) r = r * eul(0, 0, w + 0.5f * anticipation);
    if (wheelieProgress > 0) r = r * eul(-wheelieLeanBack * wheelieProgress, 0, 0);
    if (rev) r = r * eul(0, 0, -reverseBodyLean);
    if (brakeThrowProgress > 0.3f) r = r * eul(brakeThrowProgress * LemparPutar(), 0, 0);
    // Starts from the current rotation, so a change of anchor blends instead of jumping.
    hipTarget_rig->setRotation(Quaternion::slerp(hipTarget_rig->rotation(), r, 8 * dt));
}

void BikerAnimationController::stepSpine(float dt) {
    Transform* S = spineAnchor();
    const float m = maxLean();
    const float lp = share(leanPunggung, m);
    if (spineTipTarget_rig && spineTipTarget_rig->parent()) {
        const float t = brakeThrowProgress > 0.2f ? 0.7f * brakeThrowProgress * LemparJarak() : 0.0f;
        // Built from the stored base position, not the current one, so offsets don't pile up from
        // frame to frame.
        const Vector3 local = spineTipBaseLocalPos_ +
                              Vector3{0.5f * vibrationOffset.x, breath - tuckProgress * tuckDownAmount + 0.5f * vibrationOffset.y + 0.75f * springBobHip,
                                      tuckProgress * tuckForwardAmount + 0.5f * vibrationOffset.z + 1.3f * springFwd + t};
        const Vector3 world = spineTipTarget_rig->parent()->transformPoint(local);
        spineTipTarget_rig->setPosition(damp(spineTipTarget_rig->position(), world, spineTipVel_, 0.1f, dt));
    }
    // The tip has been placed by now; without an anchor just the rotations are skipped.
    if (!S) return;
    Quaternion R = S->rotation() * eul(1.3f * springPitch, 0, 0) *
                   eul(std::max(brakeIntensity, 0.8f * brakeThrowProgress) * BungkukRem(), 0, 0) *
                   eul(tuckProgress * tuckSpineBend, -2 * tuckProgress, 0) * eul(0, 0, lp * maxSpineRotOffset);
    // tuckProgress has no side, so the lean's sign picks the shoulder that drops.
    const float sgn = currentLeanAngle >= 0 ? 1.0f : -1.0f;
    // The blend applies about three tenths of the drop: a total of 10 degrees turns the spine by
    // 3.
    R = Quaternion::slerp(R, R * eul(0, 0, lp * cornerShoulderDrop + 0.5f * sgn * tuckProgress * tuckShoulderDrop), 0.3f);
    const float wob = 0.6f * wobbleAmpSmoothed * std::sin(wobblePhase + 0.1f);
    if (std::fabs(wob) > 0.001f) R = R * eul(0, 0, wob);
    Transform* H = headLookAtTarget_rig ? headLookAtTarget_rig->parent() : nullptr;
    if (enableBodyFollowLook && H && (std::fabs(bodyFollowYawSm_) > 0.01f || std::fabs(bodyFollowPitchSm_) > 0.01f))
        R = Quaternion::angleAxis(bodyFollowYawSm_, H->up()) * Quaternion::angleAxis(bodyFollowPitchSm_, H->right()) * R;
    if (spineRootTarget_rig) spineRootTarget_rig->setRotation(Quaternion::slerp(spineRootTarget_rig->rotation(), R, 7 * dt));
    // The tip takes the same rotation at a slower rate than the root, so a movement seems to
    // travel up the back.
    if (spineTipTarget_rig) spineTipTarget_rig->setRotation(Quaternion::slerp(spineTipTarget_rig->rotation(), R, 4.5f * dt));
}

void BikerAnimationController::stepLegs(float dt) {
    Transform *L = nullptr, *Rr = nullptr;
    const bool rev = isReversing && useReverseLegAnimation;
    // Off the ground the reverse anchors are left out, and the feet go by speed like in forward
    // riding.
    if (rev && IsGrounded()) {
        L = leftlegReverseTarget.get();
        Rr = rightlegReverseTarget.get();
    } else if (std::fabs(currentSpeed) < normalSpeedThreshold) {
        L = leftlegIdleTarget.get();
        Rr = rightlegIdleTarget.get();
    } else {
        L = leftlegInMotionTarget.get();
        Rr = rightlegInMotionTarget.get();
    }
    // A missing foot target or anchor leaves that foot alone, while the other still follows.
    auto follow = [&](const Ref<Transform>& foot, Transform* anchor) {
        if (!foot || !anchor) return;
        foot->setPosition(lerpc(foot->position(), anchor->position(), dt * transitionSpeed));
        foot->setRotation(Quaternion::slerp(foot->rotation(), anchor->rotation(), dt * transitionSpeed));
    };
    follow(leftLegTarget_rig, L);
    follow(rightLegTarget_rig, Rr);
}

bool BikerAnimationController::uprightPoint(Transform& P, Vector3& out) {
    // With no rig found yet, the hierarchy is searched once in 30 frames at most, as doing it each
    // frame would be costly.
    if (!rigRefKepala_ && Time::frameCount() >= cariRigKepala_) {
        cariRigKepala_ = Time::frameCount() + 30;
        rigRefKepala_ = getComponentInChildren<BikerRigReferences>(true);
        if (!rigRefKepala_) rigRefKepala_ = getComponentInParent<BikerRigReferences>(true);
    }
    if (!rigRefKepala_ || !rigRefKepala_->headRig || !rigRefKepala_->headRig->constrainedObject) return false;
    Transform& head = *rigRefKepala_->headRig->constrainedObject;
    const Vector3 h0 = head.position();
    const Vector3 d0 = P.transformPoint(headBaseLocalPos_);
    Vector3 h = d0 - h0;
    h.y = 0;
    // Under 0.1 m of horizontal distance the direction is unreliable, so the bike's forward is
    // used, or this object's own without a bike.
    if (h.sqrMagnitude() < 0.01f) {
        h = bikeController ? bikeController->transform().forward() : transform().forward();
        h.y = 0;
    }
    if (h.sqrMagnitude() < 1e-4f) return false;
    h = h.normalized();
    // A minimum distance keeps small head movements from swinging the gaze; a farther point swings
    // it less.
    const float dist = std::max(KEPALA_GERAK_TAMBAHAN ? 1.5f : 4.0f, (d0 - h0).magnitude());
    if (Transform* neck = head.parent(); neck && neck->parent()) {
        const Transform* G = neck->parent();
        const Vector3 axis = Vector3::cross(Vector3::up(), h);
        Vector3 nv = h0 - G->position();
        if (axis.sqrMagnitude() > 1e-4f) {
            const Vector3 an = axis.normalized();
            // Removes the sideways part, so leaning into a corner doesn't count as bending
            // forward.
            nv = nv - an * Vector3::dot(nv, an);
            if (nv.sqrMagnitude() > 1e-4f) {
                // How far the neck is bent forward lowers the gaze. With a threshold of 20 and a
                // ratio of 0.5, a bend of 50 degrees lowers it by 15; an upright or backward neck
                // gives zero, and 50 is the most.
                const float bow = Mathf::clamp((Vector3::signedAngle(Vector3::up(), nv, an) - ambangNunduk) * rasioNunduk, 0, 50);
                h = Quaternion::angleAxis(bow, an) * h;
            }
        }
    }
    // Handed back in P's local space, because stepHead adds its offsets there.
    out = P.inverseTransformPoint(h0 + h * dist);
    return true;
}

void BikerAnimationController::stepHead(float dt) {
    if (!headLookAtTarget_rig) return;
    Transform* P = headLookAtTarget_rig->parent();
    if (!P) return;
    Vector3 b;
    const bool upright = KEPALA_TEGAK && uprightPoint(*P, b);
    if (!upright) b = headBaseLocalPos_ + Vector3{0, -0.4f * tuckDownAmount * tuckProgress, 0};
    b += Vector3{0, 0, 0.3f * tuckProgress * tuckForwardAmount};
    if (brakeThrowProgress > 0.3f) b += Vector3{0, 0, 0.4f * brakeThrowProgress * LemparJarak()};
    b += P->inverseTransformDirection(headRestraintOffset);
    b += Vector3{0, 0.6f * springBobHead, 0.45f * springFwd};
    if (KEPALA_GERAK_TAMBAHAN) b += idleHeadOffset;
    b += poseHeadPositionOffset;
    if (enableBreathing && KEPALA_GERAK_TAMBAHAN) b.y += 0.6f * breath;
    // Turns the whole point around the parent's origin, offsets included, so this has to follow
    // the additions above.
    if (std::fabs(headLookYaw) > 0.01f || std::fabs(headLookPitch) > 0.01f) b = eul(headLookPitch, headLookYaw, 0) * b;
    const Vector3 world = P->transformPoint(b);
    // The upright gaze is written without smoothing, which would let it lag behind the head.
    // Clearing headVel_ lets a later return to smoothing start from rest.
    if (upright && !KEPALA_GERAK_TAMBAHAN) {
        headLookAtTarget_rig->setPosition(world);
        headVel_ = {};
        headLookAtTarget_rig->setRotation(P->rotation() * headBaseLocalRot_ * Quaternion::euler(poseHeadRotationOffset));
        return;
    }
    headLookAtTarget_rig->setPosition(damp(headLookAtTarget_rig->position(), world, headVel_, 0.07f, dt));
    const float m = maxLean();
    const float lk = share(leanKepala, m);
    const float kmh = std::fabs(currentSpeed) * 3.6f;
    // Speed lifts the gaze against the forward bend: -10 degrees at 50 km/h, -20 from 100 on. The
    // roll uses the head's own, later lean.
    Quaternion Q = P->rotation() * eul(-20 * std::min(kmh / 100, 1.0f), 0, 0) * eul(tuckProgress * tuckHeadTuck, 0, 0) *
                   eul(0, headTurnProgress, -lk * headTiltIntoCorner) * eul(0.4f * springPitch, 0, 0) *
                   eul(0, 0.4f * anticipation, 0.35f * wobbleAmpSmoothed * std::sin(wobblePhase + 0.25f));
    if (reverseHeadTurnProgress > 0) Q = Q * eul(0, reverseHeadTurnProgress * reverseHeadTurnAngle, 0);
    if (brakeThrowProgress > 0.4f) Q = Q * eul(0.6f * brakeThrowProgress * LemparPutar(), 0, 0);
    Q = Q * eul(0, headYawCorrection, headTiltCorrection) * headBaseLocalRot_;
    // The intensity counts twice, in the angle and in the blend: 0.5 at a lean share of 1 gives
    // half of -10 degrees, so -5.
    Q = Quaternion::slerp(Q, Q * eul(0, 0, -20 * headLeanIntensity * lk), headLeanIntensity);
    Q = Q * Quaternion::euler(poseHeadRotationOffset);
    headLookAtTarget_rig->setRotation(Quaternion::slerp(headLookAtTarget_rig->rotation(), Q, 5.5f * dt));
}

void BikerAnimationController::stepHands(float dt, float l) {
    if (!leftHandTarget_rig || !rightHandTarget_rig) return;
    if (isReversing && useReverseLegAnimation && !keepHandsOnBarWhileReverse) {
        if (leftHandReverseTarget)
            leftHandTarget_rig->setPositionAndRotation(leftHandReverseTarget->position(), leftHandReverseTarget->rotation());
        if (rightHandReverseTarget)
            rightHandTarget_rig->setPositionAndRotation(rightHandReverseTarget->position(), rightHandReverseTarget->rotation());
        // In reverse the hands sit right on their anchors, without bar motion or grip correction.
        return;
    }
    if (!leftHandTarget || !rightHandTarget) return;
    Vector3 lp = leftHandTarget->position(), rp = rightHandTarget->position();
    Quaternion lr = leftHandTarget->rotation(), rr = rightHandTarget->rotation();
    const bool grounded = IsGrounded();
    if (enableThrottleHand && grounded && currentSpeed >= 0) {
        // A debug value above zero takes the place of the real throttle.
        const float v = debugThrottleValue > 0 ? debugThrottleValue : throttleInput;
        if (v > 0.01f) {
            rr = rr * eul(-throttleRotateAmount * v, 0, 0);
            if (throttleForwardAmount > 0) rp += rightHandTarget->forward() * throttleForwardAmount * v;
        }
    }
    if (std::fabs(currentLeanAngle) > 5) {
        lr = lr * eul(0, 0, -5 * l);
        rr = rr * eul(0, 0, -5 * l);
    }
    if (brakeIntensity > 0.3f) {
        const Vector3 up = handlebarReference ? handlebarReference->up() : Vector3::up();
        lp += up * 0.02f * brakeIntensity;
        rp += up * 0.02f * brakeIntensity;
    }
    if (enableMicroSteer && grounded) {
        const float n = (noise(1.3f * Time::time(), 0.5f) - 0.5f) * 2;
        // A quarter of the sway remains at standstill: 6 m/s gives 0.5 + 0.25 = 0.75 of
        // microSteerAmount. Both hands get the same shift, so their distance stays the same.
        const float m = microSteerAmount * (std::min(std::fabs(currentSpeed) / 12, 1.0f) + 0.25f);
        const Vector3 right = handlebarReference ? handlebarReference->right() : Vector3::right();
        lp += right * m * n;
        rp += right * m * n;
    }
    // Positions are set without smoothing, or the hands would trail behind the moving bar; just
    // the rotations ease in.
    leftHandTarget_rig->setPosition(lp);
    rightHandTarget_rig->setPosition(rp);
    leftHandTarget_rig->setRotation(Quaternion::slerp(leftHandTarget_rig->rotation(), lr, 25 * dt));
    rightHandTarget_rig->setRotation(Quaternion::slerp(rightHandTarget_rig->rotation(), rr, 25 * dt));
    // Must come after the rotations are written, since the correction is worked out from each
    // hand's final rotation.
    if (TitikGenggam* g = titikGenggam.get(); g && g->isActiveAndEnabled()) {
        leftHandTarget_rig->setPosition(leftHandTarget_rig->position() + g->Koreksi(true, leftHandTarget_rig->rotation()));
        rightHandTarget_rig->setPosition(rightHandTarget_rig->position() + g->Koreksi(false, rightHandTarget_rig->rotation()));
    }
}

void BikerAnimationController::stepKnees(float dt, float l) {
    if (!leftLegHint_rig || !rightLegHint_rig) return;
    // The size of the lean counts, not its side, so both knees open in either bend; the cap holds
    // when the lean passes its limit.
    const float s = std::min(maxKneeSpread * std::fabs(l), maxKneeSpread);
    float i = 0;
    if (idleIntensity > 0.1f) i = idleIntensity * 0.002f * std::sin(0.3f * idleTimer);
    // Spread and idle sway carry opposite signs for the two knees, so they move apart and together
    // as mirror images.
    const Vector3 lt{leftKneeInit_.x + kneeInwardBias - s + i, leftKneeInit_.y, leftKneeInit_.z + kneeFrontBackOffset};
    const Vector3 rt{rightKneeInit_.x + kneeInwardBias + s - i, rightKneeInit_.y, rightKneeInit_.z + kneeFrontBackOffset};
    leftLegHint_rig->setLocalPosition(damp(leftLegHint_rig->localPosition(), lt, leftKneeVel_, 0.15f, dt));
    rightLegHint_rig->setLocalPosition(damp(rightLegHint_rig->localPosition(), rt, rightKneeVel_, 0.15f, dt));
}

}  // namespace zup::game
