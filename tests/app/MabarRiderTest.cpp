// Another player's rider looks and moves like the owner's: A, with a week's streak and two hours of
// play, dresses the lobby rider, rides in a room of the real server on loopback, gets off and jumps;
// B sees A's look applied, A's tag with his streak and rank, A's bike away from the start, A's walking
// character shown, his jump and his walk; A also picks the banner's picture, which C, joining later, gets once.
#include <gtest/gtest.h>

#include <ctime>
#include <cstdlib>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--setting", "aksi_log=1", "--script", dataFile(script),
            "--data-dir", dir.string()};
}

std::string kemarin() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    tm.tm_mday -= 1;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    t = std::mktime(&tm);
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarRiderRun, DISABLED_TheOtherPlayerSeesTheOwnersRiderTagAndMoves) {
    const auto dirA = freshDir("zup-mabar-rider-a"), dirB = freshDir("zup-mabar-rider-b");
    {
        const auto dataA = zup::AppFolders(dirA).folderPath(zup::AppFolder::Data);
        std::filesystem::create_directories(dataA);
        zup::PreferenceStore prefs(dataA / "preferences.dat");
        prefs.setFloat("ZUP_TotalSecs", 7200);
        prefs.setInt("ZUP_Streak", 7);
        prefs.setString("ZUP_LastDate", kemarin());
        ASSERT_TRUE(prefs.save());
    }
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const std::string shot = (dirB / "b.png").string();
    const auto dirC = freshDir("zup-mabar-rider-c");
    GameProcess a([&] {
        auto args = pemain("mabar-rider-a.txt", dirA, server.port());
        args.insert(args.end(), {"--pick-file", dataFile("livery-uji.png")});
        return args;
    }(), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("mabar-rider-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot, "--mark-shots", dirB.string()});
        return args;
    }(), dirB / "log.txt");
    GameProcess c(pemain("mabar-rider-c.txt", dirC, server.port()), dirC / "log.txt");
    EXPECT_EQ(b.wait(150000), 0);
    EXPECT_EQ(c.wait(60000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log(), logC = c.log();
    expectInOrder(logA, {"[Stats] streak 8 hari, main 7200 dtk, rank 1", "[Scene] loaded InGameMabar",
                         "[Banner] gambar 512x256 dipakai",
                         "👔 [AVATAR-KIRIM] Kirim 23 kostum: Badan:", "[ActionSync] kirim JUMP (diam="});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[NameTag] tag RIDERA: streak 8, rank 1",
                         "👔 [AVATAR-TERIMA] Selesai! ", "[PlayerNetworkSetup] karakter RIDERA tampil",
                         "[ActionSync] terima JUMP (diam=", "[WalkerSync] RIDERA jalan (Speed ",
                         "[WalkerSync] RIDERA berhenti (Speed "});
    EXPECT_TRUE(std::filesystem::exists(dirB / "jalan-1280x720.png"));
    // The dressed look: the helmet and top A picked travel in the list.
    const size_t kirim = logA.find("👔 [AVATAR-KIRIM] Kirim 23 kostum: ");
    ASSERT_NE(kirim, std::string::npos);
    const std::string daftar = logA.substr(kirim, logA.find('\n', kirim) - kirim);
    EXPECT_EQ(daftar.find("Helm:DEFAULT"), std::string::npos) << daftar;
    // F9 lists A's bike where A rode it: at least 15 m from where it appeared.
    std::smatch m;
    const std::regex baris(R"(\[Mabar\] motor remote \S+ milik RIDERA di \([-0-9., ]+\), ([0-9.]+) m dari tempat muncul)");
    ASSERT_TRUE(std::regex_search(logB, m, baris)) << logB;
    EXPECT_GE(std::stof(m[1].str()), 15.0f) << m[0].str();
    EXPECT_EQ(logB.find("[PenjagaRPC]"), std::string::npos) << logB;
    // C came after the pick: the owner's client sends him the picture once.
    const std::string diterapkan = "[Banner] gambar dari room diterapkan";
    const size_t pertama = logC.find(diterapkan);
    ASSERT_NE(pertama, std::string::npos) << logC;
    EXPECT_EQ(logC.find(diterapkan, pertama + 1), std::string::npos) << logC;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB, dirC}) std::filesystem::remove_all(d);
}
