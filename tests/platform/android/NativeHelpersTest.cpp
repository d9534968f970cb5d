/*
 * Drives a video encoder, a wallpaper setter and two share calls through AndroidBridge by class
 * and method name, then checks the results outside the bridge. Recorded files are reopened with
 * libavformat, while shares and wallpapers are read back from NativeHelpers. A take runs in the
 * order mulai, frame, selesai, lepas, and a refused step returns false and leaves a text in galat.
 * Wrong arguments are a different kind of failure: the call's own ok() is false. Wallpaper replies
 * wait in MainQueue until it is pumped.
 */
#include "platform/android/NativeHelpers.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>

#include "../fs/TempFolder.h"
#include "platform/fs/Files.h"
#include "platform/log/Log.h"

using namespace zup;
namespace fsys = std::filesystem;

namespace {

struct Probe {
    int width = 0, height = 0, frames = 0;
    AVRational rate{0, 1};
    double seconds = 0;
    std::string codec;
};

// Gives nullopt for a file that cannot be opened or does not hold exactly one stream, so a stray
// audio track fails too. Nothing is decoded: the container's packets are counted, one for each
// video frame.
std::optional<Probe> probe(const fsys::path& file) {
    AVFormatContext* format = nullptr;
    // A failed open frees the context itself, so only the later exits have to close it.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    Probe out;
    if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams != 1) {
        avformat_close_input(&format);
        return std::nullopt;
    }
    AVStream* video = format->streams[0];
    out.width = video->codecpar->width;
    out.height = video->codecpar->height;
    out.rate = video->avg_frame_rate;
    out.codec = avcodec_get_name(video->codecpar->codec_id);
    // The container duration is counted in units of 1/AV_TIME_BASE second, so 2000000 becomes 2.0.
    out.seconds = format->duration / double(AV_TIME_BASE);
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        ++out.frames;
        // The same packet is refilled on each read, so its data has to be released first.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return out;
}

// A moving gradient in I420 so the encoder has real content.
JavaBytes frame(int w, int h, int n) {
    // A full-size Y plane is followed by U and V at a quarter of the size each: 320 x 240 gives
    // 76800 + 38400 = 115200 bytes.
    JavaBytes bytes(static_cast<size_t>(w * h * 3 / 2));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bytes[static_cast<size_t>(y * w + x)] = static_cast<std::uint8_t>((x + y + n * 4) & 0xFF);
    // Both chroma planes get one flat value that cycles through 128 to 143 with the frame number.
    for (size_t i = static_cast<size_t>(w * h); i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(128 + (n % 16));
    return bytes;
}

// Member order matters: the bridge is built on the queue, the helpers on the bridge and the
// temporary folder, and the activity comes from the bridge. Destruction runs in reverse, so each
// outlives what was built on it.
struct Fixture {
    test::TempFolder tmp;
    MainQueue queue;
    AndroidBridge bridge{queue};
    NativeHelpers helpers{bridge, tmp.path() / "wallpaper"};
    JavaRef activity = bridge.currentActivity();
};

}  // namespace

TEST(NativeHelpers, RecordsTwoSecondsOfVideoAsMp4) {
    Fixture f;
    const int w = 320, h = 240;
    auto made = f.bridge.construct("com.zup.rekam.ZupRekamVideo");
    ASSERT_TRUE(made.ok());
    JavaRef encoder = *made.as<JavaRef>();
    fsys::path out = f.tmp.path() / "zup_rekam.mp4";
    auto started = encoder->call("mulai", {out.string(), w, h, 30, 6000000});
    ASSERT_TRUE(started.ok());
    ASSERT_TRUE(*started.as<bool>()) << *encoder->call("galat", {}).as<std::string>();
    for (int i = 0; i < 60; ++i) {
        // Times are in microseconds: frame 1 is at 33333 and frame 59 at 1966666. The explicit
        // int64_t passes a 64-bit value, unlike the plain ints given to mulai.
        auto sent = encoder->call("frame", {frame(w, h, i), std::int64_t{i * 1000000LL / 30}});
        ASSERT_TRUE(sent.ok() && *sent.as<bool>()) << "frame " << i;
    }
    // The end time lies one frame interval after the last frame's start, at 2000000, which closes
    // the two seconds.
    auto done = encoder->call("selesai", {std::int64_t{60 * 1000000LL / 30}});
    ASSERT_TRUE(done.ok() && *done.as<bool>()) << *encoder->call("galat", {}).as<std::string>();
    encoder->call("lepas", {});
    encoder->dispose();

    auto info = probe(out);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, w);
    EXPECT_EQ(info->height, h);
    // Comparing by multiplication accepts any equal fraction, such as 30/1 or 60/2.
    EXPECT_EQ(info->rate.num, 30 * info->rate.den);
    EXPECT_EQ(info->frames, 60);
    EXPECT_NEAR(info->seconds, 2.0, 0.05);
    EXPECT_EQ(info->codec, "h264");

    auto shared = f.bridge.callStatic("com.zup.rekam.ZupRekamVideo", "bagikan", {f.activity, out.string(), std::string("Bagikan video")});
    ASSERT_TRUE(shared.ok()) << shared.error;
    ASSERT_EQ(f.helpers.shares().size(), 1u);
    EXPECT_EQ(f.helpers.shares()[0].kind, ShareKind::Video);
    EXPECT_EQ(f.helpers.shares()[0].title, "Bagikan video");
}

