/*
 * Exercises physics through game objects, whose components put bodies, colliders, joints and
 * wheels into one shared Physics world. Data runs both ways: Physics::syncTransforms carries
 * transform changes into the world, and running frames steps the world and writes the body poses
 * back to the transforms. Queries see a moved transform only after a sync, so tests that move
 * objects by hand sync before they cast rays or read collider poses. FrameLoop and Physics are
 * global, so both are reset around each test. Events are checked through small listener components
 * that note or count what they hear.
 */
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/CapsuleCollider.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Physics.h"
#include "platform/physics/components/PhysicsListener.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/physics/components/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace zup::test {
namespace {

class PhysicsComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsoleEnabled(false);
        FrameLoop::reset();
        Physics::reset();
        // Set anew for each test, since some tests switch gravity off for the shared world.
        Physics::setGravity({0, -9.81f, 0});
    }
    void TearDown() override {
        FrameLoop::reset();
        Physics::reset();
    }
    // A frame of 0.02 s is as long as a physics step, so n frames can be read as n steps.
    static void frames(int n) { FrameLoop::runFrames(n, 0.02f); }

    // The box is 1 thick and centred at y = -0.5, which puts its top face at y = 0. Resting
    // heights in the tests can then be read straight off the shapes.
    static GameObject* ground() {
        GameObject* g = GameObject::create("ground");
        g->transform().setPosition({0, -0.5f, 0});
        g->addComponent<BoxCollider>()->setSize({50, 1, 50});
        return g;
    }
    // The sphere keeps its default size, which comes to rest on the ground with its centre at y =
    // 0.5.
    static GameObject* ball(const Vector3& at) {
        GameObject* b = GameObject::create("ball");
        b->transform().setPosition(at);
        b->addComponent<Rigidbody>();
        b->addComponent<SphereCollider>();
        return b;
    }
};

/// Writes what it is told into a shared list.
class Listener : public Behaviour, public PhysicsListener {
public:
    explicit Listener(std::vector<std::string>* out) : out_(out) {}
    void onCollisionEnter(const CollisionInfo& c) override { note("enter " + c.gameObject->name()); }
    void onCollisionExit(const CollisionInfo& c) override { note("exit " + c.gameObject->name()); }
    void onTriggerEnter(ColliderComponent& other) override { note("trigger " + other.gameObject().name()); }
    void onJointBreak(float) override { note("break"); }

private:
    // Puts the receiving object's name in front, not the touched collider's. An event from a
    // child's collider that is passed up to the car therefore reads "car: enter ground".
    void note(const std::string& s) {
        if (out_) out_->push_back(gameObject().name() + ": " + s);
    }
    // Not owned, and null switches the notes off. The list has to live as long as events can still
    // arrive.
    std::vector<std::string>* out_;
};

TEST_F(PhysicsComponentsTest, BodiesFallInTheLoopAndWriteTheirTransform) {
    ground();
    GameObject* b = ball({0, 3, 0});
    std::vector<std::string> log;
    b->addComponent<Listener>(&log);
    frames(10);
    EXPECT_LT(b->transform().position().y, 3.0f);
    frames(90);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.02f);
    // One entry after 2 s means the ball neither bounced into a second enter nor left the ground
    // while it rested.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "ball: enter ground");
}

