#pragma once
// The frame loop: physics steps by accumulator, then updates and routines,
// then late updates, then end-of-frame work. Facilities hook their own work
// into fixed points of the frame.

#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace zup {

enum class FrameHook {
    FrameStart,        // input, network and web callbacks
    PhysicsStep,       // after each round of fixedUpdate: simulate, then contacts
    AfterUpdate,       // after updates and routines: animation
    AfterLateUpdate,   // rendering
    EndOfFrame,        // after end-of-frame routines
};

class FrameLoop {
public:
    /// Adds work at a point of every frame; lower order runs first. Returns an id.
    static int addHook(FrameHook hook, std::function<void()> work, int order = 0);
    static void removeHook(int id);

    /// Runs the start-up hooks around loading the first scene.
    static bool start(const std::string& firstScene);
    /// One frame after `realDeltaSeconds` of wall-clock time.
    static void runFrame(float realDeltaSeconds);
    /// Runs frames of a fixed length (tests, headless runs).
    static void runFrames(int count, float deltaSeconds);
    static bool inFrame();

    /// Most physics steps one frame may run; the backlog beyond is dropped. By default (and
    /// after reset, or given 0) a frame runs every step its time holds, up to the maximum frame time.
    static void setMaxPhysicsStepsPerFrame(int steps);
    /// When on, real time advances by each frame's length instead of the
    /// wall clock, so runs with a fixed frame time are repeatable.
    static void setRealClockFollowsFrames(bool on);

    /// Frames per second the app's own loop keeps to when it runs on the wall clock; -1 (the
    /// default) or 0 runs as fast as it can.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();

    /// Tells every enabled component the app was paused or resumed.
    static void setPaused(bool paused);
    /// Asks the loop to stop; the owner calls shutdown() after the frame.
    static void requestQuit();
    static bool quitRequested();
    /// Tells components the app quits, raises `quitting`, then unloads everything.
    static void shutdown();
    static Event<>& quitting();

    /// Clears objects, scenes, hooks, routines and time (tests).
    static void reset();
    /// Raised at the end of every reset; its handlers are kept, so facilities
    /// can re-install their hooks.
    static Event<>& resetDone();
};

}  // namespace zup
