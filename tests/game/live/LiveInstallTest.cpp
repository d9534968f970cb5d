/*
 * Loads scenes with nothing in them after installLive and checks what the installation adds to
 * each. The splash gets the mission runner but no manager, the lobby gets managers and gacha
 * parts, and the riding scene gets a mission manager of its own. Some objects go with their scene
 * while others stay, so the tests load several scenes in turn and look again after each.
 */
#include "LiveFixture.h"

#include <algorithm>

#include "game/account/AkunKait.h"
#include "game/live/GachaCoin.h"
#include "game/live/GachaScheduleManager.h"
#include "game/live/GachaService.h"
#include "game/live/GachaUI.h"
#include "game/economy/EkonomiKait.h"
#include "game/garage/lobby/ZupLobbyUI.h"
#include "game/ride/RideHooks.h"
#include "game/shell/ShellScenes.h"
#include "platform/core/Resources.h"

namespace zup::game::test {
namespace {

class LiveInstallTest : public LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        // The content root is set before installLive, so that whatever is loaded from there on
        // finds the game's files.
        Resources::setContentRoot(ZUP_CONTENT_DIR);
        installLive();
        // The scenes are registered with empty bodies, so the live objects found in them come from
        // the installation. A name that is already registered is left as it is.
        for (const char* s : {ShellScenes::SPLASH, ShellScenes::LOBI, "SCENEGAMEPLAY"})
            if (!SceneManager::hasScene(s)) SceneManager::registerScene(s, [](Scene) {});
    }
    void TearDown() override {
        RideHooks::reset();
        Gacha::GachaService::reset();
        // The schedule manager survives scene changes, so it is destroyed by hand and at once;
        // otherwise the next test would start with it.
        if (auto m = Gacha::GachaScheduleManager::Instance()) destroyImmediate(&m->gameObject());
        LiveTest::TearDown();
    }
    static void Muat(const char* scene) {
        SceneManager::loadScene(scene);
        // Objects are set up in the frames after a load, so the checks wait for two of them.
        FrameLoop::runFrames(2, 0.02f);
    }
    // The argument includes inactive objects, so a hidden second manager would be counted too.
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
    // The number is kept because the manager goes with the lobby: after the next load its pointer
    // must not be followed.
    const int idLobi = lobi->instanceId();
    EXPECT_EQ(lobi->gameObject().name(), "DailyMissionManager");
    EXPECT_EQ(DailyMissionManager::Instance.get(), lobi);
    const auto ids = Ids(*lobi);
    std::map<std::string, std::shared_ptr<Sprite>> ikon;
    for (const auto& d : lobi->allPossibleMissions) ikon[d->missionID] = d->missionIcon;
    EXPECT_EQ(lobi->allPossibleMissions.size(), 48u);
    for (const char* id : {"zup_ngebut_80", "zup_gaya_2", "zup_fotohd_1", "zup_mabar_5", "zup_menang_1"})
        EXPECT_TRUE(ikon[id]) << id;
    // Equal pointers mean one borrowed sprite: the photo mission shows the avatar mission's icon.
    // The last comparison makes sure that the icons are not simply all the same.
    EXPECT_EQ(ikon["zup_fotohd_1"], ikon["zup_gaya_2"]);
    EXPECT_EQ(ikon["zup_mabar_5"], ikon["zup_jalan_3"]);
    EXPECT_NE(ikon["zup_ngebut_80"], ikon["zup_jalan_3"]);

    // The riding scene's own manager reads the lobby's draw; the runner stays.
    Muat("SCENEGAMEPLAY");
    ASSERT_EQ(Manajer().size(), 1u);
    EXPECT_NE(Manajer()[0]->instanceId(), idLobi);
    // A different manager with the same ids in the same order shows that the draw was read back
    // and not made anew.
    EXPECT_EQ(Ids(*Manajer()[0]), ids);
    EXPECT_TRUE(ZupMisi::Runner());
    // The ride reports through the filled hooks.
    ASSERT_TRUE(RideHooks::shared().trackDistance);
    // Nothing is checked after the call; it shows that the filled hook can be run with the riding
    // scene's manager in place.
    RideHooks::shared().trackDistance(10);
}

TEST_F(LiveInstallTest, EachLobbyHasOneGachaServiceAndTheWheelWhileTheScheduleStaysForTheRun) {
    Muat(ShellScenes::SPLASH);
    EXPECT_FALSE(Gacha::GachaService::Instance);
    // The second round catches doubles: the lobby must build its service and wheel again, while
    // the schedule manager left from the first round must not get a twin.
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
    // Tests that the installation filled the account hook and that it names the one banner.
    EXPECT_EQ(AkunKait::idBannerGacha(), (std::vector<std::string>{"banner_zup_1"}));
}

TEST_F(LiveInstallTest, TheLobbyBuildsTheGachaScreenTheFlipCardsAndTheHooksThatReachThem) {
    Muat(ShellScenes::LOBI);
    EXPECT_EQ(findObjectsOfType<Gacha::GachaUI>(true).size(), 1u);
    // GameObject::find passes over inactive objects, so null here means hidden, while the count
    // above includes hidden ones.
    EXPECT_EQ(GameObject::find("GachaUI/Layar"), nullptr) << "hidden until opened";
    EXPECT_NE(GameObject::find("KartuHokiLobi/Btn_KARTU HOKI"), nullptr) << "active, so the MENU row finds it";
    // Without a shop window the action "gacha" opens the scene's first gacha screen, inactive as it is.
    ASSERT_TRUE(ZupLobbyUI::layarGacha);
    GameObject* layar = ZupLobbyUI::layarGacha();
    // Ends the test on null, since the name is read through the pointer next.
    ASSERT_NE(layar, nullptr);
    EXPECT_EQ(layar->name(), "Layar");
    // The shop's gacha card asks the screen held by the shop window; there is none here.
    ASSERT_TRUE(EkonomiKait::kait().bannerGacha);
    // The hook is filled, but its answer is empty while no shop window holds a screen.
    EXPECT_FALSE(EkonomiKait::kait().bannerGacha().has_value());
    ASSERT_TRUE(AkunKait::itemTokenShop);
    const auto offers = AkunKait::itemTokenShop();
    // Guards the access to offers[0] and asks for at least six offers, so adding more does not
    // break the test.
    ASSERT_GE(offers.size(), 6u);
    EXPECT_EQ(offers[0].itemID, "hoki_koin");
    EXPECT_TRUE(offers[0].oneTimePurchase);
    // At least one offer must be open to repeated purchase, next to the one-time offer at the top.
    EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [](const auto& o) { return !o.oneTimePurchase; }));
}

}  // namespace
}  // namespace zup::game::test
