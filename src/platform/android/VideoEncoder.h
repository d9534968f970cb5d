#pragma once
// Writes an H.264 MP4 (MPEG-4 part 2 when the H.264 encoder is missing) from
// raw 8-bit 4:2:0 frames. Frame layout, agreed with the game's conversion
// pass: planar I420, the W x H luma plane, then the (W/2) x (H/2) U plane,
// then the V plane, each top row first, W*H*3/2 bytes in all.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace zup {

class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    /// Opens the file for frames of width x height (width a multiple of 4,
    /// height even) at fps with a target bit rate; false with lastError().
    bool start(const std::filesystem::path& path, int width, int height, int fps, std::int64_t bitRate);
    /// Encodes one frame shown at ptsMicros (rising from frame to frame);
    /// false with lastError() when refused (not started, wrong size, time not rising).
    bool addFrame(const std::uint8_t* data, std::size_t size, std::int64_t ptsMicros);
    /// Flushes and finalises the file; false with lastError() on failure.
    bool finish();
    /// Closes without finalising; safe to call more than once.
    void release();

    /// The bytes of one planar 4:2:0 frame of width x height.
    static std::size_t frameBytes(int width, int height) {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 / 2;
    }
    /// The stream frame a presentation time (microseconds) falls on at fps, rounded to nearest.
    static std::int64_t streamFrame(std::int64_t ptsMicros, int fps) { return (ptsMicros * fps + 500000) / 1000000; }

    bool started() const;
    const std::string& lastError() const { return error_; }
    int framesEncoded() const { return frames_; }

private:
    struct State;
    bool fail(const std::string& message);
    bool drain(bool flushing);

    std::unique_ptr<State> state_;
    std::string error_;
    int frames_ = 0;
};

}  // namespace zup
