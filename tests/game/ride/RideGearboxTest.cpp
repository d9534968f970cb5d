/*
 * Rides a bike through its gearbox from three sides. Bare controllers check the cap, lug, drag and
 * shift limits. Bikes settled on the test ground check what those rules do to real speed, and a
 * small panel checks that the gear buttons come and go. The automatic option is a stored
 * preference, so tests that depend on it write the preference and call lupakan() before they spawn
 * the bike. In manual mode the gear then changes through ShiftUp, ShiftDown or a direct write,
 * while with the option on the bike shifts by itself.
 */
#include "RideFixture.h"

#include <algorithm>
#include <memory>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"

namespace zup::test {

// The gearbox rules read only the controller's own fields, so a bare controller will do.
struct CapCase {
    // When false, gear and ratios have no effect: the first case expects maxSpeed as the cap and 0
    // as the entry speed, although it sits in gear 3.
    bool manual;
    int gear;
    float maxSpeed;
    std::vector<float> ratios;  // empty: none written
    // The entry speed equals the cap of the gear below. Without ratios the six gears split
    // maxSpeed evenly, so gear 3 at 48 gives a cap of 48 x 3 / 6 = 24 and an entry of 16. With six
    // ratios the gear's own entry applies, but no higher than maxSpeed: gear 6 has ratio 70 and is
    // capped at 65.
    float cap, entry;
};

TEST(RideGearbox, SpeedCapsAndEntrySpeeds) {
    const CapCase cases[] = {
        {false, 3, 48, {}, 48, 0},
        {true, 1, 48, {}, 8, 0},
        {true, 3, 48, {}, 24, 16},
        {true, 6, 48, {}, 48, 40},
        {true, 0, 48, {}, 0, 0},
        {true, 6, 65, {20, 30, 40, 50, 60, 70}, 65, 60},
        {true, 2, 65, {20, 30, 40, 50, 60, 70}, 30, 20},
        {true, 2, 60, {20, 30, 40}, 20, 10},  // a ratio list of another length is ignored
    };
    for (const CapCase& c : cases) {
        RodalajuBikeController bike;
        bike.manualTransmission = c.manual;
        bike.currentGear = c.gear;
        bike.bikeSettings.maxSpeed = c.maxSpeed;
        // An empty list leaves the controller's own default in place instead of overwriting it
        // with an empty vector.
        if (!c.ratios.empty()) bike.gearRatioTopSpeeds = c.ratios;
        EXPECT_FLOAT_EQ(bike.GearSpeedCap(), c.cap) << "gear " << c.gear << " manual " << c.manual;
        EXPECT_FLOAT_EQ(bike.GearEntrySpeed(), c.entry) << "gear " << c.gear << " manual " << c.manual;
    }
}

TEST(RideGearbox, LugAndDragFactors) {
    RodalajuBikeController bike;
    bike.manualTransmission = true;
    bike.bikeSettings.maxSpeed = 48;
    // Gear 3 of 6 at 48 runs from an entry speed of 16 to a cap of 24; the speeds below are chosen
    // against those two numbers.
    bike.currentGear = 3;
    bike.localBikeVelocity = {0, 0, 8};  // half of gear 2's cap: 0.12 + 0.88 x 0.25
    EXPECT_NEAR(bike.GearLugFactor(), 0.34f, 1e-5f);
    bike.localBikeVelocity = {0, 0, 24};  // at the cap
    EXPECT_NEAR(bike.GearDragFactor(), 0.04f, 1e-5f);
    // 10.8 m/s is 45 % of the cap, where drag must not yet take anything off the drive.
    bike.localBikeVelocity = {0, 0, 0.45f * 24};
    EXPECT_FLOAT_EQ(bike.GearDragFactor(), 1.0f);
    // The velocity is left at 10.8 m/s, below gear 3's entry speed, so a lug factor of 1 shows
    // that the automatic gearbox skips the rule, not that the speed was harmless.
    bike.manualTransmission = false;
    EXPECT_FLOAT_EQ(bike.GearLugFactor(), 1.0f);
    EXPECT_FLOAT_EQ(bike.GearDragFactor(), 1.0f);
}

TEST(RideGearbox, ShiftLimitsAndEmptyTable) {
    RodalajuBikeController bike;
    bike.currentGear = 6;
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 6);
    bike.currentGear = 0;
    bike.ShiftDown();
    EXPECT_EQ(bike.currentGear, 0);
    // The gear count comes from this table. With no entries ShiftUp has no gear to go to, and the
    // cap falls back to maxSpeed instead of dividing by a count of 0.
    bike.gearSpeeds.clear();
    EXPECT_EQ(bike.GetGearCount(), 0);
    bike.ShiftUp();
    EXPECT_EQ(bike.currentGear, 0);
    EXPECT_FLOAT_EQ(bike.GearSpeedCap(), bike.bikeSettings.maxSpeed);
}