TEST(NativeHelpers, ATakeDroppedMidWayLeavesTheEncoderReadyForTheNext) {
    // Frames are encoded on the encoder's own thread: dropping a take with frames
    // still queued must neither hang nor leak into the next take.
    Fixture f;
    JavaRef encoder = *f.bridge.construct("com.zup.rekam.ZupRekamVideo").as<JavaRef>();
    ASSERT_TRUE(*encoder->call("mulai", {(f.tmp.path() / "a.mp4").string(), 320, 240, 30, 6000000}).as<bool>());
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(*encoder->call("frame", {frame(320, 240, i), std::int64_t{i * 1000000LL / 30}}).as<bool>());
    EXPECT_TRUE(encoder->call("lepas", {}).ok());
    // 400000 is exactly where frame 12 would fall, so the time is in order and only the release
    // can explain the refusal.
    EXPECT_FALSE(*encoder->call("frame", {frame(320, 240, 12), std::int64_t{400000}}).as<bool>()) << "released";
    // The same object starts again with another file, another size and times from 0, so nothing of
    // the first take may linger.
    ASSERT_TRUE(*encoder->call("mulai", {(f.tmp.path() / "b.mp4").string(), 64, 64, 30, 6000000}).as<bool>());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(*encoder->call("frame", {frame(64, 64, i), std::int64_t{i * 1000000LL / 30}}).as<bool>());
    EXPECT_TRUE(*encoder->call("selesai", {std::int64_t{100000}}).as<bool>());
    // Any of the 12 frames of the dropped take slipping into this file would raise the count above
    // 3.
    EXPECT_EQ(probe(f.tmp.path() / "b.mp4")->frames, 3);
    encoder->dispose();
}

TEST(NativeHelpers, EncoderRefusalsReportThroughGalat) {
    Fixture f;
    JavaRef encoder = *f.bridge.construct("com.zup.rekam.ZupRekamVideo").as<JavaRef>();
    auto galat = [&] { return *encoder->call("galat", {}).as<std::string>(); };

    EXPECT_FALSE(*encoder->call("frame", {frame(8, 8, 0), std::int64_t{0}}).as<bool>()) << "before mulai";
    EXPECT_FALSE(galat().empty());
    EXPECT_FALSE(*encoder->call("mulai", {(f.tmp.path() / "a.mp4").string(), 322, 240, 30, 6000000}).as<bool>())
        << "width not a multiple of 4";
    EXPECT_FALSE(galat().empty());
    // The folder "missing" is not created, so the output file has nowhere to go.
    EXPECT_FALSE(*encoder->call("mulai", {(f.tmp.path() / "missing" / "a.mp4").string(), 64, 64, 30, 6000000}).as<bool>());
    EXPECT_FALSE(encoder->call("mulai", {std::string("x.mp4")}).ok()) << "wrong arguments fail like an exception";

    ASSERT_TRUE(*encoder->call("mulai", {(f.tmp.path() / "b.mp4").string(), 64, 64, 30, 6000000}).as<bool>());
    // A successful start clears the text left by the refusals above.
    EXPECT_TRUE(galat().empty());
    EXPECT_FALSE(*encoder->call("frame", {frame(64, 32, 0), std::int64_t{0}}).as<bool>()) << "wrong frame size";
    // Time 0 is still free here, because the frame refused for its size did not use it up.
    EXPECT_TRUE(*encoder->call("frame", {frame(64, 64, 0), std::int64_t{0}}).as<bool>());
    EXPECT_FALSE(*encoder->call("frame", {frame(64, 64, 1), std::int64_t{0}}).as<bool>()) << "time not rising";
    EXPECT_TRUE(*encoder->call("frame", {frame(64, 64, 1), std::int64_t{33333}}).as<bool>());
    EXPECT_TRUE(*encoder->call("selesai", {std::int64_t{66666}}).as<bool>());
    EXPECT_FALSE(*encoder->call("selesai", {std::int64_t{66666}}).as<bool>()) << "already finished";
    EXPECT_TRUE(encoder->call("lepas", {}).ok());
    EXPECT_TRUE(encoder->call("lepas", {}).ok()) << "twice is harmless";
    // Of the four frames sent, only the two accepted ones reach the file.
    EXPECT_EQ(probe(f.tmp.path() / "b.mp4")->frames, 2);
}

