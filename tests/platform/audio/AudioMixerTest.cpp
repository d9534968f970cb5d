/*
 * Renders short stretches of audio from an AudioEngine and compares the samples with values worked
 * out by hand. A test builds its own engine, gets sources from createSource, sets their clip and
 * controls, calls play and then pulls frames with render. Playback time advances with the frames
 * rendered, not with the clock, so the expected times are exact. Buffers are interleaved stereo:
 * frame i has its left sample at 2 * i and its right one at 2 * i + 1. Constant clips let a gain
 * be read straight from a sample.
 */
#include "AudioTestUtil.h"

#include "platform/audio/AudioEngine.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zup {
namespace {

constexpr int rate = 48000;

// 441 Hz at 22,050 Hz repeats every 50 samples, so 2,500 samples loop seamlessly.
std::shared_ptr<AudioClip> loopingTone() { return test::sineClip(441, 2500); }

TEST(AudioMixer, ToneKeepsItsLevelAndPitchScalesItsFrequency) {
    struct Case {
        float pitch;
        float volume;
    };
    const std::vector<Case> cases = {{1.0f, 1.0f}, {1.5f, 1.0f}, {0.5f, 0.5f}, {2.0f, 0.25f}};
    for (const Case& c : cases) {
        AudioEngine engine(rate);
        auto source = engine.createSource();
        source->setClip(loopingTone());
        source->setLoop(true);
        source->setPitch(c.pitch);
        source->setVolume(c.volume);
        source->play();
        const std::vector<float> out = engine.render(rate / 2);
        // A sine of amplitude 0.6 has an RMS of 0.6 / sqrt(2).
        EXPECT_NEAR(test::rms(out, 0), 0.6 / std::sqrt(2.0) * c.volume, 0.005) << c.pitch;
        EXPECT_NEAR(test::rms(out, 1), test::rms(out, 0), 1e-6) << c.pitch;
        EXPECT_NEAR(test::zeroCrossingFrequency(out, 2, 0, rate), 441.0 * c.pitch, 1.0) << c.pitch;
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST(AudioMixer, SilencingControlsAndGlobalPause) {
    struct Case {
        const char* name;
        void (*apply)(AudioEngine&, AudioSource&);
        double level;  // expected left RMS of a constant 0.5 clip
    };
    // Volume 3 has to give the same 0.5 as the plain case, so it counts as 1. The listener's
    // volume multiplies the source's level: 0.5 * 0.5 = 0.25.
    const std::vector<Case> cases = {
        {"plain", [](AudioEngine&, AudioSource&) {}, 0.5},
        {"mute", [](AudioEngine&, AudioSource& s) { s.setMute(true); }, 0.0},
        {"listener volume", [](AudioEngine& e, AudioSource&) { e.listener().setVolume(0.5f); }, 0.25},
        {"volume clamps", [](AudioEngine&, AudioSource& s) { s.setVolume(3.0f); }, 0.5},
        {"paused source", [](AudioEngine&, AudioSource& s) { s.pause(); }, 0.0},
        {"global pause", [](AudioEngine& e, AudioSource&) { e.listener().setPaused(true); }, 0.0},
    };
    for (const Case& c : cases) {
        AudioEngine engine(rate);
        auto source = engine.createSource();
        source->setClip(test::constantClip(0.5f, rate));
        source->setLoop(true);
        source->play();
        // The control is applied after play but before the first render, so it must hold from the
        // first frame: a fade from 0.5 to the new level would push the RMS outside the 1e-5
        // tolerance.
        c.apply(engine, *source);
        const std::vector<float> out = engine.render(4800);
        EXPECT_NEAR(test::rms(out, 0), c.level, 1e-5) << c.name;
    }
}

// 4800 frames at 48,000 Hz are 0.1 s. The clip lasts a whole second and can't end within these
// renders, so a time that stands still is due to a pause.
TEST(AudioMixer, PauseHoldsTheTimeAndMuteLetsItRun) {
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->setClip(test::constantClip(0.5f, rate));
    source->play();
    engine.render(4800);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    source->pause();
    engine.render(4800);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    engine.listener().setPaused(true);
    // Lifting the source's own pause isn't enough while the listener is paused: the two are
    // separate, and either one holds the time.
    source->unPause();
    engine.render(4800);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
    engine.listener().setPaused(false);
    source->setMute(true);
    engine.render(4800);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    EXPECT_TRUE(source->isPlaying());
}

// The clip's last frame is 2399, so frame 2400 is the first silent one within the same buffer.
// Reaching the end sets the position back to 0.
TEST(AudioMixer, ClipWithoutLoopEndsAndRewinds) {
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->setClip(test::constantClip(0.5f, 2400));
    source->play();
    const std::vector<float> out = engine.render(4800);
    EXPECT_FLOAT_EQ(out[2 * 2399], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 2400], 0.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->play();
    EXPECT_TRUE(source->isPlaying());
}

// One-shots add to the clip: 0.25 + 0.1 * 2 = 0.45 for frames 0 to 479, then 0.25 again. The scale
// of 2 applies in full, unlike a source volume above 1, and the null one-shot must add nothing.
TEST(AudioMixer, OneShotsPlayOverTheClipAndStopEndsThem) {
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->setClip(test::constantClip(0.25f, rate));
    source->setLoop(true);
    source->play();
    source->playOneShot(test::constantClip(0.1f, 480), 2.0f);
    source->playOneShot(nullptr);
    std::vector<float> out = engine.render(960);
    EXPECT_FLOAT_EQ(out[0], 0.45f);
    EXPECT_FLOAT_EQ(out[2 * 479], 0.45f);
    EXPECT_FLOAT_EQ(out[2 * 480], 0.25f);

    source->playOneShot(test::constantClip(0.1f, rate));
    // Has to end both the looping clip and the one-shot started just before it, hence the exact
    // silence.
    source->stop();
    out = engine.render(480);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FALSE(source->isPlaying());

    // A one-shot alone on a source without clip still plays.
    auto beeper = engine.createSource();
    beeper->playOneShot(test::constantClip(0.3f, 480));
    EXPECT_TRUE(beeper->isPlaying());
    out = engine.render(480);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    engine.render(10);
    EXPECT_FALSE(beeper->isPlaying());
}

// "half left" combines both effects. The distance is sqrt(2), so the rolloff gives 0.707; the
// source is 45 degrees to the left, which leaves 0.707 in the left ear and 0.707 * (1 - 0.707) =
// 0.207 in the right. "half blend" mixes the 2D gain of 1 with the 0 beyond max distance and gets
// 0.5.
TEST(AudioMixer, DistanceRolloffAndPanning) {
    struct Case {
        const char* name;
        AudioRolloff mode;
        Vector3 position;
        float blend;
        float left, right;
    };
    // Min distance 1, max 11. Linear: (11 - d) / 10; logarithmic: 1 / clamp(d, 1, 11).
    // The listener faces +z; +x is its right.
    const std::vector<Case> cases = {
        {"linear ahead", AudioRolloff::Linear, {0, 0, 6}, 1, 0.5f, 0.5f},
        {"linear beyond max", AudioRolloff::Linear, {0, 0, 20}, 1, 0, 0},
        {"inside min", AudioRolloff::Logarithmic, {0, 0, 0.5f}, 1, 1, 1},
        {"log ahead", AudioRolloff::Logarithmic, {0, 0, 4}, 1, 0.25f, 0.25f},
        {"log beyond max holds", AudioRolloff::Logarithmic, {0, 0, 50}, 1, 1 / 11.0f, 1 / 11.0f},
        {"hard right", AudioRolloff::Logarithmic, {1, 0, 0}, 1, 0, 1},
        {"half left", AudioRolloff::Logarithmic, {-1, 0, 1}, 1, 1 / std::sqrt(2.0f), 1 / std::sqrt(2.0f) * (1 - 1 / std::sqrt(2.0f))},
        {"half blend", AudioRolloff::Linear, {0, 0, 20}, 0.5f, 0.5f, 0.5f},
        {"2D ignores distance", AudioRolloff::Linear, {0, 0, 20}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        AudioEngine engine(rate);
        auto source = engine.createSource();
        source->setClip(test::constantClip(1.0f, 480));
        source->setRolloffMode(c.mode);
        source->setMinDistance(1);
        source->setMaxDistance(11);
        source->setSpatialBlend(c.blend);
        source->setPosition(c.position);
        source->setDopplerLevel(0);
        source->play();
        const std::vector<float> out = engine.render(100);
        // Compares the very first frame, so a new source must start at its full gain and not fade
        // in.
        EXPECT_NEAR(out[0], c.left, 1e-5) << c.name;
        EXPECT_NEAR(out[1], c.right, 1e-5) << c.name;
    }
}

// Facing -z, the listener has -x on its right, so a source along +x is heard in the left ear
// alone. It has full level because its distance, 10 - 6 = 4, is below the minimum of 5.
TEST(AudioMixer, ListenerTurnAndMoveChangeWhatEachEarHears) {
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->setClip(test::constantClip(1.0f, 4800));
    source->setSpatialBlend(1);
    source->setPosition({10, 0, 0});
    source->setMinDistance(5);
    source->play();
    engine.listener().setPosition({6, 0, 0});       // 4 away: inside min distance
    engine.listener().setRotation(Quaternion::euler(0, 180, 0));  // facing -z: the source is on the left
    const std::vector<float> out = engine.render(10);
    EXPECT_NEAR(out[0], 1.0f, 1e-5);
    EXPECT_NEAR(out[1], 0.0f, 1e-5);
}

// Lower numbers matter more: 10 beats 200. The clips differ in level so that the sample tells who
// is heard: 0.1 for major, 0.2 for minor, 0.3 if both were mixed.
TEST(AudioMixer, VoiceLimitSilencesTheLeastImportantSources) {
    AudioEngine engine(rate);
    engine.setVoiceLimit(1);
    auto minor = engine.createSource();
    minor->setClip(test::constantClip(0.2f, rate));
    minor->setPriority(200);
    auto major = engine.createSource();
    major->setClip(test::constantClip(0.1f, rate));
    major->setPriority(10);
    minor->play();
    major->play();
    std::vector<float> out = engine.render(480);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_NEAR(minor->time(), 0.01f, 1e-5f);  // still moving on, unheard
    major->stop();
    out = engine.render(480);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
}

TEST(AudioMixer, VolumeChangesRampInsteadOfJumping) {
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->setClip(test::constantClip(1.0f, rate));
    source->setLoop(true);
    source->play();
    // Gives the source a level to ramp from; a change made before the first render holds at once,
    // as the silencing cases show.
    engine.render(100);
    source->setVolume(0);
    const std::vector<float> out = engine.render(512);
    EXPECT_GT(out[0], 0.9f);
    // A linear ramp of 256 frames, for example, would stand at 0.5 here and be over before frame
    // 300.
    EXPECT_GT(out[2 * 128], 0.4f);
    EXPECT_LT(out[2 * 128], 0.6f);
    EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
}

TEST(AudioMixer, OutputIsClippedAndSetTimeClamps) {
    AudioEngine engine(rate);
    std::vector<std::shared_ptr<AudioSource>> sources;
    for (int i = 0; i < 4; ++i) {
        sources.push_back(engine.createSource());
        sources.back()->setClip(test::constantClip(0.5f, 480));
        sources.back()->play();
    }
    std::vector<float> out = engine.render(10);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    // 100 s is far past the end of a 480-frame clip, so the position stops at the last frame, 479.
    sources[0]->setTime(100);
    EXPECT_EQ(sources[0]->timeSamples(), 479);
    sources.clear();  // destroyed sources leave the mix
    out = engine.render(10);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST(AudioMixer, SourcesChangeSafelyWhileAnotherThreadMixes) {
    // The sound card's thread mixes while the game thread edits; run under a
    // thread sanitizer this shows any unguarded access.
    AudioEngine engine(rate);
    auto clip = loopingTone();
    std::atomic<bool> stop{false};
    // Until the join below, nothing may leave the test early: destroying a joinable std::thread
    // ends the process, so the editing loop uses no ASSERT.
    std::thread mixer([&] {
        std::vector<float> out(512);
        while (!stop) engine.render(out.data(), 256);
    });
    for (int i = 0; i < 300; ++i) {
        // The test's reference goes at the end of each pass, often while the source is playing, so
        // removal runs against the mixer too.
        auto s = engine.createSource();
        s->setClip(clip);
        s->setLoop(i % 2 == 0);
        s->setPitch(0.5f + float(i % 10) * 0.1f);
        s->setSpatialBlend(1);
        s->play();
        s->playOneShot(clip, 0.5f);
        engine.listener().setPosition({float(i), 0, 0});
        if (i % 3 == 0) s->stop();
    }
    stop = true;
    mixer.join();
    EXPECT_EQ(engine.render(16).size(), 32u);
}

TEST(AudioMixer, PlayWithoutClipAndBadRenderRequestsAreHarmless) {
    Log::setConsoleEnabled(false);
    LogCapture log;
    AudioEngine engine(rate);
    auto source = engine.createSource();
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.contains("[Audio]"));
    EXPECT_TRUE(engine.render(0).empty());
    EXPECT_FALSE(engine.render(nullptr, 10));
    source->setPitch(std::nanf(""));
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
}

TEST(AudioMixer, AnEmptyClipPlaysAsSilenceAndEnds) {
    // Looping or not, audible or beyond the voice limit, and as a one-shot.
    const auto empty = AudioClip::createEmpty("Kosong", 1, 22050);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->samples(), 0);
    EXPECT_FLOAT_EQ(empty->length(), 0.0f);
    for (const bool loop : {false, true})
        for (const bool muted : {false, true}) {
            AudioEngine engine(rate);
            auto source = engine.createSource();
            source->setClip(empty);
            // Looping is the harder case, since wrapping around a length of 0 never reaches a
            // valid frame.
            source->setLoop(loop);
            source->setMute(muted);
            // With no frames there is no last one to clamp to, so the position must be 0 and not 0
            // - 1 = -1.
            source->setTime(1);
            EXPECT_EQ(source->timeSamples(), 0);
            source->play();
            source->playOneShot(empty, 1);
            const std::vector<float> out = engine.render(64);
            EXPECT_FLOAT_EQ(test::rms(out, 0), 0.0f) << loop << muted;
            EXPECT_FALSE(source->isPlaying()) << loop << muted;
        }
    EXPECT_FALSE(AudioClip::createEmpty("Kosong", 0, 22050));
}

}  // namespace
}  // namespace zup
