// A brawl between two game processes in a RUSUH room of the real room server: A walks up to B and
// punches, B's owner client takes the hits and reports its health, A's screen shows the fight
// buttons, the combo and B's health bar, and both phones remember when their fighter first showed.
// Meanwhile a hostile third player forges B's owner calls and animation calls on B's fighter:
// both game clients refuse them and B's health goes on only as A's hits take it.
#include <cstdlib>
#include <gtest/gtest.h>

#include <ctime>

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

int hitung(const std::string& log, const std::string& text) {
    int n = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
}

/// The phone's local date as the brawl writes it.
std::string hariIni() {
    const std::time_t t = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &lokal);
    return buf;
}

/// The first shown text that starts with the prefix; empty when none does.
std::string tampilDiawali(const std::vector<ShownText>& texts, const std::string& awal) {
    for (const ShownText& t : texts)
        if (t.text.rfind(awal, 0) == 0) return t.text;
    return {};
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
// A's twelve punches knock B out in the end and B, too poor to get up, goes back to the lobby.
TEST(MabarRusuhRun, DISABLED_APlayersPunchesReachTheOtherPlayersFighterThroughItsOwner) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-rusuh-a"), dirB = siapkan("zup-rusuh-b");
    GameProcess a(pemain("rusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("rusuh-b.txt", dirB, server.port()), dirB / "log.txt");

    // Once A's first punch lands, the hostile player comes into the room and forges B's calls.
    ASSERT_TRUE(a.waitForLog("[FIGHT] kena view ", 150000)) << a.log();
    const int viewB = std::stoi(wordAfter(a.log(), "[FIGHT] kena view "));
    const std::string version = wordAfter(a.log(), "[VersiMabar] GameVersion = ");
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
        EXPECT_EQ(l->find("KO oleh aktor " + std::to_string(h.actor())), std::string::npos) << "the forged knock-out";
    }
    // The real knock-out is A's, on B's client; B chooses the lobby from the panel.
    expectInOrder(logB, {"[FightHealth] kena 9, sisa 10/100", "[FightHealth] kena 9, sisa 1/100", "[FightReward] 💀 KO oleh aktor",
                         "uang kurang", "[FightKOPanel] tampil, respawn mati (Rp ", "[Scene] loaded SCENEBARU"});
    EXPECT_EQ(hitung(logB, "[FightReward] 💀 KO oleh aktor"), 1);
    EXPECT_EQ(logB.find("diklik ✔"), std::string::npos) << "the developer commands' lines only";
    expectInOrder(logA, {"[FIGHT] kena view", "[FightCombo] toast: 🥊 KO menang! +Rp "});
    EXPECT_TRUE(std::filesystem::exists(dirA / "m" / "tengah-1280x720.png"));
    for (const auto& d : {dirA, dirB}) {
        zup::PreferenceStore store(d / "data" / "preferences.dat");
        EXPECT_FALSE(store.getString("FIGHT_FIRST_SEEN_UNIX").empty()) << d;
    }
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// A held guard in a room: B keeps a finger on TAHAN for 12 s and faces A, and each of A's five
// kicks lands on the guard, as B's client decides it and as A's screen shows B's copy.
TEST(MabarRusuhRun, DISABLED_AGuardHeldDownTakesEveryKickUntilItIsLetGo) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-tahan-a"), dirB = siapkan("zup-tahan-b");
    GameProcess a(pemain("rusuh-tahan-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("rusuh-tahan-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(a.wait(200000), 0);
    EXPECT_EQ(b.wait(200000), 0);
    const std::string logA = a.log(), logB = b.log();
    EXPECT_EQ(hitung(logA, "[FIGHT] kena view "), 5) << logA;
    EXPECT_EQ(hitung(logB, "[FightHealth] kena 5 (tahan)"), 5) << logB;
    EXPECT_EQ(logB.find("[FightHealth] kena 18"), std::string::npos) << logB;
    // On A's screen B's guard goes up once and comes down only when B lets go, after the kicks.
    const size_t naik = logA.find("[FIGHT] guard RIDERB naik");
    ASSERT_NE(naik, std::string::npos) << logA;
    const size_t turun = logA.find("[FIGHT] guard RIDERB turun", naik);
    ASSERT_NE(turun, std::string::npos) << logA;
    EXPECT_GT(turun, logA.rfind("[FIGHT] kena view ")) << logA;
    EXPECT_EQ(hitung(logA, "[FIGHT] guard RIDERB turun"), 1) << logA;
    EXPECT_EQ(logA.find("[FightCombo]"), std::string::npos) << "a blocked kick counts no combo";
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// The knock-out seen from both sides: A's client pays itself and counts the day's knock-out, and B,
// 11 s after going down and too poor to get up, sees the panel whose only way is the lobby.
TEST(MabarRusuhRun, DISABLED_AKnockOutPaysTheKillerAndShowsThePoorVictimOnlyTheLobby) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-rusuh-ko-a"), dirB = siapkan("zup-rusuh-ko-b");
    GameProcess a(pemain("rusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("rusuh-ko-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(a.wait(200000), 0);
    EXPECT_EQ(b.wait(200000), 0);
    const std::string logA = a.log(), logB = b.log();
    EXPECT_EQ(logA.find("[Script] wait for"), std::string::npos) << logA;

    expectInOrder(logB, {"[FightReward] 💀 KO oleh aktor", "uang kurang", "[FightKOPanel] tampil, respawn mati (Rp 1,000,000)"});
    const auto layarB = shownTexts(dirB / "ui.txt");
    EXPECT_EQ(shownText(layarB, "FightKOPanel/Panel/Info"), "🥊 Kamu KO!\\nUang ga cukup (Rp 1,000,000) — cuma bisa ke lobby.");
    EXPECT_EQ(tampilDiawali(layarB, "Respawn (Rp "), "Respawn (Rp 1,000,000)");
    EXPECT_TRUE(std::filesystem::exists(dirB / "m" / "ko-1280x720.png"));

    // A's toast is still on screen 1 s after the last punch; the wallet grew by what it names.
    const auto layarA = shownTexts(dirA / "ui.txt");
    const std::string toast = tampilDiawali(layarA, "🥊 KO menang! +Rp ");
    ASSERT_FALSE(toast.empty()) << logA;
    EXPECT_EQ(toast, "🥊 KO menang! +Rp 500,000");
    zup::PreferenceStore pa(dirA / "data" / "preferences.dat");
    EXPECT_EQ(pa.getString("TAWURAN_KO_CLAIM"), hariIni() + "|1");
    EXPECT_EQ(pa.getString("PLAYER_MONEY"), "600000");
    for (const auto& d : {dirA, dirB}) {
        zup::PreferenceStore store(d / "data" / "preferences.dat");
        EXPECT_FALSE(store.getString("FIGHT_FIRST_SEEN_UNIX").empty()) << d;
    }
    zup::PreferenceStore pb(dirB / "data" / "preferences.dat");
    EXPECT_TRUE(pb.getString("TAWURAN_KO_CLAIM").empty()) << "the victim counts nothing";
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// A room made without RUSUH: the player on foot gets no fight buttons and no special meter.
TEST(MabarRusuhRun, DISABLED_ACalmRoomShowsNoFightButtons) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-tenang-a"), dirB = siapkan("zup-tenang-b");
    GameProcess a(pemain("mabar-bikin.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("tenang-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(200000), 0);
    EXPECT_EQ(a.wait(200000), 0);
    const std::string logB = b.log();
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[FIGHT] petarung lokal di", "rusuh=tidak"});
    const auto layar = shownTexts(dirB / "ui.txt");
    ASSERT_FALSE(layar.empty());
    for (const ShownText& t : layar) {
        EXPECT_EQ(t.path.find("PanelTombol"), std::string::npos) << t.path;
        EXPECT_EQ(t.path.find("BarSpesial"), std::string::npos) << t.path;
    }
    EXPECT_TRUE(std::filesystem::exists(dirB / "m" / "tenang-1280x720.png"));
    // ZUP_KEEP in the environment keeps the logs and pictures for looking at.
    if (!HasFailure() && !std::getenv("ZUP_KEEP"))
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
