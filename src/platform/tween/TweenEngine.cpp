/*
 * Builds tweens from getter and setter callbacks and steps them all from one list. Each factory
 * method wraps its callbacks in a tween class private to the source file and appends the result to
 * tweens_, which update() walks with the frame's time deltas. Value tweens move from the value
 * read in begin() to a fixed end, while punch tweens add a fading offset to it. Killed and nested
 * tweens stay in the list until update() sweeps them out, so the methods that count or kill have
 * to filter them too.
 */
#include "platform/tween/TweenEngine.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace zup {

TweenEngine& TweenEngine::shared() {
    static TweenEngine engine;
    return engine;
}
namespace {

// t is not clamped, so an eased value beyond 1 overshoots: lerp(10, 20, 1.1) gives 21.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// A tween from the value at its start to a fixed end value.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : Tween(duration, Ease::OutQuad), get_(std::move(get)), set_(std::move(set)), end_(end) {}

protected:
    // Read here and not in the constructor, so the tween sets off from the value held when it
    // starts, not when it was made.
    void begin() override { from_ = get_(); }
    void apply(float eased, int) override { set_(lerp(from_, end_, eased)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T end_;
};

// Damped swing that starts and ends at 0; swings below 0 are scaled by elasticity.
float punchShape(float t, int vibrato, float elasticity) {
    // vibrato counts half swings: 10 gives five to each side. At t = 0.05 the sine is 1 and the
    // result 0.95; at t = 0.15 it is -1, giving -0.85, or -0.425 with elasticity 0.5. The factor
    // (1 - t) is exactly 0 at the end, so the value returns to its origin even though a float sine
    // of a multiple of pi is not quite 0.
    const float swing = std::sin(3.14159265f * float(vibrato) * t) * (1 - t);
    return swing < 0 ? swing * elasticity : swing;
}

class PunchTween final : public Tween {
public:
    // Easing stays linear because punchShape() already does the damping. A vibrato of 0 would hold
    // the sine at 0 and show no motion, hence the minimum of 1.
    PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
               int vibrato, float elasticity)
        : Tween(duration, Ease::Linear), get_(std::move(get)), set_(std::move(set)), punch_(punch),
          vibrato_(std::max(vibrato, 1)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void begin() override { origin_ = get_(); }
    // The offset is added to the stored origin, not to the current value, so rounding does not
    // build up from frame to frame.
    void apply(float eased, int) override { set_(origin_ + punch_ * punchShape(eased, vibrato_, elasticity_)); }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 origin_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

class PunchRotationTween final : public Tween {
public:
    PunchRotationTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 punch,
                       float duration, int vibrato, float elasticity)
        : Tween(duration, Ease::Linear), get_(std::move(get)), set_(std::move(set)), punch_(punch),
          vibrato_(std::max(vibrato, 1)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

protected:
    void begin() override { origin_ = get_(); }
    void apply(float eased, int) override {
        // The angles are scaled before they become a quaternion, so a shape of 0 yields no turn
        // and leaves exactly the start rotation's orientation.
        set_(origin_ * Quaternion::euler(punch_ * punchShape(eased, vibrato_, elasticity_)));
    }

private:
    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Quaternion origin_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
};

template <class T>
std::shared_ptr<Tween> makeValueTween(TweenTarget target, std::function<T()> get, std::function<void(T)> set, T end,
                                      float duration) {
    // Calling an empty std::function throws, so a missing callback is refused here, before a tween
    // exists that would call it during update().
    if (!get || !set) {
        Log::error("[Tween] A tween needs both a getter and a setter");
        return nullptr;
    }
    auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    tween->setTarget(target);
    return tween;
}

}  // namespace

std::shared_ptr<Tween> TweenEngine::add(std::shared_ptr<Tween> tween) {
    // Passes null through, so a refusal by makeValueTween() reaches the caller as null and never
    // enters the list that update() dereferences.
    if (tween) tweens_.push_back(tween);
    return tween;
}

void TweenEngine::update(float scaledDeltaTime, float unscaledDeltaTime) {
    // Tweens added by callbacks land past n and wait for the next update.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // Holds its own reference: a callback inside step() may add tweens, and the growing vector
        // would then move its elements. Indexing instead of iterating is needed for the same
        // reason.
        const std::shared_ptr<Tween> tween = tweens_[i];
        // Checked at each turn, since a callback of an earlier tween in this same pass may have
        // killed or nested this one.
        if (tween->killed_ || tween->nested_) continue;
        const float dt = tween->timeMode_ == TweenTime::Scaled ? scaledDeltaTime : unscaledDeltaTime;
        // A finished tween is only flagged here; erasing it inside the loop would shift the later
        // ones and make the index skip one.
        if (tween->step(dt)) tween->killed_ = true;
    }
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_ || t->nested_; });
}

