/*
 * Builds looping clips by sampling small formulas of phase into rotation and position keys, named
 * by the rig column of the HumanBones table. Each builder makes an empty clip with its length set,
 * fills it through the sampling helpers, and smooths the tangents once its keys are in. Walk and
 * run share one gait and differ in their numbers. Lookup by path runs a builder anew on each call,
 * so nothing is cached here.
 */
#include "platform/anim/HumanoidClips.h"

#include <cmath>
#include <functional>

#include "platform/anim/AnimationClip.h"
#include "platform/math/Mathf.h"

namespace zup {
namespace {

// Figure-frame turns (x right, y up, z forward): +x pitches a leg back or the
// spine forward, +z lowers the left arm from the T-pose, -z the right one.
using Turn = std::function<Quaternion(float phase)>;
using Offset = std::function<Vector3(float phase)>;

constexpr float kTau = 2 * Mathf::PI;

// The length has to be set before any keys are added, because turn and move read it back to place
// them in time.
std::shared_ptr<AnimationClip> makeClip(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->setLength(length);
    clip->setLooping(loop);
    clip->setSpace(ClipSpace::RestRelative);
    return clip;
}

// Keys at even steps over the clip; phase runs 0..1 over its length.
void turn(AnimationClip& clip, const std::string& bone, int keys, const Turn& f) {
    // Writes keys + 1 keys so that both ends are set: 16 steps over 1.1 s put one every 0.06875 s,
    // the last at 1.1 s. The count must be above zero, as it is the divisor.
    for (int k = 0; k <= keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys);
        clip.setRotationKey(bone, phase * clip.length(), f(phase));
    }
}

void move(AnimationClip& clip, const std::string& bone, int keys, const Offset& f) {
    for (int k = 0; k <= keys; ++k) {
        const float phase = static_cast<float>(k) / static_cast<float>(keys);
        clip.setPositionKey(bone, phase * clip.length(), f(phase));
    }
}

Quaternion e(float x, float y, float z) { return Quaternion::euler(x, y, z); }
// A sine counted in whole turns: shift 0.25 starts at the peak and 0.5 flips the sign. Cycles must
// be a whole number in a looping clip, or the last key would not meet the first.
float osc(float phase, float cycles = 1, float shift = 0) { return std::sin((phase * cycles + shift) * kTau); }

// Arms hanging at the sides, bent a little.
void armsDown(AnimationClip& clip, float swing, float elbow, int keys, float cycles) {
    // Of the 90 degrees from T-pose to straight down, 72 leave the arm slightly away from the
    // body. The half-turn shift makes the left arm swing against the right.
    turn(clip, "LeftArm", keys, [=](float p) { return e(-swing * osc(p, cycles, 0.5f), 0, 72); });
    turn(clip, "RightArm", keys, [=](float p) { return e(-swing * osc(p, cycles), 0, -72); });
    turn(clip, "LeftForeArm", keys, [=](float) { return e(0, elbow, 0); });
    turn(clip, "RightForeArm", keys, [=](float) { return e(0, -elbow, 0); });
}

// One cycle is two steps. At phase 0.25 of the walk the left leg is 25 degrees forward and the
// right 25 back, while the arms take the opposite signs, 18 degrees each.
void gait(AnimationClip& clip, float legSwing, float knee, float armSwing, float elbow, float bob, float lean) {
    const int keys = 16;
    turn(clip, "LeftUpLeg", keys, [=](float p) { return e(-legSwing * osc(p), 0, 0); });
    turn(clip, "RightUpLeg", keys, [=](float p) { return e(legSwing * osc(p), 0, 0); });
    // The knee folds while its leg swings forward.
    turn(clip, "LeftLeg", keys, [=](float p) { return e(knee * std::max(0.0f, osc(p, 1, 0.15f)), 0, 0); });
    // The negated sine folds this knee half a cycle after the left one: the left peaks at phase
    // 0.10, the right at 0.60, and each stays straight for the other half.
    turn(clip, "RightLeg", keys, [=](float p) { return e(knee * std::max(0.0f, -osc(p, 1, 0.15f)), 0, 0); });
    armsDown(clip, armSwing, elbow, keys, 1);
    // The absolute value gives two rises per cycle, one for each step, with keys between 0 and bob
    // above the rest height.
    move(clip, "Hips", keys, [=](float p) { return Vector3{0, bob * std::abs(osc(p)), 0}; });
    turn(clip, "Spine", keys, [=](float p) { return e(lean, 4 * osc(p), 0); });
}

}  // namespace

