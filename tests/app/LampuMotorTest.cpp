// The bike's lamps in the running game: the speedometer box's buttons switch
// them and step the strip, the switches and pattern are kept for the next run,
// and in a room the other player sees the owner's lamps.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "platform/fs/AppFolders.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

zup::PreferenceStore prefsOf(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

}  // namespace

TEST(LampuMotorRun, TheBoxSwitchesTheLampsAndStepsTheStripAndTheNextRunKeepsThem) {
    const auto dir = freshDir("zup-lampu-motor-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "lampu.png").string()};
    int rc = -1;
    const std::string log = runScript("lampu-motor.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    expectInOrder(log, {"[MotorLight] BEAT: 8 lampu, 9 segmen", "[MotorLight] BEAT: lampu utama nyala, kolong mati",
                        "[MotorLight] Kolong nyala", "[MotorLight] LampuUtama mati", "[MotorLight] Hazard nyala",
                        "[MotorLight] Pola kolong: 2. Chase Backward", "[MotorLight] Pola kolong: 3. Meteor Forward"});
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    {
        zup::PreferenceStore p = prefsOf(dir);
        EXPECT_EQ(p.getInt("LIGHT_Kolong", -1), 1);
        EXPECT_EQ(p.getInt("LIGHT_Headlight", -1), 0);
        EXPECT_EQ(p.getInt("KOLONG_Pattern", -1), 2);
    }
    if (picture) {
        EXPECT_TRUE(std::filesystem::exists(dir / "lampu.png"));
    }

    const std::string lagi = runScript("lampu-motor-ulang.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << lagi;
    EXPECT_NE(lagi.find("[MotorLight] BEAT: lampu utama mati, kolong nyala"), std::string::npos) << lagi;
    std::filesystem::remove_all(dir);
}

namespace {

std::vector<std::string> pemain(const std::string& script, const std::filesystem::path& dir, int port) {
    return {"--headless", "--fixed-dt", "0.02", "--pace", "--setting", "mabar=127.0.0.1:" + std::to_string(port),
            "--script", dataFile(script), "--data-dir", dir.string()};
}

}  // namespace

// Real time (the room server): its own ctest entry, labelled long.
TEST(LampuMabarRun, DISABLED_TheOtherPlayerSeesTheOwnersUnderglowHazardAndBrake) {
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-lampu-mabar-a"), dirB = freshDir("zup-lampu-mabar-b");
    GameProcess a(pemain("lampu-mabar-a.txt", dirA, server.port()), dirA / "log.txt");
    auto argsB = pemain("lampu-mabar-b.txt", dirB, server.port());
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) argsB.insert(argsB.end(), {"--screenshot", (dirB / "b.png").string()});
    GameProcess b(argsB, dirB / "log.txt");
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    expectInOrder(logA, {"[Scene] loaded InGameMabar", "[MotorLight] Kolong nyala", "[MotorLight] Hazard nyala"});
    // Headlight, underglow, both signals (the hazard) and the brake: 0x1F.
    EXPECT_NE(logB.find("dari room: lampu 0x1F"), std::string::npos) << logB;
    EXPECT_EQ(logB.find("[MotorLight] Kolong nyala"), std::string::npos) << "B switched nothing";
}
