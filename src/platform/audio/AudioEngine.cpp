/*
 * Owns the mixer core that sources and the listener share, and feeds its output either to an SDL
 * device or to a caller's buffer. While a device is open, SDL's audio thread pulls frames through
 * the callback and both render methods refuse, so only one consumer advances the mix. Source list
 * and voice limit are touched under the core's mutex.
 */
#include "platform/audio/AudioEngine.h"

#include "platform/audio/MixerCore.h"
#include "platform/log/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace zup {

AudioEngine& AudioEngine::shared() {
    static AudioEngine engine;
    return engine;
}

// SDL's callback gets a raw pointer to this object, so it must stay at one address until the
// device is closed.
struct AudioEngine::Device {
    SDL_AudioDeviceID id = 0;
    std::shared_ptr<detail::MixerCore> core;
};

namespace {

std::shared_ptr<detail::MixerCore> makeCore(int sampleRate) {
    auto core = std::make_shared<detail::MixerCore>();
    core->sampleRate = std::clamp(sampleRate, 8000, 192000);
    if (core->sampleRate != sampleRate)
        Log::warning("[Audio] Output rate " + std::to_string(sampleRate) + " Hz clamped to " +
                     std::to_string(core->sampleRate));
    return core;
}

}  // namespace

AudioEngine::AudioEngine(int sampleRate) : core_(makeCore(sampleRate)), listener_(core_) {}

AudioEngine::~AudioEngine() {
    // Closing first stops the callback before the sources are silenced.
    closeDevice();
    // Sources that outlive the engine keep the core alive but are no longer heard.
    std::lock_guard<std::mutex> lock(core_->mutex);
    for (auto& s : core_->sources) {
        s->playing = false;
        s->oneShots.clear();
    }
}

bool AudioEngine::openDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("[Audio] No audio output: ") + SDL_GetError());
        return false;
    }
    auto device = std::make_unique<Device>();
    device->core = core_;
    SDL_AudioSpec want{};
    want.freq = core_->sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void* user, Uint8* stream, int bytes) {
        // A stereo float frame takes 8 bytes, so a request for 8192 bytes mixes 1024 frames.
        static_cast<Device*>(user)->core->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
    };
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants.
    device->id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device->id == 0) {
        Log::error(std::string("[Audio] Cannot open the audio device: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above; device_ is still null, so openDevice can be tried
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; without this call the callback would not run.
    SDL_PauseAudioDevice(device->id, 0);
    device_ = std::move(device);
    Log::info("[Audio] Output open at " + std::to_string(core_->sampleRate) + " Hz");
    return true;
}

void AudioEngine::closeDevice() {
    if (!device_) return;
    // SDL_CloseAudioDevice must precede the reset, as the callback uses the Device until it
    // returns.
    SDL_CloseAudioDevice(device_->id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_.reset();
}

bool AudioEngine::hasDevice() const { return device_ != nullptr; }

bool AudioEngine::render(float* out, int frames) {
    if (device_ || !out || frames < 1) return false;
    core_->mix(out, frames);
    return true;
}

std::vector<float> AudioEngine::render(int frames) {
    if (device_ || frames < 1) return {};
    std::vector<float> out(size_t(frames) * 2);
    core_->mix(out.data(), frames);
    return out;
}

int AudioEngine::sampleRate() const { return core_->sampleRate; }

// The core's list and the returned source share one state, which joins the list under the lock.
std::shared_ptr<AudioSource> AudioEngine::createSource() {
    auto state = std::make_shared<detail::SourceState>();
    {
        std::lock_guard<std::mutex> lock(core_->mutex);
        core_->sources.push_back(state);
    }
    return std::shared_ptr<AudioSource>(new AudioSource(core_, std::move(state)));
}

void AudioEngine::setVoiceLimit(int voices) {
    std::lock_guard<std::mutex> lock(core_->mutex);
    // Negative limits become 0.
    core_->voiceLimit = std::max(voices, 0);
}

int AudioEngine::voiceLimit() const {
    std::lock_guard<std::mutex> lock(core_->mutex);
    return core_->voiceLimit;
}

}  // namespace zup
