// Saved paint on the player's own bike: the lobby's bike on show and the riding bike
// both wear the stored colours and finishes.
#include <gtest/gtest.h>

#include <tuple>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::runScript;

namespace {

struct Hitung {
    int merah = 0, hijau = 0, biru = 0;
};

// Pixels that read clearly as red, green or blue paint.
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
            if (b > 120 && b > 2 * r && b > g + 30) ++h.biru;
        }
    return h;
}

struct Hasil {
    std::filesystem::path dir;
    std::string log;
    Hitung lobi, naik;
};

// The lobby and the riding bike of one run over a store holding the keys.
Hasil jalankan(const std::string& nama, const std::vector<std::pair<std::string, std::string>>& warna, bool chrome) {
    Hasil h;
    const auto dir = zup::test::freshDir(nama);
    zup::test::tanpaFilterWarna(dir);
    h.dir = dir;
    {
        PreferenceStore prefs(AppFolders(dir).folderPath(AppFolder::Data) / "preferences.dat");
        for (const auto& [k, v] : warna) prefs.setString(k, v);
        if (chrome) prefs.setInt("FINISH_BEAT_Body", 2);
        prefs.setString("ZUP_MENU_GRAFIK_V1", zup::test::kPilihanGrafikAcuan);  // colours without a colour style
        if (!prefs.save()) return h;
    }
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    h.log = runScript("paint-keys.txt", dir, {"--mark-shots", shots.string(), "--size", "960x540"}, &rc);
    if (rc != 0) h.log += "\nexit " + std::to_string(rc);
    h.lobi = hitung(shots / "lobi-960x540.png");
    h.naik = hitung(shots / "naik-960x540.png");
    return h;
}

}  // namespace

TEST(PaintRun, SavedColoursAndFinishesShowOnTheLobbyBikeAndTheRidingBike) {
    const Hasil h = jalankan("zup-paint-keys-", {{"COLOR_BEAT_Body", "#E53935FF"}, {"COLOR_BEAT_Rangka", "#0F0"}}, true);
    zup::test::expectInOrder(h.log, {"[Scene] loaded SCENEBARU", "🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke ",
                                     "[Scene] loaded SCENEGAMEPLAY", "🔧 [AUTO-FIX] MotorColorLoader OTOMATIS ditambahkan ke "});
    EXPECT_EQ(h.log.find("exit "), std::string::npos) << h.log;
    // The same run with a blue body and no frame key: the body follows its key, the green is the frame's.
    const Hasil biru = jalankan("zup-paint-keys-biru-", {{"COLOR_BEAT_Body", "#1E88E5FF"}}, false);
    // Mudguards, tank and the HUD keep their own reds and blues: compare the two runs.
    for (const auto& [nama, merah, lain] : {std::tuple{"lobi", h.lobi, biru.lobi}, std::tuple{"naik", h.naik, biru.naik}}) {
        EXPECT_GT(merah.merah, lain.merah + 300) << nama;
        EXPECT_GT(lain.biru, merah.biru + 150) << nama;
        EXPECT_GT(merah.hijau, lain.hijau + 30) << nama;
    }
    if (!::testing::Test::HasFailure()) {
        std::filesystem::remove_all(h.dir);
        std::filesystem::remove_all(biru.dir);
    }
}
