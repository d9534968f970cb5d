// Saved paint on the player's own bike: the lobby's bike on show and the riding bike
// both wear the stored colours and finishes.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::runScript;

namespace {

struct Hitung {
    int merah = 0, hijau = 0;
};

// Pixels that read clearly as the painted red body or the green frame.
Hitung hitung(const std::filesystem::path& file) {
    Hitung h;
    const auto img = ImageCodec::decode(zup::test::readText(file));
    if (!img) return h;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const auto* p = img->at(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (r > 120 && r > 2 * g && r > 2 * b) ++h.merah;
            if (g > 90 && g > 2 * r && g > 2 * b) ++h.hijau;
        }
    return h;
}

}  // namespace

TEST(PaintRun, SavedColoursAndFinishesShowOnTheLobbyBikeAndTheRidingBike) {
    const auto dir = zup::test::freshDir("zup-paint-keys-");
    {
        PreferenceStore prefs(AppFolders(dir).folderPath(AppFolder::Data) / "preferences.dat");
        prefs.setString("COLOR_BEAT_Body", "#E53935FF");
        prefs.setInt("FINISH_BEAT_Body", 2);
        prefs.setString("COLOR_BEAT_Rangka", "#0F0");
        ASSERT_TRUE(prefs.save());
    }
    const auto shots = dir / "shots";
    int rc = -1;
    const std::string log = runScript("paint-keys.txt", dir, {"--mark-shots", shots.string(), "--size", "960x540"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke "), std::string::npos) << log;
    zup::test::expectInOrder(log, {"[Scene] loaded SCENEBARU", "🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke ",
                                   "[Scene] loaded SCENEGAMEPLAY", "🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke "});
    for (const char* shot : {"lobi-960x540.png", "naik-960x540.png"}) {
        const Hitung h = hitung(shots / shot);
        EXPECT_GT(h.merah, 400) << shot;
        EXPECT_GT(h.hijau, 40) << shot;
    }
    std::filesystem::remove_all(dir);
}
