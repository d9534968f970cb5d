// Cost of the HUD in the riding scene with its older controls: one full
// layout pass, one frame of the upkeep after the updates, and one frame of
// the player's layout over the riding controls.
#include <benchmark/benchmark.h>

#include "game/hud/core/ZupHudRapi.h"
#include "game/ride/RideScene.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneFile.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/UiScreen.h"
#include "support/CountAllocations.h"

namespace zup::game {
namespace {

ZupHudRapi* ridingHud() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    Resources::reset();
    resetShell();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    SpriteLoader::install();
    RideScene::install({});
    UiScreen::setSize(2400, 1080);
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) ShellScenes::daftarkan();
    ZupHudRapi::Boot();
    SceneManager::loadScene("SCENEGAMEPLAY");
    FrameLoop::runFrames(5, 0.02f);
    return ZupHudRapi::Instance();
}

void BM_OneLayoutPass(benchmark::State& state) {
    ZupHudRapi* hud = ridingHud();
    if (!hud) return state.SkipWithError("no HUD in the riding scene");
    for (auto _ : state) hud->Atur();
}
BENCHMARK(BM_OneLayoutPass)->Unit(benchmark::kMicrosecond);

void BM_OneFrameOfUpkeep(benchmark::State& state) {
    ZupHudRapi* hud = ridingHud();
    if (!hud) return state.SkipWithError("no HUD in the riding scene");
    for (auto _ : state) hud->lateUpdate();
}
BENCHMARK(BM_OneFrameOfUpkeep)->Unit(benchmark::kMicrosecond);

void BM_ApplyTheRidingLayout(benchmark::State& state) {
    ZupHudRapi* hud = ridingHud();
    if (!hud) return state.SkipWithError("no HUD in the riding scene");
    // Every riding control moved, resized and faded.
    for (const auto& e : hud->tataNaik()) {
        auto& s = hud->SetUntuk(false)[e.kunci];
        s.geser = {0.01f, 0.01f};
        s.skala = 1.1f;
    }
    hud->AlphaUntuk(false) = 0.8f;
    hud->Atur();
    if (hud->modeTata() != 0) return state.SkipWithError("the riding layout is not in force");
    // One warm-up frame: the canvas groups are made once.
    zup::bench::FramesWithoutAllocations(state, 1, [hud] { hud->TerapkanTata(); }, "applying the layout allocated");
}
BENCHMARK(BM_ApplyTheRidingLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zup::game
