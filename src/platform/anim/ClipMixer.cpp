/*
 * Blends clips by weight into one pose. advance moves each input's own clock, and evaluate then
 * samples the clips at those times without changing the mixer, so it can be repeated for the same
 * moment. The caller supplies both poses, and their contents are overwritten.
 */
#include "platform/anim/ClipMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"

namespace zup {

float wrapClipTime(const AnimationClip& clip, float time) {
    const float length = clip.length();
    if (length <= 0) return 0;
    if (clip.isLooping()) {
        // fmod keeps the sign of the time, so backward play needs the shift: -0.5 in a 2 second
        // clip becomes 1.5.
        float t = std::fmod(time, length);
        if (t < 0) t += length;
        return t;
    }
    return std::clamp(time, 0.0f, length);
}

int ClipMixer::addInput(std::shared_ptr<AnimationClip> clip, float speed) {
    inputs_.push_back({std::move(clip), 0, 0, speed});
    return static_cast<int>(inputs_.size()) - 1;
}

const ClipMixer::Input* ClipMixer::at(int i) const {
    return i >= 0 && i < static_cast<int>(inputs_.size()) ? &inputs_[static_cast<size_t>(i)] : nullptr;
}

std::shared_ptr<AnimationClip> ClipMixer::clip(int input) const { return at(input) ? at(input)->clip : nullptr; }
// Negative weights become 0, which keeps the sums in evaluate from shrinking.
void ClipMixer::setWeight(int input, float w) { if (at(input)) inputs_[static_cast<size_t>(input)].weight = std::max(0.0f, w); }
float ClipMixer::weight(int input) const { return at(input) ? at(input)->weight : 0; }
void ClipMixer::setTime(int input, float s) { if (at(input)) inputs_[static_cast<size_t>(input)].time = s; }
float ClipMixer::time(int input) const { return at(input) ? at(input)->time : 0; }
void ClipMixer::setSpeed(int input, float s) { if (at(input)) inputs_[static_cast<size_t>(input)].speed = s; }
float ClipMixer::speed(int input) const { return at(input) ? at(input)->speed : 0; }

void ClipMixer::advance(float dt) {
    for (Input& in : inputs_) in.time += dt * in.speed;
}

void ClipMixer::evaluate(AnimationBindings& bindings, Pose& out, Pose& scratch) const {
    bindings.resetToRest(out);
    float total = 0;
    // Inputs without a clip are left out, so their weight does not dilute the others.
    for (const Input& in : inputs_) total += in.clip ? in.weight : 0;
    // Running weighted average of the inputs, then faded in from rest by the
    // total weight when that is below 1.
    float sofar = 0;
    for (const Input& in : inputs_) {
        if (!in.clip) continue;
        bindings.resetToRest(scratch);
        bindings.sample(*in.clip, wrapClipTime(*in.clip, in.time), scratch);
        if (in.weight <= 0) {
            // Its bones still belong to the mixer: they hold the rest pose.
            for (size_t i = 0; i < out.channels.size(); ++i) out.channels[i] |= scratch.channels[i];
            for (size_t i = 0; i < out.shapeSet.size(); ++i) out.shapeSet[i] |= scratch.shapeSet[i];
            continue;
        }
        sofar += in.weight;
        // Weights 1, 1 and 2 blend in at 1, 1/2 and 2/4, which leaves final shares of 1/4, 1/4 and
        // 1/2.
        bindings.average(out, scratch, in.weight / sofar);
    }
    // A total of 0 needs no fade, since out still holds the rest pose.
    if (total > 0 && total < 1) bindings.fadeFromRest(out, total);
}

}  // namespace zup
