/*
 * Poses small hierarchies, runs the limb solver or the rig constraints on them and compares world
 * positions and directions with values worked out by hand. The first tests call TwoBoneIk::solve
 * directly on a three-joint arm. The middle ones put constraints on children of a Rig, add that
 * Rig to a RigBuilder as a layer and call evaluate() themselves. The last two spawn a whole
 * figure, one stepped by the frame loop, the other by the animator with IK callbacks. Constraints
 * blend from the pose they find, so the start pose has to be set again wherever an earlier
 * evaluation would leak into the next.
 */
#include "AnimFixture.h"
#include "platform/anim/MultiAimConstraint.h"
#include "platform/anim/MultiParentConstraint.h"
#include "platform/anim/MultiRotationConstraint.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigBuilder.h"
#include "platform/anim/TestFigure.h"
#include "platform/anim/TwoBoneIKConstraint.h"
#include "platform/anim/TwoBoneIk.h"
#include "platform/math/Mathf.h"

using namespace zup;
using namespace zup::test;

namespace {

// An arm along +x from the origin: upper 0.3, lower 0.25.
struct Chain {
    // The three joints are nested, mid under root and tip under mid, so turning the root carries
    // the other two along.
    Transform* root;
    Transform* mid;
    Transform* tip;
};

Chain chain() {
    GameObject* a = GameObject::create("upper");
    GameObject* b = GameObject::create("lower", &a->transform());
    GameObject* c = GameObject::create("hand", &b->transform());
    b->transform().setLocalPosition({0.3f, 0, 0});
    c->transform().setLocalPosition({0.25f, 0, 0});
    // A slight bend so the limb has a plane of its own.
    b->transform().setLocalRotation(Quaternion::euler(0, -10, 0));
    return {&a->transform(), &b->transform(), &c->transform()};
}

// Measured bone by bone, so the sum stays 0.3 + 0.25 = 0.55 however the arm is bent. It is the
// limit of the reach, not the present distance from shoulder to hand.
float boneLengths(const Chain& c) {
    return Vector3::distance(c.root->position(), c.mid->position()) + Vector3::distance(c.mid->position(), c.tip->position());
}

}  // namespace

TEST_F(AnimTest, TwoBoneIkReachesReachableTargetsExactly) {
    // The arm can reach distances from 0.3 - 0.25 = 0.05 to 0.3 + 0.25 = 0.55. These targets lie
    // between about 0.12 and 0.5 from the shoulder, so an exact hit is possible for each,
    // including the folded pose and the one straight behind.
    const Vector3 targets[] = {{0.4f, 0, 0}, {0.2f, 0.3f, 0.1f}, {-0.1f, -0.2f, 0.35f}, {0.05f, 0.1f, 0.05f}, {0, 0, -0.5f}};
    for (const Vector3& t : targets) {
        Chain c = chain();
        // No weights are set here, so the test also relies on a default goal pulling the tip all
        // the way to the target.
        TwoBoneIkGoal goal;
        goal.targetPosition = t;
        ASSERT_TRUE(TwoBoneIk::solve(*c.root, *c.mid, *c.tip, goal));
        expectNear(c.tip->position(), t, 1e-4f);
        // Bones keep their lengths.
        EXPECT_NEAR(Vector3::distance(c.root->position(), c.mid->position()), 0.3f, 1e-5f);
        EXPECT_NEAR(Vector3::distance(c.mid->position(), c.tip->position()), 0.25f, 1e-5f);
    }
}

TEST_F(AnimTest, TwoBoneIkStretchesAtMostToFullLengthTowardFarTargets) {
    Chain c = chain();
    TwoBoneIkGoal goal;
    // About 2.24 from the shoulder, four times the arm's length. The best answer is a straight arm
    // pointing at the target, so the checks are on length and direction, not on position.
    goal.targetPosition = {0.0f, 2.0f, 1.0f};
    TwoBoneIk::solve(*c.root, *c.mid, *c.tip, goal);
    const Vector3 reach = c.tip->position() - c.root->position();
    EXPECT_NEAR(reach.magnitude(), 0.55f, 1e-3f);
    EXPECT_LE(reach.magnitude(), boneLengths(c) + 1e-5f);
    expectNear(reach.normalized(), goal.targetPosition.normalized(), 1e-3f);
}

