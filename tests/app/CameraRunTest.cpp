/*
 * Plays camera scripts through runScript and judges each run by its log: every marker must be
 * present, and then the offsets are compared to prove the order of events. Each case works in a
 * freshDir folder and needs exit code 0 before it reads the log. Removing the folder is the last
 * step, so a failed ASSERT leaves it on disk. The first case also measures pixels of its
 * screenshot.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"

using namespace zup;
using zup::test::runScript;

TEST(CameraRun, TheFollowCameraSwingsAndPinchesThenHandlebarAndFreeViewsComeAndGo) {
    const auto dir = zup::test::freshDir("zup-camera-follow-");
    // Starts as a failure code, so only a run that writes 0 gets past the ASSERT below.
    int rc = -1;
    const auto shot = dir / "kamera.png";
    // A flagship phone: full-size textures, so the vignette is judged against the road's own grain
    // (a mid-range category halves them and brightens the crosswalk in the corner).
    const std::string log = runScript("camera-follow.txt", dir,
                                      {"--screenshot", shot.string(), "--setting", "perangkat.gpu=Adreno (TM) 740"}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t target = log.find("[FreeOrbitCamera] target");
    const size_t fpv = log.find("[CamDirector] mode FPV");
    const size_t free = log.find("[CamDirector] mode FreeCam");
    const size_t out = log.find("[FreeCam] keluar");
    // npos is the largest size_t, so a missing marker on the right of EXPECT_LT would pass.
    // Presence is therefore settled before order.
    ASSERT_NE(target, std::string::npos) << log;
    ASSERT_NE(fpv, std::string::npos) << log;
    ASSERT_NE(free, std::string::npos) << log;
    ASSERT_NE(out, std::string::npos) << log;
    EXPECT_LT(target, fpv);
    EXPECT_LT(fpv, free);
    EXPECT_LT(free, out);
    EXPECT_EQ(log.find("Tidak ada Global Volume"), std::string::npos) << "the follow camera brings its volume";

    // The vignette darkens the corners of the ground against the ground further in.
    const auto img = ImageCodec::decode(zup::test::readText(shot));
    ASSERT_TRUE(img);
    // Rows run top to bottom: the bottom-left corner against the road further in, clear of the
    // on-screen controls (small patches, so the asphalt's grain evens out).
    auto green = [&](int x0, int y0) {
        int sum = 0;
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = x0; x < x0 + 4; ++x) sum += img->at(x, y)[1];
        // Mean of 16 samples; integer division drops the fraction, so a sum of 1000 gives 62.
        return sum / 16;
    };
    // At 1280x720 the corner patch covers rows 715 to 718, just inside the picture, and the inner
    // patch starts at (435, 561). With the margin of 4, the corner has to be at least 5 levels
    // darker.
    EXPECT_LT(green(1, img->height - 5) + 4, green(img->width * 34 / 100, img->height * 78 / 100));
    std::filesystem::remove_all(dir);
}

TEST(CameraRun, TheShowCameraComesFromTheRidingHudStepsThroughItsModesAndLeaves) {
    const auto dir = zup::test::freshDir("zup-camera-cinema-");
    int rc = -1;
    const std::string log = runScript("cinematic-manual.txt", dir, {"--screenshot", (dir / "sinema.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t in = log.find("[Sinema] masuk");
    // C2 B7 is the middle dot in UTF-8. The space after it ends the hex escape, which would
    // otherwise swallow a following hex digit.
    const size_t fly = log.find("[Sinema] label 2/9 \xC2\xB7 MANUAL \xC2\xB7 TERBANG");
    const size_t tv = log.find("[Sinema] label 3/9 \xC2\xB7 SINEMA \xC2\xB7 IKLAN TV");
    const size_t out = log.find("[Sinema] keluar");
    ASSERT_NE(in, std::string::npos) << log;
    ASSERT_NE(fly, std::string::npos) << log;
    ASSERT_NE(tv, std::string::npos) << log;
    ASSERT_NE(out, std::string::npos) << log;
    EXPECT_LT(in, fly);
    EXPECT_LT(fly, tv);
    EXPECT_LT(tv, out);
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}

// Two runs share one folder: the first proves the order from entry to second shot, the second that
// mode 0 comes between a shot and the exit.
TEST(CameraRun, TheAdvertDirectorCutsItsShotsAndADragHandsBackToTheOrbit) {
    const auto dir = zup::test::freshDir("zup-camera-director-");
    int rc = -1;
    const std::string log = runScript("cinematic-director.txt", dir, {"--screenshot", (dir / "sutradara.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t in = log.find("[Sinema] masuk");
    const size_t label = log.find("[Sinema] label 3/9 \xC2\xB7 SINEMA \xC2\xB7 IKLAN TV");
    const size_t first = log.find("[Sinema] shot BukaDetail");
    const size_t second = log.find("[Sinema] shot GeserTele");
    ASSERT_NE(in, std::string::npos) << log;
    ASSERT_NE(label, std::string::npos) << log;
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_LT(in, label);
    EXPECT_LT(label, first);
    EXPECT_LT(first, second);

    const std::string exit = runScript("cinematic-director-exit.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << exit;
    const size_t shot = exit.find("[Sinema] shot BukaDetail");
    // Searching from the shot's offset skips any earlier "mode 0". It also places manual after
    // shot, so only manual against out is left to compare.
    const size_t manual = exit.find("[Sinema] mode 0", shot);
    const size_t out = exit.find("[Sinema] keluar");
    ASSERT_NE(shot, std::string::npos) << exit;
    ASSERT_NE(manual, std::string::npos) << exit;
    ASSERT_NE(out, std::string::npos) << exit;
    EXPECT_LT(manual, out);
    std::filesystem::remove_all(dir);
}
