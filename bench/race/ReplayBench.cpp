// The race recording's and the replay's cost: five dressed test bikes racing with the director,
// drawn at 640 x 360 through the headless device. Racing frames with the recorder sampling at
// 30 Hz are set against the same race with the recorder stopped (budget 1.05, blocks taking
// turns, the quickest block of each kind), sampling must allocate nothing once started and its memory stays
// at five full sample arrays; then a full-replay frame of that race against the racing frame
// (budget 1.2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/garage/menus/GarageUIManager.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapInstall.h"
#include "game/race/BalapLintasan.h"
#include "game/race/BalapPenonton.h"
#include "game/race/BalapRekaman.h"
#include "game/race/BalapReplay.h"
#include "game/race/RaceManager.h"
#include "race/BalapUji.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/CountAllocations.h"

#include "support/GameBench.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
constexpr double kBudgetRekam = 1.05, kBudgetReplay = 1.2;
constexpr int kFrames = 40;

RenderDevice* gDevice = nullptr;

double msPerFrame(int n) { return bench::msPerRenderedFrame(*gDevice, n, kDt); }

size_t kapasitas(const BalapRekaman& r) {
    size_t n = 0;
    for (const auto& j : r.jejak) n += j.s.capacity();
    return n;
}

void BM_RecorderAndReplayAgainstRacing(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    gDevice = device.get();
    FrameLoop::setRealClockFollowsFrames(true);
    RaceManager::kait() = {};
    installBalapDirektur();
    BalapPenonton::perangkat = {};  // no device scorer: the high tier, 30 Hz
    RaceSessionData::CurrentMode = GameMode::Freeride;
    RaceManager* rm = bench::siapkanLimaPembalap(kDt);
    if (!rm) return state.SkipWithError("no test bike");

    double rekam = 0, mati = 0, replay = 0, bytePerMenit = 0, perSampel = 0;
    long alokasi = -1;
    size_t sampel = 0, sampelAkhir = 0, jejak = 0;
    for (auto _ : state) {
        BalapDirektur* d = bench::mulaiBalapPendek(*rm, kDt);
        BalapRekaman* rek = d->Rekaman.get();
        if (!rek || !rek->Merekam()) return state.SkipWithError("the race is not recorded");
        jejak = rek->jejak.size();
        sampel = kapasitas(*rek);
        FrameLoop::runFrames(100, kDt);

        // Blocks with and without the recorder taking turns; the quickest of each kind counts,
        // so a busy machine's stalls do not land on one side only.
        rekam = mati = 1e9;
        for (int putaran = 0; putaran < 5; ++putaran) {
            rekam = std::min(rekam, msPerFrame(kFrames));
            rek->Berhenti();
            mati = std::min(mati, msPerFrame(kFrames));
            rek->MulaiRekam();
            FrameLoop::runFrames(2, kDt);
        }

        // Sampling itself, many intervals in a row, once recording runs.
        const float t0 = Time::time();
        const long sebelum = bench::gAllocations.load();
        const auto w0 = std::chrono::steady_clock::now();
        for (int i = 1; i <= 300; ++i) rek->Langkah(t0 + float(i) / 29.0f);
        // One sample of all five racers; a 50 fps frame samples 30 / 50 of the time.
        perSampel = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count() / 300;
        alokasi = bench::gAllocations.load() - sebelum;
        sampelAkhir = kapasitas(*rek);
        bytePerMenit = double(sizeof(BalapRekaman::Sampel)) * 30 * 60 * double(jejak);

        if (!BalapReplay::Mulai(d, rek)) return state.SkipWithError("the replay did not start");
        FrameLoop::runFrames(5, kDt);
        replay = msPerFrame(kFrames);
        if (Transform* t = d->transform().find("BalapReplay"))
            if (auto* r = t->gameObject().getComponent<BalapReplay>()) r->Keluar();
    }
    state.counters["ms_race_recording"] = rekam;
    state.counters["ms_race_recorder_off"] = mati;
    state.counters["ms_full_replay"] = replay;
    state.counters["ratio_recording"] = mati > 0 ? rekam / mati : 0;
    state.counters["ratio_replay"] = rekam > 0 ? replay / rekam : 0;
    state.counters["within_budget"] = mati > 0 && rekam / mati <= kBudgetRekam && replay / rekam <= kBudgetReplay ? 1 : 0;
    state.counters["racers"] = double(jejak);
    state.counters["samples_allocated"] = double(sampel);
    state.counters["sample_bytes"] = double(sizeof(BalapRekaman::Sampel));
    state.counters["mb_recording"] = double(sampel * sizeof(BalapRekaman::Sampel)) / 1e6;
    state.counters["mb_per_recorded_minute"] = bytePerMenit / 1e6;
    state.counters["sampling_allocs"] = double(alokasi);
    state.counters["ms_recorder_work_per_frame"] = perSampel * 30.0 / 50.0;
    if (jejak != 5) state.SkipWithError("not every racer was recorded");
    else if (sampel != 5 * 4504 || sampelAkhir != sampel) state.SkipWithError("the sample arrays are not five times 4,504 or grew");
    else if (alokasi != 0) state.SkipWithError("sampling allocated");
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
    gDevice = nullptr;
}
BENCHMARK(BM_RecorderAndReplayAgainstRacing)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
