/*
 * Turns the stored pedal, steering and handbrake inputs into wheel torques and steering angles on
 * each fixedUpdate(). The setters mostly just record input, but the brake and handbrake also
 * switch their lights at once, and the handbrake loosens the rear tyres. The step picks a gear
 * from road speed, limits the drive by the speed of the rear wheels and derives the engine speed
 * from those same wheels. Disabling clears the inputs and leaves the wheels braked.
 */
#include "platform/vehicle/VehicleDrive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"

namespace zup {

void VehicleDrive::setThrottle(bool pressed) { throttle_ = pressed ? 1.0f : 0.0f; }

void VehicleDrive::setBrake(bool pressed) {
    brake_ = pressed ? 1.0f : 0.0f;
    lights();
}

void VehicleDrive::steer(float direction) { steer_ = std::clamp(direction, -1.0f, 1.0f); }

void VehicleDrive::setHandbrake(bool pressed) {
    handbrake_ = pressed ? 1.0f : 0.0f;
    drift(pressed && engineOn_);
    lights();
}

// Gear 0 is skipped: reverse goes straight to first, and shiftDown() goes from first straight to
// -1.
void VehicleDrive::shiftUp() {
    if (gear_ < 0) gear_ = 1;
    else gear_ = std::min<int>(gear_ + 1, static_cast<int>(gearRatios.size()));
}

void VehicleDrive::shiftDown() {
    if (gear_ > 1) --gear_;
    else gear_ = -1;
}

void VehicleDrive::toggleEngine() {
    engineOn_ = !engineOn_;
    if (!engineOn_) drift(false);
    lights();
}

Rigidbody* VehicleDrive::vehicleRigidbody() const { return gameObject().getComponentInParent<Rigidbody>(true); }

// Signed: negative while the car rolls backwards, which the reverse logic in fixedUpdate() relies
// on. Without a body it is 0.
float VehicleDrive::forwardSpeed() const {
    Rigidbody* rb = vehicleRigidbody();
    if (!rb) return 0;
    return Vector3::dot(rb->body().velocity(), transform().forward());
}

float VehicleDrive::drivenWheelSpeed() const {
    float sum = 0;
    int count = 0;
    for (const Ref<WheelCollider>& w : {rearLeft, rearRight}) {
        WheelCollider* c = w.get();
        RaycastWheel* r = c ? c->wheel() : nullptr;
        if (!r) continue;
        // Revolutions a minute to surface speed: 600 rpm on a 0.3 m wheel is about 62.8 rad/s, or
        // 18.8 m/s.
        sum += r->rpm() * (2.0f * std::numbers::pi_v<float> / 60.0f) * r->radius();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : forwardSpeed();
}

// Takes the largest size of forward or sideways slip, so one skidding wheel is enough. With no
// wheel on the ground the result is 0.
float VehicleDrive::tyreSlip() const {
    float s = 0;
    for (const Ref<WheelCollider>& w : {frontLeft, frontRight, rearLeft, rearRight}) {
        WheelCollider* c = w.get();
        RaycastWheel* r = c ? c->wheel() : nullptr;
        if (!r) continue;
        if (auto hit = r->groundHit()) s = std::max({s, std::abs(hit->forwardSlip), std::abs(hit->sidewaysSlip)});
    }
    return s;
}

void VehicleDrive::lights() {
    if (GameObject* g = brakeLights.get()) g->setActive(engineOn_ && brake_ > 0);
    if (GameObject* g = handbrakeLight.get()) g->setActive(engineOn_ && handbrake_ > 0);
}

// Acts only on a change of state. Just the stiffness of the rear curves is replaced, and leaving
// the drift sets it to 1 whatever it was before.
void VehicleDrive::drift(bool on) {
    if (drifting_ == on) return;
    drifting_ = on;
    for (const Ref<WheelCollider>& w : {rearLeft, rearRight}) {
        RaycastWheel* r = w ? w->wheel() : nullptr;
        if (!r) continue;
        WheelFrictionCurve c = r->sidewaysFriction();
        c.stiffness = on ? driftStiffness : 1.0f;
        r->setSidewaysFriction(c);
    }
}

void VehicleDrive::fixedUpdate() {
    const float v = forwardSpeed();
    // Holding the brake at a stand goes into reverse; the throttle takes it out again.
    if (brake_ > 0 && v < 0.5f && throttle_ == 0) gear_ = -1;
    else if (throttle_ > 0 && gear_ < 0 && v > -0.5f) gear_ = 1;
    // Automatic shifting between the forward gears by road speed.
    if (gear_ > 0 && !gearRatios.empty()) {
        // With the defaults each of five gears covers 6 m/s: at 14 m/s, 14 / 6 truncates to 2 and
        // gives gear 3. At 30 m/s the sum gives 6 and is clamped to 5.
        const float band = maxSpeed / static_cast<float>(gearRatios.size());
        gear_ = std::clamp(static_cast<int>(std::abs(v) / std::max(band, 0.1f)) + 1, 1, static_cast<int>(gearRatios.size()));
    }
    // The clamp above keeps the index in range; gear 3 reads gearRatios[2], 0.55 by default.
    const float ratio = gear_ < 0 ? reverseRatio : gearRatios.empty() ? 1.0f : gearRatios[gear_ - 1];
    // The engine turns with the driven wheels: a wheel spinning up revs it, and at the top of
    // the gear's band it stops pulling, so a spin cannot run away.
    const float bandTop = maxSpeed / std::max<float>(1, static_cast<float>(gearRatios.size()));
    const float wheel = drivenWheelSpeed();
    // Third gear by default pulls until the rear wheels reach 18 m/s; reverse gets a single band,
    // 6 m/s.
    const float gearTop = gear_ > 0 ? bandTop * static_cast<float>(gear_) : bandTop;
    float drive = 0;
    if (engineOn_ && std::abs(v) < maxSpeed && std::abs(wheel) < gearTop) {
        if (gear_ > 0) drive = throttle_ * motorTorque * ratio;
        else drive = -brake_ * motorTorque * ratio;
    }
    // In reverse the pedals swap roles: the brake pedal drives backwards, and the throttle brakes
    // until the car is slower than 0.5 m/s, when the shift above returns it to first.
    const bool braking = gear_ > 0 ? brake_ > 0 : throttle_ > 0 && v < -0.5f;
    // Off the pedals the engine holds the car back, so it does not roll on for ever.
    const float tahan = engineOn_ && throttle_ == 0 && brake_ == 0 ? coastTorque : 0;
    const float steerAngle = steer_ * maxSteerAngle;
    for (const Ref<WheelCollider>& w : {frontLeft, frontRight}) {
        if (WheelCollider* c = w.get()) {
            c->setSteerAngle(steerAngle);
            c->setMotorTorque(0);
            c->setBrakeTorque(braking ? brakeTorque : tahan);
        }
    }
    for (const Ref<WheelCollider>& w : {rearLeft, rearRight}) {
        if (WheelCollider* c = w.get()) {
            c->setMotorTorque(drive);
            c->setBrakeTorque(handbrake_ > 0 ? handbrakeTorque : braking ? brakeTorque : tahan);
        }
    }
    // Position within the gear's band: wheels at 15 m/s in third are 3 above the band's start at
    // 12, so the engine speed is 3 / 6 = 0.5.
    const float inGear = gear_ > 0 ? std::abs(wheel) - bandTop * static_cast<float>(gear_ - 1) : std::abs(wheel);
    engineSpeed_ = engineOn_ ? std::clamp(inGear / std::max(bandTop, 0.1f), 0.0f, 1.0f) : 0;
}

// The inputs are zeroed before lights() runs, since it reads them to switch both lights off. The
// gear and the engine switch keep their state.
void VehicleDrive::onDisable() {
    throttle_ = brake_ = steer_ = handbrake_ = 0;
    // Parked, the engine falls back to idle instead of holding the last revs.
    engineSpeed_ = 0;
    drift(false);
    lights();
    for (const Ref<WheelCollider>& w : {frontLeft, frontRight, rearLeft, rearRight}) {
        if (WheelCollider* c = w.get()) {
            c->setMotorTorque(0);
            c->setSteerAngle(0);
            // A parked car holds still.
            c->setBrakeTorque(brakeTorque);
        }
    }
}

}  // namespace zup
