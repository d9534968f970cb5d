// MOTOR KU in the running game: free ride with two bikes in the garage, the
// second taken out beside the ridden one, mounted on foot, the first stored.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

// Writes the garage into the store before the game starts, since the game runs as its own process
// and finds the second bike only through this file.
std::filesystem::path siapkan(const std::string& nama) {
    const auto dir = freshDir(nama);
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    prefs.setInt("MOTOR_OWNED_JUPITERZ", 1);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a path can't do.
    EXPECT_TRUE(prefs.save());
    return dir;
}

// A miss carries forward: find given npos as its start gives npos again, so each result can feed
// the next search without a check.
size_t letak(const std::string& log, const std::string& teks, size_t dari = 0) { return log.find(teks, dari); }

}  // namespace

// Checks the order through the log alone. Each search starts at the previous hit, so if the
// KELUARIN line is missing, pindah and simpan are npos too, and the first failed EXPECT names the
// step that broke.
TEST(MotorkuRun, ASecondBikeComesOutIsRiddenAndTheFirstIsStored) {
    const auto dir = siapkan("zup-motorku-");
    // Starts at -1 so that an exit code never filled in can't pass for success.
    int rc = -1;
    const std::string log = runScript("motorku.txt", dir,
                                      {"--size", "1280x720", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                       (dir / "teks.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    const size_t siap = letak(log, "[Motorku] siap · daftar dimiliki ");
    const size_t keluar = letak(log, "[Motorku] KELUARIN ", siap);
    const size_t pindah = letak(log, "[Motorku] pindah motor: ", keluar);
    const size_t simpan = letak(log, "[Motorku] SIMPAN ", pindah);
    EXPECT_NE(siap, std::string::npos) << log;
    EXPECT_NE(keluar, std::string::npos) << log;
    EXPECT_NE(pindah, std::string::npos) << log;
    EXPECT_NE(simpan, std::string::npos) << log;
    // Opened only after the run has ended, so it reads the list the game left on disk.
    zup::PreferenceStore prefs(dir / "data" / "preferences.dat");
    const std::string daftar = prefs.getString("ZUP_MOTORKU_DAFTAR_V1", "");
    // The tab closes the name, so a longer name that merely starts with BEAT doesn't match.
    EXPECT_NE(daftar.find("BEAT\t"), std::string::npos) << daftar;
    EXPECT_NE(daftar.find("JUPITERZ\t"), std::string::npos) << daftar;
}

TEST(MotorkuRun, RightAfterTheTakeOutThePanelCountsTwoAndTheLobbyHasNoButton) {
    const auto dir = siapkan("zup-motorku-potong-");
    int rc = -1;
    const std::string log =
        runScript("motorku-potong.txt", dir, {"--size", "1280x720", "--ui-texts", (dir / "teks.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const std::string teks = readText(dir / "teks.txt");
    // Each expected text is an object path, a tab and the shown label. Stopping at the slash pins
    // the count of two and leaves the limit after it free.
    EXPECT_NE(teks.find("PanelMotorku/Bingkai/Isi/Hitung/Teks\tDi map 2/"), std::string::npos) << teks;
    EXPECT_NE(teks.find("Konten/Kartu_BEAT/Dalam/Pil/Teks\tDINAIKI"), std::string::npos) << teks;
    EXPECT_NE(teks.find("Konten/Kartu_JUPITERZ/Dalam/Pil/Teks\tDI MAP"), std::string::npos) << teks;

    // The lobby: no MOTOR KU there.
    const auto lobi = freshDir("zup-motorku-lobi-");
    // A separate fresh folder keeps this run's text dump apart from the first one's.
    const std::string log2 = runScript("bengkel-iklan-lewat.txt", lobi, {"--size", "1280x720", "--ui-texts",
                                                                          (lobi / "teks.txt").string()}, &rc);
    ASSERT_EQ(rc, 0) << log2;
    EXPECT_EQ(readText(lobi / "teks.txt").find("ZupMotorku (otomatis)"), std::string::npos);
    EXPECT_EQ(log2.find("[Motorku] siap"), std::string::npos) << log2;
}
