// A creator race laid out in a room and raced, between two game processes on the real room
// server: A (a creator on the makers' list, read from a loopback file host) places the start
// light, the finish line and the timer board with the creator tool, starts the race with
// /start and rides through the finish; B only watches. Both count down, A's three objects
// reach B, and both boards stop at the same time. Then three players, A with the gallon job's
// jug on board.
#include <gtest/gtest.h>

#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/LoopbackServer.h"

using namespace zup::test;

namespace {

// The timer board's time as the screen shows it, or empty.
std::string waktuPapan(const std::filesystem::path& teks) {
    for (const ShownText& t : shownTexts(teks))
        if (t.path.find("RaceTimerHUD") != std::string::npos && t.path.find("TeksWaktu") != std::string::npos) return t.text;
    return {};
}

// A creator's player code, from a first start that only reaches the lobby.
std::string kodeKreator(const std::filesystem::path& dir) {
    int rc = -1;
    runScript("kreator-kode.txt", dir, {}, &rc);
    EXPECT_EQ(rc, 0);
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    return prefs.getString("MY_PLAYER_CODE", "");
}

// The makers' list naming the creator on a loopback file host, the real room server, and the
// arguments each player runs with.
struct RuangKreator {
    LoopbackServer host;
    ServerProcess server{std::vector<std::string>{"--port", "0", "--app-id", "zup-server-1", "--region", "asia"}};

    bool siap(const std::string& kode) {
        host.routes().Get("/CREATORLIST", [kode](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"creators\":[{\"id\":\"" + kode + "\"}]}", "text/plain");
        });
        return host.start() && server.port() > 0;
    }
    std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, bool cekUi) {
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--pace", "--size", "1280x720", "--setting",
                                      "mabar=127.0.0.1:" + std::to_string(server.port()), "--setting",
                                      "berkas=" + host.url("/"), "--script", dataFile(script), "--data-dir", dir.string(),
                                      "--mark-shots", (dir / "tanda").string(), "--ui-texts", (dir / "teks.txt").string()};
        if (cekUi) args.push_back("--check-ui");
        return args;
    }
};

}  // namespace

