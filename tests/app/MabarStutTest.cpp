// Towing between two players in a room of the real server on loopback: A asks to push B's bike
// standing 1 m to his right, B accepts in the popup, A rides 4 s and B's bike follows beside him
// (B logs how far it is from its point each second), then A brakes and both sides end the tow.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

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
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[Stut] Nunggu STUTB nerima...", "[Stut] Lagi nyetut. Rem = lepas",
                         "[Stut] Stut lepas: kamu ngerem."});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[Stut] popup: STUTA mau nyetut",
                         "[Stut] Motor kamu distut. Rem = lepas", "[Stut] ditarik STUTA: ", "[Stut] Stut dilepas."});
    // While towed, B's bike keeps within a metre of its point beside A, once it settled.
    const std::regex baris(R"(\[Stut\] ditarik STUTA: dbgLateral (-?[0-9.]+) m, dbgMaju (-?[0-9.]+) m)");
    int n = 0;
    for (auto it = std::sregex_iterator(logB.begin(), logB.end(), baris); it != std::sregex_iterator(); ++it, ++n) {
        if (n == 0) continue;  // the first line comes as the tow begins
        EXPECT_LT(std::fabs(std::stof((*it)[1].str())), 1.0f) << (*it)[0].str();
        EXPECT_LT(std::fabs(std::stof((*it)[2].str())), 1.0f) << (*it)[0].str();
    }
    EXPECT_GE(n, 3) << logB;
    EXPECT_TRUE(std::filesystem::exists(dirA / "nyetut-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(dirB / "popup-1280x720.png"));
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
