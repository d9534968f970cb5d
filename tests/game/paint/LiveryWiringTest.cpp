// What the install wires: the spawn list's livery states and the networked
// bike's loaders, the livery loader right after the colour loader.
#include "LiveryFixture.h"
#include "game/paint/LiveryInstall.h"
#include "game/ride/BikeNetworkSetup.h"
#include "game/shell/GameplayManager.h"

namespace zup::game::test {

// Runs installLivery on the shared hooks of BikeNetworkSetup and GameplayManager, then builds a
// spawn list and looks for the livery entries in it. Both hook sets are static, so the test
// empties them before the install, which would otherwise add to leftovers, and again at the end.
class LiveryWiring : public LiveryTest {};

TEST_F(LiveryWiring, TheSpawnListCarriesEverySlotsStateAndTheLoaderFollowsTheColourLoader) {
    auto& loaders = BikeNetworkSetup::kait().loaders;
    loaders.clear();
    loaders.push_back({"MotorNetworkSync", {}, {}});
    loaders.push_back({"MotorColorLoader", {}, {}});
    GameplayManager::resetKait();
    installLivery();
    // Stops the test before loaders[2] is read from a list that is too short.
    ASSERT_EQ(loaders.size(), 3u);
    EXPECT_EQ(loaders[2].name, "MotorLiveryLoader");

    MotorModManager* mm = bike();
    GameplayManager::kait().idMotorTemplate = [](GameObject&) -> std::optional<std::string> { return "X"; };
    // A stored DEFAULT still counts as ACTIVE. The seat's key includes the part id, yet its list
    // entry is plain LIVERY_Jok; types without a key are sent as NONE.
    prefs().setString("LIVERY_X_CVT", "DEFAULT");
    prefs().setString("LIVERY_X_Jok_JOKBEAT_STD", "livery_X_Jok_JOKBEAT_STD.png");
    GameObject* go = GameObject::create("Manajer");
    auto* gm = go->addComponent<GameplayManager>();
    gm->spawnSaatMulai = false;
    const auto data = gm->BuildModDataForSpawn(mm->gameObject());
    ASSERT_TRUE(data);
    EXPECT_NE(data->find("LIVERY_CVT:ACTIVE"), std::string::npos) << *data;
    EXPECT_NE(data->find("LIVERY_Jok:ACTIVE"), std::string::npos) << *data;
    EXPECT_NE(data->find("LIVERY_Body_Halus:NONE"), std::string::npos) << *data;
    EXPECT_NE(data->find("LIVERY_Filter_Udara:NONE"), std::string::npos) << *data;
    GameplayManager::resetKait();
    loaders.clear();
}

}  // namespace zup::game::test
