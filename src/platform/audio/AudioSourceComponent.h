#pragma once
// A sound voice that belongs to a game object: it is heard where the object
// is, plays while the component is enabled and its object active, and a copy
// of the object gets its own voice with the same settings and clip.

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace zup {

class AudioEngine;

class AudioSourceComponent : public Behaviour {
public:
    /// A stopped voice of AudioEngine::shared().
    AudioSourceComponent();
    /// A new voice with the other's clip and settings (not its play state).
    AudioSourceComponent(const AudioSourceComponent& other);
    ~AudioSourceComponent() override;

    /// Starts the clip when the component is enabled with an active object.
    bool playOnAwake = true;

    /// @name The voice
    ///@{
    AudioSource& voice() const { return *voice_; }
    const std::shared_ptr<AudioSource>& sharedVoice() const { return voice_; }
    ///@}

    /// @name Playback (see AudioSource)
    ///@{
    void setClip(std::shared_ptr<AudioClip> clip) { voice_->setClip(std::move(clip)); }
    std::shared_ptr<AudioClip> clip() const { return voice_->clip(); }
    /// Plays from the start; nothing while disabled or inactive, as a muted player would.
    void play();
    void stop() { voice_->stop(); }
    void playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    bool isPlaying() const { return voice_->isPlaying(); }
    void setLoop(bool loop) { voice_->setLoop(loop); }
    bool loop() const { return voice_->loop(); }
    void setVolume(float v) { voice_->setVolume(v); }
    float volume() const { return voice_->volume(); }
    void setPitch(float p) { voice_->setPitch(p); }
    float pitch() const { return voice_->pitch(); }
    void setMute(bool m) { voice_->setMute(m); }
    bool mute() const { return voice_->mute(); }
    void setSpatialBlend(float b) { voice_->setSpatialBlend(b); }
    float spatialBlend() const { return voice_->spatialBlend(); }
    ///@}

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    std::shared_ptr<AudioSource> voice_;
};

/// The ears of the scene on an object (the main camera): the shared engine's
/// listener follows the newest enabled one.
class AudioListenerComponent : public Behaviour {
public:
    /// The listener the scene hears through, or null.
    static AudioListenerComponent* current();

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
};

}  // namespace zup
