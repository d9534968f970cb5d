#include "LiveFixture.h"
#include "game/account/AkunKait.h"
#include "game/live/GachaCoin.h"
#include "game/live/GachaScheduleManager.h"
#include "game/live/GachaService.h"
#include "game/ride/RideHooks.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Resources.h"

namespace zup::game::test {
namespace {

class LiveInstallTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installLive();
        for (const char* s : {ShellScenes::SPLASH, ShellScenes::LOBI, "SCENEGAMEPLAY"})
            if (!SceneManager::hasScene(s)) SceneManager::registerScene(s, [](Scene) {});
    }
    void TearDown() override {
        RideHooks::reset();
        Gacha::GachaService::reset();
        if (auto m = Gacha::GachaScheduleManager::Instance()) destroyImmediate(&m->gameObject());
        LiveTest::TearDown();
    }
    static void Muat(const char* scene) {
        SceneManager::loadScene(scene);
        FrameLoop::runFrames(2, 0.02f);
    }
    static std::vector<DailyMissionManager*> Manajer() { return findObjectsOfType<DailyMissionManager>(true); }
};

TEST_F(LiveInstallTest, EverySceneButTheSplashHoldsOneManagerAndTheLobbysLendsIcons) {
    Muat(ShellScenes::SPLASH);
    EXPECT_TRUE(Manajer().empty());
    ASSERT_TRUE(ZupMisi::Runner());
    EXPECT_EQ(ZupMisi::Runner()->gameObject().name(), "ZupMisi");

    Muat(ShellScenes::LOBI);
    ASSERT_EQ(Manajer().size(), 1u);
    DailyMissionManager* lobi = Manajer()[0];
    const int idLobi = lobi->instanceId();
    EXPECT_EQ(lobi->gameObject().name(), "DailyMissionManager");
    EXPECT_EQ(DailyMissionManager::Instance.get(), lobi);
    const auto ids = Ids(*lobi);
    std::map<std::string, std::shared_ptr<Sprite>> ikon;
    for (const auto& d : lobi->allPossibleMissions) ikon[d->missionID] = d->missionIcon;
    EXPECT_EQ(lobi->allPossibleMissions.size(), 48u);
    for (const char* id : {"zup_ngebut_80", "zup_gaya_2", "zup_fotohd_1", "zup_mabar_5", "zup_menang_1"})
        EXPECT_TRUE(ikon[id]) << id;
    EXPECT_EQ(ikon["zup_fotohd_1"], ikon["zup_gaya_2"]);
    EXPECT_EQ(ikon["zup_mabar_5"], ikon["zup_jalan_3"]);
    EXPECT_NE(ikon["zup_ngebut_80"], ikon["zup_jalan_3"]);

    // The riding scene's own manager reads the lobby's draw; the runner stays.
    Muat("SCENEGAMEPLAY");
    ASSERT_EQ(Manajer().size(), 1u);
    EXPECT_NE(Manajer()[0]->instanceId(), idLobi);
    EXPECT_EQ(Ids(*Manajer()[0]), ids);
    EXPECT_TRUE(ZupMisi::Runner());
    // The ride reports through the filled hooks.
    ASSERT_TRUE(RideHooks::shared().trackDistance);
    RideHooks::shared().trackDistance(10);
}

TEST_F(LiveInstallTest, EachLobbyHasOneGachaServiceAndTheWheelWhileTheScheduleStaysForTheRun) {
    Muat(ShellScenes::SPLASH);
    EXPECT_FALSE(Gacha::GachaService::Instance);
    for (int kali = 0; kali < 2; ++kali) {
        SCOPED_TRACE(kali);
        Muat(ShellScenes::LOBI);
        EXPECT_EQ(findObjectsOfType<Gacha::GachaService>(true).size(), 1u);
        ASSERT_TRUE(Gacha::GachaService::Instance);
        EXPECT_EQ(Gacha::GachaService::Instance->gameObject().name(), "GachaService");
        EXPECT_EQ(findObjectsOfType<Gacha::GachaCoin>(true).size(), 1u);
        EXPECT_NE(GameObject::find("SpinKoinLobi/Btn_SPIN KOIN"), nullptr) << "active, so the MENU row finds it";
        EXPECT_EQ(findObjectsOfType<Gacha::GachaScheduleManager>(true).size(), 1u);
        Muat("SCENEGAMEPLAY");
        EXPECT_TRUE(findObjectsOfType<Gacha::GachaService>(true).empty()) << "the service lives in the lobby only";
        EXPECT_EQ(findObjectsOfType<Gacha::GachaScheduleManager>(true).size(), 1u);
    }
    ASSERT_TRUE(AkunKait::idBannerGacha);
    EXPECT_EQ(AkunKait::idBannerGacha(), (std::vector<std::string>{"banner_zup_1"}));
}

}  // namespace
}  // namespace zup::game::test
