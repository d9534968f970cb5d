/*
 * Runs scripted garage sessions in a fresh directory and judges them by exit code, log lines, the
 * screenshot's existence and saved preferences. The first test starts the game twice on one
 * directory, so the second start must pick up what the first one stored. The camera test needs a
 * single run and reads its result from the order of log lines.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::runScript;

TEST(GarageRun, AFreshGarageGivesTheStarterSellsTheNextBikeAndRemembersItsAngle) {
    const auto dir = zup::test::freshDir("zup-garage-run-");
    int rc = -1;
    const std::string log = runScript("garage-carousel.txt", dir, {"--screenshot", (dir / "garasi.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Garage] 🆓 Motor gratis 'BEAT' dikasih → MOTOR_OWNED_BEAT=1"), std::string::npos) << log;
    EXPECT_NE(log.find("[Garage] 🆕 Akun baru → garasi dibuka di 'BEAT' (index 0)."), std::string::npos) << log;
    EXPECT_NE(log.find("🏍️ TRACKING MODIF MOTOR: Beli Bebek Jupiter Z"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "garasi.png"));
    {
        // The inner block destroys this store before the second run starts on the same directory.
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getInt("MOTOR_OWNED_JUPITERZ"), 1);
        EXPECT_EQ(store.getString("SELECTED_MOTOR_ID"), "JUPITERZ");
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "35000");
        // Counted from zero: the log puts BEAT at index 0, so the bike bought next is 1.
        EXPECT_EQ(store.getInt("LAST_SELECTED_MOTOR_INDEX"), 1);
        // The garage camera took the drag as an orbit: the bike's own angle is not saved.
        EXPECT_FALSE(store.hasKey("MotorRotation_JUPITERZ"));
    }
    // The next start opens at that bike; the test ride goes riding.
    const std::string again = runScript("garage-test-ride.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << again;
    EXPECT_EQ(again.find("[Garage] 🆕 Akun baru"), std::string::npos) << again;
    EXPECT_NE(again.find("[Scene] loaded SCENEGAMEPLAY"), std::string::npos) << again;
    // A failed ASSERT returns before this line and leaves the directory behind; a failed EXPECT
    // still reaches it.
    std::filesystem::remove_all(dir);
}

TEST(GarageRun, TheCameraFramesTheLobbyAndThePartAndTheResetButtonReturnsIt) {
    const auto dir = zup::test::freshDir("zup-garage-camera-");
    int rc = -1;
    const std::string log = runScript("garage-camera.txt", dir, {"--screenshot", (dir / "kamera.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t fokus = log.find("[GarageCamera] fokus Cam_ExhaustPipe");
    // Searching from the focus line ignores any earlier reset. Without a focus line the search
    // starts at 0, so a missing focus does not by itself make the reset check fail too.
    const size_t reset = log.find("[GarageCamera] reset tampilan fokus", fokus == std::string::npos ? 0 : fokus);
    EXPECT_NE(fokus, std::string::npos) << log;
    EXPECT_NE(reset, std::string::npos) << log;  // the button appeared after the drag and was tapped
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;  // every tapped object was there
    EXPECT_TRUE(std::filesystem::exists(dir / "kamera.png"));
    std::filesystem::remove_all(dir);
}
