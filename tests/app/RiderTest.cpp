#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"

using namespace zup::test;

namespace {

struct Sample {
    float speed, lean, tuck, gap;
};

std::vector<Sample> samples(const std::string& text) {
    const std::regex line(R"(\[Rider\] speed ([0-9.]+) km/h lean (-?[0-9.]+) tuck ([0-9.]+) grip gap (-?[0-9.]+) cm)");
    std::vector<Sample> out;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        out.push_back({std::stof((*it)[1]), std::stof((*it)[2]), std::stof((*it)[3]), std::stof((*it)[4])});
    return out;
}

}  // namespace

// From the splash into the riding scene on the shipped starter bike: the rider's rig is
// ready, tucks with speed, leans into the left turn and keeps the hands on the grips.
TEST(RiderRun, TheRiderLeansAndTucksWithHandsOnTheGrips) {
    const auto dir = freshDir("zup-rider-ride-");
    const std::string shot = (dir / "shot.png").string();
    int rc = -1;
    const std::string text = runScript("rider-ride.txt", dir, {"--screenshot", shot, "--size", "480x270"}, &rc);
    EXPECT_EQ(rc, 0);
    expectInOrder(text, {"[Scene] loaded SCENEGAMEPLAY", "[Rider] rig ready BEAT", "[Rider] speed"});
    const auto s = samples(text);
    ASSERT_GE(s.size(), 10u);
    float fastest = 0, tuck = 0, lean = 0;
    for (const Sample& x : s) {
        EXPECT_GE(x.gap, 0) << "the hands were measured";
        EXPECT_LT(x.gap, 1.0f) << "hands within a centimetre of the grips at " << x.speed << " km/h";
        fastest = std::max(fastest, x.speed);
        tuck = std::max(tuck, x.tuck);
        lean = std::max(lean, std::abs(x.lean));
    }
    EXPECT_GT(fastest, 50);
    EXPECT_GT(tuck, 0.5f);
    EXPECT_GT(lean, 5) << "the left turn leans the bike and its rider";
    EXPECT_EQ(text.find("[RagdollActivator] crash"), std::string::npos);
    // The arms-down correction leaves the arms the bar holds alone.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(\[Rider\] lengan f\d+ KI:ik KA:ik)")));
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

// Over the kicker ramp (no crash), into the wall, reset, back off, into the wall again: the
// second crash takes the spare ragdoll returned by the respawn.
TEST(RiderRun, AWallCrashThrowsTheRiderOffAndTheResetBringsTheBikeBack) {
    const auto dir = freshDir("zup-rider-crash-");
    const std::string shot = (dir / "shot.png").string();
    int rc = -1;
    const std::string text = runScript("rider-crash.txt", dir, {"--screenshot", shot, "--size", "480x270"}, &rc);
    EXPECT_EQ(rc, 0);
    // The crash camera orbits the thrown rider and hands back on the respawn.
    expectInOrder(text, {"[Rider] rig ready BEAT", "[RagdollActivator] crash: speed change", "rider thrown off",
                         "[KameraJatuh] mulai", "[RagdollActivator] respawn at", "[KameraJatuh] selesai",
                         "[RagdollActivator] crash: speed change", "rider thrown off", "[KameraJatuh] mulai"});
    const auto s = samples(text);
    float fastest = 0;
    for (const Sample& x : s) fastest = std::max(fastest, x.speed);
    EXPECT_GT(fastest, 36) << "at the wall faster than the crash threshold";
    // One respawn, two crashes; the kicker's landing crashed nothing.
    EXPECT_EQ(text.find("[RagdollActivator] crash", text.find("[RagdollActivator] crash") + 1),
              text.find("[RagdollActivator] crash", text.find("[RagdollActivator] respawn")));
    EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << "every tap found its button";
    // Both throws wear the look the rider was dressed in, not the bare figure's.
    zup::PreferenceStore prefs(dir / "data" / "preferences.dat");
    const std::string helm = prefs.getString("EQUIPPED_Helm"), atasan = prefs.getString("EQUIPPED_Atasan");
    EXPECT_EQ(helm, "HELM_RACING");
    EXPECT_EQ(atasan, "ATASAN_RACING");
    const std::string memakai = "[RagdollActivator] ragdoll memakai Helm=" + helm + " Atasan=" + atasan;
    // Either throw may take the ready spare figure, depending on how long the ride ran.
    expectInOrder(text, {"rider thrown off", memakai.c_str(), "rider thrown off", memakai.c_str()});
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

namespace {

// RESET MOTOR after a crash into the crash lane's wall, then GAS alone for two seconds: the bike
// neither crashes again nor stays against the wall.
void expectResetBikeRidesAway(const char* script) {
    const auto dir = freshDir("zup-reset-gas-");
    int rc = -1;
    const std::string text = runScript(script, dir, {"--size", "480x270"}, &rc);
    ASSERT_EQ(rc, 0) << text;
    EXPECT_EQ(text.find("[Script] wait for"), std::string::npos) << text;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex(R"(\[RagdollActivator\] respawn at (-?[0-9.]+), -?[0-9.]+, (-?[0-9.]+))")))
        << text;
    const double x0 = std::stod(m[1]), z0 = std::stod(m[2]);
    const std::string after = m.suffix();
    EXPECT_EQ(after.find("[RagdollActivator] crash"), std::string::npos) << "not back into the wall\n" << after;
    ASSERT_TRUE(std::regex_search(after, m, std::regex(R"(\[Ride\] ridden [0-9.]+ m, bike at \((-?[0-9.]+), (-?[0-9.]+)\))")))
        << after;
    // Two seconds of GAS from rest take a free bike well over ten metres.
    EXPECT_GT(std::hypot(std::stod(m[1]) - x0, std::stod(m[2]) - z0), 10.0) << after;
    std::filesystem::remove_all(dir);
}

}  // namespace

