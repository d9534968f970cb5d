#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "game/photo/ZupJepretHD.h"
#include "platform/device/Device.h"
#include "platform/image/ImageCodec.h"

using namespace zup;
using zup::test::runScript;

namespace {

size_t cari(const std::string& log, const std::string& what, size_t from = 0) { return log.find(what, from); }

}  // namespace

TEST(PhotoMode, FromTheCinemaButtonADuskShotOnTheWetFloorLandsInTheGallery) {
    const auto dir = zup::test::freshDir("zup-photo-mode-");
    int rc = -1;
    const auto shot = dir / "foto.png";
    const std::string log = runScript("photo-mode.txt", dir, {"--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t buka = cari(log, "[Foto] buka");
    const size_t senja = cari(log, "[Foto] suasana 2");
    const size_t basah = cari(log, "[LantaiBasah] dipasang 640x360");
    const size_t jepret = cari(log, "[Foto] jepret selesai");
    ASSERT_NE(buka, std::string::npos) << log;
    ASSERT_NE(senja, std::string::npos) << log;
    ASSERT_NE(basah, std::string::npos) << log;
    ASSERT_NE(jepret, std::string::npos) << log;
    EXPECT_LT(buka, senja);
    EXPECT_LT(senja, basah);
    EXPECT_LT(basah, jepret);
    EXPECT_NE(cari(log, "[Foto] tahan motor: PAUSE"), std::string::npos) << "offline, the ride pauses";
    EXPECT_EQ(cari(log, "[LantaiBasah] ga dipasang"), std::string::npos) << log;
    EXPECT_EQ(cari(log, "no UI object"), std::string::npos) << log;

    // The photo went into the gallery as a JPEG.
    // The size follows the machine's memory table for the 1280 x 720 screen.
    const auto ukuran = zup::game::ZupJepretHD::HitungUkuran(1280, 720, 2, Device::systemMemoryMB(), 16384);
    bool jpeg = false;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir / "gallery"))
        if (e.path().extension() == ".jpg") {
            const auto img = ImageCodec::decode(zup::test::readText(e.path()));
            jpeg = img && img->width == ukuran.w && img->height == ukuran.h;
        }
    EXPECT_TRUE(jpeg) << "an HD JPEG under the data folder";

    const auto img = ImageCodec::decode(zup::test::readText(shot));
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 1280);
    // Rows run top to bottom. The wet floor mirrors the dusk sky darker, and the rear tyre
    // shows in it below the wheel, where the dry ground would be lit brown.
    const std::uint8_t* lantai = img->at(1000, 420);
    EXPECT_LT(int(lantai[0]) + int(lantai[1]) + int(lantai[2]), 330) << int(lantai[0]) << " " << int(lantai[2]);
    const std::uint8_t* ban = img->at(560, 590);
    EXPECT_LT(int(ban[0]) + int(ban[1]) + int(ban[2]), 120) << "the tyre's reflection: " << int(ban[0]);
    // The thumbnail's white frame, tilted, in the lower right corner above its two buttons.
    int putih = 0;
    for (int y = 390; y < 530; ++y)
        for (int x = 1060; x < 1265; ++x) {
            const std::uint8_t* p = img->at(x, y);
            putih += int(p[0]) + int(p[1]) + int(p[2]) > 720;
        }
    EXPECT_GT(putih, 600) << "white frame pixels";
    std::filesystem::remove_all(dir);
}

TEST(PhotoMode, ClosingGivesBackThePausedRideAtItsOldSpeed) {
    const auto dir = zup::test::freshDir("zup-photo-close-");
    int rc = -1;
    const auto shot = dir / "tutup.png";
    const std::string log = runScript("photo-mode-tutup.txt", dir, {"--screenshot", shot.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t jepret = cari(log, "[Foto] jepret selesai");
    const size_t tutup = cari(log, "[Foto] tutup skala 1");
    ASSERT_NE(jepret, std::string::npos) << log;
    ASSERT_NE(tutup, std::string::npos) << log;
    EXPECT_LT(jepret, tutup);
    EXPECT_EQ(cari(log, "[Foto] tutup", tutup + 1), std::string::npos) << "closed once";
    // The photo panel is gone: no white shutter disc on the right any more (white as the
    // thumbnail's frame above counts it; the ride's pale distance haze stays below).
    const auto img = ImageCodec::decode(zup::test::readText(shot));
    ASSERT_TRUE(img);
    const std::uint8_t* rana = img->at(1195, 287);
    EXPECT_LT(int(rana[0]) + int(rana[1]) + int(rana[2]), 720) << "the shutter button still shows";
    std::filesystem::remove_all(dir);
}
