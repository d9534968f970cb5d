// The live dash on the speedometer glass in the running game: the RX King's
// stock needles and digits in the handlebar view with its odometer stored, the
// Jupiter Z's rpm-only view in the rainbow frame, and the Beat's colour LCD.
// In a room of the real room server each player's dash mounts on its own bike
// only: the other player's copy keeps the plain glass.
#include <gtest/gtest.h>

#include "../platform/net/ServerProcess.h"
#include "GameRun.h"
#include "SpeedoShot.h"
#include "platform/fs/AppFolders.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

// Opens the preference file at the place the game uses for this data folder. The tests call it
// before a run to seed values and again after the run, with a new store, to read what the game
// left there.
zup::PreferenceStore toko(const std::filesystem::path& dir) {
    return zup::PreferenceStore(zup::AppFolders(dir).folderPath(zup::AppFolder::Data) / "preferences.dat");
}

// The bike chosen and owned, and the garage's list opened at it.
void pilih(const std::filesystem::path& dir, const std::string& motor, int indeks,
           const std::vector<std::pair<std::string, std::string>>& teks = {},
           const std::vector<std::pair<std::string, int>>& angka = {}) {
    zup::PreferenceStore prefs = toko(dir);
    prefs.setString("SELECTED_MOTOR_ID", motor);
    prefs.setInt("LAST_SELECTED_MOTOR_INDEX", indeks);
    prefs.setInt("MOTOR_OWNED_" + motor, 1);
    for (const auto& [k, v] : teks) prefs.setString(k, v);
    for (const auto& [k, v] : angka) prefs.setInt(k, v);
    // A failed assertion returns from this helper only: the test is marked as failed, but its body
    // goes on to the run.
    ASSERT_TRUE(prefs.save());
}

// Counts the places where the text occurs. The search resumes one character further on, so
// overlapping matches count too: "aa" is found twice in "aaa".
int hitung(const std::string& log, const std::string& teks) {
    int n = 0;
    for (size_t at = log.find(teks); at != std::string::npos; at = log.find(teks, at + 1)) ++n;
    return n;
}


// Builds the picture arguments for a run, or none where no headless render device can be made. The
// run then leaves no picture, and the callers skip their pixel counts while the log checks still
// apply. The small device is only a probe and is dropped at once.
std::vector<std::string> gambar(const std::filesystem::path& dir, const std::string& nama) {
    if (!zup::RenderDevice::createHeadless(16, 16)) return {};
    std::filesystem::create_directories(dir / "tanda");
    return {"--screenshot", (dir / (nama + ".png")).string(), "--mark-shots", (dir / "tanda").string()};
}

}  // namespace

