// The body bounce and the suspension that follows the chassis in the running
// game: the bounce rented with premium tier 3, tried and saved in the garage
// (and refused on a bike with a gearbox); the rear shock, its spring, the fork
// and the fork brace following a fully lowered BEAT.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

TEST(ChassisSuspensiRun, ThePargoyPanelSwitchesTestsAndSavesOnAScooterOnly) {
    const auto dir = freshDir("zup-chassis-pargoy");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("chassis-pargoy.txt", dir,
                                      {"--setting", "iklan.rewarded=watched", "--mark-shots", shots.string(),
                                       "--ui-texts", teks.string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    expectInOrder(log, {"[PremiumSewa] premium3 aktif lewat iklan", "[Pargoy] PARGOY: ON", "[Pargoy] tes 3 dtk",
                        "[Pargoy SAVE] BEAT amp=10.0 freq=3.2 lama=2.5 gaya=0",
                        "[PurchasePopup] pesan dibuka: PERHATIAN!", "[Pargoy] Mode Pargoy khusus motor matic"});
    {
        PreferenceStore prefs(dir / "data" / "preferences.dat");
        EXPECT_EQ(prefs.getInt("MOUNTINGPARGOY_ON"), 1);
        EXPECT_FLOAT_EQ(prefs.getFloat("PARGOY_AMP_BEAT"), 10);
        EXPECT_FLOAT_EQ(prefs.getFloat("PARGOY_FREQ_BEAT"), 3.2f);
        EXPECT_FALSE(prefs.hasKey("PARGOY_AMP_JUPITERZ"));
    }
    // On JUPITERZ the message shows and the panel stays shut.
    bool pesan = false, panel = false;
    for (const auto& t : shownTexts(teks)) {
        pesan = pesan || (has(t.path, "PurchasePopup") && t.text == "Mode Pargoy khusus motor matic");
        panel = panel || has(t.path, "PanelPargoy");
    }
    EXPECT_TRUE(pesan);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(std::filesystem::exists(shots / "pargoy-tes-1280x720.png"));
    std::filesystem::remove_all(dir);
}

TEST(ChassisSuspensiRun, ShockForkAndBraceFollowAFullyLoweredBike) {
    const auto dir = freshDir("zup-chassis-shock");
    int rc = -1;
    const auto gambar = dir / "shock.png";
    const std::string log = runScript("chassis-shock.txt", dir, {"--screenshot", gambar.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    // At rest, then lowered: the shock slides in and its spring loses two coils; the fork shortens by the
    // 0.15 the front came up and its tubes sink into the sliders.
    expectInOrder(log, {"[Shock] BEAT SHOCKBELAKANG_STD jarak mata=0.339 geser=-0.001",
                        "[Fork] BEAT SHOCKDEPAN_STD stok panjang=0.373 skala tabung=0.470",
                        "[Height] Tersimpan BEAT depan=1.000000 belakang=1.000000"});
    EXPECT_TRUE(has(log, "[Shock] BEAT SHOCKBELAKANG_STD jarak mata=0.225 geser=-0.115 skala=1.000 lilit per=-2.00"))
        << log;
    // The leg fork reaches the raised axle, its lower legs stretched to the bike's brace point; the brace
    // takes the tube size and the legs' width.
    expectInOrder(log, {"[Fork] BEAT SHOCKDEPAN_RACING kaki panjang=0.373 molor=0.070 ukuran=0.900",
                        "[Borgol] BEAT Borgol lebar=0.121 skala=0.700 garpu=ada",
                        "[GarageUI] BEAT ShockDepan: SHOCKDEPAN_RACING dibeli"});
    EXPECT_TRUE(std::filesystem::exists(gambar));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
