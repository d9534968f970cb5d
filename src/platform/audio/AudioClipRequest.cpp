/*
 * Runs one AudioClip::loadFile call on its own thread and hands over the result through a State
 * that the request and the worker share. The worker stores clip and error under the mutex and only
 * then sets done, so a caller who sees done also finds the result.
 */
#include "platform/audio/AudioClipRequest.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace zup {

struct AudioClipRequest::State {
    std::atomic<bool> done{false};
    mutable std::mutex mutex;
    std::shared_ptr<AudioClip> clip;
    std::string error;
    std::thread worker;
};

std::shared_ptr<AudioClipRequest> AudioClipRequest::start(std::string path, AudioLoadLimits limits) {
    std::shared_ptr<AudioClipRequest> request(new AudioClipRequest());
    request->path_ = path;
    request->state_ = std::make_shared<State>();
    std::shared_ptr<State> state = request->state_;
    state->worker = std::thread([state, path = std::move(path), limits] {
        std::string error;
        std::shared_ptr<AudioClip> clip = AudioClip::loadFile(path, &error, limits);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            state->clip = std::move(clip);
            state->error = std::move(error);
        }
        state->done = true;
    });
    return request;
}

// A std::thread destroyed while joinable ends the program, hence the join; dropping a request
// early can block until decoding ends.
AudioClipRequest::~AudioClipRequest() {
    if (state_ && state_->worker.joinable()) state_->worker.join();
}

bool AudioClipRequest::isDone() const { return state_->done; }

void AudioClipRequest::wait() {
    if (state_->worker.joinable()) state_->worker.join();
}

// Null can mean running or failed; isDone tells which.
std::shared_ptr<AudioClip> AudioClipRequest::clip() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done ? state_->clip : nullptr;
}

std::string AudioClipRequest::error() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->done ? state_->error : std::string();
}

}  // namespace zup
