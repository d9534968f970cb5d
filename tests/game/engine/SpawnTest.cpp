// The engine model wired to the real controller and the shell's spawn steps.

#include "EngineFixture.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/engine/AdvancedEngineAudio.h"
#include "game/engine/EngineInstall.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/AudioManager.h"
#include "platform/render/Material.h"
#include "platform/render/RenderResources.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/EffectRenderers.h"
#include "game/shell/GameplayManager.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

class Spawn : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The look-ups are emptied before installEngine runs, so that the bike's id and controls
        // come from the real controller.
        EngineBike::motorId = {};  // the real look-ups
        EngineBike::controls = {};
        installEngine();
    }
    /// Runs the shell's after-spawn steps on a fresh test bike.
    RodalajuBikeController* spawnWithSteps(const std::string& id, bool manual) {
        RodalajuBikeController* rc = RideTestContent::spawnBike(Vector3(0, 1, 0));
        if (!rc) return nullptr;
        // The gearbox type is set before the steps run, because they read it: an automatic bike
        // ends up with isMatic set, a manual one with its gear top speeds.
        rc->manualTransmission = manual;
        for (const auto& step : GameplayManager::kait().setelahSpawn)
            if (step) step(rc->gameObject(), id);
        return rc;
    }
};

// With the best part in every slot the top speed rises from the base 60 to 130, while the
// reference speed for turning stays at 60.
TEST_F(Spawn, ASpawnedBikeRidesWithTheEngineModelsSpeeds) {
    auto* m = manager({recipe("Ninja")});
    fitAll("Ninja", "best");
    RodalajuBikeController* rc = spawnWithSteps("Ninja", false);
    ASSERT_NE(rc, nullptr);
    EXPECT_NEAR(rc->bikeSettings.maxSpeed, 130.0f, 1e-3);
    EXPECT_FLOAT_EQ(rc->maxSpeedAcuanBelok, 60.0f);
    auto* audio = rc->gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isMatic);
    EXPECT_NEAR(audio->tuningLevel, 1.0f, 1e-5);
    auto* condition = rc->gameObject().getComponent<MotorEngineCondition>();
    ASSERT_NE(condition, nullptr);
    // The checks after these frames show that the running updates keep the tune that the spawn
    // steps set.
    frames(5);
    EXPECT_GE(audio->currentRPM, audio->IdleRPM - 1);
    // Both name the bike by the spawn's id, so the tune and the blown flag stay its own.
    EXPECT_NEAR(audio->tuningLevel, 1.0f, 1e-5);
    EXPECT_EQ(condition->motorId(), "Ninja");
    (void)m;
}

TEST_F(Spawn, AManualBikeGetsItsGearSpeedsFromTheRatios) {
    manager({recipe("Ninja")});
    // The ratio manager has to be in the scene before the spawn, since the steps take the gear
    // speeds from it.
    GameObject* go = GameObject::create("Gears");
    go->addComponent<GearRatioManager>();
    RodalajuBikeController* rc = spawnWithSteps("Ninja", true);
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(rc->gearRatioTopSpeeds.has_value());
    ASSERT_EQ(rc->gearRatioTopSpeeds->size(), rc->gearSpeeds.size());
    float last = static_cast<float>(rc->gearSpeeds.back());
    // The tops are shares of the bike's top speed in proportion to gearSpeeds, so the last gear
    // reaches exactly 60.
    for (size_t i = 0; i < rc->gearSpeeds.size(); ++i)
        EXPECT_NEAR((*rc->gearRatioTopSpeeds)[i], 60.0f * rc->gearSpeeds[i] / last, 1e-3) << i;
    EXPECT_FLOAT_EQ(rc->bikeSettings.maxSpeed, 60.0f);  // stock engine: the base speed
}

