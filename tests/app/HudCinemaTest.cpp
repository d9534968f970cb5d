// Cinema mode in the running game: the riding camera button opens the cinema
// controls, the turn stick orbits the show camera, play while filming leaves
// the riding controls and the bubble, and the bubble's place survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "GameRun.h"
#include "platform/render/RenderDevice.h"

using zup::test::runScript;

namespace {

std::string lineAt(const std::string& log, size_t at) { return log.substr(at, log.find('\n', at) - at); }

// The two fractions the last "[HudRapi] GelembungKamera ... di x, y" line names (a second run
// on the same folder appends to the same log).
bool fractions(const std::string& log, const std::string& what, float& x, float& y) {
    const size_t at = log.rfind(what);
    return at != std::string::npos && std::sscanf(log.c_str() + at + what.size(), "%f, %f", &x, &y) == 2;
}

float yawOf(const std::string& line) {
    const size_t at = line.find("yaw ");
    return at == std::string::npos ? -1000 : std::stof(line.substr(at + 4));
}

}  // namespace

TEST(HudCinemaRun, TheSticksSteerPlayKeepsTheRidingControlsAndTheBubbleKeepsItsPlace) {
    const auto dir = zup::test::freshDir("zup-hud-cinema-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "cinema.png").string()};
    int rc = -1;
    const std::string log = runScript("hud-cinema.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;

    // The cinema controls are listed right after entering.
    const size_t first = log.find("[HudRapi] TesDaftarTampil:");
    ASSERT_NE(first, std::string::npos) << log;
    const std::string cinema = lineAt(log, first);
    for (const char* c : {"JoyGeser", "JoyPutar", "BtnSetelanSinema", "BtnMainSinema", "KeluarCinem"})
        EXPECT_NE(cinema.find(c), std::string::npos) << c << " in " << cinema;

    // The turn stick holds the camera's right flag and the orbit turns meanwhile.
    const size_t on = log.find("[HudRapi] JoyPutar isHoldingRight on");
    const size_t off = log.find("[HudRapi] JoyPutar isHoldingRight off");
    ASSERT_NE(on, std::string::npos) << log;
    ASSERT_NE(off, std::string::npos) << log;
    EXPECT_GT(std::abs(yawOf(lineAt(log, off)) - yawOf(lineAt(log, on))), 5.0f) << lineAt(log, on) << " / " << lineAt(log, off);

    // Play while filming: the held throttle rides, and the list holds the riding controls and the bubble only.
    const size_t play = log.find("[HudRapi] TesDaftarTampil:", first + 1);
    ASSERT_NE(play, std::string::npos) << log;
    const std::string main = lineAt(log, play);
    for (const char* c : {"Accelerate", "Brake", "Steer Left", "Steer Right", "GelembungKamera"})
        EXPECT_NE(main.find(c), std::string::npos) << c << " in " << main;
    for (const char* c : {"JoyPutar", "BtnMainSinema", "KeluarCinem", "TombolHideUI", "BtnLainnya", "ModeCinematic",
                          "Fitment", "TombolModeKamera"})
        EXPECT_EQ(main.find(c), std::string::npos) << c << " in " << main;
    float fastest = 0;
    for (size_t at = log.find("[Ride] speed ", log.find("MAIN SAMBIL NGEFILM")); at != std::string::npos && at < play;
         at = log.find("[Ride] speed ", at + 1)) {
        float v = 0;
        if (std::sscanf(log.c_str() + at, "[Ride] speed %f", &v) == 1) fastest = std::max(fastest, v);
    }
    EXPECT_GT(fastest, 5) << "the bike rides while the camera films";
    EXPECT_GT(log.find("[Sinema] keluar"), play) << "the tray's KELUAR leaves after play";

    // The bubble was dragged; the next start puts it where it was left.
    float sx = 0, sy = 0;
    ASSERT_TRUE(fractions(log, "GelembungKamera disimpan di ", sx, sy)) << log;
    const std::string again = runScript("hud-cinema.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << again;
    float ax = 0, ay = 0;
    ASSERT_TRUE(fractions(again, "GelembungKamera di ", ax, ay)) << again;
    EXPECT_NEAR(ax, sx, 0.002);
    EXPECT_NEAR(ay, sy, 0.002);
    if (picture) EXPECT_TRUE(std::filesystem::exists(dir / "cinema.png"));
    std::filesystem::remove_all(dir);
}

TEST(HudCinemaRun, TheModeButtonNamesTheModeOnScreen) {
    const auto dir = zup::test::freshDir("zup-hud-cinema-mode-");
    const auto texts = dir / "texts.txt";
    int rc = -1;
    const std::string log = runScript("hud-cinema-mode.txt", dir, {"--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    EXPECT_EQ(zup::test::shownText(zup::test::shownTexts(texts), "BtnPlus (1)/HudRapi_Teks"), "TERBANG");
    std::filesystem::remove_all(dir);
}
