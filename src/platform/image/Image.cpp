/*
 * Builds a picture of one colour by sizing the RGBA buffer and writing it four bytes at a time.
 */
#include "platform/image/Image.h"

namespace zup {

pixel::Image pixel::Image::filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    pixel::Image image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    // Widening before the multiplication keeps large sizes from overflowing int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = r;
        image.pixels[i + 1] = g;
        image.pixels[i + 2] = b;
        image.pixels[i + 3] = a;
    }
    return image;
}

}  // namespace zup
