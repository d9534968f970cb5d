// The Bandung night frame with its lamps lit (halos and pools) and the fog on, against the
// same ride by day with neither, in one headless run of the whole app, every frame drawn.
// Day and night take turns in short blocks along one stretch of the ride: timed one after
// the other, the night frames would be ridden further down the road, faster, past other
// buildings, and that drift alone costs about as much as the goal allows. The first frames
// of a block, while the lamps, fog and shadows change over, are not timed. Reports both
// medians by the process's CPU time over all its threads, the main thread's share, the draws
// and triangles of a frame, and the ratio (goal: at most 1.2).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "game/graphics/GrafikZUP.h"
#include "game/world/DayNightManager.h"
#include "game/world/QalLampuJalan.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/RenderSystem.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

using bench::cpuMs;
using bench::median;

constexpr int kSettleFrames = 100;
constexpr int kMeasuredFrames = 80;
constexpr int kSwitchFrames = 5;
constexpr int kBlockFrames = 10;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

/// One side's timed frames: all threads, the main thread, and what was drawn.
struct Side {
    std::vector<double> cpu, main;
    double draws = 0, triangles = 0;

    void add(double ms, double mainMs, const RenderDevice* device) {
        cpu.push_back(ms);
        main.push_back(mainMs);
        if (!device) return;
        draws += device->stats().drawCalls;
        triangles += device->stats().triangles;
    }
    bool full() const { return cpu.size() >= kMeasuredFrames; }
};

// Night with its fog, or day with the fog held off; the lamps and the enhancer look again at once.
void setTime(game::DayNightManager& d, bool malam) {
    game::GrafikZUP::MatiPaksaKabut = !malam;
    d.ApplyInstant(malam ? game::WaktuHari::Malam : game::WaktuHari::Siang);
    game::QalLampuJalan::Paksa(0);
    if (game::GrafikZUP* g = game::GrafikZUP::Instance.get()) g->Cek(false);
}

void BM_NightLampsAgainstDay(benchmark::State& state) {
    Side day, night;
    int ridingFrames = 0;
    double lastCpu = 0, lastMain = 0;
    std::size_t lamps = 0;
    bench::ride(
        state, "lampu", "bandung-gas.txt",
        [&] {
            // What the frame just ended cost.
            const double cpu = cpuMs(), mainCpu = threadCpuMs();
            const double ms = cpu - lastCpu, mainMs = mainCpu - lastMain;
            lastCpu = cpu;
            lastMain = mainCpu;
            if (SceneManager::activeScene().name() != "SceneGameplayBandung" || !GameObject::findWithTag("PlayerMotor"))
                return;
            game::DayNightManager* d = game::DayNightManager::Instance.get();
            if (!d) return;
            const int n = ++ridingFrames;
            if (n == 1) {
                RenderSystem::setCadence(RenderCadence::EveryFrame);
                setTime(*d, false);
            }
            if (n <= kSettleFrames) return;
            const int step = (n - kSettleFrames - 1) % (kSwitchFrames + kBlockFrames);
            const bool malam = (n - kSettleFrames - 1) / (kSwitchFrames + kBlockFrames) % 2 == 1;
            if (step == 0) setTime(*d, malam);
            if (step < kSwitchFrames) return;
            Side& side = malam ? night : day;
            if (!side.full()) side.add(ms, mainMs, RenderSystem::device());
            if (const game::QalLampuJalan* q = game::QalLampuJalan::Instance.get(); malam && q && q->LevelSekarang() == 2)
                lamps = q->DaftarLampu().size();
            if (day.full() && night.full()) FrameLoop::requestQuit();
        },
        bench::RideWindow::Headless,
        [](CommandLine& options, const std::filesystem::path&) {
            // ZUP_LAMPU_PICTURE=FILE.png keeps the last frame to look at.
            if (const char* picture = std::getenv("ZUP_LAMPU_PICTURE")) options.screenshot = picture;
        });
    game::GrafikZUP::MatiPaksaKabut = false;
    if (!day.full() || !night.full()) {
        const std::string why = "the ride did not last long enough in the riding scene (" + std::to_string(ridingFrames) +
                                " riding frames, " + std::to_string(day.cpu.size()) + " by day, " +
                                std::to_string(night.cpu.size()) + " at night)";
        state.SkipWithError(why.c_str());
        return;
    }
    if (lamps == 0) {
        state.SkipWithError("no street lamp was lit at night");
        return;
    }
    const double d = median(day.cpu), n = median(night.cpu);
    state.counters["day_cpu_ms"] = d;
    state.counters["night_cpu_ms"] = n;
    state.counters["day_main_ms"] = median(day.main);
    state.counters["night_main_ms"] = median(night.main);
    state.counters["day_draws"] = day.draws / kMeasuredFrames;
    state.counters["night_draws"] = night.draws / kMeasuredFrames;
    state.counters["day_ktris"] = day.triangles / kMeasuredFrames / 1000;
    state.counters["night_ktris"] = night.triangles / kMeasuredFrames / 1000;
    state.counters["lamps"] = static_cast<double>(lamps);
    state.counters["ratio"] = d > 0 ? n / d : 0;
    state.SetLabel(d > 0 && n / d <= 1.2 ? "met (goal 1.2)" : "over (goal 1.2)");
}
BENCHMARK(BM_NightLampsAgainstDay)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
