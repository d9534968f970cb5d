// The bike controller's physics step: wheel contact with the ground, suspension, grip,
// drive and brakes, burnouts, and the cap at the bike's own top speed.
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

// Finds the ground under both wheels and turns that contact into forces on BikeRb.
// placeWheelOnGround fills the hits, grounded flags and normals; calculateSurfaceParams merges
// them into groundNormal and the projected axes, and calculateSuspensionParams derives the
// compressions that addSuspension needs. Grip, drive, brakes and burnouts then add accelerations
// from localBikeVelocity and those axes. HitungJarakRaycast must have set the ray lengths
// beforehand, since a length of zero casts no ray. keepUnderTopSpeed limits the resulting
// velocity.
void RodalajuBikeController::keepUnderTopSpeed(RideBody& rb, float headroom) const {
    // No surface, slope or fall takes a bike past its own top speed.
    const float top = std::max(bikeSettings.maxSpeed - std::max(headroom, 0.0f), 0.1f);
    // Written as a negated test so that a NaN top speed also leaves the velocity alone.
    if (rb.isKinematic() || !(bikeSettings.maxSpeed > 0)) return;
    const Vector3 v = rb.velocity();
    const float speed = v.magnitude();
    // A non-finite speed can't be scaled back, so the bike is stopped. Otherwise only the length
    // changes: 40 against a top of 30 is scaled by 0.75 and keeps its direction.
    if (!std::isfinite(speed)) rb.setVelocity(Vector3::zero());
    else if (speed > top) rb.setVelocity(v * (top / speed));
}

// ---------------------------------------------------------------- ground contact

