// Engine rpm from speed, gear and throttle: clutch slip, neutral, the sweep
// through a gear, shifts, the scooter's variator, ceilings and the override.

#include "EngineFixture.h"
#include "game/engine/AdvancedEngineAudio.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

class Rpm : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::create("Ninja");
        bike = go->addComponent<FakeBike>();
        bike->manualTransmission = true;
        bike->maxSpeed = 150;  // gear tops 46.15, 80.77, 115.38, 150
        audio = go->addComponent<AdvancedEngineAudio>();
        audio->isMatic = false;
        audio->currentRPM = audio->IdleRPM;
        audio->CacheCalculations();
    }
    /// One rpm frame at time `now` with the bike's current fields.
    void step(float now, float dt = 0.02f) {
        BikeControls c = bike->controls();
        audio->stepRpm(&c, dt, now);
    }
    FakeBike* bike = nullptr;
    AdvancedEngineAudio* audio = nullptr;
};

TEST_F(Rpm, StandstillAndClutchSlip) {
    step(1);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 1500.0f);  // idle in gear 1 without throttle
    bike->accelerate = 1;
    step(1.02f);
    EXPECT_GE(audio->debug_TargetRPM, 6000.0f);  // the slipping clutch holds 0.6 of redline
    bike->accelerate = 0.05f;                    // below 0.08 counts as no throttle
    step(1.04f);
    EXPECT_FLOAT_EQ(audio->debug_Throttle, 0.0f);
}

TEST_F(Rpm, NeutralRevsToNinetyPercent) {
    bike->neutral = true;
    bike->accelerate = 1;
    step(1);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 9000.0f);
    bike->accelerate = 0.5f;
    step(1.02f);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 1500 + 0.5f * 7500);
    bike->accelerate = 0;
    step(1.04f);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 1500.0f);
}

TEST_F(Rpm, TheRpmSweepsThroughAGearAtItsRate) {
    // Gear 1 at 20 m/s: start 1500 (gear1StartRPM 1000 raised to idle), shift 10000,
    // rate 8500 / 5 s = 1700 rpm/s, x 1.25 at the bottom of the gear.
    // A template that lets the rpm trail its target by up to the whole gear span.
    audio->rpmLagMaxFraction = 1;
    bike->speed = 20;
    bike->accelerate = 1;
    step(5, 0.1f);
    EXPECT_FLOAT_EQ(audio->gearStartRPMNow, 1500.0f);
    EXPECT_FLOAT_EQ(audio->gearShiftRPMNow, 10000.0f);
    EXPECT_FLOAT_EQ(audio->rpmRateLimit, 1700.0f);
    EXPECT_NEAR(audio->currentRPM, 1500 + 212.5f, 1e-2);
    // Target: position 20 / 46.15 raised to 0.82 of the gear's span (python3: 5781.67).
    EXPECT_NEAR(audio->debug_TargetRPM, 5781.67f, 0.5f);
    for (int i = 1; i < 100; ++i) step(5 + 0.1f * i, 0.1f);
    EXPECT_NEAR(audio->currentRPM, audio->debug_TargetRPM, 1.0f);  // arrives and holds
    // Without lag allowance the rpm is held at its target while rising.
    audio->rpmLagMaxFraction = 0;
    audio->currentRPM = 1500;
    step(20, 0.1f);
    EXPECT_FLOAT_EQ(audio->currentRPM, audio->debug_TargetRPM);
}

TEST_F(Rpm, AnUpshiftDropsByTheGearRatioAndCutsTheThrottle) {
    bike->speed = 46;
    bike->accelerate = 1;
    audio->currentRPM = 9000;
    audio->lastGear = 1;
    bike->currentGear = 2;
    step(10);
    // k = top of gear 1 / top of gear 2 = 40 / 70.
    EXPECT_NEAR(audio->shiftToRPM, 9000 * 40.0f / 70.0f, 0.1f);
    EXPECT_FLOAT_EQ(audio->debug_Throttle, 0.15f);  // full drama at 90 %
    EXPECT_EQ(audio->backfireCount, 1);
    EXPECT_FLOAT_EQ(audio->shiftEnvStart, 10.0f);
    step(10.09f);  // half way: eased-out drop, throttle coming back
    EXPECT_NEAR(audio->debug_TargetRPM, 9000 + 0.75f * (5142.857f - 9000), 0.5f);
    EXPECT_NEAR(audio->debug_Throttle, 0.575f, 1e-4);
    step(10.2f);  // glide over
    EXPECT_FLOAT_EQ(audio->debug_Throttle, 1.0f);
}

