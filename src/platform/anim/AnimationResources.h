#pragma once
// Teaches Resources to read clips and controllers from our JSON files under
// content/, and finds clips by path, the built-in humanoid clips included.

#include <memory>
#include <string>

namespace zup {

class AnimationClip;
class AnimatorController;

class AnimationResources {
public:
    /// Registers the clip and controller loaders (".json"); safe to call often.
    static void install();
    /// A clip by resource path: a registered or file clip, else one of the
    /// built-in humanoid clips ("Anim/Humanoid/Walk"); null when none.
    static std::shared_ptr<AnimationClip> findClip(const std::string& path);
    /// A controller by resource path, or null (logged).
    static std::shared_ptr<AnimatorController> findController(const std::string& path);
};

}  // namespace zup
