#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "game/photo/ZupJepretHD.h"
#include "platform/device/Device.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::freshDir;
using zup::test::readText;
using zup::test::runScript;

namespace {

struct Jepretan {
    std::string log;
    std::filesystem::path foto;
    std::string teks;
};

Jepretan jepret(const std::filesystem::path& dir) {
    Jepretan j;
    int rc = -1;
    const auto texts = dir / "teks.txt";
    // A picture is asked for, so the run has a rendering device for the photo.
    j.log = runScript("foto-jepret.txt", dir,
                      {"--size", "1280x720", "--ui-texts", texts.string(), "--screenshot", (dir / "layar.png").string()}, &rc);
    EXPECT_EQ(rc, 0) << j.log;
    j.teks = readText(texts);
    const auto album = dir / "gallery" / "Zup";
    if (std::filesystem::is_directory(album))
        for (const auto& e : std::filesystem::directory_iterator(album)) j.foto = e.path();
    return j;
}

// Share of near-white pixels in a block of the picture (rows top-down).
double putih(const pixel::Image& img, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint8_t* p = img.at(x, y);
            n += p[0] > 225 && p[1] > 225 && p[2] > 225;
        }
    return static_cast<double>(n) / (w * h);
}

double beda(const pixel::Image& a, const pixel::Image& b, int x0, int y0, int w, int h) {
    double s = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            for (int k = 0; k < 3; ++k) s += std::abs(int(a.at(x, y)[k]) - int(b.at(x, y)[k]));
    return s / (3.0 * w * h);
}

}  // namespace

TEST(FotoJepret, TheShutterSavesSharesAndSetsBothWallpapersWithTheNameInTheCorner) {
    const auto dir = freshDir("zup-foto-jepret-");
    const Jepretan satu = jepret(dir);
    ASSERT_FALSE(satu.foto.empty()) << satu.log;
    const std::string nama = satu.foto.filename().string();
    EXPECT_EQ(nama.rfind("ZUP_", 0), 0u);
    EXPECT_EQ(nama.size(), std::string("ZUP_20261231_120000.jpg").size());
    const auto img = ImageCodec::decode(readText(satu.foto));
    ASSERT_TRUE(img);
    const auto ukuran = game::ZupJepretHD::HitungUkuran(1280, 720, 2, Device::systemMemoryMB(), 16384);
    EXPECT_EQ(img->width, ukuran.w);
    EXPECT_EQ(img->height, ukuran.h);
    EXPECT_NE(satu.log.find("[Foto] dibagikan: " + satu.foto.string()), std::string::npos) << satu.log;
    const size_t w1 = satu.log.find("[Foto] wallpaper: ");
    ASSERT_NE(w1, std::string::npos) << satu.log;
    EXPECT_NE(satu.log.find("[Foto] wallpaper: ", w1 + 1), std::string::npos) << "home and lock";
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "wallpaper" / "home.jpg"));
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "wallpaper" / "lock.jpg"));
    EXPECT_NE(satu.teks.find("WALLPAPER TERPASANG"), std::string::npos) << satu.teks;
    EXPECT_EQ(satu.log.find("[WATERMARK]"), std::string::npos) << satu.log;

    // The same shot with a stored nickname: the top right differs (the name), the
    // bottom left holds the bright logo in both.
    const auto dir2 = freshDir("zup-foto-jepret-nama-");
    {
        PreferenceStore prefs(AppFolders(dir2).folderPath(AppFolder::Data) / "preferences.dat");
        prefs.setString("PlayerNickname", "RaniSpeed");
        ASSERT_TRUE(prefs.save());
    }
    const Jepretan dua = jepret(dir2);
    ASSERT_FALSE(dua.foto.empty()) << dua.log;
    const auto img2 = ImageCodec::decode(readText(dua.foto));
    ASSERT_TRUE(img2);
    ASSERT_EQ(img2->width, img->width);
    const int W = img->width, H = img->height;
    const double k = std::min(W, H) / 1080.0;  // canvas units to pixels
    auto px = [k](double units) { return static_cast<int>(units * k); };
    EXPECT_GT(beda(*img, *img2, W - px(500), px(30), px(460), px(60)), 8.0) << "the name top right";
    // The logo's white letters lie 36 units in from the lower left corner, 150 units high;
    // the road right of them holds no such white.
    for (const pixel::Image* p : {&*img, &*img2}) {
        const double logo = putih(*p, px(60), H - px(170), px(300), px(110));
        const double jalan = putih(*p, px(440), H - px(170), px(260), px(110));
        EXPECT_GT(logo, 0.15) << logo;
        EXPECT_LT(jalan, 0.02) << jalan;
    }
    if (!HasFailure()) {  // kept for a look otherwise
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(dir2);
    }
}
