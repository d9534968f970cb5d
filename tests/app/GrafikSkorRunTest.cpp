/*
 * Runs the game headless with made-up phone hardware and checks how it rates that phone, reading
 * the result from its log and its dump of on-screen texts. Hardware is passed as --setting pairs,
 * so the outcome does not depend on the test machine; one run leaves them out to see the machine's
 * own rating. The last test starts no game: it calls the settings parser in this process, so the
 * device state it changes has to be reset afterwards.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "app/AppSettings.h"
#include "platform/device/Device.h"

using zup::test::runGame;
using zup::test::runScript;

namespace {

// Flag and value pairs that can be appended to any argument list. The tests here expect this GPU
// and memory to land in the lowest category.
const std::vector<std::string> kHpKentang = {"--setting", "perangkat.gpu=Mali-G57 MC2", "--setting", "perangkat.memori_mb=4096"};

// A weak phone: the splash scores it, shows its category, cleans memory and goes on to the lobby and a ride.
TEST(GrafikSkorRun, AWeakPhoneIsScoredKentangAtTheSplash) {
    const auto dir = zup::test::freshDir("zup-grafik-skor-");
    int rc = -1;
    const std::string log = runScript("grafik-skor.txt", dir, kHpKentang, &rc);
    ASSERT_EQ(rc, 0) << log;
    // The order matters: scoring, applying the quality level and the cleanup must all be logged
    // before the lobby loads.
    zup::test::expectInOrder(log, {"[Scene] loaded Splash", "=== \U0001F50D HASIL AUTO DETEKSI SPEK ===",
                                   "KATEGORI: \U0001F40C KENTANG (Low-End)",
                                   "[OPTIMASI] Menerapkan: \U0001F40C KENTANG (Low-End) (QualityLevel=0/6)",
                                   "[Splash] \U0001F40C KENTANG (LOW-END)", "[OptimasiKentang] \u2705 Cleanup done",
                                   "[Scene] loaded SCENEBARU", "[Scene] loaded SCENEGAMEPLAY"});
    EXPECT_NE(log.find("[OPTIMASI] Jarak sembunyi pemain lain = 60 m"), std::string::npos);
    EXPECT_EQ(log.find("[InputScript]"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

// The category stays on the splash's status text for a drawn frame; an unset phone gets its own category.
TEST(GrafikSkorRun, TheSplashShowsTheCategoryAndAnUnsetPhoneGetsItsOwn) {
    const auto dir = zup::test::freshDir("zup-grafik-status-");
    const std::string texts = (dir / "texts.txt").string();
    // The frame count sits at index 4, and a later run overwrites it there. Anything added must go
    // behind it, as the phone settings do.
    std::vector<std::string> args = {"--headless", "--fixed-dt", "0.02", "--frames", "2",  "--data-dir",
                                     dir.string(), "--ui-texts", texts,   "--log",     (dir / "a.txt").string()};
    args.insert(args.end(), kHpKentang.begin(), kHpKentang.end());
    ASSERT_EQ(runGame(args), 0);
    // Each dump entry is the object's path, a tab and its text, so this pins the category to the
    // status object and not just to the screen.
    EXPECT_NE(zup::test::readText(texts).find("Canvas/Status\t\U0001F40C KENTANG (LOW-END)"), std::string::npos)
        << zup::test::readText(texts);
    // Later in the splash the status has moved on; the category still reads on its own line.
    std::vector<std::string> later = args;
    // Five frames of 0.02 s end at 0.1 s, against 0.04 s in the first run. Both runs write the
    // same texts file, and the check that the status has moved on needs the second to replace the
    // first.
    later[4] = "5";
    ASSERT_EQ(runGame(later), 0);
    const std::string laterTexts = zup::test::readText(texts);
    EXPECT_EQ(laterTexts.find("Canvas/Status\t\U0001F40C KENTANG (LOW-END)"), std::string::npos) << laterTexts;
    EXPECT_NE(laterTexts.find("Canvas/Kategori\t\U0001F40C KENTANG (LOW-END)"), std::string::npos) << laterTexts;

    // No phone settings here, so the category depends on the machine and the test may not name
    // one. It has its own log file, so the lines of the earlier runs cannot match.
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--frames", "5", "--data-dir", dir.string(), "--log",
                       (dir / "b.txt").string()}),
              0);
    const std::string log = zup::test::readText(dir / "b.txt");
    const auto at = log.find("KATEGORI: ");
    ASSERT_NE(at, std::string::npos) << log;
    // The label "KATEGORI: " is 10 characters long, so the name runs from there to the line's end.
    // The same name must then appear in the line that applies the quality level.
    const std::string nama = log.substr(at + 10, log.find('\n', at) - at - 10);
    EXPECT_NE(log.find("[OPTIMASI] Menerapkan: " + nama + " (QualityLevel="), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

// The memory overlay, which no scene places, stands in its showcase at the top right.
TEST(GrafikSkorRun, TheMemoryOverlayShowcaseShowsItsFigures) {
    const auto dir = zup::test::freshDir("zup-memori-overlay-");
    const std::string texts = (dir / "texts.txt").string();
    ASSERT_EQ(runGame({"--headless", "--fixed-dt", "0.02", "--frames", "60", "--showcase", "memory-overlay", "--data-dir",
                       dir.string(), "--ui-texts", texts, "--setting", "perangkat.memori_mb=3000"}),
              0);
    const std::string t = zup::test::readText(texts);
    // The dump writes a line break inside a text as a backslash and an n, hence the doubled
    // backslash.
    EXPECT_NE(t.find("<b>MEMORY MONITOR</b>\\nFPS: <b>"), std::string::npos) << t;
    EXPECT_NE(t.find("Device RAM: 3000 MB\\nUsage %  : <b>"), std::string::npos) << t;
    std::filesystem::remove_all(dir);
}

TEST(GrafikSkorRun, ThePhoneSettingsTakeNamesAndDegrees) {
    std::string error;
    EXPECT_TRUE(zup::applySetting("perangkat.gpu", "Adreno (TM) 610", error)) << error;
    EXPECT_TRUE(zup::applySetting("perangkat.cpu", "Qualcomm Snapdragon 450", error)) << error;
    EXPECT_TRUE(zup::applySetting("perangkat.suhu", "42.1", error)) << error;
    EXPECT_EQ(zup::Device::gpuName(), "Adreno (TM) 610");
    EXPECT_EQ(zup::Device::processorName(), "Qualcomm Snapdragon 450");
    EXPECT_FLOAT_EQ(zup::Device::batteryTemperatureCelsius(), 42.1f);
    // Empty names, a word, a NaN and an out-of-range temperature are all refused, and the message
    // has to name the setting at fault.
    for (auto [name, value] : {std::pair{"perangkat.gpu", ""}, std::pair{"perangkat.cpu", ""}, std::pair{"perangkat.suhu", "panas"},
                               std::pair{"perangkat.suhu", "nan"}, std::pair{"perangkat.suhu", "500"}}) {
        EXPECT_FALSE(zup::applySetting(name, value, error)) << name << "=" << value;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // The device values are shared by the whole process, so tests that run later would otherwise
    // see this phone.
    zup::Device::reset();
}

}  // namespace
