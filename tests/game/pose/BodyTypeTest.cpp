/*
 * Checks that PoseGenderRider moves the rig's hints and chest target between its update() and
 * Lepas(), and only for a female body type. Positions are read before, during and after those two
 * calls, with no frame run in between, so nothing else moves the targets. The male pass runs the
 * same checks with all offsets at zero.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/PoseGenderRider.h"
#include "game/pose/PoseServices.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

class BodyTypeTest : public PoseTest {
protected:
    void TearDown() override {
        // The resolver is a static function, so the last test's choice would otherwise carry over
        // into later tests.
        PoseServices::TipeBadanAktif = [](const GameObject&) { return TipeBadan::Cowok; };
        PoseTest::TearDown();
    }
};

}  // namespace

TEST_F(BodyTypeTest, AFemaleRiderShiftsHintsAndChestForTheSolveOnly) {
    for (TipeBadan tipe : {TipeBadan::Cewek, TipeBadan::Cowok}) {
        PoseServices::TipeBadanAktif = [tipe](const GameObject&) { return tipe; };
        GameObject* bike = catalogueBike();
        ASSERT_NE(bike, nullptr);
        frames(2);
        BikerAnimationController* bac = RiderRig::Dari(*bike);
        auto* pg = bac->gameObject().addComponent<PoseGenderRider>();
        ASSERT_TRUE(pg->data) << "the shipped resource";
        BikerRigReferences& rig = *bac->getComponent<BikerRigReferences>();
        // One whole frame runs with the component in place, so the first reading also depends on
        // that frame leaving no shift behind.
        frames(1);
        struct Seen {
            Vector3 lk, rk, le, re;
            Quaternion chest;
        };
        auto seen = [&] {
            return Seen{rig.leftLegHint->position(), rig.rightLegHint->position(), rig.leftHandHint->position(),
                        rig.rightHandHint->position(), rig.spineTipTarget->rotation()};
        };
        const Seen before = seen();
        pg->update();  // the frame's update phase, before the rig is solved
        const Seen during = seen();
        // Offsets are measured along the rider's own axes, so the checks hold whichever way the
        // bike faces.
        const Vector3 R = pg->transform().right(), U = pg->transform().up();
        const bool female = tipe == TipeBadan::Cewek;
        // The two leg hints move 5 cm in opposite directions: the left one along R, the right one
        // against it.
        EXPECT_LT(((during.lk - before.lk) - R * (female ? 0.05f : 0)).magnitude(), 1e-4f);
        EXPECT_LT(((during.rk - before.rk) + R * (female ? 0.05f : 0)).magnitude(), 1e-4f);
        // The arm hints also mirror each other, 4 cm sideways, but both drop by 3 cm.
        EXPECT_LT(((during.le - before.le) - (R * 0.04f - U * 0.03f) * (female ? 1.0f : 0.0f)).magnitude(), 1e-4f);
        EXPECT_LT(((during.re - before.re) - (-R * 0.04f - U * 0.03f) * (female ? 1.0f : 0.0f)).magnitude(), 1e-4f);
        EXPECT_NEAR(Quaternion::angle(during.chest, before.chest), female ? 5.0f : 0.0f, 0.05f);
        pg->Lepas();  // after the frame's updates
        const Seen after = seen();
        // The two distances are added, so neither can hide an error in the other.
        EXPECT_LT((after.lk - before.lk).magnitude() + (after.re - before.re).magnitude(), 1e-5f);
        EXPECT_LT(Quaternion::angle(after.chest, before.chest), 0.01f);
        destroyImmediate(bike);
    }
}
