#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <utility>
#include <vector>

#include "GameRun.h"
#include "LookPicture.h"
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

struct Warna {
    double r = 0, g = 0, b = 0;
};

/// The mean colour over a rectangle given in fractions of the picture (top first).
Warna rataRata(const zup::pixel::Image& im, float x0, float y0, float x1, float y1) {
    Warna w;
    size_t n = 0;
    for (int y = static_cast<int>(y0 * im.height); y < static_cast<int>(y1 * im.height); ++y)
        for (int x = static_cast<int>(x0 * im.width); x < static_cast<int>(x1 * im.width); ++x, ++n) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4;
            w.r += im.pixels[i];
            w.g += im.pixels[i + 1];
            w.b += im.pixels[i + 2];
        }
    const double k = static_cast<double>(std::max<size_t>(n, 1));
    return {w.r / k, w.g / k, w.b / k};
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

// Ridden into the sea, on both maps that have one, the bike is seen on water before the map
// guard puts it back: the ground either side of the rider is sea blue, not the haze of the
// distance (a pale blue-white whose blue stands some 50 above its red).
TEST(PantaiRun, ABikeRiddenIntoTheSeaIsSeenOnWater) {
    struct Kasus {
        const char* skrip;
        const char* peta;
    };
    const Kasus kasus[] = {{"laut-masuk-bebas.txt", "free ride"}, {"laut-masuk-bandung.txt", "Bandung"}};
    std::vector<std::filesystem::path> dirs;
    std::vector<std::future<std::string>> jalan;
    for (const Kasus& k : kasus) {
        dirs.push_back(zup::test::freshDir(std::string("zup-laut-masuk-") + k.peta + "-"));
        jalan.push_back(std::async(std::launch::async, [dir = dirs.back(), skrip = k.skrip] {
            int rc = -1;
            std::string log = runScript(skrip, dir, {"--size", "960x540", "--mark-shots", (dir / "tanda").string()}, &rc);
            return rc == 0 ? log : "exit " + std::to_string(rc) + "\n" + log;
        }));
    }
    for (size_t i = 0; i < std::size(kasus); ++i) {
        SCOPED_TRACE(kasus[i].peta);
        const std::string log = jalan[i].get();
        ASSERT_EQ(log.rfind("exit ", 0), std::string::npos) << log;
        ASSERT_NE(log.find("[Ride] bike in the sea at"), std::string::npos) << log;
        EXPECT_EQ(log.find("[Script] wait for"), std::string::npos) << log;
        const auto gambar = zup::test::readPng(dirs[i] / "tanda" / "laut-air-960x540.png");
        ASSERT_TRUE(gambar);
        // Left and right of the rider, below the horizon and above the HUD's lower rows.
        for (const auto& [x0, x1] : {std::pair{0.22f, 0.46f}, std::pair{0.54f, 0.76f}}) {
            const Warna w = rataRata(*gambar, x0, 0.46f, x1, 0.62f);
            EXPECT_GT(w.b - w.r, 80) << "mean " << w.r << ", " << w.g << ", " << w.b << " at x " << x0;
            EXPECT_GT(w.b, w.g) << "mean " << w.r << ", " << w.g << ", " << w.b << " at x " << x0;
        }
        if (!HasFailure()) selesai(dirs[i]);
    }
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
