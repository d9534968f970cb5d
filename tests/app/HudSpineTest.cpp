// The HUD in the running game: it installs itself in the riding scene, the
// scene's older throttle still rides the bike, and the developer key lists
// what the screen shows before and right after a rotation.
#include <gtest/gtest.h>

#include <cstdio>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using zup::test::runScript;

namespace {

// Counts the places where the text occurs, moving one character past each hit.
size_t count(const std::string& log, const std::string& what) {
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
}

// Collects the logged speeds in order. The square brackets in the format are plain characters to
// sscanf, since no percent sign stands before them. A line whose number doesn't parse is left out,
// so indices count readings, not log lines.
std::vector<float> speeds(const std::string& log) {
    std::vector<float> out;
    for (size_t at = log.find("[Ride] speed "); at != std::string::npos; at = log.find("[Ride] speed ", at + 1)) {
        float v = 0;
        if (std::sscanf(log.c_str() + at, "[Ride] speed %f", &v) == 1) out.push_back(v);
    }
    return out;
}

}  // namespace

// One run covers three things: the HUD's install line, the speed under a held throttle, and the
// screen listings at the two sizes around the rotation.
TEST(HudSpineRun, TheHudInstallsOnceTheThrottleRidesAndTheScreenListFollowsARotation) {
    const auto dir = zup::test::freshDir("zup-hud-spine-");
    std::vector<std::string> extra;
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "hud.png").string()};
    int rc = -1;
    const std::string log = runScript("hud-spine.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    // Exactly one, over the whole log: a second install, for instance after the rotation, would
    // fail here.
    EXPECT_EQ(count(log, "[HudRapi] ZupHudRapi (otomatis) di SCENEGAMEPLAY"), 1u) << log;
    const auto v = speeds(log);
    // Guards the use of v[2] below; fewer than three readings end the test instead of reading past
    // the vector.
    ASSERT_GE(v.size(), 3u) << log;
    EXPECT_GT(v[2], v[0] + 5) << "the held throttle speeds the bike up";

    const size_t first = log.find("[HudRapi] TesDaftarTampil: layar 1280x720");
    // Both listings begin with the same tag, so the size in the text tells them apart. The safe
    // area is part of the match too, and must cover the full 1080 x 1920 after the turn.
    const size_t second = log.find("[HudRapi] TesDaftarTampil: layar 1080x1920, aman (0, 0, 1080 x 1920), U 1080");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    const std::string line = log.substr(first, log.find('\n', first) - first);
    for (const char* control : {"Accelerate", "Brake", "Steer Left", "Steer Right", "Handbrake", "Wheelie"})
        EXPECT_NE(line.find(control), std::string::npos) << control << " in " << line;
    if (picture) EXPECT_TRUE(std::filesystem::exists(dir / "hud.png"));
    std::filesystem::remove_all(dir);
}

// Two runs share the folder: the first checks what is listed in the riding scene, the second
// leaves the ride and follows the scene loads.
TEST(HudArrangeRun, TheRidingHudStandsInItsSlotsAndKeluarLeavesTheRide) {
    const auto dir = zup::test::freshDir("zup-hud-arrange-");
    int rc = -1;
    const std::string log = runScript("hud-arrange.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t list = log.find("[HudRapi] TesDaftarTampil: layar 1280x720");
    ASSERT_NE(list, std::string::npos) << log;
    const std::string line = log.substr(list, log.find('\n', list) - list);
    // The corner buttons are on screen; the fitment button is hidden, not removed.
    EXPECT_NE(line.find("BtnLainnya"), std::string::npos) << line;
    // The comma matters in the next check. An entry "Fitment (2)," does not contain "Fitment,", so
    // the two buttons can be told apart although their names begin alike.
    EXPECT_NE(line.find("Fitment (2)"), std::string::npos) << line;
    EXPECT_EQ(line.find("Fitment,"), std::string::npos) << line;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;

    const std::string exit = runScript("hud-keluar.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << exit;
    const size_t ride = exit.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(ride, std::string::npos) << exit;
    // The search starts at the riding scene's load, so a SCENEBARU loaded on the way in doesn't
    // count as having left the ride.
    EXPECT_NE(exit.find("[Scene] loaded SCENEBARU", ride), std::string::npos) << exit;
    std::filesystem::remove_all(dir);
}

// Writes the layout itself before the game starts, so it tests loading without depending on the
// editor.
TEST(HudLayoutRun, ASavedRidingLayoutHidesItsControlInTheRidingScene) {
    const auto dir = zup::test::freshDir("zup-hud-layout-");
    {
        zup::PreferenceStore store(dir / "data" / "preferences.dat");
        // Both controls get the same four values, one line each with tabs between the fields. The
        // different outcome below therefore comes from the controls: Wheelie disappears, while
        // GAS, listed as Accelerate, stays.
        store.setString("ZUP_TATATOMBOL_NAIK", "WHEELIE\t0\t0\t0\t1\nGAS\t0\t0\t0\t1");
        // Fatal, because without the file on disk the run would show the default layout. The block
        // then ends the store's life before the game opens the same file.
        ASSERT_TRUE(store.save());
    }
    int rc = -1;
    const std::string log = runScript("hud-layout-saved.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t list = log.find("[HudRapi] TesDaftarTampil:");
    ASSERT_NE(list, std::string::npos) << log;
    const std::string line = log.substr(list, log.find('\n', list) - list);
    EXPECT_EQ(line.find("Wheelie"), std::string::npos) << line;
    EXPECT_NE(line.find("Accelerate"), std::string::npos) << "a locked control stays: " << line;
    std::filesystem::remove_all(dir);
}
