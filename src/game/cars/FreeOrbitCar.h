#pragma once
// The driving camera: behind the car, wider, farther back and looking ahead
// as the car speeds up, and swinging back behind the car by itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include <string>
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include "platform/physics/components/Rigidbody.h"
#include "platform/math/Vector2.h"

#include <vector>

namespace zup {
class RectTransform;
class VolumeComponent;
struct Vignette;
struct ChromaticAberration;
struct MotionBlur;
}  // namespace zup

namespace zup::game {

class FreeOrbitCar : public Behaviour {
public:
    Ref<Transform> target;
    Vector3 targetOffset{0, 1.5f, 0};
    Ref<Rigidbody> carBody;
    float carMaxSpeed = 30;
    Ref<RectTransform> touchZone;
    std::string touchZoneName = "TouchZoneMobil";
    float xSpeed = 120, ySpeed = 120, pinchSensitivity = 0.008f;
    float distance = 6, minDistance = 3, maxDistance = 12;
    float dampening = 5, zoomDampening = 8;
    float yMinLimit = -10, yMaxLimit = 80;
    float baseFOV = 60, maxFOV = 75, fovSmoothSpeed = 3;
    float maxDistancePullback = 2.5f, pullbackSmoothSpeed = 4;
    float maxLookAhead = 1.8f, lookAheadSmoothSpeed = 4;
    bool autoAlignBehindCar = true;
    float autoAlignMinSpeedRatio = 0.15f, autoAlignSmoothSpeed = 2, autoAlignIdleDelay = 1.2f;
    bool enableSpeedFX = true;
    Ref<VolumeComponent> postProcessVolume;
    float maxVignetteIntensity = 0.42f, maxChromaticIntensity = 0.55f, maxMotionBlurIntensity = 0.45f;
    float fxSmoothSpeed = 5;

    /// Nothing below 30 % of full speed, all of it from 80 %, squared between.
    static float Feel(float speed, float carMaxSpeed);
    float PlanarSpeed() const;
    float Yaw() const { return xDeg_; }
    float Pitch() const { return yDeg_; }
    float UserDistance() const { return userBaseDistance_; }
    bool FxReady() const { return fxReady_; }
    /// The point starts an orbit: on the zone itself, never on a button or scroll bar above it.
    bool IsInZone(const Vector2& screen) const;
    static float ClampAngle(float angle, float min, float max);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void InitCamera();
    void InitPostFX();
    void HandleInput();
    void UpdateSpeedFX(float feel);
    Vignette* vignette_ = nullptr;
    ChromaticAberration* chromatic_ = nullptr;
    MotionBlur* motionBlur_ = nullptr;
    bool fxReady_ = false;
    std::vector<int> fingers_;
    float xDeg_ = 0, yDeg_ = 15, currentDistance_ = 6, desiredDistance_ = 6, zoomVelocity_ = 0;
    float userBaseDistance_ = 6, lastUserInputTime_ = -999, currentFOV_ = 60, currentLookAhead_ = 0;
    Quaternion rotation_;
};

}  // namespace zup::game
