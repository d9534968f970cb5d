/*
 * Ties a voice to a game object: the object's position is pushed into the voice on enable, before
 * each start through the component and in every lateUpdate, and disabling or destroying the
 * component stops it. Listener components share a list in which the newest enabled one is last,
 * and only that one moves the shared engine's listener.
 */
#include "platform/audio/AudioSourceComponent.h"

#include <algorithm>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace zup {

AudioSourceComponent::AudioSourceComponent() : voice_(AudioEngine::shared().createSource()) {}

AudioSourceComponent::AudioSourceComponent(const AudioSourceComponent& other)
    : Behaviour(other), playOnAwake(other.playOnAwake), voice_(AudioEngine::shared().createSource()) {
    const AudioSource& o = *other.voice_;
    // The clip object itself is shared with the original. The position is not copied, as onEnable
    // takes it from the new object.
    voice_->setClip(o.clip());
    voice_->setLoop(o.loop());
    voice_->setVolume(o.volume());
    voice_->setPitch(o.pitch());
    voice_->setMute(o.mute());
    voice_->setPriority(o.priority());
    voice_->setSpatialBlend(o.spatialBlend());
    voice_->setMinDistance(o.minDistance());
    voice_->setMaxDistance(o.maxDistance());
    voice_->setRolloffMode(o.rolloffMode());
    voice_->setDopplerLevel(o.dopplerLevel());
}

AudioSourceComponent::~AudioSourceComponent() {
    // sharedVoice() lets others keep the voice alive beyond this component, so releasing the
    // pointer alone might not silence it.
    if (voice_) voice_->stop();
}

void AudioSourceComponent::play() {
    if (!isActiveAndEnabled()) return;
    // Set before the start, so that the mixer thread cannot render a first block from the old
    // place.
    voice_->setPosition(transform().position());
    voice_->play();
}

void AudioSourceComponent::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    voice_->setPosition(transform().position());
    voice_->playOneShot(std::move(clip), volumeScale);
}

void AudioSourceComponent::onEnable() {
    voice_->setPosition(transform().position());
    // play() on a running voice would jump back to the beginning, hence the isPlaying() test.
    if (playOnAwake && voice_->clip() && !voice_->isPlaying()) voice_->play();
}

void AudioSourceComponent::onDisable() { voice_->stop(); }

void AudioSourceComponent::lateUpdate() { voice_->setPosition(transform().position()); }

void AudioSourceComponent::onDestroy() { voice_->stop(); }

namespace {
std::vector<AudioListenerComponent*>& listeners() {
    return componentRegistry<AudioListenerComponent>();
}
}  // namespace

AudioListenerComponent* AudioListenerComponent::current() { return listeners().empty() ? nullptr : listeners().back(); }

void AudioListenerComponent::onEnable() {
    auto& l = listeners();
    // Removing the component before adding it keeps a single entry for it and moves it to the
    // back, where current() looks.
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
    l.push_back(this);
    // Moves the ears at once instead of waiting for the end of the frame.
    lateUpdate();
}

void AudioListenerComponent::onDisable() {
    auto& l = listeners();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void AudioListenerComponent::lateUpdate() {
    if (current() != this) return;
    AudioListener& ears = AudioEngine::shared().listener();
    ears.setPosition(transform().position());
    ears.setRotation(transform().rotation());
}

}  // namespace zup
