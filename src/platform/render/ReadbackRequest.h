#pragma once
// An asynchronous read-back of a render target. The device fills it when the
// GPU has finished (RenderDevice::pollReadbacks, called each frame); requests
// complete in the order they were made. A request can be handed back to the
// device for the next read-back once done: its pixel storage and completion
// callback are kept, so a per-frame capture allocates nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Color.h"

namespace zup {

enum class ReadbackFormat { RGBA8, RGBAFloat };

class ReadbackRequest {
public:
    /// True once the data is in (or the request failed).
    bool done() const { return done_; }
    bool hasError() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }
    ReadbackFormat format() const { return format_; }
    /// RGBA8 pixels, bottom row first (empty until done, or for float requests).
    const std::vector<Color32>& pixels32() const { return pixels32_; }
    /// Float RGBA pixels, bottom row first (float requests).
    const std::vector<Color>& pixels() const { return pixels_; }

    /// Called once on completion, from the device's poll.
    std::function<void(const ReadbackRequest&)> onComplete;

    // Filled by the device: the pixels first (fill32/fillFloat, or lent), then finish.
    /// RGBA8 pixels lent to onComplete only, straight from the device's buffer, and
    /// not kept: for a caller that consumes each read-back in its callback.
    void setLendOnly(bool lend) { lendOnly_ = lend; }
    bool lendOnly() const { return lendOnly_; }
    /// Called inside onComplete of a lent read-back: the device keeps its buffer mapped, so
    /// the lent pixels stay readable (from any thread) until RenderDevice::releaseReadback,
    /// the request's next read-back or the device's end. Lets another thread use the
    /// picture without a copy.
    void keepLent() const {
        if (lent32_) keep_ = true;
    }
    /// True while the lent pixels are kept.
    bool keepsLent() const { return keep_; }
    /// Drops the kept pixels (the device does it when it unmaps them).
    void dropLent();
    /// The RGBA8 pixels, bottom row first: the kept ones, or inside onComplete the lent ones.
    const Color32* data32() const { return lent32_ ? lent32_ : pixels32_.data(); }
    std::size_t count32() const { return lent32_ ? lentCount_ : pixels32_.size(); }
    /// Completes with pixels lent for the callback's length.
    void finishLent(const Color32* p32, std::size_t count);
    /// Makes a finished (or new) request wait for another read-back of that size and format.
    void rearm(int width, int height, ReadbackFormat format);
    /// Copies the data in place, keeping the storage of the last read-back.
    void fill32(const Color32* p32, std::size_t count);
    void fillFloat(const Color* p, std::size_t count);
    /// Completes with what was filled (nothing on error).
    void finish(bool error);
    ReadbackRequest(int width, int height, ReadbackFormat format) : width_(width), height_(height), format_(format) {}

private:
    int width_, height_;
    ReadbackFormat format_;
    bool done_ = false;
    bool error_ = false;
    std::vector<Color32> pixels32_;
    std::vector<Color> pixels_;
    bool lendOnly_ = false;
    const Color32* lent32_ = nullptr;
    mutable bool keep_ = false;
    std::size_t lentCount_ = 0;
};

}  // namespace zup
