#pragma once
// Reading and comparing the look tests' pictures.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"

namespace zup::test {

inline std::optional<zup::pixel::Image> readPng(const std::filesystem::path& p) {
    const auto bytes = zup::Files::readAll(p);
    return bytes ? zup::ImageCodec::decode(*bytes) : std::nullopt;
}

struct Difference {
    double meanAbs = 0;      // mean absolute channel difference, 0..255
    double farFraction = 0;  // share of pixels with a channel off by more than 48
};

/// The difference of two pictures of one size over a rectangle given in fractions of the
/// picture (top first); the whole picture by default.
inline Difference compare(const zup::pixel::Image& a, const zup::pixel::Image& b, float x0 = 0, float y0 = 0,
                          float x1 = 1, float y1 = 1) {
    double sum = 0;
    size_t n = 0, far = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x, ++n) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) {
                const int delta = std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c]));
                sum += delta;
                worst = std::max(worst, delta);
            }
            far += worst > 48;
        }
    const double count = static_cast<double>(std::max<size_t>(n, 1));
    return {sum / (3.0 * count), static_cast<double>(far) / count};
}

}  // namespace zup::test
