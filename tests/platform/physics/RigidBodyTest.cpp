/*
 * Steps rigid bodies through a physics world at a fixed time step and compares their velocity,
 * pose and sleep state with figures worked out by hand. The shared scene fixture supplies the
 * world and the helpers that add bodies and colliders, while run() advances the world by a number
 * of steps. Many tests clear gravity, and some also angular drag, so that one effect can be
 * measured alone. Forces are queued until the next step, so a test adds them, steps, and only then
 * reads the result.
 */
#include "PhysicsTestScene.h"

#include <cmath>

namespace zup::test {
namespace {

using RigidBodyTest = PhysicsScene;

TEST_F(RigidBodyTest, FallsAtTheRateOfGravity) {
    RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {0, 100, 0});
    run(50);
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n (n + 1) / 2 (n = 50, g = -9.81, dt = 0.02).
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    // With n = 50 the sum is 50 * 51 / 2 = 1275 and dt^2 is 0.0004, so the drop is about 5.003 m.
    // The textbook g t^2 / 2 gives 4.905 m, which the tolerance would reject, so this pins the
    // integration order: velocity first, then position.
    EXPECT_NEAR(body.position().y, 100.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-6f);
}

TEST_F(RigidBodyTest, FollowsWorldGravityAndItsOwnSwitch) {
    world.setGravity({0, -20, 0});
    RigidBody& falling = addShapedBody(ColliderShape::sphere(0.5f), {0, 50, 0});
    RigidBody& floating = addShapedBody(ColliderShape::sphere(0.5f), {5, 50, 0});
    floating.setUseGravity(false);
    run(10);
    // Ten steps of 0.02 s at -20 m/s^2 give -4 m/s.
    EXPECT_NEAR(falling.velocity().y, -4.0f, 1e-4f);
    EXPECT_NEAR(floating.velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(floating.position().y, 50.0f, 1e-6f);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
    world.setGravity({});
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of a 2 kg body pushed with 10
    };
    // Force and Impulse divide by the mass, while Force and Acceleration scale with the step
    // length. For the 2 kg body and a 0.02 s step the four results are 0.1, 0.2, 5 and 10 m/s.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kStep},
        {ForceMode::Acceleration, 10.0f * kStep},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    float x = 0;
    for (const Case& c : cases) {
        RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {x, 0, 0}, 2.0f);
        // Bodies of earlier cases stay in the world, so each new one starts 10 m further along x,
        // where the 0.5 m spheres cannot touch.
        x += 10;
        body.setAngularDrag(0);
        body.addForce({0, 0, 10}, c.mode);
        EXPECT_EQ(body.velocity().z, 0.0f) << "queued until the step";
        world.step(kStep);
        EXPECT_NEAR(body.velocity().z, c.expected, 1e-5f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidBodyTest, AccelerationModeIgnoresMass) {
    world.setGravity({});
    RigidBody& light = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0}, 1.0f);
    RigidBody& heavy = addShapedBody(ColliderShape::box({1, 1, 1}), {5, 0, 0}, 250.0f);
    // A queued push lasts for one step, so it is added again before each one. Over 25 steps, or
    // 0.5 s, 3 m/s^2 builds up 1.5 m/s whatever the mass.
    for (int i = 0; i < 25; ++i) {
        light.addForce({3, 0, 0}, ForceMode::Acceleration);
        heavy.addForce({3, 0, 0}, ForceMode::Acceleration);
        light.addRelativeTorque({0, 2, 0}, ForceMode::Acceleration);
        heavy.addRelativeTorque({0, 2, 0}, ForceMode::Acceleration);
        world.step(kStep);
    }
    EXPECT_NEAR(light.velocity().x, 1.5f, 1e-4f);
    EXPECT_NEAR(heavy.velocity().x, 1.5f, 1e-4f);
    EXPECT_NEAR(light.angularVelocity().y, heavy.angularVelocity().y, 1e-5f);
    // Without damping the spin would reach 2 * 0.5 = 1 rad/s. The loose bound leaves room for
    // angular drag, which this test does not clear, while still proving that the torque acted.
    EXPECT_GT(light.angularVelocity().y, 0.5f);
}

