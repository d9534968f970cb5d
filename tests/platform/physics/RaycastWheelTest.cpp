/*
 * Drives small four-wheeled cars to check suspension, grip, motor, brakes and steering. A car is
 * one box body with wheels that cast down to find the ground; a test sets torques or angles, steps
 * the world and then reads slip, compression and speed. Most tests first run long enough for the
 * springs to settle, so that the drop onto the road does not disturb the readings. Expected values
 * come from the car's mass of 400, the wheel radius of 0.4 and the load of about a quarter of the
 * weight on each wheel.
 */
#include "PhysicsTestScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace zup::test {
namespace {

class RaycastWheelTest : public PhysicsScene {
public:
    /// A 400 kg, 2 x 0.5 x 4 m chassis with a wheel at each corner; wheels[0..1] front, [2..3] rear.
    RigidBody& addCar(const Vector3& position, float target = 0.5f) {
        RigidBody& car = addShapedBody(ColliderShape::box({2, 0.5f, 4}), position, 400);
        const Vector3 mounts[] = {{-1, -0.3f, 1.5f}, {1, -0.3f, 1.5f}, {-1, -0.3f, -1.5f}, {1, -0.3f, -1.5f}};
        for (const Vector3& m : mounts) {
            // The order of the mounts fixes the indices that the tests rely on when they steer the
            // front pair and drive the rear one. A second car's wheels start at the value
            // wheels.size() had before the call.
            wheels.push_back(std::make_unique<RaycastWheel>(car, m));
            wheels.back()->setRadius(0.4f);
            wheels.back()->setTargetPosition(target);
        }
        return car;
    }

    /// Grip of one car's tyres, as a road surface gives it (1 dry asphalt).
    void setGrip(size_t firstWheel, float grip) {
        // Expects all four wheels of the car to exist from firstWheel on, as the index is not
        // checked.
        for (size_t i = firstWheel; i < firstWheel + 4; ++i) {
            WheelFrictionCurve f = wheels[i]->forwardFriction(), s = wheels[i]->sidewaysFriction();
            // Only the stiffness changes; the rest of each curve is read from the wheel and
            // written back as it was.
            f.stiffness = s.stiffness = grip;
            wheels[i]->setForwardFriction(f);
            wheels[i]->setSidewaysFriction(s);
        }
    }

