/*
 * Decodes small sound files and checks the clips that come out: shape, name, pitch, loudness,
 * trimming and the reason given on failure. Good input comes from the test data folder, and broken
 * input is mostly cut from those same files and written to a temp folder. Loading is tested both
 * as a direct call and as a request that works on another thread and is polled. The last test
 * skips files and builds clips straight from samples.
 */
#include "AudioTestUtil.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/log/Log.h"

#include <cmath>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace zup {
namespace {

const std::string dataDir = ZUP_TEST_DATA_DIR;

// Creates the folder but not the file. Files written there are not removed, so the name used for
// the missing file case must never be written by another test.
std::string tempPath(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / "zup_audio_test";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Writes content to a temp file and returns its path.
std::string writeFile(const std::string& name, const std::string& content) {
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before the path is handed to a loader. Binary mode keeps the bytes unchanged.
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// A file that cannot be opened gives an empty string, not an error, so callers that cut pieces
// from the result should check its size first.
std::string fixtureBytes(const std::string& name) {
    std::ifstream in(dataDir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override { Log::setConsoleEnabled(false); }
};

TEST_F(AudioClipFiles, EachFormatDecodesToTheToneItHolds) {
    struct Case {
        const char* file;
        int minFrames, maxFrames;
        double peakMin, peakMax;
    };
    // 0.2 s at 22,050 Hz is 4,410 frames; MP3 adds encoder padding.
    const std::vector<Case> cases = {
        {"tone440_mono16.wav", 4410, 4410, 0.49, 0.51},
        {"tone440.ogg", 4410, 4410, 0.35, 0.65},
        {"tone440.mp3", 4410, 6000, 0.35, 0.65},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::loadFile(dataDir + "/" + c.file, &error);
        ASSERT_TRUE(clip) << c.file << ": " << error;
        // The name is the file name without its extension. "tone440" has seven characters, so
        // index 7 is '_' in the one file with a suffix and '.' in the others.
        EXPECT_EQ(clip->name(), "tone440" + std::string(c.file[7] == '_' ? "_mono16" : "")) << c.file;
        EXPECT_EQ(clip->channels(), 1) << c.file;
        EXPECT_EQ(clip->frequency(), 22050) << c.file;
        EXPECT_GE(clip->samples(), c.minFrames) << c.file;
        EXPECT_LE(clip->samples(), c.maxFrames) << c.file;
        EXPECT_NEAR(clip->length(), clip->samples() / 22050.0, 1e-6) << c.file;
        // Measure late in the clip, past the MP3 decoder's start-up delay.
        std::vector<float> middle(2205);
        ASSERT_TRUE(clip->getData(middle, 2000));
        EXPECT_NEAR(test::zeroCrossingFrequency(middle, 1, 0, 22050), 440.0, 2.0) << c.file;
        const float peak = *std::max_element(middle.begin(), middle.end());
        EXPECT_GE(peak, c.peakMin) << c.file;
        EXPECT_LE(peak, c.peakMax) << c.file;
    }
}

TEST_F(AudioClipFiles, Mp3EncoderDelayAndPaddingAreTrimmedSoLoopsHaveNoGap) {
    // 0.2 s of sine that is loud from its first sample: after trimming, sound starts at once and runs to the end.
    for (const char* file : {"tone440_tagged.mp3", "tone440.mp3"}) {
        SCOPED_TRACE(file);
        auto clip = AudioClip::loadFile(dataDir + "/" + file);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->samples(), 4410, 10);
        const std::vector<float>& d = clip->data();
        auto loud = [](float x) { return std::fabs(x) > 0.02f; };
        const auto firstLoud = std::find_if(d.begin(), d.end(), loud) - d.begin();
        // Searching backwards gives the distance from the end. In a clip with no loud sample both
        // searches would return the full length and fail the checks below.
        const auto lastLoud = std::find_if(d.rbegin(), d.rend(), loud) - d.rbegin();
        EXPECT_LT(firstLoud, 10);
        EXPECT_LT(lastLoud, 10);
    }
    EXPECT_EQ(AudioClip::loadFile(dataDir + "/tone440_tagged.mp3")->samples(), 4410) << "the tag gives the exact length";
}

TEST_F(AudioClipFiles, StereoEightBitKeepsChannelOrderAndScale) {
    auto clip = AudioClip::loadFile(dataDir + "/stereo8_11k.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 11025);
    EXPECT_EQ(clip->samples(), 200);
    // Samples are interleaved, first channel first. 8-bit WAV samples are unsigned around 128, so
    // 0.5 is (192 - 128) / 128 and -0.5 is (64 - 128) / 128.
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
}

TEST_F(AudioClipFiles, BadFilesAreRefusedWithAReason) {
    const std::string wav = fixtureBytes("tone440_mono16.wav");
    const std::string ogg = fixtureBytes("tone440.ogg");
    // Guards the cases below: the tone must have been read, and it must be larger than the 1,000
    // byte limit for "too large" to apply.
    ASSERT_GT(wav.size(), 1000u);
    struct Case {
        std::string path;
        AudioLoadLimits limits;
        const char* reason;
    };
    AudioLoadLimits tinyFiles;
    tinyFiles.maxFileBytes = 1000;
    AudioLoadLimits shortSounds;
    // Half the tone's 0.2 s, so an otherwise good file is refused for its length alone.
    shortSounds.maxSeconds = 0.1;
    const std::vector<Case> cases = {
        {writeFile("half.wav", wav.substr(0, wav.size() / 2)), {}, "truncated"},
        {writeFile("header.ogg", ogg.substr(0, 60)), {}, "Cannot decode"},
        {writeFile("words.mp3", "this is not a sound file at all, just words\n"), {}, "Cannot decode"},
        {writeFile("cut.mp3", fixtureBytes("tone440.mp3").substr(0, 740)), {}, "truncated"},  // inside a frame
        // At a frame boundary: the encoder's frame count shows the missing frame.
        {writeFile("cut_tagged.mp3", fixtureBytes("tone440_tagged.mp3").substr(0, 1250)), {}, "truncated"},
        {writeFile("empty.wav", ""), {}, "Empty"},
        {tempPath("missing.wav"), {}, "Cannot read"},
        {dataDir + "/tone440_mono16.wav", tinyFiles, "too large"},
        {dataDir + "/tone440_mono16.wav", shortSounds, "too long"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count below covers this load alone: one error in the
        // log for one failure, besides the text returned to the caller.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(AudioClip::loadFile(c.path, &error, c.limits)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << c.path;
    }
}

TEST_F(AudioClipFiles, DecodingOnAWorkerThreadIsPolledUntilDone) {
    auto good = AudioClipRequest::start(dataDir + "/tone440.ogg");
    auto bad = AudioClipRequest::start(writeFile("bad.wav", "RIFF....WAVEjunk"));
    // Sleeps up to 500 times for 2 ms, so at least a second goes by before it gives up, and it
    // stops as soon as both are done. The results are read only after isDone() is confirmed.
    for (int i = 0; i < 500 && !(good->isDone() && bad->isDone()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(good->isDone());
    ASSERT_TRUE(bad->isDone());
    ASSERT_TRUE(good->clip());
    EXPECT_EQ(good->clip()->frequency(), 22050);
    EXPECT_TRUE(good->error().empty());
    EXPECT_FALSE(bad->clip());
    EXPECT_FALSE(bad->error().empty());
}

TEST_F(AudioClipFiles, SamplesMakeAClipOnlyWhenTheShapeIsValid) {
    struct Case {
        size_t samples;
        int channels, rate;
        bool ok;
    };
    // Refused are an empty clip, three samples that cannot be shared by two channels, channel
    // counts of 0 and 9, and rates of 999 and 192,001.
    const std::vector<Case> cases = {
        {22050, 1, 22050, true}, {4, 2, 48000, true}, {0, 1, 22050, false}, {3, 2, 22050, false},
        {10, 0, 22050, false},   {10, 9, 22050, false}, {10, 1, 999, false}, {10, 1, 192001, false},
    };
    for (const Case& c : cases) {
        auto clip = AudioClip::create("bip_pendek", std::vector<float>(c.samples, 0.1f), c.channels, c.rate);
        EXPECT_EQ(bool(clip), c.ok) << c.samples << " " << c.channels << " " << c.rate;
        // Also keeps the row with 0 channels away from the divisions below.
        if (clip) {
            EXPECT_EQ(clip->samples(), int(c.samples) / c.channels);
            EXPECT_FLOAT_EQ(clip->length(), float(c.samples / size_t(c.channels)) / float(c.rate));
        }
    }
    auto clip = AudioClip::create("x", {0, 1, 2, 3}, 1, 8000);
    std::vector<float> out(3, -1);
    // Only two samples are left from offset 2, so the call succeeds and leaves the third slot at
    // -1. Offset 4 is just past the last sample, where nothing can be read, and the call returns
    // false.
    EXPECT_TRUE(clip->getData(out, 2));
    EXPECT_EQ(out, (std::vector<float>{2, 3, -1}));
    EXPECT_FALSE(clip->getData(out, 4));
}

}  // namespace
}  // namespace zup