TEST_F(RigidBodyTest, DragScalesVelocityEachStep) {
    world.setGravity({});
    RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {0, 0, 0});
    body.setDrag(2.0f);
    body.setAngularDrag(1.0f);
    body.setVelocity({10, 0, 0});
    body.setAngularVelocity({0, 3, 0});
    world.step(kStep);
    // Drag divides the velocity by 1 + dt * drag: 10 / 1.04 is about 9.615. Multiplying by 1 - dt
    // * drag would give 9.6, which is outside the tolerance.
    EXPECT_NEAR(body.velocity().x, 10.0f / (1.0f + kStep * 2.0f), 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 3.0f / (1.0f + kStep * 1.0f), 1e-4f);
}

TEST_F(RigidBodyTest, AngularSpeedIsCapped) {
    world.setGravity({});
    RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {0, 0, 0});
    body.setAngularDrag(0);
    body.addTorque({0, 100, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    // The push asks for 100 rad/s, but a body whose limit was not set stops at 7.
    EXPECT_NEAR(body.angularVelocity().magnitude(), 7.0f, 1e-4f);
    // The limit can be raised later: the second push would take the spin from 7 to 107, and it is
    // cut to 50.
    body.setMaxAngularVelocity(50);
    body.addTorque({0, 100, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    EXPECT_NEAR(body.angularVelocity().magnitude(), 50.0f, 1e-3f);
}

TEST_F(RigidBodyTest, ForceAtPositionTurnsTheBodyAndPointVelocityFollows) {
    world.setGravity({});
    RigidBody& body = addShapedBody(ColliderShape::box({2, 2, 2}), {0, 0, 0}, 6.0f);
    body.setAngularDrag(0);
    // A 2 m cube of 6 kg has inertia m (a^2 + a^2) / 12 = 4 about every axis.
    EXPECT_NEAR(body.inertiaTensor().y, 4.0f, 1e-3f);
    body.addForceAtPosition({0, 0, 12}, {1, 0, 0}, ForceMode::Impulse);
    world.step(kStep);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-4f);
    // Angular impulse r x J = (1,0,0) x (0,0,12) = (0,-12,0); over inertia 4.
    EXPECT_NEAR(body.angularVelocity().y, -3.0f, 1e-3f);
    const Vector3 c = body.worldCenterOfMass();
    const Vector3 p = c + Vector3{1, 0, 0};
    // A point's velocity is the linear part plus spin x offset. Here that is (0, 0, 2) + (0, -3,
    // 0) x (1, 0, 0) = (0, 0, 5). The offset is taken from the current centre of mass because the
    // step has already moved the body.
    const Vector3 expected = body.velocity() + Vector3::cross(body.angularVelocity(), p - c);
    EXPECT_NEAR((body.getPointVelocity(p) - expected).magnitude(), 0.0f, 1e-5f);
}

TEST_F(RigidBodyTest, CentreOfMassComesFromCollidersOrIsSet) {
    RigidBody& body = addBody({0, 10, 0}, 2.0f);
    // Collider poses are given in world space. With the body at x = 0, equal boxes at 1 and -3 put
    // the centre of mass at their mean, -1.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::box({1, 1, 1}),
                                                   PhysicsPose{{1, 10, 0}, Quaternion::identity()}, &body));
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::box({1, 1, 1}),
                                                   PhysicsPose{{-3, 10, 0}, Quaternion::identity()}, &body));
    EXPECT_NEAR(body.centerOfMass().x, -1.0f, 1e-5f);
    EXPECT_NEAR(body.worldCenterOfMass().x, -1.0f, 1e-5f);
    EXPECT_NEAR(body.position().x, 0.0f, 1e-5f) << "the origin stays put";
    body.setCenterOfMass({0, -0.5f, 0});
    EXPECT_NEAR(body.worldCenterOfMass().y, 9.5f, 1e-5f);
    EXPECT_NEAR(body.position().y, 10.0f, 1e-5f);
    // Resetting drops the explicit centre and returns to the one derived from the colliders.
    body.resetCenterOfMass();
    EXPECT_NEAR(body.centerOfMass().x, -1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, FrozenAxesStayFrozen) {
    world.setGravity({});
    RigidBody& body = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0});
    body.setPose({{0, 0, 0}, Quaternion::angleAxis(90, Vector3::up())});
    // The rotation freeze follows the body's own axes, not the world's, which is why the body is
    // turned before the torque is added.
    body.setConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationZ);
    body.addForce({1, 1, 1}, ForceMode::VelocityChange);
    // Local z is world x after the quarter turn about y: torque about world x must do nothing.
    body.addTorque({5, 5, 0}, ForceMode::VelocityChange);
    run(5);
    EXPECT_NEAR(body.velocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body.position().y, 0.0f, 1e-6f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
    // The body keeps turning about y during the five steps, so the world spin has to be brought
    // into body axes with the current rotation before its z part is read.
    const Vector3 localSpin = Quaternion::inverse(body.rotation()) * body.angularVelocity();
    EXPECT_NEAR(localSpin.z, 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(body.angularVelocity().y), 1.0f);
}

