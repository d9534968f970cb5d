// The race crowd's cost: a four-rider race (device tier 2) with fifteen spectators and the
// flag starter at the grid, seen from behind the grid so the crowd is on screen and animating,
// drawn at 640 x 360 through the headless device; the same racing frames with the crowd's
// object switched off (what the frame is with both crowd switches off) take turns with them
// and the best of each counts (budget 1.2). Then the view hiding is called from a camera
// sweeping through the crowd, frame by frame, and its allocations counted: none allowed once
// the renderer lists exist.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapPenonton.h"
#include "game/race/JokiBendera.h"
#include "game/race/PenontonDaftar.h"
#include "game/race/RaceManager.h"
#include "game/ride/RideBody.h"
#include "game/shell/GameplayManager.h"
#include "platform/core/Core.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"
#include "race/BalapUji.h"
#include "support/CountAllocations.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudget = 1.2;
constexpr int kFrames = 20, kRounds = 3, kCounted = 300;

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

void BM_CrowdAgainstSwitchesOff(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    PenontonDaftar::DaftarTemplat();
    BalapPenonton::perangkat = {};
    BalapPenonton::pakaiPenonton = BalapPenonton::pakaiJoki = true;
    RaceSessionData::CurrentMode = GameMode::Race1v4;
    auto uji = bench::siapkanBalapUji("BenchMotor", kDt);
    if (!uji) return state.SkipWithError("no test bike");

    double hidup = 1e9, mati = 1e9;
    long alokasi = 0;
    size_t orang = 0, tersembunyi = 0;
    bool joki = false;
    for (auto _ : state) {
        BalapDirektur* d = bench::mulaiBalapLurus(*uji->rm, kDt);
        BalapPenonton* c = BalapPenonton::Instance();
        if (!c) break;
        orang = c->orang().size();
        joki = c->joki() != nullptr;
        // Behind the grid, looking along it: the crowd on both sides in view.
        const Vector3 dari = c->P - c->F * 9 + Vector3::up() * 3;
        uji->kamera->transform().setPositionAndRotation(dari, Quaternion::lookRotation(c->P + c->F * 6 - dari));
        FrameLoop::runFrames(30, kDt);
        for (int r = 0; r < kRounds; ++r) {
            c->gameObject().setActive(true);
            hidup = std::min(hidup, msPerFrame(kFrames));
            c->gameObject().setActive(false);
            mati = std::min(mati, msPerFrame(kFrames));
        }
        c->gameObject().setActive(true);

        // A show camera passing through the crowd towards the player.
        const Vector3 L = d->Pemain()->T()->position() + Vector3::up() * 0.85f;
        c->SembunyikanPenghalang(dari, L);
        const long sebelum = bench::gAllocations.load();
        for (int i = 0; i < kCounted; ++i) {
            const float u = float(i) / float(kCounted);
            const Vector3 C = c->P + c->R * (-12 + 24 * u) + c->F * (4 - 8 * u) + Vector3::up() * 1.2f;
            c->SembunyikanPenghalang(C, L);
            for (size_t k = 0; k < orang; ++k) tersembunyi += c->sembunyi(k) ? 1 : 0;
        }
        alokasi = bench::gAllocations.load() - sebelum;
        c->TampilkanSemua();
    }
    state.counters["ms_crowd_on"] = hidup;
    state.counters["ms_crowd_off"] = mati;
    state.counters["ratio"] = mati > 0 ? hidup / mati : 0;
    state.counters["within_budget"] = mati > 0 && hidup / mati <= kBudget ? 1 : 0;
    state.counters["spectators"] = double(orang);
    state.counters["hidden_spectator_frames"] = double(tersembunyi);
    state.counters["hiding_allocs"] = double(alokasi);
    if (orang != 15) state.SkipWithError("the crowd did not place fifteen spectators");
    else if (!joki) state.SkipWithError("no flag starter");
    else if (tersembunyi == 0) state.SkipWithError("the sweeping camera never hid a spectator");
    else if (alokasi > 0) state.SkipWithError("the view hiding allocated");
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    GameplayManager::Instance = nullptr;
    gDevice = nullptr;
}
BENCHMARK(BM_CrowdAgainstSwitchesOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
