/*
 * Checks which contact and trigger events a physics world reports, to which collider and in which
 * phase, and how layers, ignored pairs and materials change the outcome. The fixture's handlers
 * flatten each callback into a Recorded entry, with one list for collisions and one for triggers;
 * the tests step the world and then count entries by phase and reporting collider. A touching pair
 * is reported once from each side, so counts are taken per collider. Two tests put their own
 * collision handler in place of the recorder to act from inside a step.
 */
#include "PhysicsTestScene.h"

#include <string>

namespace zup::test {
namespace {

// One event as plain values, taken during the callback so that a test can look at it after the
// step has ended.
struct Recorded {
    ContactPhase phase;
    Collider* self;
    Collider* other;
    Vector3 normal;
    Vector3 impulse;
    Vector3 relativeVelocity;
    size_t contacts;
};

class ContactEventTest : public PhysicsScene {
protected:
    ContactEventTest() {
        world.setCollisionHandler([this](const Collision& c) {
            // Only the first contact's normal is kept; an event without contacts gets a zero
            // vector instead of reading an empty list.
            collisions.push_back({c.phase, c.collider, c.otherCollider,
                                  c.contacts.empty() ? Vector3{} : c.contacts[0].normal, c.impulse,
                                  c.relativeVelocity, c.contacts.size()});
        });
        world.setTriggerHandler([this](const TriggerContact& t) {
            triggers.push_back({t.phase, t.collider, t.otherCollider, {}, {}, {}, 0});
        });
    }

    // Matches the reporting side only, so a pair that sends one Enter to each side counts as 1 for
    // either collider, not 2.
    int count(const std::vector<Recorded>& list, ContactPhase phase, const Collider* self) const {
        int n = 0;
        for (const Recorded& r : list) n += (r.phase == phase && r.self == self) ? 1 : 0;
        return n;
    }

    std::vector<Recorded> collisions;
    std::vector<Recorded> triggers;
};

TEST_F(ContactEventTest, LandingGivesEnterThenStayThenExitOnBothSides) {
    Collider& ground = addGround();
    RigidBody& ball = addShapedBody(ColliderShape::sphere(0.5f), {0, 1.5f, 0});
    Collider& ballCollider = lastCollider();
    // 40 steps of 0.02 s make 0.8 s. The 1 m fall takes about 0.45 s, which leaves some 17 steps
    // of resting contact for the Stay count below.
    run(40);
    ASSERT_EQ(count(collisions, ContactPhase::Enter, &ballCollider), 1);
    EXPECT_EQ(count(collisions, ContactPhase::Enter, &ground), 1);
    // Points into the vector, so it is good only until collisions is cleared or grows.
    const Recorded* mine = nullptr;
    for (const Recorded& r : collisions) {
        if (r.phase == ContactPhase::Enter && r.self == &ballCollider) mine = &r;
    }
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->other, &ground);
    EXPECT_GE(mine->contacts, 1u);
    EXPECT_NEAR(mine->normal.y, 1.0f, 1e-3f) << "normals point from the other collider toward this one";
    EXPECT_GT(mine->impulse.y, 0.0f) << "the ground pushed the ball up";
    // Falling 1 m from rest: about sqrt(2 g h) = 4.43 m/s when it lands; the ground is still.
    EXPECT_GT(mine->relativeVelocity.y, 3.5f);
    EXPECT_GT(count(collisions, ContactPhase::Stay, &ballCollider), 5);
    EXPECT_EQ(count(collisions, ContactPhase::Exit, &ballCollider), 0);

