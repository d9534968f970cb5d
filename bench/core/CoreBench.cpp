/*
 * Measures three basic costs of the engine core: updating many components, resuming many routines
 * and reading a weak handle. Each benchmark starts from a reset frame loop and resets it again at
 * the end, so objects from one do not add to the frames of the next.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Core.h"
#include "platform/log/Log.h"

using namespace zup;

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0.0f;
    void update() override { angle += Time::deltaTime() * 90.0f; }
};

class Ticker : public Behaviour {
public:
    int ticks = 0;
    // Never finishes, so the number of live routines stays constant while frames are timed.
    Routine loop() {
        while (true) {
            co_await nextFrame();
            ++ticks;
        }
    }
};

// Per-frame cost of the loop with 10,000 updating components (one per object).
void BM_FrameWith10kUpdatingComponents(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    for (int i = 0; i < 10000; ++i) GameObject::create("spinner")->addComponent<Spinner>();
    // An untimed first frame keeps the components' start-up out of the result.
    FrameLoop::runFrame(0.016f);
    for (auto _ : state) FrameLoop::runFrame(0.016f);
    state.SetItemsProcessed(state.iterations() * 10000);
    FrameLoop::reset();
}
BENCHMARK(BM_FrameWith10kUpdatingComponents)->Unit(benchmark::kMicrosecond);

// Cost of resuming 10,000 routines each frame.
void BM_Resume10kRoutines(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    auto* ticker = GameObject::create("ticker")->addComponent<Ticker>();
    // All routines belong to one component, so the cost of updating many objects stays out of this
    // figure.
    for (int i = 0; i < 10000; ++i) ticker->startRoutine(ticker->loop());
    FrameLoop::runFrame(0.016f);
    for (auto _ : state) FrameLoop::runFrame(0.016f);
    state.SetItemsProcessed(state.iterations() * 10000);
    FrameLoop::reset();
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

// Weak handle lookups, which the game does everywhere.
void BM_RefGet(benchmark::State& state) {
    FrameLoop::reset();
    // Nothing destroys the object during the loop, so this times a handle whose target is alive.
    Ref<GameObject> ref = GameObject::create("a");
    for (auto _ : state) benchmark::DoNotOptimize(ref.get());
    FrameLoop::reset();
}
BENCHMARK(BM_RefGet);

}  // namespace
