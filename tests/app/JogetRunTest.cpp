// Dancing on foot, from the splash as a player would: the emote menu's first dance plays with
// its clip loaded on first use, walking stops it, then an emoji rises over the head; in a room the
// other player sees the dance.
#include <gtest/gtest.h>

#include <filesystem>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

TEST(JogetRun, TheMenusFirstDancePlaysAndWalkingStopsIt) {
    const auto dir = freshDir("zup-joget-");
    int rc = -1;
    const std::string log = runScript("joget.txt", dir, {"--mark-shots", dir.string(), "--size", "960x540"}, &rc);
    EXPECT_EQ(rc, 0) << log;
    expectInOrder(log, {"[Scene] loaded SCENEGAMEPLAY", "[EmoteController] Ready | layer=6 | animator=True | online=False",
                        "[EmoteUI] Klik '1_Loli God Dance' | Local=LocalPlayer_SinglePlayer",
                        "[EmoteController] ▶ '1_Loli God Dance' | layer[6]='Emote'",
                        "[EmoteController] dance 'Lazy_1_Loli God Dance' dipasang (1_Loli God Dance)",
                        "[EmoteController] ■ berhenti '1_Loli God Dance'",
                        "[Emoji] tampil 2 (emoji_2_laugh) di atas LocalPlayer_SinglePlayer",
                        "[EmojiHUD] emoji 2 dikirim, jeda 2.5 s", "[EmojiHUD] jeda habis"});
    EXPECT_EQ(log.find("[EmojiHUD] emoji 3 dikirim"), std::string::npos) << "the rest holds the buttons off";
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    EXPECT_EQ(log.find("tidak ada di Resources/EmoteDance/"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "joget-960x540.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "emoji-960x540.png"));
    if (!HasFailure() && !std::getenv("ZUP_KEEP")) std::filesystem::remove_all(dir);
}

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(JogetRun, DISABLED_TheOwnersDanceShowsOnTheOtherPlayersCopy) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-joget-a"), dirB = freshDir("zup-joget-b");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string(), "--mark-shots", dir.string(),
                                        "--size", "960x540"};
    };
    GameProcess a(pemain("mabar-joget-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("mabar-joget-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[EmoteController] Ready | layer=6 | animator=True | online=True",
                         "[EmoteUI] Klik '1_Loli God Dance'", "[EmoteController] ▶ '1_Loli God Dance' | layer[6]='Emote'"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[PlayerNetworkSetup] karakter JOGETA tampil",
                         "[EmoteController] ▶ '1_Loli God Dance' | layer[6]='Emote'",
                         "[EmoteController] dance 'Lazy_1_Loli God Dance' dipasang (1_Loli God Dance)"});
    // B never tapped: the dance he saw is A's, accepted from A alone.
    EXPECT_EQ(logB.find("[EmoteUI] Klik"), std::string::npos);
    EXPECT_EQ(logB.find("[PenjagaRPC]"), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(dirB / "joget-960x540.png"));
    if (std::getenv("ZUP_KEEP") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