    /// Steps with the torques held; the largest slip ratio a wheel showed meanwhile.
    float runWatchingSlip(int steps, float dt = kStep) {
        float most = 0;
        for (int i = 0; i < steps; ++i) {
            world.step(dt);
            for (auto& w : wheels) {
                // The ground hit is empty while a wheel is in the air, so the grounded check must
                // come before the dereference. Sampling after every step catches a short peak that
                // a reading at the end would miss.
                if (w->isGrounded()) most = std::max(most, std::fabs(w->groundHit()->forwardSlip));
            }
        }
        return most;
    }
};

// The bounds on acceleration are multiples of this, so they hold only for a world with the same
// gravity.
constexpr float kGravity = 9.81f;

TEST_F(RaycastWheelTest, SettledWheelsStandAtTheSpringRestLength) {
    addGround();
    struct Case {
        float target;
        float spring;
    };
    // The spring rates differ more than fourfold, yet the expected compression depends only on the
    // target and the travel.
    const Case cases[] = {{0.5f, 35000}, {0.2f, 35000}, {0.8f, 8000}};
    float x = 0;
    for (const Case& c : cases) {
        // Earlier cars stay in the scene, so this marks where the new car's wheels begin.
        const size_t first = wheels.size();
        RigidBody& car = addCar({x, 1.2f, 0}, c.target);
        // Keeps the cars, each 2 m wide, well apart.
        x += 10;
        for (size_t i = first; i < wheels.size(); ++i) wheels[i]->setSpring(c.spring);
        run(150);
        for (size_t i = first; i < wheels.size(); ++i) {
            const RaycastWheel& w = *wheels[i];
            ASSERT_TRUE(w.isGrounded());
            EXPECT_NEAR(w.compression(), c.target * w.suspensionDistance(), 0.005f) << "target " << c.target;
            // The body's 400 kg divided over four wheels.
            EXPECT_NEAR(w.sprungMass(), 100.0f, 1e-3f);
            // Four wheels share the weight in a way statics leaves open: each about a quarter.
            EXPECT_NEAR(w.groundHit()->force, 100.0f * 9.81f, 30.0f);
            // The wheel's centre is one radius above the ground.
            EXPECT_NEAR(w.worldPose().position.y, w.radius(), 0.005f);
        }
        EXPECT_LT(car.velocity().magnitude(), 0.01f);
    }
}

TEST_F(RaycastWheelTest, AirborneWheelHangsAtFullTravel) {
    // No ground is added, so the wheel's cast finds nothing and the suspension hangs fully
    // extended.
    addCar({0, 20, 0});
    world.step(kStep);
    const RaycastWheel& w = *wheels[0];
    EXPECT_FALSE(w.isGrounded());
    EXPECT_FALSE(w.groundHit().has_value());
    EXPECT_EQ(w.compression(), 0.0f);
    const PhysicsPose pose = w.worldPose();
    // The body's height is read after the step, which takes its fall into account. From there it
    // is 0.3 down to the mount and then the whole travel.
    EXPECT_NEAR(pose.position.y, bodies[0]->position().y - 0.3f - w.suspensionDistance(), 1e-4f);
}

TEST_F(RaycastWheelTest, MotorDrivesBrakeStopsSteeringTurns) {
    addGround();
    RigidBody& car = addCar({0, 1.0f, 0});
    run(60);
    // Only the rear pair is driven, so the front wheels roll freely and their rpm can be compared
    // with the ground speed.
    for (int i = 2; i < 4; ++i) wheels[i]->setMotorTorque(400);
    run(100);
    const float speed = car.velocity().z;
    EXPECT_GT(speed, 2.0f) << "two wheels at 400 Nm push 400 kg forward";
    EXPECT_LT(std::fabs(car.velocity().x), 0.05f);
    // A rolling wheel's rpm matches the ground speed: v / r in rad/s.
    const float rolling = speed / 0.4f * 60.0f / (2.0f * std::numbers::pi_v<float>);
    EXPECT_NEAR(wheels[0]->rpm(), rolling, rolling * 0.05f);
    // A driven wheel turns a little faster than the road passes, which shows as positive slip.
    EXPECT_GT(wheels[2]->groundHit()->forwardSlip, 0.0f);

    // Steering right while driving yaws the car toward +x.
    wheels[0]->setSteerAngle(20);
    wheels[1]->setSteerAngle(20);
    run(50);
    EXPECT_GT(car.position().x, 0.3f);
    EXPECT_GT((car.rotation() * Vector3::forward()).x, 0.1f);
    EXPECT_GT(std::fabs(wheels[0]->groundHit()->sidewaysSlip), 0.0f);

    // Steering and motor are cleared as well, so that the brakes alone act on the car.
    for (auto& w : wheels) {
        w->setSteerAngle(0);
        w->setMotorTorque(0);
        w->setBrakeTorque(3000);
    }
    run(150);
    EXPECT_LT(car.velocity().magnitude(), 0.05f);
    EXPECT_NEAR(wheels[0]->rpm(), 0.0f, 1.0f);
}

TEST_F(RaycastWheelTest, PullingAwayHoldsTheRoadUnlessTheTorqueIsFarAboveTheGrip) {
    // Each rear tyre carries about 981 N: 392 Nm at the axle is all a dry road gives it.
    struct Case {
        const char* surface;
        float grip, torque;
        bool spins;
    };
    // The limit scales with grip: wet gives 0.6 * 392 = 235 Nm, above the 150 applied, while ice
    // gives 59 Nm, far below it. The dry limit of 392 lies between the 300 and 1200 cases.
    const Case cases[] = {
        {"dry, gentle", 1.0f, 150, false}, {"dry, full", 1.0f, 300, false}, {"wet", 0.6f, 150, false},
        {"ice", 0.15f, 150, true},         {"dry, far over", 1.0f, 1200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        // The world is kept from one case to the next, so the old scene is removed in the
        // fixture's own order. Empty vectors also make the new car's wheels start at index 0
        // again.
        wheels.clear();
        colliders.clear();
        bodies.clear();
        addGround();
        RigidBody& car = addCar({0, 1.0f, 0});
        setGrip(0, c.grip);
        run(60);
        for (int i = 2; i < 4; ++i) wheels[i]->setMotorTorque(c.torque);
        const float slip = runWatchingSlip(25);
        const float half = car.velocity().z;
        const float slipLater = runWatchingSlip(25);
        // The 25 steps of the second half last 0.5 s. Measuring only that half leaves the first
        // moments of pulling away out of the acceleration.
        const float accel = (car.velocity().z - half) / 0.5f;
        if (c.spins) {
            EXPECT_GT(std::max(slip, slipLater), 1.0f) << "a wheel spinning on the spot";
            // Spinning, the tyres give less than their grip: at most the car's weight times it.
            EXPECT_LT(accel, c.grip * kGravity * 0.75f);
            EXPECT_GT(accel, c.grip * kGravity * 0.1f) << "yet it still creeps forward";
        } else {
            EXPECT_LT(std::max(slip, slipLater), 0.15f) << "the tyres grip from the first step";
            // Torque over radius gives the force of each of the two wheels, and the mass turns it
            // into acceleration: 2 * 300 / 0.4 / 400 = 3.75 m/s².
            const float pushed = 2 * c.torque / 0.4f / 400.0f;
            EXPECT_NEAR(accel, pushed, pushed * 0.15f) << "the whole torque reaches the road";
            // Turns rpm into rim speed, which must match the car's speed when the tyre does not
            // slide.
            EXPECT_NEAR(wheels[2]->rpm() * 2 * std::numbers::pi_v<float> / 60 * 0.4f, car.velocity().z, 0.2f);
        }
    }
}

TEST_F(RaycastWheelTest, GripHoldingTheCarOnASideSlopeLeavesLessForTheDrive) {
    // The same torque, two thirds of a dry tyre's grip on the flat: across a 20-degree slope the
    // tyres spend part of their grip holding the car sideways, and the uphill ones carry less.
    struct Case {
        float slope;
        bool spins;
    };
    // The flat case is the control: it shows that the torque alone does not spin the wheels. At 20
    // degrees gravity pulls sideways with sin 20, about 0.34 of the weight, and the tyres must
    // supply that too.
    for (const Case c : {Case{0, false}, Case{20, true}}) {
        SCOPED_TRACE(c.slope);
        wheels.clear();
        colliders.clear();
        bodies.clear();
        addStatic(ColliderShape::box({100, 1, 100}), {{0, -0.5f, 0}, Quaternion::angleAxis(-c.slope, Vector3::forward())});
        addCar({0, 1.2f, 0});
        run(100);
        for (int i = 2; i < 4; ++i) wheels[i]->setMotorTorque(260);
        const float slip = runWatchingSlip(50);
        if (c.spins) EXPECT_GT(slip, 0.5f);
        else EXPECT_LT(slip, 0.15f);
    }
}

TEST_F(RaycastWheelTest, BrakingStopsFirmlyLockingOnlyWhenTheBrakeBeatsTheGrip) {
    struct Case {
        const char* what;
        float brake;
        float minDecel, maxDecel;
        bool locks;
    };
    // For the firm case the brakes ask for 4 * 200 / 0.4 / 400 = 5 m/s², which lies inside its
    // range. With 3000 Nm they ask for 75, far beyond the grip, so sliding friction sets the limit
    // instead.
    const Case cases[] = {
        {"coasting", 0, 0, 0.3f, false},
        {"firm", 200, 4.0f, 5.5f, false},
        {"locked", 3000, 0.6f * kGravity, 0.85f * kGravity, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wheels.clear();
        colliders.clear();
        bodies.clear();
        addGround();
        RigidBody& car = addCar({0, 1.0f, 0});
        run(60);
        // Thrown forward, the wheels take a few steps to roll up to speed.
        car.setVelocity({0, 0, 8});
        run(25);
        const float before = car.velocity().z;
        for (auto& w : wheels) w->setBrakeTorque(c.brake);
        // Kept to 0.2 s so that the car is still moving throughout; after it has stopped there
        // would be no sliding to see.
        const float slip = runWatchingSlip(10);
        const float decel = (before - car.velocity().z) / (11 * kStep);
        EXPECT_GE(decel, c.minDecel);
        EXPECT_LE(decel, c.maxDecel);
        if (c.locks) EXPECT_GT(slip, 0.8f) << "locked wheels slide";
        else EXPECT_LT(slip, 0.15f);
        // A coasting car has nothing to stop it, so only the braked ones must come to rest. From 8
        // m/s at about 5 m/s² that takes some 80 steps.
        if (c.brake > 0) {
            run(200);
            EXPECT_LT(car.velocity().magnitude(), 0.02f) << "and it stays stopped";
            for (auto& w : wheels) EXPECT_NEAR(w->rpm(), 0.0f, 0.5f);
        }
    }
}

TEST_F(RaycastWheelTest, ACarAtRestStaysStillAtAnyTimeStep) {
    addGround();
    // Uphill along the car, the slope's top at about y = 0 where the car stands.
    addStatic(ColliderShape::box({10, 1, 30}), {{30, -0.5f, 0}, Quaternion::angleAxis(-8, Vector3::right())});
    struct Parked {
        const char* what;
        Vector3 at;
        float brake;
    };
    // The cars are the only bodies and are added in this order, so parked[i] describes bodies[i]
    // in the failure messages below.
    const Parked parked[] = {{"free", {0, 1.0f, 0}, 0}, {"engine held", {10, 1.0f, 0}, 60},
                             {"braked", {-10, 1.0f, 0}, 800}, {"braked uphill", {30, 1.2f, 0}, 800}};
    for (const Parked& p : parked) {
        addCar(p.at);
        // The last four wheels are those of the car just added.
        for (size_t i = wheels.size() - 4; i < wheels.size(); ++i) wheels[i]->setBrakeTorque(p.brake);
    }
    // Settles all the cars at the usual step before the step size starts to vary.
    run(200);
    for (float dt : {1.0f / 120, 1.0f / 60, 1.0f / 50, 1.0f / 30, 1.0f / 20}) {
        SCOPED_TRACE("step " + std::to_string(dt));
        std::vector<Vector3> start;
        // Taken anew for each step size, so drift is not carried over from one size to the next.
        for (auto& b : bodies) start.push_back(b->position());
        float fastest = 0, slip = 0;
        for (int i = 0; i < 300; ++i) {
            world.step(dt);
            for (auto& b : bodies) fastest = std::max(fastest, b->velocity().magnitude());
            for (auto& w : wheels) {
                // A wheel off the ground has no hit to read.
                if (!w->isGrounded()) continue;
                slip = std::max({slip, std::fabs(w->groundHit()->forwardSlip), std::fabs(w->groundHit()->sidewaysSlip)});
            }
        }
        EXPECT_LT(fastest, 0.02f);
        EXPECT_LT(slip, 0.05f) << "no tyre chatters at a stand";
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Speed alone would miss a slow creep: 0.005 m/s passes the check above, but over the
            // 15 s of the longest run it moves the car 7.5 cm.
            EXPECT_LT((bodies[i]->position() - start[i]).magnitude(), 0.01f) << parked[i].what;
        }
        for (auto& w : wheels) EXPECT_LT(std::fabs(w->rpm()), 1.0f);
    }
}

TEST_F(RaycastWheelTest, ParkedCarHoldsOnAGentleSlopeSideways) {
    // A slope falling toward +x; the car faces +z so gravity pulls it sideways.
    addStatic(ColliderShape::box({100, 1, 100}), {{0, -0.5f, 0}, Quaternion::angleAxis(-8, Vector3::forward())});
    RigidBody& car = addCar({0, 1.2f, 0});
    run(100);
    // Taken after settling, so sliding during the drop onto the slope does not count.
    const Vector3 start = car.position();
    run(100);
    EXPECT_LT((car.position() - start).magnitude(), 0.05f) << "side grip holds it where it settled";
}

TEST_F(RaycastWheelTest, WheelsIgnoreTheirOwnBodyAndTriggers) {
    addGround();
    RigidBody& car = addCar({0, 1.2f, 0});
    // A trigger and a part of the car right under a wheel must not be taken for ground.
    addStatic(ColliderShape::box({1, 0.2f, 1}), {{-1, 0.55f, 1.5f}, Quaternion::identity()}).setTrigger(true);
    // Fixed to the car 0.3 below the mount of wheel 1, it travels with the body. Once settled the
    // car's origin is near 0.85, which leaves this part at about 0.25, clear of the road.
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::box({0.3f, 0.05f, 0.3f}),
                                                   PhysicsPose{{1, 0.6f, 1.5f}, Quaternion::identity()}, &car));
    run(150);
    // Half of the 0.3 m travel, as on a free road. Taking the trigger or the car's part for ground
    // would press the spring further in.
    EXPECT_NEAR(wheels[0]->compression(), 0.15f, 0.01f);
    EXPECT_NEAR(wheels[1]->compression(), 0.15f, 0.01f);
    // The ground was added first, so it is the front entry.
    EXPECT_EQ(wheels[0]->groundHit()->collider, colliders.front().get());
    EXPECT_EQ(wheels[1]->groundHit()->collider, colliders.front().get());
}

