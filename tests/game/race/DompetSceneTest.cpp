// The wallet in every riding scene: a race prize paid there reaches the
// preference file through the scene's money manager.
#include "game/race/RaceFixture.h"

#include "game/shell/ZupSimpanPrefs.h"
#include "platform/fs/AppFolders.h"

namespace zup::game::test {
namespace {

// Pays a race prize in six riding scenes and follows it to disk. Each round sets the balance to
// 1,000, loads the scene and lets one frame run, then pays 15,000 through a new RaceManager. The
// scene must hold exactly one EconomyManager, and a separate store must read 16,000 from the
// preference file.
TEST_F(RaceTest, EveryRidingSceneHasTheWalletForItsPayments) {
    installEkonomi();
    for (const char* nama : {"SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit", "InGameMabar",
                             "InGameMabarBandung", "InGameMabarSirkuit"}) {
        if (!SceneManager::hasScene(nama)) SceneManager::registerScene(nama, [](Scene) {});
        ZupWallet::SetKoin(1000, true);
        SceneManager::loadScene(nama);
        frames(1);
        ASSERT_TRUE(EconomyManager::Instance) << nama;
        EXPECT_EQ(findObjectsOfType<EconomyManager>(true).size(), 1u) << nama;
        auto* m = GameObject::create("RaceManager")->addComponent<RaceManager>();
        m->TambahDuitKeDompet(15000);
        EXPECT_TRUE(logged("💰 [RACE] Duit ditambahkan lewat EconomyManager. Auto-Sync akan jalan!")) << nama;
        // Writes the preferences out first, since the store below reads the file and not the
        // values in memory.
        ZupSimpanPrefs::Flush();
        PreferenceStore berkas(AppFolders::shared().folderPath(AppFolder::Data) / "preferences.dat");
        EXPECT_EQ(berkas.getString("PLAYER_MONEY"), "16000") << nama;
        lines.clear();
    }
}

}  // namespace
}  // namespace zup::game::test
