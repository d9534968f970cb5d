/*
 * Drives a settled bike on flat ground with held inputs and checks the speed changes that result.
 * The rate tests share one pattern: ride up to a speed, note it with a physics clock, hold one
 * input briefly, then divide the change by the clock's elapsed time. Later checks carry on from
 * the state the earlier holds left, so the order of steps within a test matters.
 */
#include "RideFixture.h"

#include <algorithm>

namespace zup::test {

TEST_F(RideTest, ThrottleFollowsTheAccelerationCurveUpToMaxSpeed) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 20; });
    // Measured acceleration at a few speeds against 10 m/s^2 x curve(v / maxSpeed); the curve
    // through (0,1) (0.5,0.8) (1,0.5) with flat keys is 0.9 at 0.25 and 0.65 at 0.75.
    struct Sample {
        // Share is the fraction of top speed at which to measure, factor the curve's value there:
        // 0.25 of 20 is 5 m/s, where 0.9 gives 9 m/s^2.
        float share, factor;
    };
    const Sample samples[] = {{0.05f, 0.9925f}, {0.25f, 0.9f}, {0.75f, 0.65f}};
    float top = 0;
    for (const Sample& s : samples) {
        // The bike rides on from one sample to the next, so the shares must rise; a share already
        // passed would end this at once and measure at the wrong speed.
        rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) >= s.share * 20; }, 10);
        const float v0 = forwardSpeed(*bike);
        const Clock clock;
        hold(*bike, throttle(), 0.1f);
        const float a = (forwardSpeed(*bike) - v0) / clock.elapsed();
        EXPECT_NEAR(a, 10 * s.factor, 0.35f) << "at " << s.share << " of top speed";
    }
    // 400 frames are 8 s. The peak is taken after every frame, so a brief overshoot fails even if
    // the final speed is right.
    for (int i = 0; i < 400; ++i) {
        hold(*bike, throttle(), kDt);
        top = std::max(top, speed(*bike));
    }
    EXPECT_LE(top, 20.0f + 0.01f);
    EXPECT_GT(speed(*bike), 19.9f);
}

TEST_F(RideTest, ProvideInputStoresValuesUnchanged) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 40; });
    bike->provideInput(2, -0.5f, 0, -1, 1.5f, 3);
    EXPECT_FLOAT_EQ(bike->bikeInput.Accelerate, 2);
    EXPECT_FLOAT_EQ(bike->bikeInput.Reverse, -0.5f);
    EXPECT_FLOAT_EQ(bike->bikeInput.HandBrake, 0);
    EXPECT_FLOAT_EQ(bike->bikeInput.SteeringLeft, -1);
    EXPECT_FLOAT_EQ(bike->bikeInput.SteeringRight, 1.5f);
    EXPECT_FLOAT_EQ(bike->bikeInput.Wheelie, 3);
    // A throttle of 2 drives twice as hard.
    const float v0 = forwardSpeed(*bike);
    // From rest, 0.2 s at 20 m/s^2 reaches about 4 m/s, a tenth of the raised top speed, where the
    // curve is still close to 1.
    const Clock clock;
    hold(*bike, throttle(2), 0.2f);
    EXPECT_NEAR((forwardSpeed(*bike) - v0) / clock.elapsed(), 20.0f, 0.6f);
}

TEST_F(RideTest, BrakeStopsThenReversesNoFasterThanReverseMaxSpeed) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) > 15; }, 5);
    const float v0 = forwardSpeed(*bike);
    const Clock clock;
    // At 40 m/s^2 this takes about 8 off more than 15 m/s, so the bike still rolls forward and no
    // reversing enters the measured rate.
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.2f);
    EXPECT_NEAR((v0 - forwardSpeed(*bike)) / clock.elapsed(), 40.0f, 1.0f);
    EXPECT_TRUE(bike->isApplyingBrake);
    float slowest = 0;
    for (int i = 0; i < 300; ++i) {
        hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, kDt);
        slowest = std::min(slowest, forwardSpeed(*bike));
    }
    EXPECT_GE(slowest, -3.0f - 0.01f);
    EXPECT_LT(forwardSpeed(*bike), -2.9f);
}

TEST_F(RideTest, HandBrakeStopsWithoutRollingBack) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) > 10; }, 5);
    const float v0 = forwardSpeed(*bike);
    const Clock clock;
    hold(*bike, BikeInput{0, 0, 1, 0, 0, 0}, 0.2f);
    EXPECT_NEAR((v0 - forwardSpeed(*bike)) / clock.elapsed(), 10.0f, 0.5f);
    EXPECT_TRUE(bike->isApplyingHandBrake);
    hold(*bike, BikeInput{0, 0, 1, 0, 0, 0}, 2);
    EXPECT_NEAR(forwardSpeed(*bike), 0.0f, 0.02f);
    // The first hold outlasts the stop; this one shows that a bike already at rest stays there.
    hold(*bike, BikeInput{0, 0, 1, 0, 0, 0}, 1);
    EXPECT_NEAR(forwardSpeed(*bike), 0.0f, 0.02f);
}

TEST_F(RideTest, CoastingSlowsByRollingResistance) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) > 10; }, 5);
    const float v0 = forwardSpeed(*bike);
    const Clock clock;
    hold(*bike, BikeInput{}, 1);
    EXPECT_NEAR((v0 - forwardSpeed(*bike)) / clock.elapsed(), 1.0f, 0.05f);
}

TEST_F(RideTest, StopBikeCutsDriveAndBrakes) {
    RodalajuBikeController* bike = settledBike();
    rideUntil(*bike, throttle(), [&] { return forwardSpeed(*bike) > 5; }, 5);
    bike->StopBike();
    const float v0 = forwardSpeed(*bike);
    // The narrow tolerance rules out rolling resistance too, since coasting at 1 m/s^2 would lose
    // 0.5 m/s in this time.
    hold(*bike, BikeInput{1, 0, 0, 0, 0, 0}, 0.5f);
    EXPECT_NEAR(forwardSpeed(*bike), v0, 0.05f);
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.5f);
    EXPECT_NEAR(forwardSpeed(*bike), v0, 0.05f);
    bike->StartBike();
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.05f);
    EXPECT_LT(forwardSpeed(*bike), v0 - 1);
}

TEST_F(RideTest, BurnoutHoldsTheBikeAndReportsEachSecond) {
    int burnouts = 0;
    RideHooks::shared().trackBurnout = [&](int n) { burnouts += n; };
    RodalajuBikeController* bike = settledBike();
    // Ending at 2.5 s keeps the count of 2 clear of a whole-second boundary.
    hold(*bike, BikeInput{1, 1, 0, 0, 0, 0}, 2.5f);
    EXPECT_TRUE(bike->isDoingBurnout);
    EXPECT_LT(speed(*bike), 0.05f);
    EXPECT_EQ(burnouts, 2);
    EXPECT_NEAR(bike->TotalSlip_rearWheel, 0.5f, 1e-4f);
    // With steering the bike spins on the spot about its front wheel.
    const Quaternion before = bike->bikeReferences.Rotator->rotation();
    hold(*bike, BikeInput{1, 1, 0, 0, 1, 0}, 2);
    EXPECT_GT(Quaternion::angle(before, bike->bikeReferences.Rotator->rotation()), 5.0f);
    EXPECT_LT(speed(*bike), 1.0f);
}

}  // namespace zup::test
