// The car in the running game, offline: rented feature and chosen pickup from
// the lobby, then in free ride called, entered, loaded with the bike, driven on
// W, unloaded and left; and the screen while driving. The mix carries the car:
// idling beside the walker, and its note climbing with the revs on W.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameRun.h"
#include "MixTone.h"
#include "platform/audio/AudioClip.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

// The loudest engine note between 25 and 100 Hz in a stretch.
double nadaMesin(const AudioClip& c, double dari, double sampai) {
    double terbaik = 0, hz = 0;
    for (double f = 25; f <= 100; f += 1) {
        const double k = kuatNada(c, dari, sampai, f);
        if (k > terbaik) terbaik = k, hz = f;
    }
    return hz;
}

// The tyres' squeal: its wavering note sweeps about 1150 Hz.
double jeritBan(const AudioClip& c, double dari, double sampai) {
    double terkuat = 0;
    for (double f = 1110; f <= 1190; f += 10) terkuat = std::max(terkuat, kuatNada(c, dari, sampai, f));
    return terkuat;
}

std::filesystem::path siapkan(const std::string& awalan) {
    const auto dir = freshDir(awalan);
    PreferenceStore awal(AppFolders(dir).folderPath(AppFolder::Data) / "preferences.dat");
    awal.setString("PLAYER_MONEY", "5000000");
    EXPECT_TRUE(awal.save());
    return dir;
}

TEST(MobilJalanRun, TheCarIsCalledEnteredLoadedDrivenUnloadedAndLeft) {
    const auto dir = siapkan("zup-mobil-jalan-");
    int rc = -1;
    const auto akhir = dir / "akhir.png";
    const std::string log =
        runScript("mobil-jalan.txt", dir, {"--check-ui", "--mark-shots", (dir / "m").string(), "--screenshot", akhir.string(),
                                           "--audio-out", (dir / "jalan.wav").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    size_t dari = 0;
    for (const std::string baris : {"🚗 [CarSystem] Mobil di-spawn LOKAL (offline).", "🚗 [CarSystem] MASUK mobil",
                                    "diangkut ke bak", "🚗 [CarSystem] Motor diturunkan di samping truk.",
                                    "🚗 [CarSystem] KELUAR mobil."}) {
        const size_t di = log.find(baris, dari);
        ASSERT_NE(di, std::string::npos) << baris << "\n" << log;
        dari = di;
    }
    EXPECT_FALSE(ada(log, "EnterCar DIBATALIN")) << log;
    EXPECT_FALSE(ada(log, "no UI object")) << log;
    for (const std::string m : {"dipanggil", "masuk", "jalan"}) EXPECT_TRUE(ada(log, "[UiCheck] " + m + " 1280x720: 0 faults")) << m;
    EXPECT_TRUE(std::filesystem::exists(akhir));

    // The parked car idles beside the walker at the end: its firing note, not heard in the lobby.
    auto mix = AudioClip::loadFile((dir / "jalan.wav").string());
    ASSERT_TRUE(mix);
    const double selesai = mix->length();
    const double diam = 40 * 0.8;
    const double parkir = kuatNada(*mix, selesai - 1.5, selesai, diam), lobi = kuatNada(*mix, 0.5, 3.5, diam);
    EXPECT_GT(parkir, 5 * lobi + 1e-4) << parkir << " against " << lobi;

    const auto teks = dir / "kemudi.txt";
    const auto dir2 = siapkan("zup-mobil-kemudi-");
    const std::string log2 = runScript("mobil-jalan-kemudi.txt", dir2,
                                       {"--ui-texts", teks.string(), "--audio-out", (dir2 / "kemudi.wav").string()}, &rc);
    ASSERT_EQ(rc, 0) << log2;
    // Idling in the car before the drive, then the note climbs with the revs on W.
    auto kemudi = AudioClip::loadFile((dir2 / "kemudi.wav").string());
    ASSERT_TRUE(kemudi);
    const double ujung = kemudi->length();
    EXPECT_NEAR(nadaMesin(*kemudi, ujung - 7.2, ujung - 6.0), diam, 1.5);
    double tertinggi = 0;
    for (double t = ujung - 5.6; t < ujung - 2.2; t += 0.4) tertinggi = std::max(tertinggi, nadaMesin(*kemudi, t, t + 0.4));
    EXPECT_GE(tertinggi, 44) << "the revs rise while driving";
    // Pulling away and driving on W the tyres grip: no louder squeal than while idling.
    const double jeritDiam = jeritBan(*kemudi, ujung - 7.2, ujung - 6.0);
    for (double t = ujung - 5.6; t < ujung - 2.2; t += 0.4) {
        EXPECT_LT(jeritBan(*kemudi, t, t + 0.4), 3 * jeritDiam + 1e-4) << "squeal " << t - ujung << " s from the end";
    }
    const std::string layar = readText(teks);
    EXPECT_TRUE(ada(layar, "PickupZup/CanvasMobil/")) << layar;
    EXPECT_TRUE(ada(layar, "PickupZup/CanvasMobil/Btn_TurunkanMotor")) << layar;
    EXPECT_FALSE(ada(layar, "MobileUI_Basic/Btn_SpawnMobil")) << layar;
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir2);
}

}  // namespace
}  // namespace zup::test
