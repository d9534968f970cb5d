/*
 * Checks the layout, then has libsndfile write all samples in one call, with every failure passing
 * through one lambda that stores the reason if the caller asked for it.
 */
#include "platform/audio/WavWriter.h"

#include <sndfile.h>

namespace zup {

bool WavWriter::write(const std::string& path, const std::vector<float>& samples, int channels, int sampleRate,
                      std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The channel check comes first and so keeps the remainder from dividing by zero. Five samples
    // for two channels are refused as an incomplete frame.
    if (channels < 1 || channels > 8 || sampleRate < 1000 || sampleRate > 192000 || samples.size() % channels != 0)
        return fail("bad sample layout");
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return fail(sf_strerror(nullptr));
    // Out-of-range samples are clipped rather than wrapped.
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const sf_count_t frames = static_cast<sf_count_t>(samples.size() / channels);
    // No samples is valid input and skips the write call.
    const sf_count_t wrote = frames ? sf_writef_float(f, samples.data(), frames) : 0;
    const bool ok = wrote == frames;
    sf_close(f);
    return ok ? true : fail("short write");
}

}  // namespace zup
