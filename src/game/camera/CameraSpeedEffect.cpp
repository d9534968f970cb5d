/*
 * Drives camera effects from the ride: field of view, motion blur and tremble from the bike's
 * speed, and depth of field from a ray along the view. Both components check their volume in start
 * and remember the result in a flag, punyaBlur or siap, so the volume has to be assigned before
 * that. Their updates then ease values frame by frame and leave an effect alone when its flag is
 * off.
 */
#include "game/camera/CameraSpeedEffect.h"

#include <algorithm>

#include "game/camera/FreeOrbitCamera.h"
#include "game/ride/RideBody.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {

float CameraSpeedEffect::Kuat(float kmh) {
    // Negative speeds count as 0. 90 km/h gives 0.5 squared, 0.25, so the default field of view
    // aims at 60 + 0.25 * 25 = 66.25 degrees.
    const float b = std::min(std::max(kmh, 0.0f) / 180.0f, 1.0f);
    return b * b;
}

float CameraSpeedEffect::BagianGetar(float kmh) const {
    return kmh > minSpeedForShake ? Mathf::clamp01((kmh - minSpeedForShake) / 100.0f) : 0.0f;
}

MotionBlur* CameraSpeedEffect::motionBlur() const {
    VolumeComponent* v = globalVolume.get();
    // Looks the effect up anew on each call, because the volume or its profile may have changed
    // since start. The pointer leads into the profile, so use it at once and do not keep it.
    if (!punyaBlur || !v || !v->volume.profile || !v->volume.profile->motionBlur) return nullptr;
    return &*v->volume.profile->motionBlur;
}

void CameraSpeedEffect::start() {
    if (!mainCamera) mainCamera = getComponent<Camera>();
    VolumeComponent* v = globalVolume.get();
    if (!v || !v->volume.profile) {
        Log::warning("[CameraSpeedEffect] volume atau profile tidak ada");
    } else if (v->volume.profile->motionBlur) {
        punyaBlur = true;
        v->volume.profile->motionBlur->intensity.override(0);
    } else {
        Log::error("⚠️ MOTION BLUR BELUM DITAMBAHIN DI VOLUME PROFILE WOY! TAMBAHIN DULU BIAR GANTENG.");
    }
}

void CameraSpeedEffect::update() {
    Camera* c = mainCamera.get();
    if (!c) return;
    FreeOrbitCamera* follow = FreeOrbitCamera::Instance.get();
    if (!targetMotor) {
        if (follow && follow->target) targetMotor = follow->target->gameObject().getComponentInParent<RideBody>();
        // The frame that looks for the bike changes nothing; the effects begin on the next one.
        return;
    }
    const float dt = Time::deltaTime();
    if (!follow || !follow->gameObject().activeInHierarchy()) {
        targetMotor.reset();
        c->fieldOfView += (minFOV - c->fieldOfView) * Mathf::clamp01(dt * fovLerpSpeed);
        if (MotionBlur* mb = motionBlur()) mb->intensity.value = 0;
        return;
    }
    // Metres per second to km/h: 25 m/s is 90.
    const float v = targetMotor->velocity().magnitude() * 3.6f;
    const float b = Kuat(v);
    // Clamping the step to 1 keeps a long frame from overshooting the goal. At 0.02 s and speed 3
    // each frame closes 6% of the gap.
    c->fieldOfView += (minFOV + b * (maxFOV - minFOV) - c->fieldOfView) * Mathf::clamp01(dt * fovLerpSpeed);
    if (MotionBlur* mb = motionBlur()) mb->intensity.value = b * maxBlurIntensity;
    if (v > minSpeedForShake) {
        const float n = Mathf::perlinNoise(Time::time() * shakeSpeed, 0);
        // Subtracting 0.5 centres the noise on 0, so the tremble widens and narrows the view
        // alike. At 110 km/h the share is 0.5, which with shakeAmount 0.3 gives about 0.075
        // degrees either way.
        c->fieldOfView += BagianGetar(v) * shakeAmount * (n - 0.5f);
    }
}

void CameraAutoFocus::start() {
    FreeOrbitCamera* follow = FreeOrbitCamera::Instance.get();
    if (!follow || !follow->target) {
        Log::info("⏳ CameraAutoFocus nunggu target...");
        return;
    }
    VolumeComponent* v = globalVolume.get();
    if (!v || !v->volume.profile) {
        Log::warning("[CameraAutoFocus] volume atau profile tidak ada");
        return;
    }
    if (!v->volume.profile->depthOfField) {
        Log::error("Depth Of Field GAK KETEMU! Cek Volume Profile.");
        return;
    }
    // Reached only with a followed target, a profile and a depth of field; update does nothing
    // without this flag.
    siap = true;
    targetDistance = maxFocusDistance;
}

void CameraAutoFocus::update() {
    VolumeComponent* v = globalVolume.get();
    if (!siap || !v || !v->volume.profile || !v->volume.profile->depthOfField) return;
    DepthOfField& dof = *v->volume.profile->depthOfField;
    timer += Time::deltaTime();
    if (timer >= updateInterval) {
        const Vector3 dir = transform().forward().normalized();
        const auto hit = Physics::raycast(Ray{transform().position(), dir}, maxFocusDistance, focusLayer);
        // A ray that hits nothing focuses at the far limit.
        targetDistance = hit ? hit->distance : maxFocusDistance;
        timer = 0;
    }
    // Runs every frame, between rays too, so the focus glides. With a hit at 12 and the focus at
    // 10, a 0.02 s frame moves it by a fifth of the gap, to 10.4.
    dof.focusDistance.value += (targetDistance - dof.focusDistance.value) * Mathf::clamp01(Time::deltaTime() * focusSpeed);
}

}  // namespace zup::game
