/*
 * Gives animation tests a clean frame loop, the project's content and a minimal skeleton to pose.
 * A test builds tinyRig, feeds its Animator clips from armClip and reads the pose back from the
 * arm's local x. Since the rig rests at the origin and the ramps are straight, expected values can
 * be worked out by hand.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::test {

inline void expectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class AnimTest : public ::testing::Test {
public:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        // Clips and controllers are looked up below this root, so it is set before the animation
        // resources are installed.
        Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
        AnimationResources::install();
    }
    void TearDown() override { FrameLoop::reset(); }

    // A tiny figure: root -> Hips -> Arm, all at rest at the origin.
    struct TinyRig {
        GameObject* root;
        Transform* hips;
        Transform* arm;
        Animator* animator;
    };
    static TinyRig tinyRig() {
        TinyRig r;
        r.root = GameObject::create("Tiny");
        // Clips address this bone as plain "Hips" and the next as "Arm", without the prefix before
        // the colon.
        r.hips = &GameObject::create("mixamorig:Hips", &r.root->transform())->transform();
        r.arm = &GameObject::create("mixamorig:Arm", r.hips)->transform();
        r.animator = r.root->addComponent<Animator>();
        return r;
    }

    // A clip holding Arm's local x at a constant value (or ramping from..to over its length).
    static std::shared_ptr<AnimationClip> armClip(const std::string& name, float from, float to, float length = 1,
                                                  bool loop = true) {
        auto clip = std::make_shared<AnimationClip>(name);
        clip->setLooping(loop);
        clip->setPositionKey("Arm", 0, {from, 0, 0});
        clip->setPositionKey("Arm", length, {to, 0, 0});
        // Straight lines, so values at any time are easy to predict.
        ClipCurve c = *clip->findCurve("Arm", ClipProperty::Position);
        for (auto& ch : c.channels) {
            // Channels without exactly two keys are left as they are.
            if (ch.length() == 2) {
                // A ramp from 0 to 10 over 10 s gets slope 1, so x equals the time in seconds.
                const float slope = (ch.keys()[1].value - ch.keys()[0].value) / length;
                ch.moveKey(0, {0, ch.keys()[0].value, slope, slope});
                ch.moveKey(1, {length, ch.keys()[1].value, slope, slope});
            }
        }
        // The edits above were made on a copy, so the curve has to be put back into the clip.
        clip->setCurve(c);
        return clip;
    }
};

}  // namespace zup::test
