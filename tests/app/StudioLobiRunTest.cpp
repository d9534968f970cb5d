// The lobby photo studio as a player meets it: the STUDIO door, the rooms with
// a sky downloaded from a real file host and a backdrop from the gallery, an
// HD photo, portrait, and Escape back to a lobby showing what it showed before.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "LookPicture.h"

#include <filesystem>

#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/CloudServerProcess.h"

using namespace zup::test;
namespace fs = std::filesystem;

namespace {

fs::path dataDari(const fs::path& dir) { return zup::AppFolders(dir.string()).folderPath(zup::AppFolder::Data); }

size_t jumlahFile(const fs::path& folder) {
    if (!fs::exists(folder)) return 0;
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_regular_file()) ++n;
    return n;
}

std::string jalankan(const std::string& script, const fs::path& dir, std::vector<std::string> lagi = {}) {
    int rc = -1;
    const std::string log = runScript(script, dir, lagi, &rc);
    EXPECT_EQ(rc, 0) << script;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << script << ": every tap found its object\n" << log;
    EXPECT_EQ(log.find("[Script] wait for"), std::string::npos) << script << ": every wait was met\n" << log;
    return log;
}

}  // namespace

TEST(StudioLobiRun, RoomsSkyPhotoAndPortraitThenTheLobbyAsItWas) {
    const auto dir = freshDir("zup-studio-lobi-");
    CloudServerProcess server({"--database", (dir / "cloud.db").string(), "--files", ZUP_SKY_FILES_DIR});
    ASSERT_FALSE(server.url().empty());
    const fs::path foto = dir / "foto.png";
    fs::copy_file(dataFile("livery-uji.png"), foto);
    const std::vector<std::string> setelan = {"--setting", "berkas=" + server.url() + "/berkas/", "--pick-image", foto.string()};

    std::vector<std::string> a = setelan;
    // The HD photo needs the rendering device, which a screenshot brings.
    a.insert(a.end(), {"--ui-texts", (dir / "sesudah.txt").string(), "--screenshot", (dir / "akhir.png").string()});
    const std::string log = jalankan("studio-ruang.txt", dir, a);
    expectInOrder(log, {"[StudioLobi] pintu STUDIO dipasang di bawah ", "[StudioLobi] garasi disembunyikan",
                        "[StudioLobi] langit langit_siang", " terunduh", "[StudioLobi] foto latar ", "[Foto] tersimpan",
                        "[StudioLobi] pose motor selama studio: sama ✅", "[StudioLobi] pose motor pas keluar: sama ✅"});
    EXPECT_EQ(log.find("gagal di tengah jalan"), std::string::npos) << log;

    const fs::path data = dataDari(dir);
    zup::PreferenceStore prefs(data / "preferences.dat");
    EXPECT_EQ(prefs.getString("ZUP_STUDIO_RUANG", ""), "foto");
    EXPECT_EQ(prefs.getInt("ZUP_STUDIO_WARNA", -1), 2);
    EXPECT_EQ(prefs.getInt("ZUP_STUDIO_LANGIT", -1), 0);
    EXPECT_EQ(prefs.getInt("ZUP_STUDIO_RIDER", -1), 1);
    ASSERT_EQ(jumlahFile(data / "StudioLangit"), 1u);
    EXPECT_EQ(fs::directory_iterator(data / "StudioLangit")->path().filename().string().rfind("langit_siang", 0), 0u);
    EXPECT_EQ(readText(data / "StudioLobi" / "latar_foto"), readText(foto));
    EXPECT_EQ(jumlahFile(dir / "gallery" / "Zup"), 1u);

    // The lobby after the visit shows the texts it shows without one.
    const auto dirLobi = freshDir("zup-studio-lobi-awal-");
    jalankan("studio-lobi.txt", dirLobi, {"--ui-texts", (dirLobi / "sebelum.txt").string()});
    EXPECT_EQ(readText(dir / "sesudah.txt"), readText(dirLobi / "sebelum.txt"));

    // A rerun opens straight into the photo room, nothing downloaded.
    const std::string lagi = jalankan("studio-di-dalam.txt", dir, setelan);
    EXPECT_NE(lagi.find("[StudioLobi] foto latar "), std::string::npos) << lagi;
    EXPECT_EQ(lagi.find("[StudioLobi] unduh langit"), std::string::npos) << lagi;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) {
        fs::remove_all(dir);
        fs::remove_all(dirLobi);
    }
}

