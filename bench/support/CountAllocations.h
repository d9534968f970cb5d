#pragma once
// Counts every allocation of the process, so a frame's share can be read.
// Include from exactly one file of a benchmark program: it replaces the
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

void* operator new(std::size_t n) {
    ++zup::bench::gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
