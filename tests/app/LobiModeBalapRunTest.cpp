#include <gtest/gtest.h>

#include "GameRun.h"

using zup::test::runScript;

// The lobby's mode list holds eight rows (four races added) and still lays out without faults;
// the race row loads its map as a race.
TEST(LobiModeBalapRun, TheRaceRowsFitTheModeListAndStartARace) {
    const auto dir = zup::test::freshDir("zup-lobi-mode-balap-");
    int rc = -1;
    const std::string log =
        runScript("lobi-mode-balap.txt", dir, {"--size", "1280x720", "--check-ui", "--mark-shots", (dir / "tanda").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[UiCheck] daftar-mode 1280x720: 0 faults"), std::string::npos) << log;
    zup::test::expectInOrder(log, {"[Scene] loaded SCENEBARU", "[UiCheck] daftar-mode ", "[Scene] loaded SceneGameplayBandung",
                                   "🏁 SETUP MODE: Race1v4"});
    std::filesystem::remove_all(dir);
}
