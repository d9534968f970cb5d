// The saved placement of parts in the running game: the lobby bike takes its file, the exhaust rail
// offers the other exhaust types' pipes, one of them is fitted lined up and kept; in a room of the real
// room server the owner's placement reaches the other player's copy of the bike.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/Files.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

bool ada(const std::string& log, const std::string& baris) { return log.find(baris) != std::string::npos; }

// A mirror moved up and enlarged (sourced to its part), a plate scale no editor makes, and an entry of
// an exhaust the bike no longer carries.
const char* kBerkas =
    R"({"parts":[{"id":"SPIONKIRI_STD","pos":{"x":-0.1,"y":0.25,"z":0.05},"rot":{"x":0,"y":0,"z":35},)"
    R"("scale":{"x":1.8,"y":1.8,"z":1.8},"sumber":"SPIONKIRI_STD"},)"
    R"({"id":"PLAT_STD","pos":{"x":0,"y":0,"z":0},"rot":{"x":0,"y":0,"z":0},"scale":{"x":2.2,"y":1,"z":1},"sumber":""},)"
    R"({"id":"KNALPOT_DULU","pos":{"x":0,"y":0.1,"z":0},"rot":{"x":0,"y":0,"z":0},"scale":{"x":1,"y":1,"z":1},)"
    R"("sumber":"KNALPOT_DULU"}]})";

std::filesystem::path siapkan(const std::string& nama, const std::string& isi) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    EXPECT_TRUE(zup::Files::writeAll(dir / "data" / "fitment_BEAT.json", isi));
    return dir;
}

}  // namespace

