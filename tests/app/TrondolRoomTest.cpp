// Another player's copy of a bike shows the panels its owner stripped, through the real room server on
// loopback, never the list this phone keeps for its own bike of that id.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

void simpanTrondol(const std::filesystem::path& dir, const std::string& teks) {
    const auto data = zup::AppFolders(dir).folderPath(zup::AppFolder::Data);
    std::filesystem::create_directories(data);
    ASSERT_TRUE(zup::Files::writeAll(data / "trondol_BEAT.json", teks));
}

}  // namespace

// Two paced players against the server: its own ctest entry, out of the sanitizer run.
TEST(TrondolRoomRun, DISABLED_TheOtherPlayersCopyShowsTheOwnersStrippedBody) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-trondol-a"), dirB = freshDir("zup-trondol-b");
    simpanTrondol(dirA, R"({"hiddenIDs":["Tutup_Buntut","Cover_Samping"]})");
    simpanTrondol(dirB, R"({"hiddenIDs":["Tutup_Depan"]})");  // B's own BEAT: A's copy must not take it

    GameProcess a(pemain("paint-room-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("trondol-room-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Trondol-Loader] BEAT: file ada, 1 hidden",
                         "[Trondol-Loader] BEAT dari room: 2 hidden: Cover_Samping, Tutup_Buntut"});
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Trondol-Loader] BEAT: file ada, 2 hidden",
                         "[Trondol-Loader] BEAT dari room: 1 hidden: Tutup_Depan"});
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
