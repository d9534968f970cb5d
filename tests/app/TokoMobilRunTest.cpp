// The lobby's car shop in the running game: buying a car and a roof part for
// it, the gacha-only car, and the shop and the part as the next start finds them.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool ada(const std::string& teks, const std::string& baris) { return teks.find(baris) != std::string::npos; }

TEST(TokoMobilRun, ACarAndARoofPartAreBoughtAndTheNextStartFindsThemAsLeft) {
    const auto dir = freshDir("zup-toko-mobil-");
    {
        PreferenceStore awal(dir / "data" / "preferences.dat");
        awal.setString("PLAYER_MONEY", "5000000");
        ASSERT_TRUE(awal.save());
    }
    int rc = -1;
    const std::string log = runScript("toko-mobil.txt", dir, {"--check-ui", "--mark-shots", (dir / "m").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "[CarShop] 'PickupZup' price=0 owned=True selected=False")) << log;
    EXPECT_TRUE(ada(log, "[CarShop] Proses beli 'SedanZup': ")) << log;
    EXPECT_TRUE(ada(log, "✅ [CarDB] Part mobil dimiliki, key: CARPART_OWNED_SedanZup_RakAtap")) << log;
    EXPECT_FALSE(ada(log, "no UI object")) << log;
    std::string sisa;
    {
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
    const std::string jip = runScript("toko-mobil-jip.txt", freshDir("zup-toko-mobil-jip-"), {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << jip;
    EXPECT_TRUE(ada(readText(teks), "🎰 LIMITED")) << readText(teks);
    EXPECT_TRUE(ada(readText(teks), "DAPATKAN LEWAT GACHA")) << readText(teks);

    const std::string lagi = runScript("toko-mobil-lagi.txt", dir, {"--ui-texts", teks.string()}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "[CarShop] 'JipLimited' price=0 owned=False selected=False")) << lagi;
    EXPECT_TRUE(ada(lagi, "[CarShop] 'SedanZup' price=2500000 owned=True selected=True")) << lagi;
    EXPECT_TRUE(ada(readText(teks), "DIPAKAI")) << readText(teks);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
