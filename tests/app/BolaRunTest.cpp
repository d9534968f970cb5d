// The football event between two game processes on the real room server: both read the
// "WORLDCUP" switch from a loopback file host, A gets off his bike and kicks the ball that
// lies in front of him, and B's game makes A's networked ball as another player's copy, which
// A's kick moves.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

// Two players in real time against the server: its own ctest entry.
TEST(BolaRun, DISABLED_AsBallReachesBAsAnotherPlayersCopy) {
    const auto dirA = freshDir("zup-bola-a"), dirB = freshDir("zup-bola-b");
    LoopbackServer host;
    host.routes().Get("/berkas/WORLDCUP", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"active": true})", "application/json");
    });
    ASSERT_TRUE(host.start());
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--setting",
                                        "berkas=" + host.url("/berkas/"), "--setting", "misi.benih=1", "--setting",
                                        "harian.otomatis=mati", "--script", dataFile(script), "--data-dir", dir.string(),
                                        "--mark-shots", (dir / "tanda").string(), "--check-ui"};
    };
    GameProcess a(pemain("bola-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("bola-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(a.wait(240000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    const std::string logA = a.log(), logB = b.log();
    for (const std::string* log : {&logA, &logB}) {
        EXPECT_NE(log->find("⚽ [WorldCup] Event active = True"), std::string::npos) << *log;
        EXPECT_EQ(log->find("[Script] wait for"), std::string::npos) << *log;
        EXPECT_EQ(log->find("no UI object"), std::string::npos) << *log;
    }
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "⚽ [WorldCup] bola di depan", "⚽ [WorldCup] bola dibuat, milik sendiri",
                         "[UiCheck] bola 1280x720: 0 faults"});
    // B's copy of A's ball, moved by A's kick through A's stream.
    expectInOrder(logB, {"⚽ [WorldCup] bola dibuat, milik pemain lain", "⚽ [WorldCup] bola pemain lain bergerak"});
    EXPECT_EQ(logB.find("⚽ [WorldCup] bola dibuat, milik sendiri"), std::string::npos) << logB;
    for (const char* tanda : {"sebelum", "sesudah"})
        EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / (std::string(tanda) + "-1280x720.png"))) << tanda;
    host.stop();
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
