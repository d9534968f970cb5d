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
#include <fstream>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/App.h"
#include "game/world/LiteTrafficManager.h"
#include "game/world/ZupTitikNpc.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/AppRun.h"
#include "support/FrameStats.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 50;

const char* kScript =
    "wait 4s\n"
    "tap DailyRewardManager/PanelHarian/BtnTutup\n"
    "wait 0.5s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_BANDUNG\n"
    "wait 60s\n";

void BM_TrafficFrameAgainstOff(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-lalulintas-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> on, off;
    int ridingFrames = 0, offFrames = 0, most = 0, people = 0;
    double lastCpu = 0;
    bool switchedOff = false;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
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
        },
        -3000);
    for (auto _ : state) {
        CommandLine options = bench::headlessRun(dir, script);
        options.screenshot = (dir / "lalulintas.png").string();
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    std::filesystem::remove_all(dir);
    if (on.size() < kMeasuredFrames || off.size() < kMeasuredFrames) {
        state.SkipWithError("the traffic never had five vehicles and sixteen pedestrians, or the ride ended early");
        return;
    }
    const double a = median(on), b = median(off);
    state.counters["traffic_cpu_ms"] = a;
    state.counters["off_cpu_ms"] = b;
    state.counters["vehicles"] = most;
    state.counters["pedestrians"] = people;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.SetLabel(b > 0 && a / b <= 1.3 ? "met (goal 1.3)" : "over (goal 1.3)");
}
BENCHMARK(BM_TrafficFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
