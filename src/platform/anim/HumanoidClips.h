#pragma once
// A few humanoid clips made in code, in the rest-relative space so they fit
// any rig standing in a T-pose facing +z with "mixamorig:" (or role) names:
// idle, walk, run, sitting on a bike, a wave and a dance.

#include <memory>
#include <string>
#include <vector>

namespace zup {

class AnimationClip;

class HumanoidClips {
public:
    static std::shared_ptr<AnimationClip> idle();
    static std::shared_ptr<AnimationClip> walk();
    static std::shared_ptr<AnimationClip> run();
    static std::shared_ptr<AnimationClip> sitOnBike();
    static std::shared_ptr<AnimationClip> wave();
    static std::shared_ptr<AnimationClip> dance();

    /// The clip for "Anim/Humanoid/<Name>" (Idle, Walk, Run, SitBike, Wave, Dance), or null.
    static std::shared_ptr<AnimationClip> byPath(const std::string& path);
    /// The resource paths byPath knows.
    static std::vector<std::string> paths();
};

}  // namespace zup
