/*
 * The methods edit a SourceState that the mixer also holds, under the core's mutex, so a change
 * takes effect between two mix blocks and never inside one. The mixer writes back into the same
 * state, moving the position on and clearing playing at the end of a clip, which is why the
 * getters lock too. Float settings are made finite and brought into range before they are stored,
 * so the mixer can use them without testing for NaN.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/MixerCore.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace zup {

namespace {
// Must run before the clamp, since NaN compares false with everything and would pass through
// std::clamp and std::max unchanged. Infinity also takes the fallback instead of the nearest
// bound: setVolume(infinity) stores 0, not 1.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

AudioSource::AudioSource(std::shared_ptr<detail::MixerCore> core, std::shared_ptr<detail::SourceState> state)
    : core_(std::move(core)), state_(std::move(state)) {}

AudioSource::~AudioSource() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // Taking the state out of the list under the lock waits for a running mix block to end; after
    // that neither the clip nor the one-shots of this source are heard.
    std::erase(core_->sources, state_);
}

// One-shots are left alone and play on over the change. Because paused is cleared as well,
// one-shots held by pause() continue from here.
void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->clip = std::move(clip);
    state_->playing = false;
    state_->paused = false;
    state_->position = 0;
}

std::shared_ptr<AudioClip> AudioSource::clip() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->clip;
}

void AudioSource::play() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    if (!state_->clip) {
        Log::warning("[Audio] play() on a source without clip");
        return;
    }
    // A paused source still counts as playing, so play() after pause() starts again from 0, while
    // unPause() continues. A stopped source keeps its position, which is how a time given to
    // setTime() survives until here.
    if (state_->playing) state_->position = 0;
    state_->playing = true;
    state_->paused = false;
    // A negative gain tells mixSource to start at the target gain at once, instead of ramping from
    // the level at which the source last sounded.
    state_->lastGainLeft = state_->lastGainRight = -1;
}

void AudioSource::stop() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->playing = false;
    state_->paused = false;
    state_->position = 0;
    state_->oneShots.clear();
}

// The flag is set even when nothing plays. One-shots added afterwards are then held too, until
// unPause(), play() or setClip() clears it; stop() clears it but drops them.
void AudioSource::pause() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->paused = true;
}

void AudioSource::unPause() {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->paused = false;
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    std::lock_guard<std::mutex> lock(core_->mutex);
    // The ramp restarts only when the source was silent. The clip and all one-shots share these
    // gains, so a reset while something sounds would cut short a gain change in progress.
    if (state_->oneShots.empty() && !state_->playing) state_->lastGainLeft = state_->lastGainRight = -1;
    // A negative scale becomes 0, but there is no upper bound: a scale of 2 doubles the one-shot,
    // limited only by the clamp on the finished mix.
    state_->oneShots.push_back({std::move(clip), 0.0, std::max(finiteOr(volumeScale, 1), 0.0f)});
}

bool AudioSource::isPlaying() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return !state_->paused && ((state_->playing && state_->clip) || !state_->oneShots.empty());
}

void AudioSource::setLoop(bool loop) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->loop = loop;
}

bool AudioSource::loop() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->loop;
}

float AudioSource::time() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // The position counts frames of the clip, not of the output, so frame 22050 of a 44100 Hz clip
    // reads 0.5 s whatever the pitch.
    return state_->clip ? float(state_->position / state_->clip->frequency()) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    if (!state_->clip) return;
    const double frames = double(std::max(finiteOr(seconds, 0), 0.0f)) * state_->clip->frequency();
    // Stopping at the last frame keeps the index that mixClip reads inside the clip. Asking for 2
    // s in a one-second clip at 44100 Hz gives 88200 frames, held at 44099; an empty clip gives 0.
    state_->position = std::min(frames, double(std::max(state_->clip->samples() - 1, 0)));
}

int AudioSource::timeSamples() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // Resampling leaves the position between two frames; the fraction is cut off, so 10.9 reads as
    // 10.
    return static_cast<int>(state_->position);
}

void AudioSource::setVolume(float volume) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->volume = std::clamp(finiteOr(volume, 0), 0.0f, 1.0f);
}

float AudioSource::volume() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->volume;
}

void AudioSource::setPitch(float pitch) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->pitch = std::clamp(finiteOr(pitch, 1), 0.0f, 3.0f);
}

float AudioSource::pitch() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->pitch;
}

void AudioSource::setMute(bool mute) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->mute = mute;
}

bool AudioSource::mute() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->mute;
}

void AudioSource::setPriority(int priority) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->priority = std::clamp(priority, 0, 256);
}

int AudioSource::priority() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->priority;
}

void AudioSource::setSpatialBlend(float blend) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->spatialBlend = std::clamp(finiteOr(blend, 0), 0.0f, 1.0f);
}

float AudioSource::spatialBlend() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->spatialBlend;
}

void AudioSource::setPosition(const Vector3& position) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->position3d = position;
}

Vector3 AudioSource::position() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->position3d;
}

void AudioSource::setMinDistance(float distance) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // Zero is accepted here; MixerCore::gains raises it to a tiny positive distance before
    // dividing.
    state_->minDistance = std::max(finiteOr(distance, 1), 0.0f);
}

float AudioSource::minDistance() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->minDistance;
}

void AudioSource::setMaxDistance(float distance) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // May be stored smaller than minDistance. The two are only reconciled in MixerCore::gains, so
    // they can be set in either order.
    state_->maxDistance = std::max(finiteOr(distance, 500), 0.0f);
}

float AudioSource::maxDistance() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->maxDistance;
}

void AudioSource::setRolloffMode(AudioRolloff mode) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->rolloff = mode;
}

AudioRolloff AudioSource::rolloffMode() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->rolloff;
}

void AudioSource::setDopplerLevel(float level) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    state_->dopplerLevel = std::clamp(finiteOr(level, 0), 0.0f, 5.0f);
}

float AudioSource::dopplerLevel() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return state_->dopplerLevel;
}

}  // namespace zup
