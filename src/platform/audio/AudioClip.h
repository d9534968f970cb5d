#pragma once
// Sound data in memory: interleaved float samples in -1..1 with a rate and a
// channel count. Clips are shared between sources and never change their
// samples once made, so the mixer thread can read them without locking.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zup {

/// Bounds a decoded file must stay within; anything larger is refused.
struct AudioLoadLimits {
    std::uintmax_t maxFileBytes = 32u * 1024u * 1024u;
    /// Longest accepted sound, in seconds.
    double maxSeconds = 600;
};

class AudioClip {
public:
    /// @name Making clips
    ///@{
    /// Clip from interleaved samples; null (logged) when there are no samples, the
    /// channel count is outside 1..8, the rate outside 1,000..192,000 Hz or the
    /// sample count is not a multiple of the channel count.
    static std::shared_ptr<AudioClip> create(std::string name, std::vector<float> samples, int channels, int frequency);
    /// A clip without samples, for a sound computed to nothing: callers still get a clip,
    /// which plays as silence and ends at once. Null (logged) for a channel count or rate
    /// create refuses.
    static std::shared_ptr<AudioClip> createEmpty(std::string name, int channels, int frequency);
    /// As create, with the samples first scaled so the loudest reaches peak: for sounds
    /// computed in code, whose raw level follows from their sum of tones.
    static std::shared_ptr<AudioClip> createAtPeak(std::string name, std::vector<float> samples, int channels,
                                                   int frequency, float peak);
    /// Decodes a WAV, Ogg Vorbis or MP3 file (the format is read from the content),
    /// named after the file without its extension. Null when the file is missing,
    /// empty, larger than the limits, truncated or not a sound; outError (when
    /// given) then says why, and the reason is logged.
    static std::shared_ptr<AudioClip> loadFile(const std::string& path, std::string* outError = nullptr,
                                               const AudioLoadLimits& limits = {});
    ///@}

    /// @name Properties
    ///@{
    const std::string& name() const { return name_; }
    /// Renames the clip (main thread; the mixer never reads the name).
    void setName(std::string name) { name_ = std::move(name); }
    /// Length in seconds.
    float length() const { return float(frames_) / float(frequency_); }
    /// Length in sample frames (one sample per channel).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    /// All samples, interleaved by channel.
    const std::vector<float>& data() const { return data_; }
    /// Copies samples from frame offsetFrames on into out (interleaved, up to out's
    /// size); false when the offset is outside the clip.
    bool getData(std::vector<float>& out, int offsetFrames) const;
    ///@}

private:
    AudioClip() = default;

    std::string name_;
    std::vector<float> data_;
    int frames_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
};

}  // namespace zup
