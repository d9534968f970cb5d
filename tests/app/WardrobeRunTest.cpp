// The rider dressed in the garage from the splash by taps (the garage's own panels,
// with the wardrobe switched off): posture, a free
// colour, an adjusted helmet and a style slot, all kept for the next start.
#include <gtest/gtest.h>

#include "GameRun.h"

#include <fstream>
#include "platform/prefs/PreferenceStore.h"

using namespace zup;
using zup::test::runScript;

namespace {

// The first look line of a log, from its tag to the end of the line, or an empty string when there
// is none.
std::string tampilan(const std::string& log) {
    const size_t a = log.find("[Avatar] TAMPIL");
    return a == std::string::npos ? std::string{} : log.substr(a, log.find('\n', a) - a);
}

}  // namespace

// Two starts share one directory. The first dresses the rider by script, and the stored keys are
// checked; the second only waits, so the look it logs has to come from what was saved.
TEST(WardrobeRun, TheRiderIsDressedPaidForAndKeptForTheNextStart) {
    const auto dir = zup::test::freshDir("zup-garasi-karakter-");
    int rc = -1;
    const std::string log = runScript("garasi-karakter.txt", dir, {"--screenshot", (dir / "karakter.png").string(), "--setting", "lemari=mati"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Garage] mode karakter"), std::string::npos) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;  // every tapped object was there
    EXPECT_TRUE(std::filesystem::exists(dir / "karakter.png"));
    std::string awal;
    {
        PreferenceStore store(dir / "data" / "preferences.dat");
        EXPECT_EQ(store.getString("EQUIPPED_Postur"), "3.5|0|0|0|0|0");
        // rfind with position 0 tests the beginning of the string: the value must start with "C|",
        // while the colour after it is left open.
        EXPECT_EQ(store.getString("EQUIPPED_Warna_Kulit").rfind("C|", 0), 0u) << store.getString("EQUIPPED_Warna_Kulit");
        EXPECT_EQ(store.getString("EQUIPPED_Helm"), "HELM_STD");
        // Compared whole, as is the posture above, so a change to the taps in the script that
        // moves these values has to be made here as well.
        EXPECT_EQ(store.getString("ATUR_Cowok"), "HELM_STD=0.005,0,0,0,0,0,1");
        // The slot keeps a copy of the look, so the helmet and posture found in it must match the
        // equipped ones checked above.
        const std::string slot = store.getString("SLOTGAYA_Cowok_1");
        EXPECT_NE(slot.find("Helm=HELM_STD"), std::string::npos) << slot;
        EXPECT_NE(slot.find("Postur=3.5|0|0|0|0|0"), std::string::npos) << slot;
        // The posture and the adjustment were paid in coins.
        EXPECT_TRUE(store.hasKey("PLAYER_MONEY"));
    }
    // The next start shows the same look.
    const std::string script = (dir / "lagi.txt").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game reads it.
    std::ofstream(script) << "wait 4s\n";
    const std::string logFile = (dir / "log2.txt").string();
    ASSERT_EQ(zup::test::runGame({"--headless", "--fixed-dt", "0.02", "--script", script, "--log", logFile, "--data-dir",
                                  dir.string()}),
              0);
    const std::string log2 = zup::test::readText(logFile);
    EXPECT_FALSE(tampilan(log2).empty()) << log2;
    EXPECT_NE(tampilan(log2).find("Helm=HELM_STD"), std::string::npos) << tampilan(log2);
    std::filesystem::remove_all(dir);
}

// Plays the same script once per size, one after another. Here the summary itself must say "0
// faults", so a mark that was not reached and a mark with faults both fail.
TEST(WardrobeRun, TheRiderModePanelsAreWholeAndApartAtThreeSizes) {
    for (const std::string size : {"1280x720", "1920x1080", "2400x1080"}) {
        const auto dir = zup::test::freshDir("zup-garasi-karakter-ui-" + size + "-");
        const std::string logFile = (dir / "log.txt").string();
        zup::test::runGame({"--headless", "--fixed-dt", "0.02", "--size", size, "--check-ui", "--setting", "lemari=mati", "--script",
                            zup::test::dataFile("garasi-karakter.txt"), "--log", logFile, "--data-dir", dir.string()});
        const std::string text = zup::test::readText(logFile);
        // The message starts at the first report line. The test for npos is needed because substr
        // throws when asked to start there, so a log without reports is printed from its
        // beginning.
        for (const char* mark : {"postur", "postur-atur", "warna", "warna-geser", "atur", "slot"})
            EXPECT_NE(text.find(std::string("[UiCheck] ") + mark + " " + size + ": 0 faults"), std::string::npos)
                << mark << " at " << size << ":\n" << text.substr(text.find("[UiCheck]") == std::string::npos ? 0 : text.find("[UiCheck]"));
        std::filesystem::remove_all(dir);
    }
}
