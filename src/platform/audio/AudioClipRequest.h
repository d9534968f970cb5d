#pragma once
// Decodes a sound file on a worker thread; the game polls isDone() each frame.

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>

namespace zup {

class AudioClipRequest {
public:
    /// Starts decoding path on its own thread.
    static std::shared_ptr<AudioClipRequest> start(std::string path, AudioLoadLimits limits = {});
    /// Waits for the worker before going away.
    ~AudioClipRequest();
    AudioClipRequest(const AudioClipRequest&) = delete;
    AudioClipRequest& operator=(const AudioClipRequest&) = delete;

    /// True once decoding has finished, well or not.
    bool isDone() const;
    /// Blocks until decoding has finished.
    void wait();
    /// The decoded clip; null while running and after a failure.
    std::shared_ptr<AudioClip> clip() const;
    /// Why decoding failed; empty while running and after success.
    std::string error() const;
    const std::string& path() const { return path_; }

private:
    AudioClipRequest() = default;
    struct State;
    std::string path_;
    std::shared_ptr<State> state_;
};

}  // namespace zup
