/*
 * Checks how ZupLenganTurun corrects a hanging arm, using the left arm of a test figure. Each test
 * sets a known pose, calls lateUpdate() by hand and measures the angles back from the bone
 * positions, while the Dbg text tells which branch was taken. The pose has to be set right before
 * the call, after the frame that lets the new figure settle.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/ZupLenganTurun.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/anim/TestFigure.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/math/Mathf.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

struct Arm {
    GameObject* figure;
    Transform *upper, *lower, *hand;
    ZupLenganTurun* fix;
};

Arm figure() {
    GameObject* f = TestFigure::spawn();
    // With the Animator running, its pose could replace the one set by the test.
    f->getComponent<Animator>()->setEnabled(false);
    Transform& t = f->transform();
    Arm a{f, t.findDeep("mixamorig:LeftArm"), t.findDeep("mixamorig:LeftForeArm"), t.findDeep("mixamorig:LeftHand"), nullptr};
    a.fix = f->addComponent<ZupLenganTurun>();
    return a;
}

/// Turns the upper arm to hang `out` degrees out from straight down (left side), elbow bent `bend`.
void pose(Arm& a, float out, float bend = 20) {
    const float r = out * Mathf::Deg2Rad;
    // With out = 30 this gives (-0.5, -0.87, 0): down and to the left, as left is negative x.
    const Vector3 want{-std::sin(r), -std::cos(r), 0};
    a.upper->setRotation(Quaternion::fromToRotation(a.lower->position() - a.upper->position(), want) * a.upper->rotation());
    // Read only after the upper arm has turned, because the forearm and hand move along with it.
    const Vector3 fore = a.hand->position() - a.lower->position();
    const Vector3 bent = Quaternion::angleAxis(bend, Vector3::forward()) * want;
    a.lower->setRotation(Quaternion::fromToRotation(fore, bent) * a.lower->rotation());
}

float spread(const Arm& a) {
    const Vector3 d = a.lower->position() - a.upper->position();
    // The inverse of pose(): 0 is straight down and outward is positive, so (-0.5, -0.87) gives 30
    // again.
    return std::atan2(Vector3::dot(d, Vector3::left()), -d.y) * Mathf::Rad2Deg;
}

float elbow(const Arm& a) {
    const Vector3 u = a.lower->position() - a.upper->position(), f = a.hand->position() - a.lower->position();
    // Rounding can push the cosine just past 1, where acos gives NaN, so it is clamped. A straight
    // arm measures 0.
    return std::acos(Mathf::clamp(Vector3::dot(u, f) / (u.magnitude() * f.magnitude()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

}  // namespace

TEST_F(PoseTest, SpreadArmsComeDownToTheRestAngleAndPressedOnesMoveOutALittle) {
    // An arm at 5 gains 10 degrees and ends at 15, short of the rest angle of 16, while one at 10
    // gains only 6 and stops there.
    for (auto [out, after] : {std::pair{30.0f, 16.0f}, {5.0f, 15.0f}, {10.0f, 16.0f}, {16.0f, 16.0f}}) {
        Arm a = figure();
        frames(1);
        pose(a, out);
        a.fix->lateUpdate();
        EXPECT_NEAR(spread(a), after, 0.2f) << out;
        EXPECT_NE(a.fix->Dbg.find("KI:ngangkang"), std::string::npos);
        // Nothing re-posed it: the next frame leaves it alone.
        a.fix->lateUpdate();
        // The arm left at 15 is the telling case, as it still has room to move if the correction
        // ran twice.
        EXPECT_NEAR(spread(a), after, 0.2f) << out;
        EXPECT_NE(a.fix->Dbg.find("KI:numpuk"), std::string::npos);
        destroyImmediate(a.figure);
    }
}

TEST_F(PoseTest, RaisedArmsAndArmsHeldByIkKeepTheirPose) {
    Arm raised = figure();
    frames(1);
    pose(raised, 70);
    raised.fix->lateUpdate();
    EXPECT_NEAR(spread(raised), 70, 0.2f);
    EXPECT_NE(raised.fix->Dbg.find("KI:angkat"), std::string::npos);
    // At full weight the IK owns the arm and the pose stays at 30; at 0.3 it does not count as
    // held, so the arm comes down to 16.
    for (auto [weight, held] : {std::pair{1.0f, true}, {0.3f, false}}) {
        Arm a = figure();
        GameObject* rigObj = GameObject::create("Rig", &a.figure->transform());
        rigObj->addComponent<Rig>();
        auto* ik = GameObject::create("LeftHandIK", &rigObj->transform())->addComponent<TwoBoneIKConstraint>();
        ik->setupFromTip(*a.hand);
        ik->weight = weight;
        frames(1);
        pose(a, 30);
        a.fix->lateUpdate();
        EXPECT_NEAR(spread(a), held ? 30.0f : 16.0f, 0.2f) << weight;
        EXPECT_EQ(a.fix->Dbg.find("KI:ik") != std::string::npos, held) << weight;
        destroyImmediate(a.figure);
    }
}

TEST_F(PoseTest, AStraightElbowGetsASlightBend) {
    // The spread is already at 16 here, so only the elbow can change: 0 is bent to 8, while 12 is
    // enough and stays.
    for (auto [bend, after] : {std::pair{0.0f, 8.0f}, {12.0f, 12.0f}}) {
        Arm a = figure();
        frames(1);
        pose(a, 16, bend);
        a.fix->lateUpdate();
        EXPECT_NEAR(elbow(a), after, 0.3f) << bend;
        destroyImmediate(a.figure);
    }
}
