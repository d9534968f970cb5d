/*
 * Runs a night ride on Bandung from a script and judges it by the game's log. Each test seeds the
 * preferences in a fresh folder before the run on that same folder, since the run depends on them.
 * One test leaves the graphics choice unset, the other stores one.
 */
#include <gtest/gtest.h>

#include <regex>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using zup::test::runScript;

namespace {

std::filesystem::path prefsFile(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// A null grafik leaves the graphics key unwritten. The ASSERT returns from this helper alone: a
// failed save marks the test failed, but the test body still goes on to the run.
void seed(const std::filesystem::path& dir, const char* grafik) {
    zup::PreferenceStore prefs(prefsFile(dir));
    prefs.setInt("DAYNIGHT_MODE", 1);
    if (grafik) prefs.setString("ZUP_MENU_GRAFIK_V1", grafik);
    ASSERT_TRUE(prefs.save());
}

// Takes the count from the first matching line, or -1 without one, so a missing line and a count
// of 0 both fail the caller's check.
int lampuKetemu(const std::string& log) {
    std::smatch m;
    static const std::regex pola(R"(\[LampuJalan\] (\d+) lampu jalan ketemu)");
    return std::regex_search(log, m, pola) ? std::stoi(m[1]) : -1;
}

}  // namespace

// A night ride on Bandung: the map's lamps are found and lit, the new lighting and the fog come on.
TEST(LampuJalanRun, ANightRideLightsTheStreetLampsUnderFog) {
    const auto dir = zup::test::freshDir("zup-lampu-malam-");
    seed(dir, nullptr);
    int rc = -1;
    const auto shot = dir / "lampu-malam.png";
    const std::string log =
        runScript("lampu-jalan-malam.txt", dir, {"--screenshot", shot.string(), "--size", "960x540"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_GT(lampuKetemu(log), 0) << log;
    EXPECT_NE(log.find("[GrafikZUP] Cahaya baru ON: "), std::string::npos) << log;
    EXPECT_NE(log.find("[GrafikZUP] Kabut ON tier "), std::string::npos) << log;
    EXPECT_NE(log.find("waktu 1,"), std::string::npos) << "the fog follows the night\n" << log;
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// With the player's "Ultra" choice the lobby look holds the night ride: the enhancer's own colour grade stands back.
TEST(LampuJalanRun, TheUltraChoiceLeavesTheNightRideToTheLobbyLook) {
    const auto dir = zup::test::freshDir("zup-lampu-ultra-");
    seed(dir, "2|3|3|60|2|100|1|2|1|0");
    int rc = -1;
    const std::string log = runScript("lampu-jalan-malam.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[GrafikZUP] LUT ON"), std::string::npos) << log;
    std::smatch m;
    static const std::regex pola(R"(\[GrafikLobi\] NYALA di \S+ \(GAMEPLAY\): tingkat (\d))");
    // This match also proves the log got as far as gameplay, which gives the absent LUT line above
    // its meaning.
    ASSERT_TRUE(std::regex_search(log, m, pola)) << log;
    EXPECT_EQ(std::stoi(m[1]), 2) << "the choice's base level 3 caps at the look's top level";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
