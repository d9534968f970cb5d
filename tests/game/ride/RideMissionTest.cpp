#include "RideFixture.h"

#include "platform/physics/components/BoxCollider.h"

namespace zup::test {

TEST_F(RideTest, DistanceIsReportedInTensAndTheRestKept) {
    std::vector<float> reports;
    int speedReports = 0;
    RideHooks::shared().trackDistance = [&](float m) { reports.push_back(m); };
    RideHooks::shared().kecepatan = [&](float) { ++speedReports; };
    RodalajuBikeController* bike = settledBike();
    bike->TeleportTo(bike->transform().position(), Quaternion::identity());
    bike->SetPhysicsFrozen(false);
    reports.clear();
    // Ride about 25 m at a steady 5 m/s.
    const float start = bike->distanceTracker();
    bike->bikeReferences.BikeRb->setVelocity({0, 0, 5});
    bike->StopBike();  // no drive and no rolling resistance: the speed holds
    float ridden = 0;
    while (ridden + start < 25) {
        frames(1);
        ridden += 5 * kDt;
    }
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NEAR(reports[0], 10.0f, 0.5f);
    EXPECT_NEAR(bike->distanceTracker(), 5.0f, 0.6f);
    EXPECT_GT(speedReports, 100);  // every frame; the missions limit themselves
}

TEST_F(RideTest, OtherRidersBikesCountButDoNotReport) {
    int reports = 0, judged = 0;
    RideHooks::shared().trackDistance = [&](float) { ++reports; };
    RideHooks::shared().motorPemain = [&](const Component&) {
        ++judged;
        return false;
    };
    RodalajuBikeController* bike = settledBike();
    bike->bikeReferences.BikeRb->setVelocity({0, 0, 10});
    bike->StopBike();
    seconds(3);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(judged, 1);  // decided once for the life of the bike
    EXPECT_LT(bike->distanceTracker(), 10.0f);
}

TEST_F(RideTest, SinkingCheckLiftsAWheelThatPassedBelowTheSurface) {
    // A thin road slab, top at 0; the wheel ray starts 0.1 m below it and misses.
    GameObject* slab = GameObject::create("Slab");
    slab->transform().setPosition({0, -0.01f, 0});
    slab->addComponent<BoxCollider>()->setSize({20, 0.02f, 20});
    RodalajuBikeController* bike = RideTestContent::spawnBike({0, -0.6f, 0});
    bike->bikeReferences.BikeRb->settings.useGravity = false;
    frames(1);
    ASSERT_TRUE(bike->rearWheelIsGrounded);
    // Found from just above the start: distance reduced by the 0.5 m check height.
    EXPECT_NEAR(bike->rearWheelHit.distance, -0.1f, 0.05f);
    // Without the check the same wheel finds nothing.
    RodalajuBikeController* other = RideTestContent::spawnBike({3, -0.6f, 0});
    other->antiTembusMendarat = false;
    frames(1);
    EXPECT_FALSE(other->rearWheelIsGrounded);
}

TEST_F(RideTest, WheeliePresetsSetTheirValues) {
    RodalajuBikeController bike;
    LogCapture capture;
    bike.PresetWheelieSport();
    EXPECT_FLOAT_EQ(bike.bikeSettings.maxWheelieAngle, 60);
    EXPECT_FLOAT_EQ(bike.bikeSettings.wheelieTorque, 230);
    EXPECT_FLOAT_EQ(bike.bikeSettings.wheelieBalanceAssist, 0.55f);
    bike.PresetWheelieExtreme();
    EXPECT_FLOAT_EQ(bike.bikeSettings.wheelieDropMultiplier, 4);
    EXPECT_TRUE(capture.contains("[Wheelie] 🏁 Sport preset applied"));
}

}  // namespace zup::test
