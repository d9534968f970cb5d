// Each of the catalogue's four bikes, picked by the preferences on a fresh data
// folder, in the lobby from the lobby camera and from behind while riding away from
// the start of a free ride, against committed reference pictures
// (tests/app/data/reference/look-bike-*); each loads its own body, no two bodies are
// one file, and the four lobby pictures differ pairwise in the bike's shape and
// colours (the old single red body on all four, or the underbone and the classic
// sharing one body, falls under the bound). ZUP_UPDATE_REFERENCES=1 rewrites the
// references.

#include <gtest/gtest.h>

#include "GameRun.h"
#include "LookPicture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

namespace fs = std::filesystem;

// The bike (and its rider) as a small picture of its own: the pixels of the rectangle that
// are not the lobby's grey floor or sky (dark or coloured ones), cut to their bounding
// box and averaged into a grid of cells, the rest of each cell counted as mid grey. The
// lobby stands each bike a little apart; this reads their shapes and colours alike
// wherever they stand.
constexpr int kCellsX = 32, kCellsY = 24;
using Silhouette = std::vector<std::array<double, 3>>;

Silhouette silhouette(const zup::pixel::Image& im, float fx0, float fy0, float fx1, float fy1) {
    const auto at = [&](int x, int y) {
        return &im.pixels[(static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)) * 4];
    };
    const auto isBike = [](const uint8_t* p) {
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        return hi < 70 || hi - lo > 60;
    };
    const int x0 = static_cast<int>(fx0 * im.width), x1 = static_cast<int>(fx1 * im.width);
    const int y0 = static_cast<int>(fy0 * im.height), y1 = static_cast<int>(fy1 * im.height);
    int bx0 = x1, bx1 = x0, by0 = y1, by1 = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (isBike(at(x, y))) {
                bx0 = std::min(bx0, x), bx1 = std::max(bx1, x + 1);
                by0 = std::min(by0, y), by1 = std::max(by1, y + 1);
            }
    Silhouette cells(kCellsX * kCellsY, {128, 128, 128});
    if (bx1 <= bx0 || by1 <= by0) return cells;
    for (int cy = 0; cy < kCellsY; ++cy)
        for (int cx = 0; cx < kCellsX; ++cx) {
            const int sx0 = bx0 + (bx1 - bx0) * cx / kCellsX, sx1 = std::max(sx0 + 1, bx0 + (bx1 - bx0) * (cx + 1) / kCellsX);
            const int sy0 = by0 + (by1 - by0) * cy / kCellsY, sy1 = std::max(sy0 + 1, by0 + (by1 - by0) * (cy + 1) / kCellsY);
            std::array<double, 3> sum{};
            int n = 0;
            for (int y = sy0; y < sy1; ++y)
                for (int x = sx0; x < sx1; ++x, ++n) {
                    const uint8_t* p = at(x, y);
                    for (size_t c = 0; c < 3; ++c) sum[c] += isBike(p) ? p[c] : 128;
                }
            for (size_t c = 0; c < 3; ++c) cells[static_cast<size_t>(cy * kCellsX + cx)][c] = sum[c] / std::max(n, 1);
        }
    return cells;
}

double silhouetteDifference(const Silhouette& a, const Silhouette& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t c = 0; c < 3; ++c) sum += std::abs(a[i][c] - b[i][c]);
    return sum / (3.0 * static_cast<double>(a.size()));
}

struct Bike {
    const char* id;    // the catalogue's motorIDString
    int index;         // its place in the lobby's carousel
    const char* body;  // its body model's file
    int status = -1;
};

// Where the lobby camera shows the bike: clear of the name panel under it.
constexpr float kBikeX0 = 0.36f, kBikeY0 = 0.26f, kBikeX1 = 0.64f, kBikeY1 = 0.62f;

}  // namespace

