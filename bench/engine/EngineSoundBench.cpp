// Cost of the engine sound: the per-frame sound step of 20 bikes with eight
// layers each, and mixing their sources for one second of audio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "game/engine/AdvancedEngineAudio.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"

namespace zup::game {
namespace {

// Builds twenty bikes whose eight sound layers each loop a sine tone on their own spatial source,
// then times two things apart: stepping the sound of every bike, and rendering the sources to a
// buffer. twentyBikes() resets the frame loop and rebuilds everything, because the benchmark
// library may call a benchmark function several times. A clip is 22050 samples at 22050 Hz,
// exactly one second, so a whole-number pitch fits a whole number of cycles and loops without a
// click.
std::shared_ptr<AudioClip> loop(int hz) {
    std::vector<float> s(22050);
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * float(i) / 22050);
    return AudioClip::create("Loop", std::move(s), 1, 22050);
}

// 20 manual bikes in a row, every layer on its own playing source.
std::vector<AdvancedEngineAudio*> twentyBikes() {
    Log::setConsoleEnabled(false);
    FrameLoop::reset();
    std::vector<AdvancedEngineAudio*> bikes;
    for (int b = 0; b < 20; ++b) {
        GameObject* go = GameObject::create("Motor" + std::to_string(b));
        go->transform().setPosition(Vector3(float(b) * 4, 0, 10));
        auto* a = go->addComponent<AdvancedEngineAudio>();
        // Even b sets the flag, so the twenty bikes split ten and ten.
        a->isMatic = b % 2 == 0;
        Ref<AudioSourceComponent>* layers[] = {&a->Idle, &a->RevA, &a->RevB, &a->RelA,
                                               &a->RmbA, &a->RmbB, &a->Red,  &a->Revving};
        int hz = 50;
        for (auto* l : layers) {
            auto* s = GameObject::create("Suara", &go->transform())->addComponent<AudioSourceComponent>();
            // The pitch rises before use: the eight layers get 60, 70 and so on up to 130 Hz.
            s->setClip(loop(hz += 10));
            s->setLoop(true);
            s->setSpatialBlend(1);
            s->play();
            *l = s;
        }
        // Called once the eight layer fields point at their sources.
        a->CacheCalculations();
        bikes.push_back(a);
    }
    return bikes;
}

void BM_SoundStepOfTwentyBikes(benchmark::State& state) {
    auto bikes = twentyBikes();
    float now = 1;
    int i = 0;
    for (auto _ : state) {
        now += 0.02f;
        // r swings between 0.05 and 0.95 of the redline. The throttle below follows the sign of
        // the sine, so it flips about every 63 frames.
        const float r = 0.5f + 0.45f * std::sin(float(i++) * 0.05f);
        for (AdvancedEngineAudio* a : bikes) {
            a->currentRPM = r * a->RedlineRPM;
            a->debug_Throttle = r > 0.5f ? 1.0f : 0.0f;
            a->stepSound(nullptr, 0.02f, now);
        }
    }
    benchmark::DoNotOptimize(bikes.front()->layerVol);
    FrameLoop::reset();
}
BENCHMARK(BM_SoundStepOfTwentyBikes);

void BM_MixOfTwentyBikesPerSecondOfAudio(benchmark::State& state) {
    auto bikes = twentyBikes();
    for (int f = 0; f < 30; ++f)
        for (AdvancedEngineAudio* a : bikes) {
            a->currentRPM = 0.6f * a->RedlineRPM;
            a->debug_Throttle = 1;
            // Thirty untimed steps at a fixed speed and full throttle, the clock running from 1 to
            // 1.58 s, set the layers before the mixing is timed.
            a->stepSound(nullptr, 0.02f, 1 + 0.02f * float(f));
        }
    AudioEngine& engine = AudioEngine::shared();
    // Two floats for each frame of one second, allocated outside the timed loop.
    std::vector<float> out(2 * size_t(engine.sampleRate()));
    for (auto _ : state) {
        engine.render(out.data(), engine.sampleRate());
        benchmark::DoNotOptimize(out.data());
    }
    FrameLoop::reset();
}
BENCHMARK(BM_MixOfTwentyBikesPerSecondOfAudio)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zup::game