TEST_F(AnimTest, TwoBoneIkBendsTowardTheHint) {
    for (float side : {1.0f, -1.0f}) {
        Chain c = chain();
        TwoBoneIkGoal goal;
        // Sides of 0.3, 0.25 and 0.35 put the elbow about 0.214 along x and 0.21 away from that
        // axis. The bound of 0.15 leaves some slack, and multiplying y by side lets one check
        // serve both hints.
        goal.targetPosition = {0.35f, 0, 0};
        goal.hintPosition = {0.2f, side, 0};
        goal.hintWeight = 1;
        TwoBoneIk::solve(*c.root, *c.mid, *c.tip, goal);
        expectNear(c.tip->position(), goal.targetPosition, 1e-4f);
        // The elbow lies in the plane of the hint, on its side.
        EXPECT_GT(c.mid->position().y * side, 0.15f);
        // The arm starts out bent in the xz plane, while target and hint both have z = 0. The
        // elbow can only end here if the solver swings the limb's plane round to the hint.
        EXPECT_NEAR(c.mid->position().z, 0, 1e-3f);
    }
    // Half the position weight goes halfway from the animated tip to the target.
    Chain c = chain();
    // Read before solving, because the solver moves the tip. The blended goal is near (0.373,
    // 0.15, 0.022), about 0.4 from the shoulder, so reach does not limit the result.
    const Vector3 start = c.tip->position();
    TwoBoneIkGoal goal;
    goal.targetPosition = {0.2f, 0.3f, 0};
    goal.positionWeight = 0.5f;
    TwoBoneIk::solve(*c.root, *c.mid, *c.tip, goal);
    expectNear(c.tip->position(), Vector3::lerp(start, goal.targetPosition, 0.5f), 1e-4f);
}

TEST_F(AnimTest, AimConstraintTurnsByWeightAndWithinLimits) {
    GameObject* rigRoot = GameObject::create("figure");
    auto* builder = rigRoot->addComponent<RigBuilder>();
    GameObject* head = GameObject::create("head", &rigRoot->transform());
    GameObject* rig = GameObject::create("rig", &rigRoot->transform());
    // The layer is added while the rig is still empty. The constraint created under it further
    // down must be picked up all the same when evaluate() runs.
    builder->addLayer(rig->addComponent<Rig>());
    GameObject* left = GameObject::create("left");
    GameObject* right = GameObject::create("right");
    left->transform().setPosition({-5, 0, 0});
    right->transform().setPosition({5, 0, 5});
    auto* aim = GameObject::create("aim", &rig->transform())->addComponent<MultiAimConstraint>();
    aim->constrainedObject = &head->transform();
    aim->sourceObjects = {{&left->transform(), 1}};

    // Limits are in degrees of turn away from the rest direction, and forward is the direction
    // expected after one evaluation.
    struct Case { float weight; float leftW, rightW; float minL, maxL; Vector3 forward; };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {1, 1, 0, -180, 180, {-1, 0, 0}},
        {0.5f, 1, 0, -180, 180, {-s, 0, s}},   // half of a 90 degree turn
        {1, 1, 1, -180, 180, {0, 0, 1}},       // halfway between -90 and +45: -22.5
        {1, 1, 0, -45, 45, {-s, 0, s}},        // held at 45 degrees
        {0, 1, 0, -180, 180, {0, 0, 1}},
    };
    for (const Case& k : cases) {
        // Without this each row would start from the last row's result. The half weight row would
        // turn from the wrong place, and the zero weight row, which expects no turn at all, would
        // keep the old one.
        head->transform().setRotation(Quaternion::identity());
        aim->weight = k.weight;
        // Seen from the head at the origin, left is at -90 degrees and right at +45. With equal
        // weights the mean of the two positions would be (0, 0, 2.5), straight ahead, so -22.5
        // comes out only if directions are blended instead of positions.
        aim->sourceObjects = {{&left->transform(), k.leftW}, {&right->transform(), k.rightW}};
        aim->minLimit = k.minL;
        aim->maxLimit = k.maxL;
        builder->evaluate();
        // True for the row with two sources only. Its expected direction is computed here from the
        // angle, and the forward in its table row is not read.
        if (k.leftW == 1 && k.rightW == 1) {
            const float a = -22.5f * Mathf::Deg2Rad;
            expectNear(head->transform().forward(), {std::sin(a), 0, std::cos(a)}, 1e-3f);
        } else {
            expectNear(head->transform().forward(), k.forward, 1e-3f);
        }
    }
    // Switched off by class name, as the game does.
    auto* byName = dynamic_cast<Behaviour*>(aim->gameObject().getComponentByName("MultiAimConstraint"));
    ASSERT_EQ(byName, aim);
    byName->setEnabled(false);
    head->transform().setRotation(Quaternion::identity());
    // The last row left the weight at 0, which would keep the head still by itself. At full
    // weight, a still head shows that the disabled constraint was skipped.
    aim->weight = 1;
    builder->evaluate();
    expectNear(head->transform().forward(), {0, 0, 1});
}