    // Emptied first, so the counts below cover just the one step after the ball is lifted away.
    collisions.clear();
    ball.setPose({{0, 5, 0}, Quaternion::identity()});
    world.step(kStep);
    EXPECT_EQ(count(collisions, ContactPhase::Exit, &ballCollider), 1);
    EXPECT_EQ(count(collisions, ContactPhase::Exit, &ground), 1);
    EXPECT_EQ(count(collisions, ContactPhase::Stay, &ballCollider), 0);
}

TEST_F(ContactEventTest, TriggersReportOverlapsAndPushNothing) {
    world.setGravity({});
    // The box spans x from 4 to 6, so a ball of radius 0.25 overlaps it from x = 3.75 to 6.25. At
    // 0.1 m a step that is about 25 steps, far more than the 3 Stay events asked for.
    Collider& zone = addStatic(ColliderShape::box({2, 2, 2}), {{5, 0, 0}, Quaternion::identity()});
    zone.setTrigger(true);
    RigidBody& ball = addShapedBody(ColliderShape::sphere(0.25f), {0, 0, 0});
    Collider& ballCollider = lastCollider();
    ball.setVelocity({5, 0, 0});
    run(100);  // 10 m: through the zone and out
    EXPECT_EQ(count(triggers, ContactPhase::Enter, &zone), 1);
    EXPECT_EQ(count(triggers, ContactPhase::Enter, &ballCollider), 1);
    EXPECT_EQ(count(triggers, ContactPhase::Exit, &zone), 1);
    EXPECT_GT(count(triggers, ContactPhase::Stay, &zone), 3);
    EXPECT_TRUE(collisions.empty());
    EXPECT_NEAR(ball.velocity().x, 5.0f, 1e-4f) << "a trigger does not slow what passes";
}

TEST_F(ContactEventTest, KinematicAndStaticPairsOnlyMeetThroughTriggers) {
    world.setGravity({});
    RigidBody& carrier = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0, 0});
    carrier.setMotion(BodyMotion::Kinematic);
    // The carrier spans x from -0.5 to 0.5, this box 0 to 1 and the zone -1 to 0. Both overlap the
    // carrier from the first step, so a missing collision event can't be blamed on distance.
    Collider& solid = addStatic(ColliderShape::box({1, 1, 1}), {{0.5f, 0, 0}, Quaternion::identity()});
    Collider& zone = addStatic(ColliderShape::box({1, 1, 1}), {{-0.5f, 0, 0}, Quaternion::identity()});
    zone.setTrigger(true);
    run(3);
    EXPECT_TRUE(collisions.empty()) << "kinematic against static: no collision events";
    EXPECT_EQ(count(triggers, ContactPhase::Enter, &zone), 1) << "a kinematic body still sets off a trigger";
    (void)solid;
}

TEST_F(ContactEventTest, LayerMatrixAndIgnoredPairsStopCollisions) {
    addGround(9);
    RigidBody& a = addShapedBody(ColliderShape::box({1, 1, 1}), {0, 0.6f, 0});
    Collider& ca = lastCollider();
    ca.setLayer(10);
    RigidBody& b = addShapedBody(ColliderShape::box({1, 1, 1}), {5, 0.6f, 0});
    Collider& cb = lastCollider();
    Collider& ground = *colliders.front();
    world.setLayerCollision(9, 10, false);
    // Set as (9, 10) and asked as (10, 9): the order of the two layers must not matter. The
    // ignored pair below is checked the same way round.
    EXPECT_FALSE(world.layersCollide(10, 9));
    EXPECT_EQ(world.layerCollisionMask(9) & PhysicsLayers::bit(10), 0u);
    world.setCollisionIgnored(cb, ground, true);
    EXPECT_TRUE(world.isCollisionIgnored(ground, cb));
    // 0.6 s of free fall covers about 1.8 m, which takes a body from 0.6 to about -1.2, well below
    // the -0.5 limit.
    run(30);
    EXPECT_LT(a.position().y, -0.5f) << "fell through: layers 9 and 10 do not collide";
    EXPECT_LT(b.position().y, -0.5f) << "fell through: pair ignored";
    EXPECT_TRUE(collisions.empty());

    // Restoring both lets a fresh body land again.
    world.setLayerCollision(9, 10, true);
    world.setCollisionIgnored(cb, ground, false);
    // Both bodies are under the ground by now, so they are put back above it, with their speed
    // cleared to start the 0.1 m drop from rest.
    a.setPose({{0, 0.6f, 0}, Quaternion::identity()});
    a.setVelocity({});
    b.setPose({{5, 0.6f, 0}, Quaternion::identity()});
    b.setVelocity({});
    run(30);
    EXPECT_NEAR(a.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(b.position().y, 0.5f, 0.05f);
    LogCapture log;
    // 32 is one past the last layer; the call has to be reported in the log.
    world.setLayerCollision(32, 0, false);
    EXPECT_TRUE(log.contains("layers are 0..31"));
}

TEST_F(ContactEventTest, ParentedPartsOfOneBodyNeverMeet) {
    RigidBody& body = addBody({0, 5, 0});
    // The box and the sphere overlap deeply, but both belong to the same body.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::box({1, 1, 1}),
                                                   PhysicsPose{{0, 5, 0}, Quaternion::identity()}, &body));
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::sphere(0.7f),
                                                   PhysicsPose{{0.2f, 5, 0}, Quaternion::identity()}, &body));
    run(10);
    EXPECT_TRUE(collisions.empty());
    // Free fall for 0.2 s gives about -2 m/s, so no contact between the parts held the body up.
    EXPECT_LT(body.velocity().y, -1.0f);
}

