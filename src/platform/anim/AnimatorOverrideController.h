#pragma once
// A controller seen through a table that plays other clips in place of some
// of its own, looked up by the original clip's name. Changing the table while
// an animator plays it takes effect on the next evaluation.

#include <map>
#include <memory>
#include <string>

#include "platform/anim/RuntimeAnimatorController.h"

namespace zup {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base);

    const std::shared_ptr<RuntimeAnimatorController>& baseController() const { return base_; }
    const AnimatorController* definition() const override;
    std::shared_ptr<AnimationClip> resolve(const std::shared_ptr<AnimationClip>& original) const override;
    unsigned version() const override;

    /// Plays replacement wherever the clip named originalName plays; null removes the override.
    void setOverride(const std::string& originalName, std::shared_ptr<AnimationClip> replacement);
    /// The replacement for a clip name, or null.
    std::shared_ptr<AnimationClip> overrideFor(const std::string& originalName) const;
    int overridesCount() const { return static_cast<int>(table_.size()); }

private:
    std::shared_ptr<RuntimeAnimatorController> base_;
    std::map<std::string, std::shared_ptr<AnimationClip>> table_;
    unsigned version_ = 0;
};

}  // namespace zup
