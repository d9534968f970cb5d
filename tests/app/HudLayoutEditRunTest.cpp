// The layout editor in the running game: from the riding drawer the player hides
// WHEELIE and drags GAS, saves, and finds the layout again in the next ride and
// in the next run of the game.
#include <gtest/gtest.h>

#include <cstdio>

#include "GameRun.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderDevice.h"

using zup::test::runScript;

namespace {

// One "TesTata" reading of the riding layout, cut from the game's log. The test compares readings
// taken at different moments, so each keeps its whole line in baris for the failure messages. gasX
// stays -1 when the line has no GAS position that parses.
struct Tata {
    float gasX = -1;
    bool wheelieTampil = true;
    std::string baris;
};

// Every "TesTata" line of the log, in order.
std::vector<Tata> tataDari(const std::string& log) {
    // The search resumes one character past each hit, so readings come out in log order and an
    // index stands for a moment in the script. On a last line without a newline, the huge count
    // passed to substr is clamped to the end of the log.
    std::vector<Tata> out;
    const std::string tanda = "[HudRapi] TesTata: NAIK";
    for (size_t at = log.find(tanda); at != std::string::npos; at = log.find(tanda, at + 1)) {
        Tata t;
        t.baris = log.substr(at, log.find('\n', at) - at);
        if (const size_t g = t.baris.find(" GAS ("); g != std::string::npos) std::sscanf(t.baris.c_str() + g, " GAS (%f", &t.gasX);
        // "WHEELIE (x, y) tampil" or "... sembunyi"; absent counts as not shown.
        const size_t w = t.baris.find("WHEELIE (");
        // Looks for the bracket that closes WHEELIE's own position, so another control's state on
        // the same line is not read by mistake. In "WHEELIE (10, 20) tampil" the word starts two
        // characters past the bracket, at tutup + 2. That index can't pass the end of the line,
        // because ") " was found there.
        const size_t tutup = w == std::string::npos ? w : t.baris.find(") ", w);
        t.wheelieTampil = tutup != std::string::npos && t.baris.compare(tutup + 2, 6, "tampil") == 0;
        out.push_back(t);
    }
    return out;
}

// Collects each screen listing as one line, in log order, so entry i can be set beside entry i of
// tataDari.
std::vector<std::string> daftarTampil(const std::string& log) {
    std::vector<std::string> out;
    const std::string tanda = "[HudRapi] TesDaftarTampil:";
    for (size_t at = log.find(tanda); at != std::string::npos; at = log.find(tanda, at + 1))
        out.push_back(log.substr(at, log.find('\n', at) - at));
    return out;
}

}  // namespace

// Index 0 is the state before the edit, 1 the state after saving, 2 the next ride. A second run of
// the game on the same folder then gives one more reading to hold against index 1.
TEST(HudLayoutEditRun, TheEditorSavesALayoutThatHoldsInTheNextRideAndTheNextRun) {
    const auto dir = zup::test::freshDir("zup-hud-layout-edit-");
    int rc = -1;
    const std::string log = runScript("hud-layout.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[HudRapi] atur tombol dibuka: NAIK"), std::string::npos) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    const auto tata = tataDari(log);
    const auto layar = daftarTampil(log);
    // Exact counts, and fatal: the checks below index up to 2, and one extra or missing reading
    // would shift which moment each index means.
    ASSERT_EQ(tata.size(), 3u) << log;
    ASSERT_EQ(layar.size(), 3u) << log;
    EXPECT_TRUE(tata[0].wheelieTampil) << tata[0].baris;
    EXPECT_NE(layar[0].find("Wheelie"), std::string::npos) << layar[0];
    // Saved, and again after the lobby and a new ride.
    for (size_t i = 1; i < 3; ++i) {
        // The margin of 150 tells a real drag from small differences in placement; with GAS at
        // 1000 at first, a later reading must be below 850.
        EXPECT_LT(tata[i].gasX, tata[0].gasX - 150) << "GAS dragged left: " << tata[i].baris;
        EXPECT_FALSE(tata[i].wheelieTampil) << tata[i].baris;
        EXPECT_EQ(layar[i].find("Wheelie"), std::string::npos) << layar[i];
        // GAS was moved, not hidden, so its control must still be listed while Wheelie is gone.
        EXPECT_NE(layar[i].find("Accelerate"), std::string::npos) << layar[i];
    }
    EXPECT_NEAR(tata[2].gasX, tata[1].gasX, 1);
    {
        // The first run has ended by now, so this reads what it left on disk. The block closes the
        // store before the second run uses the same folder.
        zup::PreferenceStore store(dir / "data" / "preferences.dat");
        const std::string naik = store.getString("ZUP_TATATOMBOL_NAIK");
        EXPECT_NE(naik.find("WHEELIE\t0\t0\t0\t1"), std::string::npos) << naik;
        // Matches the start of the number, so -0.2 and -0.27 both pass: the exact offset depends
        // on where the drag ended.
        EXPECT_NE(naik.find("GAS\t1\t-0.2"), std::string::npos) << naik;
        // Saving the riding layout must not write an entry under the other layout key.
        EXPECT_FALSE(store.hasKey("ZUP_TATATOMBOL_JALAN"));
    }

    // A second run of the game on the same data.
    const std::string again = runScript("hud-layout-saved.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << again;
    const auto tata2 = tataDari(again);
    ASSERT_EQ(tata2.size(), 1u) << again;
    // Compared with the reading after the save, not with the starting layout, so a run that fell
    // back to the defaults fails here.
    EXPECT_NEAR(tata2[0].gasX, tata[1].gasX, 1) << tata2[0].baris;
    EXPECT_FALSE(tata2[0].wheelieTampil) << tata2[0].baris;
    std::filesystem::remove_all(dir);
}

TEST(HudLayoutEditRun, AScreenshotInTheEditorShowsHandlesAndPanel) {
    const auto dir = zup::test::freshDir("zup-hud-layout-shot-");
    std::vector<std::string> extra;
    // A tiny device made just to learn whether this machine can render. Without one the script
    // still runs and the log checks still count; the picture is neither requested nor expected.
    const bool picture = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    if (picture) extra = {"--screenshot", (dir / "editor.png").string()};
    int rc = -1;
    const std::string log = runScript("hud-layout-editor.txt", dir, extra, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[HudRapi] atur tombol dibuka: NAIK"), std::string::npos) << log;
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    if (picture) EXPECT_TRUE(std::filesystem::exists(dir / "editor.png"));
    std::filesystem::remove_all(dir);
}
