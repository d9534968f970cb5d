#pragma once
// The driving camera: behind the car, wider, farther back and looking ahead
// as the car speeds up, and swinging back behind the car by itself.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include "platform/physics/components/Rigidbody.h"

namespace zup::game {

class FreeOrbitCar : public Behaviour {
public:
    Ref<Transform> target;
    Vector3 targetOffset{0, 1.5f, 0};
    Ref<Rigidbody> carBody;
    float carMaxSpeed = 30;
    float distance = 6, minDistance = 3, maxDistance = 12;
    float dampening = 5, zoomDampening = 8;
    float yMinLimit = -10, yMaxLimit = 80;
    float baseFOV = 60, maxFOV = 75, fovSmoothSpeed = 3;
    float maxDistancePullback = 2.5f, pullbackSmoothSpeed = 4;
    float maxLookAhead = 1.8f, lookAheadSmoothSpeed = 4;
    bool autoAlignBehindCar = true;
    float autoAlignMinSpeedRatio = 0.15f, autoAlignSmoothSpeed = 2, autoAlignIdleDelay = 1.2f;

    /// Nothing below 30 % of full speed, all of it from 80 %, squared between.
    static float Feel(float speed, float carMaxSpeed);
    float PlanarSpeed() const;
    float Yaw() const { return xDeg_; }

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    void InitCamera();
    float xDeg_ = 0, yDeg_ = 15, currentDistance_ = 6, desiredDistance_ = 6, zoomVelocity_ = 0;
    float userBaseDistance_ = 6, lastUserInputTime_ = -999, currentFOV_ = 60, currentLookAhead_ = 0;
    Quaternion rotation_;
};

}  // namespace zup::game
