// The car in the running game, offline: rented feature and chosen pickup from
// the lobby, then in free ride called, entered, loaded with the bike, driven on
// W, unloaded and left; and the screen while driving.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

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
        runScript("mobil-jalan.txt", dir, {"--check-ui", "--mark-shots", (dir / "m").string(), "--screenshot", akhir.string()}, &rc);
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

    const auto teks = dir / "kemudi.txt";
    const auto dir2 = siapkan("zup-mobil-kemudi-");
    const std::string log2 = runScript("mobil-jalan-kemudi.txt", dir2, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << log2;
    const std::string layar = readText(teks);
    EXPECT_TRUE(ada(layar, "PickupZup/CanvasMobil/")) << layar;
    EXPECT_TRUE(ada(layar, "PickupZup/CanvasMobil/Btn_TurunkanMotor")) << layar;
    EXPECT_FALSE(ada(layar, "MobileUI_Basic/Btn_SpawnMobil")) << layar;
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(dir2);
}

}  // namespace
}  // namespace zup::test
