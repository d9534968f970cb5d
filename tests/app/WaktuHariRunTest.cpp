/*
 * Checks the time of day in the running game by what a run leaves behind: its log, the stored
 * DAYNIGHT_MODE and the brightness of a screenshot. One script, which steps the mode twice, is
 * played on a fresh directory, again on the same one, and on a second directory seeded with
 * evening. The modes go round from day to evening to night, so the first run ends dark and the
 * last one bright. Each store is written or read only between runs, and the two screenshots are
 * compared at the end.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using zup::test::runScript;

namespace {

// The mean of the picture's red, green and blue, 0..255.
double meanBrightness(const std::filesystem::path& png) {
    // -1 lies below any real mean, so a bright picture that cannot be read fails the check against
    // 20. Leaving early on an empty picture also avoids dividing by zero.
    const auto img = zup::ImageCodec::decode(zup::test::readText(png));
    if (!img || img->width < 1 || img->height < 1) return -1;
    double sum = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const uint8_t* p = img->at(x, y);
            // Dividing by 3.0 keeps the fraction: 10, 20 and 31 give 20.33, where whole numbers
            // would give 20.
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return sum / (double(img->width) * img->height);
}

std::filesystem::path prefsFile(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

}  // namespace

// Key T twice on a fresh Bandung ride: evening, then night, stored and kept for the next launch.
// From a stored evening the same two steps end on day, which gives the bright picture to compare.
TEST(WaktuHariRun, KeyTStepsToNightWhichIsStoredAndComesBackNextLaunch) {
    const auto malam = zup::test::freshDir("zup-waktu-malam-");
    int rc = -1;
    const auto shotMalam = malam / "malam.png";
    std::string log = runScript("waktu-malam.txt", malam, {"--screenshot", shotMalam.string(), "--size", "480x270"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[DAYNIGHT] Loaded mode: Siang", "[DAYNIGHT] ToggleDayNight: Siang → Sore",
                                   "[DAYNIGHT] Transisi dimulai → Sore (1.5s)", "[DAYNIGHT] ToggleDayNight: Sore → Malam",
                                   "[DAYNIGHT] Transisi dimulai → Malam (1.5s)"});
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    EXPECT_EQ(log.find("directionalLight NULL"), std::string::npos) << log;
    // The stored numbers do not follow the order of the steps: 0 is day, 1 night and 2 evening.
    // The default of -1 tells a missing key from a stored day.
    EXPECT_EQ(zup::PreferenceStore(prefsFile(malam)).getInt("DAYNIGHT_MODE", -1), 1);

    // The directory is reused on purpose. This run steps the mode twice more, so what counts is
    // the mode it loads.
    log = runScript("waktu-malam.txt", malam, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[DAYNIGHT] Loaded mode: Malam"), std::string::npos) << log;

    const auto siang = zup::test::freshDir("zup-waktu-siang-");
    {
        // The block closes the store, already saved, before the game opens the same file.
        zup::PreferenceStore prefs(prefsFile(siang));
        prefs.setInt("DAYNIGHT_MODE", 2);
        ASSERT_TRUE(prefs.save());
    }
    const auto shotSiang = siang / "siang.png";
    log = runScript("waktu-malam.txt", siang, {"--screenshot", shotSiang.string(), "--size", "480x270"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    zup::test::expectInOrder(log, {"[DAYNIGHT] Loaded mode: Sore", "[DAYNIGHT] ToggleDayNight: Sore → Malam",
                                   "[DAYNIGHT] ToggleDayNight: Malam → Siang", "[DAYNIGHT] Transisi dimulai → Siang (1.5s)"});
    EXPECT_EQ(zup::PreferenceStore(prefsFile(siang)).getInt("DAYNIGHT_MODE", -1), 0);

    const double terang = meanBrightness(shotSiang), gelap = meanBrightness(shotMalam);
    EXPECT_GT(terang, 20);
    // A ratio rather than a fixed level: with a bright mean of 100 the night must stay below 60.
    // The floor of 20 above keeps two nearly black pictures from being compared.
    EXPECT_LT(gelap, 0.6 * terang) << gelap << " " << terang;
    // Setting the variable to any value keeps both directories and their pictures for a look.
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) {
        std::filesystem::remove_all(malam);
        std::filesystem::remove_all(siang);
    }
}
