/*
 * Declares a smoothed follow camera and a chooser whose four Select methods pass a vehicle and its
 * camera point to one shared routine.
 */
#pragma once
// The test scene's vehicle chooser and the family's third-person bike camera.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace zup {
class GameObject;
class Transform;
namespace Kelotok {

class KeyBoardShortCuts;
class NitrousUI;
class Speedometer;

/// Follows `lookAt` every frame from behind and above it.
class ThirdPersonCamera final : public Behaviour {
public:
    Ref<Transform> lookAt;
    float distance = 6;
    float height = 2.2f;
    // Share of the remaining distance closed per second, before the per-frame clamp; 0 would
    // freeze the camera.
    float smoothing = 6;
    void lateUpdate() override;
};

class VehicleSelect final : public Behaviour {
public:
    Ref<GameObject> motocross, moped, chopper, bicycle;
    // Optional: without a follow point the camera looks at the vehicle's own transform.
    Ref<Transform> motocrossRiderCamFollowPos, mopedRiderCamFollowPos, chopperRiderCamFollowPos, bicycleRiderCamFollowPos;
    Ref<ThirdPersonCamera> cameraScript;
    Ref<KeyBoardShortCuts> shortCutScript;
    Ref<GameObject> canvas;
    Ref<Speedometer> speedo;
    Ref<NitrousUI> nitrousUI;

    void SelectMotocross() { choose(motocross.get(), motocrossRiderCamFollowPos.get()); }
    void SelectMoped() { choose(moped.get(), mopedRiderCamFollowPos.get()); }
    void SelectChopper() { choose(chopper.get(), chopperRiderCamFollowPos.get()); }
    void SelectBicycle() { choose(bicycle.get(), bicycleRiderCamFollowPos.get()); }

private:
    // A null vehicle changes nothing and leaves the chooser open; unset camera or display
    // references are skipped one by one.
    void choose(GameObject* vehicle, Transform* followPoint);
};

}  // namespace Kelotok
}  // namespace zup
