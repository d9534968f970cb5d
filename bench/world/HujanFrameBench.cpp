// The riding frame in the rain against the same ride dry, in one headless run of the
// whole app: the free ride is entered, dry frames are timed, then full rain is set,
// the rain effect and the screen drops are given time to build up, and as many
// raining frames are timed, every frame drawn. Reports both medians by the process's CPU time over all
// its threads (the software rasteriser's among them) and their ratio (goal: at most 1.3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/App.h"
#include "game/ride/RideScene.h"
#include "game/world/WeatherManager.h"
#include "game/world/ZupTetesLayar.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/scene/EffectRenderers.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/AppRun.h"
#include "support/FrameStats.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kSettleFrames = 100;
constexpr int kMeasuredFrames = 80;
// Full drops take 2.5 s and the streaks about 0.9 s to fill the air.
constexpr int kBuildUpFrames = 175;

const char* kScript =
    "wait 4s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_FREE RIDE\n"
    "key hold W 30s\n"
    "wait 30s\n";

void BM_RainingFrameAgainstDry(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-hujan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> dry, wet;
    int ridingFrames = 0;
    double lastCpu = 0;
    bool rainSet = false, drops = false;
    int particles = 0;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            if (SceneManager::activeScene().name() != RideScene::kScene || !GameObject::findWithTag("PlayerMotor")) return;
            game::WeatherManager* w = game::WeatherManager::Instance.get();
            if (!w) return;
            const int n = ++ridingFrames;
            // A headless run draws only on request: the ride is drawn every frame here, as on a phone.
            if (n == 1) RenderSystem::setCadence(RenderCadence::EveryFrame);
            if (n <= kSettleFrames) return;
            if (n <= kSettleFrames + kMeasuredFrames) {
                dry.push_back(ms);
                return;
            }
            if (!rainSet) {
                w->SetIntensitas(1, true);
                rainSet = true;
            }
            if (n <= kSettleFrames + kMeasuredFrames + kBuildUpFrames) return;
            if (wet.size() < kMeasuredFrames) {
                wet.push_back(ms);
                const auto tetes = findObjectsOfType<game::ZupTetesLayar>();
                drops = drops || (!tetes.empty() && tetes[0]->Kuat() > 0.99f);
                if (ParticleSystem* ps = w->Efek()) particles = std::max(particles, ps->particleCount());
                return;
            }
            FrameLoop::requestQuit();
        },
        -3000);
    for (auto _ : state) {
        CommandLine options = bench::headlessRun(dir, script);
        // A headless run makes a device only for a picture. ZUP_HUJAN_PICTURE=FILE.png keeps the last
        // raining frame to look at.
        const char* picture = std::getenv("ZUP_HUJAN_PICTURE");
        options.screenshot = picture ? std::string(picture) : (dir / "hujan.png").string();
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    std::filesystem::remove_all(dir);
    if (dry.size() < kMeasuredFrames || wet.size() < kMeasuredFrames) {
        state.SkipWithError("the ride did not last long enough in the riding scene");
        return;
    }
    if (!drops || particles == 0) {
        const std::string why =
            "no rain was drawn (drops " + std::to_string(drops) + ", streaks " + std::to_string(particles) + ")";
        state.SkipWithError(why.c_str());
        return;
    }
    const double d = median(dry), r = median(wet);
    state.counters["dry_cpu_ms"] = d;
    state.counters["rain_cpu_ms"] = r;
    state.counters["rain_streaks"] = particles;
    state.counters["ratio"] = d > 0 ? r / d : 0;
    state.SetLabel(d > 0 && r / d <= 1.3 ? "met (goal 1.3)" : "over (goal 1.3)");
}
BENCHMARK(BM_RainingFrameAgainstDry)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
