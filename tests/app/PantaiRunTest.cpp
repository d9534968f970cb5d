#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using zup::test::runScript;

namespace {

bool adaGambar(const std::filesystem::path& dir, const char* nama) {
    return std::filesystem::exists(dir / (std::string(nama) + "-960x540.png"));
}

void selesai(const std::filesystem::path& dir) {
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

}  // namespace

// Bandung's beach is found whole: water, sea, four waves, the foam, three boats and the land to the west,
// and the rider passes it heading north out of town.
TEST(PantaiRun, TheBandungBeachMovesFromTheFirstFrames) {
    const auto dir = zup::test::freshDir("zup-pantai-");
    const auto shots = dir / "tanda";
    int rc = -1;
    const std::string log = runScript("pantai.txt", dir, {"--size", "960x540", "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[PantaiGerak] air True, laut True, ombak 4, buih True, perahu 3, arah darat (-1.00, 0.00, 0.00)"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("arah darat ga ketemu"), std::string::npos) << log;
    EXPECT_TRUE(adaGambar(shots, "pantai-lewat"));
    EXPECT_TRUE(adaGambar(shots, "pantai-lewat-lagi"));
    selesai(dir);
}

// The free-ride sea: the water strip, two foam strips and two boats are set moving; the man rides along.
TEST(PantaiRun, TheFreeRideSeaAndItsBoatsAreSetMoving) {
    const auto dir = zup::test::freshDir("zup-laut-");
    const auto shots = dir / "tanda";
    int rc = -1;
    const std::string log = runScript("laut-bebas.txt", dir, {"--size", "960x540", "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("Map water: 5 sea, foam, pool, river, waterfall and boat objects set moving."), std::string::npos)
        << log;
    EXPECT_EQ(log.find("[PantaiGerak] air"), std::string::npos) << "the free-ride map has no game beach\n" << log;
    // The canal beside the way carries the scroller its map content places.
    EXPECT_NE(log.find("[Ride] map AreaBebas: 1 content components placed (WaterScroller on Selokan_Air)"),
              std::string::npos)
        << log;
    EXPECT_TRUE(adaGambar(shots, "laut-dekat"));
    EXPECT_TRUE(adaGambar(shots, "laut-berhenti"));
    selesai(dir);
}

// A night ride under the Bandung flyover: its lamps are found and get their light cards.
TEST(PantaiRun, TheFlyoverLampsGlowAtNight) {
    const auto dir = zup::test::freshDir("zup-flyover-");
    {
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("DAYNIGHT_MODE", 1);
        ASSERT_TRUE(prefs.save());
    }
    const auto shots = dir / "tanda";
    int rc = -1;
    const std::string log =
        runScript("lampu-flyover.txt", dir, {"--size", "960x540", "--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    std::smatch m;
    static const std::regex pola(
        R"(\[LampuFlyover\] (\d+) lampu di (\d+) potongan flyover → (\d+) mesh kartu cahaya \(tanpa Light\))");
    ASSERT_TRUE(std::regex_search(log, m, pola)) << log;
    EXPECT_EQ(std::stoi(m[1]), 4 * (3 + 2));
    EXPECT_EQ(std::stoi(m[2]), 4);
    EXPECT_EQ(std::stoi(m[3]), 4);
    EXPECT_EQ(log.find("[LampuFlyover] mesh "), std::string::npos) << log;
    for (const char* shot : {"flyover-depan", "flyover-dekat"}) EXPECT_TRUE(adaGambar(shots, shot)) << shot;
    selesai(dir);
}
