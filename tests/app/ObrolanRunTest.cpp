// The room chat between two players of the real room server: A's line reaches B filtered, A's
// commands print on A alone.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(ObrolanRun, DISABLED_ALineReachesTheOtherPlayerFilteredAndCommandsStayLocal) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-obrolan-a"), dirB = freshDir("zup-obrolan-b");
    const auto shotA = dirA / "a.png", shotB = dirB / "b.png";
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir, const std::filesystem::path& shot) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string(), "--screenshot", shot.string(),
                                        "--size", "960x540"};
    };
    GameProcess a(pemain("obrolan-a.txt", dirA, shotA), dirA / "log.txt");
    GameProcess b(pemain("obrolan-b.txt", dirB, shotB), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[ChatManager] view room 901", "[ChatManager] OBROLA: halo pan***",
                         "[ChatManager] [SYSTEM] 📋 Commands:", "[ChatManager] [SYSTEM]   /help   → tampilkan daftar command",
                         "[ChatManager] [SYSTEM] ❌ Script MabarRaceCountdown belum dipasang di scene ini."});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[ChatManager] view room 901", "[ChatManager] OBROLA: halo pan***"});
    EXPECT_EQ(logB.find("📋 Commands:"), std::string::npos);
    EXPECT_EQ(logB.find("MabarRaceCountdown"), std::string::npos);
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// Outside the online maps the chat is there too: a line needs a room, the commands still work.
TEST(ObrolanRun, InTheOfflineCityTheChatOpensRefusesALineAndStillRunsCommands) {
    const auto dir = freshDir("zup-chat-luar-");
    std::filesystem::create_directories(dir / "shots");
    int rc = -1;
    const std::string log =
        runScript("chat-luar.txt", dir, {"--mark-shots", (dir / "shots").string(), "--check-ui"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[Scene] loaded SceneGameplayBandung", "⚠️ [CHAT] Offline / belum masuk Room!",
                        "[ChatManager] [SYSTEM] 📋 Commands:", "[ChatManager] [SYSTEM]   /help   → tampilkan daftar command",
                        "[UiCheck] chat 1280x720: 0 faults"});
    EXPECT_EQ(log.find("[ChatManager] view room"), std::string::npos) << "no room, no room view";
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "chat-1280x720.png"));
}