TEST_F(RigidBodyTest, PoseSetIsSeenByQueriesAtOnce) {
    RigidBody& body = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0});
    body.setPose({{20, 0, 0}, Quaternion::identity()});
    // No step runs between setPose and the raycasts, so the queries must see the new pose by
    // themselves. The ray meets the top of the unit box at y = 0.5, and the place the body left
    // must be empty.
    const auto hit = world.raycast(Ray({20, 10, 0}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->body, &body);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
    EXPECT_FALSE(world.raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value());
}

TEST_F(RigidBodyTest, PoseWriterGetsMovedBodiesAfterEachStep) {
    RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {0, 10, 0});
    int calls = 0;
    PhysicsPose last;
    body.setPoseWriter([&](const PhysicsPose& p) {
        ++calls;
        last = p;
    });
    run(3);
    // A moving body reports once per step, and the last pose handed over is the one the body holds
    // after that step.
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(last.position.y, body.position().y, 1e-6f);
    EXPECT_LT(last.position.y, 10.0f);
}

TEST_F(RigidBodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
    world.setGravity({});
    RigidBody& body = addShapedBody(ColliderShape::sphere(0.5f), {0, 0, 0});
    body.setVelocity({10, 0, 0});
    world.step(kStep);
    EXPECT_NEAR(body.interpolatedPose(0.5f).position.x, 0.2f, 1e-5f) << "interpolation off: last pose";
    body.setInterpolation(RigidbodyInterpolation::Interpolate);
    world.step(kStep);
    // The second step moves the body from x = 0.2 to 0.4. A factor of 0.5 gives the midpoint 0.3,
    // and 0 gives the older pose.
    EXPECT_NEAR(body.interpolatedPose(0.5f).position.x, 0.3f, 1e-5f);
    EXPECT_NEAR(body.interpolatedPose(0.0f).position.x, 0.2f, 1e-5f);
}

TEST_F(RigidBodyTest, RestingBodySleepsAndForcesWakeIt) {
    addGround();
    RigidBody& body = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0.5f, 0});
    run(200);
    EXPECT_TRUE(body.isSleeping());
    EXPECT_NEAR(body.position().y, 0.5f, 0.02f);
    body.addForce({0, 10, 0}, ForceMode::VelocityChange);
    // The body wakes as soon as the force is queued, although its velocity changes only in the
    // next step.
    EXPECT_FALSE(body.isSleeping());
    world.step(kStep);
    EXPECT_GT(body.velocity().y, 5.0f);
    body.sleep();
    EXPECT_TRUE(body.isSleeping());
    body.wakeUp();
    EXPECT_FALSE(body.isSleeping());
}

