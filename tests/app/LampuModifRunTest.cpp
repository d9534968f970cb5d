// The lamp parts in the running game: the "Lampu" rail's tail lamp and bi-LED
// bought in the garage, the tail lamp's screen scrolling the saved text and,
// while braking with the left signal on, showing red eyes with yellow arrows
// on its left half; the bi-LED's rings lit on the bike on show.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

bool ada(const std::string& teks, const std::string& cari) { return teks.find(cari) != std::string::npos; }

struct Hitung {
    int kuning = 0, merah = 0;
};

// Amber (the arrows, glowing, shown in their own hue) and red pixels in the box [x0, x1) x [y0, y1) of a picture (rows from the top).
Hitung hitung(const std::filesystem::path& file, float x0, float x1, float y0 = 0.70f, float y1 = 0.75f) {
    Hitung h;
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return {-1, -1};
    for (int y = static_cast<int>(y0 * img->height); y < static_cast<int>(y1 * img->height); ++y)
        for (int x = static_cast<int>(x0 * img->width); x < static_cast<int>(x1 * img->width); ++x) {
            const auto* p = img->at(x, y);
            if (p[0] > 200 && p[1] > 90 && p[2] < 80) ++h.kuning;
            if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++h.merah;
        }
    return h;
}

}  // namespace

TEST(LampuModifRun, TheBoughtTailLampScrollsTheSavedTextAndBrakesRedWithTheLeftArrows) {
    const auto dir = freshDir("zup-stoplamp-");
    std::filesystem::create_directories(dir / "data");
    zup::test::tanpaFilterWarna(dir);
    {
        zup::PreferenceStore p(dir / "data" / "preferences.dat");
        p.setString("SL_MATRIX_TEKS", "halo zup");
        p.setInt("SL_MATRIX_ANIM", 1);
        ASSERT_TRUE(p.save());
    }
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    std::vector<std::string> extra;
    if (picture) extra = {"--mark-shots", shots.string()};
    int rc = -1;
    const std::string log = runScript("stoplamp-matrix.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "no UI object")) << log;
    EXPECT_FALSE(ada(log, "part template")) << "the templates build without a fault\n" << log;
    expectInOrder(log, {"[GarageUI] BEAT Stoplamp: STOPLAMP_RACING dibeli", "[GarageUI] BEAT Biled: BILED_RACING dibeli",
                        "[Scene] loaded SCENEGAMEPLAY", "[MotorLight] SenKiri nyala"});
    {
        zup::PreferenceStore p(dir / "data" / "preferences.dat");
        EXPECT_EQ(p.getString("BEAT_Stoplamp"), "STOPLAMP_RACING");
        EXPECT_EQ(p.getString("BEAT_Biled"), "BILED_RACING");
        EXPECT_EQ(p.getString("SL_MATRIX_TEKS"), "halo zup") << "read, never written";
    }
    if (picture) {
        const auto teks = shots / "teks-1280x720.png";
        const auto rem = shots / "rem-1280x720.png";
        ASSERT_TRUE(std::filesystem::exists(teks));
        ASSERT_TRUE(std::filesystem::exists(rem));
        // The stopped bike's tail lamp screen seen from behind, split at its middle: the arrows run on
        // the bike's left half while the text scrolls and while braking; braking, the rest is red.
        for (const auto& shot : {teks, rem}) {
            const Hitung kiri = hitung(shot, 0.45f, 0.475f);
            const Hitung kanan = hitung(shot, 0.475f, 0.50f);
            EXPECT_GT(kiri.kuning, 20) << shot << ": " << kiri.kuning << " / " << kanan.kuning;
            EXPECT_LT(kanan.kuning * 4, kiri.kuning) << shot << ": " << kiri.kuning << " / " << kanan.kuning;
        }
        const Hitung merah = hitung(rem, 0.45f, 0.50f);
        EXPECT_GT(merah.merah, 100) << merah.merah;
    }
    std::filesystem::remove_all(dir);
}

TEST(LampuModifRun, TheBoughtBiledLightsItsOwnRingsOnTheBikeOnShow) {
    const auto dir = freshDir("zup-biled-");
    zup::test::tanpaFilterWarna(dir);
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    std::vector<std::string> extra;
    if (picture) extra = {"--mark-shots", shots.string()};
    {
        zup::PreferenceStore p(dir / "data" / "preferences.dat");
        p.setString("ZUP_MENU_GRAFIK_V1", kPilihanGrafikAcuan);  // the strip's blue without a colour style
        ASSERT_TRUE(p.save());
    }
    int rc = -1;
    const std::string log = runScript("biled-garasi.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "part template")) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT Biled: BILED_RACING dipakai")) << log;
    EXPECT_TRUE(ada(log, "[Biled] BEAT: lampu depan dari BILED_RACING (ganti kiri kanan)")) << log;
    {
        zup::PreferenceStore p(dir / "data" / "preferences.dat");
        EXPECT_EQ(p.getString("BEAT_Biled"), "BILED_RACING");
    }
    if (picture) {
        // The part's rings and line glow in the strip's blue at the front of the bike on show (below
        // the horizon, so the sky never counts; the lobby framing puts the lamp near 0.43 of the height).
        const auto img = zup::ImageCodec::decode(readText(shots / "biled-1280x720.png"));
        ASSERT_TRUE(img);
        int biru = 0;
        for (int y = static_cast<int>(0.40f * img->height); y < static_cast<int>(0.52f * img->height); ++y)
            for (int x = static_cast<int>(0.44f * img->width); x < static_cast<int>(0.50f * img->width); ++x) {
                const auto* p = img->at(x, y);
                if (p[2] > 200 && p[0] < 170 && p[1] > 120) ++biru;
            }
        // The lobby look's tone mapping keeps the rings blue but draws their glow smaller.
        EXPECT_GT(biru, 8) << biru;
    }
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

// Paced players on one server: its own ctest entry. A's bought lamp parts come with A's bike to B's
// copy, whose bi-LED takes that copy's headlight; nothing of the lamps' own is sent.
TEST(LampuModifRun, DISABLED_TheOtherPlayersCopyOfTheBikeCarriesTheOwnersLampParts) {
    const auto dirA = freshDir("zup-lampu-modif-a"), dirB = freshDir("zup-lampu-modif-b");
    int rc = -1;
    const std::string beli = runScript("biled-garasi.txt", dirA, {}, &rc);
    ASSERT_EQ(rc, 0) << beli;
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("mabar-motor-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("mabar-motor-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[SYNC] Daftar modif MOTORA diterapkan ke BEAT ("});
    const size_t daftar = logB.find("[SYNC] Daftar modif MOTORA diterapkan ke BEAT (");
    ASSERT_NE(daftar, std::string::npos);
    EXPECT_NE(logB.find("Biled:BILED_RACING", daftar), std::string::npos) << logB.substr(daftar, 400);
    // B's own bike has no bi-LED: the line is its copy of A's bike.
    EXPECT_NE(logB.find("[Biled] BEAT: lampu depan dari BILED_RACING (ganti kiri kanan)", daftar), std::string::npos)
        << logB;
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
