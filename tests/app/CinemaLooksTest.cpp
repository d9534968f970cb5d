/*
 * Checks the show camera's looks and the record studio by what a scripted run leaves behind: log,
 * screenshot, video, gallery copy and preferences. meanBrightness turns a picture into one number
 * so that moods compare as ratios, and probe reads the video itself so that the logged frame count
 * and size have a second witness. The folder stays on disk when an ASSERT fails or
 * ZUP_KEEP_TEST_FILES is set, even to an empty value.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"
#include "platform/prefs/PreferenceStore.h"

#include <filesystem>
#include <regex>

extern "C" {
#include <libavformat/avformat.h>
}

using zup::test::runScript;

namespace {

// Plain copies of the first stream's facts, so they outlive the container they were read from.
struct Probe {
    int frames = 0;
    int width = 0, height = 0;
    AVRational rate{0, 1};
};

// Counts the packets of stream 0 without decoding them, which equals the frame count when the
// video is the first stream and each packet holds one frame. Gives nullopt when the file can't be
// opened or has no readable stream.
std::optional<Probe> probe(const std::filesystem::path& file) {
    AVFormatContext* format = nullptr;
    // A failed open frees the context itself, so this return has nothing to close; every later one
    // does.
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    Probe out;
    if (avformat_find_stream_info(format, nullptr) < 0 || format->nb_streams < 1) {
        avformat_close_input(&format);
        return std::nullopt;
    }
    out.rate = format->streams[0]->avg_frame_rate;
    out.width = format->streams[0]->codecpar->width;
    out.height = format->streams[0]->codecpar->height;
    AVPacket* packet = av_packet_alloc();
    // Ends on any negative result, a read error as well as the end of the file, so a damaged file
    // can show up as a low count.
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == 0) ++out.frames;
        // Each packet read holds a reference to its data, which must be dropped before the packet
        // is used again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return out;
}

// The mean of the picture's red, green and blue, 0..255.
double meanBrightness(const std::filesystem::path& png) {
    const auto img = zup::ImageCodec::decode(zup::test::readText(png));
    // -1 lies below any real mean, so a daylight picture that can't be decoded fails the check
    // against 20.
    if (!img || img->width < 1 || img->height < 1) return -1;
    double sum = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            const uint8_t* p = img->at(x, y);
            // The three channels weigh the same, and 3.0 keeps the fraction: 10, 20 and 31 give
            // 20.33.
            sum += (p[0] + p[1] + p[2]) / 3.0;
        }
    // Widening the width first makes the pixel count a double product, which can't overflow int.
    return sum / (double(img->width) * img->height);
}

}  // namespace

// Outside photo mode the effects panel's moods light the scene, and leaving the show
// camera gives the riding scene its own light back.
TEST(CinemaLooksRun, TheEffectsPanelsNightDarkensTheSceneAndLeavingGivesTheLightBack) {
    const auto dir = zup::test::freshDir("zup-cinema-suasana-");
    // Uses EXPECT because ASSERT returns without a value, which a lambda returning double can't
    // do; a failed run therefore still goes on to its picture. The runs share one folder, and the
    // script's name in the file name keeps their pictures apart.
    auto brightness = [&](const std::string& script) {
        int rc = -1;
        const auto shot = dir / (script + ".png");
        const std::string log = runScript(script, dir, {"--screenshot", shot.string(), "--size", "480x270"}, &rc);
        EXPECT_EQ(rc, 0) << log;
        EXPECT_EQ(log.find("no UI object"), std::string::npos) << script << "\n" << log;
        return meanBrightness(shot);
    };
    const double siang = brightness("cinema-mood-siang.txt");
    const double malam = brightness("cinema-mood-malam.txt");
    // Rules out a nearly black day, against which the ratios below would mean little. With a day
    // mean of 100, the night must stay under 60 and the return must exceed 80.
    EXPECT_GT(siang, 20);
    // The moon still lights a night, so the scene is darkened clearly rather than gone black.
    EXPECT_LT(malam, 0.6 * siang) << siang << " " << malam;
    // Out of the show camera after the night: the riding scene is lit as by day again.
    const double keluar = brightness("cinema-mood-keluar.txt");
    EXPECT_GT(keluar, 0.8 * siang) << keluar << " " << siang;
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

TEST(CinemaLooksRun, TheHdLookAndTheFirstFilterComeFromTheShowCameraButtons) {
    const auto dir = zup::test::freshDir("zup-cinema-looks-");
    int rc = -1;
    const std::string log = runScript("cinema-looks.txt", dir, {"--screenshot", (dir / "looks.png").string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    const size_t in = log.find("[Sinema] masuk");
    const size_t hd = log.find("HD \xC2\xB7 NYALA");
    const size_t panel = log.find("[Sinema] panel efek buka");
    const size_t filter = log.find("[Sinema] filter DRAMATIS");
    ASSERT_NE(in, std::string::npos) << log;
    ASSERT_NE(hd, std::string::npos) << log;
    ASSERT_NE(panel, std::string::npos) << log;
    ASSERT_NE(filter, std::string::npos) << log;
    EXPECT_LT(in, hd);
    EXPECT_LT(hd, panel);
    EXPECT_LT(panel, filter);
    // The earlier search accepts the text anywhere in the log; this one wants it as the show
    // camera's own label.
    EXPECT_NE(log.find("[Sinema] label HD \xC2\xB7 NYALA"), std::string::npos);
    EXPECT_EQ(log.find("no UI object"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir / "looks.png"));
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}

// Renders 301 frames through the software rasteriser, saves the take to the
// gallery and shares it: a long run, so only when asked (the "long" ctest entry).
TEST(CinemaLooksRun, DISABLED_TheRecordStudioRendersTenSecondsToAThirtyFrameVideo) {
    const auto dir = zup::test::freshDir("zup-record-studio-");
    int rc = -1;
    const auto shots = dir / "shots";
    std::filesystem::create_directories(shots);
    const std::string log = runScript("record-studio.txt", dir,
                                      {"--screenshot", (dir / "rekam.png").string(), "--mark-shots", shots.string(), "--ui-texts",
                                       (dir / "texts.txt").string()},
                                      &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[Rekam] studio buka"), std::string::npos) << log;
    EXPECT_NE(log.find("[Rekam] titik 2"), std::string::npos) << log;
    EXPECT_NE(log.find("[Rekam] RUAS 1-2: PELAN"), std::string::npos) << log;
    EXPECT_NE(log.find("[Rekam] durasi 10"), std::string::npos) << log;
    EXPECT_NE(log.find("[Rekam] preview selesai t=10"), std::string::npos) << log;
    EXPECT_EQ(log.find("[Rekam] urutan frame loncat"), std::string::npos) << log;
    std::smatch m;
    // Ten seconds at thirty frames is 300 steps, and 300 steps have 301 frames at their ends.
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(\[Rekam\] render mulai (\d+)x(\d+) frame=301)"))) << log;
    // Both sizes are taken out now because the next search overwrites m.
    const int w = std::stoi(m[1].str()), h = std::stoi(m[2].str());
    // The dot doesn't cross a line break, so count and path come from the same log line. The path
    // is read up to the first whitespace, so the test folder's path must contain none.
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"(\[Rekam\] selesai jadi=True frame=(\d+) .* jalur=(\S+))"))) << log;
    EXPECT_EQ(m[1].str(), "301");
    const std::filesystem::path take = m[2].str();
    EXPECT_EQ(take.filename(), "zup_rekam.mp4");
    const auto video = probe(take);
    ASSERT_TRUE(video);
    EXPECT_EQ(video->frames, 301);
    // Compares the fraction without dividing: 60/2 passes, while 30000/1001 fails because 30 *
    // 1001 is 30030.
    EXPECT_EQ(video->rate.num, 30 * video->rate.den);
    // The test fixes no resolution; the file has to match the size the log gave when rendering
    // began.
    EXPECT_EQ(video->width, w);
    EXPECT_EQ(video->height, h);
    // One saved copy in the "ZUP" album, the one that was shared.
    std::vector<std::filesystem::path> saved;
    for (const auto& e : std::filesystem::directory_iterator(dir / "gallery" / "ZUP")) saved.push_back(e.path());
    // Fatal because saved[0] is read next; a second copy fails here too.
    ASSERT_EQ(saved.size(), 1u);
    // regex_match covers the whole name, so ZUP_12345678_123456.mp4 passes and any extra suffix
    // fails.
    EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex(R"(ZUP_\d{8}_\d{6}\.mp4)"))) << saved[0];
    EXPECT_NE(log.find("[Rekam] dibagikan: " + saved[0].string()), std::string::npos) << log;
    // Opened after the run has ended, so it reads what the game left on disk.
    zup::PreferenceStore store(dir / "data" / "preferences.dat");
    EXPECT_EQ(store.getInt("ZUP_REKAM_DURASI"), 10);
    const std::string texts = zup::test::readText(dir / "texts.txt");
    EXPECT_NE(texts.find("Video siap"), std::string::npos) << texts;
    // C3 97 is the multiplication sign, so a 1280 by 720 take must show as "10 dtk · 1280×720".
    EXPECT_NE(texts.find("10 dtk \xC2\xB7 " + std::to_string(w) + "\xC3\x97" + std::to_string(h)), std::string::npos) << texts;
    EXPECT_NE(texts.find("Tersimpan di galeri, album ZUP"), std::string::npos) << texts;
    EXPECT_FALSE(std::filesystem::is_empty(shots)) << "the picture before REKAM";
    if (!std::getenv("ZUP_KEEP_TEST_FILES")) std::filesystem::remove_all(dir);
}
