#pragma once
// What the race benchmarks set up alike: the bench bike's template, the empty riding
// scene with its ground and camera, the gameplay manager offering that bike, and the
// race manager holding the player's bike settled on its wheels.
#include <memory>
#include <optional>
#include <string>

#include "game/race/BalapAI.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/render/scene/Camera.h"
#include "support/GameBench.h"

namespace zup::bench {

struct BalapUji {
    game::RaceManager* rm = nullptr;
    GameObject* kamera = nullptr;
    RodalajuBikeController* bike = nullptr;  // the player's
};

/// None when the bench bike cannot be made.
inline std::optional<BalapUji> siapkanBalapUji(const char* model, float dt) {
    const std::string templat = std::string("MotorPrefabs/") + model;
    if (!Resources::hasTemplate(templat))
        Resources::registerTemplate(templat, [](GameObject& root) {
            RideTestContent::buildBikeInto(root);
            if (auto* c = root.getComponent<RodalajuBikeController>()) dress(*c);
        });
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {});
    SceneManager::loadScene("SCENEGAMEPLAY");
    FrameLoop::runFrames(1, dt);
    RideTestContent::buildGround();
    BalapUji uji;
    uji.kamera = GameObject::create("Main Camera");
    uji.kamera->setTag("MainCamera");
    uji.kamera->addComponent<Camera>();
    GameObject* g = GameObject::create("GameplayManager");
    g->setActive(false);
    auto* gm = g->addComponent<game::GameplayManager>();
    gm->motorPrefabNames = {model};
    game::GameplayManager::Instance = gm;

    uji.rm = GameObject::create("RaceManager")->addComponent<game::RaceManager>();
    FrameLoop::runFrames(15, dt);
    uji.rm->racers.clear();
    GameObject* motor = instantiate(*Resources::loadTemplate(templat), {0, 0.5f, 0}, Quaternion::identity());
    if (!motor) return std::nullopt;
    motor->setActive(true);
    auto* bike = motor->getComponentInChildren<RodalajuBikeController>();
    uji.bike = bike;
    auto pemain = std::make_shared<game::RaceManager::RacerInfo>();
    pemain->transform = &motor->transform();
    pemain->rb = bike->bikeReferences.BikeRb;
    pemain->name = "Player";
    uji.rm->racers.push_back(pemain);
    FrameLoop::runFrames(50, dt);  // settled on its wheels
    return uji;
}

/// Runs frames until the director reaches the stage (at most 1,000).
inline void sampai(game::BalapDirektur* d, game::TahapBalap t, float dt) {
    for (int i = 0; i < 1000 && d->Tahap() != t; ++i) FrameLoop::runFrames(1, dt);
}

/// The director on a straight 1,200 m course, its riders set on their lanes, tapped through the start
/// screen and waited into the race.
inline game::BalapDirektur* mulaiBalapLurus(game::RaceManager& rm, float dt) {
    using namespace game;
    BalapDirektur::pakaiIntro = false;  // the racing frames are measured, not the fly-in
    BalapDirektur* d = BalapDirektur::Pasang(rm);
    sampai(d, TahapBalap::LayarStart, dt);
    FrameLoop::runFrames(20, dt);
    d->Lintasan = BalapLintasan::DariTitik({{0, 0, -20}, {0, 0, 400}, {0, 0, 800}, {0, 0, 1200}});
    d->JarakFinish = 1200;
    for (BalapDirektur::Pembalap& p : d->pembalap) {
        int h = -1;
        p.progres = d->Lintasan->Proyeksi(p.T()->position(), h, p.lateral);
        if (auto* ai = dynamic_cast<BalapAI*>(p.ai.get())) ai->Siapkan(*d, p, p.lateral);
    }
    d->Ketuk();
    sampai(d, TahapBalap::Balap, dt);
    return d;
}

/// The empty riding scene with its ground, a camera behind the grid and the race manager holding five
/// test bikes side by side, settled on their wheels (the first the player's, the rest AI); null when a
/// bike cannot be made.
inline game::RaceManager* siapkanLimaPembalap(float dt) {
    using namespace game;
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {});
    SceneManager::loadScene("SCENEGAMEPLAY");
    FrameLoop::runFrames(1, dt);
    RideTestContent::buildGround();
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation({4, 2.5f, -7}, Quaternion::euler(12, 0, 0));
    cam->addComponent<Camera>();
    RaceManager* rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
    FrameLoop::runFrames(15, dt);
    rm->racers.clear();
    for (int i = 0; i < 5; ++i) {
        RodalajuBikeController* bike = RideTestContent::spawnBike({2.0f * float(i), 0.5f, 0});
        if (!bike) return nullptr;
        dress(*bike);
        RaceManager::RacerInfo r;
        r.transform = &bike->transform().root();
        r.rb = bike->bikeReferences.BikeRb;
        r.name = i == 0 ? "Player" : "Lawan " + std::to_string(i);
        r.isAI = i != 0;
        rm->racers.push_back(std::make_shared<RaceManager::RacerInfo>(r));
    }
    FrameLoop::runFrames(50, dt);  // settled on their wheels
    return rm;
}

/// The director set up over the five racers, tapped through the start screen and into the race on a
/// straight 420 m course.
inline game::BalapDirektur* mulaiBalapPendek(game::RaceManager& rm, float dt) {
    using namespace game;
    BalapDirektur::pakaiIntro = false;  // the racing frames are measured, not the fly-in
    BalapDirektur* d = BalapDirektur::Pasang(rm);
    for (int i = 0; i < 500 && d->Tahap() != TahapBalap::LayarStart; ++i) FrameLoop::runFrames(1, dt);
    FrameLoop::runFrames(20, dt);
    d->Ketuk();
    for (int i = 0; i < 500 && d->Tahap() != TahapBalap::Balap; ++i) FrameLoop::runFrames(1, dt);
    d->Lintasan = BalapLintasan::DariTitik({{0, 0, -20}, {0, 0, 200}, {0, 0, 400}});
    d->JarakFinish = 420;
    return d;
}

}  // namespace zup::bench
