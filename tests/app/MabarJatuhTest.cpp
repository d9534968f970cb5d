// A rider who crashes in a room and gets up again is seen riding again by the others: A, B and C in a
// room of the real server on loopback; A rides into a wall, is thrown off, resets the bike and rides
// on. B and C take every record of A's rider stream and see him set off within a second of his own
// screen (both clocks are the room's).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

// The room clock of the first time the rider set off and kept going for half a second, from the
// given place in the log on. A one-frame spike past the threshold (a bump while backing off the
// wall) is no setting off: the copies smooth it away.
std::optional<double> berangkat(const std::string& log, const std::string& arah, size_t dari) {
    if (dari == std::string::npos) return std::nullopt;
    const std::regex baris(R"(\[AnimSync\] )" + arah + R"( JATUHA (jalan|berhenti) \(Speed [0-9.]+, jam ([0-9.]+)\))");
    std::optional<double> jalan;
    for (std::sregex_iterator it(log.begin() + static_cast<std::ptrdiff_t>(dari), log.end(), baris), end; it != end;
         ++it) {
        const double t = std::stod((*it)[2]);
        if ((*it)[1] == "jalan") {
            if (!jalan) jalan = t;
        } else if (jalan) {
            if (t - *jalan >= 0.5) return jalan;
            jalan.reset();
        }
    }
    return jalan;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarJatuhRun, DISABLED_TheOthersSeeACrashedRiderRideOnAndRefuseNoneOfHisStream) {
    const auto dirA = freshDir("zup-jatuh-a"), dirB = freshDir("zup-jatuh-b"), dirC = freshDir("zup-jatuh-c");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(roomPlayer("mabar-jatuh-a.txt", dirA, server.port(), "640x360"), dirA / "log.txt");
    GameProcess b(roomPlayer("mabar-jatuh-b.txt", dirB, server.port(), "640x360"), dirB / "log.txt");
    GameProcess c(roomPlayer("mabar-jatuh-c.txt", dirC, server.port(), "640x360"), dirC / "log.txt");
    EXPECT_EQ(a.wait(150000), 0);
    EXPECT_EQ(b.wait(60000), 0);
    EXPECT_EQ(c.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log(), logC = c.log();

    expectInOrder(logA, {"[MabarStatus] 3/", "[RagdollActivator] crash: speed change", "rider thrown off",
                         "[RagdollActivator] respawn at"});
    const size_t bangun = logA.find("[RagdollActivator] respawn at");
    const auto jamA = berangkat(logA, "kirim", bangun);
    ASSERT_TRUE(jamA) << "A rides on after the reset";
    for (const std::string* log : {&logB, &logC}) {
        EXPECT_EQ(log->find("stream rusak"), std::string::npos) << "no record of A's streams was refused";
        // The first setting off the copy shows from a moment before A's own.
        const std::regex baris(R"(\[AnimSync\] terima JATUHA jalan \(Speed [0-9.]+, jam ([0-9.]+)\))");
        std::optional<double> jamLain;
        for (std::sregex_iterator it(log->begin(), log->end(), baris), end; it != end; ++it) {
            const double t = std::stod((*it)[1]);
            if (t >= *jamA - 0.5) {
                jamLain = t;
                break;
            }
        }
        ASSERT_TRUE(jamLain) << "the copy of A never set off again after his reset";
        EXPECT_LT(*jamLain - *jamA, 1.0);
    }
    EXPECT_EQ(logA.find("[InputScript]"), std::string::npos) << "every tap found its button";
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB, dirC}) std::filesystem::remove_all(d);
}