void RodalajuBikeController::HitungJarakRaycast() {
    // A ray starts one radius above the mount, hence the first radius; the second, stretched by
    // the wheel angle, reaches the ground below. A radius of 0.3 at 25 degrees gives 0.3 + 0.331 =
    // 0.631.
    const BikeGeometry& g = bikeGeometry;
    const float cf = std::cos(g.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(g.RearWheelAngle * Mathf::Deg2Rad);
    // A wheel angle near 90 degrees would make the ray endless.
    maxFrontRaycastDistance = g.FrontWheelRadius + (std::fabs(cf) > 0.01f ? g.FrontWheelRadius / cf : 0.0f);
    maxRearRaycastDistance = g.RearWheelRadius + (std::fabs(cr) > 0.01f ? g.RearWheelRadius / cr : 0.0f);
    // The resting offset depends on both lengths, so it is refreshed with them.
    hitungOffDiam();
}

void RodalajuBikeController::hitungOffDiam() {
    const BikeSuspension& su = bikeSuspension;
    const float k = su.SpringForce * (1 - su.groundStickFactor);
    // Without a working spring or rays there is no balance point, and the divisions below would
    // fail.
    if (k <= 0.0001f || maxFrontRaycastDistance <= 0 || maxRearRaycastDistance <= 0) {
        offDiam_ = 0;
        return;
    }
    const float g = std::fabs(RidePhysics::world().gravity().y) + bikeSettings.gravity;
    // At rest the spring carries gravity, so compression is g / k: 20 against 100 gives 0.2.
    const float c = Mathf::clamp(g / k, 0.0f, std::min(su.MaxCompression, 1.0f));
    // Turns that compression into a wheel offset x by solving (x / front + x / rear) / 2 = c. With
    // both rays 0.6 long and c = 0.2, x is 0.12.
    offDiam_ = 2 * c / (1 / maxFrontRaycastDistance + 1 / maxRearRaycastDistance);
}

// Finds ground lying above the normal ray's start, which that ray can't see once the wheel has
// sunk through. It casts from antiTembusCekAtas higher down to the start. out is written only on
// success.
bool RodalajuBikeController::cekAmblas(const Vector3& start, const Vector3& dir, RaycastHit& out) const {
    if (!(antiTembusMendarat && AntiTembusMendaratGlobal && antiTembusCekAtas > 0.01f)) return false;
    const QueryFilter filter{bikeSettings.drivableLayerMask, QueryTriggerInteraction::Ignore};
    const int n = RidePhysics::world().raycastAll(Ray{start - dir * antiTembusCekAtas, dir}, antiTembusCekAtas,
                                                  hitAmblas, filter);
    const RaycastHit* best = nullptr;
    const Transform& root = transform().root();
    for (int i = 0; i < n; ++i) {
        const RaycastHit& h = hitAmblas[static_cast<size_t>(i)];
        // Surfaces attached to a body are skipped, so only fixed ground can lift the bike.
        if (!h.collider || h.body || h.collider->attachedBody()) continue;
        if (const auto* owner = static_cast<const Component*>(h.collider->userData());
            owner && (&owner->transform() == &root || owner->transform().isChildOf(root)))
            continue;
        // Drops hits at the very start of the ray and surfaces steeper than about 72 degrees, such
        // as walls and undersides.
        if (h.distance <= 0 || h.normal.y < 0.3f || Vector3::dot(h.normal, -dir) < 0.3f) continue;
        if (!best || h.distance < best->distance) best = &h;
    }
    if (!best) return false;
    out = *best;
    // Measured again from the normal start, so it becomes negative: a hit 0.7 along a check of 1.0
    // gives -0.3, meaning the start is 0.3 below the surface.
    out.distance -= antiTembusCekAtas;
    return true;
}

// Casts one wheel's ray, records the contact and places the wheel. When nothing is hit, the stored
// hit keeps its old contents, so readers must test the grounded flag first.
void RodalajuBikeController::placeWheelOnGround(bool front, bool physicsPath, float dt) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    Transform* mount = front ? r.FrontWheelParent.get() : r.RearWheelParent.get();
    Transform* wheel = front ? r.FrontWheel.get() : r.RearWheel.get();
    if (!mount || !wheel) return;
    const float radius = front ? bikeGeometry.FrontWheelRadius : bikeGeometry.RearWheelRadius;
    const float angle = front ? bikeGeometry.FrontWheelAngle : bikeGeometry.RearWheelAngle;
    const float rayLength = front ? maxFrontRaycastDistance : maxRearRaycastDistance;
    RaycastHit& hit = front ? frontWheelHit : rearWheelHit;
    bool& grounded = front ? frontWheelIsGrounded : rearWheelIsGrounded;
    Vector3& normal = front ? groundNormal_front : groundNormal_rear;
    float& off = front ? st.offF : st.offR;

    // When locked, the contact is worked out as if the model were in its base pose, and the
    // visible wheel is placed separately.
    const bool lock = physicsPath && KunciAktif();
    // Clears the virtual wheel points, so calculateSurfaceParams goes back to the real wheel
    // positions.
    if (!lock) st.virtAda = false;
    Vector3 p = mount->position();
    Vector3 u = mount->up();
    Matrix4x4 toBase;
    if (lock) {
        // Rays start where the mount would be with the model node at its base pose.
        toBase = ModelDasarKeWorld() * st.modelPose->worldToLocalMatrix();
        p = toBase.multiplyPoint3x4(p);
        // The matrix may carry scale, and the ray offset needs a unit direction.
        u = normalise(toBase.multiplyVector(u));
    }
    const Vector3 start = p + u * radius;
    bool found = false;
    if (rayLength > 0) {
        const QueryFilter filter{bikeSettings.drivableLayerMask, QueryTriggerInteraction::Ignore};
        if (auto h = RidePhysics::world().raycast(Ray{start, -u}, rayLength, filter); h && !isOwnCollider(*h)) {
            hit = *h;
            found = true;
        }
        // Only the physics path looks for a sunken wheel, and only after the normal ray found no
        // ground.
        if (!found && physicsPath) found = cekAmblas(start, -u, hit);
    }
    const float share = Mathf::clamp01(20 * dt);
    float d;
    if (found) {
        grounded = true;
        normal = hit.normal;
        const float c = std::cos(angle * Mathf::Deg2Rad);
        // This is the ray length minus the hit distance: 0.631 - 0.5 lifts the wheel by 0.131. A
        // ray that barely reaches the ground gives 0.
        d = radius + (std::fabs(c) > 0.01f ? radius / c : 0.0f) - hit.distance;
    } else {
        grounded = false;
        normal = Vector3::up();
        // The step is a share of the remaining offset, so the wheel eases to 0 without
        // overshooting: at a dt of 0.02 the share is 0.4, and 0.1 becomes 0.06.
        d = Mathf::moveTowards(lock ? off : wheel->localPosition().y, 0, std::fabs(lock ? off : wheel->localPosition().y) * share);
    }
    if (!lock) {
        if (found) {
            wheel->setLocalPosition({0, d, 0});
        } else {
            wheel->setLocalPosition(Vector3::lerp(wheel->localPosition(), Vector3::zero(), share));
        }
        return;
    }
    // The visible wheel follows the travel returned here, while the contact points below use the
    // raw d.
    const float travel = GerakSuspensi(front, d, grounded, dt);
    wheel->setLocalPosition(rodaTampil(front) + Vector3(0, travel, 0));
    // Takes the contact point into model space and back out through the base pose, so a posed
    // model doesn't tilt the line between the wheels.
    const Vector3 contactLocal = st.modelPose->inverseTransformPoint(mount->transformPoint({0, d, 0}));
    (front ? st.virtF : st.virtR) = ModelDasarKeWorld().multiplyPoint3x4(contactLocal);
    off = d;
    st.virtAda = true;
}

