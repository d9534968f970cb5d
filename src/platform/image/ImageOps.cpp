/*
 * Works out reduced sizes and makes resized, turned, flipped or cropped copies of RGBA pictures,
 * leaving the source untouched. Each operation checks the picture first, because Image::at does no
 * bounds check and the loops rely on the buffer matching the size. Resizing and cropping log a
 * refusal and return none, while turning and flipping return an empty picture.
 */
#include "platform/image/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace zup {

// A maxSide of 0 or less means no limit. The larger side is set to maxSide directly instead of
// being rounded, and the other side never drops below 1. For 4000x3000 and 900 the scale is 0.225,
// giving 900x675; a 5000x1 strip becomes 900x1.
ImageSize ImageOps::fitLargestSide(ImageSize size, int maxSide) {
    const int largest = std::max(size.width, size.height);
    if (maxSide <= 0 || largest <= maxSide) return size;
    const double scale = static_cast<double>(maxSide) / largest;
    auto side = [&](int v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
    return {size.width >= size.height ? maxSide : side(size.width),
            size.height > size.width ? maxSide : side(size.height)};
}

namespace {

struct Tap {
    int i0;
    int i1;
    float t;
};

// For each destination index, the two source indices and the weight of the second.
std::vector<Tap> taps(int source, int target) {
    std::vector<Tap> out(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        // Matches pixel centres, not corners, so the result does not shift. From 4 pixels to 2 the
        // scale is 2: index 0 lands at 0.5, halfway between pixels 0 and 1, and index 1 at 2.5,
        // between 2 and 3.
        double s = (i + 0.5) * scale - 0.5;
        // When enlarging, the ends fall outside the source: from 2 pixels to 4 the first is at
        // -0.25 and the last at 1.25. They are held at 0 and 1, and the second index is capped
        // likewise.
        s = std::clamp(s, 0.0, static_cast<double>(source - 1));
        const int i0 = static_cast<int>(s);
        out[static_cast<std::size_t>(i)] = {i0, std::min(i0 + 1, source - 1), static_cast<float>(s - i0)};
    }
    return out;
}

}  // namespace

std::optional<pixel::Image> ImageOps::resizeBilinear(const pixel::Image& image, int width, int height) {
    if (!image.valid() || width < 1 || height < 1) {
        Log::warning("[Image] cannot resize: invalid image or target size " + std::to_string(width) + "x" +
                     std::to_string(height));
        return std::nullopt;
    }
    if (width == image.width && height == image.height) return image;
    pixel::Image out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // The horizontal taps are the same for every row, so they are worked out once.
    const auto xs = taps(image.width, width);
    const auto ys = taps(image.height, height);
    for (int y = 0; y < height; ++y) {
        const Tap& ty = ys[static_cast<std::size_t>(y)];
        const std::uint8_t* row0 = image.at(0, ty.i0);
        const std::uint8_t* row1 = image.at(0, ty.i1);
        std::uint8_t* dst = out.at(0, y);
        for (int x = 0; x < width; ++x) {
            const Tap& tx = xs[static_cast<std::size_t>(x)];
            const std::uint8_t* a = row0 + tx.i0 * 4;
            const std::uint8_t* b = row0 + tx.i1 * 4;
            const std::uint8_t* c = row1 + tx.i0 * 4;
            const std::uint8_t* d = row1 + tx.i1 * 4;
            for (int k = 0; k < 4; ++k) {
                // Blends along x in both source rows, then along y between the two results.
                // Weights lie in 0..1, so the rounded value stays within a byte. Alpha is blended
                // like the colours.
                const float top = a[k] + (b[k] - a[k]) * tx.t;
                const float bottom = c[k] + (d[k] - c[k]) * tx.t;
                dst[x * 4 + k] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty.t));
            }
        }
    }
    return out;
}

pixel::Image ImageOps::rotateQuarter(const pixel::Image& image, QuarterTurn turn) {
    if (!image.valid()) return {};
    pixel::Image out;
    // A quarter turn swaps the sides. In a 3x2 picture turned clockwise, pixel (0, 0) goes to (1,
    // 0) and (0, 1) to (0, 0); the other way, (0, 0) goes to (0, 2).
    out.width = image.height;
    out.height = image.width;
    out.pixels.resize(image.pixels.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Clockwise: the left column becomes the top row, read bottom up.
            const int dx = turn == QuarterTurn::Clockwise ? image.height - 1 - y : y;
            const int dy = turn == QuarterTurn::Clockwise ? x : image.width - 1 - x;
            std::memcpy(out.at(dx, dy), image.at(x, y), 4);
        }
    }
    return out;
}

pixel::Image ImageOps::flipVertical(const pixel::Image& image) {
    if (!image.valid()) return {};
    pixel::Image out = image;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Rows are read from the source, not from the copy, whose rows are being overwritten.
        std::memcpy(out.at(0, image.height - 1 - y), image.at(0, y), rowBytes);
    }
    return out;
}

std::optional<pixel::Image> ImageOps::crop(const pixel::Image& image, const PixelRect& rect) {
    // The position is compared with the room left, as x + width could overflow int. In a picture
    // 100 wide, a cut 30 wide may start at 70 at the latest.
    const bool inside = image.valid() && rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                        rect.x <= image.width - rect.width && rect.y <= image.height - rect.height;
    if (!inside) {
        Log::warning("[Image] cannot crop " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " +
                     std::to_string(rect.x) + "," + std::to_string(rect.y) + " from " + std::to_string(image.width) +
                     "x" + std::to_string(image.height));
        return std::nullopt;
    }
    pixel::Image out;
    out.width = rect.width;
    out.height = rect.height;
    out.pixels.resize(static_cast<std::size_t>(rect.width) * rect.height * 4);
    for (int y = 0; y < rect.height; ++y) {
        std::memcpy(out.at(0, y), image.at(rect.x, rect.y + y), static_cast<std::size_t>(rect.width) * 4);
    }
    return out;
}

}  // namespace zup
