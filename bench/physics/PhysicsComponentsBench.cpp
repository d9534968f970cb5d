// The same 200 bodies as game objects with Rigidbody and collider components, stepped
// by the frame loop: the cost of the Transform binding on top of the physics layer.

#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace zup;

// Timing is manual: building and tearing down the scene happen inside the iteration but outside
// the clock. One iteration is an episode of 300 frames on a fresh scene.
void componentsStepCost(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    double total = 0;
    for (auto _ : state) {
        // The scene and the physics state are both reset before and after an episode, so no body
        // from an earlier one is left to fall or be hit.
        FrameLoop::reset();
        Physics::reset();
        GameObject* ground = GameObject::create("ground");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->setSize({40, 1, 40});
        for (int i = 0; i < 200; ++i) {
            const int layer = i / 100, cell = i % 100;
            GameObject* g = GameObject::create("body");
            // Body 137 is in layer 1, cell 37: x = 7 * 1.1 - 5 = 2.7, y = 2 + 2.5 + 0.3 = 4.8, z =
            // 3 * 1.1 - 5 = -1.7.
            g->transform().setPosition({static_cast<float>(cell % 10) * 1.1f - 5.0f,
                                        2.0f + static_cast<float>(layer) * 2.5f + static_cast<float>(cell % 3) * 0.3f,
                                        static_cast<float>(cell / 10) * 1.1f - 5.0f});
            g->addComponent<Rigidbody>();
            if (i % 2) g->addComponent<BoxCollider>();
            else g->addComponent<SphereCollider>();
        }
        const auto start = std::chrono::steady_clock::now();
        float sink = 0;
        for (int s = 0; s < 300; ++s) {
            FrameLoop::runFrame(0.02f);
            for (int r = 0; r < 50; ++r) {
                // Fifty rays form a grid of 10 by 5, starting at y = 20 and reaching down to -30,
                // well past the ground.
                const Vector3 o{static_cast<float>(r % 10) - 4.5f, 20.0f, static_cast<float>(r / 10) * 2.0f - 4.0f};
                if (auto hit = Physics::raycast(Ray(o, {0, -1, 0}), 50)) sink += hit->distance;
            }
        }
        benchmark::DoNotOptimize(sink);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The reported time is per frame, not per episode. It is wall time and includes the 50 ray
        // casts that follow each frame.
        state.SetIterationTime(took.count() / 300);
        total += took.count() / 300;
        FrameLoop::reset();
        Physics::reset();
    }
    state.counters["us_per_frame"] = total / static_cast<double>(state.iterations()) * 1e6;
}

BENCHMARK(componentsStepCost)->Name("physics_step_200_bodies_50_rays/components")->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
