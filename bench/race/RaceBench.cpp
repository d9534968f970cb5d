// A race frame with the director against the same scene in free ride: five dressed test bikes on
// the test map, drawn at 640 x 360 through the headless device, first standing with the race
// manager idle (director off), then racing with the director, its UI and a track path along them.
// Reports both frame times, their ratio against the 1.05 budget, and the director's own
// per-frame and physics-step work, which must allocate nothing once racing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "support/GameBench.h"
#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ShellReset.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.05;
constexpr int kFrames = 40;

RenderDevice* gDevice = nullptr;

double msPerFrame(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        gDevice->finish();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_RaceFrameAgainstFreeRide(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    RaceSessionData::CurrentMode = GameMode::Freeride;
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {});
    SceneManager::loadScene("SCENEGAMEPLAY");
    FrameLoop::runFrames(1, kDt);
    RideTestContent::buildGround();
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation({4, 2.5f, -7}, Quaternion::euler(12, 0, 0));
    cam->addComponent<Camera>();

    RaceManager* rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
    FrameLoop::runFrames(15, kDt);
    rm->racers.clear();
    for (int i = 0; i < 5; ++i) {
        RodalajuBikeController* bike = RideTestContent::spawnBike({2.0f * float(i), 0.5f, 0});
        if (!bike) {
            state.SkipWithError("no test bike");
            return;
        }
        bench::dress(*bike);
        RaceManager::RacerInfo r;
        r.transform = &bike->transform().root();
        r.rb = bike->bikeReferences.BikeRb;
        r.name = i == 0 ? "Player" : "Lawan " + std::to_string(i);
        r.isAI = i != 0;
        rm->racers.push_back(std::make_shared<RaceManager::RacerInfo>(r));
    }
    FrameLoop::runFrames(50, kDt);  // settled on their wheels

    double bebas = 0, balap = 0, direktur = 0;
    long alokasi = 0;
    for (auto _ : state) {
        bebas = msPerFrame(kFrames);

        BalapDirektur* d = BalapDirektur::Pasang(*rm);
        for (int i = 0; i < 500 && d->Tahap() != TahapBalap::LayarStart; ++i) FrameLoop::runFrames(1, kDt);
        FrameLoop::runFrames(20, kDt);
        d->Ketuk();
        for (int i = 0; i < 500 && d->Tahap() != TahapBalap::Balap; ++i) FrameLoop::runFrames(1, kDt);
        d->Lintasan = BalapLintasan::DariTitik({{0, 0, -20}, {0, 0, 200}, {0, 0, 400}});
        d->JarakFinish = 420;
        FrameLoop::runFrames(2, kDt);  // the first racing frames make the dots and texts

        const long sebelum = bench::gAllocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 500; ++i) {
            d->fixedUpdate();
            d->update();
            if (BalapUI* ui = d->UIBalap()) ui->update();
        }
        direktur = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / 500;
        alokasi = bench::gAllocations.load() - sebelum;
        FrameLoop::runFrames(100, kDt);  // released at GO, the bikes settle on their wheels again
        balap = msPerFrame(kFrames);
    }
    state.counters["ms_free_ride"] = bebas;
    state.counters["ms_race"] = balap;
    state.counters["ratio"] = bebas > 0 ? balap / bebas : 0;
    state.counters["within_budget"] = bebas > 0 && balap / bebas <= kBudget ? 1 : 0;
    state.counters["director_allocs"] = double(alokasi);
    state.counters["ms_director_work"] = direktur;
    if (alokasi > 0) state.SkipWithError("the director's racing frame allocated");
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    gDevice = nullptr;
}
BENCHMARK(BM_RaceFrameAgainstFreeRide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
