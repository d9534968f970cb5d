// The gallon job in the running game: the autopilot laps onto free ride's start
// straight, through the depot and the three destinations, the drawn one takes
// the gallon, the day's claim is stored and the coins rise by the reward.
#include <gtest/gtest.h>

#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/text/Clock.h"
#include "platform/text/Culture.h"
#include "platform/text/DateFormat.h"

using namespace zup::test;

namespace {

std::string angka(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

}  // namespace

TEST(GalonRun, TheDepotLoadsAGallonAndTheDrawnDestinationPaysAMillion) {
    const auto dir = freshDir("zup-galon-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("galon.txt", dir,
                                      {"--size", "640x360", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                       teks.string(), "--screenshot", (dir / "selesai.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"🚚 [Galon] Galon dimuat, tujuan GalonTujuan", "🚚 [Galon] Trip 1/10, +1000000"});
    // The gallon's payment is the money manager's last line before the trip's (a parcel may pay on the lap too).
    const size_t trip = log.find("🚚 [Galon] Trip 1/10");
    ASSERT_NE(trip, std::string::npos) << log;
    const std::string sebelum = log.substr(0, trip);
    const std::regex garisBayar(R"(\[EconomyManager\] \+([0-9.,]+) \| Total: ([0-9.,]+))");
    std::smatch bayar;
    for (auto it = std::sregex_iterator(sebelum.begin(), sebelum.end(), garisBayar); it != std::sregex_iterator(); ++it)
        bayar = *it;
    ASSERT_FALSE(bayar.empty()) << log;
    EXPECT_EQ(angka(bayar[1]), "1000000");
    const std::string hari = zup::DateFormat::format(zup::Clock::current()->localNow(), "yyyy-MM-dd", zup::Culture::invariant());
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(prefs.getString("KERJAAN_GALON_CLAIM", ""), hari + "|1");
    EXPECT_EQ(prefs.getString("PLAYER_MONEY"), angka(bayar[2]));
    const std::string layar = readText(teks);
    EXPECT_NE(layar.find("TERKIRIM!"), std::string::npos) << layar;
    EXPECT_NE(layar.find("Sisa 9x lagi hari ini."), std::string::npos) << layar;
    EXPECT_TRUE(std::filesystem::exists(dir / "tanda" / "dimuat-640x360.png"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// Two players in real time against the server: its own ctest entry, out of the sanitizer run.
TEST(GalonRun, DISABLED_TheOtherPlayerSeesTheGallonOnTheCarriersBikeUntilHeGetsOff) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-galon-room-a"), dirB = freshDir("zup-galon-room-b");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    GameProcess a(pemain("galon-a.txt", dirA), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("galon-b.txt", dirB);
        args.insert(args.end(), {"--mark-shots", (dirB / "tanda").string(), "--size", "960x540"});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(150000), 0) << b.log();
    EXPECT_EQ(a.wait(60000), 0) << a.log();
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "🛡️ [NETWORK] Motor musuh (", "🚚 [Galon] Galon dimuat",
                         "🚚 [Galon] Turun motor, antar batal"});
    expectInOrder(logB, {"[Scene] loaded InGameMabar", "🚚 [Galon] galon di motor pemain",
                         "🚚 [Galon] galon dilepas dari motor pemain"});
    // B carried nothing itself: the gallon it showed was A's.
    EXPECT_EQ(logB.find("🚚 [Galon] Galon dimuat"), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / "galon-960x540.png"));
    EXPECT_TRUE(std::filesystem::exists(dirB / "tanda" / "lepas-960x540.png"));
    if (std::getenv("ZUP_KEEP_RUN") == nullptr && !HasFailure())
        for (const auto& d : {dirA, dirB}) std::filesystem::remove_all(d);
}
