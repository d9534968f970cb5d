// A brawl between two game processes in a RUSUH room of the real room server: A walks up to B and
// punches, B's owner client takes the hits and reports its health, A's screen shows the fight
// buttons, the combo and B's health bar, and both phones remember when their fighter first showed.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--script", dataFile(script), "--data-dir", dir.string(),
            "--mark-shots", (dir / "m").string(), "--ui-texts", (dir / "ui.txt").string()};
}

std::filesystem::path siapkan(const std::string& nama) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    store.setString("PLAYER_MONEY", "100000");
    store.save();
    return dir;
}

}  // namespace

// Two paced players against the server: its own ctest entry, out of the sanitizer run.
TEST(MabarRusuhRun, DISABLED_APlayersPunchesReachTheOtherPlayersFighterThroughItsOwner) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-rusuh-a"), dirB = siapkan("zup-rusuh-b");
    GameProcess a(pemain("rusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("rusuh-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(a.wait(200000), 0);
    EXPECT_EQ(b.wait(200000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[FIGHT] petarung lokal di", "rusuh=ya", "[FIGHT] kena view"});
    // Only B's own client decides its health; A's hits arrive there, A's own fighter stays whole.
    expectInOrder(logB, {"[FIGHT] petarung lokal di", "[FightHealth] kena 9, sisa 91/100", "[FightHealth] kena 9, sisa 82/100"});
    EXPECT_EQ(logA.find("[FightHealth] kena"), std::string::npos) << "nobody hit A";
    EXPECT_TRUE(std::filesystem::exists(dirA / "m" / "tengah-1280x720.png"));
    for (const auto& d : {dirA, dirB}) {
        zup::PreferenceStore store(d / "data" / "preferences.dat");
        EXPECT_FALSE(store.getString("FIGHT_FIRST_SEEN_UNIX").empty()) << d;
    }
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
