#pragma once
// Runs every tween. The frame loop calls update() once a frame with the scaled
// and the unscaled frame time; each tween follows the one its time mode picks.
// Values are reached through getter and setter callbacks, so anything can be
// animated; the UI layer wraps these for scale, anchored position and alpha.
//
// Callbacks may create, kill or complete tweens (their own included) at any
// time: tweens made during update() start moving on the next update().
// The getters and setters reach the animated object directly: kill its tweens
// (kill(target)) before the object goes away.

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace zup {

class TweenEngine {
public:
    TweenEngine() = default;
    /// The process-wide engine the frame loop steps.
    static TweenEngine& shared();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// Steps every running tween by its time mode's delta; completed and killed tweens are dropped.
    void update(float scaledDeltaTime, float unscaledDeltaTime);

    /// @name Making tweens (each starts on the next update; null for a missing getter or setter)
    ///@{
    /// Tweens a float from its value at the start to end over duration seconds.
    std::shared_ptr<Tween> toFloat(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                                   float end, float duration);
    std::shared_ptr<Tween> toVector2(TweenTarget target, std::function<Vector2()> get,
                                     std::function<void(Vector2)> set, Vector2 end, float duration);
    std::shared_ptr<Tween> toVector3(TweenTarget target, std::function<Vector3()> get,
                                     std::function<void(Vector3)> set, Vector3 end, float duration);
    /// Colours move component by component, alpha included.
    std::shared_ptr<Tween> toColor(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
                                   Color end, float duration);
    /// Shakes a vector (a scale, a position) around its start value and comes back
    /// to it: offset = punch × sin(π × vibrato × t) × (1 − t) over t = 0..1, the
    /// swings to the other side scaled by elasticity (0..1).
    std::shared_ptr<Tween> punch(TweenTarget target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                                 Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    /// The same for a rotation: the offset is Euler angles in degrees applied after the start rotation.
    std::shared_ptr<Tween> punchRotation(TweenTarget target, std::function<Quaternion()> get,
                                         std::function<void(Quaternion)> set, Vector3 punchDegrees, float duration,
                                         int vibrato = 10, float elasticity = 1);
    /// An empty sequence to fill before the next update.
    std::shared_ptr<Sequence> sequence(TweenTarget target = nullptr);
    ///@}

    /// @name Stopping
    ///@{
    /// Kills the running tweens (not those inside sequences) of a target; returns how many.
    int kill(TweenTarget target, KillMode mode = KillMode::Leave);
    /// Kills every running tween; returns how many.
    int killAll(KillMode mode = KillMode::Leave);
    /// True when a running tween has this target.
    bool isTweening(TweenTarget target) const;
    /// Running tweens, those inside sequences not counted.
    int activeCount() const;
    ///@}

private:
    std::shared_ptr<Tween> add(std::shared_ptr<Tween> tween);

    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace zup
