// Per-gear ratios: defaults, saved values, ranges and the push into a manual bike.

#include <cmath>
#include <limits>

#include "EngineFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

// Checks how per-gear ratios are derived, stored and pushed into a manual bike. Saved ratios
// override defaults taken from the bike's gear table, and ApplyToMotor turns them into a top speed
// and an acceleration factor per gear. Passing -1 as engine speed makes it find the top speed
// itself. The last test joins this to EngineTuningManager, where a blown engine has to keep its
// reduced speed.
class GearRatio : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::create("Gears");
        gears = go->addComponent<GearRatioManager>();
        bikeObject = GameObject::create("Ninja(Clone)");
        bike = bikeObject->addComponent<FakeBike>();
        bike->manualTransmission = true;
        bike->maxSpeed = 150;
    }
    // Returns the controls by value; tests keep them in a local because the ratio functions take a
    // pointer.
    BikeControls controls() { return bike->controls(); }
    GearRatioManager* gears = nullptr;
    GameObject* bikeObject = nullptr;
    FakeBike* bike = nullptr;
};

// gearSpeeds 40, 70, 100, 130 with an engine top speed of 150.
TEST_F(GearRatio, DefaultRatiosGiveTheGearTableSpeeds) {
    auto c = controls();
    // A default ratio is the fastest gear's speed over the gear's own: 130 / 40 = 3.25, 130 / 70 =
    // 1.857143, and 1 for the last gear.
    auto def = GearRatioManager::GetDefaultRatios(&c);
    ASSERT_EQ(def.size(), 4u);
    EXPECT_NEAR(def[0], 3.25f, 1e-5);
    EXPECT_NEAR(def[1], 1.857143f, 1e-5);
    EXPECT_NEAR(def[2], 1.3f, 1e-5);
    EXPECT_FLOAT_EQ(def[3], 1.0f);
    gears->ApplyToMotor(bikeObject, -1);  // no engine model: the controller's 150
    ASSERT_TRUE(bike->gearRatioTopSpeeds && bike->gearRatioAccelMul);
    // Each is 150 over the ratio, for example 150 / 3.25 = 46.1538. The last gear therefore
    // reaches the engine's 150 and not the table's 130.
    const std::vector<float> tops = {46.1538f, 80.7692f, 115.3846f, 150.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR((*bike->gearRatioTopSpeeds)[i], tops[i], 1e-3) << i;
        EXPECT_FLOAT_EQ((*bike->gearRatioAccelMul)[i], 1.0f) << i;
    }
    EXPECT_FLOAT_EQ(bike->maxSpeed, 150.0f);
}

TEST_F(GearRatio, AShorterFirstGearPullsHarder) {
    GearRatioManager::SetRatio("Ninja", 0, 3.9f);  // 1.2 x its default
    EXPECT_EQ(GearRatioManager::Key("Ninja", 0), "GEAR_Ninja_0");
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("GEAR_Ninja_0"), 3.9f);
    gears->ApplyToMotor(bikeObject, 150);
    // 150 / 3.9 = 38.4615: the gear gives up top speed for pull. Of the 20 percent rise in ratio,
    // 0.6 goes into acceleration: 1 + 0.2 x 0.6 = 1.12.
    EXPECT_NEAR((*bike->gearRatioTopSpeeds)[0], 38.4615f, 1e-3);
    EXPECT_NEAR((*bike->gearRatioAccelMul)[0], 1.12f, 1e-5);
    auto c = controls();
    auto range = gears->GetRatioRange(&c, 0);
    EXPECT_NEAR(range.min, 1.95f, 1e-5);
    EXPECT_NEAR(range.max, 5.2f, 1e-5);
    // An index past the last gear yields the neutral ratio 1 and does not read beyond the table.
    EXPECT_FLOAT_EQ(gears->GetRatioRange(&c, 9).def, 1.0f);
}

