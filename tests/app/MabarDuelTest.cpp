// Duels between two game processes on the real room server over loopback: B challenges A for
// 5,000 coins from the player list, A accepts from the invitation, and the
// arbiter ends an unridden duel as a no-contest after 60 s with both stakes back; the open invitation's
// texts; a declined challenge; and a hostile third client whose forged duel calls change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <thread>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "HostilePeer.h"
#include "game/online/VersiMabar.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::filesystem::path prefsDi(const std::filesystem::path& dir) {
    return zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat";
}

// A fresh player with 100,000 coins.
std::filesystem::path pemainBaru(const std::string& nama) {
    const auto dir = freshDir(nama);
    zup::PreferenceStore store(prefsDi(dir));
    store.setString("PLAYER_MONEY", "100000");
    EXPECT_TRUE(store.save());
    return dir;
}

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port,
                                std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
                                  "mabar=127.0.0.1:" + std::to_string(port), "--mark-shots", (dir / "tanda").string(),
                                  "--script", dataFile(script), "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

void tanpaCacat(const std::string& log, const std::string& tanda) {
    for (const char* ukuran : {"960x540", "1280x720", "1920x1080"})
        EXPECT_NE(log.find("[UiCheck] " + tanda + " " + ukuran + ": 0 faults"), std::string::npos) << tanda << " " << ukuran;
}

}  // namespace

// Paced players on one server: its own ctest entry, out of the sanitizer run.
TEST(MabarDuelRun, DISABLED_BChallengesAForAStakeAndTheUnfinishedDuelGivesBothStakesBack) {
    const auto dirA = pemainBaru("zup-duel-a"), dirB = pemainBaru("zup-duel-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-a.txt", dirA, server.port(), {"--check-ui"}), dirA / "log.txt");
    GameProcess b(pemain("duel-b.txt", dirB, server.port(), {"--check-ui"}), dirB / "log.txt");
    EXPECT_EQ(b.wait(260000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();

    expectInOrder(logB, {"[Scene] loaded InGameMabar", "[PlayerListUI] 🎯 OnTantangDragClicked — selectedPlayer=DUELA",
                         "[DuelBetUI] Kirim tantangan, taruhan Rp 5,000", "[DuelManager] ⚔️ Tantang DUELA",
                         "[DuelManager] 🏁 Duel mulai: DUELB vs DUELA, taruhan Rp 5,000",
                         "[DuelManager] 💰 Taruhan Rp 5,000 diambil",
                         "[PlayerListUI] 🏷️ W/L badge: DUELA → '⚔️ 0W/0L'",
                         "[DuelManager] 🚫 No-contest: Balapan gak kelar (mentok/kejebak)."});
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[DuelManager] 📨 Ditantang DUELB", "[DuelInviteUI] 📨 DUELB nantangin lo!",
                         "[DuelManager] 🏁 Duel mulai: DUELB vs DUELA, taruhan Rp 5,000",
                         "[DuelManager] 💰 Taruhan Rp 5,000 diambil",
                         "[DuelManager] 🚫 No-contest: Balapan gak kelar (mentok/kejebak)."});
    // The arbiter is A (the room's first player): the no-contest came 60 s after the signal.
    for (const auto& dir : {dirA, dirB}) {
        zup::PreferenceStore p(prefsDi(dir));
        EXPECT_EQ(p.getString("PLAYER_MONEY"), "100000") << dir;
        EXPECT_EQ(p.getString("DUEL_BET_TODAY"), "0") << dir;
    }
    tanpaCacat(logA, "undang");
    tanpaCacat(logB, "taruhan");
    tanpaCacat(logB, "batal");
    EXPECT_TRUE(std::filesystem::exists(dirA / "tanda" / "undang-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / "taruhan-1280x720.png"));
    EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / "daftar-1280x720.png"));
    // The result panel's no-contest page and the duel banner.
    expectInOrder(logB, {"[DuelManager] 🚫 No-contest: Balapan gak kelar (mentok/kejebak).", "[DuelVictoryUI] Hasil: DUEL BATAL"});
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// A duel left by its rider: the one who stays takes the win and the leaver's own record the
// loss, whether he goes back to the garage with Escape or his game is killed and started again.
TEST(MabarDuelRun, DISABLED_ARiderWhoLeavesMidDuelLosesAndTheOneWhoStaysWins) {
    for (const bool dibunuh : {false, true}) {
        SCOPED_TRACE(dibunuh ? "killed" : "Escape");
        const std::string kasus = dibunuh ? "mati" : "esc";
        const auto dirA = pemainBaru("zup-duel-tinggal-a-" + kasus), dirB = pemainBaru("zup-duel-keluar-b-" + kasus);
        ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
        ASSERT_GT(server.port(), 0);
        GameProcess a(pemain("duel-tinggal-a.txt", dirA, server.port()), dirA / "log.txt");
        {
            GameProcess b(pemain(dibunuh ? "duel-mati-b.txt" : "duel-keluar-b.txt", dirB, server.port()), dirB / "log.txt");
            if (dibunuh) {
                ASSERT_TRUE(b.waitForLog("[DuelManager] 🏁 Duel mulai", 200000)) << b.log();
                std::this_thread::sleep_for(std::chrono::seconds(2));
                kill(b.pid(), SIGKILL);
                b.wait(5000);
            } else {
                EXPECT_EQ(b.wait(200000), 0) << b.log();
                expectInOrder(b.log(), {"[DuelManager] 🏁 Duel mulai", "[DuelStatsTracker] Rekor: 0W/1L"});
            }
        }
        EXPECT_EQ(a.wait(90000), 0) << a.log();
        expectInOrder(a.log(), {"[DuelManager] 🏁 Duel mulai", "[DuelManager] Lawan keluar room → menang.",
                                "[DuelStatsTracker] Rekor: 1W/0L"});
        if (dibunuh) {
            GameProcess lagi({"--headless", "--fixed-dt", "0.02", "--script", dataFile("duel-mulai-lagi.txt"), "--data-dir",
                              dirB.string()},
                             dirB / "log-lagi.txt");
            EXPECT_EQ(lagi.wait(60000), 0) << lagi.log();
        }
        zup::PreferenceStore pa(prefsDi(dirA)), pb(prefsDi(dirB));
        EXPECT_EQ(pa.getInt("DUEL_WINS_PERSIST", 0), 1);
        EXPECT_EQ(pa.getInt("DUEL_LOSSES_PERSIST", 0), 0);
        EXPECT_EQ(pb.getInt("DUEL_WINS_PERSIST", 0), 0);
        EXPECT_EQ(pb.getInt("DUEL_LOSSES_PERSIST", 0), 1);
        if (!HasFailure())
            for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
    }
}