TEST_F(PhysicsComponentsTest, TransformChangesReachQueriesOnSync) {
    GameObject* g = ground();
    g->transform().setPosition({0, -0.5f, 100});
    EXPECT_TRUE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value()) << "not yet synced";
    Physics::syncTransforms();
    const auto hit = Physics::raycast(Ray({0, 10, 100}, {0, -1, 0}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(ColliderComponent::of(hit->collider), g->getComponent<BoxCollider>());
    // The ground now covers z from 75 to 125, so the old spot at z = 0 must be empty.
    EXPECT_FALSE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value());
    // Scale and shape changes follow too.
    g->transform().setLocalScale({1, 4, 1});
    Physics::syncTransforms();
    // A scale of 4 makes the 1 m box 4 m thick about its centre at -0.5, so the top face is at
    // -0.5 + 2 = 1.5.
    EXPECT_NEAR(Physics::raycast(Ray({0, 10, 100}, {0, -1, 0}))->point.y, 1.5f, 1e-3f);
    // No sync follows here: a new size has to reach the next query by itself. The thickness is 0.5
    // * 4 = 2, so the top is at -0.5 + 1 = 0.5.
    g->getComponent<BoxCollider>()->setSize({50, 0.5f, 50});
    EXPECT_NEAR(Physics::raycast(Ray({0, 10, 100}, {0, -1, 0}))->point.y, 0.5f, 1e-3f);
    // A teleported body is found where it was put.
    GameObject* b = ball({0, 50, 0});
    b->transform().setPosition({7, 20, 7});
    Physics::syncTransforms();
    const auto onBall = Physics::raycast(Ray({7, 30, 7}, {0, -1, 0}));
    ASSERT_TRUE(onBall.has_value());
    EXPECT_EQ(ColliderComponent::of(onBall->collider)->attachedRigidbody(), b->getComponent<Rigidbody>());
}

TEST_F(PhysicsComponentsTest, ChildCollidersJoinTheParentBodyAndReportToIt) {
    ground();
    GameObject* car = GameObject::create("car");
    car->transform().setPosition({0, 2, 0});
    std::vector<std::string> log;
    // The listener sits on the car while the collider is on the bumper, so what lands in the log
    // has been passed up to the body's object.
    car->addComponent<Listener>(&log);
    GameObject* bumper = GameObject::create("bumper", &car->transform());
    bumper->transform().setLocalPosition({0, -0.5f, 1});
    auto* box = bumper->addComponent<BoxCollider>();
    box->setSize({1, 0.5f, 0.5f});
    auto* body = car->addComponent<Rigidbody>();  // added after the collider
    // The collider existed before the body, so adding the body must make it look for its owner
    // again. The component link and the physics link are checked separately.
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(box->collider()->attachedBody(), &body->body());
    GameObject* zone = GameObject::create("zone");
    zone->transform().setPosition({0, 0.5f, 1});
    auto* trigger = zone->addComponent<SphereCollider>();
    trigger->setTrigger(true);
    // The zone spans y from 0.2 to 0.8 and the resting bumper 0 to 0.5, so they still overlap once
    // the car has settled.
    trigger->setRadius(0.3f);
    frames(100);
    // The bumper rests on the ground: the car's origin sits 0.75 above it.
    EXPECT_NEAR(car->transform().position().y, 0.75f, 0.05f);
    EXPECT_NEAR(bumper->transform().position().y, 0.25f, 0.05f);
    // The falling bumper meets the zone before the ground, so the entries are searched for instead
    // of being read from fixed places.
    EXPECT_NE(std::find(log.begin(), log.end(), "car: enter ground"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "car: trigger zone"), log.end());
}

// A scaled parent that turns gives its child a scale that wavers in the last bits: the shape
// is rebuilt only when the scale really changes.
TEST_F(PhysicsComponentsTest, ColliderShapeKeepsThroughScaleNoiseAndFollowsRealChanges) {
    GameObject* frame = GameObject::create("frame");
    frame->transform().setLocalScale({1.3f, 0.7f, 1.1f});
    GameObject* part = GameObject::create("part", &frame->transform());
    part->transform().setLocalPosition({0, 0, 1});
    auto* box = part->addComponent<BoxCollider>();
    Physics::syncTransforms();
    // The scale the shape was first built with, kept as the bit-for-bit reference for the turns
    // below.
    const Vector3 built = box->collider()->scale();
    int wavered = 0;
    for (int i = 1; i <= 200; ++i) {
        frame->transform().setRotation(Quaternion::euler({float(i) * 7.3f, float(i) * 3.1f, float(i) * 1.7f}));
        Physics::syncTransforms();
        // Counts the turns on which the transform's own scale differs from the reference in at
        // least one bit.
        if (!part->transform().lossyScale().exactlyEquals(built)) ++wavered;
        ASSERT_TRUE(box->collider()->scale().exactlyEquals(built)) << "rebuilt at turn " << i;
    }
    // Without a single waver the loop's exact comparisons would hold trivially and prove nothing
    // about ignoring noise.
    EXPECT_GT(wavered, 0) << "the parent's turns should make the read-back scale waver";
    frame->transform().setLocalScale({1.3f, 0.7f, 2.2f});
    Physics::syncTransforms();
    // Compared with a tolerance, because the frame is still turned and its read-back scale still
    // carries noise.
    EXPECT_NEAR(box->collider()->scale().z, 2.2f, 1e-4f);
    EXPECT_NEAR(box->collider()->scale().x, 1.3f, 1e-4f);
}

