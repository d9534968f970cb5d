#pragma once
// What an Animator plays: a state machine, possibly seen through a table
// that swaps some of its clips for others.

#include <memory>
#include <vector>

#include "platform/core/Resources.h"

namespace zup {

class AnimationClip;
class AnimatorController;

class RuntimeAnimatorController : public Asset {
public:
    /// The state machine underneath (never null for a usable controller).
    virtual const AnimatorController* definition() const = 0;
    /// The clip to play in place of a state's clip (the clip itself unless overridden).
    virtual std::shared_ptr<AnimationClip> resolve(const std::shared_ptr<AnimationClip>& original) const = 0;
    /// Every distinct clip the states use, after overrides, in state order.
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
    /// Grows whenever the clips it resolves to change.
    virtual unsigned version() const { return 0; }
};

}  // namespace zup
