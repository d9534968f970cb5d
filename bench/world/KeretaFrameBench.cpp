// The Bandung riding frame with the train running through the crossing (arms, lamps, bell,
// horn and rumble) against the same ride with the train switched off, in one headless run of
// the whole app: the ride is entered, frames are timed while the crossing is busy, then the
// train is switched off (its component, its sounds and its vehicles' renderers) and as many
// frames are timed, every frame drawn. Reports both medians by the process's CPU time and
// their ratio (goal: at most 1.1).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "game/world/ZupKeretaJalan.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FrameStats.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kMeasuredFrames = 80;
constexpr int kSettleFrames = 30;

const char* kScript =
    "wait 4s\n"
    "tap DailyRewardManager/PanelHarian/BtnTutup\n"
    "wait 0.5s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_BANDUNG\n"
    "wait 60s\n";

void matikan(game::ZupKeretaJalan& k) {
    k.setEnabled(false);
    for (auto* s : {k.SumberBel(), k.SumberKlakson(), k.SumberGemuruh()})
        if (s) s->stop();
    for (const auto& m : k.Rangkaian())
        for (const auto& r : m.rend)
            if (MeshRenderer* mr = r.get()) mr->enabled = false;
}

void BM_TrainFrameAgainstOff(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-kereta-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> on, off;
    int offFrames = 0;
    double lastCpu = 0;
    bool started = false, switchedOff = false;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            if (SceneManager::activeScene().name() != "SceneGameplayBandung" || !GameObject::findWithTag("PlayerMotor"))
                return;
            const auto trains = findObjectsOfType<game::ZupKeretaJalan>(true);
            if (trains.empty() || !trains[0]->Siap()) return;
            game::ZupKeretaJalan& k = *trains[0];
            if (!started) {
                RenderSystem::setCadence(RenderCadence::EveryFrame);
                started = true;
            }
            if (!switchedOff) {
                if (k.fase() != game::ZupKeretaJalan::Fase::Jalan || !k.Sibuk()) return;
                on.push_back(ms);
                if (on.size() < kMeasuredFrames) return;
                matikan(k);
                switchedOff = true;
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
        state.SkipWithError("the train never worked the crossing, or the ride ended early");
        return;
    }
    const double a = median(on), b = median(off);
    state.counters["train_cpu_ms"] = a;
    state.counters["off_cpu_ms"] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    state.SetLabel(b > 0 && a / b <= 1.1 ? "met (goal 1.1)" : "over (goal 1.1)");
}
BENCHMARK(BM_TrainFrameAgainstOff)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