TEST(FitmentRun, TheLobbyBikeTakesItsPlacementAndAVerticalPipeFromAnotherBikeIsFittedLinedUp) {
    const auto dir = siapkan("zup-fitment-run-", kBerkas);
    std::filesystem::create_directories(dir / "tanda");
    int rc = -1;
    const std::string log = runScript("fitment-load.txt", dir,
                                      {"--screenshot", (dir / "akhir.png").string(), "--mark-shots",
                                       (dir / "tanda").string(), "--ui-texts", (dir / "ui.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "✅ [FitmentLoader] Motor 'BEAT' loaded: 2/3 part applied, 🩹 1 scale KORUP di-heal ke default "
                         "(1 part di file tapi ga ada di motor — udah di-uninstall?)"))
        << log;
    EXPECT_TRUE(ada(log, "🩹 [Fitment] Scale KORUP di-heal 'PLAT_STD'")) << log;
    EXPECT_EQ(readText(dir / "data" / "fitment_BEAT.json"), kBerkas) << "the loader never writes the file";
    const std::string ui = readText(dir / "ui.txt");
    for (const char* chip : {"Chip_Knalpot Tegak", "Chip_Knalpot Bawah", "Chip_Knalpot Trail"})
        EXPECT_TRUE(ada(ui, std::string("Rail_Knalpot")) && ada(ui, chip)) << chip << "\n" << ui;
    EXPECT_TRUE(ada(log, "Pipa knalpot ini belum tentu pas di motor ini.")) << log;
    EXPECT_TRUE(ada(log, "[GarageUI] BEAT ExhaustPipe: VERTICALEXHAUSTPIPE_RACING dipakai")) << log;
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getString("BEAT_ExhaustPipe"), "VERTICALEXHAUSTPIPE_RACING");
    // The pipe change applies the placement again: the mirror stays where the player put it.
    const size_t pertama = log.find("Motor 'BEAT' loaded: 2/3");
    ASSERT_NE(pertama, std::string::npos);
    EXPECT_NE(log.find("Motor 'BEAT' loaded: 2/3", pertama + 1), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "akhir.png"));

    // The riding scene's bike: the same placement, over the kept pipe.
    const std::string ride = runScript("fitment-ride.txt", dir, {"--screenshot", (dir / "ride.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << ride;
    const size_t dimuat = ride.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(dimuat, std::string::npos) << ride;
    EXPECT_NE(ride.find("Motor 'BEAT' loaded: 2/3 part applied", dimuat), std::string::npos) << ride;
    EXPECT_TRUE(ada(ride, "ExhaustPipe=VERTICALEXHAUSTPIPE_RACING") || ada(ride, "VERTICALEXHAUSTPIPE_RACING")) << ride;
    std::filesystem::remove_all(dir);
}

// The owner's bike hands its placement on at spawn; the copy's mirror takes it, and an entry the owner
// made for another mirror part is dropped there. Real time (the players pace their frames): its own ctest
// entry, out of the sanitizer run.
TEST(FitmentRun, DISABLED_TheOwnersPlacementReachesTheOtherPlayersCopyInARoom) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const std::string isi =
        R"({"parts":[{"id":"SPIONKIRI_STD","pos":{"x":-0.1,"y":0.25,"z":0.05},"rot":{"x":0,"y":0,"z":35},)"
        R"("scale":{"x":1.8,"y":1.8,"z":1.8},"sumber":"SPIONKIRI_STD"},)"
        R"({"id":"SPIONKANAN_STD","pos":{"x":0.3,"y":0,"z":0},"rot":{"x":0,"y":0,"z":0},)"
        R"("scale":{"x":1,"y":1,"z":1},"sumber":"SPIONKANAN_CUSTOM"}]})";
    const auto dirA = siapkan("zup-fitment-room-a", isi);
    const auto dirB = freshDir("zup-fitment-room-b");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    GameProcess a(pemain("fitment-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("fitment-room-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    EXPECT_TRUE(ada(logA, "Motor 'BEAT' loaded: 1/2 part applied (1 part di file")) << logA;
    EXPECT_TRUE(ada(logB, "[BikeInteraction] penempatan diterima: 1 dipasang, 0 menunggu, 1 dibuang")) << logB;
    EXPECT_TRUE(ada(logB, "[BikeInteraction] penempatan SPIONKANAN_STD milik part lain, dibuang")) << logB;
    EXPECT_FALSE(ada(logB, "Motor 'BEAT' loaded")) << "B has no placement of its own\n" << logB;
    std::filesystem::remove_all(dirA);
    std::filesystem::remove_all(dirB);
}

// The editor in a room of the real server, opened on foot: the drag, the pinch and a tap reach the
// editor's camera (the room map's stand-in camera gives way to the follow camera), the raised mirror's
// save reaches the other player's copy, and RESET SEMUA, there with nothing selected, puts it back.
// Real time: its own ctest entry, out of the sanitizer run.
TEST(FitmentRun, DISABLED_TheEditorInARoomMovesTheOwnersMirrorOnTheOtherCopyAndResetAllPutsItBack) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-fitment-edit-a"), dirB = freshDir("zup-fitment-edit-b");
    std::filesystem::create_directories(dirA / "tanda");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir, std::vector<std::string> lagi) {
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                      "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                      dataFile(script), "--data-dir", dir.string()};
        args.insert(args.end(), lagi.begin(), lagi.end());
        return args;
    };
    GameProcess a(pemain("fitment-editor-room-a.txt", dirA, {"--mark-shots", (dirA / "tanda").string()}),
                  dirA / "log.txt");
    GameProcess b(pemain("fitment-editor-room-b.txt", dirB, {}), dirB / "log.txt");
    EXPECT_EQ(a.wait(150000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    const std::string logA = a.log(), logB = b.log();
    EXPECT_FALSE(ada(logA, "[InputScript]")) << "every scripted tap found its target\n" << logA;
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: ",
                         "[Fitment] Pivot cached: ",
                         "\xF0\x9F\x92\xBE [FitmentManager] Saved 'BEAT' \xE2\x80\x94 1 part dimodif (path: ",
                         "\xF0\x9F\x92\xBE [FitmentManager] Saved 'BEAT' \xE2\x80\x94 0 part dimodif (path: ",
                         "[FitmentManager] Reset ALL \xE2\x80\x94 "});
    auto gambar = [&](const char* tanda) { return readText(dirA / "tanda" / (std::string(tanda) + "-1280x720.png")); };
    for (const char* tanda : {"buka", "diputar", "dicubit", "dipilih", "dinaikkan", "direset"})
        EXPECT_FALSE(gambar(tanda).empty()) << tanda;
    EXPECT_NE(gambar("buka"), gambar("diputar")) << "the drag turns the camera on screen";
    EXPECT_NE(gambar("diputar"), gambar("dicubit")) << "the pinch zooms it";
    // B's copy: A's raised mirror arrives, then A's empty placement and the reset put it back.
    expectInOrder(logB, {"[BikeInteraction] penempatan diterima: 1 dipasang, 0 menunggu, 0 dibuang",
                         "[BikeInteraction] penempatan diterima: 0 dipasang, 0 menunggu, 0 dibuang",
                         "[FitmentLoader] Motor 'Beat' di-reset dari room: "});
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// The placement editor opened on foot beside the bike: the bike freezes and the camera orbits it; a
// drag turns and a pinch zooms; select all works with nothing selected; a tap names the left mirror;
// holding the up arrow raises it; KELUAR saves it whole with its source, and the next ride puts it back.
TEST(FitmentRun, TheEditorMovesTheMirrorAndSavesIt) {
    const auto dir = freshDir("zup-fitment-editor-");
    std::filesystem::create_directories(dir / "tanda");
    int rc = -1;
    const std::string log =
        runScript("fitment-editor.txt", dir,
                  {"--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    for (const char* baris : {"[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: ", "[Fitment] \xF0\x9F\x8E\xA5 Freeze camera: ",
                              "[Fitment] Pivot cached: ",
                              "\xF0\x9F\x92\xBE [FitmentManager] Saved 'BEAT' \xE2\x80\x94 1 part dimodif (path: "})
        EXPECT_TRUE(ada(log, baris)) << baris << "\n" << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << "every scripted tap found its target\n" << log;
    const std::string berkas = readText(dir / "data" / "fitment_BEAT.json");
    EXPECT_TRUE(ada(berkas, R"("id":"SPIONKIRI_STD")") && ada(berkas, R"("sumber":"SPIONKIRI_STD")")) << berkas;
    EXPECT_FALSE(ada(berkas, R"("pos":{"x":0,"y":0,)")) << "raised\n" << berkas;
    auto gambar = [&](const char* tanda) { return readText(dir / "tanda" / (std::string(tanda) + "-1280x720.png")); };
    for (const char* tanda : {"buka", "diputar", "dicubit", "semua", "batal", "dipilih", "dinaikkan", "ditutup"})
        EXPECT_FALSE(gambar(tanda).empty()) << tanda;
    EXPECT_NE(gambar("buka"), gambar("diputar")) << "the drag turns the camera";
    EXPECT_NE(gambar("diputar"), gambar("dicubit")) << "the pinch zooms it";
    EXPECT_NE(gambar("dicubit"), gambar("semua")) << "PILIH SEMUA, with nothing selected, outlines every part";

    const std::string lagi = runScript("fitment-ride.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_TRUE(ada(lagi, "\xE2\x9C\x85 [FitmentLoader] Motor 'BEAT' loaded: 1/1 part applied")) << lagi;
    std::filesystem::remove_all(dir);
}

// In the garage the modification menu's FITMENT tool opens the same editor on the bike on show.
TEST(FitmentRun, TheGaragesFitmentToolOpensTheEditorOnTheBikeOnShow) {
    const auto dir = freshDir("zup-fitment-garage-");
    std::filesystem::create_directories(dir / "tanda");
    int rc = -1;
    const std::string log = runScript("fitment-garage.txt", dir, {"--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_TRUE(ada(log, "[Fitment] \xF0\x9F\x9B\xA1\xEF\xB8\x8F Freeze motor: ")) << log;
    EXPECT_TRUE(ada(log, "\xF0\x9F\x92\xBE [FitmentManager] Saved 'BEAT' \xE2\x80\x94 1 part dimodif (path: ")) << log;
    EXPECT_FALSE(ada(log, "[InputScript]")) << log;
    const std::string berkas = readText(dir / "data" / "fitment_BEAT.json");
    EXPECT_TRUE(ada(berkas, R"("id":"SPIONKIRI_STD")")) << berkas;
    std::filesystem::remove_all(dir);
}
