// A race frame with the director against the same scene in free ride: five test bikes on flat
// ground, first standing with the race manager idle (director off), then racing with the director
// on a track path along them. Reports both frame times, their ratio against the 1.05 budget, and
// the director's own per-frame and physics-step work, which must allocate nothing once racing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapUI.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.05;
constexpr int kFrames = 300;

double msPerFrame(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    FrameLoop::runFrames(n, kDt);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_RaceFrameAgainstFreeRide(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    RaceSessionData::CurrentMode = GameMode::Freeride;
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {});
    SceneManager::loadScene("SCENEGAMEPLAY");
    FrameLoop::runFrames(1, kDt);
    RideTestContent::buildGround();

    RaceManager* rm = GameObject::create("RaceManager")->addComponent<RaceManager>();
    FrameLoop::runFrames(15, kDt);
    rm->racers.clear();
    for (int i = 0; i < 5; ++i) {
        RodalajuBikeController* bike = RideTestContent::spawnBike({2.0f * float(i), 0.5f, 0});
        if (!bike) {
            state.SkipWithError("no test bike");
            return;
        }
        RaceManager::RacerInfo r;
        r.transform = &bike->transform().root();
        r.rb = bike->bikeReferences.BikeRb;
        r.name = i == 0 ? "Player" : "Lawan " + std::to_string(i);
        r.isAI = i != 0;
        rm->racers.push_back(std::make_shared<RaceManager::RacerInfo>(r));
    }
    FrameLoop::runFrames(50, kDt);  // settled on their wheels

    double bebas = 0, balap = 0;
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
        for (int i = 0; i < kFrames; ++i) {
            d->fixedUpdate();
            d->update();
            if (BalapUI* ui = d->UIBalap()) ui->update();
        }
        alokasi = bench::gAllocations.load() - sebelum;
        balap = msPerFrame(kFrames);
    }
    state.counters["ms_free_ride"] = bebas;
    state.counters["ms_race"] = balap;
    state.counters["ratio"] = bebas > 0 ? balap / bebas : 0;
    state.counters["within_budget"] = bebas > 0 && balap / bebas <= kBudget ? 1 : 0;
    state.counters["director_allocs"] = double(alokasi);
    if (alokasi > 0) state.SkipWithError("the director's racing frame allocated");
    FrameLoop::reset();
}
BENCHMARK(BM_RaceFrameAgainstFreeRide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