TEST_F(ContactEventTest, BouncinessCombinesAsConfigured) {
    struct Case {
        float a, b;
        MaterialCombine ma, mb;
        float expected;
    };
    // Where the two sides name different modes, one outranks the other: Minimum beats Average and
    // gives 0.2, Multiply beats Minimum and gives 0.2 * 0.8 = 0.16, Maximum beats Average and
    // gives 0.8.
    const Case cases[] = {
        {0.2f, 0.8f, MaterialCombine::Average, MaterialCombine::Average, 0.5f},
        {0.2f, 0.8f, MaterialCombine::Minimum, MaterialCombine::Average, 0.2f},
        {0.2f, 0.8f, MaterialCombine::Multiply, MaterialCombine::Minimum, 0.16f},
        {0.2f, 0.8f, MaterialCombine::Average, MaterialCombine::Maximum, 0.8f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(PhysicsMaterial::combine(c.a, c.ma, c.b, c.mb), c.expected, 1e-6f);
    }
    // The bouncy ground's Maximum outranks the ball's Minimum; a plain slab keeps the default 0.
    Collider& ground = addGround();
    PhysicsMaterial bouncy;
    bouncy.bounciness = 1;
    bouncy.bounceCombine = MaterialCombine::Maximum;
    ground.setMaterial(bouncy);
    addStatic(ColliderShape::box({10, 1, 10}), {{200, -0.5f, 0}, Quaternion::identity()});
    RigidBody& ball = addShapedBody(ColliderShape::sphere(0.5f), {0, 3, 0});
    RigidBody& outranked = addShapedBody(ColliderShape::sphere(0.5f), {4, 3, 0});
    PhysicsMaterial still;
    still.bounceCombine = MaterialCombine::Minimum;
    // Has to come before the next body is added, while the last collider is still the outranked
    // ball's.
    lastCollider().setMaterial(still);
    RigidBody& dead = addShapedBody(ColliderShape::sphere(0.5f), {200, 3, 0});
    float peak = 0, outrankedPeak = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        // Latches once the ball's centre is within 0.1 of its resting height of 0.5, so the peaks
        // leave out the 3 m start. The outranked ball falls from the same height, so one flag
        // serves both.
        landed = landed || ball.position().y < 0.6f;
        if (landed) {
            peak = std::max(peak, ball.position().y);
            outrankedPeak = std::max(outrankedPeak, outranked.position().y);
        }
    }
    EXPECT_GT(peak, 2.0f);
    EXPECT_GT(outrankedPeak, 2.0f);
    EXPECT_LT(dead.position().y, 0.6f);
}

TEST_F(ContactEventTest, StepFromInsideAHandlerIsRefused) {
    addGround();
    // With radius 0.5 and its centre at 0.45 the ball starts 0.05 deep in the ground, so the very
    // first step has a contact to report.
    addShapedBody(ColliderShape::sphere(0.5f), {0, 0.45f, 0});
    LogCapture log;
    int calls = 0;
    world.setCollisionHandler([&](const Collision&) {
        ++calls;
        world.step(kStep);
    });
    world.step(kStep);
    EXPECT_EQ(calls, 2) << "both sides of the one pair, each refusing the nested step";
    EXPECT_TRUE(log.contains("inside a step's callback"));
}

TEST_F(ContactEventTest, HandlerMayDestroyTheColliderItIsTold) {
    Collider& ground = addGround();
    addShapedBody(ColliderShape::sphere(0.5f), {0, 0.45f, 0});
    addShapedBody(ColliderShape::sphere(0.5f), {3, 0.45f, 0});
    int calls = 0;
    world.setCollisionHandler([&](const Collision& c) {
        ++calls;
        // Destroy whichever ball reported first; later events naming it are dropped.
        for (auto it = colliders.begin(); it != colliders.end(); ++it) {
            if (it->get() == c.collider && c.collider != &ground) {
                // Destroys the collider while the step is still handing out events. The erase also
                // invalidates the iterator, so the loop must end here.
                colliders.erase(it);
                break;
            }
        }
    });
    world.step(kStep);
    world.step(kStep);
    // A ball goes only on an event it reports itself, so losing both takes at least two calls.
    EXPECT_GE(calls, 2);
    EXPECT_EQ(colliders.size(), 1u) << "only the ground is left";
}

}  // namespace
}  // namespace zup::test
