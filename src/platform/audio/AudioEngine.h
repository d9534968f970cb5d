#pragma once
// Our mixer. Sources are mixed to interleaved stereo float at a fixed rate,
// either pulled by the sound card (openDevice, through SDL2 when a window runs)
// or rendered on demand into a buffer (headless runs and tests).

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

#include <memory>
#include <vector>

namespace zup {

class AudioEngine {
public:
    /// A headless engine at the given output rate (Hz).
    explicit AudioEngine(int sampleRate = 48000);
    /// The process-wide engine (headless until openDevice).
    static AudioEngine& shared();
    /// Closes the device; sources still alive go silent.
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// @name Output
    ///@{
    /// Starts sound-card output; false (logged) when no audio device can be opened.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const;
    /// Mixes the next frames into out (2 × frames floats, left then right). Returns
    /// false and leaves out untouched when a device is open, since the card pulls then.
    bool render(float* out, int frames);
    /// The same into a new buffer; empty when a device is open or frames < 1.
    std::vector<float> render(int frames);
    int sampleRate() const;
    ///@}

    /// @name Sources
    ///@{
    /// A new stopped source with no clip; it is mixed until destroyed.
    std::shared_ptr<AudioSource> createSource();
    /// Most sources heard at once (default 64); the rest play silently by priority.
    void setVoiceLimit(int voices);
    int voiceLimit() const;
    ///@}

    AudioListener& listener() { return listener_; }
    const AudioListener& listener() const { return listener_; }

private:
    struct Device;
    std::shared_ptr<detail::MixerCore> core_;
    AudioListener listener_;
    std::unique_ptr<Device> device_;
};

}  // namespace zup