TEST(StudioLobiRun, InsideTheToolbarTurnsForPortrait) {
    const auto dir = freshDir("zup-studio-dalam-");
    const auto shot = dir / "potret.png";
    jalankan("studio-di-dalam.txt", dir, {"--ui-texts", (dir / "dalam.txt").string(), "--screenshot", shot.string()});
    const std::string teks = readText(dir / "dalam.txt");
    for (const char* t : {"KELUAR", "RUANGAN", "RIDER: TAMPIL", "EFEK", "PORTRAIT", "FOTO HD", "REKAM VIDEO"})
        EXPECT_NE(teks.find(std::string("UIStudio/IsiPutar/BilahAlat/Tombol/Teks\t") + t), std::string::npos) << t << "\n" << teks;
    EXPECT_EQ(teks.find("LobiBar/BtnBukaModif"), std::string::npos) << "the lobby's menus are hidden\n" << teks;
    if (fs::exists(shot)) EXPECT_GT(fs::file_size(shot), 1000u);
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) fs::remove_all(dir);
}

TEST(StudioLobiRun, AVideoFromTheStudioAndTheRecordStudiosRiderButton) {
    const auto dir = freshDir("zup-studio-rekam-");
    const std::string log = jalankan("studio-rekam.txt", dir, {"--screenshot", (dir / "rekam.png").string()});
    zup::PreferenceStore prefs(dataDari(dir) / "preferences.dat");
    EXPECT_EQ(prefs.getInt("ZUP_STUDIO_RIDER", -1), 1) << "the record studio's rider button switched the studio's rider";
    size_t video = 0;
    for (const char* album : {"ZUP", "Zup"})
        if (fs::exists(dir / "gallery" / album))
            for (const auto& e : fs::directory_iterator(dir / "gallery" / album))
                if (e.path().extension() == ".mp4") ++video;
    EXPECT_EQ(video, 1u) << log;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) fs::remove_all(dir);
}

// The rider switch acts on the rider the lobby seats on the bike: SEMBUNYI takes it off the
// picture and TAMPIL brings it back, with no standing figure added beside the bike.
TEST(StudioLobiRun, TheRiderSwitchShowsAndHidesTheSeatedRiderAlone) {
    const auto dir = freshDir("zup-studio-rider-");
    const auto tanda = dir / "tanda";
    fs::create_directories(tanda);
    const std::string log = jalankan("studio-rider.txt", dir, {"--size", "1280x720", "--check-ui", "--mark-shots", tanda.string()});
    for (const char* m : {"rider-sembunyi", "rider-tampil", "rider-sembunyi-lagi"})
        EXPECT_NE(log.find(std::string("[UiCheck] ") + m + " 1280x720: 0 faults"), std::string::npos) << m << "\n" << log;
    const auto mati = readPng(tanda / "rider-sembunyi-1280x720.png");
    const auto nyala = readPng(tanda / "rider-tampil-1280x720.png");
    const auto lagi = readPng(tanda / "rider-sembunyi-lagi-1280x720.png");
    ASSERT_TRUE(mati && nyala && lagi);
    // The seated rider's helmet and back, above the seat.
    EXPECT_GT(compare(*mati, *nyala, 0.44f, 0.25f, 0.55f, 0.42f).farFraction, 0.05) << "TAMPIL shows the seated rider";
    // Left of the bike, where the garage's standing figure would appear.
    EXPECT_LT(compare(*mati, *nyala, 0.33f, 0.12f, 0.42f, 0.55f).farFraction, 0.01) << "no figure beside the bike";
    EXPECT_LT(compare(*mati, *lagi).farFraction, 0.01) << "SEMBUNYI again gives the same picture";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) fs::remove_all(dir);
}