TEST_F(RigidBodyTest, RemovingWhatABodySleepsOnWakesIt) {
    // The platform is 1 m high and centred at 4.5, so its top is at y = 5 and the unit crate rests
    // with its centre at 5.5.
    Collider& platform = addStatic(ColliderShape::box({4, 1, 4}), {{0, 4.5f, 0}, Quaternion::identity()});
    RigidBody& crate = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 5.5f, 0});
    run(200);
    ASSERT_TRUE(crate.isSleeping());
    platform.setEnabled(false);
    // The wake-up must come from disabling the collider itself, since a body left asleep would
    // hang in the air.
    EXPECT_FALSE(crate.isSleeping());
    run(30);
    EXPECT_LT(crate.position().y, 4.5f) << "0.6 s of free fall takes it about 1.8 m down";
}

TEST_F(RigidBodyTest, ContinuousDetectionStopsFastBodiesAtThinWalls) {
    world.setGravity({});
    addStatic(ColliderShape::box({0.1f, 10, 10}), {{5, 0, 0}, Quaternion::identity()});
    struct Case {
        CollisionDetectionMode mode;
        bool passesThrough;
    };
    const Case cases[] = {{CollisionDetectionMode::Discrete, true},
                          {CollisionDetectionMode::Continuous, false},
                          {CollisionDetectionMode::ContinuousSpeculative, false}};
    // Lanes at z = -3, 0 and 3 keep the bullets apart, and all of them lie within the wall's 10 m
    // width.
    float z = -3;
    for (const Case& c : cases) {
        RigidBody& bullet = addShapedBody(ColliderShape::sphere(0.1f), {0, 0, z});
        z += 3;
        bullet.setCollisionDetectionMode(c.mode);
        bullet.setVelocity({300, 0, 0});  // 6 m per step: the 0.1 m wall falls between two steps
        run(3);
        EXPECT_EQ(bullet.position().x > 5.0f, c.passesThrough) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidBodyTest, KinematicMovePushesADynamicBody) {
    world.setGravity({});
    RigidBody& pusher = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0});
    pusher.setMotion(BodyMotion::Kinematic);
    RigidBody& crate = addShapedBody(ColliderShape::box({1, 1, 1}), {1.5f, 0, 0});
    // The target advances 0.05 m per step, which is 2.5 m/s. The faces start 0.5 m apart, so
    // contact comes after about ten steps and the remaining ones push the crate.
    for (int i = 1; i <= 50; ++i) {
        pusher.movePosition({0.05f * static_cast<float>(i), 0, 0});
        world.step(kStep);
    }
    EXPECT_NEAR(pusher.position().x, 2.5f, 1e-5f) << "the kinematic body goes exactly where it is sent";
    EXPECT_GT(crate.position().x, 2.9f) << "and shoves the crate ahead of it";
    EXPECT_GT(crate.velocity().x, 1.0f);
    // Forces do nothing to the kinematic body.
    pusher.addForce({0, 100, 0}, ForceMode::VelocityChange);
    world.step(kStep);
    EXPECT_NEAR(pusher.position().y, 0.0f, 1e-6f);
}

TEST_F(RigidBodyTest, BadValuesAreRejectedWithAWarning) {
    LogCapture log;
    RigidBody& body = addBody({0, 0, 0}, 3.0f);
    body.setMass(0);
    body.setMass(std::nanf(""));
    // Zero and NaN are both refused, so the mass given at creation stays.
    EXPECT_EQ(body.mass(), 3.0f);
    EXPECT_GE(log.count(LogLevel::Warning), 2);
    world.step(0);
    world.step(-1);
    world.step(std::nanf(""));
    EXPECT_TRUE(log.contains("step ignored"));
    body.setVelocity({std::nanf(""), 0, 0});
    // NaN never compares equal, so this check would fail if the value had been stored.
    EXPECT_EQ(body.velocity().x, 0.0f);
}

}  // namespace
}  // namespace zup::test