// Walks from the collider's owner to the bike's root. A collider with no owner counts as foreign
// and can therefore be ground.
bool RodalajuBikeController::isOwnCollider(const RaycastHit& h) const {
    if (!h.collider) return false;
    const auto* owner = static_cast<const Component*>(h.collider->userData());
    if (!owner) return false;
    const Transform& root = transform().root();
    return &owner->transform() == &root || owner->transform().isChildOf(root);
}

void RodalajuBikeController::calculateSurfaceParams() {
    const BikeReferences& r = bikeReferences;
    if (frontWheelIsGrounded && rearWheelIsGrounded) {
        groundNormal = normalise(groundNormal_front + groundNormal_rear);
    } else if (frontWheelIsGrounded) {
        groundNormal = groundNormal_front;
    } else if (rearWheelIsGrounded) {
        groundNormal = groundNormal_rear;
    } else {
        groundNormal = Vector3::up();
    }
    bikeIsGrounded = frontWheelIsGrounded || rearWheelIsGrounded;
    Transform* rot = r.Rotator.get();
    if (rot && bikeIsGrounded && r.FrontWheel && r.RearWheel) {
        Vector3 f = KunciAktif() && s().virtAda ? s().virtF - s().virtR
                                                : r.FrontWheel->position() - r.RearWheel->position();
        // The optional hook corrects the height difference between front and rear before the pitch
        // is taken from it.
        if (const auto& bias = RideHooks::shared().ceperBiasY) f.y -= bias(*this);
        f = normalise(f);
        // Removing the sideways part lets the line between the wheels pitch the bike but not turn
        // its heading.
        projectedBikeForward = normalise(projectOnPlane(f, rot->right()));
        const Vector3 rr = normalise(projectOnPlane(rot->right(), Vector3::up()));
        // Drops the ground's sideways tilt, so a cross slope doesn't bank the Rotator. The next
        // line makes up perpendicular to forward.
        Vector3 n = normalise(projectOnPlane(groundNormal, rr));
        projectedBikeUp = normalise(projectOnPlane(n, projectedBikeForward));
    }
    if (rot) {
        // The raised front wheel would tilt the line between the wheels and pitch the Rotator on
        // top of WheelieTransform, so level axes replace the ones above.
        if (rearWheelIsGrounded && isDoingWheelie) {
            projectedBikeForward = normalise(projectOnPlane(rot->forward(), Vector3::up()));
            projectedBikeUp = Vector3::up();
        }
        if (!bikeIsGrounded) {
            projectedBikeForward = normalise(projectOnPlane(rot->forward(), groundNormal));
            projectedBikeUp = groundNormal;
        }
    }
    // Events fire only on a change, so wasGrounded must be updated after this test.
    if (bikeIsGrounded != wasGrounded) {
        if (bikeIsGrounded) {
            bikeEvents.OnGrounded();
        } else {
            bikeEvents.OnTakeOff();
        }
    }
    wasGrounded = bikeIsGrounded;
}

