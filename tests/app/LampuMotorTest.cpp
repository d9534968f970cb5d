// The bike's lamps in the running game: the speedometer box's buttons switch
// them and step the strip, the switches and pattern are kept for the next run,
// and in a room the other player sees the owner's lamps.
#include <gtest/gtest.h>

#include <tuple>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

}  // namespace

TEST(LampuMotorRun, TheBoxSwitchesTheLampsAndStepsTheStripAndTheNextRunKeepsThem) {
    const auto dir = freshDir("zup-lampu-motor-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "lampu.png").string()};
    int rc = -1;
    const std::string log = runScript("lampu-motor.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[MotorLight] BEAT: 8 lampu, 9 segmen", "[MotorLight] BEAT: lampu utama nyala, kolong mati",
                        "[MotorLight] Kolong nyala", "[MotorLight] LampuUtama mati", "[MotorLight] Hazard nyala",
                        "[MotorLight] Pola kolong: 2. Chase Backward", "[MotorLight] Pola kolong: 3. Meteor Forward"});
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    {
        zup::PreferenceStore p = prefsOf(dir);
        EXPECT_EQ(p.getInt("LIGHT_Kolong", -1), 1);
        EXPECT_EQ(p.getInt("LIGHT_Headlight", -1), 0);
        EXPECT_EQ(p.getInt("KOLONG_Pattern", -1), 2);
    }
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(dir / "lampu.png"));
    }

    const std::string lagi = runScript("lampu-motor-ulang.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_NE(lagi.find("[MotorLight] BEAT: lampu utama mati, kolong nyala"), std::string::npos) << lagi;
    std::filesystem::remove_all(dir);
}

namespace {

bool ada(const std::string& teks, const std::string& cari) { return teks.find(cari) != std::string::npos; }

// Pixels of a picture (rows from the top) that pass the test, in rows above `sampaiY` (all when negative).
template <typename F>
int hitung(const std::filesystem::path& file, F lolos, int sampaiY = -1) {
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    int n = 0;
    for (int y = 0; y < img->height && (sampaiY < 0 || y < sampaiY); ++y)
        for (int x = 0; x < img->width; ++x) {
            const auto* p = img->at(x, y);
            if (lolos(p[0], p[1], p[2])) ++n;
        }
    return n;
}

}  // namespace

