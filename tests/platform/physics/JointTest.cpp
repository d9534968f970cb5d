#include "PhysicsTestScene.h"

#include <cmath>

namespace zup::test {
namespace {

using JointTest = PhysicsScene;

constexpr float kRadToDeg = 57.29577951308232f;

/// Largest angle (degrees) between neighbouring links' down axes over the run, and the largest anchor gap.
struct ChainResult {
    float worstBend = 0;
    float worstGap = 0;
};

ChainResult swingChain(JointTest& t, PhysicsWorld& world, float swingLimit) {
    // Four 0.5 m links hanging along -y from a world anchor at y = 10.
    std::vector<RigidBody*> links;
    RigidBody* previous = nullptr;
    for (int i = 0; i < 4; ++i) {
        const Vector3 centre{0, 10 - 0.25f - 0.5f * static_cast<float>(i), 0};
        t.bodies.push_back(std::make_unique<RigidBody>(world, PhysicsPose{centre, Quaternion::identity()}));
        RigidBody& link = *t.bodies.back();
        t.colliders.push_back(std::make_unique<Collider>(world, ColliderShape::capsule(0.08f, 0.5f),
                                                         PhysicsPose{centre, Quaternion::identity()}, &link));
        JointFrame frame;
        frame.anchor = {0, 0.25f, 0};  // top of the link
        frame.axis = {0, -1, 0};       // twist along the chain
        frame.swingAxis = {1, 0, 0};
        t.joints.push_back(std::make_unique<Joint>(JointKind::Character, link, previous, frame));
        t.joints.back()->setTwistLimits(-15, 15);
        t.joints.back()->setSwingLimits(swingLimit, swingLimit);
        links.push_back(&link);
        previous = &link;
    }
    // A hard sideways kick to the tip, and a spin.
    links.back()->addForce({6, 0, 3}, ForceMode::VelocityChange);
    links.back()->addTorque({0, 20, 0}, ForceMode::VelocityChange);
    ChainResult result;
    for (int step = 0; step < 150; ++step) {
        world.step(kStep);
        for (size_t i = 1; i < links.size(); ++i) {
            const Vector3 upper = links[i - 1]->rotation() * Vector3::down();
            const Vector3 lower = links[i]->rotation() * Vector3::down();
            result.worstBend = std::max(result.worstBend, Vector3::angle(upper, lower));
            const Vector3 bottomOfUpper = links[i - 1]->pose().position + links[i - 1]->rotation() * Vector3{0, -0.25f, 0};
            const Vector3 topOfLower = links[i]->pose().position + links[i]->rotation() * Vector3{0, 0.25f, 0};
            result.worstGap = std::max(result.worstGap, (bottomOfUpper - topOfLower).magnitude());
        }
    }
    return result;
}

TEST_F(JointTest, CharacterJointChainHoldsItsLimits) {
    const ChainResult limited = swingChain(*this, world, 20);
    // Swing of 20 about both axes bends at most acos(cos 20 cos 20) = 27.96 degrees.
    EXPECT_LT(limited.worstBend, 27.96f + 3.0f);
    EXPECT_LT(limited.worstGap, 0.05f);
    // The same kick with wide limits bends much further, so the limits did the holding.
    const ChainResult loose = swingChain(*this, world, 85);
    EXPECT_GT(loose.worstBend, 60.0f);
}

// A limb pulled far off its socket: with projection it is back on the anchor after one step;
// without, the solver only closes part of the gap.
TEST_F(JointTest, ProjectionPutsAFarPulledBodyBackOnItsAnchor) {
    auto gapAfterPull = [&](bool projection) {
        RigidBody& socket = addShapedBody(ColliderShape::sphere(0.1f), {projection ? 0.0f : 5.0f, 5, 0}, 1.0f);
        socket.setMotion(BodyMotion::Kinematic);
        RigidBody& limb = addShapedBody(ColliderShape::sphere(0.1f), {projection ? 0.0f : 5.0f, 4.5f, 0}, 1.0f);
        JointFrame frame;
        frame.anchor = {0, 0.5f, 0};
        joints.push_back(std::make_unique<Joint>(JointKind::Character, limb, &socket, frame));
        Joint& j = *joints.back();
        j.setProjection(projection, 0.1f);
        EXPECT_EQ(j.projection(), projection);
        limb.setPose({limb.position() + Vector3{1.5f, 0, 0}, Quaternion::identity()});
        world.step(kStep);
        const Vector3 anchor = limb.pose().position + limb.rotation() * frame.anchor;
        return (anchor - socket.position()).magnitude();
    };
    EXPECT_LT(gapAfterPull(true), 0.01f);
    EXPECT_GT(gapAfterPull(false), 0.1f);
}

TEST_F(JointTest, PreprocessingIsOnUntilSwitchedOffAndBadDistancesAreRefused) {
    RigidBody& a = addShapedBody(ColliderShape::sphere(0.1f), {0, 5, 0}, 1.0f);
    RigidBody& b = addShapedBody(ColliderShape::sphere(0.1f), {0, 4.5f, 0}, 1.0f);
    joints.push_back(std::make_unique<Joint>(JointKind::Character, b, &a, JointFrame{}));
    Joint& j = *joints.back();
    EXPECT_TRUE(j.preprocessing());
    EXPECT_FALSE(j.projection());
    j.setPreprocessing(false);
    EXPECT_FALSE(j.preprocessing());
    j.setProjection(true, -1);
    EXPECT_TRUE(j.projection());
    EXPECT_FLOAT_EQ(j.projectionDistance(), 0.1f);
}

TEST_F(JointTest, HingeLimitsAndMotor) {
    // A 2 m bar hinged at its end to the world, lying along +x so gravity swings it down about z.
    auto makeBar = [&](float z) -> RigidBody& {
        RigidBody& bar = addShapedBody(ColliderShape::box({2, 0.1f, 0.1f}), {1, 5, z});
        JointFrame frame;
        frame.anchor = {-1, 0, 0};
        frame.axis = {0, 0, 1};
        frame.swingAxis = {1, 0, 0};
        joints.push_back(std::make_unique<Joint>(JointKind::Hinge, bar, nullptr, frame));
        return bar;
    };
    RigidBody& limited = makeBar(0);
    joints.back()->setHingeLimits(-30, 30);
    Joint& limitedJoint = *joints.back();
    RigidBody& free = makeBar(3);
    RigidBody& driven = makeBar(6);
    driven.setUseGravity(false);
    joints.back()->setHingeMotor(90, 1000);
    run(100);
    auto droop = [](const RigidBody& bar) {
        const Vector3 along = bar.rotation() * Vector3::right();
        return std::atan2(-along.y, along.x) * kRadToDeg;
    };
    EXPECT_NEAR(droop(limited), 30.0f, 3.0f);
    EXPECT_GT(droop(free), 60.0f);
    EXPECT_GT(std::fabs(driven.angularVelocity().z), 1.3f) << "about 90 deg/s = 1.57 rad/s";
    EXPECT_LT(std::fabs(driven.angularVelocity().z), 1.8f);
    LogCapture log;
    limitedJoint.setHingeLimits(10, -10);
    EXPECT_TRUE(log.contains("min is above max"));
}

TEST_F(JointTest, AnchorStaysPutWhenTheCentreOfMassMoves) {
    world.setGravity({});
    RigidBody& arm = addBody({0, 5, 0});
    JointFrame frame;
    frame.axis = {0, 0, 1};
    joints.push_back(std::make_unique<Joint>(JointKind::Hinge, arm, nullptr, frame));
    // A part added after the joint moves the centre of mass 2 m along x.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::sphere(0.5f),
                                                   PhysicsPose{{2, 5, 0}, Quaternion::identity()}, &arm));
    ASSERT_NEAR(arm.worldCenterOfMass().x, 2.0f, 1e-4f);
    world.setGravity({0, -9.81f, 0});
    float lowest = 5;
    for (int i = 0; i < 100; ++i) {
        world.step(kStep);
        lowest = std::min(lowest, arm.worldCenterOfMass().y);
        // Still hinged at its origin: it swings about (0, 5, 0) on a 2 m arm.
        ASSERT_NEAR((arm.position() - Vector3{0, 5, 0}).magnitude(), 0.0f, 0.03f) << i;
        ASSERT_NEAR((arm.worldCenterOfMass() - Vector3{0, 5, 0}).magnitude(), 2.0f, 0.03f) << i;
    }
    EXPECT_LT(lowest, 3.1f) << "it swung through the bottom";
}

