/*
 * Layers a table of replacement clips over a base controller, which still supplies the states and
 * transitions. Without a base there is no definition, and clips are looked up directly.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/anim/AnimationClip.h"

namespace zup {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base)
    : base_(std::move(base)) {}

const AnimatorController* AnimatorOverrideController::definition() const {
    return base_ ? base_->definition() : nullptr;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::resolve(const std::shared_ptr<AnimationClip>& original) const {
    // The base resolves first, so overrides stack: if the base turns "walk" into "limp", this
    // table must be keyed by "limp" to change it.
    std::shared_ptr<AnimationClip> clip = base_ ? base_->resolve(original) : original;
    if (!clip) return clip;
    auto it = table_.find(clip->name());
    return it == table_.end() ? clip : it->second;
}

// Adding the base's count lets a change at either level show.
unsigned AnimatorOverrideController::version() const { return version_ + (base_ ? base_->version() : 0); }

void AnimatorOverrideController::setOverride(const std::string& originalName, std::shared_ptr<AnimationClip> replacement) {
    if (replacement) table_[originalName] = std::move(replacement);
    else table_.erase(originalName);
    ++version_;
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::overrideFor(const std::string& originalName) const {
    auto it = table_.find(originalName);
    return it == table_.end() ? nullptr : it->second;
}

}  // namespace zup
