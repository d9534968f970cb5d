// The engine sound as a player hears it: a scripted ride through the game,
// its mix recorded and measured, and the lobby's sound upload kept for the
// next run.

#include <gtest/gtest.h>

#include "GameRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/render/RenderDevice.h"

using namespace zup::test;

namespace {

// The mix between two times, as mono.
std::vector<float> window(const zup::AudioClip& mix, float from, float to) {
    const int ch = mix.channels(), rate = mix.frequency();
    std::vector<float> out;
    for (int f = int(from * rate); f < std::min(int(to * rate), mix.samples()); ++f) {
        float s = 0;
        for (int c = 0; c < ch; ++c) s += mix.data()[size_t(f) * ch + c];
        out.push_back(s / ch);
    }
    return out;
}

float rms(const std::vector<float>& v) {
    double sum = 0;
    for (float x : v) sum += double(x) * x;
    return v.empty() ? 0.0f : float(std::sqrt(sum / v.size()));
}

// The strongest frequency between 30 and 400 Hz (1 Hz steps) of a stretch sampled at `rate`.
float dominantHz(const std::vector<float>& v, int rate) {
    const int step = 8;  // plenty of samples for tones this low
    float best = 0, bestHz = 0;
    for (int hz = 30; hz <= 400; ++hz) {
        double re = 0, im = 0;
        const double w = 2 * 3.14159265358979 * hz / rate;
        for (size_t i = 0; i < v.size(); i += step) {
            re += v[i] * std::cos(w * double(i));
            im += v[i] * std::sin(w * double(i));
        }
        const float m = float(re * re + im * im);
        if (m > best) best = m, bestHz = float(hz);
    }
    return bestHz;
}

}  // namespace

