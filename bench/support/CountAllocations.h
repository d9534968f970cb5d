#pragma once
// Counts every allocation of the process, so a frame's share can be read.
// Every benchmark program links CountAllocations.cpp, which replaces the
// global operator new and delete.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace zup::bench {
inline std::atomic<long> gAllocations{0};

/// Runs `frame` warmUp times, then once per benchmark iteration; reports
/// "allocs_per_frame" and fails with `error` when any timed frame allocated.
template <class Frame>
void FramesWithoutAllocations(benchmark::State& state, int warmUp, Frame&& frame, const char* error) {
    for (int i = 0; i < warmUp; ++i) frame();
    const long before = gAllocations.load();
    for (auto _ : state) frame();
    const long allocations = gAllocations.load() - before;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
    if (allocations > 0) state.SkipWithError(error);
}
}  // namespace zup::bench
