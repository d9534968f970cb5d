// The race extras in the running game, from the splash: the finish photo saved from the
// director's result card, and the race manager's older flow with its stake panel, banners,
// fly-by and photo card. The two runs go side by side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BalapJalan.h"
#include "GameRun.h"
#include "platform/gallery/Gallery.h"

using namespace zup::test;

namespace {

std::vector<std::filesystem::path> fotoFinish(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> hasil;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().filename().string().rfind("ZUP_Finish_", 0) == 0 &&
            e.path().extension() == ".png")
            hasil.push_back(e.path());
    return hasil;
}

void cekFoto(const std::filesystem::path& data, const std::string& log) {
    const auto foto = fotoFinish(data);
    ASSERT_EQ(foto.size(), 1u) << log;
    EXPECT_EQ(foto[0].parent_path().filename(), "ZUP");
    const auto ukuran = zup::Gallery::imageSize(foto[0]);
    ASSERT_TRUE(ukuran);
    EXPECT_EQ(ukuran->width, 1280);
    EXPECT_EQ(ukuran->height, 720);
    EXPECT_TRUE(ada(log, "[BalapSeru] foto tersimpan: ") && ada(log, foto[0].filename().string())) << log;
}

}  // namespace

TEST(BalapFotoRun, TheFinishPhotoIsSavedFromTheResultCardAndTheOlderFlowStakesAndSavesItsOwn) {
    const auto dir = freshDir("zup-balap-foto-");
    const auto tanda = dir / "tanda";
    std::filesystem::create_directories(tanda);
    std::vector<BalapJalan> runs = {
        {"balap-foto.txt", {"--screenshot", (dir / "foto.png").string(), "--ui-texts", (dir / "foto.txt").string()}, {}, -1},
        {"balap-lama.txt",
         {"--setting", "balap.v2=off", "--mark-shots", tanda.string(), "--ui-texts", (dir / "lama.txt").string()},
         {},
         -1}};
    {
        const auto data = dir / "balap-lama.txt";
        std::filesystem::create_directories(data);
        auto awal = prefsOf(data);
        awal.setString("PLAYER_MONEY", "100000");
        // The top preset's choice in use: the light crowd's full allowance of 24.
        awal.setString("ZUP_MENU_GRAFIK_V1", "2|3|3|45|0|100|2|1|1|0");
        awal.save();
    }
    std::vector<std::thread> threads;
    for (BalapJalan& r : runs)
        threads.emplace_back([&r, &dir] {
            const auto data = dir / r.script;
            std::filesystem::create_directories(data);
            r.log = runScript(r.script, data, r.extra, &r.status);
        });
    for (auto& t : threads) t.join();
    for (const BalapJalan& r : runs) {
        EXPECT_EQ(r.status, 0) << r.script;
        EXPECT_FALSE(ada(r.log, "timed out")) << r.script << r.log;
        EXPECT_FALSE(ada(r.log, "[InputScript]")) << r.script << ": every tap found its object\n" << r.log;
    }

    // The director's flow: its result card shows and saves the photo; no card of ours.
    const BalapJalan& foto = runs[0];
    cekFoto(dir / "balap-foto.txt", foto.log);
    const auto teks = shownTexts(dir / "foto.txt");
    EXPECT_EQ(shownText(teks, "LayarHasil/Redup/Kartu/FotoFinish/Label"), "TERSIMPAN DI GALERI");
    for (const ShownText& s : teks) EXPECT_EQ(s.path.find("KartuFoto"), std::string::npos) << s.path;

    // The older flow: the stake, the light crowd, every AI through the line, the banner that
    // settles the stake, and the fly-by's photo saved from its card.
    const BalapJalan& lama = runs[1];
    const auto data = dir / "balap-lama.txt";
    expectInOrder(lama.log, {"[RaceManager] balap v2 mati (setting)", "🏁 SETUP MODE: Race1v4",
                             "[BalapSeru] 📢 Taruhan Rp 50.000 masuk. Juara 1 = dapet Rp 100.000",
                             "PLAYER FINISH! Menampilkan UI...", "[BalapSeru] foto tersimpan: "});
    EXPECT_FALSE(ada(lama.log, "[BalapDirektur]")) << "no director in the older flow";
    EXPECT_TRUE(ada(lama.log, " penonton dipasang (jatah 24, preset grafik 3)")) << lama.log;
    EXPECT_EQ(prefsOf(data).getInt("TARUHAN_JML", 0), 1);
    // Each rival keeps its grid lane, so all four reach the line; they are the older flow's
    // template riders.
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(ada(lama.log, "[RACE] Enemy " + std::to_string(n) + " Finish di Posisi ")) << n << lama.log;
    EXPECT_TRUE(ada(lama.log, ">>> VALID: ENEMY FINISH! <<< (Beat") || ada(lama.log, ">>> VALID: ENEMY FINISH! <<< (JupiterZ"))
        << lama.log;
    const int tempat = tempatPemain(lama.log);
    ASSERT_GE(tempat, 1) << lama.log;
    if (ada(lama.log, "MUSUH JUARA 1! Player Kalah.")) {
        EXPECT_TRUE(ada(lama.log, "[BalapSeru] 📢 TARUHAN KALAH  \u2212Rp 50.000")) << lama.log;
        EXPECT_EQ(koin(data), 50000 + 500) << "the stake gone, the participation prize paid";
    } else if (tempat == 1) {
        EXPECT_TRUE(ada(lama.log, "[BalapSeru] 📢 TARUHAN MENANG  +Rp 100.000"));
        EXPECT_EQ(koin(data), 150000 + hadiahTempat(tempat));
    } else {
        EXPECT_TRUE(ada(lama.log, "[BalapSeru] 📢 TARUHAN KALAH  \u2212Rp 50.000"));
        EXPECT_EQ(koin(data), 50000 + hadiahTempat(tempat));
    }
    cekFoto(data, lama.log);
    EXPECT_TRUE(std::filesystem::exists(tanda / "hitung-1280x720.png"));

    // At "3" the camera stands behind the player's bike: from the map's own heading it looked along
    // the row abreast, and the five bikes read as one file through each other.
    const std::string kamera = "[RaceManager] kamera di belakang grid: arah kamera ";
    const size_t k = lama.log.find(kamera);
    ASSERT_NE(k, std::string::npos) << lama.log;
    float arahKamera = -1, arahMotor = -2;
    ASSERT_EQ(std::sscanf(lama.log.c_str() + k + kamera.size(), "%f motor %f", &arahKamera, &arahMotor), 2);
    const float beda = std::fmod(std::fabs(arahKamera - arahMotor), 360.0f);
    EXPECT_LT(std::min(beda, 360 - beda), 5.0f) << arahKamera << " " << arahMotor;
    // The standings line in an Indonesian game reads as the director's does, not "3rd / 5".
    bool posisi = false;
    for (const ShownText& s : shownTexts(dir / "lama.txt")) {
        posisi = posisi || s.text.rfind("Posisi ", 0) == 0;
        EXPECT_EQ(s.text.find(" / 5"), std::string::npos) << s.path << ": " << s.text;
    }
    EXPECT_TRUE(posisi);
}
