// The Bandung riding frame with the beach moving (water and sea scrolling, waves, foam and
// boats) against the same ride with the beach switched off, in one headless run of the whole
// app, every frame drawn, the rider standing on the sand facing the sea. Reports both medians by the
// process's CPU time and their ratio (goal: at most 1.1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/world/ZupPantaiGerak.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 20;


void BM_BeachFrameAgainstOff(benchmark::State& state) {
    std::vector<double> on, off;
    int ready = 0, offFrames = 0;
    game::ZupPantaiGerak* beach = nullptr;
    bench::rideFrames(state, "pantai", "bandung-pantai.txt", [&](double ms) {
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
    });
    bench::reportRatio(state, on, "beach_cpu_ms", off, "off_cpu_ms", kMeasuredFrames, 1.1,
                       "the Bandung beach was never collected, or the ride ended early");
}
BENCHMARK(BM_BeachFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
