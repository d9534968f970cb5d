// The free-ride frame with four taken-out bikes parked beside the ridden one
// against the same frame with the ridden bike alone, frame by frame in turn in
// one run of the whole app (goal: at most 1.3x, by the process's CPU time):
// parked bikes stand kinematic until mounted.
// Needs a display (run under xvfb-run without one); skipped otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/bengkel/ZupMotorku.h"
#include "game/ride/RideScene.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

using bench::median;

constexpr int kParked = 4;
constexpr int kFrames = 120;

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
    bench::FramesInTurns turns;
    std::vector<GameObject*> parked;
    bool done = false;
    int settle = 0;
    const bench::RideLog run = bench::rideFrames(
        state, "motorku", "free-ride.txt",
        [&](double ms) {
            const bool riding = SceneManager::activeScene().name() == RideScene::kScene;
            const game::ZupMotorku* m = game::ZupMotorku::Instance.get();
            if (!done && riding && m && m->Siap() && ++settle > 100) {
                parked = takeOut();
                done = true;
                settle = 0;
            }
            if (done && ++settle > 50) turns.take(ms, parked, kFrames);
        },
        bench::RideWindow::Windowed,
        [](CommandLine& options, const std::filesystem::path&) {
            // A strong phone: a middling one's map holds three bikes, not the five this ride needs.
            options.settings.push_back({"perangkat.gpu", "Adreno (TM) 740"});
            options.settings.push_back({"perangkat.memori_mb", "12288"});
        });
    if (!run.windowed) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    if (!done || static_cast<int>(parked.size()) < kParked || turns.with.empty() || turns.without.empty()) {
        state.SkipWithError("the free ride or MOTOR KU did not come up, or the bikes did not come out");
        return;
    }
    const double w = median(turns.with), wo = median(turns.without);
    state.counters["with_cpu_ms"] = w;
    state.counters["without_cpu_ms"] = wo;
    state.counters["ratio"] = wo > 0 ? w / wo : 0;
    state.counters["parked"] = static_cast<double>(parked.size());
    state.SetLabel(wo > 0 && w / wo <= 1.3 ? "goal met (<= 1.3x)" : "goal over (<= 1.3x)");
}
BENCHMARK(BM_FourParkedBikesAgainstNone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