TEST_F(AnimTest, AimConstraintHoldsItsUpTowardTheChosenUp) {
    GameObject* rigRoot = GameObject::create("figure");
    auto* builder = rigRoot->addComponent<RigBuilder>();
    GameObject* head = GameObject::create("head", &rigRoot->transform());
    GameObject* rig = GameObject::create("rig", &rigRoot->transform());
    builder->addLayer(rig->addComponent<Rig>());
    GameObject* target = GameObject::create("target");
    // Straight ahead of the head, so aiming needs no turn and the rows differ only in the roll
    // about z.
    target->transform().setPosition({0, 0, 5});
    GameObject* rolled = GameObject::create("rolled");
    rolled->transform().setRotation(Quaternion::euler(0, 0, 30));
    auto* aim = GameObject::create("aim", &rig->transform())->addComponent<MultiAimConstraint>();
    aim->constrainedObject = &head->transform();
    aim->sourceObjects = {{&target->transform(), 1}};

    const Vector3 rolledUp = Quaternion::euler(0, 0, 30) * Vector3::up();
    const Vector3 startUp = Quaternion::euler(0, 0, -50) * Vector3::up();
    struct Case { AimWorldUp mode; GameObject* object; Vector3 vector; Vector3 up; };
    const Case cases[] = {
        {AimWorldUp::None, nullptr, Vector3::up(), startUp},             // the up stays as it was
        {AimWorldUp::SceneUp, rolled, Vector3::right(), Vector3::up()},  // object and vector unused
        {AimWorldUp::ObjectRotationUp, rolled, Vector3::up(), rolledUp},
        {AimWorldUp::ObjectRotationUp, nullptr, Vector3::right(), Vector3::right()},
    };
    for (const Case& k : cases) {
        // The start roll of -50 degrees matches none of the other expected ups, so a mode that
        // leaves the roll alone cannot pass for one that sets it.
        head->transform().setRotation(Quaternion::euler(0, 0, -50));
        aim->worldUpType = k.mode;
        // Without an object the vector counts as a world direction. With one, the object's
        // rotation is applied to it first, which turns up into rolledUp for the object rolled by
        // 30 degrees.
        aim->worldUpObject = k.object ? &k.object->transform() : nullptr;
        aim->worldUpVector = k.vector;
        builder->evaluate();
        expectNear(head->transform().forward(), {0, 0, 1}, 1e-3f);
        expectNear(head->transform().up(), k.up, 1e-3f);
    }
}

