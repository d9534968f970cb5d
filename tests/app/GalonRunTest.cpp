// The gallon job in the running game: from free ride's start the throttle and a short turn
// left before the loop's first bend ride into the depot, which stands off the start
// straight; the gallon goes on, and the drawn destination lies across the map, so nothing
// is paid on the way.
#include <gtest/gtest.h>

#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

TEST(GalonRun, RidingFromTheStartOffTheStraightPastTheFirstBendLoadsAGallonAtTheDepot) {
    const auto dir = freshDir("zup-galon-");
    const auto teks = dir / "teks.txt";
    int rc = -1;
    const std::string log = runScript("galon.txt", dir,
                                      {"--size", "640x360", "--mark-shots", (dir / "tanda").string(), "--ui-texts",
                                       teks.string(), "--screenshot", (dir / "selesai.png").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    const std::regex dimuat(R"(\[Ride\] speed [0-9.]+ m/s, gear -?[0-9]+, at \((-?[0-9.]+), (-?[0-9.]+)\))");
    const size_t muat = log.find("🚚 [Galon] Galon dimuat, tujuan GalonTujuan");
    ASSERT_NE(muat, std::string::npos) << log;
    // The last position logged before the load is past the loop's first bend, off the start straight.
    const std::string sebelum = log.substr(0, muat);
    std::smatch di;
    for (auto it = std::sregex_iterator(sebelum.begin(), sebelum.end(), dimuat); it != std::sregex_iterator(); ++it) di = *it;
    ASSERT_FALSE(di.empty()) << log;
    EXPECT_GT(std::stof(di[1]), 90.0f) << di[0];
    EXPECT_GT(std::stof(di[2]), -40.0f) << di[0];
    EXPECT_EQ(log.find("🚚 [Galon] Trip"), std::string::npos) << log;
    zup::PreferenceStore prefs(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
    EXPECT_EQ(prefs.getString("KERJAAN_GALON_CLAIM", ""), "");
    const std::string layar = readText(teks);
    EXPECT_NE(layar.find("Galon dimuat!"), std::string::npos) << layar;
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