TEST_F(RaycastWheelTest, WheelsOutliveTheirBody) {
    addGround();
    addCar({0, 1.2f, 0});
    run(5);
    colliders.erase(colliders.begin() + 1);  // the car's collider, then the car itself
    bodies.clear();
    // With the body gone a wheel reports null and no ground contact. Its setters must still work,
    // and so must stepping the world afterwards.
    for (auto& w : wheels) {
        EXPECT_EQ(w->body(), nullptr);
        EXPECT_FALSE(w->isGrounded());
        w->setMotorTorque(100);
    }
    run(2);
}

TEST_F(RaycastWheelTest, FrictionCurveShape) {
    EXPECT_NEAR(WheelFrictionCurve::forwardDefault().evaluate(0.12f), 1.0f, 1e-5f) << "a road tyre peaks near 12 %";
    EXPECT_LT(WheelFrictionCurve::forwardDefault().evaluate(1.0f), 0.8f) << "and gives less spinning";
    // The peak is 1.0 at slip 0.4, falling to 0.5 at slip 0.8, and the last value, 2, scales the
    // result.
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, expected;
    };
    // Slip 0.2 is halfway to the peak: 0.5 * 2 = 1. Slip 0.6 is midway down: 0.75 * 2 = 1.5. The
    // sign of the slip is ignored, and beyond 0.8 the curve stays flat.
    const Case cases[] = {{0, 0}, {0.2f, 1.0f}, {-0.4f, 2.0f}, {0.6f, 1.5f}, {0.8f, 1.0f}, {5, 1.0f}};
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.slip), k.expected, 1e-5f) << k.slip;
}

}  // namespace
}  // namespace zup::test
