#pragma once
// A whole-app ride for the frame benchmarks that time a feature at work against the same ride
// without it: the app runs on one of bench/scripts/ in a fresh folder, and a frame-start hook
// lets the benchmark sort the frames into its phases. The scripts are paced by game time (a
// fixed frame step), so a loaded machine only makes the run take longer; tests/app's
// BenchPathsRunTest rides each script, so a moved button breaks a test, not a benchmark.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/AppRun.h"
#include "support/FrameStats.h"

namespace zup::bench {

/// How the ride's app runs: headless at 960 x 540, or in a window where a display exists.
enum class RideWindow { Headless, Windowed };

/// What the ride's own log said.
struct RideLog {
    bool windowed = false;    // a real window was opened
    std::string frameReport;  // the run's "[Zup] frame times" line
};

/// Runs the app on bench/scripts/`script` once per benchmark iteration, calling `frameStart` at
/// every frame start. `tweak` may change the run's options. A headless run draws once the
/// benchmark sets the render cadence to every frame. ZUP_BENCH_KEEP keeps the run's folder.
inline RideLog ride(benchmark::State& state, const std::string& tag, const std::string& script,
                    const std::function<void()>& frameStart, RideWindow window = RideWindow::Headless,
                    const std::function<void(CommandLine&, const std::filesystem::path& dir)>& tweak = {}) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-" + tag + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = std::filesystem::path(ZUP_BENCH_SCRIPTS) / script;
    const int hook = FrameLoop::addHook(FrameHook::FrameStart, frameStart, -3000);
    for (auto _ : state) {
        CommandLine options = window == RideWindow::Headless ? headlessRun(dir, path) : appRun(dir, path);
        // A headless run makes a device only for a picture: without one nothing would be drawn.
        if (window == RideWindow::Headless) options.screenshot = (dir / "last.png").string();
        if (tweak) tweak(options, dir);
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(hook);
    RideLog out;
    if (std::ifstream log(dir / "log.txt"); log) {
        std::string line;
        while (std::getline(log, line)) {
            out.windowed = out.windowed || line.find("[Zup] window ") != std::string::npos;
            if (line.find("[Zup] frame times") != std::string::npos) out.frameReport = line;
        }
    }
    if (!std::getenv("ZUP_BENCH_KEEP")) std::filesystem::remove_all(dir);
    return out;
}

/// The ride, calling frame(ms) at every frame start with the CPU milliseconds (this process's,
/// over all its threads, the software rasteriser's among them) the frame before took.
inline RideLog rideFrames(benchmark::State& state, const std::string& tag, const std::string& script,
                          const std::function<void(double ms)>& frame, RideWindow window = RideWindow::Headless,
                          const std::function<void(CommandLine&, const std::filesystem::path& dir)>& tweak = {}) {
    double lastCpu = 0;
    return ride(
        state, tag, script,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            frame(ms);
        },
        window, tweak);
}

/// Frames timed in turns with a set of objects shown and hidden, one frame each: the frame that
/// ended ran with `showing`, the next takes the other. The run is asked to quit once `frames` are in.
struct FramesInTurns {
    std::vector<double> with, without;
    bool showing = true;

    void take(double ms, const std::vector<GameObject*>& objects, size_t frames) {
        (showing ? with : without).push_back(ms);
        if (with.size() + without.size() >= frames) FrameLoop::requestQuit();
        showing = !showing;
        for (GameObject* g : objects) g->setActive(showing);
    }
};

/// Reports the medians of `with` and `without` under their names and their ratio against `goal`;
/// false, with the benchmark skipped for `why`, when either phase has fewer than `frames` frames.
inline bool reportRatio(benchmark::State& state, const std::vector<double>& with, const char* withName,
                        const std::vector<double>& without, const char* withoutName, size_t frames, double goal,
                        const char* why) {
    if (with.size() < frames || without.size() < frames) {
        state.SkipWithError(why);
        return false;
    }
    const double a = median(with), b = median(without);
    state.counters[withName] = a;
    state.counters[withoutName] = b;
    state.counters["ratio"] = b > 0 ? a / b : 0;
    char label[48];
    std::snprintf(label, sizeof label, "%s (goal %g)", b > 0 && a / b <= goal ? "met" : "over", goal);
    state.SetLabel(label);
    return true;
}

}  // namespace zup::bench
