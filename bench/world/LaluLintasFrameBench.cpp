// The Bandung riding frame with the light traffic driving and the street people walking
// against the same ride with both switched off, in one headless run of the whole app: the
// ride is entered, the traffic and the pedestrian areas are given time to fill, frames with
// five or six vehicles and the tier's pedestrians are timed, then the traffic is switched
// off as a race does and the pedestrian areas are switched off, and as many frames are
// timed, every frame drawn. Reports both medians by the process's CPU time and their ratio
// (goal: at most 1.3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/world/LiteTrafficManager.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 50;


void BM_TrafficFrameAgainstOff(benchmark::State& state) {
    std::vector<double> on, off;
    int ridingFrames = 0, offFrames = 0, most = 0, people = 0;
    bool switchedOff = false;
    const auto frame = [&](double ms) {
        if (SceneManager::activeScene().name() != "SceneGameplayBandung" || !GameObject::findWithTag("PlayerMotor"))
            return;
        game::LiteTrafficManager* m = game::LiteTrafficManager::Instance.get();
        if (!m) return;
        if (++ridingFrames == 1) {
            RenderSystem::setCadence(RenderCadence::EveryFrame);
            // The top race tier: the scene-wide cap of 20 street people, as on a strong phone.
            game::ZupTitikNpc::TierBalap = [] { return 2; };
        }
        if (!switchedOff) {
            if (m->GetActiveNPCCount() < 5 || game::ZupTitikNpc::Semua.size() < 16) return;
            most = std::max(most, m->GetActiveNPCCount());
            people = std::max(people, static_cast<int>(game::ZupTitikNpc::Semua.size()));
            on.push_back(ms);
            if (on.size() < kMeasuredFrames) return;
            m->MatikanUntukBalap();
            if (GameObject* areas = GameObject::find("NpcJalan")) areas->setActive(false);
            switchedOff = true;
            return;
        }
        if (++offFrames <= kSettleFrames) return;
        off.push_back(ms);
        if (off.size() >= kMeasuredFrames) FrameLoop::requestQuit();
    };
    bench::rideFrames(state, "lalulintas", "bandung.txt", frame);
    if (!bench::reportRatio(state, on, "traffic_cpu_ms", off, "off_cpu_ms", kMeasuredFrames, 1.3,
                            "the traffic never had five vehicles and sixteen pedestrians, or the ride ended early"))
        return;
    state.counters["vehicles"] = most;
    state.counters["pedestrians"] = people;
}
BENCHMARK(BM_TrafficFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
