#pragma once
// Pixel operations on the CPU. Rectangles and coordinates count from the
// top-left pixel. Failures return none and log a line tagged "[Image]".

#include <optional>

#include "platform/image/Image.h"

namespace zup {

enum class QuarterTurn { Clockwise, CounterClockwise };

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class ImageOps {
public:
    /// The size with the larger side brought down to maxSide, aspect kept
    /// (each side at least 1); sizes already within maxSide are unchanged.
    static ImageSize fitLargestSide(ImageSize size, int maxSide);
    /// Bilinear resample to width x height (pixel centres aligned, edges
    /// clamped); none for an invalid image or a size below 1.
    static std::optional<pixel::Image> resizeBilinear(const pixel::Image& image, int width, int height);
    /// The image turned by 90 degrees.
    static pixel::Image rotateQuarter(const pixel::Image& image, QuarterTurn turn);
    /// The rows in reverse order (top to bottom and back, for GPU read-backs).
    static pixel::Image flipVertical(const pixel::Image& image);
    /// The part of the image inside rect; none when rect is empty or not
    /// wholly inside the image.
    static std::optional<pixel::Image> crop(const pixel::Image& image, const PixelRect& rect);
};

}  // namespace zup
