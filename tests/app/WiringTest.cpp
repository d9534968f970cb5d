// Scripted runs from the splash that prove each subsystem's work happens in
// the running game: a missing install or wiring fails one of these.

#include <gtest/gtest.h>

#include "GameRun.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

namespace fs = std::filesystem;

// Gives each test a directory named after it. The game's data lies in its "data" folder and is
// kept between the runs of one test, so a second play acts as a restart with the saves of the
// first. GoogleTest builds a new fixture for each test, so the log count starts at 0 again.
class Wiring : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshDir("zup-wiring-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-");
    }
    // Runs after a failed ASSERT as well. The logs are deleted here, which is why the checks print
    // the log text in their messages.
    void TearDown() override { fs::remove_all(dir); }

    /// Runs a script of tests/app/data with a fresh log; returns the log text.
    std::string play(const std::string& script, const std::string& shot = {}) {
        // The counter goes up after use, giving log-0.txt, then log-1.txt, so a restart does not
        // write over the earlier log.
        const fs::path log = dir / ("log-" + std::to_string(runs++) + ".txt");
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--size", "640x360", "--script",
                                      dataFile(script), "--log", log.string(),
                                      "--data-dir", (dir / "data").string()};
        // Tries out a small rendering device first and asks for the picture only where one can be
        // made. On a machine without one the script is still played and its log checked.
        if (!shot.empty() && zup::RenderDevice::createHeadless(16, 16)) {
            args.push_back("--screenshot");
            args.push_back((dir / shot).string());
        }
        // EXPECT rather than ASSERT: a bad exit code is recorded, and the log still goes back to
        // the caller. ASSERT could not be used here anyway, as it needs a function that returns
        // void.
        EXPECT_EQ(runGame(args), 0) << script;
        return readText(log);
    }

    fs::path dir;
    int runs = 0;
};

// One speed report of the log: speed in metres per second, the gear, and the position on the x and
// z axes.
struct Sample {
    float speed;
    int gear;
    float x, z;
};

std::vector<Sample> speedLines(const std::string& log) {
    std::vector<Sample> out;
    // Each search starts one character past the last find, so the same report is not met twice.
    for (size_t at = log.find("[Ride] speed "); at != std::string::npos; at = log.find("[Ride] speed ", at + 1)) {
        Sample s{};
        // sscanf returns how many values it read, and a line cut short gives fewer than 4 and is
        // dropped. "[Ride] speed 7.5 m/s, gear 2, at (3.0, 40.0)" becomes {7.5, 2, 3, 40}.
        if (std::sscanf(log.c_str() + at, "[Ride] speed %f m/s, gear %d, at (%f, %f)", &s.speed, &s.gear, &s.x, &s.z) == 4)
            out.push_back(s);
    }
    return out;
}

}  // namespace

TEST_F(Wiring, HoldingTheThrottleKeyRidesTheSpawnedBikeForward) {
    const std::string log = play("wiring-ride-forward.txt", "ride.png");
    // The next two searches start at this position, so the same words logged before the riding
    // scene was loaded do not count.
    const size_t scene = log.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(scene, std::string::npos) << log;
    EXPECT_NE(log.find("[Gameplay] motor Beat siap", scene), std::string::npos) << log;
    EXPECT_NE(log.find("BikeInputProvider: Sukses connect ke tombol UI Mobile!", scene), std::string::npos) << log;
    // The engine model rides it on its shipped recipe, not the no-recipe default.
    EXPECT_EQ(log.find("TIDAK DITEMUKAN"), std::string::npos) << log;
    const auto samples = speedLines(log);
    // Must come before front() and back(), which are undefined on an empty vector. Two samples are
    // the least that can show a movement.
    ASSERT_GE(samples.size(), 2u) << log;
    const Sample& a = samples.front();
    const Sample& b = samples.back();
    // The straight line between the first and last report, not the way ridden: from (0, 0) to (12,
    // 16) is exactly 20 and just passes. A ride that circles back would fall short.
    EXPECT_GE(std::hypot(b.x - a.x, b.z - a.z), 20.0f) << log;
    EXPECT_GT(b.speed, 5.0f);
    EXPECT_GE(b.gear, 1);
}

