#include "CatalogueFixture.h"

#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/MotorIDDatabase.h"
#include "game/ride/BikeInputProvider.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/ride/RideEffectTemplates.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/audio/AudioSource.h"

namespace zup::game::test {

class InstallTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        GameplayManager::resetKait();
        SceneManager::registerScene("SCENEBARU", [](Scene) {});
        // A riding scene as the shell builds it: its own placeholder bike name and a start point.
        SceneManager::registerScene("SCENEGAMEPLAY", [](Scene) {
            auto* start = GameObject::create("TitikMulai");
            start->transform().setPosition({5, 0, 2});
            auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
            gm->motorPrefabNames = {"ZupDummy"};
            gm->defaultStartPoint = &start->transform();
        });
        installCatalogue();
    }
    void TearDown() override {
        GameplayManager::resetKait();
        CatalogueTest::TearDown();
    }
    static MotorModManager* lobi() {
        GameObject* m = GameObject::find("MotorLobi");
        return m ? m->getComponent<MotorModManager>() : nullptr;
    }
};

TEST_F(InstallTest, TheLobbyShowsTheSelectedBike) {
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    ASSERT_NE(lobi(), nullptr);
    EXPECT_EQ(lobi()->motorIDString, "BEAT");  // nothing chosen yet: the first listed bike
    EXPECT_TRUE(GameDatabaseManager::Instance);
    EXPECT_TRUE(lobi()->SlotDari(MotorPartType::Silencer)->currentObject);
    ASSERT_TRUE(ZupModifUI::Instance);  // the menu comes with the lobby, closed
    EXPECT_FALSE(ZupModifUI::Instance->IsOpen());

    prefs().setString("SELECTED_MOTOR_ID", "CBR250RR");
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    ASSERT_NE(lobi(), nullptr);
    EXPECT_EQ(lobi()->motorIDString, "CBR250RR");
    EXPECT_EQ(findObjectsOfType<MotorModManager>().size(), 1u);
}

TEST_F(InstallTest, TheRidingSceneSpawnsTheSelectedBikeWithItsSavedParts) {
    prefs().setString("SELECTED_MOTOR_ID", "JUPITERZ");
    prefs().setString("JUPITERZ_Silencer", "SILENCER_CUSTOM");
    SceneManager::loadScene("SCENEGAMEPLAY");
    frames(2);
    ASSERT_TRUE(GameplayManager::Instance);
    GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->tag(), "PlayerMotor");
    auto* mm = motor->getComponent<MotorModManager>();
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->motorIDString, "JUPITERZ");
    EXPECT_EQ(mm->SlotDari(MotorPartType::Silencer)->currentPartID, "SILENCER_CUSTOM");
    EXPECT_NEAR(motor->transform().position().x, 5.0f, 1e-4f);

    // The spawn list a room would carry: one "type:partId" per template slot.
    GameObject* tpl = Resources::loadTemplate("MotorPrefabs/JupiterZ");
    auto data = GameplayManager::Instance->BuildModDataForSpawn(*tpl);
    ASSERT_TRUE(data);
    EXPECT_NE(data->find("Silencer:SILENCER_CUSTOM"), std::string::npos);
    EXPECT_NE(data->find("Gantungan:TidakPakai"), std::string::npos);
}

TEST_F(InstallTest, EverySpawnedCatalogueBikeRidesOnItsOwnInputAndEffects) {
    RideEffectTemplates::registerAll();
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR"}) {
        prefs().setString("SELECTED_MOTOR_ID", id);
        SceneManager::loadScene("SCENEGAMEPLAY");
        frames(2);
        ASSERT_TRUE(GameplayManager::Instance) << id;
        GameObject* motor = GameplayManager::Instance->playerMotorObject.get();
        ASSERT_NE(motor, nullptr) << id;
        auto* c = motor->getComponent<RodalajuBikeController>();
        auto* input = motor->getComponent<BikeInputProvider>();
        ASSERT_NE(c, nullptr) << id;
        ASSERT_NE(input, nullptr) << id;
        EXPECT_EQ(input->controller.get(), c) << id;  // the copy's own controller, not the template's
        EXPECT_TRUE(input->isActiveAndEnabled()) << id;
        EXPECT_EQ(c->bikeId, id);  // the lobby pose and tyre radius keys
        EXPECT_NE(c->skidmarkController(), nullptr) << id;
        ASSERT_TRUE(c->bikeAudio.gearShiftSound) << id;
        EXPECT_TRUE(c->bikeAudio.gearShiftSound->clip()) << id;
    }
    // The lobby's show bike stands still whatever the keys do.
    SceneManager::loadScene("SCENEBARU");
    frames(2);
    GameObject* show = GameObject::find("MotorLobi");
    ASSERT_NE(show, nullptr);
    ASSERT_NE(show->getComponent<BikeInputProvider>(), nullptr);
    EXPECT_FALSE(show->getComponent<BikeInputProvider>()->enabled());
}

TEST_F(InstallTest, ABikeIsWhatCarriesAPartManagerAndOnlyScootersHaveAStand) {
    ASSERT_TRUE(BikeNetworkSetup::kait().isMotor);
    for (const auto& e : MotorIDDatabase::Instance().entries) {
        GameObject* bike = BikeTemplates::Spawn(e.motorID, {0, 0.5f, 0}, Quaternion::identity());
        ASSERT_NE(bike, nullptr) << e.motorID;
        EXPECT_TRUE(BikeNetworkSetup::kait().isMotor(*bike)) << e.motorID;
        const bool stand = bike->getComponent<MotorModManager>()->SlotDari(MotorPartType::Stand) != nullptr;
        EXPECT_EQ(stand, !e.manual) << e.motorID;
    }
    EXPECT_FALSE(BikeNetworkSetup::kait().isMotor(*GameObject::create("Bukan motor")));
}

TEST(BikeAudioCopy, ACopiedRecordPlaysItsOwnSources) {
    BikeAudio a;
    a.gearShiftSound = RideEffectTemplates::makeGearShiftSource();
    if (!a.gearShiftSound) GTEST_SKIP() << "no audio engine";
    a.gearShiftSound->setVolume(0.4f);
    BikeAudio b = a;
    ASSERT_TRUE(b.gearShiftSound);
    EXPECT_NE(b.gearShiftSound, a.gearShiftSound);
    EXPECT_EQ(b.gearShiftSound->clip(), a.gearShiftSound->clip());
    EXPECT_FLOAT_EQ(b.gearShiftSound->volume(), 0.4f);
    EXPECT_FALSE(b.engineSound);
    b = b;  // self-assignment keeps the source
    EXPECT_TRUE(b.gearShiftSound);
}

TEST_F(InstallTest, AnUnknownSelectionFallsBackToTheFirstListedBike) {
    prefs().setString("SELECTED_MOTOR_ID", "TIDAK_ADA");
    SceneManager::loadScene("SCENEGAMEPLAY");
    frames(2);
    ASSERT_TRUE(GameplayManager::Instance && GameplayManager::Instance->playerMotorObject);
    EXPECT_EQ(GameplayManager::Instance->playerMotorObject->getComponent<MotorModManager>()->motorIDString, "BEAT");
}

}  // namespace zup::game::test