TEST_F(RideTest, AutomaticGearFollowsTheSpeedTable) {
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.bikeSettings.maxSpeed = 60; });
    const std::vector<int> table = bike->gearSpeeds;
    int checked = 0;
    for (int i = 0; i < 600; ++i) {
        hold(*bike, throttle(), kDt);
        const float s = bike->localBikeVelocity.magnitude();
        int expected = 1;
        // Walks up the thresholds and stops at the first one not exceeded, so the table must be
        // ascending. Passing the first threshold gives gear 1 and passing the second gives gear 2;
        // below the first, the starting value 1 stands.
        for (size_t g = 0; g < table.size() && s > static_cast<float>(table[g]); ++g) expected = static_cast<int>(g) + 1;
        // Skip samples right at a threshold, where the step's speed and ours can differ.
        bool nearThreshold = false;
        for (int t : table) nearThreshold |= std::abs(s - static_cast<float>(t)) < 0.3f;
        if (nearThreshold) continue;
        EXPECT_EQ(bike->currentGear, expected) << "at " << s << " m/s";
        ++checked;
    }
    EXPECT_EQ(bike->currentGear, 6);
    // Guards against a run in which nearly every sample was skipped as too close to a threshold,
    // which would otherwise pass without testing anything.
    EXPECT_GT(checked, 100);
    // Dropping below the first threshold in one step leaves the gear as it was.
    RideBody& body = *bike->bikeReferences.BikeRb;
    body.setVelocity(body.velocity().normalized() * 5);
    frames(3);
    EXPECT_EQ(bike->currentGear, 6);
    // Between the first two thresholds the table gives first gear.
    body.setVelocity(body.velocity().normalized() * 12);
    frames(1);
    EXPECT_EQ(bike->currentGear, 1);
}

TEST_F(RideTest, ManualGearCapsTheSpeed) {
    // With the option on, the bike would shift up by itself and the first-gear limit below could
    // not be observed.
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 0);
    ZupGigiOtomatis::lupakan();
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) {
        b.manualTransmission = true;
        b.bikeSettings.maxSpeed = 48;
    });
    float top = 0;
    for (int i = 0; i < 400; ++i) {
        hold(*bike, throttle(), kDt);
        // The peak is kept because a brief overshoot of the cap would not show in the final speed.
        top = std::max(top, forwardSpeed(*bike));
    }
    EXPECT_EQ(bike->currentGear, 1);
    EXPECT_LE(top, 8.0f + 0.01f);
    // The lower bound matters as much as the cap: first gear must pull close to its 48 / 6 = 8
    // m/s. Second gear is held to 16 in the same way.
    EXPECT_GT(top, 7.0f);
    bike->ShiftUp();
    hold(*bike, throttle(), 6);
    EXPECT_GT(forwardSpeed(*bike), 14.0f);
    EXPECT_LE(forwardSpeed(*bike), 16.0f + 0.01f);
}

TEST_F(RideTest, ManualNeutralIgnoresThrottleButBrakes) {
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 0);
    ZupGigiOtomatis::lupakan();
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.manualTransmission = true; });
    bike->currentGear = 0;
    EXPECT_TRUE(bike->IsNeutral());
    hold(*bike, throttle(), 1);
    EXPECT_LT(speed(*bike), 0.01f);
    bike->currentGear = 1;
    hold(*bike, throttle(), 2);
    bike->currentGear = 0;
    const float v0 = forwardSpeed(*bike);
    hold(*bike, BikeInput{}, 0.5f);  // no rolling resistance in neutral
    EXPECT_NEAR(forwardSpeed(*bike), v0, 0.01f);
    // Started after the coasting phase, so it times the braking alone. Dividing by the measured
    // time gives the deceleration even if hold() runs a little over 0.1 s. At 40 m/s² the brake
    // takes off about 4 m/s, so the bike must enter this step faster than that.
    const Clock clock;
    hold(*bike, BikeInput{0, 1, 0, 0, 0, 0}, 0.1f);
    EXPECT_NEAR((v0 - forwardSpeed(*bike)) / clock.elapsed(), 40.0f, 1.0f);
}

