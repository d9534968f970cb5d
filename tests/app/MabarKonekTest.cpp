// Two players meet in a room of the real room server on loopback: A makes it on the online-play screen, B
// finds its row and joins; each sees the other's bike. B's link then drops (the process is frozen past
// the server's peer time-out) and the disconnect panel brings it back into the same room. A player of
// another build sees none of A's rooms.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

}  // namespace

// Real time matters here (the server's peer time-out, the freeze): its own ctest entry with room on the
// machine, left out of the sanitizer run, whose slow frames would drop the players on their own.
TEST(MabarRun, DISABLED_TwoPlayersMeetInARoomAndOneComesBackAfterADroppedLink) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--app-id", "zup-server-2", "--app-id",
                          "zup-server-3", "--app-id", "zup-server-4", "--region", "asia", "--peer-timeout-ms", "2500"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-mabar-a"), dirB = freshDir("zup-mabar-b"), dirC = freshDir("zup-mabar-c");
    const std::string shot = (dirB / "b.png").string();

    GameProcess a(pemain("mabar-konek-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("mabar-konek-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot});
        return args;
    }(), dirB / "log.txt");

    const char* musuh = "🛡️ [NETWORK] Motor musuh (";
    ASSERT_TRUE(a.waitForLog(musuh, 90000)) << a.log();
    ASSERT_TRUE(b.waitForLog(musuh, 30000)) << b.log();

    // Another build on the same server: none of A's rooms in its list.
    auto argsC = pemain("mabar-konek-c.txt", dirC, server.port());
    argsC.insert(argsC.end(), {"--setting", "android.versi_kode=2"});
    GameProcess c(argsC, dirC / "log.txt");

    // B freezes past the server's peer time-out, then goes on.
    const size_t sebelum = a.log().size();
    b.pause();
    std::this_thread::sleep_for(std::chrono::milliseconds(5000));
    b.resume();

    EXPECT_EQ(c.wait(60000), 0);
    const std::string logC = c.log();
    expectInOrder(logC, {"[VersiMabar] GameVersion = zup-2", "Koneksi Berhasil ke AppID: zup-server-1",
                         "Memuat daftar room...", "Tidak ada room ZUP tersedia. Buat room baru atau refresh."});
    EXPECT_EQ(logC.find("Ditemukan"), std::string::npos) << logC;

    EXPECT_EQ(b.wait(90000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[VersiMabar] GameVersion = zup-1", "Koneksi Berhasil ke AppID: zup-server-1",
                         "Memuat daftar room...", "[Scene] loaded InGameMabar", "🛵 [NETWORK] Ini motor gue (", musuh});
    EXPECT_NE(logA.find(musuh, sebelum), std::string::npos) << "B's bike came back to A\n" << logA;
    const std::string room = "KONEK";
    expectInOrder(logB, {"Koneksi Berhasil ke AppID: zup-server-1", "Memuat daftar room...",
                         "Ditemukan 1 room ZUP. Pilih untuk bergabung.", ("🚪 Bergabung ke: " + room).c_str(),
                         "[Scene] loaded InGameMabar", "🛵 [NETWORK] Ini motor gue (", musuh, "KONEKSI PUTUS",
                         ("Room: " + room).c_str(), ("⏳ Masuk room " + room).c_str(), "⏳ Menyusul teman ke server...",
                         ("Masuk room teman: " + room).c_str(), "[Scene] loaded InGameMabar", musuh});
    EXPECT_EQ(prefsOf(dirB).getInt("PJ_HAS", -1), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
}