// Two players in real time against the server: its own ctest entry.
TEST(BalapanKreatorRun, DISABLED_ACreatorLaysOutARaceThatBothPlayersCountDownAndTimeAlike) {
    const auto dirA = freshDir("zup-balapan-kreator-a"), dirB = freshDir("zup-balapan-kreator-b");
    const std::string kodeA = kodeKreator(dirA);
    ASSERT_EQ(kodeA.size(), 6u);
    RuangKreator ruang;
    ASSERT_TRUE(ruang.siap(kodeA));
    GameProcess a(ruang.pemain("balapan-kreator-a.txt", dirA, true), dirA / "log.txt");
    GameProcess b(ruang.pemain("balapan-kreator-b.txt", dirB, true), dirB / "log.txt");
    EXPECT_EQ(a.wait(240000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "🏁 [RaceCreator] FinishRace dipasang di",
                         "🏁 [RaceCreator] RaceTimerHUD dipasang di", "🏁 [RaceCreator] StartRace dipasang di"});
    for (const char* n : {"StartRace", "FinishRace", "RaceTimerHUD"})
        EXPECT_NE(logB.find(std::string("[RaceCreator] dari jaringan: ") + n), std::string::npos) << n;
    EXPECT_EQ(logA.find("[RaceCreator] dari jaringan"), std::string::npos);
    for (const std::string* log : {&logA, &logB}) {
        expectInOrder(*log, {"⚡ Race dimulai oleh <b>BALAPA</b>", "[MabarRaceCountdown] 3", "[MabarRaceCountdown] 2",
                             "[MabarRaceCountdown] 1", "[MabarRaceCountdown] GO", "[RaceTimer] berhenti di "});
        EXPECT_EQ(log->find("[Script] wait for"), std::string::npos) << *log;
        EXPECT_EQ(log->find("no UI object"), std::string::npos) << *log;
        EXPECT_EQ(log->find("RPC_Arm"), std::string::npos) << *log;
        // The ride off the start and the race take no parcel or gallon job on the way.
        EXPECT_EQ(log->find("[DeliveryManager] Delivery started!"), std::string::npos) << *log;
        EXPECT_EQ(log->find("🚚 [Galon] Galon dimuat"), std::string::npos) << *log;
    }
    // One stopped time on both boards, past the few seconds the ride takes.
    const std::string waktuA = waktuPapan(dirA / "teks.txt"), waktuB = waktuPapan(dirB / "teks.txt");
    EXPECT_EQ(waktuA, waktuB);
    EXPECT_NE(waktuA, "");
    EXPECT_NE(waktuA, "00:00.00");
    // The tool's panel and its placement controls at three sizes: labels whole, controls apart.
    for (const char* tanda : {"panel", "hantu"})
        for (const char* ukuran : {"960x540", "1280x720", "1920x1080"})
            EXPECT_NE(logA.find(std::string("[UiCheck] ") + tanda + " " + ukuran + ": 0 faults"), std::string::npos)
                << tanda << " " << ukuran;
    for (const char* tanda : {"panel", "hantu", "balapan", "waktu"})
        EXPECT_TRUE(std::filesystem::exists(dirA / "tanda" / (std::string(tanda) + "-1280x720.png"))) << tanda;
    ruang.host.stop();
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// Two players: the creator lays out the race and stays; the other rider rides through the finish
// on GO, and both boards stop at his time.
TEST(BalapanKreatorRun, DISABLED_TheCreatorStaysWhileTheOtherRiderFinishesAndBothBoardsStop) {
    const auto dirA = freshDir("zup-balapan-diam-a"), dirB = freshDir("zup-balapan-jalan-b");
    const std::string kodeA = kodeKreator(dirA);
    ASSERT_EQ(kodeA.size(), 6u);
    RuangKreator ruang;
    ASSERT_TRUE(ruang.siap(kodeA));
    GameProcess a(ruang.pemain("balapan-kreator-diam-a.txt", dirA, false), dirA / "log.txt");
    GameProcess b(ruang.pemain("balapan-kreator-jalan-b.txt", dirB, false), dirB / "log.txt");
    EXPECT_EQ(a.wait(240000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    const std::string logA = a.log(), logB = b.log();
    for (const std::string* log : {&logA, &logB}) {
        expectInOrder(*log, {"⚡ Race dimulai oleh <b>BALAPA</b>", "[MabarRaceCountdown] GO", "[RaceTimer] berhenti di "});
        EXPECT_EQ(log->find("[Script] wait for"), std::string::npos) << *log;
        EXPECT_EQ(log->find("RPC_Stop"), std::string::npos) << *log;
    }
    // A saw B's bike cross its own finish before it took B's stop.
    expectInOrder(logA, {"[MabarRaceCountdown] GO", "[RaceTimer] aktor #", "[RaceTimer] berhenti di "});
    const std::string waktuB = lineAfter(logB, "[RaceTimer] berhenti di ");
    EXPECT_NE(waktuB, "");
    EXPECT_NE(waktuB, "00:00.00");
    EXPECT_EQ(lineAfter(logA, "[RaceTimer] berhenti di "), waktuB);
    EXPECT_EQ(waktuPapan(dirA / "teks.txt"), waktuB);
    ruang.host.stop();
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}

// Three players: A loads a gallon at the depot, takes the parcel job, lays out the race where it
// took it and rides through the finish with both on board; B and C watch. Every board stops at A's
// time.
TEST(BalapanKreatorRun, DISABLED_ARiderCarryingAGallonStopsEveryBoardOfThreePlayers) {
    const auto dirA = freshDir("zup-balapan-galon-a"), dirB = freshDir("zup-balapan-galon-b"),
               dirC = freshDir("zup-balapan-galon-c");
    const std::string kodeA = kodeKreator(dirA);
    ASSERT_EQ(kodeA.size(), 6u);
    RuangKreator ruang;
    ASSERT_TRUE(ruang.siap(kodeA));
    // A's layout is checked every fifth frame from its first mark to the end of the race.
    std::vector<std::string> argsA = ruang.pemain("balapan-galon-a.txt", dirA, true);
    argsA.insert(argsA.end(), {"--check-ui-every", "5"});
    GameProcess a(argsA, dirA / "log.txt");
    GameProcess b(ruang.pemain("balapan-galon-b.txt", dirB, false), dirB / "log.txt");
    GameProcess c(ruang.pemain("balapan-galon-c.txt", dirC, false), dirC / "log.txt");
    EXPECT_EQ(a.wait(300000), 0) << a.log();
    EXPECT_EQ(b.wait(60000), 0) << b.log();
    EXPECT_EQ(c.wait(60000), 0) << c.log();
    const std::string logA = a.log(), logB = b.log(), logC = c.log();
    expectInOrder(logA, {"🚚 [Galon] Galon dimuat", "[DeliveryManager] Delivery started!", "⚡ Race dimulai oleh <b>BALAPA</b>",
                         "[MabarRaceCountdown] GO", "[RaceTimer] berhenti di "});
    EXPECT_EQ(logA.find("🚚 [Galon] Trip "), std::string::npos) << "the gallon was still on board";
    EXPECT_GT(logA.find("[DeliveryManager] Delivery complete"), logA.find("[RaceTimer] berhenti di "))
        << "the parcel was still on board";
    EXPECT_EQ(logA.find("antar batal"), std::string::npos);
    for (const std::string* log : {&logA, &logB, &logC}) {
        expectInOrder(*log, {"⚡ Race dimulai oleh <b>BALAPA</b>", "[MabarRaceCountdown] GO", "[RaceTimer] berhenti di "});
        EXPECT_EQ(log->find("[Script] wait for"), std::string::npos) << *log;
        EXPECT_EQ(log->find("RPC_Stop"), std::string::npos) << *log;
    }
    // A's board shows its stop; B's and C's stopped at the same time (A leaves when its run ends,
    // taking its board with it, so theirs is read from their logs).
    const std::string waktuA = waktuPapan(dirA / "teks.txt");
    EXPECT_NE(waktuA, "");
    EXPECT_NE(waktuA, "00:00.00");
    for (const std::string* log : {&logA, &logB, &logC}) EXPECT_EQ(lineAfter(*log, "[RaceTimer] berhenti di "), waktuA);
    // Nothing on A's screen covered anything else at any checked frame: the parcel panel, the
    // player list, the creator tool, the countdown and the race.
    std::smatch n;
    ASSERT_TRUE(std::regex_search(logA, n, std::regex("\\[UiCheck\\] every 5 frames 1280x720: ([0-9]+) checks"))) << logA;
    EXPECT_GT(std::stoi(n[1]), 100);
    for (const char* tanda : {"laci", "daftar"})
        EXPECT_NE(logA.find(std::string("[UiCheck] ") + tanda + " 1280x720: 0 faults"), std::string::npos) << tanda;
    for (size_t at = 0; (at = logA.find("[UiCheck] ", at)) != std::string::npos; ++at) {
        const std::string baris = logA.substr(at, logA.find('\n', at) - at);
        EXPECT_NE(baris.find(" 0 faults"), std::string::npos) << baris;
    }
    ruang.host.stop();
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB, dirC}) std::filesystem::remove_all(d);
}
