// Another rider far away costs a low phone nothing: A and B meet in a room of the real room server on
// loopback, B on a phone of the lowest category (riders hidden beyond 60 m), and A rides off. B's copy
// of A's bike is hidden by its distance while A is still in the room.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string(), "--mark-shots", (dir / "marks").string()};
}

/// Where the last "[OPTIMASI] <name> <kata> ..." line starts, or npos.
size_t barisOptimasi(const std::string& log, const std::string& kata, size_t dari = 0) {
    size_t akhir = std::string::npos;
    for (size_t i = log.find("[OPTIMASI] ", dari); i != std::string::npos; i = log.find("[OPTIMASI] ", i + 1)) {
        const size_t ujung = log.find('\n', i);
        if (log.substr(i, ujung - i).find(" " + kata + " ") != std::string::npos) akhir = i;
    }
    return akhir;
}

bool adaTanda(const std::filesystem::path& dir, const std::string& tanda) {
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(dir, ec))
        if (f.path().filename().string().rfind(tanda + "-", 0) == 0) return true;
    return false;
}

}  // namespace

TEST(GrafikJauhRun, DISABLED_ALowPhoneHidesARiderBeyondSixtyMetresWhileHeStaysInTheRoom) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-jauh-a"), dirB = freshDir("zup-jauh-b");
    const std::string shot = (dirB / "akhir.png").string();

    // A is a flagship phone, which draws other riders far beyond where it rides.
    GameProcess a([&] {
        auto args = pemain("grafik-jauh-a.txt", dirA, server.port());
        args.insert(args.end(), {"--setting", "perangkat.gpu=Adreno (TM) 740", "--setting", "perangkat.memori_mb=12288"});
        return args;
    }(), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("grafik-jauh-b.txt", dirB, server.port());
        args.insert(args.end(), {"--setting", "perangkat.gpu=Mali-G57 MC2", "--setting", "perangkat.memori_mb=4096",
                                 "--screenshot", shot});
        return args;
    }(), dirB / "log.txt");

    EXPECT_EQ(b.wait(150000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    const char* musuh = "🛡️ [NETWORK] Motor musuh (";
    expectInOrder(logA, {"[Scene] loaded InGameMabar", musuh});
    expectInOrder(logB, {"[OPTIMASI] Jarak sembunyi pemain lain = 60 m", "[Scene] loaded InGameMabar", musuh});
    // Hidden for good: A stopped far off and never came back inside the band.
    const size_t hidden = barisOptimasi(logB, "disembunyikan");
    ASSERT_NE(hidden, std::string::npos) << logB;
    EXPECT_GT(hidden, logB.find(musuh));
    EXPECT_EQ(barisOptimasi(logB, "tampil", hidden), std::string::npos) << logB;
    // A never hides B: the flagship's distance is beyond the ride.
    EXPECT_EQ(barisOptimasi(logA, "disembunyikan"), std::string::npos) << logA;
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_TRUE(adaTanda(dirA / "marks", "dekat"));
    EXPECT_TRUE(adaTanda(dirB / "marks", "awal"));
}
