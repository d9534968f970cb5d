#include "RideFixture.h"

#include <cmath>

namespace zup::test {

TEST_F(RideTest, SteeringLockShrinksWithSpeed) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 40; });
    hold(*bike, BikeInput{0, 0, 0, 0, 1, 0}, 0.5f);
    EXPECT_NEAR(bike->currentSteerAngle, 20.0f, 0.05f);
    // At a standstill the handlebar turns but the bike does not.
    EXPECT_GT(std::fabs(bike->bikeReferences.BikeSteering->localEulerAngles().y), 5.0f);
    EXPECT_NEAR(bike->bikeReferences.Rotator->forward().x, 0.0f, 0.01f);
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) >= 20; }, 10);
    hold(*bike, BikeInput{0, 0, 0, 0, 0, 0}, kDt);
    // 20 m/s of a 40 m/s reference: 20 x curve(0.5), the curve from 1 to 0.3 with flat keys (0.65).
    EXPECT_NEAR(bike->currentSteerAngle, 20 * 0.65f * forwardSpeed(*bike) / forwardSpeed(*bike), 0.4f);
    // The engine model's reference speed keeps a tuned bike steering like its base one.
    bike->maxSpeedAcuanBelok = 20;
    bike->bikeSettings.maxSpeed = 40;
    const float v = forwardSpeed(*bike);
    hold(*bike, BikeInput{}, kDt);
    const float ref = 20 + (40 - 20) * 0.15f;
    const float share = std::fabs(forwardSpeed(*bike)) / ref;
    const float h = share >= 1 ? 1 : 3 * share * share - 2 * share * share * share;
    EXPECT_NEAR(bike->currentSteerAngle, 20 * (1 - 0.7f * h), 0.3f) << v;
}

TEST_F(RideTest, SteeringTurnsTheBikeAndBothInputsCancel) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) >= 10; }, 5);
    hold(*bike, BikeInput{0.3f, 0, 0, 1, 1, 0}, 1);
    EXPECT_EQ(bike->CurrentSteerInput, 0);
    EXPECT_NEAR(bike->bikeReferences.Rotator->forward().x, 0.0f, 0.01f);
    hold(*bike, BikeInput{0.3f, 0, 0, 0, 1, 0}, 1);
    EXPECT_EQ(bike->CurrentSteerInput, 1);
    EXPECT_GT(bike->bikeReferences.Rotator->forward().x, 0.3f);  // turned right
    // The body follows the new heading instead of sliding on.
    EXPECT_LT(std::fabs(bike->localBikeVelocity.x), 0.2f * speed(*bike));
}

TEST_F(RideTest, AnalogSteeringValueFollowsAtTheResponseRate) {
    RodalajuBikeController* bike = settledBike();
    bike->steerAnalogInput = true;
    // A graded input of 0.4 is followed at 9 per second on the phone set-up (response 6 ≤ 9).
    hold(*bike, BikeInput{0, 0, 0, 0, 0.4f, 0}, 0.02f);
    EXPECT_NEAR(bike->SteerAnalog(), 0.18f, 1e-4f);
    hold(*bike, BikeInput{0, 0, 0, 0, 0.4f, 0}, 0.1f);
    EXPECT_NEAR(bike->SteerAnalog(), 0.4f, 1e-5f);
    // Digital input follows at the bike's own response of 6 per second.
    bike->steerAnalogInput = false;
    hold(*bike, BikeInput{0, 0, 0, 1, 0, 0}, 0.02f);
    EXPECT_NEAR(bike->SteerAnalog(), 0.4f - 0.12f, 1e-4f);
}

TEST_F(RideTest, LeanReachesMaxLeanAngleAtFullInputAndTopSpeed) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) {
        b.bikeSettings.maxSpeed = 12;
        b.bikeSettings.turnStabilizeMaxSpeed = 40;
    });
    rideUntil(*bike, throttle(), [&] { return speed(*bike) >= 11.99f; }, 10);
    hold(*bike, BikeInput{1, 0, 0, 0, 1, 0}, 2);
    EXPECT_NEAR(bike->currentLeanAngle, -40.0f, 1.5f);  // right is negative
    const float roll = bike->bikeReferences.LeanTransform->localEulerAngles().z;
    EXPECT_NEAR(roll > 180 ? roll - 360 : roll, -40.0f, 2.0f);
    // Letting go stands the bike up again.
    hold(*bike, throttle(), 2);
    EXPECT_NEAR(bike->currentLeanAngle, 0.0f, 0.5f);
    // At a standstill full input leans only the curve's 0.2 share.
    rideUntil(*bike, BikeInput{0, 0, 1, 0, 0, 0}, [&] { return speed(*bike) < 0.01f; }, 5);
    hold(*bike, BikeInput{0, 0, 0, 1, 0, 0}, 2);
    EXPECT_NEAR(bike->currentLeanAngle, 0.2f * 40, 0.3f);
}

TEST_F(RideTest, WheelieRisesHoldsAndLands) {
    int wheelieSeconds = 0;
    RideHooks::shared().trackWheelie = [&](int n) { wheelieSeconds += n; };
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 30; });
    // Standing still there is no lift.
    hold(*bike, BikeInput{0, 0, 0, 0, 0, 1}, 0.5f);
    EXPECT_LT(bike->WheelieAngle(), 0.01f);
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) >= 6; }, 5);
    float top = 0;
    for (int i = 0; i < 150; ++i) {
        hold(*bike, BikeInput{0.5f, 0, 0, 0, 0, 1}, kDt);
        top = std::max(top, bike->WheelieAngle());
    }
    EXPECT_TRUE(bike->isDoingWheelie);
    EXPECT_GT(top, 20.0f);
    EXPECT_LT(top, 1.1f * 50 + 10);
    EXPECT_GE(wheelieSeconds, 2);
    const float pitch = bike->bikeReferences.WheelieTransform->localEulerAngles().x;
    EXPECT_NEAR(pitch > 180 ? 360 - pitch : -pitch, bike->WheelieAngle(), 0.01f);
    const float released = rideUntil(*bike, throttle(0.5f), [&] { return bike->WheelieAngle() == 0; }, 3);
    EXPECT_LT(released, 1.0f);
    hold(*bike, throttle(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(bike->WheelieAngle(), 0.0f);
    EXPECT_FALSE(bike->isDoingWheelie);
}

TEST_F(RideTest, StoppieNeverStartsFromInput) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) >= 30; }, 8);
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.5f);
    EXPECT_FALSE(bike->isDoingStoppie);
    EXPECT_FLOAT_EQ(bike->StoppieAngle(), 0.0f);
    // A received angle still pitches a copy about its front wheel.
    const Vector3 front = bike->bikeReferences.FrontWheel->position();
    const Vector3 rear = bike->bikeReferences.RearWheel->position();
    bike->ApplyStoppieVisualNetwork(20);
    EXPECT_TRUE(bike->isDoingStoppie);
    // The pivot is the front wheel where it sat when first cached, so only the rear rises.
    EXPECT_LT(Vector3::distance(bike->bikeReferences.FrontWheel->position(), front), 0.1f);
    EXPECT_GT(bike->bikeReferences.RearWheel->position().y - rear.y, 0.4f);
}

}  // namespace zup::test
