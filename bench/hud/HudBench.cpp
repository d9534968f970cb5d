// Cost of the HUD in the riding scene with its older controls: one full
// layout pass, and one frame of the upkeep after the updates.
#include <benchmark/benchmark.h>

#include "game/hud/core/ZupHudRapi.h"
#include "game/ride/RideScene.h"
#include "game/shell/ShellReset.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/scenedata/SceneFile.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/UiScreen.h"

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
    if (!SceneManager::hasScene("SCENEGAMEPLAY")) SceneFile::registerScene("SCENEGAMEPLAY", "Scenes/SCENEGAMEPLAY");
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

}  // namespace
}  // namespace zup::game
