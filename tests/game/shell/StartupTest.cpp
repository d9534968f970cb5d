/*
 * Starts the whole shell on the shipped content and follows it from the splash through the lobby
 * into a ride and back. boot() installs the platform and starts the frame loop, and reach() runs
 * frames until a scene is active and its transition has ended. SplashLoader's hooks and steps are
 * static and are used during the splash, so a test sets them before boot(); TearDown resets them.
 * Other tests load each scene file, check the language table, and follow the sign-in choice made
 * from the device's memory and processor.
 */
#include <fstream>

#include "ShellFixture.h"
#include "game/shell/GameplayManager.h"
#include "game/shell/ShellInstall.h"
#include "game/shell/ShellScenes.h"
#include "game/shell/SplashLoader.h"
#include "game/shell/ZupPindahScene.h"
#include "game/shell/ZupBahasa.h"
#include "platform/text/StringUtil.h"
#include "platform/ui/Button.h"
#include "platform/device/Device.h"
#include "platform/gamesvc/GamesServices.h"
#include "platform/runtime/PlatformRuntime.h"

namespace zup::game::test {
namespace {

class StartupTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Replaces the test content chosen by the base fixture, because these tests are about the
        // scenes and tables that ship.
        Resources::setContentRoot(std::string(ZUP_SOURCE_DIR) + "/content");
        // Waits measured in real seconds now pass with the frames, so the splash takes no real
        // waiting time.
        FrameLoop::setRealClockFollowsFrames(true);
        ShellClock::setSource({});  // the loop's own real clock, which follows the frames
        SplashLoader::resetLangkah();
        GameplayManager::resetKait();
        DeviceSettings d;
        // Plenty of memory and an unlisted processor: by default the device counts as strong and
        // the splash signs in.
        d.systemMemoryMB = 8192;
        d.processorName = "Prosesor Uji";
        Device::setSettings(d);
    }
    void TearDown() override {
        SplashLoader::resetLangkah();
        GameplayManager::resetKait();
        Device::reset();
        ShellTest::TearDown();
    }
    bool reach(const std::string& scene, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            // The name alone is not enough, because the scene is already active while the
            // transition still covers it. 600 frames of 0.02 s allow 12 seconds of game time.
            if (SceneManager::activeScene().name() == scene && !ZupPindahScene::SedangPindah()) return true;
            frames(1, 0.02f);
        }
        return false;
    }
    void boot(const std::string& script = {}) {
        // A failed ASSERT leaves only this helper, not the calling test, which then fails at its
        // own next check.
        ASSERT_TRUE(PlatformRuntime::install({script}));
        ASSERT_TRUE(FrameLoop::start(installShell()));
    }
};

TEST_F(StartupTest, FirstRunGoesSplashLobbyRideLobby) {
    std::vector<std::string> loaded;
    boot();
    // Added after boot, when the splash is already loaded, so the list begins with the lobby.
    SceneManager::sceneLoaded().add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    EXPECT_EQ(SceneManager::activeScene().name(), ShellScenes::SPLASH);
    ASSERT_TRUE(reach("SCENEBARU"));
    EXPECT_EQ(GameplayManager::Instance.get(), nullptr);

    // The lobby's placeholder button changes scene, as a script's tap does.
    ASSERT_TRUE(GameObject::find("MenuZup"));
    GameObject* main = GameObject::find("MenuZup/Tombol MAIN");
    ASSERT_TRUE(main);
    main->getComponent<Button>()->onClick().invoke();
    ASSERT_TRUE(reach("SCENEGAMEPLAY"));
    ASSERT_TRUE(GameplayManager::Instance);
    // Gives the new manager time to start and spawn its bike.
    frames(2);
    GameObject* bike = GameObject::findWithTag(GameplayManager::TAG_MOTOR);
    ASSERT_TRUE(bike);
    EXPECT_EQ(GameplayManager::Instance->playerMotorObject.get(), bike);

    SceneManager::loadScene("SCENEBARU");
    ASSERT_TRUE(reach("SCENEBARU"));
    EXPECT_EQ(GameplayManager::Instance.get(), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"SCENEBARU", "SCENEGAMEPLAY", "SCENEBARU"}));
    // The helper scene that carries the transition must be unloaded once the change is over.
    EXPECT_TRUE(SceneManager::getSceneByName("ZUP_Transisi").isValid() == false);
}

