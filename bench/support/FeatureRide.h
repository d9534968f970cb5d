#pragma once
// A whole-app ride for the frame benchmarks that time a feature at work against the same ride
// without it: the app runs headless on a script in a fresh folder, and a frame-start hook hands
// each frame's CPU time (this process's, over all its threads, the software rasteriser's among
// them) to the benchmark, which sorts the frames into its two phases.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/App.h"
#include "platform/core/FrameLoop.h"
#include "platform/log/Log.h"
#include "support/AppRun.h"
#include "support/FrameStats.h"

namespace zup::bench {

/// Runs the app on `script` once per benchmark iteration, calling frame(ms) at every frame start
/// with the CPU milliseconds the frame before took. `tweak` may change the run's options. Frames are
/// drawn once the benchmark sets the render cadence to every frame.
inline void rideFrames(benchmark::State& state, const std::string& tag, const char* script,
                       const std::function<void(double ms)>& frame,
                       const std::function<void(CommandLine&, const std::filesystem::path& dir)>& tweak = {}) {
    Log::setConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / ("zup-" + tag + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "ride.txt";
    std::ofstream(path) << script;
    double lastCpu = 0;
    const int timer = FrameLoop::addHook(
        FrameHook::FrameStart,
        [&] {
            const double cpu = cpuMs();
            const double ms = cpu - lastCpu;
            lastCpu = cpu;
            frame(ms);
        },
        -3000);
    for (auto _ : state) {
        CommandLine options = headlessRun(dir, path);
        // A headless run makes a device only for a picture: without one nothing would be drawn.
        options.screenshot = (dir / "last.png").string();
        if (tweak) tweak(options, dir);
        App app(options);
        app.run();
    }
    FrameLoop::removeHook(timer);
    std::filesystem::remove_all(dir);
}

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