// Nose against the wall: the bike comes back turned off it, not where GAS only pushes it in.
TEST(RiderRun, AfterAWallCrashTheResetBikeRidesAwayOnGasAlone) { expectResetBikeRidesAway("reset-gas.txt"); }

// The wreck at rest diagonally before the wall, nothing straight ahead of it but its front corner
// at the wall: the reset bike is turned and set clear of it.
TEST(RiderRun, AfterACrashDiagonallyBeforeTheWallTheResetBikeRidesAwayOnGasAlone) {
    expectResetBikeRidesAway("reset-gas-diagonal.txt");
}

// The wreck at rest diagonally against the lane's barrier, its side and front corner at it: the
// reset bike stands where its whole body is clear of the barrier along the way it rides.
TEST(RiderRun, AfterACrashDiagonallyAgainstTheLaneBarrierTheResetBikeRidesAwayOnGasAlone) {
    expectResetBikeRidesAway("reset-gas-barrier.txt");
}

// The wreck at rest along the wall, the ride's heading at the crash into it: the reset bike stands
// clear of the wall and rides off on its new heading, not the crash's.
TEST(RiderRun, AfterACrashAlongTheWallTheResetBikeRidesAwayOnItsNewHeading) {
    expectResetBikeRidesAway("reset-gas-along.txt");
}

