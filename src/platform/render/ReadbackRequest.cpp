#include "platform/render/ReadbackRequest.h"

namespace zup {

void ReadbackRequest::complete(std::vector<Color32> p32, std::vector<Color> p, bool error) {
    if (done_) return;
    pixels32_ = std::move(p32);
    pixels_ = std::move(p);
    error_ = error;
    done_ = true;
    if (onComplete) onComplete(*this);
}

}  // namespace zup
