// Another player's copy of a bike carries what its owner fitted: A buys the racing pipe in the garage,
// keeps a livery picture, and rides in a room of the real server on loopback; B, joining later, applies
// A's full modification list and the picture that passed the received-image guard.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--setting", "livery.log=1", "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarMotorRun, DISABLED_TheOtherPlayerSeesTheOwnersPartsAndLivery) {
    const auto dirA = freshDir("zup-mabar-motor-a"), dirB = freshDir("zup-mabar-motor-b");
    int rc = -1;
    const std::string beli = runScript("garage-part-buy.txt", dirA, {}, &rc);
    ASSERT_EQ(rc, 0) << beli;
    const auto dataA = zup::AppFolders(dirA).folderPath(zup::AppFolder::Data);
    {
        std::ofstream(dataA / "livery_BEAT_Body_Halus.png", std::ios::binary) << readText(dataFile("livery-uji.png"));
        zup::PreferenceStore prefs(dataA / "preferences.dat");
        ASSERT_EQ(prefs.getString("BEAT_ExhaustPipe"), "EXHAUSTPIPE_RACING");
        prefs.setString("LIVERY_BEAT_Body_Halus", "livery_BEAT_Body_Halus.png");
        ASSERT_TRUE(prefs.save());
    }
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const std::string shot = (dirB / "b.png").string();
    GameProcess a(pemain("mabar-motor-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("mabar-motor-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", " data modif disiapkan untuk BEAT (",
                         "[LIVERY-SEND] Selesai! Terkirim=1, Dilewati=0"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[SYNC] Daftar modif MOTORA diterapkan ke BEAT (",
                         "[LIVERY-RECV] Body_Halus lolos penjaga (", "[LIVERY-NET] Body_Halus texture applied ke 2 part(s)"});
    const size_t daftar = logB.find("[SYNC] Daftar modif MOTORA diterapkan ke BEAT (");
    ASSERT_NE(daftar, std::string::npos);
    const std::string baris = logB.substr(daftar, logB.find('\n', daftar) - daftar);
    EXPECT_NE(baris.find("ExhaustPipe:EXHAUSTPIPE_RACING"), std::string::npos) << baris;
    EXPECT_NE(baris.find("LIVERY_Body_Halus:ACTIVE"), std::string::npos) << baris;
    EXPECT_EQ(logB.find("[PenjagaGambar]"), std::string::npos) << logB;
    EXPECT_EQ(logB.find("[PenjagaRPC]"), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(shot));
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
