#pragma once
// A playing voice in the world: one clip (looping or not) plus any number of
// one-shots, with its own volume, pitch and 3D settings. Made by AudioEngine;
// every setter is safe while the mixer thread runs.

#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

#include <memory>

namespace zup {

namespace detail {
struct MixerCore;
struct SourceState;
}  // namespace detail

/// How a 3D source fades with distance beyond minDistance.
enum class AudioRolloff {
    /// minDistance / distance, held at its maxDistance value farther out.
    Logarithmic,
    /// Straight from full at minDistance to silent at maxDistance.
    Linear,
};

class AudioSource {
public:
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// @name Clip and playback
    ///@{
    /// Sets the clip; a playing source stops first, as a new clip starts from its beginning.
    void setClip(std::shared_ptr<AudioClip> clip);
    /// The clip; null when none is set.
    std::shared_ptr<AudioClip> clip() const;
    /// Plays the clip from the start (from the time set with setTime when stopped); nothing without a clip.
    void play();
    /// Stops the clip and every one-shot; the time goes back to 0.
    void stop();
    /// Holds the clip and the one-shots where they are.
    void pause();
    /// Continues after pause().
    void unPause();
    /// Plays a clip once on top of whatever plays, at volume × volumeScale; nothing for a null clip.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// True while the clip or a one-shot plays (false while paused).
    bool isPlaying() const;
    /// Whether the clip starts again when it ends.
    void setLoop(bool loop);
    bool loop() const;
    /// Position in the clip in seconds; setting it beyond the clip clamps to its end.
    float time() const;
    void setTime(float seconds);
    /// Position in the clip in sample frames.
    int timeSamples() const;
    ///@}

    /// @name Level and pitch
    ///@{
    /// Volume 0..1 (clamped).
    void setVolume(float volume);
    float volume() const;
    /// Playback speed and pitch, 0..3 (clamped); the clip is resampled.
    void setPitch(float pitch);
    float pitch() const;
    /// A muted source keeps playing silently.
    void setMute(bool mute);
    bool mute() const;
    /// 0 (most important) to 256; when more sources play than the voice limit,
    /// the least important are not heard (they keep their time).
    void setPriority(int priority);
    int priority() const;
    ///@}

    /// @name 3D
    ///@{
    /// 0 = plain stereo, 1 = fully placed in the world; in between mixes the two.
    void setSpatialBlend(float blend);
    float spatialBlend() const;
    /// World position of the sound.
    void setPosition(const Vector3& position);
    Vector3 position() const;
    /// Full level up to this distance.
    void setMinDistance(float distance);
    float minDistance() const;
    /// Where the roll-off ends (linear: silent; logarithmic: held).
    void setMaxDistance(float distance);
    float maxDistance() const;
    /// How the level falls between min and max distance (logarithmic by default).
    void setRolloffMode(AudioRolloff mode);
    AudioRolloff rolloffMode() const;
    /// Kept for callers; the mixer applies no Doppler shift whatever the level.
    void setDopplerLevel(float level);
    float dopplerLevel() const;
    ///@}

private:
    friend class AudioEngine;
    AudioSource(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<detail::SourceState> state);

    std::shared_ptr<detail::MixerCore> core_;
    std::shared_ptr<detail::SourceState> state_;
};

}  // namespace zup
