// Cost of riding: one bike's frame with its physics step, and 20 AI riders on
// the test circuit.
#include <benchmark/benchmark.h>

#include <cmath>

#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup {
namespace {

constexpr float kDt = 0.02f;

void freshWorld() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    RidePhysics::reset();
    Time::setFixedDeltaTime(kDt);
}

void BM_OneBikeFrameAndStep(benchmark::State& state) {
    freshWorld();
    RideTestContent::buildGround();
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.5f, 0});
    bike->bikeSettings.maxSpeed = 20;
    FrameLoop::runFrames(100, kDt);
    int i = 0;
    for (auto _ : state) {
        // Throttle with a weave, so steering, lean and friction all work.
        const bool right = (i++ / 50) % 2 == 0;
        bike->provideInput(1, 0, 0, right ? 0 : 1, right ? 1 : 0, 0);
        FrameLoop::runFrames(1, kDt);
    }
    benchmark::DoNotOptimize(bike->localBikeVelocity);
    FrameLoop::reset();
    RidePhysics::reset();
}
BENCHMARK(BM_OneBikeFrameAndStep);

void BM_TwentyAIBikesOnTheCircuit(benchmark::State& state) {
    freshWorld();
    const RideTestContent::Map map = RideTestContent::buildMap();
    std::vector<BikeAI*> riders;
    for (int k = 0; k < 20; ++k) {
        // Side by side behind the start line, two metres apart.
        const Vector3 offset{static_cast<float>(k % 5) * 2.0f - 4.0f, 0, -static_cast<float>(k / 5) * 4.0f};
        RodalajuBikeController* bike = RideTestContent::spawnBike(map.spawnPosition + offset, map.spawnRotation);
        bike->bikeSettings.maxSpeed = 25;
        auto* ai = bike->gameObject().addComponent<BikeAI>();
        ai->showDebug = false;
        riders.push_back(ai);
    }
    FrameLoop::runFrames(20, kDt);
    for (BikeAI* ai : riders) ai->InitializeRace(map.circuit);
    for (auto _ : state) {
        FrameLoop::runFrames(1, kDt);
        for (BikeAI* ai : riders)
            if (!ai->isActive) ai->InitializeRace(map.circuit);  // keep them riding laps
    }
    FrameLoop::reset();
    RidePhysics::reset();
}
BENCHMARK(BM_TwentyAIBikesOnTheCircuit);

}  // namespace
}  // namespace zup
