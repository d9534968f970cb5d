#pragma once
// Measurements on mixed stereo buffers.

#include "platform/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zup::test {

/// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double rms(const std::vector<float>& stereo, int channel) {
    double sum = 0;
    const size_t frames = stereo.size() / 2;
    for (size_t i = 0; i < frames; ++i) sum += double(stereo[2 * i + channel]) * stereo[2 * i + channel];
    return frames ? std::sqrt(sum / double(frames)) : 0;
}

/// Frequency of a tone from its rising zero crossings: crossings between the
/// first and the last one, over the time between them.
inline double zeroCrossingFrequency(const std::vector<float>& samples, int stride, int offset, int rate) {
    long first = -1, last = -1, count = 0;
    const long n = long(samples.size()) / stride;
    for (long i = 1; i < n; ++i) {
        const float a = samples[size_t((i - 1) * stride + offset)];
        const float b = samples[size_t(i * stride + offset)];
        if (a < 0 && b >= 0) {
            if (first < 0) first = i;
            else ++count;
            last = i;
        }
    }
    if (count == 0) return 0;
    return double(count) * rate / double(last - first);
}

/// Mono sine clip of amplitude 0.6, as the game makes its beeps.
inline std::shared_ptr<AudioClip> sineClip(double hz, int n, int rate = 22050) {
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[size_t(i)] = float(0.6 * std::sin(2 * M_PI * hz * i / rate));
    return AudioClip::create("sine", std::move(s), 1, rate);
}

/// Mono clip holding one value throughout, so levels read directly.
inline std::shared_ptr<AudioClip> constantClip(float value, int frames, int rate = 48000, std::string name = "dc") {
    return AudioClip::create(std::move(name), std::vector<float>(size_t(frames), value), 1, rate);
}

}  // namespace zup::test
