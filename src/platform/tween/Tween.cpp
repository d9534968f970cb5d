/*
 * Turns elapsed time into a loop number and an eased fraction, and hands both to the virtual
 * apply. step adds frame time and calls seek, which waits out the delay, calls begin once and runs
 * the callbacks. kill can jump to the end through applyEnd, the same path a normal finish takes.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zup {

Tween::Tween(float duration, Ease ease)
    : duration_(std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f), ease_(ease) {}

Tween& Tween::setEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    easeParam_ = overshootOrAmplitude;
    easePeriod_ = period;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(loops, 1);
    loopType_ = type;
    return *this;
}

Tween& Tween::setTimeMode(TweenTime mode) {
    timeMode_ = mode;
    return *this;
}

Tween& Tween::setTarget(TweenTarget target) {
    target_ = target;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

float Tween::totalDuration(bool oneLoopIfEndless) const {
    if (loops_ < 0) return oneLoopIfEndless ? delay_ + duration_ : std::numeric_limits<float>::infinity();
    return delay_ + duration_ * float(loops_);
}

void Tween::applyEnd() {
    // With Yoyo, two loops finish back at the start and three at the end value. Endless tweens use
    // index 0, the end of one loop.
    const int index = loops_ > 0 ? loops_ - 1 : 0;
    const bool backAtStart = loopType_ == LoopType::Yoyo && index % 2 == 1;
    // Exact end values whatever the ease's rounding.
    apply(backAtStart ? 0.0f : 1.0f, index);
    if (onUpdate_) onUpdate_();
}

void Tween::seek(float time) {
    // While finishing_ is set, seeking must still work so that a completing sequence can reach its
    // end.
    if (killed_ && !finishing_) return;
    time_ = std::max(time, 0.0f);
    if (time_ < delay_) {
        completedOnce_ = false;
        if (started_) {
            // Rewound before its start inside a sequence.
            apply(0.0f, 0);
            if (onUpdate_) onUpdate_();
        }
        return;
    }
    if (!started_) {
        started_ = true;
        begin();
    }
    const float active = time_ - delay_;
    const float total = loops_ < 0 ? std::numeric_limits<float>::infinity() : duration_ * float(loops_);
    if (active >= total) {
        applyEnd();
        // onUpdate_ may have killed the tween inside applyEnd, in which case completion must not
        // run. The flag is set before the callback so that a nested kill cannot run it twice.
        if (!completedOnce_ && !(killed_ && !finishing_)) {
            completedOnce_ = true;
            if (onComplete_) onComplete_();
        }
        return;
    }
    // Moving back from the end re-arms the completion callback for the next pass.
    completedOnce_ = false;
    int index = 0;
    float fraction = 1;
    // A zero duration gets here only with endless loops, and keeps fraction 1 to avoid dividing by
    // zero.
    if (duration_ > 0) {
        // With a duration of 2, an active time of 3.5 gives index 1 and fraction 0.75, which Yoyo
        // turns into 0.25.
        index = static_cast<int>(std::floor(active / duration_));
        fraction = (active - float(index) * duration_) / duration_;
    }
    if (loopType_ == LoopType::Yoyo && index % 2 == 1) fraction = 1 - fraction;
    apply(evaluateEase(ease_, fraction, easeParam_, easePeriod_), index);
    if (onUpdate_) onUpdate_();
}

bool Tween::step(float dt) {
    if (killed_ || paused_) return false;
    seek(time_ + (std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f));
    return loops_ >= 0 && time_ >= totalDuration(false);
}

void Tween::kill(KillMode mode) {
    // finishing_ makes a kill from within the completing callbacks a no-op.
    if (killed_ || finishing_) return;
    if (mode == KillMode::Complete) {
        finishing_ = true;
        // A tween killed during its delay still has to read its start values before the end can be
        // applied.
        if (!started_) {
            started_ = true;
            begin();
        }
        time_ = loops_ < 0 ? delay_ + duration_ : totalDuration(false);
        applyEnd();
        if (!completedOnce_) {
            completedOnce_ = true;
            if (onComplete_) onComplete_();
        }
        finishing_ = false;
    }
    killed_ = true;
}

}  // namespace zup
