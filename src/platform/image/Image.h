#pragma once
// A picture in memory: RGBA8, four bytes a pixel, rows top to bottom with no
// padding (as image files store them; GPU textures run bottom to top).

#include <cstdint>
#include <vector>

namespace zup {

struct ImageSize {
    int width = 0;
    int height = 0;
    bool operator==(const ImageSize&) const = default;
};

// Its own namespace keeps its member functions apart from the UI's Image
// component: two classes of one name break the one-definition rule at link time.
namespace pixel {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    /// A width x height picture filled with one colour (sizes below 0 give an empty picture).
    static Image filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

    /// True when the picture has pixels and the buffer matches its size.
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
    ImageSize size() const { return {width, height}; }
    /// The four bytes of pixel x, y (no bounds check).
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

}  // namespace pixel



}  // namespace zup
