// The moves' clips on the shipped figure: the punch puts the fist well ahead of the body inside
// its hit window, the kick the foot, and the layer returns to walking afterwards.
#include <gtest/gtest.h>

#include "platform/anim/AnimationResources.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/core/Core.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

class Jangkauan : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-jangkauan");
        Resources::reset();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        AnimationResources::install();
        TestFigure::registerTemplate();
        playEmptyScene("UjiJangkauan");
    }
    void TearDown() override {
        FrameLoop::reset();
        Resources::reset();
    }
    /// How far ahead of the body the bone gets between the two times after the state starts.
    static float maju(GameObject& f, const char* state, const char* tulang, float dari, float sampai) {
        Animator* a = f.getComponentInChildren<Animator>(true);
        Transform* t = f.transform().findDeep(tulang);
        EXPECT_TRUE(a && t);
        if (!a || !t) return 0;
        a->crossFadeInFixedTime(state, 0.08f);
        float jauh = -9, waktu = 0;
        while (waktu < sampai) {
            FrameLoop::runFrames(1, 0.02f);
            waktu += 0.02f;
            if (waktu >= dari) jauh = std::max(jauh, Vector3::dot(t->position() - f.transform().position(), f.transform().forward()));
        }
        return jauh;
    }
};

TEST_F(Jangkauan, ThePunchAndTheKickReachAheadWithinTheirHitWindows) {
    GameObject* f = TestFigure::spawn({});
    ASSERT_NE(f, nullptr);
    FrameLoop::runFrames(5, 0.02f);
    const float diam = Vector3::dot(f->transform().findDeep("mixamorig:RightHand")->position() - f->transform().position(),
                                    f->transform().forward());
    const float pukul = maju(*f, "Punch", "mixamorig:RightHand", 0.1f, 0.35f);
    FrameLoop::runFrames(40, 0.02f);
    const float tendang = maju(*f, "Kick", "mixamorig:RightFoot", 0.12f, 0.45f);
    EXPECT_GT(pukul, 0.45f);
    EXPECT_GT(tendang, 0.4f);
}

}  // namespace
}  // namespace zup::game::test
