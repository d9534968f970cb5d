/*
 * Passes frames from the caller's thread to an encoding thread through a ring of three buffers.
 * addFrame() fills the slot after the waiting ones and raises count_; run() encodes the slot at
 * head_ and then frees it. One condition variable serves both directions, so it is always
 * signalled with notify_all. The caller's thread touches encoder_ only while no worker is running,
 * which is why start(), finish() and release() stop the thread first.
 */
#include "platform/android/VideoEncoderWorker.h"

#include <cstring>

namespace zup {

// The thread must be joined here, since destroying a joinable std::thread ends the program.
VideoEncoderWorker::~VideoEncoderWorker() { release(); }

// Takes mutex_ itself, so it must not be called with the lock held.
bool VideoEncoderWorker::fail(const std::string& message) {
    std::lock_guard<std::mutex> lock(mutex_);
    error_ = message;
    return false;
}

std::string VideoEncoderWorker::lastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

bool VideoEncoderWorker::start(const std::filesystem::path& path, int width, int height, int fps, std::int64_t bitRate) {
    release();
    if (!encoder_.start(path, width, height, fps, bitRate)) return fail(encoder_.lastError());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        error_.clear();
        failed_ = stopping_ = false;
        head_ = count_ = 0;
    }
    const std::size_t bytes = VideoEncoder::frameBytes(width, height);
    slots_.resize(Slots);
    for (Frame& f : slots_) f.bytes.resize(bytes);
    width_ = width;
    height_ = height;
    fps_ = fps;
    lastPts_ = -1;
    started_ = true;
    // Started last: the buffers and flags must be ready before run() looks at them.
    thread_ = std::thread([this] { run(); });
    return true;
}

bool VideoEncoderWorker::addFrame(const std::uint8_t* data, std::size_t size, std::int64_t ptsMicros) {
    if (!started_) return fail("encoder not started");
    const std::size_t expected = VideoEncoder::frameBytes(width_, height_);
    if (!data || size != expected) return fail("frame size " + std::to_string(size) + " is not " + std::to_string(expected));
    // The encoder's own rounding, so it never refuses what was taken here.
    const std::int64_t pts = VideoEncoder::streamFrame(ptsMicros, fps_);
    if (ptsMicros < 0 || pts <= lastPts_) return fail("presentation time not rising: " + std::to_string(ptsMicros));
    int slot = 0;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // failed_ is part of the condition because a failed worker has left its loop and frees no
        // more slots.
        changed_.wait(lock, [this] { return count_ < Slots || failed_; });
        if (failed_) return false;
        // With head_ 2 and two frames waiting, the slot is (2 + 2) % 3 = 1.
        slot = (head_ + count_) % Slots;
    }
    // The worker reads only the slots before this one, so the copy needs no lock.
    Frame& f = slots_[static_cast<std::size_t>(slot)];
    std::memcpy(f.bytes.data(), data, size);
    f.pts = ptsMicros;
    lastPts_ = pts;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++count_;
    }
    changed_.notify_all();
    return true;
}

void VideoEncoderWorker::run() {
    for (;;) {
        int slot = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return count_ > 0 || stopping_; });
            // Stopping wins over waiting frames, which is how release() drops them.
            if (stopping_ || failed_) return;
            slot = head_;
        }
        const Frame& f = slots_[static_cast<std::size_t>(slot)];
        const bool ok = encoder_.addFrame(f.bytes.data(), f.bytes.size(), f.pts);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The slot counts as taken until its encoding ends, so addFrame() cannot overwrite it,
            // and count_ == 0 means the last frame is done.
            head_ = (head_ + 1) % Slots;
            --count_;
            if (!ok) {
                failed_ = true;
                error_ = encoder_.lastError();
            }
        }
        changed_.notify_all();
    }
}

void VideoEncoderWorker::stop(bool drain) {
    if (!thread_.joinable()) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (drain) changed_.wait(lock, [this] { return count_ == 0 || failed_; });
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    std::lock_guard<std::mutex> lock(mutex_);
    head_ = count_ = 0;
}

bool VideoEncoderWorker::finish() {
    if (!started_) return fail("encoder not started");
    stop(true);
    started_ = false;
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failed = failed_;
    }
    if (failed) {
        // The worker has already stored the reason in error_, so it is left as it is.
        encoder_.release();
        return false;
    }
    if (!encoder_.finish()) return fail(encoder_.lastError());
    return true;
}

void VideoEncoderWorker::release() {
    stop(false);
    started_ = false;
    encoder_.release();
}

}  // namespace zup
