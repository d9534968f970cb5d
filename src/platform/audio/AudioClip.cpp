#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zup {
namespace {

constexpr int maxChannels = 8;
constexpr int minFrequency = 1000;
constexpr int maxFrequency = 192000;

std::shared_ptr<AudioClip> fail(const std::string& message, std::string* outError) {
    Log::error("[Audio] " + message);
    if (outError) *outError = message;
    return nullptr;
}

// libsndfile shortens a WAV whose data chunk runs past the end of the file and
// plays what is there; a cut-off file is refused instead. Sizes 0 and 0xFFFFFFFF
// are left alone: streaming writers use them for "unknown".
bool wavDataRunsPastEnd(const std::string& path, std::uintmax_t fileBytes) {
    std::ifstream in(path, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    std::uintmax_t offset = 12;
    for (int chunks = 0; chunks < 64 && offset + 8 <= fileBytes; ++chunks) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        const std::uint32_t size = std::uint32_t(chunk[4]) | std::uint32_t(chunk[5]) << 8 |
                                   std::uint32_t(chunk[6]) << 16 | std::uint32_t(chunk[7]) << 24;
        if (std::memcmp(chunk, "data", 4) == 0)
            return size != 0 && size != 0xFFFFFFFFu && offset + 8 + size > fileBytes;
        offset += 8 + std::uintmax_t(size) + (size & 1u);
    }
    return false;
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    if (channels < 1 || channels > maxChannels)
        return fail("Clip \"" + name + "\": " + std::to_string(channels) + " channels (1 to 8 allowed)", nullptr);
    if (frequency < minFrequency || frequency > maxFrequency)
        return fail("Clip \"" + name + "\": rate " + std::to_string(frequency) + " Hz outside 1000..192000", nullptr);
    if (samples.empty() || samples.size() % size_t(channels) != 0)
        return fail("Clip \"" + name + "\": " + std::to_string(samples.size()) + " samples for " +
                        std::to_string(channels) + " channels", nullptr);
    if (samples.size() / size_t(channels) > size_t(INT32_MAX))
        return fail("Clip \"" + name + "\": too long", nullptr);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->frames_ = static_cast<int>(samples.size() / size_t(channels));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::string& path, std::string* outError,
                                               const AudioLoadLimits& limits) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) return fail("Cannot read " + path + ": " + ec.message(), outError);
    if (bytes == 0) return fail("Empty sound file " + path, outError);
    if (bytes > limits.maxFileBytes)
        return fail("Sound file " + path + " is too large (" + std::to_string(bytes) + " bytes, limit " +
                        std::to_string(limits.maxFileBytes) + ")", outError);

    if (wavDataRunsPastEnd(path, bytes)) return fail("Sound file " + path + " is truncated", outError);

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return fail("Cannot decode " + path + ": " + sf_strerror(nullptr), outError);
    if (info.channels < 1 || info.channels > maxChannels)
        return fail("Sound file " + path + " has " + std::to_string(info.channels) + " channels", outError);
    if (info.samplerate < minFrequency || info.samplerate > maxFrequency)
        return fail("Sound file " + path + " has rate " + std::to_string(info.samplerate) + " Hz", outError);
    if (info.frames <= 0) return fail("Sound file " + path + " holds no sound", outError);
    if (double(info.frames) / info.samplerate > limits.maxSeconds)
        return fail("Sound file " + path + " is too long (" + std::to_string(info.frames / info.samplerate) +
                        " s, limit " + std::to_string(int(limits.maxSeconds)) + " s)", outError);

    // Read in blocks rather than trusting the header's length for one allocation.
    std::vector<float> samples;
    std::vector<float> block(size_t(4096) * size_t(info.channels));
    // MP3 lengths are estimates, so the length bound is checked while reading too.
    const double maxFrames = limits.maxSeconds * info.samplerate;
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), 4096);
        if (got <= 0) break;
        samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
        total += got;
        if (double(total) > maxFrames)
            return fail("Sound file " + path + " is too long (limit " + std::to_string(int(limits.maxSeconds)) + " s)",
                        outError);
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return fail("Cannot decode " + path + ": " + sf_strerror(file.get()), outError);
    if (total == 0) return fail("Sound file " + path + " holds no sound", outError);
    // Only formats with an exact length must deliver every frame their header promises.
    const bool estimatedLength = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    if (!estimatedLength && total < info.frames)
        return fail("Sound file " + path + " is truncated (" + std::to_string(total) + " of " +
                        std::to_string(info.frames) + " frames)", outError);

    std::shared_ptr<AudioClip> clip =
        create(std::filesystem::path(path).stem().string(), std::move(samples), info.channels, info.samplerate);
    if (!clip) return fail("Cannot make a clip from " + path, outError);
    return clip;
}

bool AudioClip::getData(std::vector<float>& out, int offsetFrames) const {
    if (offsetFrames < 0 || offsetFrames >= frames_) return false;
    const size_t start = size_t(offsetFrames) * size_t(channels_);
    const size_t n = std::min(out.size(), data_.size() - start);
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
    return true;
}

}  // namespace zup