TEST_F(JointTest, BreakForceBreaksOnceAndReportsIt) {
    RigidBody& weak = addShapedBody(ColliderShape::box({0.5f, 0.5f, 0.5f}), {0, 5, 0}, 2.0f);
    joints.push_back(std::make_unique<Joint>(JointKind::Fixed, weak, nullptr, JointFrame{}));
    Joint& weakJoint = *joints.back();
    weakJoint.setBreakForce(5);  // less than the 19.6 N it has to hold
    RigidBody& strong = addShapedBody(ColliderShape::box({0.5f, 0.5f, 0.5f}), {3, 5, 0}, 2.0f);
    joints.push_back(std::make_unique<Joint>(JointKind::Fixed, strong, nullptr, JointFrame{}));
    Joint& strongJoint = *joints.back();
    strongJoint.setBreakForce(500);
    std::vector<Joint*> broken;
    world.setJointBreakHandler([&](Joint& j, float) { broken.push_back(&j); });
    run(50);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], &weakJoint);
    EXPECT_TRUE(weakJoint.isBroken());
    EXPECT_FALSE(strongJoint.isBroken());
    EXPECT_LT(weak.position().y, 3.0f);
    EXPECT_NEAR(strong.position().y, 5.0f, 0.02f);
    EXPECT_NEAR(strongJoint.currentForce().y, 2.0f * 9.81f, 1.0f) << "holding the body's weight";
}

TEST_F(JointTest, FixedJointCarriesAConnectedBodyAndSurvivesItsDestruction) {
    world.setGravity({});
    RigidBody& a = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0});
    RigidBody& b = addShapedBody(ColliderShape::box({1, 1, 1}), {1.5f, 0, 0});
    JointFrame frame;
    frame.anchor = {-0.75f, 0, 0};
    joints.push_back(std::make_unique<Joint>(JointKind::Fixed, b, &a, frame));
    a.setVelocity({0, 2, 0});
    run(25);
    // The pair turns as one piece: same rotation, same spacing.
    EXPECT_NEAR((b.position() - a.position()).magnitude(), 1.5f, 0.02f);
    EXPECT_LT(Quaternion::angle(a.rotation(), b.rotation()), 1.0f);
    EXPECT_GT(Quaternion::angle(a.rotation(), Quaternion::identity()), 10.0f) << "pushed off-centre, it spins";
    // Destroying a joined body leaves the joint broken, not dangling.
    bodies.erase(bodies.begin());
    EXPECT_TRUE(joints.back()->isBroken());
    EXPECT_EQ(joints.back()->connectedBody(), nullptr);
    run(2);
}

}  // namespace
}  // namespace zup::test
