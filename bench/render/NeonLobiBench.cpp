// The lobby frame with the neon stage's glow cards turning toward the camera
// against the same frame with the stage's component disabled, in one run on
// the same device: at most 1.1 times, and the cards' turning allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "game/photo/ZupNeonLobi.h"
#include "platform/input/Input.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "render/BenchRatios.h"
#include "support/CountAllocations.h"
#include "support/GameBench.h"

namespace zup::game {
namespace {

// Step i puts the camera on a circle of radius 6 at 0.01 x i radians, looking inward. The slope of
// -0.15 drops the view by 0.9 over those 6 units, so from a height of 1.6 it passes the centre at
// 0.7.
void frame(Transform& kamera, int i) {
    // The garage camera orbits, so the cards keep turning.
    const float a = 0.01f * static_cast<float>(i);
    kamera.setPositionAndRotation({std::sin(a) * 6, 1.6f, -std::cos(a) * 6},
                                  Quaternion::lookRotation(Vector3{-std::sin(a), -0.15f, std::cos(a)}));
    Input::shared().beginFrame(0.02f);
    FrameLoop::runFrame(0.02f);
    RenderSystem::renderNow();
}

// Each call starts again from step 0, so the orbit always begins at the same place.
double msPerFrame(Transform& kamera, int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) frame(kamera, i);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_NeonStageAgainstDisabled(benchmark::State& state) {
    auto device = bench::freshGame(1280, 720, 0.02f);
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    // Registered only if absent, with an empty body: the scene's content is what is created below.
    if (!SceneManager::hasScene("SCENEBARU")) SceneManager::registerScene("SCENEBARU", [](Scene) {});
    SceneManager::loadScene("SCENEBARU");
    FrameLoop::runFrames(1, 0.02f);
    GameObject* lantai = GameObject::create("Lantai");
    lantai->transform().setLocalScale({20, 0.1f, 20});
    lantai->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    lantai->addComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>());
    GameObject::create("Matahari")->addComponent<Light>()->shadows = LightShadows::Hard;
    GameObject* kam = GameObject::create("Kamera");
    kam->setTag("MainCamera");
    kam->addComponent<Camera>();
    GameObject* panggung = GameObject::create("PanggungNeon");
    ZupNeonLobi* neon = ZupNeonLobi::BangunPanggung(*panggung);
    // Thirty frames before the cards are checked and anything is measured, so that work done once
    // at the start falls outside both timings.
    for (int i = 0; i < 30; ++i) frame(kam->transform(), i);
    if (!neon || neon->kartu().empty()) {
        state.SkipWithError("the stage made no glow cards");
        return;
    }

    neon->setEnabled(false);
    double mati = 0;
    // The benchmark's own reported time covers these disabled frames only, and mati keeps the
    // average of the last iteration. The enabled frames are timed after the loop and show up in
    // the counters.
    for (auto _ : state) mati = msPerFrame(kam->transform(), 60);
    neon->setEnabled(true);
    const double nyala = msPerFrame(kam->transform(), 60 * static_cast<int>(std::max<int64_t>(state.iterations(), 1)));
    // The turning alone, many times: no allocation.
    const long sebelum = bench::gAllocations.load();
    // Called directly, with no frame run in between, so whatever the counter gains comes from
    // lateUpdate itself. A single allocation per turn would show as 1000.
    for (int i = 0; i < 1000; ++i) neon->lateUpdate();
    const long alokasi = bench::gAllocations.load() - sebelum;
    state.counters["disabled_ms"] = mati;
    state.counters["neon_ms"] = nyala;
    state.counters["ratio"] = mati > 0 ? nyala / mati : 0;
    state.counters["allocations"] = static_cast<double>(alokasi);
    std::fprintf(stderr, "neon disabled %.2f ms, turning %.2f ms, %llu allocations in 1000 turns\n", mati, nyala,
                 static_cast<unsigned long long>(alokasi));
    // Stored before the limit is checked, so the table also shows a ratio that fails: 10 ms
    // disabled and 10.8 ms turning give 1.08 and pass, 11.2 ms gives 1.12 and does not.
    if (mati > 0) bench::ratios()["neon stage glow"] = {nyala / mati, 1.1};
    if (alokasi > 0) state.SkipWithError("turning the glow cards allocates");
    if (device && nyala > mati * 1.1) state.SkipWithError("the turning glow costs more than 1.1 frames");
    // The stage goes with its component, so neon must not be used after this.
    destroyImmediate(panggung);
    FrameLoop::reset();
    RenderSystem::install(nullptr);
}
BENCHMARK(BM_NeonStageAgainstDisabled)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zup::game
