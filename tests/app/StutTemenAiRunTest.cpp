// Towing offline in the running game: the riding drawer calls the AI friend, who rides behind the
// player; beside him STUT tows him until the player brakes, and the drawer sends him home.
#include <gtest/gtest.h>

#include "GameRun.h"

using namespace zup::test;

TEST(StutTemenAiRun, TheDrawerCallsAFriendWhoIsTowedUntilTheBrakeAndSentHome) {
    const auto dir = freshDir("zup-stut-temen-ai");
    const auto foto = dir / "akhir.png";
    int rc = -1;
    const std::string log =
        runScript("stut-temen-ai.txt", dir, {"--screenshot", foto.string(), "--mark-shots", dir.string(), "--check-ui"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[Scene] loaded SCENEGAMEPLAY", "[Stut] temen TEMEN di AI_TemenAI",
                        "[Stut] TEMEN ikut. Deketin, pencet STUT", "[Stut] Nunggu TEMEN nerima...",
                        "[Stut] Lagi nyetut. Rem = lepas", "[Stut] Stut lepas: kamu ngerem.", "[Stut] Temen AI pulang."});
    EXPECT_EQ(log.find("timed out"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Stut] panggil temen:"), std::string::npos) << log;
    // The friend's rider is nobody's own: the player's pose system keeps his rider.
    const size_t datang = log.find("[Stut] temen TEMEN di AI_TemenAI");
    ASSERT_NE(datang, std::string::npos);
    EXPECT_EQ(log.find("Local registered", datang), std::string::npos) << log.substr(datang);
    for (const char* m : {"laci", "konvoi", "nyetut", "dilepas"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(m) + "-1280x720.png"))) << m;
        EXPECT_NE(log.find(std::string("[UiCheck] ") + m + " 1280x720: 0 faults"), std::string::npos) << m;
    }
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