// The drag strip raced through: each rider on its own lane (the challenger B on lane A), the start light's GO on both clients,
// the finish times to the arbiter, the stake to the winner and both bikes back at the meeting point.
TEST(MabarDuelRun, DISABLED_BothRideTheDragStripAndTheWinnerTakesTheStake) {
    const auto dirA = pemainBaru("zup-duel-jalan-a"), dirB = pemainBaru("zup-duel-jalan-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-jalan-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("duel-jalan-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(300000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    for (const auto& [log, lajur] : {std::pair{&logA, "B"}, std::pair{&logB, "A"}}) {
        const std::string teleport = std::string("[DragRaceController] Teleported to lane ") + lajur + " at";
        expectInOrder(*log, {"[DuelManager] 🏁 Duel mulai: DUELB vs DUELA, taruhan Rp 5,000",
                             teleport.c_str(),
                             "[DragRaceController] Gw finish! Time: ", "[DuelVictoryUI] Hasil: ",
                             "[DuelVictoryUI] 🏠 BackToLobby called", "[DuelVictoryUI] Motor (view lokal) dipindah ke TitikKumpulDuel"});
    }
    // Back at the meeting point each bike stands on its own spot, a bike's length and a margin or more apart.
    const auto titik = [](const std::string& log) {
        float x = 0, y = 0, z = 0;
        EXPECT_EQ(std::sscanf(lineAfter(log, "dipindah ke TitikKumpulDuel (").c_str(), "%f, %f, %f", &x, &y, &z), 3);
        return std::pair{x, z};
    };
    const auto [ax, az] = titik(logA);
    const auto [bx, bz] = titik(logB);
    EXPECT_GE(std::hypot(ax - bx, az - bz), 2.49f) << ax << ", " << az << " and " << bx << ", " << bz;
    // Times count from the agreed signal: a 400 m run takes more than the duel's minimum.
    for (const std::string* log : {&logA, &logB}) {
        const float t = std::stof(lineAfter(*log, "[DragRaceController] Gw finish! Time: "));
        EXPECT_GT(t, 5) << t;
        EXPECT_LT(t, 45) << t;
    }
    zup::PreferenceStore pa(prefsDi(dirA)), pb(prefsDi(dirB));
    const bool aMenang = pa.getString("PLAYER_MONEY") == "105000";
    const zup::PreferenceStore& menang = aMenang ? pa : pb;
    const zup::PreferenceStore& kalah = aMenang ? pb : pa;
    EXPECT_EQ(menang.getString("PLAYER_MONEY"), "105000");
    EXPECT_EQ(kalah.getString("PLAYER_MONEY"), "95000");
    EXPECT_EQ(menang.getInt("DUEL_WINS_PERSIST"), 1);
    EXPECT_EQ(kalah.getInt("DUEL_LOSSES_PERSIST"), 1);
    EXPECT_NE((aMenang ? logA : logB).find("[DuelVictoryUI] Hasil: MENANG!"), std::string::npos);
    EXPECT_NE((aMenang ? logB : logA).find("[DuelVictoryUI] Hasil: KALAH!"), std::string::npos);
    for (const auto& dir : {dirA, dirB})
        for (const char* tanda : {"hitung", "hasil"})
            EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / (std::string(tanda) + "-1280x720.png"))) << dir << tanda;
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// The same race, ended 3 s after each finish: the result panel's texts on both screens.
TEST(MabarDuelRun, DISABLED_TheResultPanelsShowTheWinOnOneScreenAndTheLossOnTheOther) {
    const auto dirA = pemainBaru("zup-duel-hasil-a"), dirB = pemainBaru("zup-duel-hasil-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-hasil-a.txt", dirA, server.port(), {"--ui-texts", (dirA / "teks.txt").string()}),
                  dirA / "log.txt");
    GameProcess b(pemain("duel-hasil-b.txt", dirB, server.port(), {"--ui-texts", (dirB / "teks.txt").string()}),
                  dirB / "log.txt");
    EXPECT_EQ(b.wait(300000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const bool aMenang = a.log().find("[DuelVictoryUI] Hasil: MENANG!") != std::string::npos;
    const auto menang = shownTexts((aMenang ? dirA : dirB) / "teks.txt");
    const auto kalah = shownTexts((aMenang ? dirB : dirA) / "teks.txt");
    EXPECT_EQ(shownText(menang, "PanelWin/TxtWinTitle"), "MENANG!");
    EXPECT_EQ(shownText(menang, "PanelWin/TxtWinTime").rfind("Waktu: ", 0), 0u);
    EXPECT_NE(shownText(menang, "PanelWin/TxtWinTime").find("💰 +Rp 5,000"), std::string::npos);
    EXPECT_EQ(shownText(menang, "PanelWin/TxtWinRecord"), "Record: 1W/0L");
    EXPECT_EQ(shownText(kalah, "PanelLose/TxtLoseTitle"), "KALAH!");
    EXPECT_EQ(shownText(kalah, "PanelLose/TxtLoseTime").rfind("Waktu lo: ", 0), 0u);
    EXPECT_NE(shownText(kalah, "PanelLose/TxtLoseTime").find("💸 -Rp 5,000"), std::string::npos);
    EXPECT_EQ(shownText(kalah, "PanelLose/TxtLoseRecord"), "Record: 0W/1L");
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// The invitation's texts as they stand at A's last frame; B's challenge then ends as A leaves.
TEST(MabarDuelRun, DISABLED_TheOpenInvitationShowsTheChallengerTheRaceAndTheStake) {
    const auto dirA = pemainBaru("zup-duel-undang-a"), dirB = pemainBaru("zup-duel-undang-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-undang-a.txt", dirA, server.port(), {"--ui-texts", (dirA / "teks.txt").string()}),
                  dirA / "log.txt");
    GameProcess b(pemain("duel-tolak-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(a.wait(200000), 0);
    EXPECT_EQ(b.wait(120000), 0);
    const auto teks = shownTexts(dirA / "teks.txt");
    EXPECT_EQ(shownText(teks, "PanelInvite/TxtChallengerName"), "DUELB nantangin lo!");
    EXPECT_EQ(shownText(teks, "PanelInvite/TxtDuelType"), "Drag Race 400m");
    EXPECT_EQ(shownText(teks, "PanelInvite/TxtBet"), "💰 Taruhan: Rp 5,000");
    expectInOrder(b.log(), {"[DuelManager] ⚔️ Tantang DUELA", "[PlayerListUI] toast: ⚠️ Challenge: Player keluar room"});
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

TEST(MabarDuelRun, DISABLED_ADeclinedChallengeComesBackAsTheAnswerAndItsNotice) {
    const auto dirA = pemainBaru("zup-duel-tolak-a"), dirB = pemainBaru("zup-duel-tolak-b");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-tolak-a.txt", dirA, server.port()), dirA / "log.txt");
    GameProcess b(pemain("duel-tolak-b.txt", dirB, server.port()), dirB / "log.txt");
    EXPECT_EQ(b.wait(200000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    expectInOrder(b.log(), {"[DuelManager] ⚔️ Tantang DUELA", "[DuelManager] Jawaban DUELA: tolak — Ditolak",
                            "[PlayerListUI] toast: ❌ DUELA: Ditolak"});
    EXPECT_EQ(b.log().find("Duel mulai"), std::string::npos);
    zup::PreferenceStore p(prefsDi(dirB));
    EXPECT_EQ(p.getString("PLAYER_MONEY"), "100000");
    if (!HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// A third client speaks the room protocol itself and sends the duel calls no honest client would.
TEST(MabarDuelRun, DISABLED_AHostileClientsForgedDuelCallsChangeNoStateOrMoney) {
    const auto dirA = pemainBaru("zup-duel-perusuh-a");
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess a(pemain("duel-perusuh-a.txt", dirA, server.port()), dirA / "log.txt");
    ASSERT_TRUE(a.waitForLog("[Scene] loaded InGameMabar", 120000)) << a.log();
    const std::string version = lineAfter(a.log(), "[VersiMabar] GameVersion = ");
    const std::string room = lineAfter(a.log(), "[CreateAndJoin] 🚀 Membuat room: ");
    ASSERT_FALSE(version.empty()) << a.log();
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN, "DUELB");
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    h.send(zup::NetOp::JoinRoom, {room, zup::NetTable{}, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    h.serviceFor(2000);
    const int aktorA = 1, aku = h.actor();
    auto panggil = [&](const std::string& method, zup::NetArray args) {
        h.send(zup::NetOp::Rpc, {int32_t(930), method, uint8_t(zup::RpcTarget::All), int32_t(0), std::move(args)});
        h.serviceFor(100);
    };
    using zup::NetValue;
    // A challenge claiming someone else, one with a negative stake, a flood of the wrong shapes.
    panggil("RPC_ReceiveChallenge", {NetValue(int32_t(aku + 5)), NetValue(int32_t(0)), NetValue(int64_t(5000))});
    panggil("RPC_ReceiveChallenge", {NetValue(int32_t(aku)), NetValue(int32_t(0)), NetValue(int64_t(-1))});
    for (int i = 0; i < 20; ++i) panggil("RPC_ReceiveChallenge", {NetValue(std::string(4000, 'x'))});
    // Starts and results for a duel A never agreed to, and a finish report outside any duel.
    panggil("RPC_StartDuel", {NetValue(int32_t(aktorA)), NetValue(int32_t(aku)), NetValue(int32_t(0)),
                              NetValue(int64_t(5000)), NetValue(1e300)});
    panggil("RPC_DuelEnded", {NetValue(int32_t(aku)), NetValue(int32_t(aktorA)), NetValue(1.0f), NetValue(2.0f)});
    panggil("RPC_DuelNoContest", {NetValue(int32_t(aktorA)), NetValue(int32_t(aku)), NetValue(std::string("<b>x</b>"))});
    panggil("RPC_ReportFinish", {NetValue(int32_t(aktorA)), NetValue(std::nanf(""))});
    // Then a real challenge from this client: the invitation opens, then a forged start and result.
    panggil("RPC_ReceiveChallenge", {NetValue(int32_t(aku)), NetValue(int32_t(0)), NetValue(int64_t(5000))});
    ASSERT_TRUE(a.waitForLog("[DuelInviteUI] 📨 DUELB nantangin lo!", 10000)) << a.log();
    panggil("RPC_StartDuel", {NetValue(int32_t(aku)), NetValue(int32_t(aktorA)), NetValue(int32_t(0)),
                              NetValue(int64_t(5000)), NetValue(0.0)});
    panggil("RPC_DuelEnded", {NetValue(int32_t(aktorA)), NetValue(int32_t(aku)), NetValue(1.0f), NetValue(2.0f)});
    EXPECT_EQ(a.wait(60000), 0);
    const std::string log = a.log();
    EXPECT_NE(log.find("[DuelManager] 🛡️ Tolak challenge palsu dari DUELB (actor " + std::to_string(aku + 5) + " ≠ " +
                       std::to_string(aku) + ")."),
              std::string::npos)
        << log;
    // The negative stake right after it is only counted: one line per few seconds of a sender's refusals.
    EXPECT_EQ(log.find("[DuelManager] 🛡️ Tolak challenge palsu dari DUELB (actor " + std::to_string(aku) + " ≠ " +
                       std::to_string(aku) + ")."),
              std::string::npos);
    EXPECT_NE(log.find("[DuelManager] 🛡️ Abaikan StartDuel (bukan tantangan aktif, state=Idle)."), std::string::npos);
    EXPECT_NE(log.find("[DuelManager] 🛡️ Abaikan DuelEnded (gw ga lagi duel)."), std::string::npos);
    EXPECT_NE(log.find("[DuelManager] 🛡️ Tolak StartDuel palsu dari DUELB"), std::string::npos);
    EXPECT_EQ(log.find("Duel mulai"), std::string::npos) << log;
    EXPECT_EQ(log.find("No-contest"), std::string::npos) << log;
    EXPECT_EQ(log.find("Hasil duel"), std::string::npos) << log;
    zup::PreferenceStore p(prefsDi(dirA));
    EXPECT_EQ(p.getString("PLAYER_MONEY"), "100000");
    EXPECT_EQ(p.getString("DUEL_BET_TODAY", "-"), "-");
    if (!HasFailure()) std::filesystem::remove_all(dirA);
}

namespace {

// A hostile client makes the room, so it is the arbiter of the duel it offers to B for 5,000 coins;
// it brings a bike of its own. `lie` sends its forged finish and result once B has accepted.
void duelWasitCurang(const std::string& namaDir, const std::function<void(HostilePeer&, GameProcess&)>& lie,
                     const std::vector<std::string>& baris) {
    const auto dirB = pemainBaru(namaDir);
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    GameProcess b(pemain("duel-wasit-b.txt", dirB, server.port()), dirB / "log.txt");
    ASSERT_TRUE(b.waitForLog("[VersiMabar] GameVersion = ", 120000)) << b.log();
    const std::string version = lineAfter(b.log(), "[VersiMabar] GameVersion = ");
    HostilePeer h(server.port(), "zup-server-1", version + "_" + zup::game::VersiMabar::VERSI_KLIEN, "DUELA");
    ASSERT_TRUE(h.serviceUntil([&] { return h.welcomed(); }, 5000));
    using zup::NetValue;
    const zup::NetTable props{{"AppID", NetValue(std::string("zup-server-1"))}, {"Map", NetValue(std::string("InGameMabar"))},
                              {"Rusuh", NetValue(false)}};
    const zup::NetTable options{{"maxPlayers", NetValue(int32_t(20))}, {"isOpen", NetValue(true)},
                                {"isVisible", NetValue(true)},       {"publishUserId", NetValue(true)},
                                {"properties", NetValue(props)},
                                {"lobbyProperties", NetValue(std::vector<std::string>{"AppID", "Map", "Rusuh"})}};
    h.send(zup::NetOp::CreateRoom, {std::string("DUEL"), options, zup::NetTable{}});
    ASSERT_TRUE(h.serviceUntil([&] { return h.actor() > 0; }, 5000));
    ASSERT_EQ(h.actor(), 1);
    h.send(zup::NetOp::Instantiate, {"MotorPrefabs/Cbr250rr", zup::Vector3{0, 200, 0}, zup::Quaternion::identity(),
                                     zup::NetArray{int32_t(h.firstOwnView())}, zup::NetArray{}});
    ASSERT_TRUE(h.serviceUntil([&] { return b.log().find("[Scene] loaded InGameMabar") != std::string::npos; }, 120000))
        << b.log();
    h.serviceFor(3000);
    const int aktorB = 2;
    h.send(zup::NetOp::Rpc, {int32_t(930), std::string("RPC_ReceiveChallenge"), uint8_t(zup::RpcTarget::Player),
                             int32_t(aktorB), zup::NetArray{NetValue(int32_t(1)), NetValue(int32_t(0)), NetValue(int64_t(5000))}});
    ASSERT_TRUE(h.serviceUntil([&] { return b.log().find("[DuelManager] 💰 Taruhan Rp 5,000 diambil") != std::string::npos; },
                               30000))
        << b.log();
    lie(h, b);
    ASSERT_TRUE(h.serviceUntil([&] { return b.log().find("No-contest") != std::string::npos; }, 30000)) << b.log();
    EXPECT_EQ(b.wait(60000), 0);
    const std::string log = b.log();
    std::vector<std::string> urut{"[DuelManager] 🏁 Duel mulai: DUELA vs DUELB, taruhan Rp 5,000",
                                  "[DuelManager] 💰 Taruhan Rp 5,000 diambil"};
    urut.insert(urut.end(), baris.begin(), baris.end());
    urut.push_back("[DuelManager] 🚫 No-contest: Hasil duel tidak cocok sama waktu finish.");
    size_t di = 0;
    for (const std::string& u : urut) {
        const size_t ketemu = log.find(u, di);
        ASSERT_NE(ketemu, std::string::npos) << "missing, in order: " << u << "\n" << log;
        di = ketemu + 1;
    }
    EXPECT_EQ(log.find("Hasil duel:"), std::string::npos) << log;
    zup::PreferenceStore p(prefsDi(dirB));
    EXPECT_EQ(p.getString("PLAYER_MONEY"), "100000");
    EXPECT_EQ(p.getString("DUEL_BET_TODAY"), "0");
    EXPECT_EQ(p.getInt("DUEL_LOSSES_PERSIST"), 0);
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(dirB);
}

void kirimSemua(HostilePeer& h, const std::string& method, zup::NetArray args) {
    h.send(zup::NetOp::Rpc, {int32_t(930), method, uint8_t(zup::RpcTarget::All), int32_t(0), std::move(args)});
}

}  // namespace

// The forged result 0.3 s after B accepts: before the signal, with no finish reported.
TEST(MabarDuelRun, DISABLED_AHostileArbitersResultBeforeTheSignalSettlesAsANoContest) {
    using zup::NetValue;
    duelWasitCurang(
        "zup-duel-wasit-b",
        [](HostilePeer& h, GameProcess&) {
            h.serviceFor(300);
            kirimSemua(h, "RPC_DuelEnded", {NetValue(int32_t(1)), NetValue(int32_t(2)), NetValue(1.0f), NetValue(2.0f)});
        },
        {"[DuelManager] 🛡️ Hasil dari DUELA tidak cocok (sebelum GO) → no-contest."});
}

// After the signal the arbiter reports its own finish at 5.2 s, a time no bike of the game rides the
// strip in but above the floor of an imagined bike twice as strong, and names it in its result.
TEST(MabarDuelRun, DISABLED_AHostileArbitersFinishJustAboveTheOldFloorSettlesAsANoContest) {
    using zup::NetValue;
    duelWasitCurang(
        "zup-duel-wasit-cepat-b",
        [](HostilePeer& h, GameProcess&) {
            // The signal is 5.5 s after the start B sent when it accepted.
            h.serviceFor(5500 + 5200);
            kirimSemua(h, "RPC_ReportFinish", {NetValue(int32_t(1)), NetValue(5.2f)});
            h.serviceFor(200);
            kirimSemua(h, "RPC_DuelEnded", {NetValue(int32_t(1)), NetValue(int32_t(2)), NetValue(5.2f), NetValue(6.2f)});
        },
        {"[DuelManager] 🛡️ Tolak lapor finish DUELA 5.", "s, tidak masuk akal).",
         "[DuelManager] 🛡️ Hasil dari DUELA tidak cocok (pemenang belum finish) → no-contest."});
}
