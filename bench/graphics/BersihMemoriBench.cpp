// What the memory cleaner costs a riding frame: the free-ride map with a bike, drawn at
// 640 x 360 through the headless device, with the hidden worker running and 100 requests a
// second waiting (an unload ran just before, so they stay pending) against the same frame with
// neither. Blocks of both alternate in one run so drift hits both alike; at most 1.05x.
#include <benchmark/benchmark.h>

#include <chrono>

#include "support/GameBench.h"
#include "BandungRide.h"
#include "game/graphics/ZupBersihMemori.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "platform/core/Core.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
using Jam = std::chrono::steady_clock;

void BM_BersihMemoriDiFrameRiding(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    auto peta = bench::rideBandung(kDt);
    if (!peta) return state.SkipWithError("no Bandung map");

    ZupBersihMemori::Reset();
    ZupBersihMemori::Minta("bench", false);
    ZupBersihMemori* worker = ZupBersihMemori::_i;
    auto frame = [&](bool denganPekerja) {
        if (denganPekerja) {
            // An unload just ran: every request waits out the pause.
            ZupBersihMemori::_terakhir = Time::unscaledTime();
            ZupBersihMemori::Minta("outfit", false);
            ZupBersihMemori::Minta("ganti motor", false);  // two a frame at 50 frames a second
        }
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        device->finish();
    };
    for (int i = 0; i < 30; ++i) frame(false);  // caches and shaders warm
    double tanpa = 0, dengan = 0;
    int unloads = 0;
    for (auto _ : state) {
        tanpa = dengan = 0;
        const int awal = ZupBersihMemori::JumlahBongkar();
        for (int blok = 0; blok < 50; ++blok) {
            // Which goes first alternates too.
            for (bool pakai : {blok % 2 == 0, blok % 2 != 0}) {
                worker->setEnabled(pakai);
                const auto t0 = Jam::now();
                for (int i = 0; i < 3; ++i) frame(pakai);
                (pakai ? dengan : tanpa) += std::chrono::duration<double, std::milli>(Jam::now() - t0).count();
            }
        }
        unloads = ZupBersihMemori::JumlahBongkar() - awal;
    }
    const double ratio = tanpa > 0 ? dengan / tanpa : 0;
    state.counters["ms_frame_without"] = tanpa / 150;
    state.counters["ms_frame_with"] = dengan / 150;
    state.counters["ratio"] = ratio;
    state.counters["unloads"] = unloads;
    state.counters["within_budget"] = ratio > 0 && ratio <= 1.05 && unloads == 0 ? 1 : 0;
    ZupBersihMemori::Reset();
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
}
BENCHMARK(BM_BersihMemoriDiFrameRiding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