TEST(NativeHelpers, WallpaperWritesThePictureAndRepliesByMessage) {
    Log::setConsoleEnabled(false);
    struct Case {
        std::int32_t target;
        bool home, lock;
        std::string reply;
    };
    // Target 1 sets home, 2 sets lock and 3 sets both. Values on either side of that range change
    // nothing and reply "0", yet the call itself succeeds.
    const Case cases[] = {{1, true, false, "1"}, {2, false, true, "1"}, {3, true, true, "1"}, {0, false, false, "0"}, {4, false, false, "0"}};
    const JavaBytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 0xFF, 0xD9};
    for (const auto& c : cases) {
        Fixture f;
        std::vector<std::string> replies;
        // Object, method and text are joined into one string, so a single comparison checks all
        // three.
        f.bridge.setMessageHandler([&](const std::string& object, const std::string& method, const std::string& text) {
            replies.push_back(object + "." + method + "=" + text);
            return true;
        });
        auto call = f.bridge.callStatic("com.zup.foto.ZupFotoBagi", "pasangWallpaper",
                                        {f.activity, jpeg, c.target, std::string("ZupFotoHasil_7"), std::string("WallpaperSelesai")});
        ASSERT_TRUE(call.ok()) << call.error;
        EXPECT_TRUE(replies.empty()) << "the reply comes later";
        // The reply is delivered here, on the queue, and not inside callStatic. The one-element
        // comparison below also rules out a second reply.
        f.queue.pump(0);
        EXPECT_EQ(replies, std::vector<std::string>{"ZupFotoHasil_7.WallpaperSelesai=" + c.reply}) << c.target;
        EXPECT_EQ(f.helpers.wallpaper(WallpaperTarget::Home).has_value(), c.home);
        EXPECT_EQ(f.helpers.wallpaper(WallpaperTarget::Lock).has_value(), c.lock);
        if (c.home) {
            auto bytes = Files::readAll(*f.helpers.wallpaper(WallpaperTarget::Home));
            EXPECT_EQ(bytes, std::string(jpeg.begin(), jpeg.end()));
        }
    }
    Fixture f;
    // Leaving out the target and the reply names fails the call itself, unlike a bad target, which
    // is answered by message.
    EXPECT_FALSE(f.bridge.callStatic("com.zup.foto.ZupFotoBagi", "pasangWallpaper", {f.activity, jpeg}).ok());
}

TEST(NativeHelpers, PhotoShareNeedsTheSavedFile) {
    Fixture f;
    fsys::path photo = f.tmp.path() / "ZUP_20261226_101500.jpg";
    // Four bytes of text are enough, since sharing needs the file to exist and not to be a real
    // picture.
    Files::writeAll(photo, "jpeg");
    auto share = [&](JavaArgs args) { return f.bridge.callStatic("com.zup.foto.ZupFotoBagi", "bagikan", args); };
    EXPECT_TRUE(share({f.activity, photo.string(), std::string("Bagikan foto")}).ok());
    EXPECT_FALSE(share({f.activity, (f.tmp.path() / "gone.jpg").string(), std::string("Bagikan foto")}).ok());
    EXPECT_FALSE(share({JavaRef(), photo.string(), std::string("Bagikan foto")}).ok()) << "no activity";
    EXPECT_FALSE(share({f.activity, photo.string()}).ok());
    // The three refused calls must leave no record, so exactly one share remains.
    ASSERT_EQ(f.helpers.shares().size(), 1u);
    EXPECT_EQ(f.helpers.shares()[0].kind, ShareKind::Image);
    EXPECT_EQ(f.helpers.shares()[0].path, photo.string());
}
