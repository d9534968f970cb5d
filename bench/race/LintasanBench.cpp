// The track path's costs: a projection with a hint on a 3,000-sample path against the same
// projection searching everything (the hint must cost at most a tenth), and building the
// largest map's path with its road scan against one free-ride frame of that map, drawn at
// 640 x 360 through the headless device (at most thirty frames: it runs behind the cover).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "support/GameBench.h"
#include "game/race/BalapDirektur.h"
#include "game/race/BalapLintasan.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/WaypointCircuit.h"
#include "game/shell/ShellReset.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
using Jam = std::chrono::steady_clock;

double msSejak(Jam::time_point t0) { return std::chrono::duration<double, std::milli>(Jam::now() - t0).count(); }

void BM_ProyeksiDenganPetunjuk(benchmark::State& state) {
    std::vector<Vector3> p;
    for (int i = 0; i < 3000; ++i) p.push_back({30 * std::sin(float(i) * 0.01f), 0, 2.0f * float(i)});
    auto l = BalapLintasan::DariTitik(p);
    // A racer riding along the path, 1.5 m off the line, one frame's travel apart.
    std::vector<Vector3> posisi;
    for (float s = 0; s < l->Panjang(); s += 0.6f) posisi.push_back(l->Posisi(s, 1.5f));
    double petunjuk = 0, tanpa = 0;
    float jumlah = 0;
    for (auto _ : state) {
        int h = -1;
        float lat = 0;
        auto t0 = Jam::now();
        for (const Vector3& q : posisi) jumlah += l->Proyeksi(q, h, lat);
        petunjuk = msSejak(t0) / double(posisi.size());
        t0 = Jam::now();
        for (const Vector3& q : posisi) {
            int bebas = -1;
            jumlah += l->Proyeksi(q, bebas, lat);
        }
        tanpa = msSejak(t0) / double(posisi.size());
    }
    benchmark::DoNotOptimize(jumlah);
    state.counters["samples"] = double(l->titik.size());
    state.counters["us_with_hint"] = petunjuk * 1000;
    state.counters["us_without_hint"] = tanpa * 1000;
    state.counters["ratio"] = tanpa > 0 ? petunjuk / tanpa : 0;
    state.counters["within_budget"] = tanpa > 0 && petunjuk / tanpa <= 0.1 ? 1 : 0;
}
BENCHMARK(BM_ProyeksiDenganPetunjuk)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BangunLintasanPetaTerbesar(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    FrameLoop::setRealClockFollowsFrames(true);
    if (!SceneManager::hasScene("SceneGameplaySirkuit")) SceneManager::registerScene("SceneGameplaySirkuit", [](Scene) {});
    SceneManager::loadScene("SceneGameplaySirkuit");
    FrameLoop::runFrames(1, kDt);
    // The circuit is the longest of the maps.
    auto peta = RideSceneMap::build("Sirkuit");
    if (!peta || !peta->circuit) return state.SkipWithError("no Sirkuit map");
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPositionAndRotation(peta->spawnPosition + Vector3{0, 2.5f, -7}, peta->spawnRotation);
    cam->addComponent<Camera>();
    RideTestContent::spawnBike(peta->spawnPosition);
    FrameLoop::runFrames(20, kDt);

    // A director that never wakes: only its road sense is asked.
    GameObject* holder = GameObject::create("BalapDirektur (bench)");
    holder->setActive(false);
    BalapDirektur* d = holder->addComponent<BalapDirektur>();
    Physics::syncTransforms();

    double frame = 0, bangun = 0;
    size_t titik = 0;
    for (auto _ : state) {
        auto t0 = Jam::now();
        constexpr int n = 30;
        for (int i = 0; i < n; ++i) {
            FrameLoop::runFrames(1, kDt);
            RenderSystem::renderNow();
            device->finish();
        }
        frame = msSejak(t0) / n;
        t0 = Jam::now();
        auto l = BalapLintasan::Dari(peta->circuit, peta->spawnPosition, peta->spawnRotation * Vector3::forward(), 6,
                                     [d](const Vector3& p, const Vector3& dir, Vector3& c, float& w) {
                                         return d->PusatJalanDi(p, dir, c, w);
                                     });
        bangun = msSejak(t0);
        titik = l->titik.size();
    }
    state.counters["samples"] = double(titik);
    state.counters["ms_free_ride_frame"] = frame;
    state.counters["ms_path_build"] = bangun;
    state.counters["frames"] = frame > 0 ? bangun / frame : 0;
    state.counters["within_budget"] = frame > 0 && bangun / frame <= 30 ? 1 : 0;
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
}
BENCHMARK(BM_BangunLintasanPetaTerbesar)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
