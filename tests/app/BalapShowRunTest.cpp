// The race show in the running game, from the splash: the long intro on a fresh data folder
// and the short one on the next race there, the crowd and the flag starter at the grid in the
// countdown, the crowd lining the finish straight, and the tripod cut with the banner as the
// player crosses the line.
#include <gtest/gtest.h>

#include <string>

#include "BalapJalan.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

TEST(BalapShowRun, TheIntroFliesInOnceLongThenShortAndTheFinishCutsToTheTripod) {
    const auto dir = freshDir("zup-balap-show-");
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    int rc = -1;
    const std::string log = runScript("balap-show.txt", dir,
                                      {"--size", "1280x720", "--check-ui", "--mark-shots", tanda.string(), "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "timed out")) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every tap found its object\n" << log;
    expectInOrder(log, {"[BalapDirektur] 🏁 Tahap → IntroSinema", "[BalapIntroKamera] ▶ intro penuh · 13.0 dtk",
                        "[BalapDirektur] 🏁 Tahap → LayarStart", "[BalapDirektur] 🏁 Tahap → HitungMundur",
                        "[BalapDirektur] 🏁 Tahap → Balap", "[BalapFinishLive] 🎬 potong ke tripod garis finish ",
                        "PLAYER FINISH! Menampilkan UI..."});
    expectInOrder(log, {"[BalapPenonton] 🏁 joki di TENGAH depan barisan, pas GO geser ", "[BalapPenonton] ",
                        "[BalapDirektur] 🏁 Tahap → IntroSinema", "[BalapDirektur] 🏁 Tahap → Balap",
                        "[BalapPenonton] 🏁 pagar finish: "});
    {
        const size_t at = log.find(" penonton (batas tier ");
        ASSERT_NE(at, std::string::npos) << log;
        const size_t awal = log.rfind("[BalapPenonton] ", at);
        const int jumlah = std::stoi(log.substr(awal + 16, at - awal - 16));
        EXPECT_GT(jumlah, 0);
        EXPECT_LE(jumlah, 15);
        const size_t akhir = log.find('\n', at);
        EXPECT_NE(log.substr(at, akhir - at).find(") + joki"), std::string::npos) << log.substr(awal, akhir - awal);
    }
    for (const char* m : {"intro", "hitung", "finis"}) {
        EXPECT_TRUE(std::filesystem::exists(tanda / (std::string(m) + "-1280x720.png"))) << m;
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + m + " 1280x720: 0 faults")) << m << "\n" << log;
    }
    const auto teks = shownTexts(dir / "teks.txt");
    EXPECT_EQ(shownText(teks, "PitaFinish/Finis"), "FINIS!");
    EXPECT_FALSE(shownText(teks, "PitaFinish/Posisi/Teks").empty());
    {
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        EXPECT_EQ(prefs.getInt("BALAP_INTRO_SCENEGAMEPLAY", 0), 1);
    }

    // The second run adds to the same log file: only what follows the first run's counts.
    const std::string semua = runScript("balap-show.txt", dir, {"--size", "1280x720"}, &rc);
    ASSERT_EQ(rc, 0) << semua;
    const std::string lagi = semua.size() > log.size() ? semua.substr(log.size()) : semua;
    EXPECT_TRUE(ada(lagi, "[BalapIntroKamera] ▶ intro pendek · 8.6 dtk")) << lagi;
    EXPECT_FALSE(ada(lagi, "intro penuh"));
}
