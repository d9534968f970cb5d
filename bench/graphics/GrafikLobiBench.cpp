// What the lobby look and its dressing cost a garage frame: the shipped bike on a
// turntable floor under the garage camera, drawn at 640 x 360 through the headless
// device, with the look (volumes, rim lights, gloss layer, contact shadows) against
// the same frame with the feature switched off (the camera keeps the garage's own colour style). Blocks alternate in one run so drift
// hits both alike; at most 1.4x. A second pass at level 0 counts the gloss draws
// (never more than 24).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "support/GameBench.h"
#include "game/catalogue/MotorModManager.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/graphics/ZupGrafikLobi.h"
#include "game/ride/RideTestContent.h"
#include "platform/core/Core.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/components/Physics.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/VolumeComponent.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
using Jam = std::chrono::steady_clock;

// The process's processor time in ms: on a shared machine it moves far less than the wall
// clock, so it sits beside the judged wall-time figures as a steadier read of the same frames.
double prosesorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

bool garasi() {
    if (!SceneManager::hasScene(ZupGrafikLobi::SceneLobi))
        SceneManager::registerScene(ZupGrafikLobi::SceneLobi, [](Scene) {});
    SceneManager::loadScene(ZupGrafikLobi::SceneLobi);
    FrameLoop::runFrames(1, kDt);
    RidePhysics::addStatic(ColliderShape::box(Vector3{20, 0.2f, 20}), {Vector3{0, -0.1f, 0}, Quaternion::identity()});
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.05f, 0});
    if (!bike) return false;
    bench::dress(*bike);
    auto* mm = bike->gameObject().addComponent<MotorModManager>();
    GameObject* gm = GameObject::create("GarageManager");
    gm->setActive(false);
    GarageManager::Instance = gm->addComponent<GarageManager>();
    GarageManager::Instance->currentActiveMotor = mm;
    GameObject* rig = GameObject::create("KameraGarasi");
    rig->addComponent<GarageCamera>()->setEnabled(false);
    GameObject* k = GameObject::create("Kamera", &rig->transform());
    k->setTag("MainCamera");
    // The garage's own colour style keeps the camera's post-processing on without the look.
    k->addComponent<Camera>()->renderPostProcessing = true;
    auto* gaya = GameObject::create("GayaWarna")->addComponent<VolumeComponent>();
    gaya->volume.priority = 60;
    gaya->volume.profile = std::make_shared<VolumeProfile>();
    gaya->volume.profile->colorAdjustments.emplace().saturation.override(8);
    k->transform().setPosition({2.2f, 1.3f, -3});
    k->transform().setRotation(Quaternion::lookRotation(Vector3{-2.2f, -0.8f, 3}.normalized()));
    FrameLoop::runFrames(10, kDt);
    Physics::syncTransforms();
    return true;
}

void pakaiLook(bool pakai) {
    ZupGrafikLobi::FITUR_AKTIF = pakai;
    if (pakai) {
        ZupGrafikLobi::Dimuat(SceneManager::activeScene(), LoadSceneMode::Single);
        return;
    }
    FrameLoop::runFrames(1, kDt);  // the look gives everything back
    if (ZupGrafikLobi* g = ZupGrafikLobi::Instance.get()) destroy(&g->gameObject());
}

void BM_FrameGarasiDenganGrafikLobi(benchmark::State& state) {
    auto device = bench::freshGame(640, 360, kDt);
    if (!device) return state.SkipWithError("no EGL device");
    if (!garasi()) return state.SkipWithError("no bike");
    auto frame = [&] {
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        device->finish();
    };
    ZupGrafikLobi::PaksaTingkat = static_cast<int>(state.range(0));
    pakaiLook(true);
    for (int i = 0; i < 60; ++i) frame();  // caches and shaders warm, the look ready
    double tanpa = 0, dengan = 0, cpuTanpa = 0, cpuDengan = 0;
    int lapis = 0;
    for (auto _ : state) {
        tanpa = dengan = cpuTanpa = cpuDengan = 0;
        for (int blok = 0; blok < 20; ++blok) {
            for (bool pakai : {blok % 2 == 0, blok % 2 != 0}) {
                pakaiLook(pakai);
                for (int i = 0; i < 40; ++i) frame();  // the look's first check and first rebuild
                const double c0 = prosesorMs();
                const auto t0 = Jam::now();
                for (int i = 0; i < 4; ++i) frame();
                (pakai ? dengan : tanpa) += std::chrono::duration<double, std::milli>(Jam::now() - t0).count();
                (pakai ? cpuDengan : cpuTanpa) += prosesorMs() - c0;
                if (pakai && ZupGrafikLobi::Instance) lapis = ZupGrafikLobi::Instance->KilapDigambar();
            }
        }
    }
    // Level 0: the gloss budget.
    ZupGrafikLobi::PaksaTingkat = 0;
    pakaiLook(false);
    frame();
    pakaiLook(true);
    int hematMaks = 0;
    for (int i = 0; i < 150; ++i) {
        frame();
        if (ZupGrafikLobi* g = ZupGrafikLobi::Instance.get()) hematMaks = std::max(hematMaks, g->KilapDigambar());
    }
    const double ratio = tanpa > 0 ? dengan / tanpa : 0;
    state.counters["ms_frame_without"] = tanpa / 80;
    state.counters["ms_frame_with"] = dengan / 80;
    state.counters["ratio"] = ratio;
    state.counters["cpu_ms_frame_with"] = cpuDengan / 80;
    state.counters["cpu_ms_frame_without"] = cpuTanpa / 80;
    state.counters["cpu_ratio"] = cpuTanpa > 0 ? cpuDengan / cpuTanpa : 0;
    state.counters["gloss_drawn"] = lapis;
    state.counters["gloss_drawn_level0_max"] = hematMaks;
    state.counters["within_budget"] = ratio > 0 && ratio <= 1.4 && hematMaks <= 24 ? 1 : 0;
    ZupGrafikLobi::PaksaTingkat = -1;
    ZupGrafikLobi::FITUR_AKTIF = true;
    GarageManager::Instance.reset();
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
}
BENCHMARK(BM_FrameGarasiDenganGrafikLobi)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
