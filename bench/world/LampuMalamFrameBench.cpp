// The Bandung night frame with its lamps lit (halos and pools) and the fog on, against the
// same ride by day with neither, in one headless run of the whole app: day frames are timed
// with the fog held off, then night is set and the fog let back, and as many night frames are
// timed, every frame drawn. Reports both medians by the process's CPU time over all its
// threads and their ratio (goal: at most 1.2).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "game/graphics/GrafikZUP.h"
#include "game/world/DayNightManager.h"
#include "game/world/QalLampuJalan.h"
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

constexpr int kSettleFrames = 100;
constexpr int kMeasuredFrames = 80;
constexpr int kChangeFrames = 30;

const char* kScript =
    "wait 4s\n"
    "tap ZupLobbyUI/BtnMain\n"
    "wait 0.3s\n"
    "tap ZupLobbyUI/PanelPilihMode/Daftar/Mode_BANDUNG\n"
    "key hold W 30s\n"
    "wait 30s\n";

void BM_NightLampsAgainstDay(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-lampu-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "ride.txt";
    std::ofstream(script) << kScript;

    std::vector<double> day, night;
    int ridingFrames = 0;
    double lastCpu = 0;
    bool nightSet = false;
    std::size_t lamps = 0;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            if (SceneManager::activeScene().name() != "SceneGameplayBandung" || !GameObject::findWithTag("PlayerMotor"))
                return;
            game::DayNightManager* d = game::DayNightManager::Instance.get();
            if (!d) return;
            const int n = ++ridingFrames;
            if (n == 1) {
                RenderSystem::setCadence(RenderCadence::EveryFrame);
                game::GrafikZUP::MatiPaksaKabut = true;
                d->ApplyInstant(game::WaktuHari::Siang);
            }
            if (n <= kSettleFrames) return;
            if (n <= kSettleFrames + kMeasuredFrames) {
                day.push_back(ms);
                return;
            }
            if (!nightSet) {
                nightSet = true;
                game::GrafikZUP::MatiPaksaKabut = false;
                d->ApplyInstant(game::WaktuHari::Malam);
            }
            if (n <= kSettleFrames + kMeasuredFrames + kChangeFrames) return;
            if (night.size() < kMeasuredFrames) {
                night.push_back(ms);
                if (const game::QalLampuJalan* q = game::QalLampuJalan::Instance.get(); q && q->LevelSekarang() == 2)
                    lamps = q->DaftarLampu().size();
                return;
            }
            FrameLoop::requestQuit();
        },
        -3000);
    for (auto _ : state) {
        CommandLine options = bench::headlessRun(dir, script);
        const char* picture = std::getenv("ZUP_LAMPU_PICTURE");
        options.screenshot = picture ? std::string(picture) : (dir / "lampu.png").string();
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    game::GrafikZUP::MatiPaksaKabut = false;
    std::filesystem::remove_all(dir);
    if (day.size() < kMeasuredFrames || night.size() < kMeasuredFrames) {
        const std::string why = "the ride did not last long enough in the riding scene (" + std::to_string(ridingFrames) +
                                " riding frames, " + std::to_string(day.size()) + " by day, " +
                                std::to_string(night.size()) + " at night)";
        state.SkipWithError(why.c_str());
        return;
    }
    if (lamps == 0) {
        state.SkipWithError("no street lamp was lit at night");
        return;
    }
    const double d = median(day), n = median(night);
    state.counters["day_cpu_ms"] = d;
    state.counters["night_cpu_ms"] = n;
    state.counters["lamps"] = static_cast<double>(lamps);
    state.counters["ratio"] = d > 0 ? n / d : 0;
    state.SetLabel(d > 0 && n / d <= 1.2 ? "met (goal 1.2)" : "over (goal 1.2)");
}
BENCHMARK(BM_NightLampsAgainstDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