void RodalajuBikeController::alignRotator(float dt) {
    Transform* rot = bikeReferences.Rotator.get();
    if (!rot) return;
    const Vector3 f = rotateVector(projectedBikeForward, -rot->right(), projectedForwardOffsetAngle);
    // A look rotation needs two usable axes; with either near zero the Rotator keeps its rotation.
    if (f.sqrMagnitude() < 1e-10f || projectedBikeUp.sqrMagnitude() < 1e-10f) return;
    const Quaternion target = Quaternion::lookRotation(f, projectedBikeUp);
    // Over-compression, as after a hard landing, aligns at 50, which covers the whole way in one
    // step of 0.02 s.
    const float rate = compression_Total > bikeSuspension.MaxCompression
                           ? 50.0f
                           : (bikeIsGrounded ? bikeSettings.alignRotatorSpeed_Ground : bikeSettings.alignRotatorSpeed_Air);
    rot->setRotation(Quaternion::slerp(rot->rotation(), target, rate * dt));
}

// ---------------------------------------------------------------- forces

void RodalajuBikeController::calculateSuspensionParams() {
    Impl& st = s();
    const float lf = maxFrontRaycastDistance, lr = maxRearRaycastDistance;
    // 0 when the ray just reaches the ground, 1 at its start: a length of 0.6 and a distance of
    // 0.48 give 0.2. The negative distance from cekAmblas clamps to 1.
    compression_f = frontWheelIsGrounded && lf > 0 ? Mathf::clamp01((lf - frontWheelHit.distance) / lf) : 0.0f;
    compression_r = rearWheelIsGrounded && lr > 0 ? Mathf::clamp01((lr - rearWheelHit.distance) / lr) : 0.0f;
    // A lone wheel counts half: 0.2 in front with the rear in the air gives 0.1.
    compression_Total = Mathf::clamp01((compression_f + compression_r) / 2);
    const float cf = std::cos(bikeGeometry.FrontWheelAngle * Mathf::Deg2Rad);
    const float cr = std::cos(bikeGeometry.RearWheelAngle * Mathf::Deg2Rad);
    st.compressionForSnap = (compression_f * cf + compression_r * cr) / 2;
    // The distance by which compression exceeds its limit, positive only beyond it: a mean upright
    // length of 0.6 with 0.7 against 0.5 gives 0.12.
    st.snapDistance = (cf * lf + cr * lr) / 2 * (st.compressionForSnap - bikeSuspension.MaxCompression);
}

void RodalajuBikeController::addSuspension(float fdt) {
    Impl& st = s();
    const BikeReferences& r = bikeReferences;
    RideBody* rb = r.BikeRb.get();
    Vector3 n = Vector3::up();
    if (frontWheelIsGrounded && rearWheelIsGrounded) {
        n = groundNormal;
    } else if (rearWheelIsGrounded) {
        n = rearWheelHit.normal;
    }
    if (r.FrontWheelParent && r.RearWheelParent && r.Rotator) {
        const Vector3 f = normalise(r.FrontWheelParent->position() - r.RearWheelParent->position());
        // Only the sign of the dot product survives normalising, so this is world up, or down when
        // the Rotator is overturned against the root.
        const Vector3 sUp = normalise(Vector3::up() * Vector3::dot(r.Rotator->up(), transform().root().up()));
        const Vector3 side = normalise(Vector3::cross(f, sUp));
        // Takes the sideways part out of the push, so a cross slope doesn't shove the bike off its
        // line. If side is zero, projectOnPlane returns n unchanged.
        n = normalise(projectOnPlane(n, side));
    }
    const Vector3 v = rb->velocity();
    const float m = Vector3::dot(n, v);
    const float spring = bikeSuspension.SpringForce * compression_Total * (1 - bikeSuspension.groundStickFactor);
    float damping = 0;
    if (compression_Total >= 0.05f) {
        // The acceleration that would stop the motion along n in one step. Damping is held within
        // it so it can't reverse the motion: 2 with a step of 0.02 allows 100.
        const float limit = std::fabs(m) / fdt;
        damping = Mathf::clamp(m * bikeSuspension.DamperForce, -limit, limit);
    }
    const Vector3 force = n * (spring - damping);
    suspensionForceMagnitude = force.magnitude();
    if (!bikeIsGrounded) return;
    // Lifts the bike out at once when the spring is past its limit. The flag allows one lift until
    // compression is back within the limit, so the bike isn't moved on each step.
    if (st.compressionForSnap > bikeSuspension.MaxCompression && !st.bikeSnappedToGround) {
        rb->body().movePosition(rb->position() + projectedBikeUp * st.snapDistance);
        // Takes away 80% of the speed along up: a landing at 5 keeps 1.
        rb->setVelocity(v - project(v, projectedBikeUp) * 0.8f);
        st.bikeSnappedToGround = true;
    } else if (st.compressionForSnap <= bikeSuspension.MaxCompression) {
        st.bikeSnappedToGround = false;
    }
    const float roll = r.LeanTransform ? std::fabs(signedRoll(*r.LeanTransform)) : 0.0f;
    // Leaning weakens the push by the cosine of the roll; at 30 degrees about 87% is left.
    rb->addAcceleration(force * std::cos(roll * Mathf::Deg2Rad));
}