TEST_F(AnimTest, ParentAndRotationConstraintsFollowWeightedSources) {
    GameObject* figure = GameObject::create("figure");
    auto* builder = figure->addComponent<RigBuilder>();
    GameObject* hips = GameObject::create("hips", &figure->transform());
    GameObject* rig = GameObject::create("rig", &figure->transform());
    Rig* r = rig->addComponent<Rig>();
    builder->addLayer(r);
    GameObject* a = GameObject::create("a");
    GameObject* b = GameObject::create("b");
    auto* parent = GameObject::create("parent", &rig->transform())->addComponent<MultiParentConstraint>();
    parent->constrainedObject = &hips->transform();
    // The hips should land on the blended source itself. Keeping an offset would preserve their
    // start pose relative to the sources.
    parent->maintainOffset = false;
    parent->sourceObjects = {{&a->transform(), 1}, {&b->transform(), 1}};
    a->transform().setPositionAndRotation({2, 0, 0}, Quaternion::euler(0, 90, 0));
    b->transform().setPositionAndRotation({0, 0, 4}, Quaternion::identity());

    // Equal weights give the midpoint of (2, 0, 0) and (0, 0, 4), which is (1, 0, 2), and half of
    // the 90 degree turn.
    builder->evaluate();
    expectNear(hips->transform().position(), {1, 0, 2});
    EXPECT_NEAR(hips->transform().eulerAngles().y, 45, 1e-2f);

    hips->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
    parent->weight = 0.5f;
    // Now a alone counts, so the full result would be (2, 0, 0) at 90 degrees, and the
    // constraint's weight of 0.5 goes half the way there from the reset pose.
    parent->sourceObjects[1].weight = 0;
    builder->evaluate();
    expectNear(hips->transform().position(), {1, 0, 0});
    EXPECT_NEAR(hips->transform().eulerAngles().y, 45, 1e-2f);

    // The rig's weight scales its constraints; an inactive layer does nothing.
    hips->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
    parent->weight = 1;
    // The weights multiply: 1 * 0.25 takes the hips a quarter of the way to (2, 0, 0).
    r->weight = 0.25f;
    builder->evaluate();
    expectNear(hips->transform().position(), {0.5f, 0, 0});
    builder->layers[0].active = false;
    hips->transform().setPositionAndRotation({0, 0, 0}, Quaternion::identity());
    builder->evaluate();
    expectNear(hips->transform().position(), {0, 0, 0});
    builder->layers[0].active = true;
    r->weight = 1;

    // With an offset kept, the object stays put at first and then moves with the source.
    parent->setEnabled(false);
    GameObject* spine = GameObject::create("spine", &figure->transform());
    spine->transform().setRotation(Quaternion::euler(10, 0, 0));
    auto* rot = GameObject::create("rot", &rig->transform())->addComponent<MultiRotationConstraint>();
    rot->constrainedObject = &spine->transform();
    rot->sourceObjects = {{&b->transform(), 1}};
    builder->evaluate();
    EXPECT_NEAR(spine->transform().eulerAngles().x, 10, 1e-2f);
    // The first evaluation ran with b unturned, when the offset from b to the spine was just the
    // 10 degree pitch. Turning b now must give b's rotation times that offset. The order of the
    // product matters, since the pitch is relative to the source.
    b->transform().setRotation(Quaternion::euler(0, 30, 0));
    builder->evaluate();
    EXPECT_TRUE(spine->transform().rotation() == Quaternion::euler(0, 30, 0) * Quaternion::euler(10, 0, 0));
}

TEST_F(AnimTest, ConstraintsSolveInFixedOrderByKind) {
    // The IK comes first in the hierarchy but must see the hips the parent constraint moved.
    GameObject* figure = GameObject::create("figure");
    auto* builder = figure->addComponent<RigBuilder>();
    Chain c = chain();
    c.root->setParent(&figure->transform());
    GameObject* rig = GameObject::create("rig", &figure->transform());
    builder->addLayer(rig->addComponent<Rig>());
    GameObject* target = GameObject::create("target");
    // About 3.3 from the origin, far beyond the arm's 0.55, but only about 0.36 from (3, 0, 0),
    // where the root is going. Solving the IK before the move would leave the hand short of the
    // target.
    target->transform().setPosition({3.3f, 0.2f, 0});
    auto* ik = GameObject::create("ik", &rig->transform())->addComponent<TwoBoneIKConstraint>();
    ik->setupFromTip(*c.tip);
    ik->target = &target->transform();
    GameObject* mover = GameObject::create("mover");
    mover->transform().setPosition({3, 0, 0});
    auto* parent = GameObject::create("parent", &rig->transform())->addComponent<MultiParentConstraint>();
    parent->constrainedObject = c.root;
    parent->maintainOffset = false;
    // Only the position is taken from the mover, so the upper arm's rotation is left to the IK.
    parent->constrainRotation = false;
    parent->sourceObjects = {{&mover->transform(), 1}};
    builder->evaluate();
    expectNear(c.root->position(), {3, 0, 0});
    expectNear(c.tip->position(), target->transform().position(), 1e-4f);
    EXPECT_EQ(ik->typeName(), "TwoBoneIKConstraint");
}

