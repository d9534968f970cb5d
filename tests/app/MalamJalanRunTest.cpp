// A night ride on every riding map: the road in front of the bike, the kerbs and buildings
// towards the horizon, the rider and the ground under the street lamps are seen, lit by the
// moon, the headlight and the lamps' pools, not the black a sun below the horizon leaves.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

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

struct MalamRun {
    const char* script = "";
    std::filesystem::path dir;
    std::string log;
    int rc = -1;
};

}  // namespace

TEST(MalamJalanRun, AtNightTheRoadTheKerbsAndTheRiderAreSeenOnEveryMap) {
    const auto dir = freshDir("zup-malam-jalan-");
    std::vector<MalamRun> runs(3);
    runs[0].script = "malam-jalan.txt";
    runs[1].script = "malam-jalan-bandung.txt";
    runs[2].script = "malam-jalan-sirkuit.txt";
    for (MalamRun& r : runs) {
        r.dir = dir / r.script;
        zup::PreferenceStore prefs(zup::AppFolders(r.dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("DAYNIGHT_MODE", 1);
        ASSERT_TRUE(prefs.save());
    }
    std::vector<std::thread> threads;
    for (MalamRun& r : runs)
        threads.emplace_back([&r] {
            r.log = runScript(r.script, r.dir, {"--size", "960x540", "--mark-shots", (r.dir / "tanda").string()}, &r.rc);
        });
    for (auto& t : threads) t.join();
    for (const MalamRun& r : runs) {
        SCOPED_TRACE(r.script);
        ASSERT_EQ(r.rc, 0) << r.log;
        EXPECT_EQ(r.log.find("no texture at QalLampu/"), std::string::npos) << r.log;
        EXPECT_NE(r.log.find("[DAYNIGHT] Light applied: intensity=2.50"), std::string::npos) << "the look's night light\n" << r.log;
        const auto shot = r.dir / "tanda" / "malam-960x540.png";
        // The road between the bike and the horizon, clear of the HUD's buttons (7 to 10 before).
        EXPECT_GT(brightness(shot, 420, 240, 780, 330), 28.0) << "the road ahead is black";
        // Kerbs, verges and buildings towards the horizon (0.5 to 4.4 before).
        EXPECT_GT(brightness(shot, 250, 150, 710, 230), 12.0) << "the horizon is black";
    }
    // The rider's back, seen from the chase camera on the straight starts (5 to 6 before, a silhouette).
    for (const MalamRun* r : {&runs[1], &runs[2]})
        EXPECT_GT(brightness(r->dir / "tanda" / "malam-960x540.png", 455, 255, 505, 300), 20.0) << r->script;
    // The ground under Bandung's first lamps, beside the crossing (4 to 5 before).
    const auto bandung = runs[1].dir / "tanda" / "malam-960x540.png";
    EXPECT_GT(brightness(bandung, 300, 185, 420, 205), 30.0) << "no pool under the left lamp";
    EXPECT_GT(brightness(bandung, 560, 185, 660, 205), 30.0) << "no pool under the right lamp";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