TEST_F(StartupTest, EveryGameSceneIsRegisteredAndBuildsFromItsFile) {
    // The frame loop is not started here: the scenes are loaded one after another by hand and
    // checked without a frame in between.
    PlatformRuntime::install();
    installShell();
    for (const char* name : {"Splash", "SCENEBARU", "SCENEGAMEPLAY", "SceneGameplayBandung", "SceneGameplaySirkuit",
                             "Mabar-Launcher", "InGameMabar", "InGameMabarBandung", "InGameMabarSirkuit"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(SceneManager::hasScene(name));
        // A new capture for each scene keeps an error from one scene out of the count of the next.
        LogCapture log;
        SceneManager::loadScene(name);
        EXPECT_FALSE(log.contains("berkas scene tidak ada")) << "scene file read";
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        // Offline riding scenes get their camera with the bike (the follow camera).
        const bool ownCamera = !ShellScenes::IsGameplay(name) || ShellScenes::IsOnline(name);
        EXPECT_EQ(GameObject::find("Main Camera") != nullptr, ownCamera);
        EXPECT_EQ(GameplayManager::Instance.get() != nullptr, ShellScenes::IsGameplay(name));
    }
    EXPECT_TRUE(ShellScenes::IsOnline("InGameMabarBandung"));
    EXPECT_FALSE(ShellScenes::IsOnline("SCENEGAMEPLAY"));
}

TEST_F(StartupTest, AScriptTapsThroughTheScenes) {
    std::filesystem::create_directories(dataRoot());
    const std::string script = (dataRoot() / "jalan.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before boot reads it.
    std::ofstream(script) << "wait 1s\ntap MenuZup/Tombol MAIN\nwait 1s\ntap Canvas/PanelFiturMotor/Fitment (2)\nwait 1s\n";
    std::vector<std::string> loaded;
    boot(script);
    SceneManager::sceneLoaded().add([&](Scene s, LoadSceneMode) { loaded.push_back(s.name()); });
    // The waits in the script add up to 3 seconds, and 600 frames give 12, which leaves room for
    // the splash and the transitions.
    for (int i = 0; i < 600 && !PlatformRuntime::scriptFinished(); ++i) frames(1);
    EXPECT_TRUE(PlatformRuntime::scriptFinished());
    EXPECT_EQ(loaded, (std::vector<std::string>{"SCENEBARU", "SCENEGAMEPLAY", "SCENEBARU"}));
}

TEST_F(StartupTest, TheShippedLanguageTableKeepsEveryPlaceholder) {
    auto table = Resources::load<TextAsset>(ZupBahasa::SUMBER);
    ASSERT_TRUE(table);
    // The loader returns how many texts it took in, so a table that fails to parse is caught here
    // and the loop below cannot pass on nothing.
    ASSERT_GT(ZupBahasa::MuatTeks(table->text()), 10);
    for (const std::string& line : StringUtil::split(table->text(), "\n")) {
        if (line.empty() || line[0] == '#') continue;
        // The first cell is the key and up to three translations follow.
        const auto cells = StringUtil::split(line, "\t");
        ASSERT_LE(cells.size(), 4u) << line;
        // Checks {0} to {9}. The plain form and the :N0 form count as the same placeholder, so a
        // translation may change the number format but may not lose or add a number.
        for (int i = 0; i < 10; ++i) {
            const std::string item = "{" + std::to_string(i) + "}";
            const std::string itemN0 = "{" + std::to_string(i) + ":N0}";
            const bool inKey = StringUtil::contains(cells[0], item) || StringUtil::contains(cells[0], itemN0);
            for (size_t c = 1; c < cells.size(); ++c) {
                // An empty cell means there is no translation yet, so it has nothing to compare.
                if (cells[c].empty()) continue;
                const bool inCell = StringUtil::contains(cells[c], item) || StringUtil::contains(cells[c], itemN0);
                EXPECT_EQ(inKey, inCell) << line << " column " << c << " " << item;
            }
        }
    }
}

TEST_F(StartupTest, WeakDevicesDeferSignInAndSaveTheFlagAtOnce) {
    // Chip names are listed in lower case and looked for anywhere in the processor name, whatever
    // its case: "helio p22" is found in "MediaTek Helio P22 (12nm)".
    SplashLoader::CHIP_LEMAH = {"helio p22"};
    struct Case {
        const char* name;
        std::uint64_t memory;
        const char* cpu;
        bool weak;
    };
    const Case cases[] = {
        {"little memory", 3000, "Prosesor Uji", true},
        {"named chip", 8192, "MediaTek Helio P22 (12nm)", true},
        {"just enough memory", 4500, "Prosesor Uji", false},
        {"memory unknown", 0, "Prosesor Uji", false},
    };
    // The memory limit lies above 3000 and not above 4500. A reading of 0 means unknown and does
    // not make a device weak.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplashLoader::PerangkatLemah(c.memory, c.cpu), c.weak);
    }

    DeviceSettings d;
    // Little memory is enough on its own, as the processor name is not on the list.
    d.systemMemoryMB = 2048;
    d.processorName = "Prosesor Uji";
    Device::setSettings(d);
    int cloudLoads = 0;
    SplashLoader::MuatDariCloud = [&] { ++cloudLoads; return true; };
    boot();
    ASSERT_TRUE(reach("SCENEBARU"));
    // A second store reads the file itself, which shows the flag was saved and not just held in
    // memory.
    PreferenceStore fromDisk(PreferenceStore::shared().filePath());
    EXPECT_EQ(fromDisk.getInt(SplashLoader::KUNCI_AUTH_TUNDA, 0), 1);
    EXPECT_EQ(cloudLoads, 0);
}

TEST_F(StartupTest, OtherDevicesSignInLoadTheCloudAndClearTheFlag) {
    // Stands for a flag left by an earlier run on which sign-in was put off. This run has to
    // remove it.
    PreferenceStore::shared().setInt(SplashLoader::KUNCI_AUTH_TUNDA, 1);
    int cloudLoads = 0;
    SplashLoader::MuatDariCloud = [&] { ++cloudLoads; return true; };
    boot();
    ASSERT_TRUE(reach("SCENEBARU"));
    EXPECT_FALSE(PreferenceStore::shared().hasKey(SplashLoader::KUNCI_AUTH_TUNDA));
    EXPECT_EQ(cloudLoads, 1);
    EXPECT_TRUE(GamesServices::shared().isAuthenticated());
}

TEST_F(StartupTest, WithoutACloudManagerTheStatusSaysSo) {
    std::vector<std::string> statuses;
    // Progress is announced during the splash, so the listener must be there before boot.
    SplashLoader::OnKemajuan.add([&](float, const std::string& s) { statuses.push_back(s); });
    boot();
    ASSERT_TRUE(reach("SCENEBARU"));
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), SplashLoader::PESAN_TANPA_CLOUD), statuses.end());
}

