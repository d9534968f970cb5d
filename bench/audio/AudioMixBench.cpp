// Cost of mixing one second of audio with 64 looping sources whose pitch and
// volume change every block, as eight bikes of eight engine layers would.

#include "platform/audio/AudioEngine.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// One second of a mono sine. Every layer's pitch is a whole number of hertz (layer 3 gives 185),
// so the clip holds whole cycles and loops without a jump at the seam.
std::shared_ptr<zup::AudioClip> layerClip(int layer) {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(rate));
    const double hz = 80.0 + 35.0 * layer;
    for (int i = 0; i < rate; ++i) s[size_t(i)] = float(0.3 * std::sin(2 * M_PI * hz * i / rate));
    return zup::AudioClip::create("layer", std::move(s), 1, rate);
}

void BM_Mix64LoopingSourcesOneSecond(benchmark::State& state) {
    zup::Log::setConsoleEnabled(false);
    constexpr int rate = 48000;
    constexpr int block = 1024;
    zup::AudioEngine engine(rate);
    std::vector<std::shared_ptr<zup::AudioClip>> clips;
    for (int i = 0; i < 8; ++i) clips.push_back(layerClip(i));
    std::vector<std::shared_ptr<zup::AudioSource>> sources;
    for (int i = 0; i < 64; ++i) {
        auto s = engine.createSource();
        // Eight clips serve 64 sources, so each clip is played by eight sources at once.
        s->setClip(clips[size_t(i % 8)]);
        s->setLoop(true);
        // The first eight sources are not spatialised; the other 56 are fully so.
        s->setSpatialBlend(i < 8 ? 0.0f : 1.0f);
        s->setPosition({float(i % 8) * 3.0f, 0, float(i / 8) * 4.0f});
        s->play();
        sources.push_back(s);
    }
    // Two floats per frame, for stereo output.
    std::vector<float> out(size_t(block) * 2);
    int frame = 0;
    for (auto _ : state) {
        // 48000 / 1024 is not whole, so this runs 47 blocks, or 48128 frames, slightly over one
        // second.
        for (int done = 0; done < rate; done += block) {
            ++frame;
            for (size_t i = 0; i < sources.size(); ++i) {
                const float phase = float(frame) * 0.05f + float(i);
                // Pitch swings between 0.8 and 1.3 and volume between 0 and 1; adding the index to
                // the phase keeps the sources out of step.
                sources[i]->setPitch(0.8f + 0.5f * (0.5f + 0.5f * std::sin(phase)));
                sources[i]->setVolume(0.5f + 0.5f * std::cos(phase));
            }
            engine.render(out.data(), block);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Iterations per second of run time, each being about one second of audio: 20 ms an iteration
    // would read as 50.
    state.counters["audio_seconds_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Mix64LoopingSourcesOneSecond)->Unit(benchmark::kMillisecond);
