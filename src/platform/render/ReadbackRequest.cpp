/*
 * Carries a read-back request from waiting to done: rearm opens it, a fill or a loan supplies the
 * pixels, and finishing closes it once and runs the callback.
 */
#include "platform/render/ReadbackRequest.h"

namespace zup {

void ReadbackRequest::dropLent() {
    keep_ = false;
    lent32_ = nullptr;
    lentCount_ = 0;
}

void ReadbackRequest::rearm(int width, int height, ReadbackFormat format) {
    width_ = width;
    height_ = height;
    format_ = format;
    done_ = false;
    error_ = false;
}

void ReadbackRequest::fill32(const Color32* p32, std::size_t count) {
    pixels32_.assign(p32, p32 + count);
    pixels_.clear();
}

void ReadbackRequest::fillFloat(const Color* p, std::size_t count) {
    pixels_.assign(p, p + count);
    pixels32_.clear();
}

void ReadbackRequest::finishLent(const Color32* p32, std::size_t count) {
    if (done_) return;
    pixels32_.clear();
    pixels_.clear();
    keep_ = false;
    lent32_ = p32;
    lentCount_ = count;
    finish(false);
    // The callback sets keep_ by calling keepLent; without that the borrowed pointer is cleared
    // here, because the device unmaps its buffer right after this returns.
    if (!keep_) dropLent();
}

void ReadbackRequest::finish(bool error) {
    if (done_) return;
    if (error) {
        pixels32_.clear();
        pixels_.clear();
    }
    error_ = error;
    done_ = true;
    if (onComplete) onComplete(*this);
}

}  // namespace zup
