/*
 * Plays a real encoded clip through VideoPlayer and reads the pixels back, then checks how a
 * missing file is reported. The clip is made on the spot by barVideo, which writes four colour
 * bars with VideoEncoder, so the expected colours are known. Both tests rely on the same order:
 * prepare() or play() only starts the work, and the events arrive once the main queue is pumped.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/android/VideoEncoder.h"
#include "platform/core/GameObject.h"
#include "platform/phone/MainQueue.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/video/VideoPlayer.h"

namespace zup::test {
namespace {

constexpr int W = 64, H = 32;
// Four vertical bars: red, green, blue, white.
const Color32 Bars[4] = {{220, 30, 30, 255}, {30, 200, 30, 255}, {30, 30, 220, 255}, {230, 230, 230, 255}};

// RGB to limited-range YUV, where black has luma 16 and grey has chroma 128. The red bar (220, 30,
// 30) gives 90.6, 99.88 and 211.41, stored as 91, 100 and 211.
void yuv(const Color32& c, std::uint8_t& y, std::uint8_t& u, std::uint8_t& v) {
    y = static_cast<std::uint8_t>(std::lround(16 + 0.257 * c.r + 0.504 * c.g + 0.098 * c.b));
    u = static_cast<std::uint8_t>(std::lround(128 - 0.148 * c.r - 0.291 * c.g + 0.439 * c.b));
    v = static_cast<std::uint8_t>(std::lround(128 + 0.439 * c.r - 0.368 * c.g - 0.071 * c.b));
}

std::filesystem::path barVideo(int frames) {
    const auto path = std::filesystem::temp_directory_path() / ("zup-video-test-" + std::to_string(::getpid()) + ".mp4");
    VideoEncoder enc;
    EXPECT_TRUE(enc.start(path, W, H, 30, 2'000'000)) << enc.lastError();
    // Planar 4:2:0: a full-size Y plane, then quarter-size U and V planes. For 64x32 that is 2048
    // + 512 + 512 = 3072 bytes, with U starting at 2048 and V at 2560.
    std::vector<std::uint8_t> f(W * H * 3 / 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t Y, U, V;
            yuv(Bars[x * 4 / W], Y, U, V);
            f[y * W + x] = Y;
            // One chroma sample serves a 2x2 block, so it is taken from the block's top left
            // pixel. Bars are 16 pixels wide, so no block straddles two colours.
            if (y % 2 == 0 && x % 2 == 0) {
                f[W * H + (y / 2) * (W / 2) + x / 2] = U;
                f[W * H + W * H / 4 + (y / 2) * (W / 2) + x / 2] = V;
            }
        }
    // Timestamps in microseconds, multiplied before dividing so rounding does not add up: frame 1
    // is at 33333, frame 29 at 966666.
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(enc.addFrame(f.data(), f.size(), i * 1'000'000LL / 30)) << enc.lastError();
    EXPECT_TRUE(enc.finish()) << enc.lastError();
    return path;
}

}  // namespace

TEST(VideoPlayer, PlaysAnEncodedVideoIntoItsTargetPreparedLoopingAndTrueToColour) {
    auto device = RenderDevice::createHeadless(64, 64);
    if (!device) GTEST_SKIP() << "no headless OpenGL device";
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    const auto file = barVideo(30);
    GameObject* go = GameObject::create("Pemutar");
    VideoPlayer* vp = go->addComponent<VideoPlayer>();
    auto target = std::make_shared<RenderTexture>(W, H, 0);
    vp->targetTexture = target;
    vp->isLooping = true;
    vp->url = "file://" + file.string();
    int prepared = 0;
    std::string error;
    // The callbacks hold references to locals of this test, so the player must be destroyed before
    // they go out of scope.
    vp->prepareCompleted = [&](VideoPlayer&) { ++prepared; };
    vp->errorReceived = [&](VideoPlayer&, const std::string& m) { error = m; };
    vp->prepare();
    EXPECT_EQ(prepared, 0) << "the event comes later, on the main thread";
    MainQueue::shared().pump(0.01);
    ASSERT_EQ(prepared, 1) << error;
    EXPECT_EQ(vp->width(), W);
    EXPECT_EQ(vp->height(), H);
    EXPECT_NEAR(vp->frameRate(), 30, 0.01);
    vp->play();
    EXPECT_EQ(vp->framesShown(), 1);
    auto px = device->readPixels32(target.get());
    ASSERT_TRUE(px);
    for (int bar = 0; bar < 4; ++bar) {
        // The centre of a bar on the middle row, columns 8, 24, 40 and 56, away from the edges
        // where compression blends neighbours. The tolerance of 12 absorbs lossy coding and colour
        // conversion.
        const Color32 got = (*px)[static_cast<size_t>(H / 2) * W + bar * (W / 4) + W / 8];
        EXPECT_NEAR(got.r, Bars[bar].r, 12) << "bar " << bar;
        EXPECT_NEAR(got.g, Bars[bar].g, 12) << "bar " << bar;
        EXPECT_NEAR(got.b, Bars[bar].b, 12) << "bar " << bar;
    }
    // A second at 30 frames: all 30 shown, then it wraps round.
    for (int i = 0; i < 31; ++i) vp->advance(1.0 / 30);
    EXPECT_EQ(vp->loops(), 1);
    EXPECT_TRUE(vp->isPlaying());
    // Late frames are skipped: one big step draws once.
    const long shown = vp->framesShown();
    vp->advance(10.0 / 30);
    EXPECT_EQ(vp->framesShown(), shown + 1);
    vp->stop();
    EXPECT_FALSE(vp->isPlaying());
    destroyImmediate(go);
    // The render system was given a bare pointer, so it is cleared before the device is freed at
    // the end of the scope.
    RenderSystem::install(nullptr);
    std::filesystem::remove(file);
}

TEST(VideoPlayer, AMissingFileReportsAnErrorOnTheMainThread) {
    GameObject* go = GameObject::create("Pemutar");
    VideoPlayer* vp = go->addComponent<VideoPlayer>();
    vp->url = "file:///tidak/ada.mp4";
    std::string error;
    bool prepared = false;
    vp->prepareCompleted = [&](VideoPlayer&) { prepared = true; };
    vp->errorReceived = [&](VideoPlayer&, const std::string& m) { error = m; };
    vp->play();
    // Even a failed play() returns without calling back; the error waits for the pump.
    EXPECT_TRUE(error.empty());
    MainQueue::shared().pump(0.01);
    EXPECT_FALSE(prepared);
    EXPECT_NE(error.find("/tidak/ada.mp4"), std::string::npos) << error;
    EXPECT_FALSE(vp->isPlaying());
    destroyImmediate(go);
}

}  // namespace zup::test