std::shared_ptr<AnimationClip> HumanoidClips::idle() {
    auto clip = makeClip("Idle", 4, true);
    const int keys = 8;
    turn(*clip, "Spine", keys, [](float p) { return e(1.5f * osc(p), 0, 0); });
    turn(*clip, "Spine1", keys, [](float p) { return e(1.0f * osc(p, 1, 0.1f), 0, 0); });
    turn(*clip, "Head", keys, [](float p) { return e(2 * osc(p, 1, 0.3f), 6 * osc(p, 1, 0.25f), 0); });
    // The sideways sway runs once per loop and the lift twice, so the hips trace more than a
    // straight line.
    move(*clip, "Hips", keys, [](float p) { return Vector3{0.01f * osc(p, 1, 0.2f), 0.004f * osc(p, 2), 0}; });
    armsDown(*clip, 2, 10, keys, 1);
    clip->smoothAllTangents();
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::walk() {
    auto clip = makeClip("Walk", 1.1f, true);
    gait(*clip, 25, 45, 18, 15, 0.025f, 3);
    clip->smoothAllTangents();
    clip->addEvent({0.0f, "Langkah", "kiri", 0, 0});
    // Half of the 1.1 s length, when the legs have swapped roles; it must move along if the length
    // changes.
    clip->addEvent({0.55f, "Langkah", "kanan", 0, 0});
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::run() {
    auto clip = makeClip("Run", 0.66f, true);
    gait(*clip, 40, 85, 35, 80, 0.05f, 10);
    clip->smoothAllTangents();
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::sitOnBike() {
    auto clip = makeClip("SitBike", 2, true);
    const int keys = 4;
    move(*clip, "Hips", keys, [](float) { return Vector3{0, -0.12f, 0}; });
    turn(*clip, "LeftUpLeg", keys, [](float) { return e(-70, -8, 0); });
    turn(*clip, "RightUpLeg", keys, [](float) { return e(-70, 8, 0); });
    turn(*clip, "LeftLeg", keys, [](float) { return e(85, 0, 0); });
    turn(*clip, "RightLeg", keys, [](float) { return e(85, 0, 0); });
    // Four steps are enough here because they hit the sine at 0, 1, 0, -1, 0, giving 18.8 and 17.2
    // degrees at the extremes.
    turn(*clip, "Spine", keys, [](float p) { return e(18 + 0.8f * osc(p), 0, 0); });
    turn(*clip, "Spine1", keys, [](float) { return e(8, 0, 0); });
    // Cancels most of the forward bend below it: 18 + 8 - 22 leaves the head about 4 degrees down,
    // looking ahead.
    turn(*clip, "Head", keys, [](float) { return e(-22, 0, 0); });
    // Reaching forward and down for the grips.
    turn(*clip, "LeftArm", keys, [](float) { return e(25, 0, 0) * e(0, 70, 0); });
    // The right factor acts first: the yaw brings the arm forward, then the pitch lowers it.
    // Pitching first would only roll an arm that still lies along the x axis.
    turn(*clip, "RightArm", keys, [](float) { return e(25, 0, 0) * e(0, -70, 0); });
    turn(*clip, "LeftForeArm", keys, [](float) { return e(0, 20, 0); });
    turn(*clip, "RightForeArm", keys, [](float) { return e(0, -20, 0); });
    clip->smoothAllTangents();
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::wave() {
    auto clip = makeClip("Wave", 1.6f, true);
    const int keys = 16;
    // Upper arm a little above the shoulder, forearm up and swinging side to side.
    turn(*clip, "RightArm", keys, [](float) { return e(0, -10, 25); });
    // Swings between 58 and 102 degrees, twice per loop, so one wave takes 0.8 s.
    turn(*clip, "RightForeArm", keys, [](float p) { return e(0, 0, 80 + 22 * osc(p, 2)); });
    turn(*clip, "LeftArm", keys, [](float) { return e(0, 0, 72); });
    turn(*clip, "Head", keys, [](float p) { return e(0, -10 + 3 * osc(p), 4); });
    clip->smoothAllTangents();
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::dance() {
    auto clip = makeClip("Dance", 2, true);
    const int keys = 24;
    move(*clip, "Hips", keys, [](float p) { return Vector3{0.05f * osc(p), -0.04f * std::abs(osc(p, 2)), 0}; });
    turn(*clip, "Spine", keys, [](float p) { return e(5, 20 * osc(p), 8 * osc(p, 1, 0.25f)); });
    turn(*clip, "Head", keys, [](float p) { return e(8 * osc(p, 4), 0, 0); });
    turn(*clip, "LeftArm", keys, [](float p) { return e(0, 0, 20 + 50 * std::abs(osc(p, 2))); });
    // The quarter shift alternates the arms: at phase 0 the left is at 20 degrees and the right at
    // 70, at 0.125 the reverse.
    turn(*clip, "RightArm", keys, [](float p) { return e(0, 0, -20 - 50 * std::abs(osc(p, 2, 0.25f))); });
    turn(*clip, "LeftForeArm", keys, [](float p) { return e(0, 60 + 30 * osc(p, 2), 0); });
    turn(*clip, "RightForeArm", keys, [](float p) { return e(0, -60 - 30 * osc(p, 2), 0); });
    turn(*clip, "LeftUpLeg", keys, [](float p) { return e(-15 * std::max(0.0f, osc(p)), 0, 0); });
    // Clamping splits the loop between the legs: the left lifts in the first half, the right in
    // the second, each with its knee folding in step.
    turn(*clip, "RightUpLeg", keys, [](float p) { return e(-15 * std::max(0.0f, -osc(p)), 0, 0); });
    turn(*clip, "LeftLeg", keys, [](float p) { return e(30 * std::max(0.0f, osc(p)), 0, 0); });
    turn(*clip, "RightLeg", keys, [](float p) { return e(30 * std::max(0.0f, -osc(p)), 0, 0); });
    clip->smoothAllTangents();
    return clip;
}

std::shared_ptr<AnimationClip> HumanoidClips::byPath(const std::string& path) {
    static const std::string prefix = "Anim/Humanoid/";
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    if (path.rfind(prefix, 0) != 0) return nullptr;
    const std::string name = path.substr(prefix.size());
    // These names are case-sensitive and must agree with the list in paths(); a new clip needs an
    // entry in both.
    if (name == "Idle") return idle();
    if (name == "Walk") return walk();
    if (name == "Run") return run();
    if (name == "SitBike") return sitOnBike();
    if (name == "Wave") return wave();
    if (name == "Dance") return dance();
    return nullptr;
}

std::vector<std::string> HumanoidClips::paths() {
    return {"Anim/Humanoid/Idle", "Anim/Humanoid/Walk", "Anim/Humanoid/Run",
            "Anim/Humanoid/SitBike", "Anim/Humanoid/Wave", "Anim/Humanoid/Dance"};
}

}  // namespace zup
