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
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getInt("MOTOR_OWNED_JUPITERZ"), 1);
        EXPECT_EQ(store.getString("SELECTED_MOTOR_ID"), "JUPITERZ");
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "35000");
        EXPECT_EQ(store.getInt("LAST_SELECTED_MOTOR_INDEX"), 1);
        EXPECT_TRUE(store.hasKey("MotorRotation_JUPITERZ"));  // the drag turned it
    }
    // The next start opens at that bike and angle; the test ride goes riding.
    const std::string again = runScript("garage-test-ride.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << again;
    EXPECT_NE(again.find("[Garage] Loaded rotation "), std::string::npos) << again;
    EXPECT_NE(again.find("° for JUPITERZ"), std::string::npos) << again;
    EXPECT_NE(again.find("[Scene] loaded SCENEGAMEPLAY"), std::string::npos) << again;
    std::filesystem::remove_all(dir);
}
