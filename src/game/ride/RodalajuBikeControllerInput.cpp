// The bike controller's response to the rider's input: the controls handed in, steering,
// lean, wheelies and stoppies.
#include "game/ride/RodalajuBikeController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideHooks.h"
#include "game/ride/RodalajuBikeControllerImpl.h"
#include "game/ride/SkidmarkController.h"
#include "game/ride/SteerAnalogRDL.h"
#include "game/ride/ZupGigiOtomatis.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/json/JsonValue.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/EffectRenderers.h"

namespace zup {

using namespace bikemath;

// Turns the rider's stored controls into steering, lean, wheelie and stoppie motion. provideInput
// stores its six values unchanged, and the later steps read them from bikeInput. steer runs
// steeringAnimation before addTurning because the turn uses the currentSteerAngle computed there,
// and it leans the bike last. Wheelies and stoppies share WheelieTransform; each keeps an angle
// and an angular velocity, driven by torque minus gravity and then damped. Each yaw applied to the
// Rotator is also handed to ikutPutarArahTersimpan, so the stored forward direction can turn with
// it.
void RodalajuBikeController::provideInput(float accelerate, float reverse, float handBrake, float steerLeft,
                                          float steerRight, float wheelie) {
    bikeInput.Accelerate = accelerate;
    bikeInput.Reverse = reverse;
    bikeInput.HandBrake = handBrake;
    bikeInput.SteeringLeft = steerLeft;
    bikeInput.SteeringRight = steerRight;
    bikeInput.Wheelie = wheelie;
}

void RodalajuBikeController::steer(float dt) {
    const RideBody* rb = bikeReferences.BikeRb.get();
    if (!rb || rb->isKinematic()) return;
    CurrentSteerInput = 0;
    // Left and right pressed together give -1 + 1 = 0, which counts as no steering and lets the
    // lean return upright.
    if (bikeInput.SteeringLeft > 0) CurrentSteerInput = -1;
    if (bikeInput.SteeringRight > 0) CurrentSteerInput += 1;
    const float direction = steerAnalogInput
                                ? Mathf::clamp(bikeInput.SteeringRight - bikeInput.SteeringLeft, -1.0f, 1.0f)
                                : static_cast<float>(CurrentSteerInput);
    float rate = bikeSettings.steerInputResponse;
    // Analog steering gets a floor of 9 per second, so centre to full takes about 0.11 s. Higher
    // rates are kept, and a rate of 0.01 or less skips smoothing altogether.
    if (SteerAnalogRDL::BELOK_HP_RESPONSIF && steerAnalogInput && rate > 0.01f && rate <= 9) rate = 9;
    steerAnalog_ = rate > 0.01f ? Mathf::moveTowards(steerAnalog_, direction, rate * dt) : direction;

    steeringAnimation(steerAnalog_, dt);
    addTurning(steerAnalog_, dt);
    // Returning upright is also allowed in the air; canLeanInAir only governs leaning into a new
    // direction.
    if (CurrentSteerInput == 0) {
        leaningAnimation(0, dt);
    } else if (bikeIsGrounded || bikeSettings.canLeanInAir) {
        leaningAnimation(direction, dt);
    }
}

// ---------------------------------------------------------------- steering, lean, stunts

float RodalajuBikeController::acuanBelok() const {
    const float ms = bikeSettings.maxSpeed;
    // Gives the speed that counts as full scale for the steering curves. Bikes up to
    // maxSpeedAcuanBelok share that one scale, and faster ones add only a part of their excess:
    // with a reference of 30, a maxSpeed of 50 and a BelokCampurRacik of 0.5 the result is 40.
    if (BELOK_ACUAN_STANDAR && maxSpeedAcuanBelok > 0.01f) {
        if (ms <= maxSpeedAcuanBelok) return maxSpeedAcuanBelok;
        return maxSpeedAcuanBelok + (ms - maxSpeedAcuanBelok) * Mathf::clamp01(BelokCampurRacik);
    }
    // Callers divide by this result, so it must stay above zero.
    return std::max(ms, 0.01f);
}

// Share of a ground or burnout turn to apply. With an align speed of 15 and AcuanFpsBelok at 60 it
// is 1 - 15/60 = 0.75, the part that an alignRotator step of 1/60 s would leave of a turn if its
// target had stood still.
float RodalajuBikeController::faktorBelokFps() const {
    if (BELOK_FPS_STABIL && urutanPutarDulu())
        return Mathf::clamp01(1 - bikeSettings.alignRotatorSpeed_Ground / std::max(AcuanFpsBelok, 1.0f));
    return 1;
}

// Turns the stored forward by the same angle as the Rotator. Otherwise alignRotator, which aims at
// that stored direction, would pull part of the turn back.
void RodalajuBikeController::ikutPutarArahTersimpan(const Vector3& axis, float degrees) {
    if (BELOK_FPS_STABIL && urutanPutarDulu() && degrees != 0)
        projectedBikeForward = rotateVector(projectedBikeForward, axis, degrees);
}

void RodalajuBikeController::steeringAnimation(float value, float dt) {
    const BikeSettings& bs = bikeSettings;
    // Set even when there is no steering node, because addTurning reads it for the real turn.
    currentSteerAngle = bs.maxTurnAngle * bikeCurves.SteeringCurve.evaluate(std::fabs(localBikeVelocity.z) / acuanBelok());
    // Under the hand brake the bars are shown at full lock the opposite way. This is display only;
    // currentSteerAngle is unchanged.
    const float shown = bikeInput.HandBrake > 0 ? -bs.maxTurnAngle : currentSteerAngle;
    if (Transform* steer = bikeReferences.BikeSteering.get()) {
        steer->setLocalRotation(Quaternion::slerp(steer->localRotation(),
                                                  Quaternion::angleAxis(shown * value, Vector3::up()),
                                                  dt * bs.steeringAnimationSpeed));
    }
}

void RodalajuBikeController::addTurning(float value, float dt) {
    Impl& st = s();
    const BikeSettings& bs = bikeSettings;
    Transform* rot = bikeReferences.Rotator.get();
    if (bs.useLerpTurning) {
        // The same kind of floor as in steer, here at least 8 per second for analog input.
        const float rate = SteerAnalogRDL::BELOK_HP_RESPONSIF && steerAnalogInput ? std::max(bs.turnLerpSpeed, 8.0f)
                                                                                    : bs.turnLerpSpeed;
        st.steerSmoother = Mathf::moveTowards(st.steerSmoother, value, dt * rate);
    } else {
        st.steerSmoother = value;
    }
    if (!rot) return;
    if (bikeIsGrounded) {
        const float factor = bikeInput.HandBrake > 0 ? bs.driftTurnFactor : 1.0f;
        const float delta = st.steerSmoother * currentSteerAngle * Mathf::Deg2Rad;
        if (std::fabs(delta) < 0.01f || wheelbase <= 0.0001f) return;  // no wheelbase, no turn radius
        float v = localBikeVelocity.z;
        // Above this speed the turn rate stops growing with speed. The damper curve below still
        // reads the unclamped speed.
        if (bs.turnStabilizeMaxSpeed > 0.01f) v = Mathf::clamp(v, -bs.turnStabilizeMaxSpeed, bs.turnStabilizeMaxSpeed);
        // The turn radius is wheelbase / tan(delta). A wheelbase of 1.4 and 0.1 rad give about 14,
        // so at speed 10 the bike yaws about 0.72 rad/s. A negative speed reverses the yaw, as it
        // should when rolling backwards.
        float omega = v / (wheelbase / std::tan(delta));
        if (bikeInput.HandBrake <= 0)
            omega *= bikeCurves.HighSpeedTurnDamper.evaluate(Mathf::clamp01(std::fabs(localBikeVelocity.z) / acuanBelok()));
        const float angle = faktorBelokFps() * factor * omega * dt * Mathf::Rad2Deg;
        rot->rotate(projectedBikeUp, angle, Space::World);
        ikutPutarArahTersimpan(projectedBikeUp, angle);
    } else if (bs.canSteerInAir) {
        // In the air the yaw rate is a plain setting in degrees per second, independent of speed
        // and steering angle.
        const float angle = dt * bs.turnSpeedInAir * st.steerSmoother;
        rot->rotate(Vector3::up(), angle, Space::World);
        ikutPutarArahTersimpan(Vector3::up(), angle);
    }
}

void RodalajuBikeController::leaningAnimation(float direction, float dt) {
    Impl& st = s();
    const BikeSettings& bs = bikeSettings;
    if (MIRING_LUWES) {
        // A higher response speed means a shorter smoothing time: 5 gives 0.25 s. The clamp holds
        // it at 0.6 s for slow settings and 0.08 s for fast ones.
        const float smoothTime = Mathf::clamp(1.25f / std::max(bs.leanResponseSpeed, 0.5f), 0.08f, 0.6f);
        st.leanSmoother = Mathf::smoothDamp(st.leanSmoother, direction, st.leanVel, smoothTime,
                                            Mathf::Infinity, dt);
        st.leanSmoother = Mathf::clamp(st.leanSmoother, -1.0f, 1.0f);
    } else {
        st.leanSmoother = Mathf::moveTowards(st.leanSmoother, direction, dt * bs.leanResponseSpeed);
    }
    // The speed share picks the lean from the curve; with a top speed near zero, safeDiv makes
    // that share 0.
    const float L = bikeCurves.LeanCurve.evaluate(safeDiv(localBikeVelocity.magnitude(), bs.maxSpeed)) * bs.maxLeanAngle;
    currentLeanAngle = -st.leanSmoother * L;
    if (Transform* lean = bikeReferences.LeanTransform.get()) {
        lean->setLocalRotation(Quaternion::slerp(lean->localRotation(),
                                                 Quaternion::angleAxis(currentLeanAngle, Vector3::forward()),
                                                 dt * bs.leaningAnimationSpeed));
    }
}

void RodalajuBikeController::wheelieAnimation(float dt) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    const BikeSettings& bs = bikeSettings;
    float A = wheelieAngle_;
    float w = st.wheelieAngVel;
    const float M = bs.maxWheelieAngle;
    const float W = bikeInput.Wheelie;
    // One surface normal tilted more than 20 degrees from vertical is enough to refuse the
    // wheelie.
    const bool steep = angleBetween(Vector3::up(), groundNormal_rear) > 20 ||
                       angleBetween(Vector3::up(), groundNormal_front) > 20 ||
                       angleBetween(Vector3::up(), groundNormal) > 20;
    const bool held = W > 0 && !steep && rearWheelIsGrounded;
    float T = 0;
    if (held) {
        // Torque fades as the front rises, from full at 0 to 40% at the maximum angle; halfway up
        // it is still about 79%.
        const float lift = 1 - 0.6f * std::pow(Mathf::clamp01(A / std::max(M, 0.01f)), 1.5f);
        // Torque grows with speed up to a tenth of top speed, so a standing bike can't lift its
        // wheel.
        const float speedShare = Mathf::clamp01(std::fabs(localBikeVelocity.z) / std::max(0.1f * bs.maxSpeed, 0.01f));
        T = lift * W * speedShare * bs.wheelieTorque;
    }
    float G = std::sin(A * Mathf::Deg2Rad) * bs.wheelieGravityTorque;
    // While held, gravity is eased in a balance band. With a maximum of 50 degrees that band is 40
    // to 55, and above 55 the next line adds a pull that grows with each degree.
    if (held && A > 0.8f * M && A <= 1.1f * M) G *= 1 - bs.wheelieBalanceAssist;
    if (A > 1.1f * M) G += (A - 1.1f * M) * bs.wheelieGravityTorque * 0.6f;
    bool landed = false;
    if (!held) {
        if (A > 0) {
            G *= bs.wheelieDropMultiplier;
            if (WHEELIE_TURUN_CEPAT) {
                // The sine is almost nothing at small angles, so this floor keeps the last part of
                // the drop fast. Any remaining upward speed is also bled off.
                G = std::max(G, WheelieTurunPercepatan);
                if (w > 0) w = Mathf::moveTowards(w, 0, WheelieTurunPercepatan * 2.5f * dt);
            }
        }
        // Checked only when not held, since a held wheelie has to be able to start from 0.
        if (A <= 0.1f) {
            A = 0;
            w = 0;
            isDoingWheelie = false;
            landed = true;
        }
    }
    if (!landed) {
        w += (T - G) * dt;
        // Damping is halved once released. The floor at 0 keeps a long step from reversing the
        // velocity.
        w *= std::max(0.0f, 1 - dt * (held ? bs.wheelieDamping : bs.wheelieDamping / 2));
        if (held && A > 0.6f * M) {
            const float t = Time::time();
            w += 1.2f * std::sin(4.5f * t + 1.3f) + 0.8f * std::sin(2.3f * t + 0.7f);
        }
        A = std::max(A + w * dt, 0.0f);
        isDoingWheelie = A > 0.5f && rearWheelIsGrounded;
        if (A > 0 && steep) w -= 3 * bs.wheelieGravityTorque * dt;
        // A new lift, or an angle above 8 degrees, permits the next landing to bounce again.
        if (A > 8 || held) st.wheelieSudahMantul = false;
    }
    if (A < 3 && w < -20 && !held) {
        // Only a landing faster than 110 degrees per second bounces, and only once. With
        // WheelieMantul at 0.2, -150 becomes +30. The angle restarts at 0.2 because 0.1 or less
        // would count as settled on the next call.
        if (WHEELIE_TURUN_CEPAT && !st.wheelieSudahMantul && WheelieMantul > 0 && w < -110) {
            st.wheelieSudahMantul = true;
            w = WheelieMantul * -w;
            A = 0.2f;
        } else {
            A = 0;
            w = 0;
        }
    }
    wheelieAngle_ = A;
    st.wheelieAngVel = w;
    // A wheelie pitches the node by a negative angle and a stoppie by a positive one; the rider
    // target turns against the wheelie.
    node->setLocalRotation(Quaternion::angleAxis(-A, Vector3::right()));
    if (Transform* t = bs.riderCounterRotateTarget.get(); t && bs.riderCounterRotateAmount > 0)
        t->setLocalRotation(Quaternion::angleAxis(bs.riderCounterRotateAmount * A, Vector3::right()));
    if (isDoingWheelie) {
        st.misiWheelie += dt;
        // Counts whole seconds and carries the remainder: 2.5 s from zero reports twice and leaves
        // 0.5.
        while (st.misiWheelie >= 1) {
            st.misiWheelie -= 1;
            if (misiPemain() && RideHooks::shared().trackWheelie) RideHooks::shared().trackWheelie(1);
        }
    }
}

