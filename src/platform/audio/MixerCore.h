#pragma once
// Inside the audio facility only: the state shared by the engine, its sources,
// its listener and the mixer thread. Everything here is guarded by mutex.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <memory>
#include <mutex>
#include <vector>

namespace zup::detail {

struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    float volumeScale = 1;
};

struct SourceState {
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // in clip frames
    bool playing = false;
    bool paused = false;
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    int priority = 128;
    float spatialBlend = 0;
    Vector3 position3d;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloff rolloff = AudioRolloff::Logarithmic;
    float dopplerLevel = 1;
    std::vector<OneShot> oneShots;
    // Gains used at the end of the last mix, so changes ramp instead of clicking; < 0 = none yet.
    float lastGainLeft = -1;
    float lastGainRight = -1;
};

struct MixerCore {
    std::mutex mutex;
    int sampleRate = 48000;
    int voiceLimit = 64;
    std::vector<std::shared_ptr<SourceState>> sources;
    Vector3 listenerPosition;
    Quaternion listenerRotation = Quaternion::identity();
    float listenerVolume = 1;
    bool paused = false;

    /// Mixes frames of interleaved stereo into out (overwritten). Locks the mutex.
    void mix(float* out, int frames);

private:
    void gains(const SourceState& s, float& left, float& right) const;
    void mixSource(SourceState& s, bool audible, float* out, int frames);
};

}  // namespace zup::detail
