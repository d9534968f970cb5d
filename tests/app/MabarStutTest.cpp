// Towing between two players in a room of the real server on loopback: the two bikes start on their
// own grid spots, well apart; A rides up beside B's bike and asks to push it, B accepts in the popup,
// A rides 4 s and B's bike follows beside him (B logs how far it is from its point each second), then
// A brakes and both sides end the tow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <utility>
#include <vector>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--script", dataFile(script), "--data-dir", dir.string(),
            "--mark-shots", dir.string()};
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarStutRun, DISABLED_APlayerPushesTheOtherPlayersBikeUntilHeBrakes) {
    const auto dirA = freshDir("zup-mabar-stut-a"), dirB = freshDir("zup-mabar-stut-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("mabar-stut-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("mabar-stut-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    // The grid puts the bikes a bike's length (2 m) and a margin apart: from either camera the other
    // reads as a bike of its own; A reaches B's side by riding.
    const auto muncul = roomSpawnSpots({logA, logB});
    EXPECT_EQ(muncul.size(), 2u) << logA << logB;
    if (muncul.size() == 2) {
        const RoomSpot a = muncul.begin()->second, b = std::next(muncul.begin())->second;
        EXPECT_GE(std::hypot(a.x - b.x, a.z - b.z), 2.49f) << a.x << ", " << a.z << " and " << b.x << ", " << b.z;
    }
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Stut] Nunggu STUTB nerima...", "[Stut] Lagi nyetut. Rem = lepas",
                         "[Stut] Stut lepas: kamu ngerem."});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Stut] popup: STUTA mau nyetut",
                         "[Stut] Motor kamu distut. Rem = lepas", "[Stut] ditarik STUTA: ", "[Stut] Stut dilepas."});
    // While towed, B's bike keeps within a metre of its point beside A, sideways and along; the
    // first line comes as the tow begins, the last may follow A's braking.
    const std::regex baris(R"(\[Stut\] ditarik STUTA: dbgLateral (-?[0-9.]+) m, dbgMaju (-?[0-9.]+) m)");
    std::vector<std::pair<float, float>> jarak;
    for (auto it = std::sregex_iterator(logB.begin(), logB.end(), baris); it != std::sregex_iterator(); ++it)
        jarak.emplace_back(std::stof((*it)[1].str()), std::stof((*it)[2].str()));
    const int n = int(jarak.size());
    for (int i = 1; i + 1 < n; ++i) {
        EXPECT_LT(std::fabs(jarak[size_t(i)].first), 1.0f) << i;
        EXPECT_LT(std::fabs(jarak[size_t(i)].second), 1.0f) << i;
    }
    EXPECT_GE(n, 5) << logB;  // four seconds of riding
    EXPECT_TRUE(std::filesystem::exists(dirA / "nyetut-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(dirB / "popup-1280x720.png"));
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// The towed player goes back to the garage in the middle of the tow, which leaves the room: his
// bike goes before his leave reaches A, and A is told that he left, not that he got off.
TEST(MabarStutRun, DISABLED_WhenTheTowedPlayerLeavesThePusherIsToldHeLeftTheRoom) {
    const auto dirA = freshDir("zup-mabar-stut-keluar-a"), dirB = freshDir("zup-mabar-stut-keluar-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("mabar-stut-keluar-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("mabar-stut-keluar-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Stut] popup: STUTK mau nyetut",
                         "[Stut] Motor kamu distut. Rem = lepas", "[Scene] loaded SCENEBARU", "[Mabar] keluar room STUTKELUAR"});
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Stut] Nunggu STUTL nerima...", "[Stut] Lagi nyetut. Rem = lepas",
                         "[Stut] Stut lepas: temen keluar room."});
    EXPECT_EQ(logA.find("[Stut] Stut lepas: temen turun motor."), std::string::npos) << logA;
    EXPECT_EQ(logA.find("[Script] wait for"), std::string::npos) << "no wait ran out";
    EXPECT_TRUE(std::filesystem::exists(dirA / "keluar-1280x720.png"));
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
