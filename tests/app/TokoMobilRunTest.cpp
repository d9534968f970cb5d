// The lobby's car shop in the running game: buying a car and a roof part for
// it, the gacha-only car, and the shop and the part as the next start finds them.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>

namespace zup::test {
namespace {

// A plain, case-sensitive substring search, used on both logs and screen texts. Part of a line is
// enough, so expected strings may stop before a value that varies.
bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

TEST(TokoMobilRun, ACarAndARoofPartAreBoughtAndTheNextStartFindsThemAsLeft) {
    const auto dir = freshDir("zup-toko-mobil-");
    {
        // The balance is written before the first start, in a scope of its own so that the store
        // is gone when the game opens the same file. Five million covers the sedan, which costs
        // 2500000.
        PreferenceStore awal(dir / "data" / "preferences.dat");
        awal.setString("PLAYER_MONEY", "5000000");
        // If the save failed, the game would start without this balance and the purchases would
        // fail for a reason unrelated to the shop.
        ASSERT_TRUE(awal.save());
    }
    int rc = -1;
    const std::string log = runScript("toko-mobil.txt", dir, {"--check-ui", "--mark-shots", (dir / "m").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    // The pickup is owned from the start, before anything is bought.
    EXPECT_TRUE(ada(log, "[CarShop] 'PickupZup' price=0 owned=True selected=False")) << log;
    EXPECT_TRUE(ada(log, "[CarShop] Proses beli 'SedanZup': ")) << log;
    EXPECT_TRUE(ada(log, "✅ [CarDB] Part mobil dimiliki, key: CARPART_OWNED_SedanZup_RakAtap")) << log;
    EXPECT_FALSE(ada(log, "no UI object")) << log;
    std::string sisa;
    {
        // Opened after the game has exited, so these are the values the next start will load.
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getInt("CAR_OWNED_SedanZup"), 1);
        EXPECT_EQ(store.getString("CAR_OWNED_LIST"), "SedanZup");
        EXPECT_EQ(store.getString("SELECTED_CAR_ID"), "SedanZup");
        EXPECT_EQ(store.getString("CARMOD_SedanZup_Roofm"), "RakAtap");
        EXPECT_EQ(store.getInt("CARPART_OWNED_SedanZup_RakAtap"), 1);
        EXPECT_EQ(store.getInt("LAST_SELECTED_CAR_INDEX"), 2);
        // The sedan and the rack at the shipped prices (the rebase keeps prices under ten million).
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "2350000");
    }
    for (const std::string m : {"pickup", "beli", "atap", "jip"}) {
        EXPECT_TRUE(ada(log, "[UiCheck] " + m + " 1280x720: 0 faults")) << m;
        EXPECT_TRUE(std::filesystem::exists(dir / "m" / (m + "-1280x720.png"))) << m;
    }

    const auto teks = dir / "jip.txt";
    // Runs in a folder of its own, so the purchases in dir stay as the first run left them for the
    // restart below.
    const std::string jip = runScript("toko-mobil-jip.txt", freshDir("zup-toko-mobil-jip-"), {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << jip;
    EXPECT_TRUE(ada(readText(teks), "🎰 LIMITED")) << readText(teks);
    EXPECT_TRUE(ada(readText(teks), "DAPATKAN LEWAT GACHA")) << readText(teks);

    // Back in the first folder, which makes this the restart. It writes to the same texts file as
    // the jip run, so the jip texts had to be checked before this call.
    const std::string lagi = runScript("toko-mobil-lagi.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    // A price of 0 does not make a car owned: the pickup shows 0 with owned=True, while this one
    // shows 0 and stays locked.
    EXPECT_TRUE(ada(lagi, "[CarShop] 'JipLimited' price=0 owned=False selected=False")) << lagi;
    EXPECT_TRUE(ada(lagi, "[CarShop] 'SedanZup' price=2500000 owned=True selected=True")) << lagi;
    EXPECT_TRUE(ada(readText(teks), "DIPAKAI")) << readText(teks);
    std::filesystem::remove_all(dir);
}

TEST(TokoMobilRun, TheOwnedPickupIsPaintedPaidOnceAndWearsAGalleryLivery) {
    const auto dir = freshDir("zup-mobil-cat-");
    {
        // Same seeding as in the first test: saved and closed before the game starts.
        PreferenceStore awal(dir / "data" / "preferences.dat");
        awal.setString("PLAYER_MONEY", "5000000");
        ASSERT_TRUE(awal.save());
    }
    int rc = -1;
    const std::string log = runScript("mobil-cat.txt", dir,
                                      {"--pick-image", dataFile("livery-uji.png"), "--check-ui", "--mark-shots",
                                       (dir / "m").string(), "--screenshot", (dir / "akhir.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "✅ [CarPaint] Cat + finish mobil dibeli & disimpan.")) << log;
    // The run must leave no line from the input script, so a tap that went wrong cannot hide
    // behind a zero exit code.
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    for (const std::string m : {"cat", "cat-pratinjau", "cat-bayar", "cat-tutup", "livery", "livery-pilih"})
        EXPECT_TRUE(ada(log, "[UiCheck] " + m + " 1280x720: 0 faults")) << m;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        const std::string warna = store.getString("CARCOLOR_PickupZup_Body");
        // Nine characters with a leading "#" leave eight for the colour value, so a short
        // "#RRGGBB" form, seven long, would fail.
        EXPECT_EQ(warna.size(), 9u) << warna;
        EXPECT_EQ(warna.substr(0, 1), "#");
        // The default of -1 keeps a finish that was never saved apart from a stored one.
        EXPECT_EQ(store.getInt("CARFINISH_PickupZup_Body", -1), 1);
        // The key holds a bare file name; the picture itself is looked up in the data folder
        // below.
        EXPECT_EQ(store.getString("LIVERY_PickupZup_Body_Halus"), "livery_PickupZup_Body_Halus.png");
        // 5000000 - 4000000 = 1000000 for the whole visit. Charging the paint twice would leave
        // less.
        EXPECT_EQ(store.getString("PLAYER_MONEY"), "4000000");
    }
    const auto png = dir / "data" / "livery_PickupZup_Body_Halus.png";
    const auto gambar = ImageCodec::decode(readText(png));
    // Fatal on failure, because the decoded picture is dereferenced in the next check.
    ASSERT_TRUE(gambar);
    // Limits the longer side, whichever it is: 512x256 passes and 256x1024 does not.
    EXPECT_LE(std::max(gambar->width, gambar->height), 512);
    EXPECT_TRUE(std::filesystem::exists(dir / "akhir.png"));
    // The next start's clean-up of orphaned livery files keeps it: its key is there.
    const std::string lagi = runScript("toko-mobil-lagi.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(std::filesystem::exists(png));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
