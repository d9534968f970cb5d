/*
 * Answers clock queries from one shared State, which the frame loop advances. While inFixedStep is
 * set, the plain delta and elapsed queries switch to the physics values, so the same game code can
 * run in a frame or in a physics step. The setters store a value only after a range check.
 */
#include "platform/core/Time.h"

#include "platform/core/TimeState.h"

namespace zup {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::unscaledDeltaTime() {
    const State& s = state();
    return s.inFixedStep ? s.fixedUnscaledDeltaTime : s.unscaledDeltaTime;
}
float Time::time() {
    const State& s = state();
    // The clock is kept as a double and narrowed last: at 100000 seconds a float resolves only
    // about 0.008 s.
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
double Time::timeAsDouble() {
    const State& s = state();
    return s.inFixedStep ? s.fixedTime : s.time;
}
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() {
    State& s = state();
    if (s.realClockOverride) return s.realClockOverride();
    // steady_clock does not jump when the system clock is set.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.startup).count();
}
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) {
    // The comparison also refuses NaN; zero is accepted and halts scaled time.
    if (scale >= 0.0f) state().timeScale = scale;
}
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::setFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) state().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedUnscaledDeltaTime() { return state().fixedUnscaledDeltaTime; }
float Time::maximumDeltaTime() { return state().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) state().maximumDeltaTime = seconds;
}
int Time::frameCount() { return state().frameCount; }
int Time::captureFramerate() { return state().captureFramerate; }
void Time::setCaptureFramerate(int rate) { state().captureFramerate = rate > 0 ? rate : 0; }
bool Time::inFixedTimeStep() { return state().inFixedStep; }

}  // namespace zup