TEST_F(GearRatio, BadSavedValuesFallBackToTheDefault) {
    auto c = controls();
    PreferenceStore::shared().setString("GEAR_Ninja_0", "3.9");                            // another type
    PreferenceStore::shared().setFloat("GEAR_Ninja_1", std::numeric_limits<float>::quiet_NaN());
    PreferenceStore::shared().setFloat("GEAR_Ninja_2", 0.001f);                            // used as 0.05
    auto r = GearRatioManager::GetRatios("Ninja", &c);
    EXPECT_NEAR(r[0], 3.25f, 1e-5);
    EXPECT_NEAR(r[1], 1.857143f, 1e-5);
    gears->ApplyToMotor(bikeObject, 150);
    EXPECT_NEAR((*bike->gearRatioTopSpeeds)[1], 80.7692f, 1e-3);
    // The ratio is raised to 0.05 before dividing, so the result is 150 / 0.05 = 3000 and stays
    // finite.
    EXPECT_NEAR((*bike->gearRatioTopSpeeds)[2], 3000.0f, 1e-2);
    for (float v : *bike->gearRatioTopSpeeds) EXPECT_TRUE(std::isfinite(v));

    // Infinity is refused when saving, so no key appears; the NaN above had to be written to the
    // store directly.
    GearRatioManager::SetRatio("Ninja", 3, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(PreferenceStore::shared().hasKey("GEAR_Ninja_3"));
}

TEST_F(GearRatio, ResetsRemoveOnlyTheirKeys) {
    auto c = controls();
    GearRatioManager::SetRatio("Ninja", 0, 3.0f);
    GearRatioManager::SetRatio("Ninja", 1, 2.0f);
    GearRatioManager::ResetGear("Ninja", 0);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("GEAR_Ninja_0"));
    // Resetting one gear must leave its neighbour's saved ratio in place.
    EXPECT_TRUE(PreferenceStore::shared().hasKey("GEAR_Ninja_1"));
    GearRatioManager::ResetAll("Ninja", &c);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("GEAR_Ninja_1"));
}

TEST_F(GearRatio, AutomaticAndGearlessBikesAreLeftAlone) {
    bike->manualTransmission = false;
    gears->ApplyToMotor(bikeObject, 150);
    // Unset, not filled with defaults: the push has to stop before writing, both for an automatic
    // and for a manual bike with an empty gear table.
    EXPECT_FALSE(bike->gearRatioTopSpeeds.has_value());
    bike->manualTransmission = true;
    bike->gearSpeeds.clear();
    gears->ApplyToMotor(bikeObject, 150);
    EXPECT_FALSE(bike->gearRatioTopSpeeds.has_value());
    EXPECT_FLOAT_EQ(bike->maxSpeed, 150.0f);
}

TEST_F(GearRatio, ABlownBikeKeepsItsLimpSpeed) {
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "best");
    m->SetOverheated("Ninja", true);
    m->ApplySpeedToMotor(bikeObject);
    // The engine push has to come first, since it puts the reduced speed on the bike that the gear
    // push must then preserve.
    EXPECT_FLOAT_EQ(bike->maxSpeed, 15.0f);  // base 60 x 0.25
    gears->ApplyToMotor(bikeObject, -1);
    EXPECT_FLOAT_EQ(bike->maxSpeed, 15.0f);
    // The last ratio is 1, so its gear speed equals the engine speed used: the tuned 130, neither
    // the 15 on the bike nor the 150 from SetUp.
    EXPECT_NEAR(bike->gearRatioTopSpeeds->back(), 130.0f, 1e-3);  // the healthy potential
    m->SetOverheated("Ninja", false);
    gears->ApplyToMotor(bikeObject, -1);
    // Once the flag is cleared, the gear push alone restores the full speed, with no second
    // ApplySpeedToMotor.
    EXPECT_NEAR(bike->maxSpeed, 130.0f, 1e-3);
}
