#include "PhysicsTestScene.h"

#include <cmath>
#include <numbers>

namespace zup::test {
namespace {

class RaycastWheelTest : public PhysicsScene {
public:
    /// A 400 kg, 2 x 0.5 x 4 m chassis with a wheel at each corner; wheels[0..1] front, [2..3] rear.
    RigidBody& addCar(const Vector3& position, float target = 0.5f) {
        RigidBody& car = addShapedBody(ColliderShape::box({2, 0.5f, 4}), position, 400);
        const Vector3 mounts[] = {{-1, -0.3f, 1.5f}, {1, -0.3f, 1.5f}, {-1, -0.3f, -1.5f}, {1, -0.3f, -1.5f}};
        for (const Vector3& m : mounts) {
            wheels.push_back(std::make_unique<RaycastWheel>(car, m));
            wheels.back()->setRadius(0.4f);
            wheels.back()->setTargetPosition(target);
        }
        return car;
    }
};

TEST_F(RaycastWheelTest, SettledWheelsStandAtTheSpringRestLength) {
    addGround();
    struct Case {
        float target;
        float spring;
    };
    const Case cases[] = {{0.5f, 35000}, {0.2f, 35000}, {0.8f, 8000}};
    float x = 0;
    for (const Case& c : cases) {
        const size_t first = wheels.size();
        RigidBody& car = addCar({x, 1.2f, 0}, c.target);
        x += 10;
        for (size_t i = first; i < wheels.size(); ++i) wheels[i]->setSpring(c.spring);
        run(150);
        for (size_t i = first; i < wheels.size(); ++i) {
            const RaycastWheel& w = *wheels[i];
            ASSERT_TRUE(w.isGrounded());
            EXPECT_NEAR(w.compression(), c.target * w.suspensionDistance(), 0.005f) << "target " << c.target;
            EXPECT_NEAR(w.sprungMass(), 100.0f, 1e-3f);
            EXPECT_NEAR(w.groundHit()->force, 100.0f * 9.81f, 20.0f);
            // The wheel's centre is one radius above the ground.
            EXPECT_NEAR(w.worldPose().position.y, w.radius(), 0.005f);
        }
        EXPECT_LT(car.velocity().magnitude(), 0.01f);
    }
}

TEST_F(RaycastWheelTest, AirborneWheelHangsAtFullTravel) {
    addCar({0, 20, 0});
    world.step(kStep);
    const RaycastWheel& w = *wheels[0];
    EXPECT_FALSE(w.isGrounded());
    EXPECT_FALSE(w.groundHit().has_value());
    EXPECT_EQ(w.compression(), 0.0f);
    const PhysicsPose pose = w.worldPose();
    EXPECT_NEAR(pose.position.y, bodies[0]->position().y - 0.3f - w.suspensionDistance(), 1e-4f);
}

TEST_F(RaycastWheelTest, MotorDrivesBrakeStopsSteeringTurns) {
    addGround();
    RigidBody& car = addCar({0, 1.0f, 0});
    run(60);
    for (int i = 2; i < 4; ++i) wheels[i]->setMotorTorque(400);
    run(100);
    const float speed = car.velocity().z;
    EXPECT_GT(speed, 2.0f) << "two wheels at 400 Nm push 400 kg forward";
    EXPECT_LT(std::fabs(car.velocity().x), 0.05f);
    // A rolling wheel's rpm matches the ground speed: v / r in rad/s.
    const float rolling = speed / 0.4f * 60.0f / (2.0f * std::numbers::pi_v<float>);
    EXPECT_NEAR(wheels[0]->rpm(), rolling, rolling * 0.05f);
    EXPECT_GT(wheels[2]->groundHit()->forwardSlip, 0.0f);

    // Steering right while driving yaws the car toward +x.
    wheels[0]->setSteerAngle(20);
    wheels[1]->setSteerAngle(20);
    run(50);
    EXPECT_GT(car.position().x, 0.3f);
    EXPECT_GT((car.rotation() * Vector3::forward()).x, 0.1f);
    EXPECT_GT(std::fabs(wheels[0]->groundHit()->sidewaysSlip), 0.0f);

    for (auto& w : wheels) {
        w->setSteerAngle(0);
        w->setMotorTorque(0);
        w->setBrakeTorque(3000);
    }
    run(150);
    EXPECT_LT(car.velocity().magnitude(), 0.05f);
    EXPECT_NEAR(wheels[0]->rpm(), 0.0f, 1.0f);
}

TEST_F(RaycastWheelTest, ParkedCarHoldsOnAGentleSlopeSideways) {
    // A slope falling toward +x; the car faces +z so gravity pulls it sideways.
    addStatic(ColliderShape::box({100, 1, 100}), {{0, -0.5f, 0}, Quaternion::angleAxis(-8, Vector3::forward())});
    RigidBody& car = addCar({0, 1.2f, 0});
    run(100);
    const Vector3 start = car.position();
    run(100);
    EXPECT_LT((car.position() - start).magnitude(), 0.05f) << "side grip holds it where it settled";
}

TEST_F(RaycastWheelTest, WheelsIgnoreTheirOwnBodyAndTriggers) {
    addGround();
    RigidBody& car = addCar({0, 1.2f, 0});
    // A trigger and a part of the car right under a wheel must not be taken for ground.
    addStatic(ColliderShape::box({1, 0.2f, 1}), {{-1, 0.55f, 1.5f}, Quaternion::identity()}).setTrigger(true);
    colliders.push_back(std::make_unique<Collider>(world, ColliderShape::box({0.3f, 0.05f, 0.3f}),
                                                   PhysicsPose{{1, 0.6f, 1.5f}, Quaternion::identity()}, &car));
    run(150);
    EXPECT_NEAR(wheels[0]->compression(), 0.15f, 0.01f);
    EXPECT_NEAR(wheels[1]->compression(), 0.15f, 0.01f);
    EXPECT_EQ(wheels[0]->groundHit()->collider, colliders.front().get());
    EXPECT_EQ(wheels[1]->groundHit()->collider, colliders.front().get());
}

TEST_F(RaycastWheelTest, WheelsOutliveTheirBody) {
    addGround();
    addCar({0, 1.2f, 0});
    run(5);
    colliders.erase(colliders.begin() + 1);  // the car's collider, then the car itself
    bodies.clear();
    for (auto& w : wheels) {
        EXPECT_EQ(w->body(), nullptr);
        EXPECT_FALSE(w->isGrounded());
        w->setMotorTorque(100);
    }
    run(2);
}

TEST_F(RaycastWheelTest, FrictionCurveShape) {
    const WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, expected;
    };
    const Case cases[] = {{0, 0}, {0.2f, 1.0f}, {-0.4f, 2.0f}, {0.6f, 1.5f}, {0.8f, 1.0f}, {5, 1.0f}};
    for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.slip), k.expected, 1e-5f) << k.slip;
}

}  // namespace
}  // namespace zup::test
