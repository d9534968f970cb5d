// Fly mode of MotorHeightAdjuster: the parked bike held in the air, eased to
// a lift, offsets and a tilt; only the on/off flag reaches the room.
#include <algorithm>
#include <cmath>

#include "game/chassis/MotorHeightAdjuster.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/mount/BikeInteraction.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace zup::game {

// Turning on stores the base position and the body's kinematic state; turning off hands that state
// back. The early return matters because a second "on" would store the already forced kinematic
// state as the one to restore.
void MotorHeightAdjuster::SetFlyMode(bool on) {
    if (on == _flyMode) return;
    RideBody* rb = _motorRb ? _motorRb.get() : getComponentInParent<RideBody>();
    if (on) {
        _flyMode = true;
        _flyBaselineY = transform().position().y;
        _currentLiftY = 0;
        _flyBasePos = transform().position();
        _flyTiltNempel = false;
        _curPitch = _curRoll = _curMaju = _curKanan = 0;
        if (rb) {
            _flyPrevKinematic = rb->isKinematic();
            rb->setKinematic(true);
        }
    } else {
        _flyMode = false;
        LepasMiringTerbang();
        _flyMaju = _flyKanan = 0;
        _curPitch = _curRoll = _curMaju = _curKanan = 0;
        if (rb) rb->setKinematic(_flyPrevKinematic);
    }
    Log::info("[HEIGHT] " + gameObject().name() + " terbang " + (_flyMode ? "ON" : "OFF"));
    MotorHeightNet::KirimFly(gameObject(), _flyMode);
}

void MotorHeightAdjuster::SetFlySpeed(float speed) { _flySpeed = std::max(speed, 0.01f); }

void MotorHeightAdjuster::SetFlyTilt(float pitch, float roll) {
    _flyPitch = pitch;
    _flyRoll = roll;
}

void MotorHeightAdjuster::SetFlyOffset(float maju, float kanan) {
    _flyMaju = maju;
    _flyKanan = kanan;
}

// The controller is looked up once, and a failed lookup is remembered too, so later calls return
// null without searching again.
Transform* MotorHeightAdjuster::FlyRotator() {
    if (!_flyRotatorDicari) {
        _flyRotatorDicari = true;
        if (auto* c = getComponent<RodalajuBikeController>()) _flyRotator = c->bikeReferences.Rotator.get();
    }
    return _flyRotator.get();
}

void MotorHeightAdjuster::ApplyBodyFly(float dt) {
    // Largest move of this step: at speed 8 and a frame of 0.02 s it is 0.16 units.
    const float d = dt * std::max(_flySpeed, 0.01f);
    _currentLiftY = Mathf::moveTowards(_currentLiftY, _bodyLiftY, d);
    _curMaju = Mathf::moveTowards(_curMaju, _flyMaju, d);
    _curKanan = Mathf::moveTowards(_curKanan, _flyKanan, d);

    Transform* rot = FlyRotator();
    // While a tilt is attached the heading comes from the untilted base, so the tilt does not feed
    // back into the offset directions.
    const Quaternion dasar = _flyTiltNempel ? _flyDasar : (rot ? rot->rotation() : transform().root().rotation());
    Vector3 maju = dasar * Vector3::forward();
    maju.y = 0;
    // A bike facing straight up or down has no level heading, so world forward stands in.
    if (maju.sqrMagnitude() <= 1e-6f) {
        maju = Vector3::forward();
    } else {
        const float len = maju.magnitude();
        maju = len > 1e-5f ? maju / len : Vector3::zero();
    }
    const Vector3 kanan = Vector3::cross(Vector3::up(), maju);
    Transform& akar = transform().root();
    // Built from the stored base each step instead of added to the current position, so the ground
    // push below cannot pile up from frame to frame.
    Vector3 p = _flyBasePos + maju * _curMaju + kanan * _curKanan;
    p.y = _flyBaselineY + _currentLiftY;
    akar.setPosition(p);

    // The tilt eases 15 times as fast in degrees: speed 8 gives 120 degrees per second.
    const float e = dt * std::max(_flySpeed, 0.01f) * 15;
    _curPitch = Mathf::moveTowards(_curPitch, _flyPitch, e);
    _curRoll = Mathf::moveTowards(_curRoll, _flyRoll, e);
    // Once attached, the tilt keeps being written even near zero, so it can ease all the way back.
    if (_flyTiltNempel || std::fabs(_curPitch) > 0.001f || std::fabs(_curRoll) > 0.001f)
        TerapkanMiringTerbang(Quaternion::euler(_curPitch, 0, _curRoll));

    if (_bodyLiftY >= 0) {
        if (BikeInteraction* bi = getComponent<BikeInteraction>()) {
            const float tembus = bi->TembusTanahTerbang();
            if (tembus > 0.001f) {
                Vector3 q = akar.position();
                q.y += tembus;
                akar.setPosition(q);
            }
        }
    }
    if (RideBody* rb = _motorRb.get(); rb && !rb->isKinematic()) {
        rb->setVelocity(Vector3::zero());
        rb->setAngularVelocity(Vector3::zero());
    }
}

void MotorHeightAdjuster::TerapkanMiringTerbang(const Quaternion& t) {
    Transform* rot = FlyRotator();
    if (!rot) return;
    const Quaternion kini = rot->rotation();
    // A rotator that no longer matches the last written value was turned by something else, and
    // that pose becomes the new base. Taking the base anew every step would stack the tilt: 10
    // degrees, then 20. The absolute dot is used because q and -q are the same rotation.
    if (!_flyTiltNempel || std::fabs(Quaternion::dot(kini, _flyRotTertulis)) < 0.999999f) _flyDasar = kini;
    rot->setRotation(_flyDasar * t);
    _flyRotTertulis = rot->rotation();
    _flyTiltNempel = true;
}

void MotorHeightAdjuster::LepasMiringTerbang() {
    Transform* rot = _flyRotator.get();
    // The base goes back only if the rotator still holds our own value; a newer pose from
    // elsewhere is left alone.
    if (rot && _flyTiltNempel && std::fabs(Quaternion::dot(rot->rotation(), _flyRotTertulis)) >= 0.999999f)
        rot->setRotation(_flyDasar);
    _flyTiltNempel = false;
}

void MotorHeightAdjuster::LepasMiringTerbangSementara() {
    if (_flyTiltNempel) LepasMiringTerbang();
}

}  // namespace zup::game
