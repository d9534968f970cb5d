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
    // The friend is a roster rider, dressed from his profile.
    const std::string tanda = "[Stut] temen ", di = " di AI_TemenAI";
    const size_t awal = log.find(tanda);
    ASSERT_NE(awal, std::string::npos) << log;
    const size_t akhir = log.find(di, awal);
    ASSERT_NE(akhir, std::string::npos) << log;
    const std::string nama = log.substr(awal + tanda.size(), akhir - awal - tanda.size());
    EXPECT_NE(nama, "TEMEN");
    size_t at = 0;
    for (const std::string& step :
         {std::string("[Scene] loaded SCENEGAMEPLAY"), "[KlonAman] AI_TemenAI memakai profil " + nama,
          "[Stut] temen " + nama + di, "[Stut] " + nama + " ikut. Deketin, pencet STUT",
          "[Stut] Nunggu " + nama + " nerima...", std::string("[Stut] Lagi nyetut. Rem = lepas"),
          std::string("[Stut] Stut lepas: kamu ngerem."), std::string("[Stut] Temen AI pulang.")}) {
        const size_t found = log.find(step, at);
        ASSERT_NE(found, std::string::npos) << "missing, in order: " << step << "\n" << log;
        at = found + 1;
    }
    EXPECT_EQ(log.find("[KlonAman] ⚠"), std::string::npos) << log;
    EXPECT_EQ(log.find("timed out"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Stut] panggil temen:"), std::string::npos) << log;
    // The friend's rider is nobody's own: the player's pose system keeps his rider.
    const size_t datang = awal;
    EXPECT_EQ(log.find("Local registered", datang), std::string::npos) << log.substr(datang);
    for (const char* m : {"laci", "konvoi", "nyetut", "dilepas"}) {
        EXPECT_TRUE(std::filesystem::exists(dir / (std::string(m) + "-1280x720.png"))) << m;
        EXPECT_NE(log.find(std::string("[UiCheck] ") + m + " 1280x720: 0 faults"), std::string::npos) << m;
    }
    EXPECT_TRUE(std::filesystem::exists(foto));
    if (!HasFailure()) std::filesystem::remove_all(dir);
}