TEST_F(Rpm, ADownshiftBlipsButNeverPastNinetyFivePercent) {
    struct Row {
        float from, to;
    };
    for (Row r : {Row{6000, 7800}, Row{9000, 9500}}) {
        SCOPED_TRACE(r.from);
        audio->currentRPM = r.from;
        audio->lastGear = 3;
        bike->currentGear = 2;
        bike->speed = 60;
        bike->accelerate = 0;
        step(20);
        EXPECT_FLOAT_EQ(audio->shiftToRPM, r.to);
        step(20.075f);  // the top of the blip
        EXPECT_NEAR(audio->debug_TargetRPM, r.to, 0.5f);
        EXPECT_GE(audio->debug_Throttle, 0.8f - 1e-5f);
        bike->currentGear = 3;  // reset for the next row
        audio->lastGear = 3;
        step(30);
    }
}

TEST_F(Rpm, ScooterFollowsRoadSpeedAndItsVariator) {
    audio->isMatic = true;
    bike->manualTransmission = false;
    bike->maxSpeed = 40;
    bike->speed = 20;
    step(1);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 5000.0f);
    EXPECT_EQ(audio->debug_Gear, 0);
    bike->accelerate = 0.3f;
    step(1.02f);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 9200.0f);
    bike->burnout = true;
    step(1.04f);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 9500.0f);
}

TEST_F(Rpm, TheConditionCeilingCapsTheTargetButNotTheShareBeforeIt) {
    audio->SetRpmCeiling(0.1f);
    EXPECT_FLOAT_EQ(audio->rpmCeilingRatio, 0.2f);
    audio->SetRpmCeiling(0.5f);
    bike->neutral = true;
    bike->accelerate = 1;
    for (int i = 0; i < 200; ++i) step(1 + 0.02f * i);
    EXPECT_FLOAT_EQ(audio->debug_TargetRPM, 5000.0f);
    EXPECT_LE(audio->currentRPM, 5000.0f + 1e-2f);
    EXPECT_NEAR(audio->RasioRpmTanpaPlafon(), 1.0f, 1e-3);  // 9000 of a 9000 neutral ceiling
}

TEST_F(Rpm, NetworkOverrideSetsTheRpmExactly) {
    audio->SetNetworkOverride(20000, 0.4f, 0);
    step(1);
    EXPECT_FLOAT_EQ(audio->currentRPM, 20000.0f);  // even above MaxRPM
    EXPECT_FLOAT_EQ(audio->GetCurrentThrottle(), 0.4f);
    EXPECT_TRUE(audio->netNeutral);
    audio->LepasNetworkOverride();
    step(1.02f);
    EXPECT_LE(audio->currentRPM, audio->MaxRPM);
}

TEST_F(Rpm, ShiftHintAndGearProfileBounds) {
    bike->currentGear = 2;
    audio->lastGear = 2;
    bike->speed = 80;
    bike->accelerate = 1;
    step(1);
    audio->currentRPM = 7900;  // gear 2 shifts at 8000: 98 % is 7840
    EXPECT_TRUE(audio->ShouldShiftUp());
    audio->currentRPM = 7800;
    EXPECT_FALSE(audio->ShouldShiftUp());
    audio->currentRPM = 7900;
    bike->neutral = true;
    step(1.02f);
    audio->currentRPM = 7900;
    EXPECT_FALSE(audio->ShouldShiftUp());
    audio->isMatic = true;
    EXPECT_FALSE(audio->ShouldShiftUp());

    audio->gearShiftRPM = {1000};
    audio->RedlineRPM = 1600;
    EXPECT_FLOAT_EQ(audio->GetGearShiftRPM(0), 1700.0f);  // idle + 200 wins over the redline
    audio->gearShiftRPM.clear();
    audio->RedlineRPM = 10000;
    EXPECT_FLOAT_EQ(audio->GetGearShiftRPM(1), 8000.0f);  // the fallback table
    EXPECT_FLOAT_EQ(audio->GetGearSweepSeconds(9), 25.0f);
}

TEST_F(Rpm, WithoutAControllerTheRpmSettlesToIdle) {
    audio->currentRPM = 9000;
    audio->stepRpm(nullptr, 0.1f, 1);
    EXPECT_NEAR(audio->currentRPM, 9000 - 7500 * 0.3f, 1e-2);
    EXPECT_FLOAT_EQ(audio->GetCurrentThrottle(), 0.0f);
}
