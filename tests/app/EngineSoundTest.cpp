// The engine sound as a player hears it: a scripted ride through the game,
// its mix recorded and measured, and the lobby's sound upload kept for the
// next run.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"
#include "platform/render/RenderDevice.h"

namespace {

int runGame(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = ZUP_BINARY;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen("/dev/null", "w", stderr);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
                       "--data-dir", (std::filesystem::temp_directory_path() / ("zup-mix-" + std::to_string(getpid()))).string()}),
              1);
}

TEST(EngineSoundRun, ThrottleRaisesTheEngineTheVolumeSliderLowersItAndTheUploadedSoundStays) {
    const auto dir = std::filesystem::temp_directory_path() / ("zup-suara-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The player's own exhaust sound: a 200 Hz tone, half a second.
    const std::string picked = (dir / "knalpot.wav").string();
    std::vector<float> tone(11025);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.6f * std::sin(2 * 3.14159265358979 * 200 * double(i) / 22050);
    ASSERT_TRUE(zup::WavWriter::write(picked, tone, 1, 22050));
    const std::string script = std::string(ZUP_TEST_DATA_DIR) + "/engine-sound.txt";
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
