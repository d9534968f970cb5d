#pragma once
// One animated change over time. Made by TweenEngine (value and punch tweens)
// or as a Sequence; the engine steps it every frame until it completes or is
// killed. Settings return the tween so calls chain:
//   engine.toFloat(key, get, set, 1, 0.3f)->setEase(Ease::OutBack).setDelay(0.05f);
//
// Time: the delay runs once, then each loop lasts duration(). Start values are
// read when the delay is over, so a tween queued behind others starts from
// wherever they left the value.

#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace zup {

/// Opaque key of what a tween animates (an object's address or id), for kill().
using TweenTarget = const void*;

enum class LoopType {
    /// Each loop starts again from the start value.
    Restart,
    /// Every other loop plays backwards.
    Yoyo,
};

enum class TweenTime {
    /// Follows the game's time scale (stops while the game is paused at scale 0).
    Scaled,
    /// Real time, for menus shown while the game is paused.
    Unscaled,
};

enum class KillMode {
    /// Stop where it is; no completion callback.
    Leave,
    /// Jump to the end values and run the completion callback.
    Complete,
};

class Sequence;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// @name Settings
    ///@{
    /// Ease of each loop (value tweens start with OutQuad, punches and sequences with Linear).
    Tween& setEase(Ease ease, float overshootOrAmplitude = -1, float period = 0);
    /// Wait before the first loop, in seconds.
    Tween& setDelay(float seconds);
    /// Number of loops (1 = play once; -1 = endless) and how each repeats. Values below -1 read as -1, 0 as 1.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    /// Which frame time drives the tween (scaled by default).
    Tween& setTimeMode(TweenTime mode);
    /// The key kill() and isTweening() look for.
    Tween& setTarget(TweenTarget target);
    /// Runs once when the tween completes (not when killed with KillMode::Leave).
    Tween& onComplete(std::function<void()> callback);
    /// Runs after every change of the values.
    Tween& onUpdate(std::function<void()> callback);
    ///@}

    /// @name Control
    ///@{
    /// Stops the tween; with KillMode::Complete it first jumps to the end (for
    /// endless loops: the end of one loop) and runs its completion callback.
    /// Safe to call from the tween's own callbacks.
    void kill(KillMode mode = KillMode::Leave);
    /// kill(KillMode::Complete).
    void complete() { kill(KillMode::Complete); }
    /// Holds the tween where it is until play().
    void pause() { paused_ = true; }
    void play() { paused_ = false; }
    ///@}

    /// @name State
    ///@{
    /// False once completed or killed.
    bool isActive() const { return !killed_; }
    bool isPaused() const { return paused_; }
    /// Length of one loop in seconds.
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    /// Time since the tween began, delay included.
    float elapsed() const { return time_; }
    TweenTarget target() const { return target_; }
    TweenTime timeMode() const { return timeMode_; }
    /// True while the tween belongs to a sequence (the sequence steps it).
    bool inSequence() const { return nested_; }
    ///@}

protected:
    explicit Tween(float duration, Ease ease);
    /// Reads start values; called once when the delay is over.
    virtual void begin() {}
    /// Sets the values for an eased fraction of loop number loopIndex.
    virtual void apply(float easedFraction, int loopIndex) = 0;

    float duration_ = 0;

private:
    friend class TweenEngine;
    friend class Sequence;

    /// Moves to a time since the tween began (delay included) and applies it.
    void seek(float time);
    /// Advances by dt; true once the tween has reached its end.
    bool step(float dt);
    /// Delay plus all loops; endless loops count as one inside a sequence.
    float totalDuration(bool oneLoopIfEndless) const;
    void applyEnd();

    Ease ease_;
    float easeParam_ = -1;
    float easePeriod_ = 0;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    TweenTime timeMode_ = TweenTime::Scaled;
    TweenTarget target_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    float time_ = 0;
    bool started_ = false;
    bool completedOnce_ = false;  // completion callback ran for the current pass
    bool finishing_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool nested_ = false;
};

}  // namespace zup