std::shared_ptr<Tween> TweenEngine::toFloat(TweenTarget target, std::function<float()> get,
                                            std::function<void(float)> set, float end, float duration) {
    return add(makeValueTween<float>(target, std::move(get), std::move(set), end, duration));
}

std::shared_ptr<Tween> TweenEngine::toVector2(TweenTarget target, std::function<Vector2()> get,
                                              std::function<void(Vector2)> set, Vector2 end, float duration) {
    return add(makeValueTween<Vector2>(target, std::move(get), std::move(set), end, duration));
}

std::shared_ptr<Tween> TweenEngine::toVector3(TweenTarget target, std::function<Vector3()> get,
                                              std::function<void(Vector3)> set, Vector3 end, float duration) {
    return add(makeValueTween<Vector3>(target, std::move(get), std::move(set), end, duration));
}

std::shared_ptr<Tween> TweenEngine::toColor(TweenTarget target, std::function<Color()> get,
                                            std::function<void(Color)> set, Color end, float duration) {
    return add(makeValueTween<Color>(target, std::move(get), std::move(set), end, duration));
}

std::shared_ptr<Tween> TweenEngine::punch(TweenTarget target, std::function<Vector3()> get,
                                          std::function<void(Vector3)> set, Vector3 punch, float duration,
                                          int vibrato, float elasticity) {
    if (!get || !set) {
        Log::error("[Tween] A punch needs both a getter and a setter");
        return nullptr;
    }
    auto tween = std::make_shared<PunchTween>(std::move(get), std::move(set), punch, duration, vibrato, elasticity);
    tween->setTarget(target);
    return add(tween);
}

std::shared_ptr<Tween> TweenEngine::punchRotation(TweenTarget target, std::function<Quaternion()> get,
                                                  std::function<void(Quaternion)> set, Vector3 punchDegrees,
                                                  float duration, int vibrato, float elasticity) {
    if (!get || !set) {
        Log::error("[Tween] A punch needs both a getter and a setter");
        return nullptr;
    }
    auto tween = std::make_shared<PunchRotationTween>(std::move(get), std::move(set), punchDegrees, duration, vibrato,
                                                      elasticity);
    tween->setTarget(target);
    return add(tween);
}

std::shared_ptr<Sequence> TweenEngine::sequence(TweenTarget target) {
    auto s = std::make_shared<Sequence>();
    s->setTarget(target);
    // Appended directly and not through add(), whose return type would lose the Sequence type the
    // caller needs for filling it.
    tweens_.push_back(s);
    return s;
}

int TweenEngine::kill(TweenTarget target, KillMode mode) {
    // Copy first: completion callbacks may add or kill tweens.
    const std::vector<std::shared_ptr<Tween>> current = tweens_;
    int count = 0;
    for (const auto& t : current) {
        // The copy shares the tween objects, so these flags are current: if the first kill's
        // callback kills the second tween, that one is skipped and not counted. A null target is
        // compared like any other and matches tweens whose target is null.
        if (t->killed_ || t->nested_ || t->target_ != target) continue;
        t->kill(mode);
        ++count;
    }
    return count;
}

int TweenEngine::killAll(KillMode mode) {
    // Works on a copy as kill() does; tweens that callbacks add meanwhile are not in it and
    // therefore survive.
    const std::vector<std::shared_ptr<Tween>> current = tweens_;
    int count = 0;
    for (const auto& t : current) {
        if (t->killed_ || t->nested_) continue;
        t->kill(mode);
        ++count;
    }
    return count;
}

// Entries still waiting for the sweep in update() do not count as running.
bool TweenEngine::isTweening(TweenTarget target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [target](const auto& t) { return !t->killed_ && !t->nested_ && t->target_ == target; });
}

int TweenEngine::activeCount() const {
    return int(std::count_if(tweens_.begin(), tweens_.end(),
                             [](const auto& t) { return !t->killed_ && !t->nested_; }));
}

}  // namespace zup
