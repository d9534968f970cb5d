#pragma once
// A timeline of tweens and callbacks played as one tween: append places after
// everything so far, join alongside the last placed tween, insert at a time.
// Build it before its first frame; it can loop, yoyo, ease and be killed like
// any tween. Tweens placed in a sequence are stepped only by it.

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace zup {

class Sequence : public Tween {
public:
    /// @name Building (each refused with a warning once the sequence has started)
    ///@{
    /// Places the tween after everything so far. A tween already running or
    /// in another sequence is refused (warning) and the sequence is unchanged.
    Sequence& append(std::shared_ptr<Tween> tween);
    /// Places the tween at the start time of the last placed tween.
    Sequence& join(std::shared_ptr<Tween> tween);
    /// Places the tween at a time from the sequence's start.
    Sequence& insert(float time, std::shared_ptr<Tween> tween);
    /// Adds an empty stretch at the end.
    Sequence& appendInterval(float seconds);
    /// Shifts everything later by seconds.
    Sequence& prependInterval(float seconds);
    /// Runs the callback when play reaches the current end.
    Sequence& appendCallback(std::function<void()> callback);
    /// Runs the callback when play reaches the time (in either direction while yoyoing).
    Sequence& insertCallback(float time, std::function<void()> callback);
    ///@}

    Sequence() : Tween(0, Ease::Linear) {}

protected:
    void begin() override;
    void apply(float easedFraction, int loopIndex) override;

private:
    struct Item {
        float start = 0;
        std::shared_ptr<Tween> tween;    // or
        std::function<void()> callback;  // at start
    };
    bool place(float time, std::shared_ptr<Tween> tween);
    void moveTo(float position);

    std::vector<Item> items_;
    float lastPlacedStart_ = 0;
    float position_ = -1;  // before the start
    int loop_ = 0;
};

}  // namespace zup
