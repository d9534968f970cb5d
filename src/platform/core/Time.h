#pragma once
// Game time as the frame loop advances it. Scaled time stops at time scale 0;
// unscaled and real time go on.

namespace zup {

class Time {
public:
    /// Scaled seconds of this frame (the physics step length inside a physics step).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start-up (the physics clock inside a physics step).
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    /// Wall-clock seconds since start-up, independent of frames.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    static float timeScale();
    /// Negative values are refused and leave the scale unchanged.
    static void setTimeScale(float scale);

    static float fixedDeltaTime();
    /// Values not above zero are refused.
    static void setFixedDeltaTime(float seconds);
    static float fixedTime();
    static float fixedUnscaledDeltaTime();

    /// Longest scaled step one frame may take (bounds the physics steps too).
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);

    static int frameCount();
    /// When above zero, each frame advances game time by exactly 1/rate.
    static int captureFramerate();
    static void setCaptureFramerate(int rate);

    static bool inFixedTimeStep();

private:
    friend class FrameLoop;
    struct State;
    static State& state();
};

}  // namespace zup
