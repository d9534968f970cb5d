// The Bandung riding frame with the beach moving (water and sea scrolling, waves, foam and
// boats) against the same ride with the beach switched off, in one headless run of the whole
// app, every frame drawn, the rider standing on the sand facing the sea. Reports both medians by the
// process's CPU time and their ratio (goal: at most 1.1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "game/world/ZupPantaiGerak.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FrameStats.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 20;

const char* kScript =
    "wait 4s\n"
    "tap DailyRewardManager/PanelHarian/BtnTutup\n"
    "wait 0.5s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_BANDUNG\n"
    "wait 6s\n"
    "key down W\n"
    "wait 13s\n"
    "key up W\n"
    "key down S\n"
    "wait 4s\n"
    "key up S\n"
    "key down D\n"
    "key down W\n"
    "wait 1.6s\n"
    "key up W\n"
    "key up D\n"
    "wait 60s\n";

void BM_BeachFrameAgainstOff(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-pantai-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> on, off;
    int ready = 0, offFrames = 0;
    double lastCpu = 0;
    game::ZupPantaiGerak* beach = nullptr;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            if (SceneManager::activeScene().name() != "SceneGameplayBandung") return;
            if (!beach) {
                const auto all = findObjectsOfType<game::ZupPantaiGerak>(true);
                if (all.empty() || !all[0]->Siap()) return;
                beach = all[0];
                RenderSystem::setCadence(RenderCadence::EveryFrame);
            }
            // The ride out of town to the sand takes some 20 s after the beach is collected.
            if (++ready <= 21 * 50) return;
            if (on.size() < kMeasuredFrames) {
                on.push_back(ms);
                if (on.size() == kMeasuredFrames) beach->setEnabled(false);
                return;
            }
            if (++offFrames <= kSettleFrames) return;
            off.push_back(ms);
            if (off.size() >= kMeasuredFrames) FrameLoop::requestQuit();
        },
        -3000);
    for (auto _ : state) {
        CommandLine options;
        options.headless = true;
        options.fixedDeltaTime = 0.02f;
        options.width = 960;
        options.height = 540;
        options.script = script.string();
        options.dataDir = (dir / "data").string();
        options.logFile = (dir / "log.txt").string();
        options.settings.push_back({"perangkat.memori_mb", "8192"});
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    std::filesystem::remove_all(dir);
    if (on.size() < kMeasuredFrames || off.size() < kMeasuredFrames) {
        state.SkipWithError("the Bandung beach was never collected, or the ride ended early");
        return;
    }
    const double a = median(on), b = median(off);
    state.counters["beach_cpu_ms"] = a;
    state.counters["off_cpu_ms"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.SetLabel(b > 0 && a / b <= 1.1 ? "met (goal 1.1)" : "over (goal 1.1)");
}
BENCHMARK(BM_BeachFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
