// A night ride: the road in front of the bike is seen, lit by the headlight and the street
// lamps' pools, not the black the night's own light alone leaves.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Mean brightness (0..255) of a box of the picture, rows from the top; -1 without a picture.
double brightness(const std::filesystem::path& file, int x0, int y0, int x1, int y1) {
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1 && y < img->height; ++y)
        for (int x = x0; x < x1 && x < img->width; ++x, ++n) {
            const auto* p = img->at(x, y);
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    return n ? sum / n : -1;
}

}  // namespace

TEST(MalamJalanRun, AtNightTheRoadAheadOfTheBikeIsLit) {
    const auto dir = freshDir("zup-malam-jalan-");
    {
        zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("DAYNIGHT_MODE", 1);
        ASSERT_TRUE(prefs.save());
    }
    int rc = -1;
    const std::string log = runScript("malam-jalan.txt", dir, {"--size", "960x540", "--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("no texture at QalLampu/"), std::string::npos) << log;
    EXPECT_NE(log.find("[DAYNIGHT] Light applied: intensity=0.08"), std::string::npos) << "a night ride\n" << log;
    // The road between the bike and the horizon, clear of the HUD's buttons.
    const double road = brightness(dir / "tanda" / "malam-960x540.png", 420, 240, 780, 330);
    EXPECT_GT(road, 28.0) << "the road ahead is black";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
