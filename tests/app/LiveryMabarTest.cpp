// Another player sees a bike's livery: A's saved picture reaches B's copy of A's bike through the
// real room server on loopback.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/Image.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    // Both players get the same loopback port, and livery.log=1 turns on the livery lines the test
    // looks for.
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--setting", "livery.log=1", "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

// Real time matters (paced players on one server): its own ctest entry, as the other room runs.
TEST(LiveryMabarRun, DISABLED_AnotherPlayerSeesTheOwnersLivery) {
    // Port 0 lets the system pick a free one; server.port() then tells which, so parallel runs do
    // not collide.
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-livery-a"), dirB = freshDir("zup-livery-b");
    const auto dataA = zup::AppFolders(dirA).folderPath(zup::AppFolder::Data);
    // An ofstream does not create folders, so the data folder must exist before the picture is
    // written.
    std::filesystem::create_directories(dataA);
    {
        // The unnamed stream closes at the end of this statement, so the whole picture is on disk
        // before A starts.
        std::ofstream(dataA / "livery_BEAT_Body_Halus.png", std::ios::binary)
            << readText(dataFile("livery-uji.png"));
        zup::PreferenceStore prefs(dataA / "preferences.dat");
        // The value is the bare file name, looked up beside the preferences.
        prefs.setString("LIVERY_BEAT_Body_Halus", "livery_BEAT_Body_Halus.png");
        ASSERT_TRUE(prefs.save());
    }
    const std::string shot = (dirB / "b.png").string();
    GameProcess a(pemain("livery-mabar-a.txt", dirA, server.port()), dirA / "log.txt");
    // Insert returns an iterator, not the list, so a lambda called on the spot builds B's
    // arguments.
    GameProcess b([&] {
        auto args = pemain("livery-mabar-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot});
        return args;
    }(), dirB / "log.txt");
    // Both games must have ended before their logs are read. B gets two minutes, then A up to one
    // more.
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    EXPECT_NE(logA.find("[LIVERY-SEND] Selesai! Terkirim=1, Dilewati=0"), std::string::npos) << logA;
    EXPECT_NE(logB.find("[LIVERY] Motor remote "), std::string::npos) << logB;
    EXPECT_NE(logB.find("[LIVERY-NET] Body_Halus texture applied ke 2 part(s)"), std::string::npos) << logB;
    // One refusal anywhere in B's log fails the test, even if the picture was applied.
    EXPECT_EQ(logB.find("ditolak"), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(shot));
}
