// The game's own frame, windowed: the lobby, then the riding scene with 20 AI
// riders on the circuit around the player, in one run of the whole app. Reports
// the median frame of each and their ratio (goal: riding at most 1.5x the lobby), by the
// process's CPU time over all its threads and by the wall clock; then the riding frame
// with the sun's shadows on against off, frame by frame in turn, by CPU time.
// Needs a display (run under xvfb-run without one); skipped otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <time.h>

#include "game/ride/BikeAI.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellScenes.h"
#include "game/ride/RideScene.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/math/Quaternion.h"
#include "render/BenchRatios.h"
#include "support/FeatureRide.h"

namespace zup {
namespace {

using bench::median;

constexpr int kAiRiders = 20;
constexpr int kMeasuredFrames = 60;
// Then as many again with the sun's shadows on and off by turns: the riding frame's shadow cost.
constexpr int kShadowFrames = 60;

// Frames at 50 a second: the lobby loads, is timed, then the free ride is entered (bench/scripts/free-ride.txt).

// A CPU clock in ms. The process's (CLOCK_PROCESS_CPUTIME_ID) counts all its threads, the
// rasteriser's among them: on a shared machine it moves far less than the wall clock. This
// thread's (CLOCK_THREAD_CPUTIME_ID) is the game's own work and the rasteriser's vertex and
// set-up work, which the frame waits on.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The template the player's bike was made from, so the riders look like it:
// the chosen bike, else the scene's first loadable one.
GameObject* riderTemplate() {
    game::GameplayManager* manager = game::GameplayManager::Instance.get();
    if (!manager) return nullptr;
    const auto& kait = game::GameplayManager::kait();
    if (GameObject* player = manager->playerMotorObject.get(); player && kait.idMotorTemplate && kait.templateUntukMotor)
        for (const std::string& name : manager->motorPrefabNames)
            if (GameObject* tpl = Resources::loadTemplate(game::GameplayManager::FOLDER_MOTOR + name))
                if (auto id = kait.idMotorTemplate(*tpl); id && kait.idMotorTemplate(*player) == id) return tpl;
    for (const std::string& name : manager->motorPrefabNames)
        if (GameObject* tpl = Resources::loadTemplate(game::GameplayManager::FOLDER_MOTOR + name)) return tpl;
    return nullptr;
}

// Places the AI riders two abreast in the riding camera's view, beyond the player's bike,
// each riding the circuit.
bool spawnRiders() {
    GameObject* player = GameObject::findWithTag("PlayerMotor");
    auto* ridden = player ? player->getComponentInChildren<RodalajuBikeController>() : nullptr;
    auto* circuit = findObjectOfType<WaypointCircuit>();
    Camera* camera = Camera::main();
    GameObject* look = riderTemplate();
    if (!ridden || !circuit || circuit->nodes.size() < 2 || !camera || !look) return false;
    const Vector3 bike = ridden->transform().position();
    Vector3 view = camera->transform().forward();
    view.y = 0;
    if (view.sqrMagnitude() < 1e-4f) return false;
    view = view.normalized();
    const Vector3 side{view.z, 0, -view.x};
    const Quaternion heading = ridden->transform().rotation();
    for (int i = 0; i < kAiRiders; ++i) {
        const float along = 6.0f + 4.0f * static_cast<float>(i / 2);
        const float across = i % 2 ? 2.5f : -2.5f;
        GameObject* made = instantiate(*look, bike + view * along + side * across, heading);
        auto* rider = made ? made->getComponentInChildren<RodalajuBikeController>() : nullptr;
        if (!rider) return false;
        auto* ai = rider->gameObject().addComponent<BikeAI>();
        ai->showDebug = false;
        ai->minAcceleration = 0.6f;
        ai->maxAcceleration = 0.9f;
        ai->InitializeRace(circuit);
    }
    return true;
}

void BM_RidingFrameAgainstLobby(benchmark::State& state) {
    std::vector<double> lobby, riding, lobbyCpu, ridingCpu, lobbyMain, ridingMain;
    std::vector<double> shadowedCpu, unshadowedCpu;
    const ShadowQuality shadowsAsSet = RenderSystem::quality().shadows;
    bool lastShadowed = true;
    bool spawned = false, spawnFailed = false;
    int ridingFrames = 0, lobbyFrames = 0;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last{};
    double lastCpu = 0, lastMain = 0;
    std::string lastScene;
    // Each frame's wall time, start to start, goes to the scene it ran in.
    const bench::RideLog run = bench::ride(
        state, "riding", "free-ride.txt",
        [&] {
            const auto now = Clock::now();
            const double cpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
            const double mainCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            const std::string scene = SceneManager::activeScene().name();
            if (last != Clock::time_point{}) {
                const double ms = std::chrono::duration<double, std::milli>(now - last).count();
                // Past the lobby's loading and first settling.
                if (lastScene == game::ShellScenes::LOBI && ++lobbyFrames > 100 && lobby.size() < kMeasuredFrames) {
                    lobby.push_back(ms);
                    lobbyCpu.push_back(cpu - lastCpu);
                    lobbyMain.push_back(mainCpu - lastMain);
                }
                if (lastScene == RideScene::kScene && spawned && ++ridingFrames > 50) {
                    if (riding.size() < kMeasuredFrames) {
                        riding.push_back(ms);
                        ridingCpu.push_back(cpu - lastCpu);
                        ridingMain.push_back(mainCpu - lastMain);
                    } else {
                        // The frame that ended ran with lastShadowed; the next one takes the other.
                        (lastShadowed ? shadowedCpu : unshadowedCpu).push_back(cpu - lastCpu);
                        if (shadowedCpu.size() + unshadowedCpu.size() >= kShadowFrames) {
                            FrameLoop::requestQuit();  // the rest of the script is slack
                        }
                    }
                    if (riding.size() == kMeasuredFrames) {
                        lastShadowed = !lastShadowed;
                        RenderSystem::quality().shadows = lastShadowed ? shadowsAsSet : ShadowQuality::Disable;
                    }
                }
            }
            last = now;
            lastCpu = cpu;
            lastMain = mainCpu;
            lastScene = scene;
            if (!spawned && !spawnFailed && scene == RideScene::kScene && GameObject::findWithTag("PlayerMotor")) {
                spawned = spawnRiders();
                spawnFailed = !spawned;
            }
        },
        bench::RideWindow::Windowed,
        [](CommandLine& options, const std::filesystem::path&) {
            // ZUP_RIDING_PICTURE=FILE.png keeps the last riding frame to look at.
            if (const char* picture = std::getenv("ZUP_RIDING_PICTURE")) options.screenshot = picture;
        });
    RenderSystem::quality().shadows = shadowsAsSet;
    if (!run.windowed) {
        state.SkipWithError("no window (run under xvfb-run)");
        return;
    }
    if (!spawned || riding.empty() || lobby.empty()) {
        state.SkipWithError("the riding scene or its AI riders did not come up");
        return;
    }
    const double l = median(lobby), r = median(riding);
    state.counters["lobby_ms"] = l;
    state.counters["riding_ms"] = r;
    state.counters["ai_riders"] = kAiRiders;
    const double lc = median(lobbyCpu), rc = median(ridingCpu);
    state.counters["lobby_cpu_ms"] = lc;
    state.counters["riding_cpu_ms"] = rc;
    state.counters["cpu_ratio"] = lc > 0 ? rc / lc : 0;
    state.counters["lobby_main_ms"] = median(lobbyMain);
    state.counters["riding_main_ms"] = median(ridingMain);
    state.counters["ratio"] = l > 0 ? r / l : 0;
    // The CPU ratio holds on a machine other builds load; the wall clock's follows the load
    // (and, on an idle machine, the main thread's share), so both are shown.
    bench::ratios()["riding"] = {lc > 0 ? rc / lc : 0, 1.5};
    bench::ratios()["riding wall"] = {l > 0 ? r / l : 0, 1.5};
    // The riding frame's shadows (sun map drawn for the moving camera, and sampled) by CPU time.
    const double sOn = median(shadowedCpu), sOff = median(unshadowedCpu);
    state.counters["riding_shadows_cpu_ms"] = sOn;
    state.counters["riding_no_shadows_cpu_ms"] = sOff;
    if (sOff > 0) bench::ratios()["riding shadows"] = {sOn / sOff, 1.3};
    state.SetLabel(run.frameReport);
}
BENCHMARK(BM_RidingFrameAgainstLobby)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup
