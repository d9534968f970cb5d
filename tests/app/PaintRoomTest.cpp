// Received paint: in a room of the real room server, each player's copy of the other's
// bike wears the colours its owner saved, never this phone's own keys for that bike.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

void simpanWarna(const std::filesystem::path& dir, const std::string& warna) {
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    prefs.setString("COLOR_BEAT_Body", warna);
    prefs.setString("COLOR_BEAT_Rangka", warna);
    ASSERT_TRUE(prefs.save());
}

int pikselHijau(const std::filesystem::path& file) {
    const auto img = zup::ImageCodec::decode(readText(file));
    int n = 0;
    if (!img) return -1;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const auto* p = img->at(x, y);
            if (p[1] > 90 && p[1] > 2 * p[0] && p[1] > 2 * p[2]) ++n;
        }
    return n;
}

}  // namespace

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(PaintRoomRun, DISABLED_TheOtherPlayersBikeWearsItsOwnersColours) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-cat-a"), dirB = freshDir("zup-cat-b");
    simpanWarna(dirA, "#00FF00FF");  // A's bike is green
    simpanWarna(dirB, "#0000FFFF");  // B's own BEAT is blue: A's copy must not take it
    const auto shot = dirB / "b.png";

    GameProcess a(pemain("paint-room-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("paint-room-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot.string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");

    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🛵 [NETWORK] Ini motor gue (", "🛡️ [NETWORK] Motor musuh (",
                         "[COLOR-APPLY] 2 warna diterima untuk "});
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (", "[COLOR-APPLY] 2 warna diterima untuk "});
    EXPECT_GT(pikselHijau(shot), 40);
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
