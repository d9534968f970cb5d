// Riders on the autopilot (F8) in a room of the real server on loopback keep riding: once a minute
// each bike stands more than 2 m from where it stood the minute before (a rider jammed by the
// others is put back on the circuit), each player sees the others' bikes and every process ends
// well. The room holds three for two minutes here; the same scripts run for longer with more players.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "320x180", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--script", dataFile(script), "--data-dir", dir.string()};
}

struct Titik {
    float x, z;
};

std::vector<Titik> tiapMenit(const std::string& log) {
    std::vector<Titik> out;
    const std::regex baris(R"(\[Ride\] autopilot menit \d+ di \(([-0-9.]+), ([-0-9.]+)\))");
    for (std::sregex_iterator it(log.begin(), log.end(), baris), end; it != end; ++it)
        out.push_back({std::stof((*it)[1]), std::stof((*it)[2])});
    return out;
}

size_t hitung(const std::string& log, const std::string& teks) {
    size_t n = 0;
    for (size_t at = log.find(teks); at != std::string::npos; at = log.find(teks, at + 1)) ++n;
    return n;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarAutopilotRun, DISABLED_RidersOnTheAutopilotKeepMovingAndSeeEachOther) {
    constexpr int kPemain = 3;
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    std::vector<std::filesystem::path> dirs;
    std::vector<std::unique_ptr<GameProcess>> proses;
    for (int i = 0; i < kPemain; ++i) {
        dirs.push_back(freshDir("zup-autopilot-" + std::to_string(i) + "-"));
        proses.push_back(std::make_unique<GameProcess>(
            pemain(i == 0 ? "mabar-autopilot-a.txt" : "mabar-autopilot-b.txt", dirs.back(), server.port()),
            dirs.back() / "log.txt"));
    }
    for (auto& p : proses) EXPECT_EQ(p->wait(300000), 0) << "every process ends well";
    for (int i = 0; i < kPemain; ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        const std::string log = proses[size_t(i)]->log();
        EXPECT_NE(log.find("[Ride] autopilot on"), std::string::npos);
        EXPECT_GE(hitung(log, "[NETWORK] Motor musuh ("), size_t(kPemain - 1)) << "sees the others' bikes";
        const std::vector<Titik> menit = tiapMenit(log);
        ASSERT_GE(menit.size(), 2u) << "two minutes on the autopilot";
        for (size_t m = 1; m < menit.size(); ++m)
            EXPECT_GT(std::hypot(menit[m].x - menit[m - 1].x, menit[m].z - menit[m - 1].z), 2.0f) << "minute " << m + 1;
    }
    // ZUP_KEEP in the environment keeps the logs for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : dirs) std::filesystem::remove_all(d);
}
