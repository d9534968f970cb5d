// A brawl between two game processes in a RUSUH room of the real room server: A walks up to B and
// punches, B's owner client takes the hits and reports its health, A's screen shows the fight
// buttons, the combo and B's health bar, and both phones remember when their fighter first showed.
// Meanwhile a hostile third player forges B's owner calls and animation calls on B's fighter:
// both game clients refuse them and B's health goes on only as A's hits take it.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
            "mabar=127.0.0.1:" + std::to_string(port), "--script", dataFile(script), "--data-dir", dir.string(),
            "--mark-shots", (dir / "m").string(), "--ui-texts", (dir / "ui.txt").string()};
}

std::string after(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    if (at == std::string::npos) return {};
    const size_t from = at + text.size();
    return log.substr(from, log.find_first_of(" \n", from) - from);
}

int hitung(const std::string& log, const std::string& text) {
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

std::filesystem::path siapkan(const std::string& nama) {
    const auto dir = freshDir(nama);
    std::filesystem::create_directories(dir / "data");
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    store.setString("PLAYER_MONEY", "100000");
    store.save();
    return dir;
}

}  // namespace

// Two paced players against the server: its own ctest entry, out of the sanitizer run.
TEST(MabarRusuhRun, DISABLED_APlayersPunchesReachTheOtherPlayersFighterThroughItsOwner) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-rusuh-a"), dirB = siapkan("zup-rusuh-b");
    GameProcess a(pemain("rusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("rusuh-b.txt", dirB, server.port()), dirB / "log.txt");

    // Once A's first punch lands, the hostile player comes into the room and forges B's calls.
    ASSERT_TRUE(a.waitForLog("[FIGHT] kena view ", 150000)) << a.log();
    const int viewB = std::stoi(after(a.log(), "[FIGHT] kena view "));
    const std::string version = after(a.log(), "[VersiMabar] GameVersion = ");
    const std::string room = "KERIBUTAN";
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN);
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(zup::NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    auto palsu = [&](const char* method, zup::NetArray args) {
        h.send(zup::NetOp::Rpc, {int32_t(viewB), std::string(method), uint8_t(zup::RpcTarget::Others), int32_t(0), std::move(args)});
    };
    palsu("RPC_SyncHP", {int32_t(1), false, zup::Vector3{0, 1, 0}});
    palsu("RPC_KO", {int32_t(h.actor())});
    palsu("RPC_Revive", {zup::Vector3{0, 500, 0}, int32_t(100)});
    palsu("RPC_ParryStun", {int32_t(1)});
    palsu("RPC_PlayAttack", {std::string("Punch")});
    palsu("RPC_PlayTrigger", {std::string("TerbangKeBulan")});
    h.serviceFor(500);
    EXPECT_EQ(a.wait(200000), 0);
    EXPECT_EQ(b.wait(200000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[FIGHT] petarung lokal di", "rusuh=ya", "[FIGHT] kena view"});
    // Only B's own client decides its health; A's hits arrive there, A's own fighter stays whole.
    expectInOrder(logB, {"[FIGHT] petarung lokal di", "[FightHealth] kena 9, sisa 91/100", "[FightHealth] kena 9, sisa 82/100"});
    EXPECT_EQ(logA.find("[FightHealth] kena"), std::string::npos) << "nobody hit A";
    // Every forged owner call refused on both clients, the animation calls too; nobody knocked out.
    for (const std::string* l : {&logA, &logB}) {
        EXPECT_EQ(hitung(*l, "[FightHealth] 🛡️ Tolak RPC dari Perusuh (bukan pemilik badan ini)."), 4) << *l;
        EXPECT_EQ(hitung(*l, "ditolak: bukan pemilik petarung"), 2) << *l;
        EXPECT_EQ(l->find("[FightReward] 💀 KO oleh"), std::string::npos);
        EXPECT_EQ(l->find("KO menang"), std::string::npos);
    }
    EXPECT_TRUE(std::filesystem::exists(dirA / "m" / "tengah-1280x720.png"));
    for (const auto& d : {dirA, dirB}) {
        zup::PreferenceStore store(d / "data" / "preferences.dat");
        EXPECT_FALSE(store.getString("FIGHT_FIRST_SEEN_UNIX").empty()) << d;
    }
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
