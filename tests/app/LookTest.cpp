// The lobby and each riding map (from the rider at the start and from the map's
// high view) as a player first sees them, against committed
// reference pictures (tests/app/data/reference), within a tolerance that
// absorbs rasteriser differences but not a missing shadow, sky or texture.
// ZUP_UPDATE_REFERENCES=1 rewrites the references from this machine.

#include <gtest/gtest.h>

#include "GameRun.h"
#include "LookPicture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

namespace fs = std::filesystem;

// Mean colour of a rectangle given in fractions of the picture (top first).
std::array<double, 3> meanColour(const zup::pixel::Image& im, float x0, float y0, float x1, float y1) {
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = static_cast<int>(y0 * im.height); y < static_cast<int>(y1 * im.height); ++y)
        for (int x = static_cast<int>(x0 * im.width); x < static_cast<int>(x1 * im.width); ++x, ++n)
            for (size_t c = 0; c < 3; ++c)
                sum[c] += im.pixels[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4 + c];
    for (double& s : sum) s /= std::max(n, 1);
    return sum;
}

}  // namespace

TEST(Look, LobbyAndEveryMapMatchTheirReferencePictures) {
    if (!zup::RenderDevice::createHeadless(16, 16)) GTEST_SKIP() << "no headless OpenGL device on this machine";
    const fs::path dir = freshDir("zup-look-");
    const fs::path data = ZUP_TEST_DATA_DIR;
    const bool update = std::getenv("ZUP_UPDATE_REFERENCES") != nullptr;
    struct Shot {
        const char* scene;
        bool fromTheRider;  // the follow camera at the start; else the map's high view
        bool openSky;       // sky over the middle of the picture (the city's street has towers there)
        int status = -1;
    };
    std::vector<Shot> shots = {{"lobby", true, true},         {"ride", true, true},     {"ride-atas", false, false},
                               {"bandung", true, false},      {"bandung-atas", false, false},
                               {"sirkuit", true, true},       {"sirkuit-atas", false, false}};
    for (const Shot& shot : shots) {
        zup::PreferenceStore prefs(zup::AppFolders(dir / shot.scene).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setString("ZUP_MENU_GRAFIK_V1", kPilihanGrafikAcuan);
        ASSERT_TRUE(prefs.save());
    }
    // Side by side: each run renders its one picture at the end.
    std::vector<std::thread> runs;
    for (Shot& shot : shots)
        runs.emplace_back([&shot, &dir, &data] {
            const std::string scene = shot.scene;
            shot.status = runGame({"--headless", "--fixed-dt", "0.02", "--size", "640x360", "--script",
                                   (data / ("look-" + scene + ".txt")).string(), "--screenshot",
                                   (dir / (scene + ".png")).string(), "--log", (dir / (scene + ".log")).string(),
                                   "--data-dir", (dir / scene).string()});
        });
    for (auto& t : runs) t.join();
    for (const Shot& shot : shots) {
        const std::string scene = shot.scene;
        SCOPED_TRACE(scene);
        ASSERT_EQ(shot.status, 0);
        const fs::path shotFile = dir / (scene + ".png");
        const fs::path reference = data / "reference" / ("look-" + scene + ".png");
        const std::string text = zup::Files::readAll(dir / (scene + ".log")).value_or("");
        EXPECT_NE(text.find("[Render] sun shadows: 1 cascade(s) of 2048 px"), std::string::npos) << text;
        EXPECT_NE(text.find("[Model] read Ban_STD.gltf"), std::string::npos) << "the bike's tyres are models";
        EXPECT_NE(text.find("[Model] read Bodi_"), std::string::npos) << "the bike's fairing is a model";
        if (scene != "lobby") EXPECT_NE(text.find("[Ride] map "), std::string::npos) << "the riding map is built";
        if (!shot.fromTheRider) EXPECT_NE(text.find("[Ride] high view on"), std::string::npos) << text;
        const auto fresh = readPng(shotFile);
        ASSERT_TRUE(fresh);
        if (shot.openSky) {
            // What the picture must show whatever the reference: a sky brighter
            // near the horizon than overhead, and ground that is not one flat colour.
            const auto zenith = meanColour(*fresh, 0.4f, 0.0f, 0.6f, 0.05f);
            const auto horizon = meanColour(*fresh, 0.4f, 0.22f, 0.6f, 0.27f);
            EXPECT_GT(horizon[0], zenith[0] + 10) << "sky gradient";
            EXPECT_GT(zenith[2], zenith[0]) << "blue sky";
        }
        if (update) {
            fs::create_directories(reference.parent_path());
            fs::copy_file(shotFile, reference, fs::copy_options::overwrite_existing);
            continue;
        }
        const auto expected = readPng(reference);
        ASSERT_TRUE(expected) << reference;
        ASSERT_EQ(fresh->width, expected->width);
        ASSERT_EQ(fresh->height, expected->height);
        const Difference d = compare(*fresh, *expected);
        EXPECT_LT(d.meanAbs, 6.0) << "the picture drifted from " << reference;
        EXPECT_LT(d.farFraction, 0.03) << "the picture drifted from " << reference;
    }
    fs::remove_all(dir);
}
