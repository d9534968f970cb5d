/*
 * Builds clips from sample arrays or sound files, and refuses bad input by logging a reason and
 * returning null. A file passes the cheap checks first: its size, its WAV chunk lengths, then the
 * header libsndfile reports. For an MP3 the frame headers are walked as well, because its reported
 * length cannot show that the file is whole. Decoding then runs block by block, quiet MP3 ends may
 * be cut, and the samples go through create, which checks the ranges again and fills the clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zup {
namespace {

// These three bounds apply to samples handed in and to decoded files alike. The messages in create
// and createEmpty spell the numbers out, so change both together.
constexpr int maxChannels = 8;
constexpr int minFrequency = 1000;
constexpr int maxFrequency = 192000;

// Returning a null clip lets callers refuse in one return statement. create passes no outError, so
// its own reasons reach only the log.
std::shared_ptr<AudioClip> fail(const std::string& message, std::string* outError) {
    Log::error("[Audio] " + message);
    if (outError) *outError = message;
    return nullptr;
}

// libsndfile shortens a WAV whose data chunk runs past the end of the file and
// plays what is there; a cut-off file is refused instead. Sizes 0 and 0xFFFFFFFF
// are left alone: streaming writers use them for "unknown".
bool wavDataRunsPastEnd(const std::string& path, std::uintmax_t fileBytes) {
    // Walks the RIFF chunks up to "data" and compares its declared end with the file length. False
    // only means that no overrun was found: files that are not WAV also end here and go on to the
    // decoder.
    std::ifstream in(path, std::ios::binary);
    char header[12];
    if (!in.read(header, 12) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0)
        return false;
    std::uintmax_t offset = 12;
    // The chunk cap bounds the work on a file made of countless tiny chunks.
    for (int chunks = 0; chunks < 64 && offset + 8 <= fileBytes; ++chunks) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        const std::uint32_t size = std::uint32_t(chunk[4]) | std::uint32_t(chunk[5]) << 8 |
                                   std::uint32_t(chunk[6]) << 16 | std::uint32_t(chunk[7]) << 24;
        // With a 16-byte format chunk first, "data" sits at 12 + 8 + 16 = 36. If it declares 1000
        // bytes, the file needs 36 + 8 + 1000 = 1044 bytes, so a 1000-byte file is cut off.
        if (std::memcmp(chunk, "data", 4) == 0)
            return size != 0 && size != 0xFFFFFFFFu && offset + 8 + size > fileBytes;
        // RIFF pads odd chunks to an even length: a size of 5 moves the offset by 8 + 5 + 1 = 14.
        // The 64-bit sum cannot wrap for 32-bit sizes.
        offset += 8 + std::uintmax_t(size) + (size & 1u);
    }
    return false;
}

// What the frame headers of an MP3 file tell: whether the last frame is cut
// off, and whether an encoder tag gives the exact length (the decoder then
// trims the encoder's delay and padding itself).
struct Mp3Layout {
    bool truncated = false;
    bool gaplessTag = false;
    int samplesPerFrame = 1152;
};

struct Mp3Frame {
    size_t bytes = 0;
    int samples = 0;
    size_t sideInfo = 0;  // bytes between the header and a frame's data
};

// Reads four header bytes at h, which the caller must know to be readable. Gives none without the
// sync bits, for reserved field values, and for bitrate index 0 ("free"), whose frame length the
// header does not tell.
std::optional<Mp3Frame> mp3Frame(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    static const int kbps[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // 1, I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // 1, II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // 1, III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // 2 and 2.5, I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // 2 and 2.5, II and III
    };
    static const int rates[3] = {44100, 48000, 32000};
    const bool mpeg1 = version == 3;
    // The layer bits count downwards, so for MPEG-1 Layer III (bits 1) this picks row 3 - 1 = 2.
    // The lower versions share one row for Layers II and III.
    const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    const int bitrate = kbps[table][bitrateIndex] * 1000;
    // MPEG-2 halves the base rate and MPEG-2.5 quarters it: 44100 becomes 22050 or 11025.
    const int rate = rates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    const int padding = (h[2] >> 1) & 1;
    Mp3Frame f;
    if (layer == 3) {
        f.samples = 384;
        f.bytes = size_t((12 * bitrate / rate + padding) * 4);
    } else {
        f.samples = (layer == 1 && !mpeg1) ? 576 : 1152;
        // At 128 kbit/s and 44100 Hz, MPEG-1 Layer III gives 1152 / 8 * 128000 / 44100 = 417
        // bytes, or 418 with padding. The integer division must round down, or the walk in
        // mp3Layout would miss the next header.
        f.bytes = size_t(f.samples / 8 * bitrate / rate + padding);
    }
    const bool mono = (h[3] >> 6) == 3;
    f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return f;
}

// Hops from header to header by computed frame length without decoding audio. It holds the whole
// file in memory, so loadFile calls it only after the file size check.
Mp3Layout mp3Layout(const std::string& path) {
    Mp3Layout out;
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t end = bytes.size();
    if (end >= 128 && bytes.compare(end - 128, 3, "TAG") == 0) end -= 128;  // ID3v1 at the end
    size_t at = 0;
    if (end >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        // An ID3v2 size keeps 7 bits per byte: bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so audio
        // starts at 267. The flag below marks a footer of 10 more bytes. Skipping the tag keeps
        // its contents, such as pictures, from being taken for frame headers.
        at = 10 + (size_t(d[6] & 0x7F) << 21 | size_t(d[7] & 0x7F) << 14 | size_t(d[8] & 0x7F) << 7 | size_t(d[9] & 0x7F));
        if (d[5] & 0x10) at += 10;
    }
    bool first = true;
    long tagFrames = -1, frames = 0;
    while (at + 4 <= end) {
        const auto frame = mp3Frame(d + at);
        if (!frame) {
            // These trailing tags end the audio. Scanning on could find a false header in them and
            // report a whole file as truncated.
            if (bytes.compare(at, 8, "APETAGEX") == 0 || bytes.compare(at, 6, "LYRICS") == 0) break;
            ++at;  // junk between frames: decoders skip to the next header
            continue;
        }
        if (at + frame->bytes > end) {
            out.truncated = true;
            break;
        }
        out.samplesPerFrame = frame->samples;
        const size_t tag = at + 4 + frame->sideInfo;
        // The encoder tag can only stand in the first frame, right after the side information: 4 +
        // 32 = 36 bytes in for MPEG-1 stereo. The length tests keep the reads inside this frame,
        // which is already known to fit in the file.
        if (first && tag + 8 <= at + frame->bytes &&
            (bytes.compare(tag, 4, "Xing") == 0 || bytes.compare(tag, 4, "Info") == 0)) {
            out.gaplessTag = true;
            const uint32_t flags = uint32_t(d[tag + 4]) << 24 | uint32_t(d[tag + 5]) << 16 | uint32_t(d[tag + 6]) << 8 | d[tag + 7];
            // Bit 0 of the flags says that a big-endian frame count follows; without it tagFrames
            // stays -1 and the count is not compared.
            if ((flags & 1) && tag + 12 <= at + frame->bytes)
                tagFrames = long(uint32_t(d[tag + 8]) << 24 | uint32_t(d[tag + 9]) << 16 | uint32_t(d[tag + 10]) << 8 | d[tag + 11]);
        } else {
            // The frame carrying the tag is not counted, so a tag promising 100 frames needs 100
            // more after it.
            ++frames;
        }
        first = false;
        // Accepted headers give at least 24 bytes (Layer III, 8 kbit/s at 24000 Hz), so the walk
        // moves forward.
        at += frame->bytes;
    }
    // A tag that counts its frames also shows a file cut at a frame boundary.
    if (tagFrames >= 0 && frames < tagFrames) out.truncated = true;
    return out;
}

// Without an encoder tag the decoder keeps the encoder's delay (576 samples),
// its own (529) and the padding of the last frame. Only quiet samples are
// cut, at most the usual delay at the start and one frame at the end, so a
// file that starts or ends with sound keeps it.
void trimMp3Silence(std::vector<float>& samples, int channels, int samplesPerFrame) {
    constexpr size_t kUsualDelay = 576 + 529;
    constexpr float kQuiet = 0.02f;
    const size_t frames = samples.size() / size_t(channels);
    // A frame is quiet only when all its channels are, so sound in one channel stops the trimming.
    auto quiet = [&](size_t frame) {
        for (int c = 0; c < channels; ++c)
            if (std::fabs(samples[frame * size_t(channels) + size_t(c)]) > kQuiet) return false;
        return true;
    };
    size_t lead = 0;
    while (lead < std::min(kUsualDelay, frames) && quiet(lead)) ++lead;
    size_t tail = 0;
    while (tail < size_t(samplesPerFrame) && lead + tail < frames && quiet(frames - 1 - tail)) ++tail;
    // Erasing here would leave no samples, and create refuses an empty clip.
    if (lead + tail >= frames) return;  // all quiet: leave it as decoded
    samples.erase(samples.end() - static_cast<std::ptrdiff_t>(tail * size_t(channels)), samples.end());
    samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(lead * size_t(channels)));
}

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Channels are checked first because the tests below divide by them.
    if (channels < 1 || channels > maxChannels)
        return fail("Clip \"" + name + "\": " + std::to_string(channels) + " channels (1 to 8 allowed)", nullptr);
    if (frequency < minFrequency || frequency > maxFrequency)
        return fail("Clip \"" + name + "\": rate " + std::to_string(frequency) + " Hz outside 1000..192000", nullptr);
    if (samples.empty() || samples.size() % size_t(channels) != 0)
        return fail("Clip \"" + name + "\": " + std::to_string(samples.size()) + " samples for " +
                        std::to_string(channels) + " channels", nullptr);
    // frames_ is an int, so a larger count would not fit.
    if (samples.size() / size_t(channels) > size_t(INT32_MAX))
        return fail("Clip \"" + name + "\": too long", nullptr);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    // The size has to be read before the samples are moved into data_ below.
    clip->frames_ = static_cast<int>(samples.size() / size_t(channels));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_ = std::move(samples);
    return clip;
}

// Leaves frames_ at 0 and data_ empty, the one way past create's rule against empty samples.
// getData then returns false for every offset.
std::shared_ptr<AudioClip> AudioClip::createEmpty(std::string name, int channels, int frequency) {
    if (channels < 1 || channels > maxChannels)
        return fail("Clip \"" + name + "\": " + std::to_string(channels) + " channels (1 to 8 allowed)", nullptr);
    if (frequency < minFrequency || frequency > maxFrequency)
        return fail("Clip \"" + name + "\": rate " + std::to_string(frequency) + " Hz outside 1000..192000", nullptr);
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::createAtPeak(std::string name, std::vector<float> samples, int channels,
                                                   int frequency, float peak) {
    float loudest = 0;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    // With a loudest sample of 0.25 and a peak of 0.5 the scale is 2. The floor of 1e-6 avoids
    // dividing by zero, so pure silence stays silence.
    const float scale = peak / std::max(loudest, 1e-6f);
    for (float& v : samples) v *= scale;
    return create(std::move(name), std::move(samples), channels, frequency);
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

    // This must come before decoding, since libsndfile would hide the cut by adjusting its frame
    // count.
    if (wavDataRunsPastEnd(path, bytes)) return fail("Sound file " + path + " is truncated", outError);

    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) return fail("Cannot decode " + path + ": " + sf_strerror(nullptr), outError);
    if (info.channels < 1 || info.channels > maxChannels)
        return fail("Sound file " + path + " has " + std::to_string(info.channels) + " channels", outError);
    if (info.samplerate < minFrequency || info.samplerate > maxFrequency)
        return fail("Sound file " + path + " has rate " + std::to_string(info.samplerate) + " Hz", outError);
    if (info.frames <= 0) return fail("Sound file " + path + " holds no sound", outError);
    // Refuses by the header's length before any decoding work is spent.
    if (double(info.frames) / info.samplerate > limits.maxSeconds)
        return fail("Sound file " + path + " is too long (" + std::to_string(info.frames / info.samplerate) +
                        " s, limit " + std::to_string(int(limits.maxSeconds)) + " s)", outError);

    const bool mp3 = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    Mp3Layout layout;
    if (mp3) {
        layout = mp3Layout(path);
        if (layout.truncated) return fail("Sound file " + path + " is truncated (its last MP3 frame is cut off)", outError);
    }

    // Read in blocks rather than trusting the header's length for one allocation.
    std::vector<float> samples;
    // sf_readf_float counts frames, not single samples, so the block needs 4096 times the channel
    // count.
    std::vector<float> block(size_t(4096) * size_t(info.channels));
    // MP3 lengths are estimates, so the length bound is checked while reading too.
    const double maxFrames = limits.maxSeconds * info.samplerate;
    sf_count_t total = 0;
    for (;;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), 4096);
        if (got <= 0) break;
        samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
        total += got;
        // Tested after each block, so the samples pass the limit by at most 4096 frames before the
        // load stops.
        if (double(total) > maxFrames)
            return fail("Sound file " + path + " is too long (limit " + std::to_string(int(limits.maxSeconds)) + " s)",
                        outError);
    }
    // A read of 0 means either the end or a decoding error; only the error state tells them apart.
    if (sf_error(file.get()) != SF_ERR_NO_ERROR)
        return fail("Cannot decode " + path + ": " + sf_strerror(file.get()), outError);
    if (total == 0) return fail("Sound file " + path + " holds no sound", outError);
    // Only formats with an exact length must deliver every frame their header promises.
    if (!mp3 && total < info.frames)
        return fail("Sound file " + path + " is truncated (" + std::to_string(total) + " of " +
                        std::to_string(info.frames) + " frames)", outError);
    // With an encoder tag the decoder has trimmed already, and a second pass could cut real quiet
    // sound.
    if (mp3 && !layout.gaplessTag) trimMp3Silence(samples, info.channels, layout.samplesPerFrame);

    std::shared_ptr<AudioClip> clip =
        create(std::filesystem::path(path).stem().string(), std::move(samples), info.channels, info.samplerate);
    if (!clip) return fail("Cannot make a clip from " + path, outError);
    return clip;
}

// Fills out without resizing it, so the caller chooses the amount by its size. For a 10-frame
// stereo clip and offset 8, start is 16 and 4 samples remain: a buffer of 6 gets 4 and keeps its
// last 2 values.
bool AudioClip::getData(std::vector<float>& out, int offsetFrames) const {
    if (offsetFrames < 0 || offsetFrames >= frames_) return false;
    const size_t start = size_t(offsetFrames) * size_t(channels_);
    const size_t n = std::min(out.size(), data_.size() - start);
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
    return true;
}

}  // namespace zup
