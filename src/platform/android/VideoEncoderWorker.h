#pragma once
// Runs a VideoEncoder on a thread of its own, so a frame handed in costs the
// caller one copy into a reused buffer instead of the encoding. Refusals the
// caller can see at once (not started, wrong size, time not rising) are
// answered at once; an encoding failure is answered by the next frame and by
// finish(). At most a few frames wait; a caller ahead of the encoder waits
// for a free buffer, so nothing is dropped.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/android/VideoEncoder.h"

namespace zup {

class VideoEncoderWorker {
public:
    VideoEncoderWorker() = default;
    ~VideoEncoderWorker();
    VideoEncoderWorker(const VideoEncoderWorker&) = delete;
    VideoEncoderWorker& operator=(const VideoEncoderWorker&) = delete;

    /// As VideoEncoder::start, on the caller's thread; then the worker starts.
    bool start(const std::filesystem::path& path, int width, int height, int fps, std::int64_t bitRate);
    /// Queues a copy of the frame; false with lastError() when refused or when an earlier frame failed.
    bool addFrame(const std::uint8_t* data, std::size_t size, std::int64_t ptsMicros);
    /// Waits for the queued frames, then flushes and finalises the file.
    bool finish();
    /// Drops queued frames and closes without finalising; safe to call more than once.
    void release();
    std::string lastError() const;

private:
    struct Frame {
        std::vector<std::uint8_t> bytes;
        std::int64_t pts = 0;
    };
    static constexpr int Slots = 3;
    bool fail(const std::string& message);
    void run();
    void stop(bool drain);

    VideoEncoder encoder_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // A ring of reused buffers: count_ frames wait from head_ on.
    std::vector<Frame> slots_;
    int head_ = 0, count_ = 0;
    bool stopping_ = false, failed_ = false;
    std::string error_;
    // What the caller's thread checks before queueing.
    bool started_ = false;
    int width_ = 0, height_ = 0, fps_ = 0;
    std::int64_t lastPts_ = -1;
};

}  // namespace zup