// Colliders keep the body they found until some object changes parent or components.
TEST_F(PhysicsComponentsTest, ChildColliderFollowsItsNewParentBody) {
    GameObject* first = GameObject::create("first");
    first->transform().setPosition({0, 5, 0});
    auto* firstBody = first->addComponent<Rigidbody>();
    GameObject* second = GameObject::create("second");
    second->transform().setPosition({5, 5, 0});
    auto* secondBody = second->addComponent<Rigidbody>();
    GameObject* part = GameObject::create("part", &first->transform());
    auto* box = part->addComponent<BoxCollider>();
    // Lets the collider settle on the first body, so that a stale link would show after the move
    // to the second parent.
    frames(2);
    EXPECT_EQ(box->collider()->attachedBody(), &firstBody->body());
    part->transform().setParent(&second->transform(), false);
    frames(2);
    EXPECT_EQ(box->collider()->attachedBody(), &secondBody->body());
    EXPECT_EQ(box->attachedRigidbody(), secondBody);
}

// Parts of a body that drives on are worked out only when they move on it: every way a part can
// move relative to its body still reaches the physics, each in a step where the body moved too.
TEST_F(PhysicsComponentsTest, PartsOfAMovingBodyFollowEveryMoveOnIt) {
    struct Case {
        const char* name;
        std::function<void(Transform& car, Transform& hinge, Transform& door)> move;
    };
    // The chain is car, hinge, door. The cases change the door itself, the hinge above it, the car
    // at the top, and the chain itself by taking the door off it.
    const Case cases[] = {
        {"door slides", [](Transform&, Transform&, Transform& door) { door.setLocalPosition({1.2f, 0.5f, 0}); }},
        {"door turns", [](Transform&, Transform&, Transform& door) { door.setLocalEulerAngles({0, 30, 0}); }},
        {"hinge swings", [](Transform&, Transform& hinge, Transform&) { hinge.setLocalEulerAngles({40, 0, 0}); }},
        {"door grows", [](Transform&, Transform&, Transform& door) { door.setLocalScale({1, 2, 1}); }},
        {"car grows", [](Transform& car, Transform&, Transform&) { car.setLocalScale({2, 2, 2}); }},
        {"door left on the road", [](Transform&, Transform&, Transform& door) { door.setParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own scene inside one test, so the fixture's reset alone would leave
        // the previous car in the world.
        FrameLoop::reset();
        Physics::reset();
        GameObject* car = GameObject::create("car");
        auto* body = car->addComponent<Rigidbody>();
        // Kinematic, so the car goes where its transform is put and physics adds no motion of its
        // own.
        body->body().setMotion(BodyMotion::Kinematic);
        GameObject* hinge = GameObject::create("hinge", &car->transform());
        hinge->transform().setLocalPosition({0, 0, -1});
        GameObject* door = GameObject::create("door", &hinge->transform());
        door->transform().setLocalPosition({0.9f, 0.5f, 0});
        auto* box = door->addComponent<BoxCollider>();
        GameObject* wheelObject = GameObject::create("wheel", &hinge->transform());
        wheelObject->transform().setLocalPosition({0.8f, -0.3f, 0.5f});
        auto* wheel = wheelObject->addComponent<WheelCollider>();
        // Five steps of plain driving, in which door and wheel stay put relative to the car.
        // Anything remembered about their places is settled before the move under test.
        for (int i = 1; i <= 5; ++i) {
            car->transform().setPosition({0, 0, float(i)});
            Physics::syncTransforms();
        }
        c.move(car->transform(), hinge->transform(), door->transform());
        // The same step drives the car on: only the part's own move tells it apart from the others.
        car->transform().setPosition({0, 0, 6});
        // The wheel shifts by 0.1 in the same step as the case's move, so its mount has to be
        // worked out again too.
        wheelObject->transform().setLocalPosition({0.8f, -0.2f, 0.5f});
        Physics::syncTransforms();
        const PhysicsPose pose = box->collider()->pose();
        EXPECT_LT((pose.position - door->transform().position()).magnitude(), 1e-4f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The limit allows a difference of about half a degree.
        EXPECT_GT(std::fabs(Quaternion::dot(pose.rotation, door->transform().rotation())), 1 - 1e-5f);
        EXPECT_LT((box->collider()->scale() - door->transform().lossyScale()).magnitude(), 1e-4f);
        // The wheel's place in the car's axes, with the rotation undone but the scale left in. For
        // "car grows" the hinge is at z = -2 and the wheel's offset doubles to (1.6, -0.4, 1), so
        // the mount is (1.6, -0.4, -1).
        const Vector3 mount =
            Quaternion::inverse(car->transform().rotation()) * (wheelObject->transform().position() - car->transform().position());
        EXPECT_LT((wheel->wheel()->localPosition() - mount).magnitude(), 1e-4f);
    }
}

TEST_F(PhysicsComponentsTest, BrokenJointTellsItsObjectAndGoes) {
    GameObject* lamp = GameObject::create("lamp");
    lamp->transform().setPosition({0, 5, 0});
    lamp->addComponent<Rigidbody>()->body().setMass(10);
    lamp->addComponent<CapsuleCollider>();
    std::vector<std::string> log;
    lamp->addComponent<Listener>(&log);
    auto* joint = lamp->addComponent<HingeJoint>();
    joint->setAnchor({0, 1, 0});
    joint->setAxis({1, 0, 0});
    joint->setBreakForce(50);  // less than the 98 N of the lamp's weight
    frames(5);
    // The component is gone once its joint has broken, so the joint pointer above must not be used
    // from here on.
    EXPECT_EQ(lamp->getComponent<HingeJoint>(), nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "lamp: break");
    // With nothing holding it, the lamp has begun to fall.
    EXPECT_LT(lamp->transform().position().y, 5.0f);
}

TEST_F(PhysicsComponentsTest, TemplatesCopySettingsNotState) {
    GameObject* original = ball({0, 10, 0});
    original->getComponent<Rigidbody>()->body().setMass(7);
    original->getComponent<Rigidbody>()->body().setUseGravity(false);
    original->getComponent<SphereCollider>()->setRadius(2);
    original->getComponent<SphereCollider>()->setTrigger(true);
    // Placed 20 m away, so the two spheres of radius 2 don't overlap.
    GameObject* copy = instantiate(*original, Vector3{20, 10, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    frames(3);
    auto* body = copy->getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->body().mass(), 7.0f);
    EXPECT_FALSE(body->body().useGravity());
    // The copy needs a body of its own; sharing one would tie both objects to a single pose and
    // velocity.
    EXPECT_NE(&body->body(), &original->getComponent<Rigidbody>()->body());
    auto* sphere = copy->getComponent<SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_EQ(sphere->radius(), 2.0f);
    // The copy's collider must be where the copy was placed, not at x = 0 with the original.
    EXPECT_NEAR(sphere->bounds().center.x, 20.0f, 1e-4f);
}

TEST_F(PhysicsComponentsTest, DisabledColliderAndInactiveObjectLeaveTheWorld) {
    GameObject* g = ground();
    auto* box = g->getComponent<BoxCollider>();
    // Switching the component off or on must show in the very next raycast, with no sync in
    // between.
    box->setEnabled(false);
    EXPECT_FALSE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value());
    box->setEnabled(true);
    EXPECT_TRUE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value());
    g->setActive(false);
    Physics::syncTransforms();
    EXPECT_FALSE(Physics::raycast(Ray({0, 10, 0}, {0, -1, 0})).has_value());
}

// A program that ends with colliders and bodies still in the scene (no shutdown, as a
// benchmark or an early return leaves it) exits cleanly: the physics world is gone
// before the objects' own teardown would reach it.
TEST_F(PhysicsComponentsTest, ObjectsStillAliveAtExitLeaveQuietly) {
    // This style starts the test program again for the child process instead of only forking it,
    // so the scene is built and torn down in a freshly started program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects, which is the teardown under test. A crash
    // there would end the child with something other than code 0. The scene is built in the child,
    // so this process keeps an empty one.
    EXPECT_EXIT(
        {
            ground();
            ball({0, 1, 0});
            frames(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(PhysicsComponentsTest, InterpolatingBodiesShowThePoseBetweenSteps) {
    // Without gravity both balls move evenly along x, so the plain one can serve as the yardstick
    // for the smoothed one.
    Physics::setGravity({});
    GameObject* smooth = ball({0, 0, 0});
    GameObject* plain = ball({0, 5, 0});
    for (GameObject* g : {smooth, plain}) g->getComponent<Rigidbody>()->body().setVelocity({10, 0, 0});
    smooth->getComponent<Rigidbody>()->body().setInterpolation(RigidbodyInterpolation::Interpolate);
    // Frames of 0.03 s against 0.02 s steps leave the clock between steps.
    FrameLoop::runFrames(3, 0.03f);
    // The share of a step by which the clock has passed the last step. For example, a time of 0.09
    // s with the last step at 0.08 s gives 0.01 / 0.02 = 0.5.
    const float alpha = (Time::time() - Time::fixedTime()) / Time::fixedDeltaTime();
    ASSERT_GT(alpha, 0.1f);
    const RigidBody& body = smooth->getComponent<Rigidbody>()->body();
    EXPECT_NEAR(smooth->transform().position().x, body.interpolatedPose(alpha).position.x, 1e-4f);
    // The shown pose trails the body. At 10 m/s a step covers 0.2 m, so with alpha at 0.5 the lag
    // is 0.1 m, well over the 0.01 asked for.
    EXPECT_LT(smooth->transform().position().x, body.position().x - 0.01f);
    EXPECT_NEAR(plain->transform().position().x, plain->getComponent<Rigidbody>()->body().position().x, 1e-5f);
    // The shown pose is not mistaken for a teleport: the body keeps its own course.
    frames(1);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-3f);
    // Had the trailing transform been read back as a new position, the body would have fallen
    // behind the plain ball by that lag.
    EXPECT_NEAR(body.position().x, plain->getComponent<Rigidbody>()->body().position().x, 1e-4f);
}

TEST_F(PhysicsComponentsTest, WheelComponentsCarryTheBody) {
    ground();
    GameObject* cart = GameObject::create("cart");
    cart->transform().setPosition({0, 1.0f, 0});
    auto* body = cart->addComponent<Rigidbody>();
    body->body().setMass(200);
    cart->addComponent<BoxCollider>()->setSize({1.5f, 0.4f, 2.5f});
    std::vector<WheelCollider*> wheels;
    for (const Vector3& at : {Vector3{-0.7f, -0.3f, 1}, Vector3{0.7f, -0.3f, 1}, Vector3{-0.7f, -0.3f, -1},
                              Vector3{0.7f, -0.3f, -1}}) {
        GameObject* w = GameObject::create("wheel", &cart->transform());
        w->transform().setLocalPosition(at);
        wheels.push_back(w->addComponent<WheelCollider>());
        // With this radius a wheel standing on the ground at y = 0 has its hub at 0.3, which is
        // the height checked below.
        wheels.back()->wheel()->setRadius(0.3f);
    }
    // 3 s for the cart to drop onto its wheels and for the springs to settle.
    frames(150);
    for (WheelCollider* w : wheels) {
        ASSERT_TRUE(w->isGrounded());
        // The mounts are symmetric about the cart's centre, so each wheel carries a quarter of the
        // 200 kg, about 490 N, and the four must be pressed in alike.
        EXPECT_NEAR(w->wheel()->compression(), 0.15f, 0.01f);
        EXPECT_NEAR(w->worldPose().position.y, 0.3f, 0.01f);
    }
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

// A ragdoll bone under a riding bike: once simulated it keeps its own pose while the
// parent's body moves on, whichever of the two was made first; a kinematic one rides along.
TEST_F(PhysicsComponentsTest, SimulatedChildBodiesKeepTheirPoseUnderAMovingParent) {
    for (bool childFirst : {false, true}) {
        SCOPED_TRACE(childFirst ? "child body made first" : "parent body made first");
        GameObject* bike = GameObject::create("bike");
        GameObject* bone = GameObject::create("bone", &bike->transform());
        GameObject* rider = GameObject::create("rider", &bike->transform());
        bone->transform().setLocalPosition({0, 1, 0});
        rider->transform().setLocalPosition({0, 2, 0});
        // Makes both child bodies at once, so the flag decides whether they come before or after
        // the bike's own body. The bone is left simulated and the rider is kinematic.
        auto addBone = [&] {
            auto* b = bone->addComponent<Rigidbody>();
            // With no gravity and no speed of its own, the bone could move along x only by being
            // dragged with the bike's transform.
            b->body().setUseGravity(false);
            auto* k = rider->addComponent<Rigidbody>();
            k->body().setMotion(BodyMotion::Kinematic);
        };
        if (childFirst) addBone();
        auto* body = bike->addComponent<Rigidbody>();
        body->body().setUseGravity(false);
        if (!childFirst) addBone();
        body->body().setVelocity({5, 0, 0});
        frames(25);
        // 25 frames of 0.02 s make 0.5 s, and at 5 m/s that is 2.5 m.
        EXPECT_NEAR(bike->transform().position().x, 2.5f, 0.1f);
        EXPECT_NEAR(bone->transform().position().x, 0.0f, 1e-3f) << "the simulated bone stays where it was";
        EXPECT_NEAR(bone->getComponent<Rigidbody>()->body().position().x, 0.0f, 1e-3f);
        EXPECT_NEAR(rider->transform().position().x, bike->transform().position().x, 1e-3f) << "kinematic rides along";
        // The looser limit leaves room for the rider's body to be one step behind its transform,
        // which is 5 * 0.02 = 0.1 m.
        EXPECT_NEAR(rider->getComponent<Rigidbody>()->body().position().x, bike->transform().position().x, 0.11f);
        // Clears the bike away before the second round, which runs in the same world.
        destroyImmediate(bike);
    }
}


// The listener list of a collider is kept between contacts: one added or removed while an
// overlap lasts is heard from, or not, from the next step on.
TEST_F(PhysicsComponentsTest, ListenersJoiningOrLeavingDuringAnOverlapAreHeardOrNot) {
    Physics::setGravity({0, 0, 0});
    // Counts the steps in which it hears of the overlap; the counter belongs to the test.
    class Stay : public Behaviour, public PhysicsListener {
    public:
        explicit Stay(int* count) : count_(count) {}
        void onTriggerStay(ColliderComponent&) override { ++*count_; }

    private:
        int* count_;
    };
    GameObject* zone = GameObject::create("zone");
    auto* trigger = zone->addComponent<SphereCollider>();
    trigger->setTrigger(true);
    // The ball starts at the zone's centre and nothing pushes it, so the overlap lasts for the
    // whole test.
    trigger->setRadius(2);
    ball({0, 0, 0});
    int first = 0, later = 0;
    Stay* one = zone->addComponent<Stay>(&first);
    frames(5);
    EXPECT_GT(first, 0);
    // Joins when the overlap is already under way, so a listener list built at first contact and
    // never refreshed would miss it.
    zone->addComponent<Stay>(&later);
    frames(5);
    EXPECT_GT(later, 0) << "a listener added during the overlap";
    destroy(one);
    // Gives destroy() a frame to take effect before the baseline counts are taken.
    frames(1);
    const int heardBefore = first, laterBefore = later;
    frames(5);
    EXPECT_EQ(first, heardBefore) << "a removed listener hears nothing";
    EXPECT_GT(later, laterBefore) << "the one left keeps hearing";
}

}  // namespace
}  // namespace zup::test
