/*
 * Covers how the rider's body answers the bike: braking, wobble, tuck, lean, pose hints and the
 * seat under the hips. The numeric tests use a bare controller and call its physics or frame step
 * directly with invented speeds, so no rig is needed. The others run whole frames, on a shipped
 * bike or on a few hand-made objects, and measure where the targets end up. Speed and lean are
 * often fed in through the network fields, which sets them without simulating a ride.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/BikerRigSystem.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

// A bare controller on a bike controller that never steps: the test writes the bike's state.
struct Bare {
    RodalajuBikeController* bike;
    BikerAnimationController* bac;
};

Bare bare() {
    GameObject* root = GameObject::create("Motor");
    auto* bike = root->addComponent<RodalajuBikeController>();
    // Switched off so that its own update cannot overwrite the velocity the tests write. The
    // grounded flag is set by hand for the same reason.
    bike->setEnabled(false);
    bike->bikeIsGrounded = true;
    GameObject* rider = GameObject::create("Rider", &root->transform());
    auto* bac = rider->addComponent<BikerAnimationController>();
    bac->bikeController = bike;
    return {bike, bac};
}

/// Steps the physics pass for a time with the bike's forward speed changing at accel per second.
void physics(Bare& b, float seconds, float speed, float accel) {
    for (float t = 0; t < seconds; t += 0.02f) {
        speed += accel * 0.02f;
        b.bike->localBikeVelocity = {0, 0, speed};
        b.bac->currentSpeed = speed;
        b.bac->LangkahFisika(0.02f);
    }
}

}  // namespace

TEST_F(PoseTest, BrakingDrivesTheBrakeIntensityAndTheThrowOnlyAboveItsThreshold) {
    struct Case {
        float decel;
        float intensity;
        bool throws;
    };
    // The expected intensity is the deceleration divided by 20: 10 gives 0.5 and 5 gives 0.25. The
    // throw happens at 10 but not at 5, so its threshold lies between them.
    for (const Case& c : {Case{10, 0.5f, true}, Case{5, 0.25f, false}, Case{0, 0, false}}) {
        Bare b = bare();
        // A short stretch at constant speed first, so that the jump from standstill to 25 is not
        // measured together with the braking.
        physics(b, 0.2f, 25, 0);
        physics(b, 3, 25, -c.decel);
        EXPECT_NEAR(b.bac->brakeIntensity, c.intensity, 0.02f) << c.decel;
        EXPECT_EQ(b.bac->isBrakeThrowing, c.throws) << c.decel;
    }
}

TEST_F(PoseTest, HighSpeedWobbleStartsAbove85AndReachesItsStrengthAt125) {
    // The strength grows in a straight line from 85 to 125 km/h: 105 is halfway and gives half of
    // 2.5, which is 1.25. Above 125 it stays at 2.5. The speeds are divided by 3.6 to get metres
    // per second.
    for (auto [kmh, amp] : {std::pair{85.0f, 0.0f}, {105.0f, 1.25f}, {125.0f, 2.5f}, {160.0f, 2.5f}}) {
        Bare b = bare();
        // Starting from 1 makes the value fall to 0 in the first case and rise in the others, so
        // the smoothing is tested both ways. The 5 s of steps let it settle.
        b.bac->wobbleAmpSmoothed = 1;  // decays from anywhere
        physics(b, 5, kmh / 3.6f, 0);
        EXPECT_NEAR(b.bac->wobbleAmpSmoothed, amp, 0.01f) << kmh;
    }
}

TEST_F(PoseTest, TuckFollowsTheSpeedWithTheHighSpeedShare) {
    // The tuck is not a straight line between these points: 50 is 0.6 of the way from 20 to 70,
    // yet it gives 0.5417.
    for (auto [kmh, tuck] : {std::pair{20.0f, 0.0f}, {50.0f, 0.5417f}, {70.0f, 1.0f}}) {
        Bare b = bare();
        b.bac->isNetworkControlled = true;
        b.bac->networkSpeed = kmh / 3.6f;
        // 200 steps of 0.02 s are 4 s, enough for the smoothed value to come within 0.001 of its
        // goal.
        for (int i = 0; i < 200; ++i) b.bac->LangkahFrame(0.02f);
        EXPECT_NEAR(b.bac->tuckProgress, tuck, 0.001f) << kmh;
    }
}

TEST_F(PoseTest, WithoutABikeNeitherPassChangesAnything) {
    Bare b = bare();
    b.bac->bikeController = nullptr;
    b.bac->LangkahFisika(0.02f);
    b.bac->LangkahFrame(0.02f);
    EXPECT_EQ(b.bac->tuckProgress, 0);
    EXPECT_EQ(b.bac->brakeIntensity, 0);
}

TEST_F(PoseTest, NonFinitePeerValuesAreIgnoredAndZeroMaximumLeanGivesFiniteTargets) {
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    BikerAnimationController* bac = RiderRig::Dari(*bike);
    ASSERT_NE(bac, nullptr);
    frames(2);
    bac->isNetworkControlled = true;
    bac->networkSpeed = 10;
    // Good values come first, so that there is a last finite speed and lean to hold on to when the
    // bad ones arrive. The checks below expect 10 and 20 to remain.
    bac->networkLeanAngle = 20;
    frames(5);
    bac->networkSpeed = std::nanf("");
    bac->networkLeanAngle = INFINITY;
    bac->debugThrottleValue = -INFINITY;
    // Dividing a lean by a maximum of zero would give infinity or NaN, which would then spread
    // into the target positions.
    bac->bikeController->bikeSettings.maxLeanAngle = 0;
    frames(20);
    EXPECT_TRUE(std::isfinite(bac->currentSpeed));
    EXPECT_NEAR(bac->currentSpeed, 10, 0.1f);
    EXPECT_NEAR(bac->currentLeanAngle, 20, 0.1f);
    for (Transform* t : {bac->hipTarget_rig.get(), bac->spineTipTarget_rig.get(), bac->leftHandTarget_rig.get(),
                         bac->rightHandTarget_rig.get(), bac->leftLegHint_rig.get(), bac->headLookAtTarget_rig.get()}) {
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // One sum tests all seven numbers, because any infinity or NaN among them makes the whole
        // sum non-finite.
        EXPECT_TRUE(std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w)) << t->gameObject().name();
    }
}

TEST_F(PoseTest, APausedAnimationMovesNoTarget) {
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    BikerAnimationController* bac = RiderRig::Dari(*bike);
    frames(3);
    // Paused before the new speed and lean are set, so a pass that still ran would shift the
    // targets during the 30 frames.
    bac->jedaAnimasi = true;
    bac->isNetworkControlled = true;
    bac->networkSpeed = 25;
    bac->networkLeanAngle = 30;
    Transform* targets[] = {bac->hipTarget_rig.get(), bac->spineRootTarget_rig.get(), bac->spineTipTarget_rig.get(),
                            bac->leftLegTarget_rig.get(), bac->rightLegTarget_rig.get(), bac->leftLegHint_rig.get(),
                            bac->rightLegHint_rig.get(), bac->leftHandTarget_rig.get(), bac->rightHandTarget_rig.get(),
                            bac->headLookAtTarget_rig.get()};
    std::vector<Vector3> before;
    for (Transform* t : targets) before.push_back(t->localPosition());
    frames(30);
    for (size_t i = 0; i < std::size(targets); ++i)
        EXPECT_LT((targets[i]->localPosition() - before[i]).magnitude(), 1e-6f) << targets[i]->gameObject().name();
    bac->jedaAnimasi = false;
    frames(30);
    // The same inputs move the hips by more than a centimetre once the pause ends, which shows
    // that the still targets above were held by the pause. Index 0 is the hip in both lists.
    EXPECT_GT((bac->hipTarget_rig->localPosition() - before[0]).magnitude(), 0.01f);
}

TEST_F(PoseTest, TheSeatedRiderHoldsTheGripsAndLeansIntoACorner) {
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    BikerAnimationController* bac = RiderRig::Dari(*bike);
    frames(5);
    EXPECT_LT(RiderRig::JarakGenggam(*bike), 0.01f);
    bac->isNetworkControlled = true;
    bac->networkSpeed = 15;
    bac->networkLeanAngle = 30;
    frames(60);
    // The hands must still be within a centimetre of the grips after the body has leaned over for
    // 60 frames.
    EXPECT_LT(RiderRig::JarakGenggam(*bike), 0.01f);
    // Leaning right moves the hips toward the inside of the turn (their local x falls).
    EXPECT_LT(bike->transform().inverseTransformPoint(bac->hipTarget_rig->position()).x, -0.01f);
    EXPECT_GT(bac->getComponent<BikerRigReferences>()->headRig->weight, 0);
}

TEST_F(PoseTest, HintPosesSwitchInAFifthOfASecondAndAddByWeight) {
    GameObject* root = GameObject::create("Rider");
    auto* refs = root->addComponent<BikerRigReferences>();
    Transform* knee = &GameObject::create("KneeHint", &root->transform())->transform();
    knee->setLocalPosition({0, 0.5f, 0.4f});
    refs->rightLegHint = knee;
    auto* poses = root->addComponent<BikerPoseSystem>();
    auto* rig = root->addComponent<BikerRigSystem>();
    BikerRigSystem::RigHintPose a, b, off;
    a.overrideRightLegHint = true;
    a.rightLegHintPosOffset = {0.1f, 0, 0};
    b.overrideRightLegHint = true;
    b.rightLegHintPosOffset = {0, 0.1f, 0};
    off.rightLegHintPosOffset = {5, 5, 5};  // no override flag: no effect
    rig->poses = {a, b, off};
    // Runs with no active index, so the knee hint's own position becomes the base the offsets are
    // added to.
    frames(1);
    // The hint layer has no index of its own: it follows the one in the pose system on the same
    // object.
    poses->activePoseIndex = 0;
    seconds(0.5f);
    EXPECT_NEAR(knee->localPosition().x, 0.1f, 1e-4f);
    poses->activePoseIndex = 1;
    frames(5);  // halfway: both at 0.5
    EXPECT_NEAR(rig->poses[0].blendProgress, 0.5f, 0.03f);
    // Both offsets count half here: x is 0.5 * 0.1 = 0.05, and y is 0.5 + 0.5 * 0.1 = 0.55.
    EXPECT_NEAR(knee->localPosition().x, 0.05f, 0.005f);
    EXPECT_NEAR(knee->localPosition().y, 0.55f, 0.005f);
    frames(5);
    // After ten frames the blends have reached their ends exactly, so plain equality is enough.
    EXPECT_EQ(rig->poses[0].blendProgress, 0);
    EXPECT_EQ(rig->poses[1].blendProgress, 1);
    poses->activePoseIndex = 2;
    seconds(0.5f);
    EXPECT_LT((knee->localPosition() - Vector3{0, 0.5f, 0.4f}).magnitude(), 1e-5f);
    // Resets the blend at once, without waiting for it to fade.
    rig->KembalikanKeAsli();
    EXPECT_EQ(rig->poses[2].blendProgress, 0);
}

TEST_F(PoseTest, ExtraBaseOffsetsAddToTheAnchorsBaseWithoutBuildingUp) {
    GameObject* root = GameObject::create("Motor");
    auto* at = root->addComponent<BikerAnimationTargets>();
    Transform* hand = &GameObject::create("leftHandTarget", &root->transform())->transform();
    hand->setLocalPosition({-0.3f, 1, 0.4f});
    at->leftHandTarget = hand;
    root->addComponent<BikerAnimationController>();
    root->addComponent<BikerPoseSystem>();
    frames(1);
    BikerPoseSystem::SetExtraBase(hand, {0, -0.1f, 0});
    // Ten frames with -0.1 must still give 1 - 0.1 = 0.9. Adding the offset to the current
    // position each frame would have brought the hand down to 0.
    frames(10);
    EXPECT_LT((hand->localPosition() - Vector3{-0.3f, 0.9f, 0.4f}).magnitude(), 1e-5f);
    BikerPoseSystem::SetExtraBase(hand, {0, 1e-5f, 0});  // tiny: removed
    frames(1);
    EXPECT_LT((hand->localPosition() - Vector3{-0.3f, 1, 0.4f}).magnitude(), 1e-5f);
    // A removed offset reads back as zero, so callers need not ask whether one exists.
    EXPECT_EQ(BikerPoseSystem::ExtraBase(hand).sqrMagnitude(), 0);
}

// Seats hinge at their front end, turned half round so opening lifts the rear: the rider's
// hips still sit over the seat's mount, a little behind its middle, not over the hinge.
TEST_F(PoseTest, OnEveryShippedBikeTheRiderSitsOverTheSeatNotItsFrontHinge) {
    for (const char* file : {"Beat", "Cbr250rr", "JupiterZ", "RxKing"}) {
        GameObject* bike = catalogueBike(file);
        ASSERT_NE(bike, nullptr) << file;
        Transform* jok = bike->transform().findDeep("Jok");
        ASSERT_NE(jok, nullptr) << file;
        Transform* mount = nullptr;
        // Takes the first child whose name starts with Mount_Jok; the loop ends as soon as one is
        // found.
        for (std::size_t i = 0; i < jok->childCount() && !mount; ++i)
            if (jok->getChild(i)->gameObject().name().starts_with("Mount_Jok")) mount = jok->getChild(i);
        ASSERT_NE(mount, nullptr) << file;
        auto* targets = bike->getComponentInChildren<BikerAnimationTargets>(true);
        ASSERT_NE(targets, nullptr) << file;
        // All three points are brought into the bike's own space, so z runs along the bike
        // wherever it stands. The hips must be 0.02 behind the mount, give or take 0.01, and the
        // hinge more than 0.1 ahead of it.
        const Vector3 hip = bike->transform().inverseTransformPoint(targets->hipIdleTarget->position());
        const Vector3 seat = bike->transform().inverseTransformPoint(mount->position());
        const Vector3 hinge = bike->transform().inverseTransformPoint(jok->position());
        EXPECT_NEAR(hip.z, seat.z - 0.02f, 0.01f) << file;
        EXPECT_GT(hinge.z, seat.z + 0.1f) << file << ": the hinge is at the seat's front";
        destroyImmediate(bike);
    }
}
