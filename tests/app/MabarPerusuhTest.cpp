// A hostile player in a room of the real room server on loopback: it fills its share of the room's
// buffer, streams with the highest sequence number there is and sends a costume line far beyond any
// honest one. The honest pair beside it still see each other's throttle and B's new bike, and ride
// no slower than a pair in a room of their own on another server, run at the same time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"

using namespace zup::test;
using zup::NetArray;
using zup::NetChannel;
using zup::NetOp;
using zup::NetValue;

namespace {

std::vector<std::string> serverArgs() {
    return {"--port", "0", "--app-id", "zup-server-1", "--app-id", "zup-server-2", "--app-id", "zup-server-3",
            "--app-id", "zup-server-4", "--region", "asia"};
}

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string(), "--stats", (dir / "stats.csv").string()};
}

/// The rest of the log line after the text; empty when the log has none.
struct FrameTimes {
    double median = 0, p95 = 0, p99 = 0, worst = 0;
};

/// The run's "[Zup] frame times" line.
std::optional<FrameTimes> frameTimes(const std::string& log) {
    const std::string line = lineAfter(log, "[Zup] frame times over ");
    FrameTimes t;
    int frames = 0;
    if (std::sscanf(line.c_str(), "%d frames: median %lf ms, 95th %lf ms, 99th %lf ms, worst %lf ms", &frames, &t.median,
                    &t.p95, &t.p99, &t.worst) != 5)
        return std::nullopt;
    return t;
}

/// The longest frame of a run's --stats file past its first second (the start-up, whose length
/// says nothing about the room).
double worstAfterStartUp(const std::filesystem::path& stats) {
    std::istringstream rows(readText(stats));
    std::string row;
    std::getline(rows, row);  // the header
    double worst = 0;
    while (std::getline(rows, row)) {
        int second = 0, frames = 0, rendered = 0;
        double median = 0, p95 = 0, p99 = 0, longest = 0;
        if (std::sscanf(row.c_str(), "%d,%d,%d,%lf,%lf,%lf,%lf", &second, &frames, &rendered, &median, &p95, &p99,
                        &longest) == 7 &&
            second > 0)
            worst = std::max(worst, longest);
    }
    return worst;
}

void expectNoSlowerThanTwiceTheBaseline(const std::string& who, const std::filesystem::path& attackedDir,
                                        const std::filesystem::path& baselineDir) {
    const std::string attacked = readText(attackedDir / "log.txt"), baseline = readText(baselineDir / "log.txt");
    const auto a = frameTimes(attacked), b = frameTimes(baseline);
    ASSERT_TRUE(a && b) << who << "\n" << attacked << "\n" << baseline;
    const double worstA = worstAfterStartUp(attackedDir / "stats.csv"), worstB = worstAfterStartUp(baselineDir / "stats.csv");
    const std::string both = who + ": " + lineAfter(attacked, "[Zup] frame times over ") + "\nbaseline: " +
                             lineAfter(baseline, "[Zup] frame times over ") + "\nworst past the start-up " +
                             std::to_string(worstA) + " ms, baseline " + std::to_string(worstB) + " ms";
    // The frames a player feels; the rarest ones (99th, worst) are left to the message: on a
    // shared machine a single descheduled frame sets them for either pair.
    EXPECT_LT(a->median, 2 * b->median) << both;
    EXPECT_LT(a->p95, 2 * b->p95) << both;
    ASSERT_GT(worstB, 0) << both;
}

// The costume a rider sends, with an "Atur:" line about as long as one packet may carry.
NetArray oversizedCostume() {
    std::vector<std::string> lines;
    for (const char* type : {"Helm", "Atasan", "Bawahan", "Sepatu", "Rambut"}) lines.push_back(std::string(type) + ":DEFAULT");
    lines.push_back("Atur:" + std::string(780000, '7'));
    return {NetValue(std::move(lines))};
}

}  // namespace

