// The AI field's cost: the same map drawn at 640 x 360 through the headless device, first in free
// ride with the player's dressed bike alone, then in a four-rider race (device tier 2) with the
// director's own clones riding the track path, then with every AI rider a ghost far behind the
// player. Reports both race frames against the free-ride frame (budgets 1.5 and 1.1) and the
// component states the render and sound budget writes when nothing in the field has changed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapAI.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapPenonton.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "race/BalapUji.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudgetRace = 1.5, kBudgetGhost = 1.1;
constexpr int kFrames = 40;
constexpr const char* kModel = "BenchMotor";

RenderDevice* gDevice = nullptr;

double msPerFrame(int n) { return bench::msPerRenderedFrame(*gDevice, n, kDt); }

void BM_AIFieldAgainstFreeRide(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    BalapPenonton::perangkat = {};  // no device scorer: the high tier
    RaceSessionData::CurrentMode = GameMode::Freeride;
    auto uji = bench::siapkanBalapUji(kModel, kDt);
    if (!uji) return state.SkipWithError("no test bike");
    RaceManager* rm = uji->rm;
    GameObject* cam = uji->kamera;
    RodalajuBikeController* bike = uji->bike;
    cam->transform().setPositionAndRotation({0, 2.5f, -7}, Quaternion::euler(12, 0, 0));

    double bebas = 0, balap = 0, hantu = 0;
    int tulisan = -1, jumlahHantu = 0;
    size_t lawan = 0;
    for (auto _ : state) {
        bebas = msPerFrame(kFrames);

        RaceSessionData::CurrentMode = GameMode::Race1v4;
        BalapDirektur* d = bench::mulaiBalapLurus(*rm, kDt);
        lawan = d->Lawan().size();
        FrameLoop::runFrames(100, kDt);  // off the line and riding
        balap = msPerFrame(kFrames);

        d->TerapkanAnggaran();
        const int sebelum = d->tulisanAnggaran();
        d->TerapkanAnggaran();
        tulisan = d->tulisanAnggaran() - sebelum;

        // The player far ahead with the camera looking on: every rider behind turns into a ghost.
        bike->TeleportTo({0, 0.5f, 600}, Quaternion::identity());
        BalapDirektur::LepasBeku(bike);
        cam->transform().setPosition({0, 2.5f, 593});
        FrameLoop::runFrames(100, kDt);
        jumlahHantu = 0;
        for (const auto* p : d->Lawan())
            if (const auto* ai = dynamic_cast<const BalapAI*>(p->ai.get()); ai && ai->Hantu()) ++jumlahHantu;
        hantu = msPerFrame(kFrames);
    }
    state.counters["ms_free_ride"] = bebas;
    state.counters["ms_race_4_ai"] = balap;
    state.counters["ms_race_4_ghosts"] = hantu;
    state.counters["ai_riders"] = double(lawan);
    state.counters["ghosts"] = jumlahHantu;
    state.counters["ratio_race"] = bebas > 0 ? balap / bebas : 0;
    state.counters["ratio_ghosts"] = bebas > 0 ? hantu / bebas : 0;
    state.counters["within_budget"] =
        bebas > 0 && balap / bebas <= kBudgetRace && hantu / bebas <= kBudgetGhost ? 1 : 0;
    state.counters["budget_writes_unchanged"] = tulisan;
    if (lawan != 4) state.SkipWithError("the field did not spawn four riders");
    else if (tulisan != 0) state.SkipWithError("the budget wrote component state for an unchanged field");
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    GameplayManager::Instance = nullptr;
    gDevice = nullptr;
}
BENCHMARK(BM_AIFieldAgainstFreeRide)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
