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
#include "race/BalapUji.h"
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

double msPerFrame(int n) { return bench::msPerRenderedFrame(*gDevice, n, kDt); }

void BM_RaceFrameAgainstFreeRide(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    RaceSessionData::CurrentMode = GameMode::Freeride;
    RaceManager* rm = bench::siapkanLimaPembalap(kDt);
    if (!rm) return state.SkipWithError("no test bike");

    double bebas = 0, balap = 0, direktur = 0;
    long alokasi = 0;
    for (auto _ : state) {
        bebas = msPerFrame(kFrames);

        BalapDirektur* d = bench::mulaiBalapPendek(*rm, kDt);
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
