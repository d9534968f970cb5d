#include "RideFixture.h"

#include <cmath>

#include "game/ride/BikeAI.h"
#include "game/ride/WaypointCircuit.h"

namespace zup::test {

TEST(RideAISteering, DeadZoneGainAndFloor) {
    BikeAI ai;
    struct Case {
        float deadZone, angle, left, right;
    };
    const Case cases[] = {
        {10, 9, 0, 0}, {10, 3, 0, 0}, {10, 12, 0, 0.48f}, {10, -12, 0.48f, 0},
        {2, 3, 0, 0.2f}, {10, 90, 0, 1}, {10, -170, 1, 0},
    };
    for (const Case& c : cases) {
        ai.deadZoneAngle = c.deadZone;
        auto [left, right] = ai.steerFor(c.angle);
        EXPECT_NEAR(left, c.left, 1e-5f) << c.angle;
        EXPECT_NEAR(right, c.right, 1e-5f) << c.angle;
    }
}

TEST_F(RideTest, AIRiderStartsAfterTheNearestNodeAndAimsAhead) {
    RideTestContent::buildGround();
    auto* track = GameObject::create("Track")->addComponent<WaypointCircuit>();
    track->nodes = {{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}};
    RodalajuBikeController* bike = RideTestContent::spawnBike({29, 0.5f, -1});  // nearest to the last node
    auto* ai = bike->gameObject().addComponent<BikeAI>();
    ai->showDebug = false;
    ai->InitializeRace(track);
    EXPECT_EQ(ai->GetCurrentNodeIndex(), 0);
    EXPECT_TRUE(ai->isActive);
    // 10 m before a node with a look-ahead of 15 m, the aim is a third of the way to the next one.
    bike->transform().setPosition({0, 0, -10});
    const Vector3 aim = ai->GetSmoothTargetPosition();
    EXPECT_NEAR(aim.z, 10.0f, 1e-3f);
    LogCapture capture;
    WaypointCircuit empty;
    ai->InitializeRace(&empty);
    EXPECT_TRUE(capture.contains("BikeAI: Invalid track!"));
}

TEST_F(RideTest, AIRiderKeepsTheLaneItStandsIn) {
    RideTestContent::buildGround();
    auto* track = GameObject::create("Track")->addComponent<WaypointCircuit>();
    track->nodes = {{0, 0, 0}, {0, 0, 30}, {30, 0, 30}, {30, 0, 0}};
    RodalajuBikeController* bike = RideTestContent::spawnBike({3, 0.5f, 1});
    auto* ai = bike->gameObject().addComponent<BikeAI>();
    ai->showDebug = false;
    ai->InitializeRace(track);
    ASSERT_EQ(ai->GetCurrentNodeIndex(), 1);
    ai->KeepLane();
    EXPECT_NEAR(ai->laneOffset, 3.0f, 1e-3f) << "3 m right of the way up the first side";
    // Far from the corner the aim is the corner's point in the lane, 3 m inside it along its
    // bisector, and the distance is to that point.
    const float k = 3.0f / std::sqrt(2.0f);
    Vector3 aim = ai->GetSmoothTargetPosition();
    EXPECT_NEAR(aim.x, k, 1e-3f);
    EXPECT_NEAR(aim.z, 30 - k, 1e-3f);
    EXPECT_NEAR(ai->GetDistanceToNextNode(), Vector3::distance({3, 0.5f, 1}, {k, 0, 30 - k}), 0.05f);
    // On that point it aims at the next corner's point in the lane, again inside the turn.
    bike->transform().setPosition({k, 0, 30 - k});
    aim = ai->GetSmoothTargetPosition();
    EXPECT_NEAR(aim.x, 30 - k, 1e-3f);
    EXPECT_NEAR(aim.z, 30 - k, 1e-3f);
    // A bike on the line rides the line.
    bike->transform().setPosition({0, 0.5f, 1});
    ai->KeepLane();
    EXPECT_NEAR(ai->laneOffset, 0.0f, 1e-3f);
    EXPECT_NEAR(ai->GetSmoothTargetPosition().x, 0.0f, 1e-3f);
}

TEST_F(RideTest, AnAutopilotRiderLeavesAHeldBodyHeld) {
    RideTestContent::buildGround();
    for (const bool lepas : {true, false}) {
        RodalajuBikeController* bike = RideTestContent::spawnBike({lepas ? 0.0f : 5.0f, 0.5f, 0});
        RideBody* rb = bike->bikeReferences.BikeRb.get();
        ASSERT_TRUE(rb);
        rb->setKinematic(true);  // a countdown holding the grid
        auto* ai = bike->gameObject().addComponent<BikeAI>();
        ai->showDebug = false;
        ai->releaseBodyOnStart = lepas;
        frames(3);
        EXPECT_EQ(rb->isKinematic(), !lepas) << (lepas ? "a template's rider frees its body" : "the autopilot only steers");
    }
}

TEST_F(RideTest, AIRiderCompletesALapOfTheTestCircuit) {
    const RideTestContent::Map map = RideTestContent::buildMap();
    RodalajuBikeController* bike = RideTestContent::spawnBike(map.spawnPosition, map.spawnRotation);
    bike->bikeSettings.maxSpeed = 25;
    auto* ai = bike->gameObject().addComponent<BikeAI>();
    ai->showDebug = false;
    ai->minAcceleration = ai->maxAcceleration = 1;
    seconds(1);
    ai->InitializeRace(map.circuit);
    const int last = static_cast<int>(map.circuit->nodes.size()) - 1;
    float t = 0;
    while (ai->isActive && t < 60) {
        frames(5);
        t += 5 * kDt;
    }
    EXPECT_FALSE(ai->isActive) << "stuck at node " << ai->GetCurrentNodeIndex();
    EXPECT_EQ(ai->GetCurrentNodeIndex(), last);
    EXPECT_LT(ai->GetDistanceToNextNode(), 12.0f);
    // Lap length over time: the rider kept a good pace on the way round.
    EXPECT_GT(map.circuit->length() / t, 10.0f);
    // After the finish it brakes to a stop.
    seconds(3);
    EXPECT_LT(speed(*bike), 0.1f);
}

}  // namespace zup::test
