// The credits scroll over the lobby from its MENU, and their quit asks for a
// cloud save and ends the game before the script does.
#include <gtest/gtest.h>

#include "GameRun.h"

using namespace zup::test;

TEST(KreditRun, TheCreditsQuitAsksForACloudSaveAndEndsTheGame) {
    const auto dir = freshDir("zup-kredit");
    int rc = -1;
    const std::string log = runScript("kredit.txt", dir,
                                      {"--ui-texts", (dir / "teks.txt").string(), "--screenshot",
                                       (dir / "kredit.png").string()},
                                      &rc);
    EXPECT_EQ(rc, 0) << log;
    expectInOrder(log, {"Sistem: Otw Cloud Sync & Quit...", "Sistem: Data berhasil disetor ke Awan!", "[Zup] stopped after"});
    // The line after the quit's wait is never reached.
    EXPECT_EQ(log.find("KreditLobi/SesudahKeluar"), std::string::npos) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    // The panel was still up when the game ended: its scrolling text is on screen.
    const auto teks = shownTexts(dir / "teks.txt");
    EXPECT_FALSE(shownText(teks, "KreditLobi/PanelKredit/Teks").empty()) << readText(dir / "teks.txt");
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
}
