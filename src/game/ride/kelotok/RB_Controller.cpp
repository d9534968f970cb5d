/*
 * Drives a two-wheeled bike from player input and, in the networked form, mirrors it on other
 * clients. Each frame update steers, brakes, moves the wheel meshes and runs gears and engine
 * sound; fixedUpdate turns the current gear into motor torque and applies lean, wheelie and air
 * torques. The two meet in shared fields: engine measures currentSpeed, which steering, lean and
 * the speed cap read, and fixedUpdate overwrites firstGearTorque, which brakes reads. start must
 * run first, because it saves the original settings and converts the speed limits.
 */
#include "game/ride/kelotok/RB_Controller.h"

#include <cmath>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/IK.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "game/ride/kelotok/NitrousManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"

namespace zup::Kelotok {

namespace {
/// a / b, or 0 when b is 0: a zero setting must not turn the torques into NaN.
float ratio(float a, float b) { return b != 0 ? a / b : 0.0f; }
}  // namespace

// The speed limits here are in mph until start divides them by 2.237, so 70 becomes about 31.3 m/s
// and 180 about 80.5 m/s.
RB_ControllerBase::RB_ControllerBase(bool networked)
    : firstGearTorque(networked ? 500.0f : 800.0f), maxSpeed(networked ? 70.0f : 180.0f), networked_(networked) {}

// Null covers both a short wheel list and an empty entry, so callers test the pointer instead of
// the list size.
WheelCollider* RB_ControllerBase::wheelAt(size_t i) const { return i < wheelColliders.size() ? wheelColliders[i].get() : nullptr; }

// Angles wrap at 360, so a tilt of -10 degrees reads as 350 and passes, while -3 reads as 357 and
// fails. Without a body the speed counts as 0 and the result is false.
bool RB_ControllerBase::IsStanding() const {
    const float pitch = transform().eulerAngles().x;
    const Rigidbody* body = rb.get();
    const float speed = body ? const_cast<Rigidbody*>(body)->body().velocity().magnitude() : 0;
    return pitch >= 300 && pitch < 355 && speed >= 2.0533278f;
}

// Order matters here: the original values are saved before later frames overwrite the live ones,
// and the speeds are converted before msToMph can change. A second call would divide the speed
// limits again.
void RB_ControllerBase::start() {
    findRiderIk();
    rb = gameObject().getComponent<Rigidbody>();
    inputs = gameObject().getComponent<InputBase>();
    nitrousScript = gameObject().getComponent<NitrousBase>();
    if (Rigidbody* body = rb.get()) {
        body->body().setConstraints(RigidbodyConstraints::FreezeRotationZ);
        // update rewrites the body's drag each frame, so the original has to be read before the
        // first one.
        ogDrag = body->body().drag();
        if (cog) body->body().setCenterOfMass(cog->localPosition());
    }
    ogTorque = firstGearTorque;
    // Roll is read as 0 to 360, so a 45 degree limit becomes two bounds: below 45 on one side,
    // above 315 on the other.
    maxLeanRight = 360 - maxLeanAngle;
    maxLeanLeft = maxLeanAngle;
    // Torque lost per gear step. With six gears and a top gear torque of 350, a start at 800 gives
    // (800 - 350) / 5 = 90, and a start at 500 gives 30.
    if (isAutomatic) numGears = 1;
    else torqueDifference = numGears > 1 ? (firstGearTorque - topGearTorque) / static_cast<float>(numGears - 1) : 0.0f;
    maxSpeed /= msToMph;
    maxReverseSpeed /= msToMph;
    speedForMaxLean /= msToMph;
    speedForMinSteer /= msToMph;
    // From here on msToMph is just the display factor. The swap has to follow the divisions above,
    // since the limits are entered in mph even when the display shows km/h.
    if (useKmph) msToMph = msToKmph;
    ogWheelieTorque = wheelieTorque;
    if (!networked_) {
        for (auto& w : wheelColliders) {
            if (RaycastWheel* wheel = w ? w->wheel() : nullptr) {
                wheel->setSpring(20000);
                wheel->setDamper(3000);
                wheel->setSuspensionDistance(0.2f);
            }
        }
    }
}

// A crashed bike skips steering, lean and braking but still runs engine and wheelMeshes, so
// currentSpeed stays current. afterFrame comes last so that the networked form can overwrite the
// pose and wheel rotations set before it.
void RB_ControllerBase::update() {
    const float dt = Time::deltaTime();
    Rigidbody* body = rb.get();
    if (isCrashed) {
        // Riding freezes rotation about Z; lifting the constraints lets the crashed bike tumble.
        if (body) body->body().setConstraints(RigidbodyConstraints::None);
        setRiderCrashed(true);
    } else {
        setRiderCrashed(false);
        if (body) {
            const InputBase* in = inputs.get();
            const float stoppieWheelie = networked_ ? 1.5f : 1.0f;
            // The stoppie needs both inputs at these exact values. While it lasts, yaw is frozen
            // too and wheelieTorque holds the stoppie torque that fixedUpdate will apply; the
            // other branch puts back the value saved in start.
            if (enableStoppiesBETA && in && in->wheelieInput == stoppieWheelie && in->frontBreakInput == 1.0f) {
                body->body().setConstraints(RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ);
                wheelieTorque = stoppieTorque;
            } else {
                body->body().setConstraints(RigidbodyConstraints::FreezeRotationZ);
                if (enableStoppiesBETA) wheelieTorque = ogWheelieTorque;
            }
        }
        steer(dt);
        // Lean torque grows with speed: at half of speedForMaxLean the defaults give 0.1 + 1.9 *
        // 0.5 = 1.05. The speed is the previous frame's, because engine runs further down.
        const float target = minLeanTorque + (maxLeanTorque - minLeanTorque) * Mathf::clamp01(ratio(currentSpeed, speedForMaxLean));
        if (networked_) currentLeanTorque = target;
        else currentLeanTorque += (target - currentLeanTorque) * Mathf::clamp01(10 * dt);
        brakes();
    }
    if (wheelColliders.size() < 2) isGrounded = true;
    else isGrounded = wheelColliders[0]->isGrounded() || wheelColliders[1]->isGrounded();
    engine(dt);
    wheelMeshes(dt);
    if (body) {
        const InputBase* in = inputs.get();
        const bool coasting = isGrounded && in && in->vInput == 0 && useEngineBraking;
        // Written each frame, so the normal drag returns as soon as the rider uses the throttle or
        // the bike leaves the ground.
        body->body().setDrag(coasting ? engineBrakingDrag : ogDrag);
    }
    afterFrame(dt);
}

// The steering range narrows with speed: with the defaults, full input gives 25 degrees at rest,
// 15 at half of speedForMinSteer and 5 from that speed up.
void RB_ControllerBase::steer(float dt) {
    const InputBase* in = inputs.get();
    WheelCollider* front = wheelAt(1);
    if (!in || !front) return;
    const float h = in->hzInput, l = in->leanInput;
    float s = isCrashed ? 0.0f : h * (maxSteerAngle + Mathf::clamp01(ratio(currentSpeed, speedForMinSteer)) * (minSteerAngle - maxSteerAngle));
    // A lean that exactly opposes the steering input leaves the angle alone. Otherwise leaning
    // adds up to LeanSteerAmount per unit of input, and the clamp holds the sum: 25 + 2.5 at rest
    // stays 25.
    if (l != -h) {
        if (l != 0) s += l * LeanSteerAmount;
        s = Mathf::clamp(s, -maxSteerAngle, maxSteerAngle);
    }
    float angle = s;
    if (!networked_) {
        const float current = front->wheel() ? front->wheel()->steerAngle() : 0.0f;
        // Closes a share of the remaining gap per frame, 20% at a 0.02 s frame. The clamp keeps a
        // long frame from overshooting.
        angle = current + (s - current) * Mathf::clamp01(10 * dt);
    }
    front->setSteerAngle(angle);
    if (Transform* fork = forkPivot.get()) {
        // Quaternion parts read as angles, as the original rig does: close to the steering
        // angle about the pivot's up axis for a pivot that starts unrotated.
        const Quaternion q = fork->localRotation();
        fork->setLocalRotation(networked_ ? Quaternion::euler(q.x, s + q.y, q.z) : Quaternion::euler(q.x, angle, q.z));
    }
}

// Negative vInput means brake while the rear wheel rolls forward and reverse once it has stopped.
// Nothing is changed unless the input, both wheels and the body are present.
void RB_ControllerBase::brakes() {
    InputBase* in = inputs.get();
    WheelCollider* rear = wheelAt(0);
    WheelCollider* front = wheelAt(1);
    Rigidbody* body = rb.get();
    if (!in || !rear || !front || !body) return;
    const float v = in->vInput, f = in->frontBreakInput;
    const bool c = in->combineBrakeInputs;
    float frontTorque = (f > 0 && !c) ? frontBrakeTorque : 0.0f;
    // With combined brakes the front brake follows the throttle axis and its own input is ignored.
    if (c) frontTorque = v < 0 ? frontBrakeTorque : 0.0f;
    front->setBrakeTorque(frontTorque);
    bool braking = frontTorque > 0 && (f > 0 || c);
    auto* single = dynamic_cast<Input_Manager*>(in);
    // The return keeps the reverse drive below from undoing the brake. Once rpm falls to 0.1 the
    // same input falls through, releases the rear brake and drives the wheel backwards.
    if (v < 0 && rear->rpm() > 0.1f) {
        rear->setMotorTorque(0);
        rear->setBrakeTorque(backBrakeTorque);
        if (single) single->isBraking = true;
        return;
    }
    rear->setBrakeTorque(0);
    const float speed = body->body().velocity().magnitude();
    // maxReverseSpeed caps the drive set here, about 1.34 m/s by default. Above it the motor is
    // cut, and forward drive comes from fixedUpdate, which sets the torque again for positive
    // throttle on the ground.
    if (speed < maxReverseSpeed) {
        rear->setMotorTorque(firstGearTorque * v);
        reversing = true;
    } else {
        rear->setMotorTorque(0);
    }
    if (!networked_) {
        if (v > 0 && isGrounded && speed < 0.1f) {
            reversing = false;
            rear->setMotorTorque(firstGearTorque * v);
        }
        if (single) single->isBraking = braking;
    }
}

// currentSpeed is set before the early returns because the rest of the controller depends on it
// even when there is no sound.
void RB_ControllerBase::engine(float dt) {
    Rigidbody* body = rb.get();
    currentSpeed = body ? body->body().velocity().magnitude() : 0.0f;
    if (!networked_) {
        const auto* single = dynamic_cast<const Input_Manager*>(inputs.get());
        // Revving at a standstill maps the input straight to pitch and leaves the gear alone: half
        // input gives 1 + 0.5 * 2 = 2 with the default pitches.
        if (single && single->revInput > 0 && currentSpeed < 0.1f) {
            if (sound) sound->setPitch(Mathf::clamp(lowPitch + Mathf::clamp01(single->revInput) * (highPitch - lowPitch), 1, 3));
            return;
        }
    }
    if (!sound) return;
    const int n = numGears < 1 ? 1 : numGears;
    const int g = currentGear;
    // Gears split the speed range evenly. With six gears, gear 1 covers 1/6 to 2/6 of maxSpeed, so
    // a speed ratio of 0.25 sits halfway through it.
    const float lo = static_cast<float>(g) / n, hi = static_cast<float>(g + 1) / n;
    const float r = std::fabs(ratio(currentSpeed, maxSpeed));
    const float target = lo == hi ? 0.0f : Mathf::clamp01((r - lo) / (hi - lo));
    currentGearPercent += (target - currentGearPercent) * Mathf::clamp01(5 * dt);
    // Higher gears start at higher revs: in gear 1 of six, halfway through the band gives 0.167 +
    // 0.833 * 0.5 = 0.58, and a default pitch of about 2.17.
    rpm = lo + (1 - lo) * Mathf::clamp01(currentGearPercent);
    // Moves at most one gear per frame. Both comparisons are strict, so a speed exactly on a
    // boundary does not flip between two gears.
    if (r < lo && g > 0) --currentGear;
    else if (r > hi && g < n - 1) ++currentGear;
    const float pitch = Mathf::clamp(lowPitch + Mathf::clamp01(rpm) * (highPitch - lowPitch), 1, 3);
    WheelCollider* rear = wheelAt(0);
    const float rearRpm = rear ? rear->rpm() : 0.0f;
    if (rearRpm > 0.1f) reversing = false;
    // While reversing is set and the rear wheel is not rolling forward, the pitch stays at 1
    // whatever the gear says.
    if (rearRpm <= 0.1f && reversing) sound->setPitch(1);
    else sound->setPitch(std::min(highPitch, pitch));
}

void RB_ControllerBase::wheelMeshes(float dt) {
    Rigidbody* body = rb.get();
    const float speed = body ? body->body().velocity().magnitude() : 0.0f;
    Vector3 axis = Vector3::right();
    if (wheelRotationAxis == WheelRotationAxis::Y) axis = Vector3::up();
    else if (wheelRotationAxis == WheelRotationAxis::Z) axis = Vector3::forward();
    for (size_t i = 0; i < wheelColliders.size() && i < wheels.size() && i < 2; ++i) {
        WheelCollider* wc = wheelColliders[i].get();
        Transform* mesh = wheels[i].get();
        if (!wc || !mesh) continue;
        // Overwritten by each wheel in turn, so after the loop it holds the rpm of the last one
        // handled.
        wheelRPM = wc->rpm();
        mesh->setPosition(wc->worldPose().position);
        const bool turning = networked_ ? speed > 0 : speed > 0.1f;
        if (turning) mesh->rotate(axis, wheelRPM * (networked_ ? 6.0f : 0.5f) * dt, Space::Self);
    }
}

// Works from ogTorque, since firstGearTorque already holds an earlier result and would shrink step
// by step. With 800, 350 and six gears, gear 0 gives 1600 in the non-networked form, gear 2 gives
// 800 - 2 * 90 = 620 and gear 5 gives 350. An automatic slides from ogTorque to topGearTorque with
// speed: 575 at half of maxSpeed.
float RB_ControllerBase::gearTorque() const {
    if (isAutomatic) return ogTorque + (topGearTorque - ogTorque) * Mathf::clamp01(ratio(currentSpeed, maxSpeed));
    const int n = numGears < 1 ? 1 : numGears;
    if (currentGear <= 0) return networked_ ? ogTorque : 2 * ogTorque;
    if (currentGear >= n - 1) return topGearTorque;
    return ogTorque - torqueDifference * static_cast<float>(currentGear);
}

void RB_ControllerBase::fixedUpdate() {
    Rigidbody* body = rb.get();
    const InputBase* in = inputs.get();
    if (!body || !in) return;
    RigidBody& b = body->body();
    const NitrousBase* nitro = nitrousScript.get();
    const bool boosting = nitro && nitro->isBoosting;
    if (isCrashed) {
        firstGearTorque = 0;
        // The wheel keeps the torque last set on it: a crashed bike must not drive itself away.
        if (WheelCollider* driven = wheelAt(0)) driven->setMotorTorque(0);
    } else {
        float torque = gearTorque();
        // Nitrous works in one of two ways: as extra wheel torque here, or as a push on the body
        // below. The push does not pass through the wheels, so the speed cap does not stop it.
        if (boosting && !nitro->forwardForce) torque += nitro->nitrousPower;
        firstGearTorque = torque;
    }
    if (boosting && nitro->forwardForce) b.addForce(transform().forward() * nitro->nitrousPower);
    // Comes after the nitrous torque so that the cap covers it as well. currentSpeed is the value
    // from the last update.
    if (currentSpeed > maxSpeed) firstGearTorque = 0;
    const float v = in->vInput, h = in->hzInput, l = in->leanInput, w = in->wheelieInput;
    WheelCollider* rear = wheelAt(0);
    if (networked_ && v > 0 && isGrounded && rear) rear->setMotorTorque(v * firstGearTorque * (w > 0 ? 0.5f : 1.0f));
    if (!networked_ && v > 0 && isGrounded && rear) {
        const bool tipped = Vector3::dot(transform().up(), Vector3::up()) < 0.5f;
        rear->setMotorTorque(v * firstGearTorque * (tipped ? 1.5f : 1.0f));
    }
    const float roll = transform().eulerAngles().z;
    // Past the lean limit the input torques stop, so the rider cannot force the bike further over.
    // At the default 45 degrees, a roll of 30 or 330 still accepts input and 90 does not.
    if (roll < maxLeanLeft || (roll > maxLeanRight && isGrounded)) {
        if (l != -h) b.addRelativeTorque(-Vector3::forward() * l * currentLeanTorque, ForceMode::Acceleration);
        b.addRelativeTorque(-Vector3::forward() * h * steerLeanTorque, ForceMode::Acceleration);
    }
    // In the air the same inputs take other roles: lean rolls without a limit, steering spins the
    // bike and the wheelie input flips it.
    if (!isGrounded) {
        if (networked_) Log::info("Ban Belakang aja");
        b.addRelativeTorque(-Vector3::forward() * l * currentLeanTorque, ForceMode::Acceleration);
        b.addRelativeTorque(Vector3::up() * h * inAirSpinTorque);
        b.addRelativeTorque(Vector3::right() * w * backFlipTorque);
        if (networked_) return;
    } else {
        b.addRelativeTorque(Vector3::right() * w * wheelieTorque);
        if (networked_ && w > 0) b.addRelativeTorque(Vector3::up() * h * 2 * steerLeanTorque, ForceMode::Acceleration);
    }
    if (networked_ || !rear) return;
    const auto* single = dynamic_cast<const Input_Manager*>(in);
    const float speed = b.velocity().magnitude();
    // At rest with no brake held, leftover motor and brake torques are cleared from the wheels.
    if (speed < 0.1f && single && !single->isBraking) {
        for (auto& wc : wheelColliders) {
            if (!wc) continue;
            wc->setMotorTorque(0);
            wc->setBrakeTorque(0);
        }
    } else if (v > 0 && isGrounded) {
        rear->setMotorTorque(v * firstGearTorque);
    }
    // Launch boost from standstill, ten times the current torque. It must follow the clearing
    // loop, which would otherwise wipe it.
    if (speed < 0.1f && v > 0) rear->setMotorTorque(v * firstGearTorque * 10);
}

// ---------------------------------------------------------------- networked form

void RB_ControllerNet::findRiderIk() { ikScript = gameObject().getComponent<IK>(); }

// Called each frame from update, so isCrashed has the last word over hasCrashed for this chain.
void RB_ControllerNet::setRiderCrashed(bool crashed) {
    if (IK* ik = ikScript.get()) ik->hasCrashed = crashed;
}

// The base runs first. The targets start at the bike's own pose, so a remote copy stays put until
// its first record arrives instead of sliding towards a default position.
void RB_ControllerNet::start() {
    RB_ControllerBase::start();
    wheelRotations.assign(wheelColliders.size(), Quaternion::identity());
    targetWheelRotations.assign(wheelColliders.size(), Quaternion::identity());
    targetPosition = transform().position();
    targetRotation = transform().rotation();
    if (BikeNetView* view = viewOf(gameObject())) {
        Ref<RB_ControllerNet> self(this);
        streamToken_ = view->addObserved(
            [self](NetStreamWriter& w) {
                if (RB_ControllerNet* me = self.get()) me->writeStream(w);
            },
            [self](NetStreamReader& r, const NetMessageInfo&) {
                if (RB_ControllerNet* me = self.get()) me->readStream(r);
            });
    }
}

void RB_ControllerNet::onDestroy() {
    if (streamToken_)
        if (BikeNetView* view = viewOf(gameObject())) view->removeObserved(streamToken_);
}

void RB_ControllerNet::writeStream(NetStreamWriter& w) {
    Rigidbody* body = rb.get();
    writeVector(w, transform().position());
    writeRotation(w, transform().rotation());
    writeVector(w, body ? body->body().velocity() : Vector3{});
    // Writes a rotation for each collider, with identity standing in for a lost mesh. readStream
    // counts colliders too, so both ends need the same number of wheels or the record is misread.
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        const Transform* mesh = i < wheels.size() ? wheels[i].get() : nullptr;
        writeRotation(w, mesh ? mesh->rotation() : Quaternion::identity());
    }
}