TEST(EngineSoundRun, TheMixAndThePickerAnswerAreOptions) {
    std::string error;
    auto cl = zup::CommandLine::parse({"--audio-out", "mix.wav", "--pick-file", "/tmp/a.mp3"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->audioOut, "mix.wav");
    EXPECT_EQ(cl->pickFile, "/tmp/a.mp3");
    for (const char* option : {"--audio-out", "--pick-file"}) {
        error.clear();
        EXPECT_FALSE(zup::CommandLine::parse({option}, error)) << option;
        EXPECT_FALSE(error.empty());
    }
    // An unwritable mix file fails the run.
    EXPECT_EQ(runGame({"--headless", "--frames", "3", "--fixed-dt", "0.02", "--audio-out", "/nonexistent-dir/mix.wav",
                       "--data-dir", freshDir("zup-mix-").string()}),
              1);
}

TEST(EngineSoundRun, ThrottleRaisesTheEngineTheVolumeSliderLowersItAndTheUploadedSoundStays) {
    const auto dir = freshDir("zup-suara-");
    // The player's own exhaust sound: a 200 Hz tone, half a second.
    const std::string picked = (dir / "knalpot.wav").string();
    std::vector<float> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.6f * std::sin(2 * 3.14159265358979 * 200 * double(i) / 22050);
    ASSERT_TRUE(zup::WavWriter::write(picked, tone, 1, 22050));
    const std::string script = dataFile("engine-sound.txt");
    const auto data = dir / "data";
    const bool pictures = zup::RenderDevice::createHeadless(16, 16) != nullptr;
    auto run = [&](const std::string& tag) {
        std::vector<std::string> args{"--headless", "--fixed-dt", "0.02", "--script", script, "--pick-file", picked,
                                      "--audio-out", (dir / (tag + ".wav")).string(), "--log", (dir / (tag + ".txt")).string(),
                                      "--data-dir", data.string()};
        if (pictures) args.insert(args.end(), {"--screenshot", (dir / (tag + ".png")).string()});
        return runGame(args);
    };
    ASSERT_EQ(run("first"), 0);

    const std::string log = readText(dir / "first.txt");
    EXPECT_NE(log.find("[Scene] loaded SCENEGAMEPLAY"), std::string::npos) << log;
    EXPECT_NE(log.find("[Engine] panel suara mesin dibuka"), std::string::npos) << log;
    EXPECT_NE(log.find("[SoundUpload] Suara Knalpot Berhasil Diganti!"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(data / "data" / "CustomExhaustSounds" / "BEAT_Idle.wav"));
    if (pictures) EXPECT_GT(std::filesystem::file_size(dir / "first.png"), 1000u);

    auto mix = zup::AudioClip::loadFile((dir / "first.wav").string());
    ASSERT_TRUE(mix);
    const int rate = mix->frequency();
    // Riding scene from about 4.5 s: idle, the volume at 0.4 from about 8 s, throttle from 10 s
    // to 14 s, coasting, the lobby from 18 s and the uploaded idle from about 22 s.
    const float idleHz = dominantHz(window(*mix, 5, 7.5f), rate);
    const float throttleHz = dominantHz(window(*mix, 11, 13.5f), rate);
    const float coastHz = dominantHz(window(*mix, 15, 17.5f), rate);
    EXPECT_GT(throttleHz, 1.5f * idleHz) << idleHz << " " << throttleHz;
    EXPECT_LT(coastHz, 0.7f * throttleHz) << coastHz << " " << throttleHz;
    const float before = rms(window(*mix, 5, 7.5f)), after = rms(window(*mix, 8.6f, 9.9f));
    EXPECT_GT(before, 0.005f);
    EXPECT_LT(after, 0.6f * before) << before << " " << after;
    EXPECT_NEAR(dominantHz(window(*mix, 22.8f, 23.8f), rate), 200, 3);

    // The next start of the lobby plays the stored file at once.
    ASSERT_EQ(run("second"), 0);
    const std::string again = readText(dir / "second.txt");
    const size_t loaded = again.find("[SoundUpload] suara custom dimuat: ");
    ASSERT_NE(loaded, std::string::npos) << again;
    EXPECT_LT(loaded, again.find("[Scene] loaded SCENEGAMEPLAY"));
    auto mix2 = zup::AudioClip::loadFile((dir / "second.wav").string());
    ASSERT_TRUE(mix2);
    EXPECT_NEAR(dominantHz(window(*mix2, 1.5f, 3.5f), rate), 200, 3);
    std::filesystem::remove_all(dir);
}

// A new player picks a good sound, then a file that does not decode: the good one
// stays stored byte for byte, and the next start brings no message.
TEST(EngineSoundRun, ABrokenPickLeavesTheStoredSoundAndTheNextStartQuiet) {
    const auto dir = freshDir("zup-suara-rusak-");
    const auto good = dir / "bagus.wav";
    std::vector<float> tone(4410);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(2 * 3.14159265358979 * 150 * double(i) / 22050);
    ASSERT_TRUE(zup::WavWriter::write(good.string(), tone, 1, 22050));
    const auto bad = dir / "rusak.mp3";
    std::ofstream(bad, std::ios::binary) << std::string(3000, '\x5a');
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    const auto stored = data / "data" / "CustomExhaustSounds";
    int rc = -1;

    std::string log = runScript("engine-sound-pick.txt", data, {"--pick-file", good.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[SoundUpload] Suara Knalpot Berhasil Diganti!"), std::string::npos) << log;
    std::filesystem::remove(data / "log-engine-sound-pick.txt.txt");
    log = runScript("engine-sound-pick.txt", data, {"--pick-file", bad.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[SoundUpload] File audio kaga valid/corrupt!"), std::string::npos) << log;
    EXPECT_EQ(readText(stored / "BEAT_Idle.wav"), readText(good));
    EXPECT_FALSE(std::filesystem::exists(stored / "BEAT_Idle.mp3"));

    const auto texts = dir / "teks.txt";
    log = runScript("lobby-start.txt", data, {"--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("[SoundUpload] suara custom dimuat: "), std::string::npos) << log;
    EXPECT_EQ(log.find("Gagal decode"), std::string::npos) << log;
    for (const ShownText& t : shownTexts(texts)) EXPECT_EQ(t.text.find("CORRUPT"), std::string::npos) << t.path;
    std::filesystem::remove_all(dir);
}

// A stored sound that stopped decoding (an older version stored picks unchecked) is
// set aside with one warning and no message, and is not met again.
TEST(EngineSoundRun, AStoredSoundThatNoLongerDecodesIsSetAsideOnce) {
    const auto dir = freshDir("zup-suara-sisih-");
    const auto stored = dir / "data" / "CustomExhaustSounds";
    std::filesystem::create_directories(stored);
    std::ofstream(stored / "BEAT_Idle.mp3", std::ios::binary) << std::string(3000, '\x5a');
    const auto texts = dir / "teks.txt";
    int rc = -1;
    std::string log = runScript("lobby-start.txt", dir, {"--ui-texts", texts.string()}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_NE(log.find("disisihkan: "), std::string::npos) << log;
    for (const ShownText& t : shownTexts(texts)) EXPECT_EQ(t.text.find("CORRUPT"), std::string::npos) << t.path;
    EXPECT_FALSE(std::filesystem::exists(stored / "BEAT_Idle.mp3"));
    std::filesystem::remove(dir / "log-lobby-start.txt.txt");  // the log is appended to
    log = runScript("lobby-start.txt", dir, {}, &rc);
    ASSERT_EQ(rc, 0) << log;
    EXPECT_EQ(log.find("disisihkan"), std::string::npos) << log;
    EXPECT_EQ(log.find("Gagal decode"), std::string::npos) << log;
    std::filesystem::remove_all(dir);
}