// Captures the node's rest position and the front wheel's place in node space, once. It has to
// happen before applyPitchWithFrontPivot first moves the node, or the shifted pose would become
// the base. Without a front wheel the pivot is the node's own origin.
void RodalajuBikeController::ensurePitchPivotCached() {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (st.pitchPivotCached || !node) return;
    st.wheelieBaseLocalPos = node->localPosition();
    st.frontPivotLocal = bikeReferences.FrontWheel ? node->inverseTransformPoint(bikeReferences.FrontWheel->position())
                                                   : Vector3::zero();
    st.pitchPivotCached = true;
}

void RodalajuBikeController::applyPitchWithFrontPivot(float angle) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    const Quaternion q = Quaternion::angleAxis(angle, Vector3::right());
    node->setLocalRotation(q);
    // Rotation alone would swing the front wheel. Adding pivot - q * pivot cancels that shift, so
    // the wheel stays put while the rear rises.
    node->setLocalPosition(st.wheelieBaseLocalPos + (st.frontPivotLocal - q * st.frontPivotLocal));
}

void RodalajuBikeController::stoppieAnimation(float dt) {
    Impl& st = s();
    Transform* node = bikeReferences.WheelieTransform.get();
    if (!node) return;
    ensurePitchPivotCached();
    const BikeSettings& bs = bikeSettings;
    float S = stoppieAngle_;
    float sv = st.stoppieAngVel;
    const float K = bs.maxStoppieAngle;
    bool held = false;
    float T = 0;
    // Both stunts drive the same node, so no stoppie torque is given while a wheelie is above 0.5
    // degrees.
    if (StoppieFeatureEnabled && wheelieAngle_ <= 0.5f && bs.enableStoppie) {
        if (bikeInput.Reverse > 0 && bikeInput.HandBrake <= 0 && frontWheelIsGrounded &&
            angleBetween(groundNormal, Vector3::up()) <= 20) {
            const float r = localBikeVelocity.z / std::max(bs.maxSpeed, 0.01f);
            if (r > bs.stoppieMinSpeedRatio) {
                held = true;
                // Torque follows the speed share, so the lift weakens as the bike slows.
                T = Mathf::clamp01(r) * bs.stoppieTorque;
            }
        }
    }
    float G = std::sin(S * Mathf::Deg2Rad) * bs.stoppieGravityTorque;
    // Past the maximum the pull back stiffens with each degree, and the clamp below stops at 1.2
    // times it: with 40, stiffer from 40 and never above 48.
    if (S > K) G += bs.stoppieGravityTorque * (S - K) * 0.8f;
    bool rest = false;
    if (!held) {
        if (S <= 0.1f) {
            S = 0;
            sv = 0;
            rest = true;
        } else {
            // Once released, gravity counts three times so the rear comes down quickly.
            G *= 3;
        }
    }
    if (!rest) {
        sv += (T - G) * dt;
        sv *= std::max(0.0f, 1 - bs.stoppieDamping * dt);
        S = Mathf::clamp(S + sv * dt, 0.0f, 1.2f * K);
    }
    stoppieAngle_ = S;
    st.stoppieAngVel = sv;
    isDoingStoppie = S > 0.5f;
    // A wheelie pitches about the node's own origin, so the offset left by a stoppie is removed
    // here.
    if (wheelieAngle_ > 0.5f) {
        node->setLocalPosition(st.wheelieBaseLocalPos);
    } else if (S > 0 || isDoingStoppie) {
        applyPitchWithFrontPivot(S);
    }
}

// Applies the yaw that handleBurnoutAndRotation prepared. rotationAmount is in degrees per physics
// step, so dt / fdt rescales it: a 0.01 s call with 0.02 s steps turns half of it.
void RodalajuBikeController::applyBurnoutRotation(float dt) {
    Impl& st = s();
    Transform* rot = bikeReferences.Rotator.get();
    if (!isBournoutRotating || !rot) return;
    const float fdt = Time::fixedDeltaTime();
    const float angle = faktorBelokFps() * (fdt > 0 ? dt / fdt : 0.0f) * st.rotationAmount * st.rotationDirection *
                        st.burnoutLerp;
    rot->rotate(Vector3::up(), angle, Space::World);
    ikutPutarArahTersimpan(Vector3::up(), angle);
}

}  // namespace zup
