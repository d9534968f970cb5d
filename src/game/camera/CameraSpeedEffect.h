#pragma once
// A riding camera's speed effect: field of view, motion blur and a small
// field-of-view tremble from the followed bike's speed in km/h.
#include "platform/core/Component.h"

namespace zup {
class Camera;
class VolumeComponent;
class RideBody;
struct MotionBlur;
}  // namespace zup

namespace zup::game {

class CameraSpeedEffect : public Behaviour {
public:
    Ref<RideBody> targetMotor;
    Ref<Camera> mainCamera;
    Ref<VolumeComponent> globalVolume;
    float minFOV = 60, maxFOV = 85, fovLerpSpeed = 3;
    float maxBlurIntensity = 1;
    float shakeAmount = 0.3f, minSpeedForShake = 60, shakeSpeed = 15;
    bool punyaBlur = false;

    /// The effect's strength at a speed: min(v / 180, 1) squared.
    static float Kuat(float kmh);
    /// The tremble's share of shakeAmount at a speed (0 below minSpeedForShake, 1 from 100 km/h above it).
    float BagianGetar(float kmh) const;
    MotionBlur* motionBlur() const;

    void start() override;
    void update() override;
};

/// Keeps the depth-of-field focus on what the camera looks at: a ray along the view
/// axis ten times a second, eased in.
class CameraAutoFocus : public Behaviour {
public:
    Ref<VolumeComponent> globalVolume;
    uint32_t focusLayer = 0xFFFFFFFFu;
    float focusSpeed = 10, maxFocusDistance = 100, updateInterval = 0.1f;
    float targetDistance = 100;
    float timer = 0;
    bool siap = false;

    void start() override;
    void update() override;
};

}  // namespace zup::game
