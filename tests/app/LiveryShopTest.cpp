// The livery shop and the plate panel in the running game: a gallery picture
// saved on the smooth body of the lobby bike and a new plate text, both on the
// bike in the free-ride map; refusals (a file too large, no gallery access)
// leave key and file as they were.
#include <gtest/gtest.h>

#include <fstream>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

TEST(LiveryShop, APictureAndAPlateTextReachTheRidingBike) {
    const auto dir = freshDir("zup-livery");
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const auto shot = dir / "ride.png";
    int rc = -1;
    std::string log = runScript("livery-shop.txt", data,
                                {"--pick-image", dataFile("livery-uji.png"), "--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(has(log, "[Livery] Decode maxSize=")) << log;
    EXPECT_TRUE(has(log, "[Livery] ✅ Load OK — src ")) << log;
    EXPECT_TRUE(has(log, "✅ [UI] Sukses Save! Utama: B 1234 ZUP | Bulan: 08 . 30")) << log;
    EXPECT_TRUE(has(log, "🔄 [PLAT NOMER] Teks di '")) << log;
    EXPECT_TRUE(std::filesystem::exists(shot));
    const auto file = data / "data" / "livery_BEAT_Body_Halus.png";
    const std::string saved = readText(file);
    auto size = ImageCodec::readSize(saved);
    ASSERT_TRUE(size) << file;
    EXPECT_LE(std::max(size->width, size->height), 512);  // the default quality level
    {
        PreferenceStore prefs(data / "data" / "preferences.dat");
        EXPECT_EQ(prefs.getString("LIVERY_BEAT_Body_Halus"), "livery_BEAT_Body_Halus.png");
        EXPECT_EQ(prefs.getString("CUSTOM_PLAT_NOMER"), "B 1234 ZUP");
    }

    // A 9 MiB pick is refused; the saved picture and its key stay.
    const auto besar = dir / "besar.png";
    {
        std::ofstream out(besar, std::ios::binary);
        out << readText(dataFile("livery-uji.png")) << std::string(9 * 1024 * 1024, '\0');
    }
    const auto texts = dir / "teks.txt";
    log = runScript("livery-pick.txt", data, {"--pick-image", besar.string(), "--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(has(readText(texts), "❌ File terlalu besar (9.0 MB). Maks 8 MB.")) << readText(texts);
    EXPECT_EQ(readText(file), saved);

    // The gallery refused: the status says so.
    log = runScript("livery-pick.txt", data,
                    {"--pick-image", dataFile("livery-uji.png"), "--setting", "galeri.izin=tolak", "--ui-texts",
                     texts.string()},
                    &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(has(readText(texts), "❌ Akses galeri ditolak. Aktifkan manual di Settings HP.")) << readText(texts);
    EXPECT_EQ(readText(file), saved);
    {
        PreferenceStore prefs(data / "data" / "preferences.dat");
        EXPECT_EQ(prefs.getString("LIVERY_BEAT_Body_Halus"), "livery_BEAT_Body_Halus.png");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zup::test
