#include "RideFixture.h"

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