TEST_F(Wiring, RidingHardLeavesSkidmarks) {
    const std::string log = play("wiring-skidmarks.txt", "skid.png");
    EXPECT_NE(log.find("[Ride] skidmarks drawn"), std::string::npos) << log;
    // The line about drawn skidmarks says nothing of the tyre smoke, so both complaints about a
    // missing prefab are ruled out by name.
    EXPECT_EQ(log.find("No Skidmarks Prefab has been assigned"), std::string::npos) << log;
    EXPECT_EQ(log.find("No Tire Smoke Prefab has been assigned"), std::string::npos) << log;
}

TEST_F(Wiring, TheModificationMenusShopButtonOpensTheShopOnItsFirstTab) {
    const std::string log = play("wiring-modif-shop.txt", "shop.png");
    EXPECT_NE(log.find("[Toko] toko dibuka di tab 0"), std::string::npos) << log;
    EXPECT_EQ(log.find("toko belum terpasang"), std::string::npos) << log;
}

TEST_F(Wiring, AnErrorMessageOpensTheBuyPopup) {
    const std::string log = play("wiring-popup.txt", "popup.png");
    // A setup import that fails supplies the error. Its own log line is checked too, so a popup
    // opened for some other reason is not enough.
    EXPECT_NE(log.find("[ZupSetelan] impor gagal"), std::string::npos) << log;
    EXPECT_NE(log.find("[PurchasePopup] pesan dibuka: PERHATIAN!"), std::string::npos) << log;
}

TEST_F(Wiring, TheLobbyPoseIsThereAfterARestart) {
    const std::string first = play("wiring-pose-record.txt");
    ASSERT_NE(first.find("[Ride] pose lobi BEAT dicatat"), std::string::npos) << first;
    EXPECT_EQ(first.find("[Ride] pose lobi BEAT dimuat"), std::string::npos) << first;  // nothing saved before
    // Uses the same data directory as the first play, which makes this the restart.
    const std::string second = play("wiring-pose-ride.txt");
    const size_t loaded = second.find("[Ride] pose lobi BEAT dimuat");
    ASSERT_NE(loaded, std::string::npos) << second;
    // Read from the disk before this run records anything of its own.
    EXPECT_LT(loaded, second.find("[Ride] pose lobi BEAT dicatat")) << second;
    const size_t ride = second.find("[Scene] loaded SCENEGAMEPLAY");
    ASSERT_NE(ride, std::string::npos) << second;
    // Searching from the scene line asks for a load made after the ride began; the one found above
    // may have happened earlier.
    EXPECT_NE(second.find("[Ride] pose lobi BEAT dimuat", ride), std::string::npos) << second;
}

TEST_F(Wiring, AnImportedSetupFileBringsTheExportedPartBack) {
    const std::string log = play("wiring-setup-file.txt", "setup.png");
    // Each search starts where the last one ended, so the steps must come in this order: buy,
    // export, change, import. A step not found gives npos, and a search from npos finds nothing
    // either, so the first ASSERT to fail names the step that is missing.
    const size_t bought = log.find("[GarageUI] BEAT Tangki: TANGKI_RACING dibeli");
    const size_t exported = log.find("[ZupSetelan] setelan diekspor ke ", bought);
    const size_t changed = log.find("[GarageUI] BEAT Tangki: TANGKI_STD dipakai", exported);
    const size_t imported = log.find("[ZupSetelan] setelan BEAT diimpor", changed);
    ASSERT_NE(bought, std::string::npos) << log;
    ASSERT_NE(exported, std::string::npos) << log;
    ASSERT_NE(changed, std::string::npos) << log;
    ASSERT_NE(imported, std::string::npos) << log;
    EXPECT_NE(log.find("[ZupSetelan] BEAT Tangki: TANGKI_RACING", imported), std::string::npos) << log;
    // "data" appears twice because the game was given dir/data as its data directory and keeps its
    // preferences in a "data" folder inside that.
    zup::PreferenceStore saved(dir / "data" / "data" / "preferences.dat");
    EXPECT_EQ(saved.getString("BEAT_Tangki"), "TANGKI_RACING");
}

