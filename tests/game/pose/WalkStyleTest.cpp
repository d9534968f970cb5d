/*
 * Checks that a walking style is laid over a figure's bones with a weight that fades in, and only
 * for the body type that takes it. The figure's own Animator is switched off; Reposer plays its
 * part by writing recorded rotations back each frame, so the style's angle can be measured from a
 * known pose. The body type comes from the shared hook PoseServices::TipeBadanAktif, which a case
 * may replace midway and which tear-down sets back to Cowok for the tests that follow.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/GayaFeminin.h"
#include "game/pose/PoseServices.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

/// Stands in for the animation: puts the styled bones back every frame before the style is added.
class Reposer : public Behaviour {
public:
    std::vector<std::pair<Ref<Transform>, Quaternion>> bones;
    void update() override {
        for (auto& [t, q] : bones)
            if (t) t->setLocalRotation(q);
    }
};

class WalkStyleTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        PoseServices::TipeBadanAktif = [](const GameObject&) { return TipeBadan::Cewek; };
    }
    void TearDown() override {
        PoseServices::TipeBadanAktif = [](const GameObject&) { return TipeBadan::Cowok; };
        PoseTest::TearDown();
    }
    struct Walker {
        GameObject* f;
        Transform *arm, *spine;
        GayaFeminin* style;
    };
    static Walker walker(bool animated) {
        GameObject* f = TestFigure::spawn();
        f->getComponent<Animator>()->setEnabled(false);
        Walker w{f, f->transform().findDeep("mixamorig:LeftArm"), f->transform().findDeep("mixamorig:Spine"), nullptr};
        if (animated) {
            auto* r = f->addComponent<Reposer>();
            // The rotations are recorded before the style component exists, so they hold none of
            // its offset.
            for (Transform* t : {w.arm, w.spine}) r->bones.push_back({t, t->localRotation()});
        }
        w.style = f->addComponent<GayaFeminin>();
        return w;
    }
    static float turned(const Transform& t) { return Quaternion::angle(t.localRotation(), Quaternion::identity()); }
};

}  // namespace

TEST_F(WalkStyleTest, AFemaleWalkerFadesTheStyleInOverAFifthOfASecond) {
    Walker w = walker(true);
    ASSERT_TRUE(w.style->data) << "the shipped resource";
    seconds(0.1f);
    // Half of the 0.2 s fade gives a weight of 0.5, so the arm's 7 degrees show as 3.5.
    EXPECT_NEAR(w.style->Bobot(), 0.5f, 0.01f);
    EXPECT_NEAR(turned(*w.arm), 0.5f * 7, 0.1f);
    seconds(0.12f);
    EXPECT_FLOAT_EQ(w.style->Bobot(), 1);
    EXPECT_NEAR(turned(*w.arm), 7, 0.05f);
    EXPECT_LT(turned(*w.spine), 0.05f) << "feet level: no sway";
    // Left foot 0.45 m ahead: the spine sways the whole amount.
    Transform* foot = w.f->transform().findDeep("mixamorig:LeftFoot");
    foot->setPosition(foot->position() + w.f->transform().forward() * 0.45f);
    seconds(1);
    EXPECT_NEAR(w.style->Fase(), 1, 0.01f);
    EXPECT_NEAR(turned(*w.spine), 3.5f, 0.05f);
}

TEST_F(WalkStyleTest, AStoppedAnimationKeepsTheStyleWithoutAddingItAgain) {
    Walker w = walker(false);
    // Without a Reposer the bone still holds last frame's result; a style added onto that again
    // would make the angle grow with every frame.
    frames(1);
    const float first = turned(*w.arm);
    EXPECT_GT(first, 0.1f);
    seconds(0.5f);
    EXPECT_NEAR(turned(*w.arm), first, 1e-3f);
}

TEST_F(WalkStyleTest, NoStyleForMaleBodiesOrOnTheBike) {
    PoseServices::TipeBadanAktif = [](const GameObject&) { return TipeBadan::Cowok; };
    Walker w = walker(true);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(w.style->Bobot(), 0);
    PoseServices::TipeBadanAktif = [](const GameObject&) { return TipeBadan::Cewek; };
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    // The hook says Cewek again here, so the weight of 0 comes from riding and not from the body
    // type.
    auto* rider = RiderRig::Dari(*bike)->gameObject().addComponent<GayaFeminin>();
    seconds(0.5f);
    EXPECT_FALSE(rider->Boleh());
    EXPECT_FLOAT_EQ(rider->Bobot(), 0);
}
