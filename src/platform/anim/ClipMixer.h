#pragma once
// Plays several clips at once and blends them by weight, without a state
// machine: each input has its own time and speed. Weights summing below 1
// leave the rest to the figure's rest pose; above 1 they are normalised.
// Give it to an Animator with setMixer.

#include <memory>
#include <vector>

namespace zup {

class AnimationClip;
class AnimationBindings;
struct Pose;

class ClipMixer {
public:
    /// Adds an input with weight 0; returns its index.
    int addInput(std::shared_ptr<AnimationClip> clip, float speed = 1);
    int inputCount() const { return static_cast<int>(inputs_.size()); }
    /// The clip of an input, or null for a bad index.
    std::shared_ptr<AnimationClip> clip(int input) const;

    /// @name Per input (bad indices are ignored and read 0)
    ///@{
    void setWeight(int input, float weight);
    float weight(int input) const;
    /// Time in seconds (unwrapped; looping clips wrap when sampled).
    void setTime(int input, float seconds);
    float time(int input) const;
    void setSpeed(int input, float speed);
    float speed(int input) const;
    ///@}

    /// Advances every input by dt times its speed.
    void advance(float dt);
    /// The blended pose of all inputs into out (reset to rest first).
    void evaluate(AnimationBindings& bindings, Pose& out, Pose& scratch) const;

private:
    struct Input {
        std::shared_ptr<AnimationClip> clip;
        float weight = 0;
        float time = 0;
        float speed = 1;
    };
    const Input* at(int i) const;
    std::vector<Input> inputs_;
};

/// Clip time to sample for an unwrapped time: wrapped when looping, held at the ends otherwise.
float wrapClipTime(const AnimationClip& clip, float time);

}  // namespace zup