TEST_F(StartupTest, RegisteredStepsRunInStageOrderAndHoldTheMenuAt90Percent) {
    std::vector<std::string> order;
    float progressAtGc = -1;
    // The steps are added in the reverse of their stages, so the expected order can only come from
    // the stage and not from the order of adding.
    SplashLoader::TambahLangkah(SplashLoader::Tahap::SebelumAktifkanMenu, "gc", [&](SplashLoader& s) -> Routine {
        order.push_back("gc");
        progressAtGc = s.kemajuan();
        // Holds the menu back for five frames. The scene name taken afterwards proves the lobby
        // did not open before the step had finished.
        for (int i = 0; i < 5; ++i) co_await nextFrame();
        order.push_back(SceneManager::activeScene().name());  // still the splash
    });
    SplashLoader::TambahLangkah(SplashLoader::Tahap::Perangkat, "skor", [&](SplashLoader&) -> Routine {
        order.push_back("skor");
        co_await nextFrame();
    });
    SplashLoader::TambahLangkah(SplashLoader::Tahap::SetelahPaket, "shader", [&](SplashLoader&) -> Routine {
        // There is nothing to wait for, but co_return is needed to make this lambda a coroutine
        // that yields a Routine.
        order.push_back("shader");
        co_return;
    });
    SplashLoader::OnMulaiMuatMenu.add([&] { order.push_back("menu"); });
    boot();
    ASSERT_TRUE(reach("SCENEBARU"));
    // "menu" falls between the stages: loading starts after SetelahPaket, and SebelumAktifkanMenu
    // runs while the loaded menu is still held.
    EXPECT_EQ(order, (std::vector<std::string>{"skor", "shader", "menu", "gc", "Splash"}));
    EXPECT_NEAR(progressAtGc, 0.9f, 1e-4);
}

}  // namespace
}  // namespace zup::game::test
