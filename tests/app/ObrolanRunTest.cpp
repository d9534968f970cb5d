// The room chat between two players of the real room server: A's line reaches B filtered, A's
// "/help" prints on A alone and A's "/start" counts a race down on both.
#include <gtest/gtest.h>

#include <climits>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/ChatManager.h"
#include "game/online/VersiMabar.h"

using namespace zup::test;
using zup::NetArray;
using zup::NetOp;

namespace {

/// The rest of the log line after the text; empty when the log has none.
}  // namespace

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
                                        "--size", "960x540", "--mark-shots", dir.string()};
    };
    GameProcess a(pemain("obrolan-a.txt", dirA, shotA), dirA / "log.txt");
    GameProcess b(pemain("obrolan-b.txt", dirB, shotB), dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[ChatManager] view room 901", "[ChatManager] OBROLA: halo pan***",
                         "[ChatManager] OBROLA: ȺȺȺȺȺȺȺ***", "[ChatManager] [SYSTEM] 📋 Commands:", "[ChatManager] [SYSTEM]   /help   → tampilkan daftar command",
                         "[ChatManager] [SYSTEM] ⚡ Race dimulai oleh <b>OBROLA</b>!", "[MabarRaceCountdown] 3",
                         "[MabarRaceCountdown] 2", "[MabarRaceCountdown] 1", "[MabarRaceCountdown] GO!"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[ChatManager] view room 901", "[ChatManager] OBROLA: halo pan***",
                         "[ChatManager] OBROLA: ȺȺȺȺȺȺȺ***", "[ChatManager] [SYSTEM] ⚡ Race dimulai oleh <b>OBROLA</b>!",
                         "[MabarRaceCountdown] 3", "[MabarRaceCountdown] 2", "[MabarRaceCountdown] 1",
                         "[MabarRaceCountdown] GO!"});
    EXPECT_EQ(logB.find("wait for '[ChatManager] OBROLA: ȺȺȺȺȺȺȺ***' timed out"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dirB / "terima-960x540.png"));
    EXPECT_EQ(logB.find("📋 Commands:"), std::string::npos);
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// Alone in a room of the real server, a player sends a line whose capitals lower-case to another
// length around a filtered word; then a hostile player (the test) comes into the room and sends
// such a line with raw bytes, and towing events whose view ids no 32-bit id can be. The game runs
// on to the end of its script, shows both lines starred and clean, and logs each event as broken.
TEST(ObrolanRun, DISABLED_AloneInARoomALineOfLengthChangingCapitalsShowsStarredAndTheGameRunsOn) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dir = freshDir("zup-obrolan-sendiri");
    GameProcess p({"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                   "mabar=127.0.0.1:" + std::to_string(server.port()), "--script", dataFile("obrolan-sendiri.txt"),
                   "--data-dir", dir.string(), "--mark-shots", dir.string(), "--size", "960x540", "--check-ui"},
                  dir / "log.txt");
    ASSERT_TRUE(p.waitForLog("[ChatManager] OBROLS: ", 90000)) << p.log();
    const std::string version = lineAfter(p.log(), "[VersiMabar] GameVersion = ");
    const std::string room = lineAfter(p.log(), "[CreateAndJoin] 🚀 Membuat room: ");
    ASSERT_FALSE(version.empty() || room.empty()) << p.log();
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    h.serviceFor(500);
    h.send(NetOp::Rpc, {int32_t(zup::game::ChatManager::kViewRoom), "RPC_ReceiveChat", uint8_t(zup::RpcTarget::Others),
                        int32_t(0), NetArray{std::string("x"), "ȺȺȺȺȺȺȺasu" + std::string("\0\x1B\xFF", 3)}});
    const int64_t rusak[] = {INT64_MIN, int64_t(1) << 31, -(int64_t(1) << 31) - 1};
    for (const int64_t v : rusak)
        h.send(NetOp::RaiseEvent, {uint8_t(178), NetArray{uint8_t(1), v, int32_t(1001)}, uint8_t(zup::EventReceivers::Others),
                                   NetArray{}, true});
    h.serviceFor(1500);
    EXPECT_EQ(p.wait(60000), 0) << p.log();
    const std::string log = p.log();
    expectInOrder(log, {"[Scene] loaded InGameMabar", "[ChatManager] view room 901", "[ChatManager] OBROLS: ȺȺȺȺȺȺȺ***",
                        "[ChatManager] Perusuh: ȺȺȺȺȺȺȺ***\n", "[Zup] frame times over "});
    EXPECT_EQ(log.find("ȺȺȺȺȺȺȺasu", log.find("[Scene] loaded InGameMabar")), std::string::npos) << "never shown unfiltered";
    // The host's column (kick, chat, pose) while riding: no button on another.
    EXPECT_NE(log.find("[UiCheck] naik 960x540: 0 faults"), std::string::npos) << log;
    size_t broken = 0;
    for (size_t at = log.find("[Stut] event rusak"); at != std::string::npos; at = log.find("[Stut] event rusak", at + 1))
        ++broken;
    EXPECT_EQ(broken, 3u) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "sendiri-960x540.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "perusuh-960x540.png"));
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure()) std::filesystem::remove_all(dir);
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
