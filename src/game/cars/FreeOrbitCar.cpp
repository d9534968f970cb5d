#include "game/cars/FreeOrbitCar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/render/scene/Camera.h"

namespace zup::game {

float FreeOrbitCar::Feel(float speed, float max) {
    if (max <= 0) return 0;
    const float f = std::clamp((speed - 0.3f * max) / (0.5f * max), 0.0f, 1.0f);
    return f * f;
}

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
    if (gameObject().compareTag("MainCamera")) gameObject().setTag("Untagged");
}

void FreeOrbitCar::InitCamera() {
    if (!target) target = transform().parent();
    if (!carBody && target) {
        carBody = target->gameObject().getComponentInParent<Rigidbody>(true);
        if (!carBody) carBody = target->gameObject().getComponentInChildren<Rigidbody>(true);
    }
    // Start behind the car.
    xDeg_ = target ? target->eulerAngles().y : transform().eulerAngles().y;
    yDeg_ = 15;
    userBaseDistance_ = currentDistance_ = desiredDistance_ = distance;
    currentFOV_ = baseFOV;
    currentLookAhead_ = 0;
    rotation_ = Quaternion::euler(yDeg_, xDeg_, 0);
}

void FreeOrbitCar::lateUpdate() {
    Transform* t = target.get();
    if (!t) return;
    const float dt = Time::deltaTime();
    const float speed = PlanarSpeed();
    const float ratio = std::clamp(speed / std::max(carMaxSpeed, 0.1f), 0.0f, 1.0f);
    const float feel = Feel(speed, carMaxSpeed);
    currentFOV_ += (baseFOV + feel * (maxFOV - baseFOV) - currentFOV_) * std::min(fovSmoothSpeed * dt, 1.0f);
    if (auto* cam = getComponent<Camera>()) cam->fieldOfView = currentFOV_;
    desiredDistance_ += (userBaseDistance_ + feel * maxDistancePullback - desiredDistance_) * std::clamp(pullbackSmoothSpeed * dt, 0.0f, 1.0f);
    currentLookAhead_ += (feel * maxLookAhead - currentLookAhead_) * std::clamp(lookAheadSmoothSpeed * dt, 0.0f, 1.0f);
    if (autoAlignBehindCar && ratio > autoAlignMinSpeedRatio && Time::time() - lastUserInputTime_ > autoAlignIdleDelay) {
        const Vector3 f = t->forward();
        const float mau = std::atan2(f.x, f.z) * 57.29578f;
        float beda = std::fmod(mau - xDeg_ + 540.0f, 360.0f) - 180.0f;
        const float laju = autoAlignSmoothSpeed * (0.3f + 0.7f * ratio);
        xDeg_ += beda * std::min(laju * dt, 1.0f);
    }
    yDeg_ = std::clamp(yDeg_, yMinLimit, yMaxLimit);
    desiredDistance_ = std::clamp(desiredDistance_, minDistance, maxDistance);
    rotation_ = Quaternion::slerp(rotation_, Quaternion::euler(yDeg_, xDeg_, 0), std::clamp(dt * dampening, 0.0f, 1.0f));
    transform().setRotation(rotation_);
    currentDistance_ = Mathf::smoothDamp(currentDistance_, desiredDistance_, zoomVelocity_, 1.0f / zoomDampening, 1e9f, dt);
    transform().setPosition(t->position() + targetOffset + t->forward() * currentLookAhead_ - transform().forward() * currentDistance_);
}

}  // namespace zup::game