TEST_F(Wiring, APurchaseOpensTheBuyPopupAndPaysThroughTheMoneyManager) {
    std::string log = play("wiring-purchase.txt", "purchase.png");
    EXPECT_NE(log.find("[PurchasePopup] dibuka: "), std::string::npos) << log;
    zup::PreferenceStore before(dir / "data" / "data" / "preferences.dat");
    // The balance before paying, taken between the two runs as the base for the sum at the end.
    const std::string money = before.getString("PLAYER_MONEY");
    // Only tried on: either not fitted, or fitted with the backup that the next start puts back.
    EXPECT_TRUE(before.getString("BEAT_ModifBody") != "MODIFBODY_RACING" ||
                before.hasKey("PREVIEW_BACKUP_MOTOR_BEAT_ModifBody"))
        << "kept before it was paid";
    EXPECT_FALSE(before.hasKey("OWNED_BEAT_MODIFBODY_RACING"));
    // stoll throws on an empty string, so the test stops here if no balance was stored.
    ASSERT_FALSE(money.empty());
    // The same again, answered yes this time.
    const fs::path script = dir / "buy.txt";
    // Copies the script and adds the tap on yes, so both runs take the same way to the popup and
    // differ in the answer. The new script lies in the test's directory, which play() does not
    // search, so the game is started directly.
    std::ofstream(script) << readText(dataFile("wiring-purchase.txt"))
                          << "tap PurchasePopup/Panel/Btn_YA\nwait 1s\n";
    const fs::path second = dir / "buy-log.txt";
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script", script.string(), "--log", second.string(),
                       "--data-dir", (dir / "data").string()}),
              0);
    log = readText(second);
    EXPECT_NE(log.find("[GarageUI] BEAT ModifBody: MODIFBODY_RACING dibeli"), std::string::npos) << log;
    zup::PreferenceStore after(dir / "data" / "data" / "preferences.dat");
    EXPECT_EQ(after.getString("BEAT_ModifBody"), "MODIFBODY_RACING");
    // The difference must be exactly the price: a balance of 10000 has to become 7500. Coins
    // earned or spent elsewhere in the script would break this.
    EXPECT_EQ(std::stoll(after.getString("PLAYER_MONEY")), std::stoll(money) - 2500);
}

TEST_F(Wiring, TheReleaseLogFilterAndTheFreezeTracerAreSwitchedOnFromTheCommandLine) {
    const fs::path log = dir / "release.txt";
    ASSERT_EQ(runGame({"--headless", "--frames", "30", "--fixed-dt", "0.02", "--release-log", "--trace-freezes", "--log",
                       log.string(), "--data-dir", (dir / "data").string()}),
              0);
    const std::string text = readText(log);
    EXPECT_NE(text.find("[Jejak] pelacak beku aktif"), std::string::npos) << text;
    EXPECT_EQ(text.find("[info]"), std::string::npos) << text;
    // Shows that the filter lets warnings through. Without it an empty log would also pass the
    // check for missing info lines.
    EXPECT_NE(text.find("[warning]"), std::string::npos) << text;
}

TEST_F(Wiring, ARunChoosesTheControllerSwitchesBeforeTheFirstBike) {
    const fs::path switches = dir / "switches.json";
    // The temporary stream is closed by the end of the statement, so the file is whole when the
    // game opens it.
    std::ofstream(switches) << R"({"StoppieFeatureEnabled": true})";
    const fs::path log = dir / "switches-log.txt";
    ASSERT_EQ(runGame({"--headless", "--frames", "5", "--fixed-dt", "0.02", "--ride-switches", switches.string(), "--log",
                       log.string(), "--data-dir", (dir / "data").string()}),
              0);
    EXPECT_NE(readText(log).find("[Ride] controller switches set from the run's settings"), std::string::npos);
    // A switches file that does not exist must end the run with exit code 2 rather than let it go
    // on with the defaults.
    EXPECT_EQ(runGame({"--headless", "--frames", "5", "--ride-switches", (dir / "missing.json").string(), "--data-dir",
                       (dir / "data").string()}),
              2);
}

TEST_F(Wiring, AFingerOnTheOnScreenThrottleRidesTheBike) {
    // The script's touch points are for the default 1280 x 720 screen.
    const fs::path log = dir / "touch.txt";
    // play() is not used because it sets a 640 x 360 screen, where the script's touch points would
    // miss the throttle.
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--script",
                       dataFile("wiring-ride-touch.txt"), "--log", log.string(), "--data-dir",
                       (dir / "data").string()}),
              0);
    const auto samples = speedLines(readText(log));
    // Same check as for the throttle key: two reports at least, then 20 metres between the first
    // and the last.
    ASSERT_GE(samples.size(), 2u);
    EXPECT_GE(std::hypot(samples.back().x - samples.front().x, samples.back().z - samples.front().z), 20.0f);
}
