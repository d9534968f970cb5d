#pragma once
// Counting pixels of a scripted run's picture where the handlebar view shows the dash.
#include <filesystem>

#include "GameRun.h"
#include "platform/image/ImageCodec.h"

namespace zup::test {

/// Pixels passing the test inside the box where the handlebar view shows the glass; -1 without a picture.
template <typename F>
int diKaca(const std::filesystem::path& file, F lolos) {
    if (!std::filesystem::exists(file)) return -1;
    const auto img = zup::ImageCodec::decode(readText(file));
    if (!img) return -1;
    int n = 0;
    for (int y = img->height / 2; y < img->height * 7 / 10; ++y)
        for (int x = img->width * 2 / 5; x < img->width * 3 / 5; ++x) {
            const auto* p = img->at(x, y);
            n += lolos(p[0], p[1], p[2]) ? 1 : 0;
        }
    return n;
}

}  // namespace zup::test
