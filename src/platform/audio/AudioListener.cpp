/*
 * Keeps no values of its own: each getter and setter reads or writes a field of the shared mixer
 * core under its mutex, so a multi-part value such as a position is not seen half written by other
 * code that takes the lock.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/MixerCore.h"

#include <algorithm>
#include <cmath>

namespace zup {

void AudioListener::setPosition(const Vector3& position) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->listenerPosition = position;
}

Vector3 AudioListener::position() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->listenerPosition;
}

void AudioListener::setRotation(const Quaternion& rotation) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->listenerRotation = rotation;
}

Quaternion AudioListener::rotation() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->listenerRotation;
}

void AudioListener::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // 1.5 becomes 1 and -0.2 becomes 0. The finite test is needed because clamp would let NaN
    // through; infinity gives 0 too, not full volume.
    core_->listenerVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioListener::volume() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->listenerVolume;
}

void AudioListener::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    core_->paused = paused;
}

bool AudioListener::paused() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->paused;
}

}  // namespace zup
