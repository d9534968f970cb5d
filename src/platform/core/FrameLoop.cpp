#include "platform/core/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/FrameProfile.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TimeState.h"
#include "platform/core/World.h"

namespace zup {
namespace {

struct HookEntry {
    int id;
    FrameHook hook;
    int order;
    std::function<void()> work;
};

struct LoopState {
    std::vector<HookEntry> hooks;
    int nextId = 1;
    bool inFrame = false;
    bool quit = false;
    bool realFollowsFrames = false;
    double followedReal = 0.0;
    int maxSteps = 0;  // 0: as many as the maximum frame time holds
    Event<> quitting;
    Event<> resetDone;
};

LoopState& loop() {
    static LoopState s;
    return s;
}

void runHooks(FrameHook hook) {
    // Copy: hooks may add or remove hooks.
    std::vector<std::function<void()>> work;
    for (auto& h : loop().hooks)
        if (h.hook == hook) work.push_back(h.work);
    for (auto& w : work) w();
}

// Steps of the fixed clock in the longest frame the maximum frame time lets through, and one
// for rounding; a guard against a zero or tiny step.
int stepsInMaximumFrame() {
    const double longest = static_cast<double>(Time::maximumDeltaTime()) * std::max(0.0f, Time::timeScale());
    const double step = std::max(1e-4f, Time::fixedDeltaTime());
    return std::clamp(static_cast<int>(std::ceil(longest / step)) + 1, 1, 10000);
}

}  // namespace

int FrameLoop::addHook(FrameHook hook, std::function<void()> work, int order) {
    LoopState& s = loop();
    const int id = s.nextId++;
    s.hooks.push_back({id, hook, order, std::move(work)});
    std::stable_sort(s.hooks.begin(), s.hooks.end(),
                     [](const HookEntry& a, const HookEntry& b) { return a.order < b.order; });
    return id;
}

void FrameLoop::removeHook(int id) {
    std::erase_if(loop().hooks, [id](const HookEntry& h) { return h.id == id; });
}

bool FrameLoop::start(const std::string& firstScene) {
    // A quit asked of an earlier run in this process (an app run again by a benchmark) is not this run's.
    loop().quit = false;
    StartupHooks::runBeforeFirstScene();
    const bool ok = SceneManager::loadScene(firstScene);
    StartupHooks::runAfterFirstScene();
    return ok;
}

void FrameLoop::runFrame(float realDeltaSeconds) {
    LoopState& s = loop();
    Time::State& t = Time::state();
    s.inFrame = true;
    ++t.frameCount;
    FrameProfile::beginFrame();

    const float unscaled = t.captureFramerate > 0 ? 1.0f / static_cast<float>(t.captureFramerate)
                                                  : std::max(0.0f, realDeltaSeconds);
    if (s.realFollowsFrames) {
        s.followedReal += unscaled;
        const double now = s.followedReal;
        t.realClockOverride = [now] { return now; };
    }
    const float scaled = std::min(unscaled, t.maximumDeltaTime) * t.timeScale;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.deltaTime = scaled;
    t.time += scaled;

    runHooks(FrameHook::FrameStart);
    Resources::processPending();
    World::processDestroyQueue(t.time);  // asked for between frames

    // Physics steps catch up with scaled time. The frame's time is already bounded by the
    // maximum frame time, so by default a frame runs every step that time holds (a slow
    // machine gets the same ride, in fewer pictures); a set limit drops the backlog beyond it.
    int steps = 0;
    const double step = t.fixedDeltaTime;
    const int limit = s.maxSteps > 0 ? s.maxSteps : stepsInMaximumFrame();
    const FrameSection outside = FrameProfile::enter(FrameSection::Physics);
    while (t.fixedTime + step <= t.time + 1e-7 && steps < limit) {
        t.fixedTime += step;
        t.fixedUnscaledDeltaTime = t.timeScale > 0.0f ? t.fixedDeltaTime / t.timeScale : t.fixedDeltaTime;
        t.inFixedStep = true;
        World::runPhase(Phase::FixedUpdate);
        runHooks(FrameHook::PhysicsStep);
        t.inFixedStep = false;
        RoutineScheduler::resumeAfterPhysicsStep();
        World::processDestroyQueue(t.time);
        ++steps;
    }
    if (steps == limit && t.fixedTime + step <= t.time) t.fixedTime = t.time;
    FrameProfile::enter(outside);

    World::runPhase(Phase::Update);
    RoutineScheduler::resumeAfterUpdate();
    World::processDestroyQueue(t.time);
    runHooks(FrameHook::AfterUpdate);

    World::runPhase(Phase::LateUpdate);
    World::processDestroyQueue(t.time);
    runHooks(FrameHook::AfterLateUpdate);

    RoutineScheduler::resumeAtEndOfFrame();
    runHooks(FrameHook::EndOfFrame);
    World::processDestroyQueue(t.time);
    s.inFrame = false;
    SceneManager::processPending();
    FrameProfile::endFrame();
}

void FrameLoop::runFrames(int count, float deltaSeconds) {
    for (int i = 0; i < count; ++i) runFrame(deltaSeconds);
}

bool FrameLoop::inFrame() { return loop().inFrame; }

void FrameLoop::setMaxPhysicsStepsPerFrame(int steps) { loop().maxSteps = std::max(0, steps); }

namespace {
int targetFps = -1;
}  // namespace

void FrameLoop::setTargetFrameRate(int fps) { targetFps = fps; }
int FrameLoop::targetFrameRate() { return targetFps; }

void FrameLoop::setRealClockFollowsFrames(bool on) {
    LoopState& s = loop();
    s.realFollowsFrames = on;
    Time::State& t = Time::state();
    if (on) {
        s.followedReal = Time::realtimeSinceStartupAsDouble();
        const double now = s.followedReal;
        t.realClockOverride = [now] { return now; };
    } else {
        t.realClockOverride = nullptr;
    }
}

void FrameLoop::setPaused(bool paused) { World::broadcastPause(paused); }

void FrameLoop::requestQuit() { loop().quit = true; }
bool FrameLoop::quitRequested() { return loop().quit; }

void FrameLoop::shutdown() {
    World::broadcastQuit();
    loop().quitting();
    SceneManager::reset();
}

Event<>& FrameLoop::quitting() { return loop().quitting; }

void FrameLoop::reset() {
    SceneManager::reset();
    RoutineScheduler::clear();
    Resources::reset();
    StartupHooks::clear();
    LoopState& s = loop();
    s.hooks.clear();
    s.inFrame = false;
    s.quit = false;
    s.realFollowsFrames = false;
    s.followedReal = 0.0;
    s.maxSteps = 0;
    s.quitting.clear();
    Time::state().reset();
    s.resetDone();
}

Event<>& FrameLoop::resetDone() { return loop().resetDone; }

}  // namespace zup