// The garage's lamp colour shop from the splash: the "Tampilan" rail's tool opens it with the
// underglow mode row beside it, NAPAS is kept, a dragged underglow colour is bought for 5,000;
// the next run rides with the underglow on and the bought colour lies on the ground.
TEST(LampuTokoRun, TheShopSellsTheUnderglowColourAndTheRideShowsItOnTheGround) {
    const auto dir = freshDir("zup-lampu-toko-");
    zup::test::tanpaFilterWarna(dir);
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const auto texts = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript(
        "lampu-toko.txt", dir,
        {"--mark-shots", shots.string(), "--size", "960x540", "--check-ui", "--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(ada(log, "no UI object")) << log;
    for (const char* mark : {"lampu-buka", "lampu-pratinjau", "lampu-dibeli"})
        EXPECT_TRUE(ada(log, std::string("[UiCheck] ") + mark + " 960x540: 0 faults")) << mark << "\n" << log;
    EXPECT_TRUE(ada(log, "[LightColor] DIBELI! Sisa duit: 45,000") || ada(log, "[LightColor] DIBELI! Sisa duit: 45.000"))
        << log;
    const std::string shown = readText(texts);
    EXPECT_TRUE(ada(shown, "LampShop/LightPanel/BtnKolongAnimator/Label\tLED STOPLAMP")) << shown;
    EXPECT_FALSE(ada(shown, "LED KOLONG")) << shown;
    EXPECT_TRUE(ada(shown, "ZupKolongModeLobi (otomatis)/BarisMode/Mode3/T\tNAPAS")) << shown;
    {
        zup::PreferenceStore p = prefsOf(dir);
        EXPECT_EQ(p.getInt("LIGHT_KolongMode", -1), 3);
        EXPECT_TRUE(p.hasKey("LIGHT_KolongColor_R"));
        EXPECT_EQ(p.getString("PLAYER_MONEY"), "45000");
        EXPECT_FALSE(p.hasKey("LIGHT_Kolong")) << "the shop's switches light the preview only";
        // A green: the hue strip was dragged a sixth down from cyan.
        const float r = p.getFloat("LIGHT_KolongColor_R", 1), g = p.getFloat("LIGHT_KolongColor_G", 0),
                    b = p.getFloat("LIGHT_KolongColor_B", 1);
        EXPECT_GT(g, std::max(r, b) + 0.3f) << r << " " << g << " " << b;
    }

    const std::string naik = runScript("lampu-toko-naik.txt", dir, {"--mark-shots", shots.string(), "--size", "960x540"}, &rc);
    ASSERT_EQ(rc, 0) << naik;
    EXPECT_FALSE(ada(naik, "no UI object")) << naik;
    EXPECT_FALSE(ada(naik, "[KolongGlow] shader/gambar ga ketemu")) << naik;
    // The bought green glows on the ground under the bike.
    EXPECT_GT(hitung(shots / "naik-960x540.png", [](int r, int g, int b) { return g > 60 && g > r * 1.6 + 10 && g > b * 1.6 + 10; }),
              150);
    // Seen from the front at night the headlight's rings run in the strip's blue, above the wheels.
    EXPECT_GT(hitung(shots / "malam-960x540.png", [](int r, int g, int b) { return b > 200 && g > 100 && r < 90; }, 300),
              15);
    std::filesystem::remove_all(dir);
}

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

// Real time (the room server): its own ctest entry, labelled long.
TEST(LampuMabarRun, DISABLED_TheOtherPlayerSeesTheOwnersUnderglowHazardAndBrake) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-lampu-mabar-a"), dirB = freshDir("zup-lampu-mabar-b");
    {
        // A's underglow: flip-flop between a bought green and a magenta strip colour.
        zup::PreferenceStore p = prefsOf(dirA);
        p.setInt("LIGHT_KolongMode", 1);
        for (const auto& [k, r, g, b] : {std::tuple{"LIGHT_KolongColor", 0.0f, 1.0f, 0.0f},
                                         std::tuple{"LIGHT_KolongAnimColor", 1.0f, 0.0f, 1.0f}}) {
            p.setFloat(std::string(k) + "_R", r);
            p.setFloat(std::string(k) + "_G", g);
            p.setFloat(std::string(k) + "_B", b);
        }
        ASSERT_TRUE(p.save());
    }
    GameProcess a(pemain("lampu-mabar-a.txt", dirA, server.port()), dirA / "log.txt");
    auto argsB = pemain("lampu-mabar-b.txt", dirB, server.port());
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) argsB.insert(argsB.end(), {"--screenshot", (dirB / "b.png").string()});
    GameProcess b(argsB, dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[MotorLight] Kolong nyala", "[MotorLight] Hazard nyala"});
    // Headlight, underglow, both signals (the hazard) and the brake: 0x1F.
    EXPECT_NE(logB.find("dari room: lampu 0x1F"), std::string::npos) << logB;
    EXPECT_EQ(logB.find("[MotorLight] Kolong nyala"), std::string::npos) << "B switched nothing";
    // A's glow tells the room its mode and colours once; B's copy of A's bike glows in them.
    EXPECT_NE(logA.find("[KolongGlow] ke room: kl 0x0100FF00 kl2 0x00FF00FF"), std::string::npos) << logA;
    EXPECT_NE(logB.find("[KolongGlow] BEAT dari room: mode FLIP-FLOP #00FF00 #FF00FF"), std::string::npos) << logB;
}
