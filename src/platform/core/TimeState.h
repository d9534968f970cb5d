#pragma once
// Internal: the clock state the frame loop writes. Not for game code.

#include <chrono>
#include <functional>

#include "platform/core/Time.h"

namespace zup {

struct Time::State {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float fixedUnscaledDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    int captureFramerate = 0;
    bool inFixedStep = false;
    std::chrono::steady_clock::time_point startup = std::chrono::steady_clock::now();
    std::function<double()> realClockOverride;  // tests drive real time by hand

    void reset() { *this = State{}; }
};

}  // namespace zup
