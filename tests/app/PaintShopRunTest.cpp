// The garage paint shop in the running game: from the splash through the
// modification menu's paint tool, a colour bought, a finish chosen, a preview
// thrown away, a colour slot bought, saved and applied around an advert-paid
// reset, then the painted bike riding; a second run short of coins.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;

namespace {

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

// Pixels that read clearly as the palette's blue.
int biru(const std::filesystem::path& file) {
    int n = 0;
    const auto img = ImageCodec::decode(zup::test::readText(file));
    if (!img) return -1;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const auto* p = img->at(x, y);
            if (p[2] > 120 && p[2] > 2 * p[0] && p[2] > p[1] + 30) ++n;
        }
    return n;
}

TEST(PaintShopRun, AColourBoughtAFinishChosenASlotKeptAndTheBikeRidesPainted) {
    const auto dir = zup::test::freshDir("zup-paint-shop-");
    const auto prefsFile = AppFolders(dir).folderPath(AppFolder::Data) / "preferences.dat";
    {
        PreferenceStore prefs(prefsFile);
        prefs.setInt("GACHA_TOKEN_HOKI", 1500);
        ASSERT_TRUE(prefs.save());
    }
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = zup::test::runScript(
        "paint-shop.txt", dir,
        {"--setting", "iklan.rewarded=watched", "--mark-shots", shots.string(), "--size", "960x540", "--check-ui"},
        &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;  // every tapped object was there
    // Every screen of the shop keeps its labels whole and its controls apart.
    for (const char* mark : {"cat-buka", "cat-pratinjau", "cat-rangka", "cat-slot", "cat-reset"})
        EXPECT_TRUE(has(log, std::string("[UiCheck] ") + mark + " 960x540: 0 faults")) << mark << "\n" << log;
    zup::test::expectInOrder(log, {"renderer tanpa cat disembunyikan", "✅ CAT DIBELI!", "[Cat] Batal: 1 warna",
                                   "[Cat] Slot 1 disimpan (BEAT)", "[Cat] Body kembali ke warna pabrik (BEAT)",
                                   "[Cat] Slot 1 dipakai (BEAT)", "[Scene] loaded SCENEGAMEPLAY"});
    {
        PreferenceStore prefs(prefsFile);
        EXPECT_EQ(prefs.getString("PLAYER_MONEY"), "46000");
        EXPECT_EQ(prefs.getInt("GACHA_TOKEN_HOKI"), 1000);
        EXPECT_EQ(prefs.getString("COLOR_BEAT_Body"), "#1F87E6FF");
        EXPECT_EQ(prefs.getInt("FINISH_BEAT_Body", -1), 1);
        EXPECT_FALSE(prefs.hasKey("COLOR_BEAT_Rangka"));
        EXPECT_EQ(prefs.getString("CATSLOT_BEAT_1").rfind("v1|", 0), 0u) << prefs.getString("CATSLOT_BEAT_1");
        EXPECT_EQ(prefs.getInt("CATSLOT_DIBELI") & 2, 2);
    }
    // The shop shows its bike in the previewed blue, and so does the riding bike.
    EXPECT_GT(biru(shots / "cat-pratinjau-960x540.png"), 300);
    EXPECT_GT(biru(shots / "naik-960x540.png"), 300);

    // Too few coins: the shortfall of 1,000 and nothing bought.
    {
        PreferenceStore prefs(prefsFile);
        prefs.setString("PLAYER_MONEY", "3000");
        prefs.deleteKey("COLOR_BEAT_Body");
        ASSERT_TRUE(prefs.save());
    }
    const auto texts = dir / "teks.txt";
    const std::string kurang = zup::test::runScript("paint-shop-short.txt", dir, {"--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << kurang;
    const std::string shown = zup::test::readText(texts);
    EXPECT_TRUE(has(shown, "Duit kurang Rp 1.000 buat ngecat!") || has(shown, "Duit kurang Rp 1,000 buat ngecat!")) << shown;
    EXPECT_TRUE(has(kurang, "❌ Gagal Ngecat: Duit Kurang.")) << kurang;
    {
        PreferenceStore prefs(prefsFile);
        EXPECT_EQ(prefs.getString("PLAYER_MONEY"), "3000");
        EXPECT_FALSE(prefs.hasKey("COLOR_BEAT_Body"));
    }
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