// Everything is read into locals first, so a rejected record leaves the targets, velocity and
// buffers untouched.
void RB_ControllerNet::readStream(NetStreamReader& r) {
    StreamRecord rec(r);
    const Vector3 pos = rec.vector();
    const Quaternion rot = rec.rotation();
    const Vector3 vel = rec.vector();
    std::vector<Quaternion> wheelRots;
    for (size_t i = 0; i < wheelColliders.size(); ++i) wheelRots.push_back(rec.rotation());
    if (!rec.ok()) {
        Log::warning("[Kelotok] bike stream record with a bad number or rotation, dropped");
        return;
    }
    targetPosition = pos;
    targetRotation = rot;
    if (Rigidbody* body = rb.get()) body->body().setVelocity(vel);
    targetWheelRotations = wheelRots;
    positionBuffer.push_back(targetPosition);
    rotationBuffer.push_back(targetRotation);
}

// Smooths remote copies; the local player's bike keeps the pose its own physics gave it. At 60
// frames a second the default lerpSpeed gives a k of about 0.17.
void RB_ControllerNet::afterFrame(float dt) {
    if (isLocalCopy(gameObject())) return;
    Transform& t = transform();
    const float k = Mathf::clamp01(dt * lerpSpeed);
    // Drops the oldest pose when records arrive faster than frames use them up. Both buffers are
    // pushed and popped in pairs, so a position stays matched with its rotation.
    if (positionBuffer.size() > 5) {
        positionBuffer.pop_front();
        if (!rotationBuffer.empty()) rotationBuffer.pop_front();
    }
    // Adding the latest target each frame keeps the buffer fed between records, so the copy
    // settles on that target when nothing new arrives.
    positionBuffer.push_back(targetPosition);
    rotationBuffer.push_back(targetRotation);
    if (positionBuffer.size() > 1 && rotationBuffer.size() > 1) {
        const Vector3 p0 = positionBuffer.front();
        positionBuffer.pop_front();
        const Vector3 p1 = positionBuffer.front();
        const Quaternion r0 = rotationBuffer.front();
        rotationBuffer.pop_front();
        const Quaternion r1 = rotationBuffer.front();
        t.setPositionAndRotation(p0 + (p1 - p0) * k, Quaternion::slerp(r0, r1, k));
    } else {
        t.setPositionAndRotation(t.position() + (targetPosition - t.position()) * k, Quaternion::slerp(t.rotation(), targetRotation, k));
    }
    auto wheelsToward = [&] {
        for (size_t i = 0; i < wheels.size() && i < targetWheelRotations.size(); ++i)
            if (Transform* mesh = wheels[i].get()) mesh->setRotation(Quaternion::slerp(mesh->rotation(), targetWheelRotations[i], k));
    };
    wheelsToward();
    // A second step, from the buffered pose towards the newest target, reduces the lag that the
    // buffer adds.
    t.setPositionAndRotation(t.position() + (targetPosition - t.position()) * k, Quaternion::slerp(t.rotation(), targetRotation, k));
    wheelsToward();
}

}  // namespace zup::Kelotok
