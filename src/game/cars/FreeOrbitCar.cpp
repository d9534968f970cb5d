/*
 * Steers the driving camera from touches and the car's speed. Enabling it takes the starting
 * angles from the transform, finds the car's body and the touch zone, and picks up the post
 * effects. Each lateUpdate then reads the fingers first, turns speed into a "feel" from 0 to 1,
 * eases field of view, distance, look-ahead and effects toward the values that feel asks for, and
 * finally places the camera. Fingers change only the wanted angles and base distance; the smoothed
 * values follow over later frames.
 */
#include "game/cars/FreeOrbitCar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zup::game {

// With a top speed of 30, a speed of 15 gives (15 - 9) / 15 = 0.4, squared 0.16; from 24 upward it
// is 1. A top speed of 0 or less returns 0 before the division.
float FreeOrbitCar::Feel(float speed, float max) {
    if (max <= 0) return 0;
    const float f = std::clamp((speed - 0.3f * max) / (0.5f * max), 0.0f, 1.0f);
    return f * f;
}

// Vertical speed is left out, so a fall or a bump does not widen the view.
float FreeOrbitCar::PlanarSpeed() const {
    Rigidbody* rb = carBody.get();
    if (!rb) return 0;
    const Vector3 v = rb->body().velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void FreeOrbitCar::onEnable() {
    gameObject().setTag("MainCamera");
    InitCamera();
}

void FreeOrbitCar::onDisable() {
    // The tag is taken off only while it is still this camera's, so a tag set by other code in the
    // meantime stays.
    if (gameObject().compareTag("MainCamera")) gameObject().setTag("Untagged");
}

void FreeOrbitCar::InitCamera() {
    if (!target) target = transform().parent();
    if (!carBody && target) {
        carBody = target->gameObject().getComponentInParent<Rigidbody>(true);
        if (!carBody) carBody = target->gameObject().getComponentInChildren<Rigidbody>(true);
    }
    // Start from where the rig looks: behind the car, tilted down.
    const Vector3 e = transform().eulerAngles();
    xDeg_ = e.y;
    // Euler angles may come as 0 to 360: 350 becomes -10, which fits the pitch limits, where 350
    // would be clamped to the upper one.
    yDeg_ = e.x > 180 ? e.x - 360 : e.x;
    // All three distances start equal, so the camera does not zoom by itself when it is enabled.
    userBaseDistance_ = currentDistance_ = desiredDistance_ = distance;
    currentFOV_ = baseFOV;
    currentLookAhead_ = 0;
    fingers_.clear();
    rotation_ = Quaternion::euler(yDeg_, xDeg_, 0);
    if (!touchZone)
        if (GameObject* z = GameObject::find(touchZoneName)) touchZone = RectTransform::find(*z);
    InitPostFX();
}

void FreeOrbitCar::InitPostFX() {
    // Cleared before the early returns, because each enable runs this again and pointers from an
    // earlier run must not stay in use.
    fxReady_ = false;
    vignette_ = nullptr;
    chromatic_ = nullptr;
    motionBlur_ = nullptr;
    if (!enableSpeedFX) return;
    if (!postProcessVolume) {
        VolumeComponent* pertama = nullptr;
        for (VolumeComponent* v : findObjectsOfType<VolumeComponent>()) {
            if (!v->volume.profile) continue;
            // The first volume with a profile is the fallback; a global one, or one with "Global"
            // in its name, wins and ends the search.
            if (!pertama) pertama = v;
            if (v->volume.isGlobal || v->gameObject().name().find("Global") != std::string::npos) {
                pertama = v;
                break;
            }
        }
        postProcessVolume = pertama;
    }
    VolumeComponent* v = postProcessVolume.get();
    if (!v || !v->volume.profile) {
        Log::warning("🚗 [FreeOrbitCar] Ga ada Volume dengan profile — efek kecepatan mati.");
        return;
    }
    VolumeProfile& p = *v->volume.profile;
    // These point into the profile itself, so UpdateSpeedFX changes the volume directly. An effect
    // the profile lacks stays null and is skipped there.
    if (p.vignette) vignette_ = &*p.vignette;
    if (p.chromaticAberration) chromatic_ = &*p.chromaticAberration;
    if (p.motionBlur) motionBlur_ = &*p.motionBlur;
    fxReady_ = vignette_ || chromatic_ || motionBlur_;
    auto ya = [](const void* x) { return std::string(x ? "True" : "False"); };
    Log::info("🚗 [FreeOrbitCar] Speed FX init — Vignette:" + ya(vignette_) + " Chromatic:" + ya(chromatic_) +
              " MotionBlur:" + ya(motionBlur_));
}

// Takes off at most one full turn before clamping: 370 becomes 10, and -370 becomes -10.
float FreeOrbitCar::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

// Hits are checked in the order the raycast returns them, and the first one that is the zone, a
// button or a scroll bar decides. If none is, the zone's rectangle decides; with no zone linked
// the point counts as inside.
bool FreeOrbitCar::IsInZone(const Vector2& screen) const {
    RectTransform* zone = touchZone.get();
    if (EventSystem* es = EventSystem::current()) {
        for (const RaycastResult& hit : es->raycastAll(screen)) {
            GameObject* go = hit.gameObject.get();
            if (!go) continue;
            if (zone && go == &zone->gameObject()) return true;
            if (go->getComponentInParent<Button>() || go->getComponentInParent<Scrollbar>()) return false;
        }
    }
    return !zone || zone->containsScreenPoint(screen, nullptr);
}

void FreeOrbitCar::HandleInput() {
    const auto& touches = Input::shared().touches();
    for (const Touch& t : touches) {
        // Only a finger that began in the zone is remembered. One that began on a button and slid
        // into the zone never turns the camera.
        const bool dikenal = std::find(fingers_.begin(), fingers_.end(), t.fingerId) != fingers_.end();
        if (t.phase == TouchPhase::Began && IsInZone(t.position)) {
            if (!dikenal) fingers_.push_back(t.fingerId);
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            std::erase(fingers_, t.fingerId);
        }
    }
    std::vector<const Touch*> zona;
    for (const Touch& t : touches)
        if (std::find(fingers_.begin(), fingers_.end(), t.fingerId) != fingers_.end()) zona.push_back(&t);
    if (zona.size() == 1 && zona[0]->phase == TouchPhase::Moved) {
        const Vector2 d = zona[0]->deltaPosition;
        // At the default speed of 120 this is 0.24 degrees per unit of movement, so a drag of 100
        // turns the view by 24 degrees.
        xDeg_ += d.x * xSpeed * 0.002f;
        yDeg_ -= d.y * ySpeed * 0.002f;
        // Tiny movements still turn the view but do not restart the wait before auto-align.
        if (d.sqrMagnitude() > 1) lastUserInputTime_ = Time::time();
    } else if (zona.size() >= 2) {
        const Touch& a = *zona[0];
        const Touch& b = *zona[1];
        const float sebelum = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
        const float sekarang = (a.position - b.position).magnitude();
        // Screen density cancels out: the change is per inch, the step per pixel.
        const float span = maxDistance - minDistance;
        // The step grows with distance. With limits 3 and 12, a distance of 6 gives c = 1/3 and a
        // factor of 1, so fingers closing by 100 move the camera 0.8 farther away; the factor is
        // 0.5 at 3 and 2 at 12.
        const float c = span != 0 ? std::clamp((userBaseDistance_ - minDistance) / span, 0.0f, 1.0f) : 0.0f;
        userBaseDistance_ = std::clamp(userBaseDistance_ + (sebelum - sekarang) * pinchSensitivity * (0.5f + 1.5f * c),
                                       minDistance, maxDistance);
        lastUserInputTime_ = Time::time();
    }
    if (touches.empty()) fingers_.clear();
}

void FreeOrbitCar::UpdateSpeedFX(float feel) {
    if (!fxReady_) return;
    // Held at 1 so that a long frame lands on the wanted value instead of overshooting it.
    const float k = std::clamp(fxSmoothSpeed * Time::deltaTime(), 0.0f, 1.0f);
    const float f = std::clamp(feel, 0.0f, 1.0f);
    auto geser = [k](VolumeParameter<float>& p, float mau) { p.override(p.value + (mau - p.value) * k); };
    // The vignette never aims below 0.2: a feel of 0.5 with a maximum of 0.42 asks for 0.31.
    if (vignette_) geser(vignette_->intensity, 0.2f + f * (maxVignetteIntensity - 0.2f));
    if (chromatic_) geser(chromatic_->intensity, std::min(feel * feel, 1.0f) * maxChromaticIntensity);
    if (motionBlur_ && maxMotionBlurIntensity > 0.001f) geser(motionBlur_->intensity, f * maxMotionBlurIntensity);
}

void FreeOrbitCar::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    HandleInput();
    const float dt = Time::deltaTime();
    const float speed = PlanarSpeed();
    const float ratio = std::clamp(speed / std::max(carMaxSpeed, 0.1f), 0.0f, 1.0f);
    const float feel = Feel(speed, carMaxSpeed);
    // With the defaults, a feel of 0.16 asks for 60 + 0.16 * 15 = 62.4 degrees.
    currentFOV_ += (baseFOV + feel * (maxFOV - baseFOV) - currentFOV_) * std::min(fovSmoothSpeed * dt, 1.0f);
    if (auto* cam = getComponent<Camera>()) cam->fieldOfView = currentFOV_;
    desiredDistance_ += (userBaseDistance_ + feel * maxDistancePullback - desiredDistance_) * std::clamp(pullbackSmoothSpeed * dt, 0.0f, 1.0f);
    currentLookAhead_ += (feel * maxLookAhead - currentLookAhead_) * std::clamp(lookAheadSmoothSpeed * dt, 0.0f, 1.0f);
    UpdateSpeedFX(feel);
    // Auto-align waits until no finger is held, the speed is above 15 % of the maximum and the
    // last real input is 1.2 seconds old, by default, so it does not pull against the player.
    if (autoAlignBehindCar && fingers_.empty() && ratio > autoAlignMinSpeedRatio && Time::time() - lastUserInputTime_ > autoAlignIdleDelay) {
        const Vector3 f = t->forward();
        const float mau = std::atan2(f.x, f.z) * 57.29578f;
        float beda = std::fmod(mau - xDeg_ + 540.0f, 360.0f) - 180.0f;
        const float laju = autoAlignSmoothSpeed * (0.3f + 0.7f * ratio);
        xDeg_ += beda * std::min(laju * dt, 1.0f);
    }
    yDeg_ = ClampAngle(yDeg_, yMinLimit, yMaxLimit);
    // The speed pullback may not pass the zoom limit: a player already at 12 gets no extra
    // distance.
    desiredDistance_ = std::clamp(desiredDistance_, minDistance, maxDistance);
    rotation_ = Quaternion::slerp(rotation_, Quaternion::euler(yDeg_, xDeg_, 0), std::clamp(dt * dampening, 0.0f, 1.0f));
    transform().setRotation(rotation_);
    currentDistance_ = Mathf::smoothDamp(currentDistance_, desiredDistance_, zoomVelocity_, 1.0f / zoomDampening, 1e9f, dt);
    // The rotation has to be set before this line, because the camera is moved back along its own
    // new forward direction, while the look-ahead follows the car's.
    transform().setPosition(t->position() + targetOffset + t->forward() * currentLookAhead_ - transform().forward() * currentDistance_);
}

}  // namespace zup::game