// In the lobby the handlebar chip's tool opens the grip editor; a press low on the height
// slider lowers the bar, going back saves it, and the ridden bike applies it: the rider's back
// and hips follow the grips.
TEST(RiderRun, ALoweredBarIsSavedAndTheRiderBendsToItWhenRiding) {
    const auto dir = freshDir("zup-grip-editor-");
    int rc = -1;
    const std::string text = runScript("grip-editor.txt", dir, {}, &rc);
    EXPECT_EQ(rc, 0);
    expectInOrder(text, {"[Scene] loaded SCENEBARU", "💾 Stang Offset Saved: Y=-0.0", "[Scene] loaded SCENEGAMEPLAY",
                         "[SteeringLoader] BEAT offset applied Y=-0.0", "[SteeringLoader] grips moved", "[Rider] rig ready BEAT"});
    const std::regex moved(R"(\[SteeringLoader\] grips moved \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\): back \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\), hips \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch m;
    const std::string ride = text.substr(text.find("offset applied"));
    ASSERT_TRUE(std::regex_search(ride, m, moved));
    const float gripDown = std::stof(m[2]), backDown = std::stof(m[5]), hipDown = std::stof(m[8]);
    EXPECT_LT(gripDown, -0.05f);
    EXPECT_NEAR(backDown, 0.4f * gripDown, 0.002f);
    EXPECT_NEAR(hipDown, 0.12f * gripDown, 0.002f);
    // The bent back also leans toward the bar: a horizontal shift of about half the drop.
    const float forward = std::hypot(std::stof(m[4]), std::stof(m[6]));
    EXPECT_GT(forward, 0.3f * -gripDown);
    const auto file = dir / "data" / "steering_BEAT.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(readText(file).rfind("{\"offsetY\":-0.0", 0), 0u);
    std::filesystem::remove_all(dir);
}

// Riding with the position switch (pressed twice), the rev button (held) and the pose panel: a tap selects "Santai", the hold button holds the low pose only
// while the finger is down, and "Superman" lights its button with the panel still open.
TEST(RiderRun, ThePosePanelSelectsTogglesAndHoldsPoses) {
    const auto dir = freshDir("zup-rider-poses-");
    const std::string shot = (dir / "shot.png").string();
    int rc = -1;
    const std::string text = runScript("rider-poses.txt", dir, {"--screenshot", shot, "--size", "480x270"}, &rc);
    EXPECT_EQ(rc, 0);
    const size_t ride = text.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(ride, std::string::npos);
    // The library's poses have taken the presets over: each button's preset reaches its library
    // pose, whose code goes to the bike's hub (which sends it once the bike is in a room).
    expectInOrder(text.substr(ride), {"[BikerPoseSystem] [Pengendara] Local registered",
                                      "[SistemPoseMotor] [Pengendara] ambil alih pose lama; motor Beat, ukuran 0.",
                                      "[ToggleAndSwitchObjects] Pos Duduk", "[ToggleAndSwitchObjects] Pos Balap",
                                      "[ToggleAndSwitchObjects] rev sound on", "[ToggleAndSwitchObjects] rev sound off",
                                      "[SistemPoseMotor] kode 101 ke hub", "[SistemPoseMotor] kode 102 ke hub",
                                      "[SistemPoseMotor] kode -1 ke hub", "[SistemPoseMotor] kode 100 ke hub"});
    EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << "every tap and hold found its button";
    EXPECT_EQ(text.find("tidak ditemukan di BPS"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

// Off the circuit's track across the grass into the barrier: the thrown rider wears the rider's
// look and the crash camera follows the body (the picture shows the whole body, not a helmet and shoes).
TEST(RiderRun, ACrashOnTheCircuitsGrassThrowsTheWholeDressedBody) {
    const auto dir = freshDir("zup-crash-sirkuit-");
    const std::string shot = (dir / "shot.png").string();
    int rc = -1;
    const std::string text = runScript("crash-sirkuit-rumput.txt", dir, {"--screenshot", shot, "--size", "640x360"}, &rc);
    EXPECT_EQ(rc, 0);
    expectInOrder(text, {"[Scene] loaded", "[RagdollActivator] crash: speed change", "rider thrown off",
                         "[RagdollActivator] ragdoll memakai Helm=HELM_STD Atasan=ATASAN_STD", "[KameraJatuh] mulai"});
    EXPECT_EQ(text.find("[RagdollActivator] respawn"), std::string::npos);
    EXPECT_EQ(text.find("no shaped piece"), std::string::npos);
    EXPECT_EQ(text.find("[InputScript]"), std::string::npos) << "every tap found its button";
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}