TEST_F(AnimTest, FigureRigPutsHandsAndFeetOnTargetsEveryFrame) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    TestFigure::LimbRig rig = TestFigure::addLimbRig(*figure);
    ASSERT_NE(rig.leftHand, nullptr);
    auto* animator = figure->getComponent<Animator>();
    // Keeps the figure moving, so the clip changes the limbs under the constraints from frame to
    // frame.
    animator->setFloat("Speed", 1.5f);
    for (int frame = 0; frame < 20; ++frame) {
        // The targets are placed before the frame runs and the bones read after it. The hand
        // target climbs from 1.1 to 1.29 over the 20 frames, so a result that lags by one frame
        // would be 0.01 off, ten times the tolerance.
        rig.leftHandTarget->setPosition({-0.3f, 1.1f + 0.01f * frame, 0.3f});
        rig.rightFootTarget->setPosition({0.15f, 0.15f, 0.2f});
        rig.lookTarget->setPosition({2, 1.6f, 2});
        FrameLoop::runFrames(1, 1.0f / 60);
        expectNear(animator->boneTransform(HumanBone::LeftHand)->position(), rig.leftHandTarget->position(), 1e-3f);
        expectNear(animator->boneTransform(HumanBone::RightFoot)->position(), rig.rightFootTarget->position(), 1e-3f);
    }
    // The knee bends to its hint's side of the hip-to-foot line.
    const Vector3 hip = animator->boneTransform(HumanBone::RightUpperLeg)->position();
    const Vector3 line = rig.rightFootTarget->position() - hip;
    // Removes the part that runs along the limb and leaves the direction in which the knee sticks
    // out. The hint is treated the same way, and a dot product above 0.99 means the two are within
    // about 8 degrees.
    const Vector3 knee = Vector3::projectOnPlane(animator->boneTransform(HumanBone::RightLowerLeg)->position() - hip, line);
    const Vector3 hint = Vector3::projectOnPlane(rig.rightFoot->hint->position() - hip, line);
    EXPECT_GT(Vector3::dot(knee.normalized(), hint.normalized()), 0.99f);
    // The head faces the look target (within its 70 degree limit).
    Transform* head = animator->boneTransform(HumanBone::Head);
    // The aim axis is in the head bone's own space, so the bone's rotation turns it into a world
    // direction before it is compared.
    const Vector3 facing = head->rotation() * rig.head->aimAxis;
    EXPECT_LT(Vector3::angle(facing, rig.lookTarget->position() - head->position()), 1.0f);
}

TEST_F(AnimTest, IkPassGoalsFromTheAnimatorsObject) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    struct Reacher : Behaviour, AnimatorIkReceiver {
        Vector3 goal;
        int calls = 0;
        // Called back from inside animator->evaluate(). The goals have to be set again on every
        // call, because they are used for one pass and then dropped.
        void onAnimatorIK(int layer) override {
            ++calls;
            auto* a = getComponent<Animator>();
            a->setIKPosition(AvatarIKGoal::RightHand, goal);
            a->setIKPositionWeight(AvatarIKGoal::RightHand, 1);
            // One unit straight below the goal, so the elbow should bend downward. The check that
            // the lower arm starts below 1.2, the height of the goal, depends on this.
            a->setIKHintPosition(AvatarIKHint::RightElbow, goal + Vector3{0, -1, 0});
            a->setIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
        }
    };
    auto* reacher = figure->addComponent<Reacher>();
    reacher->goal = {0.35f, 1.2f, 0.3f};
    auto* animator = figure->getComponent<Animator>();
    animator->evaluate(0.1f);
    EXPECT_EQ(reacher->calls, 1);  // only the base layer runs an IK pass
    expectNear(animator->boneTransform(HumanBone::RightHand)->position(), reacher->goal, 1e-3f);
    EXPECT_LT(animator->boneTransform(HumanBone::RightLowerArm)->position().y, 1.2f);
    // Look-at turns the head toward a point beside the figure.
    struct Looker : Behaviour, AnimatorIkReceiver {
        void onAnimatorIK(int) override {
            auto* a = getComponent<Animator>();
            a->setLookAtPosition({-3, 1.6f, 1});
            a->setLookAtWeight(1, 0, 1, 0, 0);
        }
    };
    Transform* head = animator->boneTransform(HumanBone::Head);
    const Vector3 before = head->forward();
    figure->addComponent<Looker>();
    // No time passes, so the clip pose stays the same and the change in the head's direction comes
    // from the look-at. The 30 degree check makes sure the head was not facing that way already.
    animator->evaluate(0);
    const Vector3 facing = head->forward();  // the figure's head bones rest facing +z
    EXPECT_LT(Vector3::angle(facing, Vector3{-3, 1.6f, 1} - head->position()), 1.0f);
    EXPECT_GT(Vector3::angle(facing, before), 30.0f);

    // Goals last one pass: without the receiver the hand goes back to the clip.
    reacher->setEnabled(false);
    animator->evaluate(0.1f);
    EXPECT_GT(Vector3::distance(animator->boneTransform(HumanBone::RightHand)->position(), reacher->goal), 0.1f);
}