TEST_F(Spawn, TheEngineVolumeReachesTheSpawnedBikeAndFollowsTheSettings) {
    manager({recipe("Ninja")});
    RodalajuBikeController* rc = spawnWithSteps("Ninja", false);
    ASSERT_NE(rc, nullptr);
    auto* audio = rc->gameObject().getComponentInChildren<AdvancedEngineAudio>(true);
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(GameplayManager::kait().aturVolumeMesin);
    // Sets one bike directly. The settings later replace this 0.3 with engine volume times master
    // volume, 0.5 x 0.8 = 0.4, on both bikes.
    GameplayManager::kait().aturVolumeMesin(rc->gameObject(), 0.3f);
    EXPECT_FLOAT_EQ(audio->MasterVolume, 0.3f);
    // A volume change in the settings reaches every engine sound of the scene.
    RodalajuBikeController* other = spawnWithSteps("Ninja", false);
    ASSERT_NE(other, nullptr);
    auto* volumes = GameObject::create("Volume")->addComponent<VolumeSettingsManager>();
    volumes->SetEngineVolume(0.5f);
    volumes->SetMasterVolume(0.8f);
    EXPECT_NEAR(audio->MasterVolume, 0.4f, 1e-6f);
    EXPECT_NEAR(other->gameObject().getComponentInChildren<AdvancedEngineAudio>(true)->MasterVolume, 0.4f, 1e-6f);
    // The spawn steps also give the engine condition its smoke.
    auto* condition = rc->gameObject().getComponent<MotorEngineCondition>();
    ASSERT_NE(condition, nullptr);
    EXPECT_TRUE(condition->smokePrefab);
    // The smoke object is looked at after two frames, while its prefab is there as soon as the
    // steps have run.
    frames(2);
    ASSERT_NE(condition->smoke.get(), nullptr);
    EXPECT_NE(condition->smoke->material, nullptr);
}

TEST_F(Spawn, AnOverheatedEnginesSmokeIsTheSoftRoundPuffNotSquares) {
    // The shipped content, for the smokes' material.
    IsiBawaan isi;
    manager({recipe("Ninja")});
    RodalajuBikeController* rc = spawnWithSteps("Ninja", false);
    ASSERT_NE(rc, nullptr);
    auto* condition = rc->gameObject().getComponent<MotorEngineCondition>();
    ASSERT_NE(condition, nullptr);
    frames(2);
    ASSERT_NE(condition->smoke.get(), nullptr);
    const auto& puff = condition->smoke->material;
    ASSERT_NE(puff, nullptr);
    const auto picture = std::dynamic_pointer_cast<Texture2D>(puff->getTexture("_BaseMap"));
    ASSERT_NE(picture, nullptr) << "without a picture each particle is a hard-edged square";
    // The picture's alpha gives the puff its shape: nearly clear at the corner, visible in the
    // middle. A picture of one even alpha would fail one of the two checks.
    EXPECT_LT(picture->getPixel(0, 0).a, 0.05f) << "a corner is clear";
    EXPECT_GT(picture->getPixel(picture->width() / 2, picture->height() / 2).a, 0.3f) << "the middle is not";
}

TEST_F(Spawn, TheBikeIdDatabaseSaysWhichBikesAreManual) {
    EngineBike::isManual = {};  // the catalogue's answer
    const std::string root = Resources::contentRoot();
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    // The database is reset after the content root changes, so the next look-up loads from the new
    // root. The end of the test repeats this order with the old root, so later tests do not see
    // the shipped data. The checks between are EXPECTs, so a failed one still reaches that
    // clean-up.
    MotorIDDatabase::Reset();  // read the shipped database
    EXPECT_TRUE(EngineBike::manualOf("JUPITERZ"));
    EXPECT_TRUE(EngineBike::manualOf("CBR250RR"));
    EXPECT_FALSE(EngineBike::manualOf("BEAT"));
    EXPECT_FALSE(EngineBike::manualOf(""));
    Resources::setContentRoot(root);
    MotorIDDatabase::Reset();
}
