#pragma once
// Writes interleaved float samples as a 16-bit PCM WAV file (headless mix
// dumps, generated clips in tests).

#include <string>
#include <vector>

namespace zup {

class WavWriter {
public:
    /// False (with the reason in error when given) when the file cannot be
    /// written or the layout is bad (channels 1..8, rate 1,000..192,000 Hz).
    static bool write(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
                      std::string* error = nullptr);
};

}  // namespace zup
