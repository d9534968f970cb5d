// The free-ride frame with four taken-out bikes parked beside the ridden one
// against the same frame with the ridden bike alone, frame by frame in turn in
// one run of the whole app (goal: at most 1.3x, by the process's CPU time):
// parked bikes stand kinematic until mounted.
// Needs a display (run under xvfb-run without one); skipped otherwise.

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
#include "game/bengkel/ZupMotorku.h"
#include "game/ride/RideScene.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "support/AppRun.h"
#include "support/FrameStats.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kParked = 4;
constexpr int kFrames = 120;

const char* kScript =
    "wait 4s\n"
    "wait 3s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_FREE RIDE\n"
    "wait 12s\n";

// Four copies of the scene's own bike template, taken out as the panel does.
std::vector<GameObject*> takeOut() {
    std::vector<GameObject*> out;
    game::ZupMotorku* m = game::ZupMotorku::Instance.get();
    if (!m || !m->Siap()) return out;
    for (int i = 0; i < kParked; ++i) m->Keluarin({"BENCH" + std::to_string(i), "Beat", "Beat"});
    for (GameObject* g : m->MotorDiMap())
        if (g != m->MotorDipakai()) out.push_back(g);
    return out;
}

void BM_FourParkedBikesAgainstNone(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-motorku-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> with, without;
    std::vector<GameObject*> parked;
    bool done = false, showing = true, windowed = false;
    int settle = 0;
    double last = 0;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double now = cpuMs();
            const bool riding = SceneManager::activeScene().name() == RideScene::kScene;
            const game::ZupMotorku* m = game::ZupMotorku::Instance.get();
            if (!done && riding && m && m->Siap() && ++settle > 100) {
                parked = takeOut();
                done = true;
                settle = 0;
            }
            if (done && ++settle > 50) {
                // The frame that ended ran with `showing`; the next one takes the other.
                (showing ? with : without).push_back(now - last);
                if (with.size() + without.size() >= kFrames) FrameLoop::requestQuit();
                showing = !showing;
                for (GameObject* g : parked) g->setActive(showing);
            }
            last = now;
        },
        -3000);
    for (auto _ : state) {
        CommandLine options = bench::appRun(dir, script);
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    if (std::ifstream log(dir / "log.txt"); log) {
        std::string line;
        while (std::getline(log, line)) windowed = windowed || line.find("[Zup] window ") != std::string::npos;
    }
    if (!std::getenv("ZUP_BENCH_KEEP")) std::filesystem::remove_all(dir);
    if (!windowed) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    if (!done || static_cast<int>(parked.size()) < kParked || with.empty() || without.empty()) {
        state.SkipWithError("the free ride or MOTOR KU did not come up, or the bikes did not come out");
        return;
    }
    const double w = median(with), wo = median(without);
    state.counters["with_cpu_ms"] = w;
    state.counters["without_cpu_ms"] = wo;
    state.counters["ratio"] = wo > 0 ? w / wo : 0;
    state.counters["parked"] = static_cast<double>(parked.size());
    state.SetLabel(wo > 0 && w / wo <= 1.3 ? "goal met (<= 1.3x)" : "goal over (<= 1.3x)");
}
BENCHMARK(BM_FourParkedBikesAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
