// The gallon job in the running game: the autopilot rides free ride's start
// straight through the depot and the three destinations, the drawn one takes
// the gallon, the day's claim is stored and the coins rise by the reward.
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

using namespace zup::test;

namespace {

std::string angka(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

}  // namespace

TEST(GalonRun, TheDepotLoadsAGallonAndTheDrawnDestinationPaysAMillion) {
    const auto dir = freshDir("zup-galon-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("galon.txt", dir,
                                      {"--size", "640x360", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                       teks.string(), "--screenshot", (dir / "selesai.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"🚚 [Galon] Galon dimuat, tujuan GalonTujuan", "🚚 [Galon] Trip 1/10, +1000000"});
    std::smatch bayar;
    ASSERT_TRUE(std::regex_search(log, bayar, std::regex(R"(\[EconomyManager\] \+([0-9.,]+) \| Total: ([0-9.,]+))")))
        << log;
    EXPECT_EQ(angka(bayar[1]), "1000000");
    const std::string hari = zup::DateFormat::format(zup::Clock::current()->localNow(), "yyyy-MM-dd", zup::Culture::invariant());
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(prefs.getString("KERJAAN_GALON_CLAIM", ""), hari + "|1");
    EXPECT_EQ(prefs.getString("PLAYER_MONEY"), angka(bayar[2]));
    const std::string layar = readText(teks);
    EXPECT_NE(layar.find("TERKIRIM!"), std::string::npos) << layar;
    EXPECT_NE(layar.find("Sisa 9x lagi hari ini."), std::string::npos) << layar;
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / "dimuat-640x360.png"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