TEST(SpeedoDashRun, TheRxKingsStockDashFollowsTheRideInTheHandlebarViewAndKeepsItsOdometer) {
    const auto dir = freshDir("zup-speedo-dash-");
    zup::test::tanpaFilterWarna(dir);
    pilih(dir, "RXKING", 3);
    int rc = -1;
    const std::string log = runScript("speedo-dash.txt", dir, gambar(dir, "asli"), &rc);
    ASSERT_EQ(rc, 0) << log;
    // Exactly one mount line is wanted: a dash that never mounts gives 0, and one mounted again
    // gives 2.
    EXPECT_EQ(hitung(log, "[SpeedoLCD] RxKing di RxKing: canvas posRoot=("), 1) << log;
    EXPECT_EQ(log.find("[SpeedoLCD] Kaca"), std::string::npos) << log;
    EXPECT_EQ(log.find("canvas digeser pihak lain"), std::string::npos) << log;
    zup::PreferenceStore store = toko(dir);
    EXPECT_GT(store.getFloat("SPEEDO_ODO_RXKING", 0), 0.0f);
    EXPECT_FALSE(store.hasKey("SPEEDO_GAYA_RXKING")) << "the choice is only stored by the garage";
    if (std::filesystem::exists(dir / "asli.png")) {
        // diKaca looks only at the middle fifth of the width and at the rows from 50 to 70 percent
        // of the height. In a 1280x720 picture that is x 512 to 767 and y 360 to 503. A pixel of
        // (200, 40, 30) counts as needle, while white fails on its green value.
        EXPECT_GT(diKaca(dir / "asli.png", [](int r, int g, int b) { return r > 180 && g < 110 && b < 90; }), 15)
            << "the red needles";
        // All three channels must exceed 200, so no pixel counted as a red needle is counted here
        // as well.
        EXPECT_GT(diKaca(dir / "asli.png", [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 30)
            << "the lit digits";
    }
    // The folder with the log and pictures stays after a failure, so it can be looked at. A failed
    // ASSERT leaves the test earlier and keeps it too.
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

TEST(SpeedoDashRun, TheJupiterZsRpmOnlyViewAndTheBeatsColourLcdShowInTheirWindows) {
    const auto dir = freshDir("zup-speedo-rpm-");
    zup::test::tanpaFilterWarna(dir);
    // The view is seeded as stored text before the game starts; the Beat below gets its design as
    // a whole number under another key.
    pilih(dir, "JUPITERZ", 1, {{"SPEEDO_SET_JUPITERZ", "1;0;0;4;-1;1;2;1;1;0"}});
    int rc = -1;
    std::string log = runScript("speedo-dash-rpm.txt", dir, gambar(dir, "rpm"), &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(hitung(log, "[SpeedoLCD] JupiterZ di JupiterZ: canvas posRoot=("), 1) << log;
    if (std::filesystem::exists(dir / "rpm.png")) {
        // The frame needs red above 170 and the gauge below needs red under 140, so one pixel can
        // never serve both counts.
        EXPECT_GT(diKaca(dir / "rpm.png", [](int r, int g, int b) { return r > 170 && b > 150 && g < 110; }), 300)
            << "the rainbow frame";
        EXPECT_GT(diKaca(dir / "rpm.png", [](int r, int g, int b) { return g > 150 && r < 140 && b < 140; }), 300)
            << "the green rpm gauge";
    }

    // The second bike gets a folder of its own, so the Jupiter Z's preferences and pictures cannot
    // reach its run.
    const auto beat = freshDir("zup-speedo-lcd-");
    zup::test::tanpaFilterWarna(beat);
    pilih(beat, "BEAT", 0, {}, {{"SPEEDO_GAYA_BEAT", 1}});
    log = runScript("speedo-dash-lcd.txt", beat, gambar(beat, "lcd"), &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(hitung(log, "[SpeedoLCD] Beat di Beat: canvas posRoot=("), 1) << log;
    if (std::filesystem::exists(beat / "lcd.png")) {
        EXPECT_GT(diKaca(beat / "lcd.png", [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; }), 100)
            << "the red speed digits after the lamp test";
    }
    if (!HasFailure()) {
        std::filesystem::remove_all(dir);
        std::filesystem::remove_all(beat);
    }
}

// Real time (the room server): its own ctest entry, labelled long.
TEST(SpeedoDashRun, DISABLED_InARoomOnlyEachPlayersOwnBikeCarriesTheDash) {
    // The DISABLED_ prefix makes GoogleTest skip this test unless disabled tests are asked for.
    // Port 0 leaves the choice of a free port to the system, so the real number has to be read
    // from the server before the players' arguments are built.
    ServerProcess server({"--port", "0", "--app-id", "zup-server-1", "--region", "asia"});
    ASSERT_GT(server.port(), 0);
    const auto dirA = freshDir("zup-speedo-mabar-a"), dirB = freshDir("zup-speedo-mabar-b");
    auto pemain = [&](const std::string& script, const std::filesystem::path& dir) {
        return std::vector<std::string>{"--headless", "--fixed-dt", "0.02", "--pace", "--setting",
                                        "mabar=127.0.0.1:" + std::to_string(server.port()), "--script",
                                        dataFile(script), "--data-dir", dir.string()};
    };
    // Both games are started before either is waited for, since each must meet the other in the
    // room.
    GameProcess a(pemain("speedo-mabar-a.txt", dirA), dirA / "log.txt");
    GameProcess b(pemain("speedo-mabar-b.txt", dirB), dirB / "log.txt");
    // These are EXPECTs, so a player that ends badly still has its log checked and printed below.
    EXPECT_EQ(b.wait(120000), 0);
    EXPECT_EQ(a.wait(60000), 0);
    const std::string logA = a.log(), logB = b.log();
    for (const std::string* log : {&logA, &logB}) {
        // Without this line the count below would prove little: a player who never saw the other
        // bike would also log a single mount.
        EXPECT_NE(log->find("[NETWORK] Motor musuh ("), std::string::npos) << *log;
        // Both bikes are Beats: the own one mounts its dash once (the lobby's bike on show had its own).
        EXPECT_EQ(hitung(*log, "[SpeedoLCD] Beat di Beat: canvas posRoot=("), 1) << *log;
    }
    if (!HasFailure()) {
        std::filesystem::remove_all(dirA);
        std::filesystem::remove_all(dirB);
    }
}
