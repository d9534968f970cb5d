// One rendered frame of each riding map with 20 AI riders on its circuit
// (updates, physics and drawing at 1280 x 720 through the headless device),
// against one frame of the lobby as the shell builds it with one bike.
//
// Budget (kMapFrameBudget): a riding map's frame may cost at most three lobby
// frames on the same machine; the "within_budget" counter reads 1 when it does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/GameBench.h"
#include "game/ride/BikeAI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideScene.h"
#include "game/ride/RideSceneMap.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "game/shell/ShellReset.h"
#include "game/shell/ShellScenes.h"
#include "platform/anim/GltfModel.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderResources.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup::game {
namespace {

constexpr float kDt = 0.02f;
/// A riding map's frame against the lobby's frame.
constexpr double kMapFrameBudget = 3.0;

double lobbyFrameMs = 0;

// A camera behind and above a pose, looking along it, as the follow camera starts.
void cameraBehind(const Vector3& at, const Quaternion& heading) {
    GameObject* go = GameObject::create("Main Camera");
    go->setTag("MainCamera");
    const Vector3 forward = heading * Vector3(0, 0, 1);
    go->transform().setPositionAndRotation(at - forward * 5.5f + Vector3(0, 2.2f, 0),
                                           heading * Quaternion::euler(12, 0, 0));
    go->addComponent<Camera>();
}

std::unique_ptr<RenderDevice> freshGame() {
    auto device = bench::freshGame(1280, 720, kDt);
    if (!device) return nullptr;
    RideScene::install({.autopilot = false, .ridingScene = ShellScenes::IsGameplay, .controllerSwitches = {}});
    if (!SceneManager::hasScene(ShellScenes::LOBI)) ShellScenes::daftarkan();
    return device;
}

// The scene goes before the device it drew with.
void closeGame() {
    FrameLoop::reset();
    zup::RidePhysics::reset();
    RenderSystem::reset();
}

double timeFrames(benchmark::State& state, RenderDevice& device) {
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        FrameLoop::runFrames(1, kDt);
        RenderSystem::renderNow();
        device.finish();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    return n ? total / n : 0;
}

void BM_LobbyFrame(benchmark::State& state) {
    auto device = freshGame();
    if (!device) return state.SkipWithError("no EGL device");
    SceneManager::loadScene(ShellScenes::LOBI);
    FrameLoop::runFrames(2, kDt);
    if (RodalajuBikeController* bike = RideTestContent::spawnBike({0, 0.6f, 0})) bench::dress(*bike);
    FrameLoop::runFrames(20, kDt);
    lobbyFrameMs = timeFrames(state, *device);
    state.counters["frame_ms"] = lobbyFrameMs;
    state.counters["draws"] = device->stats().drawCalls;
    closeGame();
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MapFrameWithTwentyAIRiders(benchmark::State& state) {
    static const char* const scenes[] = {"SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit"};
    const std::string scene = scenes[state.range(0)];
    state.SetLabel(RideSceneMap::forScene(scene));
    auto device = freshGame();
    if (!device) return state.SkipWithError("no EGL device");
    SceneManager::loadScene(scene);
    FrameLoop::runFrames(2, kDt);
    GameObject* track = GameObject::find("Circuit");
    GameObject* start = GameObject::find("TitikMulai");
    auto* circuit = track ? track->getComponent<WaypointCircuit>() : nullptr;
    if (!circuit || !start) {
        closeGame();
        return state.SkipWithError("the scene has no map");
    }
    const Vector3 at = start->transform().position();
    const Quaternion heading = start->transform().rotation();
    std::vector<BikeAI*> riders;
    for (int k = 0; k < 20; ++k) {
        // A grid behind the start line, 2.5 m across and 5 m apart.
        const Vector3 offset = heading * Vector3(static_cast<float>(k % 4) * 2.5f - 3.75f, 0, 6.0f - static_cast<float>(k / 4) * 5.0f);
        RodalajuBikeController* bike = RideTestContent::spawnBike(at + offset, heading);
        if (!bike) {
            closeGame();
            return state.SkipWithError("no test bike");
        }
        bench::dress(*bike);
        bike->bikeSettings.maxSpeed = 22;
        auto* ai = bike->gameObject().addComponent<BikeAI>();
        ai->showDebug = false;
        riders.push_back(ai);
    }
    if (!Camera::main()) cameraBehind(at, heading);
    FrameLoop::runFrames(20, kDt);
    for (BikeAI* ai : riders) ai->InitializeRace(circuit);
    FrameLoop::runFrames(100, kDt);
    const double ms = timeFrames(state, *device);
    state.counters["frame_ms"] = ms;
    state.counters["draws"] = device->stats().drawCalls;
    if (lobbyFrameMs > 0) {
        state.counters["lobby_frames"] = ms / lobbyFrameMs;
        state.counters["within_budget"] = ms <= kMapFrameBudget * lobbyFrameMs ? 1 : 0;
    }
    closeGame();
}
BENCHMARK(BM_MapFrameWithTwentyAIRiders)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zup::game
