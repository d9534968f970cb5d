#include "CatalogueFixture.h"

#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/shell/GameplayManager.h"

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

TEST_F(InstallTest, AnUnknownSelectionFallsBackToTheFirstListedBike) {
    prefs().setString("SELECTED_MOTOR_ID", "TIDAK_ADA");
    SceneManager::loadScene("SCENEGAMEPLAY");
    frames(2);
    ASSERT_TRUE(GameplayManager::Instance && GameplayManager::Instance->playerMotorObject);
    EXPECT_EQ(GameplayManager::Instance->playerMotorObject->getComponent<MotorModManager>()->motorIDString, "BEAT");
}

}  // namespace zup::game::test
