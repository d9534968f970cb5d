#pragma once
// The camera that follows the ridden bike: orbit by a finger in the camera
// touch zone, pinch for distance, a swing back behind the bike when left
// alone at speed, and speed felt as a wider view, pull-back, look-ahead,
// roll, a slight tremble and the volume's vignette, colour fringes and
// motion blur. One live copy per device; remote copies switch off.
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/Touch.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace zup {
class Camera;
class RectTransform;
class RodalajuBikeController;
class VolumeComponent;
struct Vignette;
struct ChromaticAberration;
struct MotionBlur;
}  // namespace zup

namespace zup::game {

class FreeOrbitCamera : public Behaviour {
public:
    static inline Ref<FreeOrbitCamera> Instance;
    static inline bool HematCari = true;
    static constexpr const char* NAMA_ZONA = "TouchZoneKamera";

    /// @name Settings
    ///@{
    Ref<Transform> target;
    Vector3 targetOffset{0, 1.5f, 0};
    Ref<RectTransform> touchZone;
    float distance = 5, minDistance = 2, maxDistance = 10;
    float xSpeed = 120, ySpeed = 120;
    float dampening = 5, zoomDampening = 8;
    float pinchSensitivity = 0.008f;
    float yMinLimit = -10, yMaxLimit = 80;
    Ref<RodalajuBikeController> bikeController;
    float baseFOV = 60, maxFOV = 75, fovSmoothSpeed = 3;
    float maxDistancePullback = 2.5f, pullbackSmoothSpeed = 4;
    float maxLookAhead = 1.8f, lookAheadSmoothSpeed = 4;
    float maxTiltAngle = 4, tiltSmoothSpeed = 5;
    Ref<VolumeComponent> postProcessVolume;
    float maxVignetteIntensity = 0.42f, maxChromaticIntensity = 0.55f, maxMotionBlurIntensity = 0.45f;
    float engineMicroShake = 0.6f;
    float fxSmoothSpeed = 5;
    bool autoAlignBehindBike = true;
    float autoAlignMinSpeedRatio = 0.15f, autoAlignSmoothSpeed = 2, autoAlignIdleDelay = 1.2f;
    ///@}

    /// @name State
    ///@{
    float xDeg = 0, yDeg = 0;
    float currentDistance = 5, desiredDistance = 5, zoomVelocity = 0;
    Quaternion rotation = Quaternion::identity();
    Vector3 position;
    Ref<Camera> cam;
    float currentFOV = 60, speedRatio = 0, currentLookAhead = 0, currentTilt = 0;
    float baseDistance = 5, userBaseDistance = 5;
    float lastUserInputTime = -999;
    bool fxReady = false;
    float microShakeTimer = 0;
    std::vector<int> validTouchIDs;
    Vector3 shakeOffset;
    float shakeDuration = 0, shakeMagnitude = 0, shakeDampSpeed = 5;
    ///@}

    void SetTarget(Transform* newTarget);
    /// Takes the orbit from wherever the camera is now (hand-back after another camera moved it).
    void InitCamera();
    /// Behind a bike standing at `pivot` facing `depan`, looking slightly down, with the speed
    /// feel (FOV, pull-back, look-ahead, tilt, shake, blur) at rest: a start screen's view.
    void DiamDiBelakang(const Vector3& pivot, const Vector3& depan);
    void Shake(float intensity, float duration, float dampSpeed);
    bool IsRemoteCamera() const;
    bool IsTouchInZone(const Vector2& screen) const;
    /// Wraps once beyond ±360, then clamps.
    static float ClampAngle(float angle, float min, float max);
    /// The pitch an Euler reading stands for, signed (an upward 355 is −5).
    static float PitchBertanda(float euler);

    /// The three effects of the volume now driven (null when missing).
    Vignette* vignette() const;
    ChromaticAberration* chromatic() const;
    MotionBlur* motionBlur() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    int executionOrder() const override { return 100; }

private:
    void resolveBikeController();
    void initSpeedFx();
    void handleInput();
    void speedFeel();
    void updateSpeedFx(float s);
    void resetSpeedFx();
    void updateShake();
    void place();
    static Vector3 clearOfWalls(const Vector3& pivot, const Vector3& want, const Transform& bike);

    float cariTargetBerikut_ = 0, cariTouchBerikut_ = 0;
};

}  // namespace zup::game
