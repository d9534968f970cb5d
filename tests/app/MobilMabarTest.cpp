// Another player's car in a room through the real room server on loopback: A calls his
// pickup (roof rack, paint, livery), drives it with his bike on its bed, and B sees it all
// and hears its engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "MixTone.h"
#include "platform/audio/AudioClip.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

// Paint and parts cost more than a fresh player's coins.
std::filesystem::path siapkan(const std::string& awalan) {
    const auto dir = freshDir(awalan);
    const auto data = zup::AppFolders(dir).folderPath(zup::AppFolder::Data);
    std::filesystem::create_directories(data);
    zup::PreferenceStore prefs(data / "preferences.dat");
    prefs.setString("PLAYER_MONEY", "5000000");
    EXPECT_TRUE(prefs.save());
    return dir;
}

}  // namespace

TEST(MobilMabarRun, DISABLED_BSeesACarWithItsLookAndTheBikeOnItsBedDrivingOff) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = siapkan("zup-mobil-a"), dirB = siapkan("zup-mobil-b");
    const std::string shot = (dirB / "b.png").string();
    GameProcess a([&] {
        auto args = pemain("mobil-mabar-a.txt", dirA, server.port());
        args.insert(args.end(), {"--pick-image", dataFile("livery-uji.png")});
        return args;
    }(), dirA / "log.txt");
    GameProcess b([&] {
        auto args = pemain("mobil-mabar-b.txt", dirB, server.port());
        args.insert(args.end(), {"--screenshot", shot, "--audio-out", (dirB / "b.wav").string()});
        return args;
    }(), dirB / "log.txt");
    EXPECT_EQ(b.wait(200000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    for (const char* baris : {"🚗 [CarSystem] Mobil di-spawn NETWORKED (mabar): CarPrefabs/PickupZup", "MASUK mobil",
                              "diangkut ke bak"})
        EXPECT_NE(logA.find(baris), std::string::npos) << baris << "\n" << logA;
    EXPECT_NE(logB.find("🚗 [CarNetworkSetup] Mobil remote '"), std::string::npos) << logB;
    // On B's screen A's bike stands on the bed floor where A's own screen put it.
    const std::regex diBakA(R"(posisimotor=\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");
    const std::regex diBakB(R"(\[CarBedSync\] motor view \d+ di bak \(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\))");
    std::smatch ma, mb;
    ASSERT_TRUE(std::regex_search(logA, ma, diBakA)) << logA;
    ASSERT_TRUE(std::regex_search(logB, mb, diBakB)) << "the copy of A's bike never went on the bed\n" << logB;
    EXPECT_NEAR(std::stof(mb[2]), std::stof(ma[2]), 0.05f) << "the bed floor's height";
    EXPECT_EQ(logB.find("ditolak"), std::string::npos) << logB;
    EXPECT_TRUE(std::filesystem::exists(shot));
    // A's car heard on B's side: the copy's engine at its standing note (40 Hz at pitch 0.8),
    // not there in B's lobby.
    auto mix = zup::AudioClip::loadFile((dirB / "b.wav").string());
    ASSERT_TRUE(mix);
    const double akhir = mix->length();
    double mobil = 0;
    for (double t = akhir - 4; t + 0.5 <= akhir; t += 0.5) mobil = std::max(mobil, kuatNada(*mix, t, t + 0.5, 32));
    const double lobi = kuatNada(*mix, 0.5, 3.5, 32);
    EXPECT_GT(mobil, 5 * lobi + 1e-4) << mobil << " against " << lobi;
}
