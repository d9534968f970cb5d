// Pictures in the dark and in the rain: the free camera's shutter on a night ride shows the bike
// and its rider, photo mode's MALAM mood with its HUJAN effect gives a scene seen through
// falling rain, and a night race's start screen shows its grid. The runs go side by side.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

struct FotoRun {
    const char* script = "";
    int waktu = 0;
    std::filesystem::path dir;
    std::string log;
    int rc = -1;
};

std::optional<zup::pixel::Image> fotoOf(const std::filesystem::path& dir) {
    const auto album = dir / "gallery" / "Zup";
    if (!std::filesystem::is_directory(album)) return std::nullopt;
    for (const auto& e : std::filesystem::directory_iterator(album)) return zup::ImageCodec::decode(readText(e.path()));
    return std::nullopt;
}

double grey(const zup::pixel::Image& img, int x, int y) {
    const auto* p = img.at(x, y);
    return (p[0] + p[1] + p[2]) / 3.0;
}

// Mean brightness (0..255) of a box given as shares of the picture.
double brightness(const zup::pixel::Image& img, double x0, double y0, double x1, double y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x, ++n)
            sum += grey(img, x, y);
    return n ? sum / n : -1;
}

// Share of pixels of a box that stand out as thin bright lines: brighter than the picture a few
// pixels to either side (the blurred background is smooth there).
double streaks(const zup::pixel::Image& img, double x0, double y0, double x1, double y1) {
    const int d = std::max(3, img.width / 700);
    int hit = 0, n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); y += 2)
        for (int x = std::max(d, static_cast<int>(x0 * img.width)); x < static_cast<int>(x1 * img.width) && x + d < img.width;
             ++x, ++n) {
            const double c = grey(img, x, y);
            hit += c > grey(img, x - d, y) + 12 && c > grey(img, x + d, y) + 12;
        }
    return n ? static_cast<double>(hit) / n : 0;
}

}  // namespace

TEST(FotoMalamRun, NightAndRainPicturesShowTheRiderTheGridAndTheRain) {
    const auto dir = freshDir("zup-foto-malam-");
    std::vector<FotoRun> runs(4);
    runs[0].script = "foto-malam-jepret.txt";
    runs[0].waktu = 1;
    runs[1].script = "foto-malam-hujan.txt";
    runs[2].script = "balap-malam-start.txt";
    runs[2].waktu = 1;
    runs[3].script = "balap-replay-jepret.txt";
    runs[3].waktu = 1;
    for (FotoRun& r : runs) {
        r.dir = dir / r.script;
        zup::PreferenceStore prefs(zup::AppFolders(r.dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setInt("DAYNIGHT_MODE", r.waktu);
        prefs.setInt("ZUP_FILTER_BAWAAN", 0);
        ASSERT_TRUE(prefs.save());
    }
    std::vector<std::thread> threads;
    for (FotoRun& r : runs)
        // A picture is asked for, so the run has a rendering device for the photo.
        threads.emplace_back([&r] {
            r.log = runScript(r.script, r.dir,
                              {"--size", "1280x720", "--screenshot", (r.dir / "layar.png").string(), "--mark-shots",
                               (r.dir / "tanda").string()},
                              &r.rc);
        });
    for (auto& t : threads) t.join();
    for (const FotoRun& r : runs) ASSERT_EQ(r.rc, 0) << r.script << r.log;

    // The night shutter: the bike and rider in the middle of the photo, not a silhouette (25 and
    // 10 under a night sun below the horizon).
    const auto malam = fotoOf(runs[0].dir);
    ASSERT_TRUE(malam) << runs[0].log;
    EXPECT_GT(brightness(*malam, 0.44, 0.35, 0.56, 0.6), 30.0) << "the rider is black";
    EXPECT_GT(brightness(*malam, 0.0, 0.05, 1.0, 0.3), 12.0) << "the street behind is black";

    // The night mood by day: the scene lit by the night light (12 under the dim sun), rain
    // falling across it.
    const FotoRun& mood = runs[1];
    EXPECT_NE(mood.log.find("[Foto] suasana 3"), std::string::npos) << mood.log;
    EXPECT_NE(mood.log.find("[Foto] efek 2 nyala"), std::string::npos) << mood.log;
    const auto hujan = fotoOf(mood.dir);
    ASSERT_TRUE(hujan) << mood.log;
    EXPECT_GT(brightness(*hujan, 0.0, 0.0, 1.0, 1.0), 35.0) << "the night mood's photo is black";
    // 0.0003 without the rain, 0.003 with it.
    EXPECT_GT(streaks(*hujan, 0.05, 0.35, 0.4, 0.8), 0.0015) << "no rain in the photo";

    // The night race's start screen: the five riders on the grid under the card, not five tail
    // lights in the dark.
    const auto start = zup::ImageCodec::decode(readText(runs[2].dir / "tanda" / "start-1280x720.png"));
    ASSERT_TRUE(start) << runs[2].log;
    // Two riders on the left of the grid, 5 and 7 when they were silhouettes.
    EXPECT_GT(brightness(*start, 190 / 1280.0, 350 / 720.0, 300 / 1280.0, 460 / 720.0), 10.0) << "outer rider black";
    EXPECT_GT(brightness(*start, 400 / 1280.0, 350 / 720.0, 500 / 1280.0, 460 / 720.0), 10.0) << "inner rider black";
    // The night race's replay photo: the bike and rider it frames, lit.
    const auto replay = fotoOf(runs[3].dir);
    ASSERT_TRUE(replay) << runs[3].log;
    EXPECT_GT(brightness(*replay, 0.35, 0.3, 0.65, 0.7), 20.0) << "the replay photo is black";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
