#include "RideFixture.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"

namespace zup::test {

// Ray length of a 0.5 m wheel tilted 15 degrees, and the rest height of the bike's wheel mounts
// above flat ground: the suspension's average compression carries the bike's own gravity,
// 9.81 / (100 x (1 - 0.2)), over the two ray lengths (python3: 2*(1-9.81/80)/(1/1.017638+1/1.0) - 0.5).
constexpr float kFrontRay = 1.0176381f;
constexpr float kRestMountHeight = 0.3850450f;

TEST_F(RideTest, BikeSettlesOnItsWheelsAtTheRestHeight) {
    for (bool lock : {true, false}) {
        FrameLoop::reset();
        RidePhysics::reset();
        RodalajuBikeController* bike = settledBike([&](RodalajuBikeController& b) { b.kunciPoseLobi = lock; });
        seconds(2);
        EXPECT_EQ(bike->KunciAktif(), lock);
        EXPECT_NEAR(bike->maxFrontRaycastDistance, kFrontRay, 1e-4f);
        EXPECT_FLOAT_EQ(bike->maxRearRaycastDistance, 1.0f);
        EXPECT_TRUE(bike->frontWheelIsGrounded);
        EXPECT_TRUE(bike->rearWheelIsGrounded);
        // Frame-rate ray contact keeps a millimetre-sized ripple: average over a second. The
        // longer front ray also pitches the frame slightly nose up, which the tolerance allows.
        float h = 0, c = 0;
        for (int i = 0; i < 50; ++i) {
            frames(1);
            h += height(*bike) / 50;
            c += bike->compression_Total / 50;
        }
        EXPECT_NEAR(h, kRestMountHeight, 0.006f) << "lock " << lock;
        EXPECT_NEAR(c, 9.81f / 80, 0.002f) << "lock " << lock;
        EXPECT_NEAR(speed(*bike), 0.0f, 0.05f);
        // The rear wheel (no tilt) stands on the ground it found, one radius above the hit.
        EXPECT_NEAR(bike->bikeReferences.RearWheel->position().y - bike->rearWheelHit.point.y, 0.5f, 0.01f)
            << "lock " << lock;
    }
    RodalajuBikeController* bike = settledBike();
    // Predicted display rest height with the world's gravity added (python3: 2*(19.62/80)/(1/1.017638+1)).
    EXPECT_NEAR(bike->predictedRestHeight(), 0.2473940f, 1e-4f);
}

TEST_F(RideTest, LeavingAndRegainingTheGroundFiresEachEventOnce) {
    RodalajuBikeController* bike = settledBike();
    int takeOffs = 0, landings = 0;
    bike->bikeEvents.OnTakeOff.add([&] { ++takeOffs; });
    bike->bikeEvents.OnGrounded.add([&] { ++landings; });
    bike->bikeReferences.BikeRb->setVelocity({0, 6, 0});
    seconds(3);
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(bike->bikeIsGrounded);
    EXPECT_NEAR(height(*bike), kRestMountHeight, 0.01f);
}

TEST_F(RideTest, ZeroWheelRadiusOrSpringGivesNoNaN) {
    // Template values of 0 must not turn into NaN or an endless ray.
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) {
        b.bikeSettings.maxSpeed = 0;
        b.bikeSettings.reverseMaxSpeed = 0;
        b.bikeSuspension.SpringForce = 0;
        b.bikeGeometry.FrontWheelAngle = 90;
    });
    hold(*bike, BikeInput{1, 0, 0, 0, 1, 1}, 1);
    const Vector3 p = bike->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(bike->currentLeanAngle));
    EXPECT_TRUE(std::isfinite(bike->maxFrontRaycastDistance));
    EXPECT_FLOAT_EQ(bike->predictedRestHeight(), 0.0f);
}

TEST_F(RideTest, TeleportFreezesLevelsAndClearsInputs) {
    RodalajuBikeController* bike = settledBike();
    hold(*bike, BikeInput{1, 0, 0, 0, 0, 1}, 1.5f);
    ASSERT_GT(bike->WheelieAngle(), 1.0f);
    bike->TeleportTo({20, 0.6f, 5}, Quaternion::euler(0, 90, 0));
    EXPECT_TRUE(bike->bikeReferences.BikeRb->isKinematic());
    EXPECT_FLOAT_EQ(bike->WheelieAngle(), 0.0f);
    EXPECT_FLOAT_EQ(bike->bikeInput.Accelerate, 0.0f);
    EXPECT_FLOAT_EQ(bike->bikeInput.Wheelie, 0.0f);
    // The physics world sees the bike at its new place at once.
    auto hit = RidePhysics::world().raycast(Ray{{20, 5, 5}, Vector3::down()}, 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_GT(hit->point.y, 0.5f);
    frames(10);
    EXPECT_NEAR(bike->transform().position().x, 20.0f, 1e-3f);
    bike->SetPhysicsFrozen(false);
    seconds(2);
    EXPECT_NEAR(height(*bike), kRestMountHeight, 0.01f);
    EXPECT_NEAR(bike->transform().position().x, 20.0f, 0.05f);
}

}  // namespace zup::test