TEST(BikeLook, EachBikeShowsItsOwnBodyInTheLobbyAndRidingAndNoTwoLookAlike) {
    if (!zup::RenderDevice::createHeadless(16, 16)) GTEST_SKIP() << "no headless OpenGL device on this machine";
    const fs::path dir = freshDir("zup-bike-look-");
    const fs::path data = ZUP_TEST_DATA_DIR;
    const bool update = std::getenv("ZUP_UPDATE_REFERENCES") != nullptr;
    std::vector<Bike> bikes = {{"BEAT", 0, "Bodi_Beat"},
                               {"JUPITERZ", 1, "Bodi_JupiterZ"},
                               {"CBR250RR", 2, "Bodi_Cbr250rr"},
                               {"RXKING", 3, "Bodi_RxKing"}};
    for (const Bike& b : bikes) {
        const fs::path run = dir / b.id;
        fs::create_directories(run / "tanda");
        zup::PreferenceStore prefs(zup::AppFolders(run).folderPath(zup::AppFolder::Data) / "preferences.dat");
        prefs.setString("SELECTED_MOTOR_ID", b.id);
        prefs.setInt("LAST_SELECTED_MOTOR_INDEX", b.index);
        prefs.setInt(std::string("MOTOR_OWNED_") + b.id, 1);
        prefs.setString("ZUP_MENU_GRAFIK_V1", kPilihanGrafikAcuan);
        ASSERT_TRUE(prefs.save());
    }
    std::vector<std::thread> runs;
    for (Bike& b : bikes)
        runs.emplace_back([&b, &dir, &data] {
            const fs::path run = dir / b.id;
            b.status = runGame({"--headless", "--fixed-dt", "0.02", "--size", "640x360", "--script",
                                (data / "look-bike.txt").string(), "--mark-shots", (run / "tanda").string(), "--log",
                                (run / "log.txt").string(), "--data-dir", run.string()});
        });
    for (auto& t : runs) t.join();

    std::vector<zup::pixel::Image> lobby;
    for (const Bike& b : bikes) {
        SCOPED_TRACE(b.id);
        ASSERT_EQ(b.status, 0);
        const std::string log = zup::Files::readAll(dir / b.id / "log.txt").value_or("");
        EXPECT_NE(log.find(std::string("[Lobby] ") + b.id + " di lobi"), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("[Model] read ") + b.body + ".gltf"), std::string::npos) << log;
        for (const char* shot : {"lobi", "jalan"}) {
            SCOPED_TRACE(shot);
            const auto fresh = readPng(dir / b.id / "tanda" / (std::string(shot) + "-640x360.png"));
            ASSERT_TRUE(fresh);
            if (std::string(shot) == "lobi") lobby.push_back(*fresh);
            const fs::path reference = data / "reference" / ("look-bike-" + std::string(b.id) + "-" + shot + ".png");
            if (update) {
                fs::create_directories(reference.parent_path());
                fs::copy_file(dir / b.id / "tanda" / (std::string(shot) + "-640x360.png"), reference,
                              fs::copy_options::overwrite_existing);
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
    }
    // No body may be another's file under its own name.
    for (size_t i = 0; i < bikes.size(); ++i)
        for (size_t j = i + 1; j < bikes.size(); ++j) {
            const fs::path models = fs::path(ZUP_SOURCE_DIR) / "content" / "Models" / "Motor";
            EXPECT_TRUE(zup::Files::readAll(models / (std::string(bikes[i].body) + ".gltf")).value_or("a") !=
                        zup::Files::readAll(models / (std::string(bikes[j].body) + ".gltf")).value_or("b"))
                << bikes[i].body << " and " << bikes[j].body;
        }
    ASSERT_EQ(lobby.size(), bikes.size());
    for (size_t i = 0; i < lobby.size(); ++i)
        for (size_t j = i + 1; j < lobby.size(); ++j) {
            const double d = silhouetteDifference(silhouette(lobby[i], kBikeX0, kBikeY0, kBikeX1, kBikeY1),
                                                  silhouette(lobby[j], kBikeX0, kBikeY0, kBikeX1, kBikeY1));
            EXPECT_GT(d, 11.0) << bikes[i].id << " and " << bikes[j].id << " look alike in the lobby";
        }
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}
