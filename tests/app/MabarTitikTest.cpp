// A joiner never stands inside a bike already there: A makes a room of the real server on loopback
// and parks on the spot the next joiner is given; B joins, sees A's bike there and moves to a free
// spot, and both screens hold the two bikes apart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

struct Titik {
    float x = 0, z = 0;
};

// The last "[Ride] ... bike at (x, z)" of a log: where its own bike ended.
Titik akhir(const std::string& log) {
    const std::regex baris(R"(\[Ride\] ridden [0-9.]+ m, bike at \(([-0-9.]+), ([-0-9.]+)\))");
    Titik t;
    for (std::sregex_iterator it(log.begin(), log.end(), baris), end; it != end; ++it)
        t = {std::stof((*it)[1]), std::stof((*it)[2])};
    return t;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarTitikRun, DISABLED_AJoinerWhoseSpotIsTakenMovesToAFreeOne) {
    const auto dirA = freshDir("zup-titik-a"), dirB = freshDir("zup-titik-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(roomPlayer("mabar-titik-a.txt", dirA, server.port(), "1280x720"), dirA / "log.txt");
    GameProcess b(roomPlayer("mabar-titik-b.txt", dirB, server.port(), "1280x720"), dirB / "log.txt");
    EXPECT_EQ(a.wait(150000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logB, {"[Mabar] motor aktor 2 muncul di (0.00, 0.60, -62.50)", "[Mabar] motor aktor 2 pindah ke ",
                         "titiknya ditempati, 1 motor lain"});
    const Titik pa = akhir(logA), pb = akhir(logB);
    EXPECT_TRUE(std::fabs(pa.z - pb.z) >= 2.49f || std::fabs(pa.x - pb.x) >= 2.99f)
        << "A at (" << pa.x << ", " << pa.z << "), B at (" << pb.x << ", " << pb.z << ")";
    EXPECT_EQ(logA.find("[Mabar] motor aktor 1 pindah"), std::string::npos) << "the one who was there first stays";
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