void RodalajuBikeController::addFriction(float fdt) {
    // A rotating burnout sets its own sideways velocity, which grip would cancel.
    if (!bikeIsGrounded || isBournoutRotating) {
        frictionForceMagnitude = 0;
        return;
    }
    Transform* rot = bikeReferences.Rotator.get();
    if (!rot) return;
    const BikeSettings& bs = bikeSettings;
    const float factor = bikeInput.HandBrake > 0 ? bs.driftFrictionFactor : 1.0f;
    float g = bikeCurves.FrictionCurve.evaluate(std::fabs(safeDiv(localBikeVelocity.x, bs.maxSpeed)));
    // The grip floor is left out under the hand brake so the bike can slide.
    if (bikeInput.HandBrake <= 0 && bs.highSpeedGrip > 0) g = std::max(g, bs.highSpeedGrip);
    // -x / fdt would cancel the whole sideways speed in one step, and grip times coefficient is
    // the share taken. Speed 2, a step of 0.02 and a share of 0.5 give -50, leaving 1 before the
    // drift factor.
    const float a = g * bs.frictionCoefficient * (-localBikeVelocity.x) / fdt;
    frictionForceMagnitude = a;
    bikeReferences.BikeRb->addAcceleration(rot->right() * a * factor);
}

void RodalajuBikeController::handleAccelerationAndReverse(float fdt) {
    // During a burnout, handleBurnoutAndRotation does the braking instead.
    if (!bikeIsGrounded || !canAccelerate || isDoingBurnout) return;
    const BikeSettings& bs = bikeSettings;
    const BikeInput& in = bikeInput;
    const float vz = localBikeVelocity.z;
    const float v = localBikeVelocity.magnitude();
    const Vector3 F = projectOnPlane(projectedBikeForward, groundNormal);
    float a = 0;
    if (in.HandBrake > 0) {
        a = vz >= 0 ? -bs.handBrakeDeceleration : bs.handBrakeDeceleration;
        isApplyingHandBrake = true;
    } else {
        isApplyingHandBrake = false;
        // In manual mode below first gear the throttle does nothing; only the brake works, and
        // only while rolling forward.
        if (manualTransmission && currentGear < 1) {
            if (vz > 0.01f && in.Reverse > 0) {
                a = -bs.deceleration;
                isApplyingBrake = true;
            } else {
                isApplyingBrake = false;
            }
        } else if (in.Accelerate > 0 && vz >= 0) {
            // The acceleration that just reaches the gear's cap in this step: cap 20 at speed 19.9
            // and a step of 0.02 gives 5. Above the cap it turns negative and slows the bike, by
            // no more than the brake would.
            const float limit = std::max((GearSpeedCap() - vz) / fdt, -bs.deceleration);
            const float drive = bs.acceleration * GearAccelMul() * GearLugFactor() * GearDragFactor() * in.Accelerate *
                                bikeCurves.AccelerationCurve.evaluate(safeDiv(v, bs.maxSpeed));
            a = std::min(drive, limit);
            isApplyingBrake = false;
        } else if (in.Accelerate > 0) {
            // Throttle while rolling backwards brakes first; drive begins once the speed is no
            // longer negative.
            a = bs.deceleration;
            isApplyingBrake = true;
        } else if (in.Reverse > 0 && vz >= 0) {
            a = -bs.deceleration;
            isApplyingBrake = true;
        } else if (in.Reverse > 0) {
            // The second term stops at the reverse limit: -4.9 against a limit of 5 allows only -5
            // with a step of 0.02.
            a = std::max(in.Reverse * -bs.reverseAcceleration *
                             bikeCurves.ReverseAccelerationCurve.evaluate(safeDiv(v, bs.reverseMaxSpeed)),
                         -(vz + bs.reverseMaxSpeed) / fdt);
            isApplyingBrake = false;
        } else {
            addRollingResistance(F, vz);
            isApplyingBrake = false;
        }
    }
    if (isApplyingHandBrake) {
        // Keeps the hand brake from pushing the bike past standstill into the other direction.
        const float lim = std::fabs(vz / fdt);
        a = Mathf::clamp(a, -lim, lim);
    }
    bikeReferences.BikeRb->addAcceleration(F * a);
}