// Real time matters (the pair is paced, the hostile player must keep its link up): its own ctest
// entry with room on the machine.
TEST(MabarRun, DISABLED_AHostilePlayerLeavesTheHonestPairRidingTogether) {
    ServerProcess server(serverArgs()), baselineServer(serverArgs());
    ASSERT_GT(server.port(), 0);
    ASSERT_GT(baselineServer.port(), 0);
    const auto dirA = freshDir("zup-perusuh-a"), dirB = freshDir("zup-perusuh-b");
    const auto dirA0 = freshDir("zup-perusuh-a0"), dirB0 = freshDir("zup-perusuh-b0");
    // The baseline pair: the same scripts in a room nobody else comes into.
    GameProcess a0(pemain("perusuh-a.txt", dirA0, baselineServer.port()), dirA0 / "log.txt");
    GameProcess b0(pemain("perusuh-b.txt", dirB0, baselineServer.port()), dirB0 / "log.txt");
    GameProcess a(pemain("perusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    const std::string shot = (dirB / "b.png").string();
    GameProcess b([&] {
        auto args = pemain("perusuh-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot});
        return args;
    }(), dirB / "log.txt");

    const char* motorMusuh = "🛡️ [NETWORK] Motor musuh (Beat)";
    ASSERT_TRUE(a.waitForLog(motorMusuh, 60000)) << a.log();
    ASSERT_TRUE(b.waitForLog(motorMusuh, 30000)) << b.log();

    // The hostile player comes into A's room with the game's own app id and version.
    const std::string version = lineAfter(a.log(), "[VersiMabar] GameVersion = ");
    const std::string room = lineAfter(a.log(), "[CreateAndJoin] 🚀 Membuat room: ");
    ASSERT_FALSE(version.empty()) << a.log();
    ASSERT_FALSE(room.empty()) << a.log();
    // Rooms are kept per full client version, as the game sends it.
    const std::string clientVersion = version + "_" + zup::game::VersiMabar::VERSI_KLIEN;
    HostilePeer h(server.port(), "zup-server-1", clientVersion);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0 && h.othersViews().size() >= 2; }, 5000))
        << "room '" << room << "', actor " << h.actor() << ", " << h.othersViews().size() << " bikes, "
        << h.failures(NetOp::JoinRoom).size() << " failed joins (" << (h.failures(NetOp::JoinRoom).empty() ? 0 : h.failures(NetOp::JoinRoom)[0]) << "), version " << version;
    const int own = h.firstOwnView();
    // Its own bike, high above the map: the receivers of its calls sit on it.
    h.send(NetOp::Instantiate, {"MotorPrefabs/Cbr250rr", zup::Vector3{0, 200, 0}, zup::Quaternion::identity(),
                                NetArray{int32_t(own)}, NetArray{}});
    h.serviceFor(200);

    // Buffered calls far past its share: its own oldest make way, none is refused.
    for (int i = 0; i < 4010; ++i) {
        h.send(NetOp::Rpc, {int32_t(own), "RPC_SyncStandState", uint8_t(zup::RpcTarget::OthersBuffered), int32_t(0),
                            NetArray{i % 2 == 0, false, false}});
        if (i % 200 == 0) h.service();
    }
    h.serviceFor(300);
    EXPECT_TRUE(h.failures(NetOp::Rpc).empty());
    // A player who comes in now gets its share and no more: the room's 4,000 over its 10 seats (the
    // online-play screen's default player limit), the bike and 399 calls.
    {
        HostilePeer look(server.port(), "zup-server-1", clientVersion, "Penonton");
        ASSERT_TRUE(look.serviceUntil([&] { return look.welcomed(); }, 5000));
        look.send(NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
        ASSERT_TRUE(look.serviceUntil([&] { return look.othersViews().size() >= 3; }, 5000));
        look.serviceUntil([&] { h.service(); return look.callsFrom(h.actor()) >= 399; }, 3000);
        h.serviceFor(200);
        look.service();
        EXPECT_EQ(look.callsFrom(h.actor()), 4000u / 10u - 1);
        look.send(NetOp::LeaveRoom, {false});
        look.serviceFor(100);
    }

    // The highest sequence number there is, on its own bike and on the honest ones (which the
    // server refuses: it controls neither), then ordinary numbers.
    auto stream = [&](int view, int32_t sequence) {
        h.send(NetOp::Stream, {NetValue(NetArray{NetValue(NetArray{int32_t(view), sequence, NetArray{"x"}})})},
               NetChannel::Unreliable);
        h.serviceFor(30);
    };
    stream(own, 2147483647);
    for (int view : h.othersViews()) stream(view, 2147483647);
    for (int32_t s = 1; s <= 3; ++s) stream(own, s);

    // A costume of one enormous "Atur:" line, to both honest players.
    h.send(NetOp::Rpc, {int32_t(own), "RPC_SyncRiderCostume", uint8_t(zup::RpcTarget::Others), int32_t(0), oversizedCostume()});

    // The hostile player stays (its link up) while the pair rides on.
    ASSERT_TRUE(h.serviceUntil([&] { return !a.running() && !b.running(); }, 90000)) << a.log() << "\n" << b.log();
    EXPECT_FALSE(h.gone());
    EXPECT_EQ(a.wait(1000), 0);
    EXPECT_EQ(b.wait(1000), 0);
    EXPECT_EQ(a0.wait(30000), 0);
    EXPECT_EQ(b0.wait(30000), 0);
    // The server turned away its streams for the two honest bikes.
    const std::string counters = server.stop(), baselineCounters = baselineServer.stop();
    const long rejected = std::atol(lineAfter(counters, "rejected=").c_str());
    EXPECT_GE(rejected, std::atol(lineAfter(baselineCounters, "rejected=").c_str()) + 2) << counters << "\n" << baselineCounters;

    const std::string logA = a.log(), logB = b.log();
    // Each got the costume and turned it away, saw the other's throttle, and B's new bike reached A
    // past the hostile player's full share of the buffer (as A's bike and the buffer reached B).
    expectInOrder(logA, {"[Scene] loaded InGameMabar", motorMusuh, "🛡️ [NETWORK] Motor musuh (Cbr250rr)", "kostum ditolak: 6 baris",
                         "[EngineNet] Beat: gas dibuka (dari room)", "🛡️ [NETWORK] Motor musuh (RxKing)"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", motorMusuh, "🛡️ [NETWORK] Motor musuh (Cbr250rr)", "kostum ditolak: 6 baris",
                         "[Scene] loaded SCENEBARU", "[Scene] loaded InGameMabar", motorMusuh,
                         "[EngineNet] Beat: gas dibuka (dari room)"});
    EXPECT_NE(logB.find("Motor musuh (Cbr250rr)", logB.rfind("[Scene] loaded InGameMabar")), std::string::npos)
        << "the hostile player's bike came to B again from the buffer\n" << logB;
    for (const std::string* log : {&logA, &logB}) EXPECT_EQ(log->find("32701"), std::string::npos) << *log;
    EXPECT_TRUE(std::filesystem::exists(shot));

    // The baseline pair went through the same steps, without anyone to turn away.
    const std::string logA0 = a0.log(), logB0 = b0.log();
    EXPECT_EQ(logA0.find("kostum ditolak: "), std::string::npos);
    expectInOrder(logA0, {"[Scene] loaded InGameMabar", motorMusuh, "🛡️ [NETWORK] Motor musuh (RxKing)"});
    expectInOrder(logB0, {"[Scene] loaded InGameMabar", motorMusuh, "[Scene] loaded InGameMabar", motorMusuh,
                          "[EngineNet] Beat: gas dibuka (dari room)"});
    expectNoSlowerThanTwiceTheBaseline("A", dirA, dirA0);
    expectNoSlowerThanTwiceTheBaseline("B", dirB, dirB0);
    if (!::testing::Test::HasFailure())
        for (const auto& dir : {dirA, dirB, dirA0, dirB0}) std::filesystem::remove_all(dir);
}
