#pragma once
// Measures in a run's audio output (`--audio-out`): how strong one frequency is in a stretch.
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace zup::test {

/// Strength of one frequency between two times (seconds) of the mix's first channel, per sample
/// (Goertzel); a stretch reaching past either end is cut to the clip.
inline double kuatNada(const AudioClip& c, double dari, double sampai, double hz) {
    const int ch = c.channels(), rate = c.frequency();
    const int a = std::max(int(dari * rate), 0), b = std::min(int(sampai * rate), c.samples());
    const double w = 2 * std::acos(-1.0) * hz / rate, k = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (int i = a; i < b; ++i) {
        const double s = c.data()[size_t(i) * ch] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / std::max(b - a, 1);
}

}  // namespace zup::test
