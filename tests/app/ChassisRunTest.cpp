// Ride height and fly mode in the running game: the garage's CEPER and
// MOUNTING tools save per bike and the spawned bike carries both; the pose
// drawer lifts and tilts the parked bike, and getting on ends fly mode.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::test {
namespace {

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

size_t after(const std::string& log, const std::string& text, size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(text, from);
}

TEST(ChassisRun, TheGaragesChassisToolsSaveAndTheSpawnedBikeCarriesThem) {
    const auto dir = freshDir("zup-chassis-ceper");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("chassis-ceper.txt", dir, {"--mark-shots", shots.string(), "--check-ui"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    size_t p = log.find("[Height] Tersimpan BEAT depan=0.500000");
    p = after(log, "[Mounting] Tersimpan BEAT mounting=0.600000", p);
    p = after(log, "[Scene] loaded SCENEGAMEPLAY", p);
    p = after(log, "[HEIGHT] BEAT rasio F=0.500 R=0.000 M=0.600 S=0.000", p);
    EXPECT_NE(p, std::string::npos) << log;
    {
        PreferenceStore prefs(dir / "data" / "preferences.dat");
        EXPECT_FLOAT_EQ(prefs.getFloat("HEIGHT_F_BEAT"), 0.5f);
        EXPECT_FLOAT_EQ(prefs.getFloat("MOUNTPAS_BEAT"), 0.6f);
        EXPECT_FALSE(prefs.hasKey("MOUNTING_BEAT"));
    }
    EXPECT_TRUE(std::filesystem::exists(shots / "garasi-ceper-1280x720.png"));
    // Nothing of the lobby (the sign-in button, the engine's status) shows under the panel.
    EXPECT_TRUE(has(log, "[UiCheck] garasi-ceper 1280x720: 0 faults")) << log.substr(log.find("[UiCheck]") == std::string::npos ? 0 : log.find("[UiCheck]"));
    std::filesystem::remove_all(dir);
}

// The VELG tool: the front rim made larger, flipped and turned, saved; a second visit changed and
// left with back keeps the saved state; the ride's controller takes the line-up's tyre radius.
TEST(ChassisRun, TheRimToolSavesSizeFlipAndTurnAndBackKeepsThem) {
    const auto dir = freshDir("zup-chassis-velg");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("chassis-velg.txt", dir, {"--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    size_t p = log.find("[VelgWidth] Tersimpan BEAT ban F=1,1,1 R=1,1,1 velg F=1,1.2,1.2 R=1,1,1");
    p = after(log, "[VelgWidth] Batal ubah.", p);
    p = after(log, "[Scene] loaded SCENEGAMEPLAY", p);
    p = after(log, "[VelgWidth] BEAT jari roda depan=", p);
    EXPECT_NE(p, std::string::npos) << log;
    // The front tyre seated on the larger rim: its tread grows with the lip, its section kept.
    // (lip 0.168 x 1.2 less 2 mm of overlap, then the tyre's own 74 mm section).
    const size_t baris = log.rfind("[VelgWidth] BEAT jari roda depan=");
    if (baris != std::string::npos) {
        const float depan = std::stof(log.substr(baris + std::string("[VelgWidth] BEAT jari roda depan=").size()));
        EXPECT_NEAR(depan, 0.168f * 1.2f - 0.002f + 0.074f, 0.002f) << log.substr(baris, 80);
    }
    {
        PreferenceStore prefs(dir / "data" / "preferences.dat");
        EXPECT_FLOAT_EQ(prefs.getFloat("VELGWV_FY_BEAT"), 1.2f);
        EXPECT_FLOAT_EQ(prefs.getFloat("VELGWV_FZ_BEAT"), 1.2f);
        EXPECT_FLOAT_EQ(prefs.getFloat("VELGW_FY_BEAT"), 1.0f);
        EXPECT_EQ(prefs.getString("VELGORI_BEAT"), "F,VELGDEPAN_STD,1,90");
    }
    EXPECT_TRUE(std::filesystem::exists(shots / "velg-tersimpan-1280x720.png"));
    std::filesystem::remove_all(dir);
}

TEST(ChassisRun, ThePoseDrawerLiftsAndTiltsTheParkedBikeUntilTheRiderGetsOn) {
    const auto dir = freshDir("zup-chassis-terbang");
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    int rc = -1;
    const std::string log = runScript("chassis-terbang.txt", dir, {"--mark-shots", shots.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_FALSE(has(log, "no UI object")) << log;
    size_t p = log.find("[BikeInteraction] TURUN BEAT");
    p = after(log, "[ZupAturTerbang] dibuka: ATUR TERBANG", p);
    p = after(log, "[HEIGHT] Beat terbang ON", p);
    p = after(log, "[ZupAturTerbang] ditutup: terbang ON tinggi 1.00 m miring 20°", p);
    p = after(log, "[BikeInteraction] NAIK BEAT", p);
    p = after(log, "[HEIGHT] Beat terbang OFF", p);
    EXPECT_NE(p, std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(shots / "terbang-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(shots / "laci-1280x720.png"));
    std::filesystem::remove_all(dir);
}

// Two players in a room of the real room server: the owner's fly flag reaches the other's copy of
// the bike, which then stays off the ground keeping; the same call from anyone else is refused.
TEST(ChassisRun, DISABLED_TheOwnersFlyFlagReachesTheOtherPlayerAndNoOneElseCanSetIt) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    const auto dirA = freshDir("zup-chassis-room-a"), dirB = freshDir("zup-chassis-room-b");
    GameProcess a(pemain("chassis-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("chassis-room-b.txt", dirB), dirB / "log.txt");
    ASSERT_TRUE(b.waitForLog("terbang ON dari pemilik", 120000)) << a.log() << "\n" << b.log();

    // A third client in the room calls the same method on every other player's bike.
    const std::string version = lineAfter(a.log(), "[VersiMabar] GameVersion = ");
    const std::string room = lineAfter(a.log(), "[CreateAndJoin] 🚀 Membuat room: ");
    ASSERT_FALSE(version.empty()) << a.log();
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(zup::NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0 && h.othersViews().size() >= 2; }, 5000));
    for (int view : h.othersViews())
        h.send(zup::NetOp::Rpc, {int32_t(view), "RPC_SyncFly", uint8_t(zup::RpcTarget::Others), int32_t(0),
                                 zup::NetArray{zup::NetValue(false)}});
    ASSERT_TRUE(h.serviceUntil([&] { return !b.running(); }, 60000)) << b.log();
    EXPECT_EQ(b.wait(1000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[ZupAturTerbang] dibuka: ATUR TERBANG", "[HEIGHT] Beat terbang ON"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (", "terbang ON dari pemilik",
                         "terbang: tidak ditarik ke tanah", "[PenjagaRPC] 🛡️ RPC_SyncFly ditolak"});
    EXPECT_EQ(logB.find("terbang OFF dari pemilik"), std::string::npos) << logB;
    std::filesystem::remove_all(dirA);
    std::filesystem::remove_all(dirB);
}

// Two players in a room of the real room server: the owner's saved rim size and flip reach the
// other player's copy of the bike with the spawn data; the owner's own keys are never read there.
TEST(ChassisRun, DISABLED_TheOwnersRimChoicesReachTheOtherPlayersCopy) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    const auto dirA = freshDir("zup-velg-room-a"), dirB = freshDir("zup-velg-room-b");
    GameProcess a(pemain("velg-room-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("velg-room-b.txt", dirB), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[VelgWidth] Tersimpan BEAT ban F=1,1,1 R=1,1,1 velg F=1,1.2,1.2", "[Scene] loaded InGameMabar"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "dari jaringan: velg depan besar 1.2, belakang 1"});
    std::filesystem::remove_all(dirA);
    std::filesystem::remove_all(dirB);
}

}  // namespace
}  // namespace zup::test
