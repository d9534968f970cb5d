// The weather in a room of the real room server on loopback: A makes the room with rain, B joins
// and its own schedule gives way to the room's "WX"; both screens show the rain and the drops.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/image/ImageCodec.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port,
                                const std::string& shot) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--setting", "perangkat.memori_mb=8192", "--size", "640x360", "--script", dataFile(script), "--data-dir",
            dir.string(), "--screenshot", shot};
}

}  // namespace

// Real time matters (two players on a server): its own ctest entry, left out of the sanitizer run.
TEST(CuacaRun, DISABLED_TheRoomsRainReachesTheJoiningPlayer) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-cuaca-a"), dirB = freshDir("zup-cuaca-b");
    const std::string shotA = (dirA / "a.png").string(), shotB = (dirB / "b.png").string();
    auto argsA = pemain("cuaca-mabar-a.txt", dirA, server.port(), shotA);
    argsA.insert(argsA.end(), {"--setting", "cuaca.hujan=1", "--setting", "cuaca.seed=4"});
    GameProcess a(argsA, dirA / "log.txt");
    GameProcess b(pemain("cuaca-mabar-b.txt", dirB, server.port(), shotB), dirB / "log.txt");

    // B follows the room's rain within 30 s of joining it.
    const std::string gabung = "🚪 Bergabung ke: CUACA";
    ASSERT_TRUE(b.waitForLog(gabung, 120000)) << b.log();
    const size_t sejak = b.log().find(gabung);
    EXPECT_TRUE(b.waitForLog("[Weather] 🌧️ Hujan NYALA", 30000, sejak)) << b.log();
    EXPECT_EQ(b.wait(60000), 0);
    EXPECT_EQ(a.wait(90000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Weather] 🌧️ Hujan NYALA", "[Weather] 🎲 Cuaca → '"});
    expectInOrder(logB, {"🚪 Bergabung ke: CUACA", "[Scene] loaded InGameMabar", "[Weather] 🌧️ Hujan NYALA"});
    EXPECT_EQ(logB.find("[Script] wait for '[Weather]"), std::string::npos) << logB;
    EXPECT_EQ(logA.find("[TetesLayar]"), std::string::npos) << logA;
    // B's map draws its own first spell at load, then follows the room: never a second draw.
    const auto pertama = logB.find("[Weather] 🎲 Cuaca");
    EXPECT_EQ(logB.find("[Weather] 🎲 Cuaca", pertama + 1), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(shotA));
    EXPECT_TRUE(std::filesystem::exists(shotB));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) {
        std::filesystem::remove_all(dirA);
        std::filesystem::remove_all(dirB);
    }
}
