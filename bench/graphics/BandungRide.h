#pragma once
// The riding frame the graphics benchmarks share: the Bandung map loaded as its scene, a camera
// behind the spawn point and the player's bike on it, settled for 20 frames.
#include <optional>

#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "platform/core/Core.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"

namespace zup::bench {

/// The map (none when it is missing); the engine has run one frame of the scene and 20 of the bike.
inline std::optional<RideTestContent::Map> rideBandung(float dt) {
    FrameLoop::setRealClockFollowsFrames(true);
    if (!SceneManager::hasScene("SceneGameplayBandung")) SceneManager::registerScene("SceneGameplayBandung", [](Scene) {});
    SceneManager::loadScene("SceneGameplayBandung");
    FrameLoop::runFrames(1, dt);
    auto peta = RideSceneMap::build("Bandung");
    if (!peta) return std::nullopt;
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation(peta->spawnPosition + Vector3{0, 2.5f, -7}, peta->spawnRotation);
    cam->addComponent<Camera>();
    RideTestContent::spawnBike(peta->spawnPosition);
    FrameLoop::runFrames(20, dt);
    Physics::syncTransforms();
    return peta;
}

}  // namespace zup::bench
