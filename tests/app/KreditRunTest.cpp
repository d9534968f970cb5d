// The credits scroll over the lobby from its MENU, and their quit asks for a
// cloud save (a real zup-cloud-server) and ends the game before the script does.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "support/CloudServerProcess.h"

using namespace zup::test;

TEST(KreditRun, TheCreditsQuitAsksForACloudSaveAndEndsTheGame) {
    const auto dir = freshDir("zup-kredit");
    std::filesystem::create_directories(dir / "hp");
    CloudServerProcess server({"--database", (dir / "cloud.db").string()});
    ASSERT_GT(server.port(), 0);
    int rc = -1;
    const std::string log = runScript("kredit.txt", dir / "hp",
                                      {"--pace", "--setting", "cloud=" + server.url(), "--setting", "gamesvc.akun=K1:Rina",
                                       "--setting", "gamesvc.masuk=sukses", "--ui-texts", (dir / "teks.txt").string(),
                                       "--screenshot", (dir / "kredit.png").string()},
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
