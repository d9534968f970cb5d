#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using zup::PreferenceStore;
using zup::test::runScript;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

// The pixel at a point given from the top-left corner, as fractions of the picture.
std::array<int, 3> piksel(const std::filesystem::path& png, float x, float y) {
    const auto img = zup::ImageCodec::decode(zup::test::readText(png));
    if (!img) return {-1, -1, -1};
    const uint8_t* p = img->at(int(img->width * x), int(img->height * y));
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(GarageLobbyRun, ABoughtPipeIsSavedPaidAndStillFittedOnTheNextStart) {
    const auto dir = zup::test::freshDir("zup-lobby-beli-");
    int rc = -1;
    const std::string log = runScript("garage-part-buy.txt", dir, {"--screenshot", (dir / "beli.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dibeli")) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT ExhaustPipe: EXHAUSTPIPE_RACING dipakai")) << log;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
        EXPECT_TRUE(store.hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
        EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "47500");
    }
    // The action panel (dark) stands below the bike with the fitted pipe; the lobby screen
    // under it has stepped aside while the modification menu is open.
    const auto panel = piksel(dir / "beli.png", 0.40f, 0.60f);
    EXPECT_LT(panel[0], 60) << panel[0] << "," << panel[1] << "," << panel[2];
    EXPECT_LT(panel[1], 60);
    // The next start shows the lobby with the pipe still on the bike.
    const std::string lagi = runScript("garage-lobby-screen.txt", dir, {"--screenshot", (dir / "lobi.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "[Lobby] BEAT di lobi, part modif: ExhaustPipe=EXHAUSTPIPE_RACING")) << lagi;
    EXPECT_FALSE(ada(lagi, "Membatalkan Preview")) << lagi;
    // The showroom look renders the garage's probe once, with its studio panels.
    EXPECT_TRUE(ada(lagi, "[GarasiShowroom] 1 probe dirender ulang (studio 256 LDR): ReflectionProbeGarasi")) << lagi;
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, AClosedPreviewPutsThePipeBackAndPlayRidesFreeFromTheModeChoice) {
    const auto dir = zup::test::freshDir("zup-lobby-batal-");
    int rc = -1;
    const std::string log = runScript("garage-preview-cancel.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t batal = log.find("[SYSTEM] Membatalkan Preview! Balikin visual ExhaustPipe ke standar.");
    ASSERT_NE(batal, std::string::npos) << log;
    EXPECT_NE(log.find("[Scene] loaded SCENEGAMEPLAY", batal), std::string::npos) << log;
    EXPECT_FALSE(ada(log, "EXHAUSTPIPE_RACING dibeli")) << log;
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_FALSE(store.hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ExhaustPipe"));
    EXPECT_NE(store.getString("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
    EXPECT_FALSE(store.hasKey("OWNED_BEAT_EXHAUSTPIPE_RACING"));
    EXPECT_EQ(store.getString("PLAYER_MONEY"), "50000");
    std::filesystem::remove_all(dir);
}

TEST(GarageLobbyRun, TheMenusLanguageRowStepsTheLanguageAndTheBikeListShowsTheCarousel) {
    const auto dir = zup::test::freshDir("zup-lobby-menu-");
    int rc = -1;
    const auto shot = dir / "menu.png";
    const std::string log = runScript("garage-lobby-menu.txt", dir, {"--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("ZUP_BAHASA"), 1);
    // The list panel (dark) covers the middle of the screen; the owned starter's card
    // carries the orange mark of the bike on show.
    const auto tengah = piksel(shot, 0.5f, 0.75f);
    EXPECT_LT(tengah[0], 60);
    EXPECT_LT(tengah[2], 80);
    const auto tanda = piksel(shot, 0.704f, 0.333f);
    EXPECT_GT(tanda[0], 200) << tanda[0] << "," << tanda[1] << "," << tanda[2];
    EXPECT_LT(tanda[2], 80);
    std::filesystem::remove_all(dir);
}
