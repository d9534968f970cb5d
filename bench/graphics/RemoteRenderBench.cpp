// What culling other riders costs a riding frame: nineteen other players' bikes spread from 10 m to
// 190 m ahead of the camera on the Bandung map, each carrying the remote render optimizer, drawn at
// 640 x 360 through the headless device, against the same frame with the optimizer switched off on
// every bike. Blocks alternate in one run so drift hits both alike; at most 1.1x (its checks included).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "support/GameBench.h"
#include "BandungRide.h"
#include "game/graphics/RemoteRenderOptimizer.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/core/Core.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
using Jam = std::chrono::steady_clock;

void BM_PemainLainDiFrameRiding(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    auto peta = bench::rideBandung(kDt);
    if (!peta) return state.SkipWithError("no Bandung map");
    const Vector3 maju = peta->spawnRotation * Vector3{0, 0, 1};
    const Vector3 samping = peta->spawnRotation * Vector3{1, 0, 0};
    std::vector<RemoteRenderOptimizer*> opt;
    for (int i = 0; i < 19; ++i) {
        const Vector3 pos = peta->spawnPosition + maju * (10.0f + 10.0f * i) + samping * ((i % 3) - 1) * 2.5f;
        RodalajuBikeController* lain = RideTestContent::spawnBike(pos, peta->spawnRotation);
        if (!lain) return state.SkipWithError("no bike");
        opt.push_back(lain->gameObject().addComponent<RemoteRenderOptimizer>());
    }
    FrameLoop::runFrames(20, kDt);
    Physics::syncTransforms();

    auto frame = [&] {
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        device->finish();
    };
    for (int i = 0; i < 30; ++i) frame();  // caches and shaders warm
    double tanpa = 0, dengan = 0;
    int kegambar = 0;
    for (auto _ : state) {
        tanpa = dengan = 0;
        for (int blok = 0; blok < 30; ++blok) {
            for (bool pakai : {blok % 2 == 0, blok % 2 != 0}) {
                for (RemoteRenderOptimizer* o : opt) o->setEnabled(pakai);
                for (int i = 0; i < 15; ++i) frame();  // the optimizer's checks come round after switching
                const auto t0 = Jam::now();
                for (int i = 0; i < 3; ++i) frame();
                (pakai ? dengan : tanpa) += std::chrono::duration<double, std::milli>(Jam::now() - t0).count();
                if (pakai) kegambar = RemoteRenderOptimizer::JumlahKegambar();
            }
        }
    }
    const double ratio = tanpa > 0 ? dengan / tanpa : 0;
    state.counters["ms_frame_without"] = tanpa / 90;
    state.counters["ms_frame_with"] = dengan / 90;
    state.counters["ratio"] = ratio;
    state.counters["drawn_with"] = kegambar;
    state.counters["within_budget"] = ratio > 0 && ratio <= 1.1 ? 1 : 0;
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
}
BENCHMARK(BM_PemainLainDiFrameRiding)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
