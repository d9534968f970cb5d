// The GRAFIK screen in the running game, reached from a free ride's LAINNYA drawer: a saved choice
// reaches the preference file, a closed preview leaves none, and a stored choice is applied at the
// scene's start.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

zup::PreferenceStore bacaPrefs(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

}  // namespace

TEST(GrafikMenuRun, HematWithHighShadowsIsSavedAsACustomChoice) {
    const auto dir = freshDir("zup-grafik-menu-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("grafik-menu.txt", dir,
                                      {"--size", "1280x720", "--check-ui", "--mark-shots", (dir / "tanda").string(),
                                       "--ui-texts", teks.string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its control\n" << log;
    EXPECT_TRUE(ada(log, "[UiCheck] grafik 1280x720: 0 faults")) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / "grafik-1280x720.png"));
    EXPECT_EQ(bacaPrefs(dir).getString("ZUP_MENU_GRAFIK_V1"), "2|4|0|30|1|80|2|0|0|0");
    const std::string t = readText(teks);
    EXPECT_TRUE(ada(t, "ZUP_MenuGrafikToast/Toast/Teks\tSetelan grafik disimpan")) << t;
    // The riding HUD restyles the button's text under its own name.
    EXPECT_TRUE(ada(t, "ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol/HudRapi_Teks\tGRAFIK")) << t;
    std::filesystem::remove_all(dir);
}

// The drawer the screen was opened from is shut behind it, a toast keeps off the load column's
// warning once one shows, and none stays over the ride once the screen is saved.
TEST(GrafikMenuRun, TheDrawerShutsBehindTheScreenAndTheToastKeepsOffTheWarning) {
    const auto dir = freshDir("zup-grafik-tata-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log =
        runScript("ui-layout-grafik.txt", dir, {"--size", "1280x720", "--check-ui", "--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    const auto terkunci = log.find("[ZupMenuGrafik] toast: Layar HP kamu belum dukung FPS segini");
    ASSERT_NE(terkunci, std::string::npos) << log;
    // Ultra's warning fills the column's foot while the first toast still shows: the toast moves.
    EXPECT_NE(log.find("[ZupMenuGrafik] toast ke bawah panel", terkunci), std::string::npos) << log;
    for (const char* tanda : {"grafik-buka", "grafik-fps", "grafik-peringatan", "grafik-fps-peringatan", "grafik-simpan"})
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + tanda + " 1280x720: 0 faults")) << tanda << "\n" << log;
    const std::string t = readText(teks);
    // Three seconds into the ride again: the drawer's rows, GRAFIK among them, are gone.
    EXPECT_FALSE(ada(t, "ZupMenuGrafik_Penjaga/ZUP_TombolGrafik/Tombol/HudRapi_Teks\tGRAFIK")) << t;
    EXPECT_FALSE(ada(t, "ZUP_MenuGrafikToast")) << t;
    std::filesystem::remove_all(dir);
}

TEST(GrafikMenuRun, ClosingAnUltraPreviewStoresNothingAndReturnsTheRecommendedLevel) {
    const auto dir = freshDir("zup-grafik-batal-");
    int rc = -1;
    const std::string log = runScript("grafik-menu-batal.txt", dir, {"--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    const auto awal = log.find("[ZupMenuGrafik] awal scene: ");
    ASSERT_NE(awal, std::string::npos) << log;
    const std::string rekom = log.substr(awal + 28, log.find('\n', awal) - awal - 28);  // "<preset> quality <n>"
    const auto batal = log.find("[ZupMenuGrafik] batal pratinjau: ", awal);
    ASSERT_NE(batal, std::string::npos) << log;
    EXPECT_EQ(log.substr(batal + 33, log.find('\n', batal) - batal - 33), rekom) << log;
    EXPECT_FALSE(bacaPrefs(dir).hasKey("ZUP_MENU_GRAFIK_V1"));
    std::filesystem::remove_all(dir);
}

TEST(GrafikMenuRun, AStoredChoiceSetsQualityZeroAndThirtyFramesInTheRide) {
    const auto dir = freshDir("zup-grafik-pilihan-");
    {
        zup::PreferenceStore prefs = bacaPrefs(dir);
        prefs.setString("ZUP_MENU_GRAFIK_V1", "2|0|0|30|1|80|0|0|0|0");
        ASSERT_TRUE(prefs.save());
    }
    int rc = -1;
    const std::string log = runScript("grafik-pilihan.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const auto at = log.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("[ZupMenuGrafik] terap dasar 0 fps 30 quality 0", at), std::string::npos) << log;
    zup::PreferenceStore after = bacaPrefs(dir);
    EXPECT_TRUE(after.hasKey("ZUP_MENU_GRAFIK_TIER"));
    EXPECT_TRUE(after.hasKey("ZUP_MENU_GRAFIK_REKOM"));
    std::filesystem::remove_all(dir);
}