TEST_F(RideTest, ShiftWhileDrivingCutsTheThrottleForAShortMoment) {
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 0);
    ZupGigiOtomatis::lupakan();
    static AudioEngine engine;  // outlives the bike, which goes at tear-down
    RodalajuBikeController* bike = settledBike([&](RodalajuBikeController& b) {
        b.manualTransmission = true;
        b.bikeAudio.gearShiftSound = engine.createSource();
    });
    int changes = 0;
    bike->bikeEvents.OnGearChange.add([&] { ++changes; });
    hold(*bike, throttle(), 1);
    bike->ShiftUp();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(bike->canAccelerate);
    const float v0 = forwardSpeed(*bike);
    // The cut must still be in force after 0.2 s of full throttle and be over after 0.4 s.
    hold(*bike, throttle(), 0.2f);
    EXPECT_LT(forwardSpeed(*bike), v0);  // rolling resistance is not applied either, but no drive
    hold(*bike, throttle(), 0.2f);
    EXPECT_TRUE(bike->canAccelerate);
    // Shifting while coasting only records the gear.
    hold(*bike, BikeInput{}, 0.2f);
    bike->ShiftUp();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bike->CurrntGearProperty(), 3);
    EXPECT_TRUE(bike->canAccelerate);
}

TEST_F(RideTest, AutomaticOptionShiftsAManualBike) {
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 1);
    ZupGigiOtomatis::lupakan();
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) {
        b.manualTransmission = true;
        b.bikeSettings.maxSpeed = 48;
    });
    bike->currentGear = 0;
    frames(2);
    EXPECT_EQ(bike->currentGear, 1);  // neutral at a standstill engages first
    hold(*bike, throttle(), 12);
    EXPECT_GE(bike->currentGear, 4);
    // Brakes until the bike has almost stopped, with 6 as the limit, so a bike that fails to slow
    // down cannot hang the test.
    rideUntil(*bike, BikeInput{0, 1, 0, 0, 0, 0}, [&] { return forwardSpeed(*bike) < 0.5f; }, 6);
    frames(2);
    EXPECT_EQ(bike->currentGear, 1);
}

TEST_F(RideTest, AutomaticOptionLeavesOtherRidersBikesAlone) {
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 1);
    ZupGigiOtomatis::lupakan();
    // Set before the bike is spawned, because the controller asks whose bike it is once and keeps
    // the answer.
    RideHooks::shared().motorPemain = [](const Component&) { return false; };
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.manualTransmission = true; });
    bike->currentGear = 0;
    frames(5);
    EXPECT_EQ(bike->currentGear, 0);
}

}  // namespace zup::test

namespace zup::test {

TEST_F(RideTest, GearButtonsShowForAManualBikeWithTheOptionOff) {
    PreferenceStore::shared().setInt(ZupGigiOtomatis::KUNCI_PREF, 0);
    ZupGigiOtomatis::lupakan();
    GameObject* panel = GameObject::create("ManualGear");
    GameObject* up = GameObject::create("Up", &panel->transform());
    auto* upButton = up->addComponent<BikeGearButton>();
    auto* hud = panel->addComponent<ManualGearHUD>();
    frames(1);
    EXPECT_FALSE(up->activeSelf());
    LogCapture capture;
    upButton->DoShift();  // no local bike yet: only a warning
    EXPECT_TRUE(capture.contains("[BikeGearButton]"));
    RodalajuBikeController* bike = settledBike([](RodalajuBikeController& b) { b.manualTransmission = true; });
    // The HUD and the button look for the local player's bike, and this tag marks it as that.
    bike->gameObject().setTag("PlayerMotor");
    frames(13);  // within 0.25 s
    EXPECT_TRUE(hud->shown());
    EXPECT_TRUE(up->activeSelf());
    // Hiding works on the child, not on the panel. The panel carries the HUD component, which has
    // to keep running to show the buttons again.
    EXPECT_TRUE(panel->activeSelf());
    const int gear = bike->currentGear;
    upButton->DoShift();
    EXPECT_EQ(bike->currentGear, gear + 1);
    ZupGigiOtomatis::setAktif(true);
    frames(13);
    EXPECT_FALSE(up->activeSelf());
}

}  // namespace zup::test