// Pushes against the direction of travel. The cap of R * |vz| shrinks the force below speed 1, so
// it fades out at standstill instead of flipping sign.
void RodalajuBikeController::addRollingResistance(const Vector3& F, float vz) {
    const float R = bikeSettings.rollingResistance;
    bikeReferences.BikeRb->addAcceleration(clampMagnitude(F * (vz >= 0 ? -R : R), R * std::fabs(vz)));
}

void RodalajuBikeController::handleBurnoutAndRotation(float fdt) {
    Impl& st = s();
    const BikeInput& in = bikeInput;
    const bool both = in.Accelerate > 0 && in.Reverse > 0;
    const float v = localBikeVelocity.magnitude();
    isDoingBurnout = both && frontWheelIsGrounded && rearWheelIsGrounded;
    isBournoutRotating = both && (in.SteeringLeft > 0 || in.SteeringRight > 0) && v < 1;
    if (!isDoingBurnout) {
        // An interruption restarts the count, so only an unbroken second is reported.
        st.burnoutTimer = 0;
        return;
    }
    st.burnoutTimer += fdt;
    if (st.burnoutTimer >= 1) {
        if (misiPemain() && RideHooks::shared().trackBurnout) RideHooks::shared().trackBurnout(1);
        st.burnoutTimer = 0;
    }
    const float vz = localBikeVelocity.z;
    const float dec = bikeSettings.deceleration;
    const Vector3 F = projectOnPlane(projectedBikeForward, groundNormal);
    RideBody* rb = bikeReferences.BikeRb.get();
    // Brakes with the same speed-based cap as addRollingResistance, using the brake's strength.
    rb->addAcceleration(clampMagnitude(F * (vz >= 0 ? -dec : dec), dec * std::fabs(vz)));
    isApplyingBrake = true;
    Transform* rot = bikeReferences.Rotator.get();
    if (isBournoutRotating && rot) {
        // Left wins when both sides are pressed.
        st.rotationDirection = in.SteeringLeft > 0 ? -1.0f : 1.0f;
        st.burnoutLerp = Mathf::moveTowards(st.burnoutLerp, 1, fdt * bikeSettings.burnoutSmoothness);
        // Degrees per physics step, which applyBurnoutRotation later scales to its own dt.
        st.rotationAmount = bikeSettings.burnoutRotationSpeed * fdt;
        const float reach = bikeReferences.FrontWheel
                                ? Vector3::distance(rot->position(), bikeReferences.FrontWheel->position())
                                : 0.0f;
        // Moves the body against the nose's swing, in proportion to its distance from the front
        // wheel, so the rear swings around the front.
        rb->setVelocity(rot->right() * (-st.rotationDirection) * (reach * st.rotationAmount) * st.burnoutLerp);
    } else {
        // Clears the ramp so the next rotation builds up from zero.
        st.burnoutLerp = 0;
        st.rotationAmount = 0;
    }
}

}  // namespace zup
