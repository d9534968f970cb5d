/*
 * Plays a list of tweens and callbacks along one time line. The building methods add items and
 * stretch duration_ until started_ is set; begin then sorts the items by start. From there the
 * base class calls apply, which handles loop changes and passes a position to moveTo. moveTo
 * compares it with the previous position to decide which callbacks to run and which child tweens
 * to seek.
 */
#include "platform/tween/Sequence.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace zup {

namespace {
float validTime(float t) { return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f; }
}  // namespace

bool Sequence::place(float time, std::shared_ptr<Tween> tween) {
    if (started_) {
        Log::warning("[Tween] A sequence cannot change once it has started");
        return false;
    }
    // A child must be fresh because its clock and start values will be driven from here alone; one
    // sequence also cannot contain itself.
    if (!tween || tween.get() == this || tween->started_ || tween->nested_ || tween->killed_) {
        Log::warning("[Tween] Only a new tween that is in no sequence can join a sequence");
        return false;
    }
    if (tween->loops_ < 0) {
        Log::warning("[Tween] Endless loops inside a sequence play once");
        tween->loops_ = 1;
    }
    tween->nested_ = true;
    items_.push_back({time, tween, nullptr});
    lastPlacedStart_ = time;
    // The child's delay and loops are measured now, so set them before placing it. A tween placed
    // at 1 with delay 0.5 and two loops of 1 second ends at 3.5.
    duration_ = std::max(duration_, time + tween->totalDuration(true));
    return true;
}

Sequence& Sequence::append(std::shared_ptr<Tween> tween) {
    place(duration_, std::move(tween));
    return *this;
}

Sequence& Sequence::join(std::shared_ptr<Tween> tween) {
    place(lastPlacedStart_, std::move(tween));
    return *this;
}

Sequence& Sequence::insert(float time, std::shared_ptr<Tween> tween) {
    place(validTime(time), std::move(tween));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (started_) {
        Log::warning("[Tween] A sequence cannot change once it has started");
        return *this;
    }
    duration_ += validTime(seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (started_) {
        Log::warning("[Tween] A sequence cannot change once it has started");
        return *this;
    }
    const float s = validTime(seconds);
    for (Item& item : items_) item.start += s;
    // Moves along with the items so that a later join still lines up with the last placed tween.
    lastPlacedStart_ += s;
    duration_ += s;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    return insertCallback(duration_, std::move(callback));
}

Sequence& Sequence::insertCallback(float time, std::function<void()> callback) {
    if (started_) {
        Log::warning("[Tween] A sequence cannot change once it has started");
        return *this;
    }
    // An item without a callback is taken to hold a tween, so an empty callback stored here would
    // make moveTo dereference null.
    if (!callback) return *this;
    const float t = validTime(time);
    items_.push_back({t, nullptr, std::move(callback)});
    duration_ = std::max(duration_, t);
    return *this;
}

void Sequence::begin() {
    // Later items read their start values after earlier ones have moved them.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
}

void Sequence::apply(float easedFraction, int loopIndex) {
    if (loopIndex > loop_ && loopType_ == LoopType::Yoyo) {
        // With a length of 2, a linear frame from 1.9 to 2.1 first plays up to 2, then back to
        // 1.9. Without this stop the last stretch before the turn would be skipped.
        moveTo(loop_ % 2 == 0 ? duration_ : 0.0f);  // play up to the turn first
        loop_ = loopIndex;
    }
    if (loopIndex != loop_) {
        if (loopType_ == LoopType::Restart && loopIndex > loop_) {
            moveTo(duration_);
            // Back to the start without running callbacks, so the next pass runs them again.
            for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
                if (it->tween && it->tween->started_) it->tween->seek(0);
            }
            // Below zero, so callbacks placed at time 0 count as crossed again.
            position_ = -1;
        }
        loop_ = loopIndex;
    }
    moveTo(easedFraction * duration_);
}

void Sequence::moveTo(float position) {
    const float previous = position_;
    position_ = position;
    auto killedMeanwhile = [this] { return killed_ && !finishing_; };
    if (position >= previous) {
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.callback) {
                // The start is excluded and the end included, so a callback exactly on a frame's
                // position runs in that frame and not again in the next.
                if (previous < item.start && item.start <= position) {
                    const std::function<void()> callback = item.callback;  // may outlive a kill
                    callback();
                }
            } else {
                // Only tweens whose stretch overlaps the part just played: a finished
                // one must not overwrite a later tween of the same value.
                Tween& t = *item.tween;
                const float local = position - item.start;
                const float total = t.totalDuration(true);
                const bool overlaps = local >= 0 && item.start + total >= previous;
                // The seek stops at the child's end: moving from 1.4 to 1.8 over a child at 1
                // lasting 0.5 seeks it to 0.5, which completes it.
                if (overlaps && !(t.completedOnce_ && local >= total)) t.seek(std::min(local, total));
            }
            if (killedMeanwhile()) return;
        }
        return;
    }
    // Backward play undoes the items in reverse order, so earlier tweens have the last word on a
    // shared value.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.callback) {
            if (position < item.start && item.start <= previous) {
                const std::function<void()> callback = item.callback;
                callback();
            }
        } else {
            Tween& t = *item.tween;
            const float local = position - item.start;
            const float total = t.totalDuration(true);
            const bool overlaps = item.start <= previous && item.start + total >= position;
            // Skips children that never read their start values and those already back at zero,
            // which would otherwise overwrite the value again.
            if (t.started_ && overlaps && !(local <= 0 && t.time_ <= 0)) t.seek(std::clamp(local, 0.0f, total));
        }
        if (killedMeanwhile()) return;
    }
}

}  // namespace zup
