/*
 * Checks resizing, quarter turns, flipping, cropping and size fitting on tiny pictures whose
 * results can be worked out by hand. The helpers store a known number in the red channel and read
 * the reds back as a list, so a misplaced pixel shows up as a wrong number. Unusable sizes and
 * rectangles must give an empty result.
 */
#include "platform/image/ImageOps.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace zup;

namespace {

// A picture whose red channel is the pixel's index, so moves are visible.
pixel::Image numbered(int width, int height) {
    // The index is cut to a byte, so the numbers are unique only up to 256 pixels; the pictures
    // here have at most 12.
    pixel::Image image = pixel::Image::filled(width, height, 0, 0, 0);
    for (int i = 0; i < width * height; ++i) image.pixels[static_cast<std::size_t>(i) * 4] = static_cast<std::uint8_t>(i);
    return image;
}

std::vector<int> reds(const pixel::Image& image) {
    std::vector<int> out;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) out.push_back(image.pixels[i]);
    return out;
}

// Builds a picture one pixel high, so a resize to height 1 exercises the horizontal direction
// alone.
pixel::Image row(std::initializer_list<int> values) {
    pixel::Image image = pixel::Image::filled(static_cast<int>(values.size()), 1, 0, 0, 0);
    int i = 0;
    for (int v : values) image.pixels[static_cast<std::size_t>(i++) * 4] = static_cast<std::uint8_t>(v);
    return image;
}

}  // namespace

TEST(ImageOps, BilinearResize) {
    // Pixel centres aligned: source x = (x + 0.5) * scale - 0.5, clamped.
    struct Case {
        pixel::Image source;
        int width;
        std::vector<int> expected;
    };
    // For {0, 255} widened to 4 the scale is 2 / 4 = 0.5. Output x = 0 maps to -0.25 and is
    // clamped to 0; x = 1 maps to 1.5 * 0.5 - 0.5 = 0.25, giving 63.75, rounded to 64. For {0, 90}
    // shrunk to 1 the source x is 0.5, giving 45.
    const Case cases[] = {
        {row({0, 255}), 4, {0, 64, 191, 255}},  // 0, 63.75, 191.25, 255
        {row({0, 100, 200, 255}), 2, {50, 228}},  // 50, 227.5 rounds up
        {row({10, 20, 30}), 3, {10, 20, 30}},
        {row({0, 90}), 1, {45}},
    };
    for (const auto& c : cases) {
        auto out = ImageOps::resizeBilinear(c.source, c.width, 1);
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(reds(*out), c.expected);
    }
    // Vertical direction and all four channels.
    pixel::Image column = pixel::Image::filled(1, 2, 0, 0, 0, 0);
    // Replaces the fill with two RGBA pixels, one above the other. The second output row lies a
    // quarter of the way down: red 200 * 0.25 = 50 and alpha 255 * 0.25 = 63.75, rounded to 64.
    column.pixels = {0, 0, 0, 0, 200, 100, 40, 255};
    auto tall = ImageOps::resizeBilinear(column, 1, 4);
    ASSERT_TRUE(tall.has_value());
    EXPECT_EQ(tall->pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 50, 25, 10, 64, 150, 75, 30, 191, 200, 100, 40, 255}));

    Log::setConsoleEnabled(false);
    EXPECT_FALSE(ImageOps::resizeBilinear(row({1}), 0, 1).has_value());
    EXPECT_FALSE(ImageOps::resizeBilinear(pixel::Image{}, 4, 4).has_value());
}

TEST(ImageOps, QuarterTurnsAndFlip) {
    // 3x2:  0 1 2      clockwise (2x3):  3 0      counter-clockwise:  2 5
    //       3 4 5                        4 1                          1 4
    //                                    5 2                          0 3
    const pixel::Image image = numbered(3, 2);
    const pixel::Image cw = ImageOps::rotateQuarter(image, QuarterTurn::Clockwise);
    EXPECT_EQ(cw.size(), (ImageSize{2, 3}));
    EXPECT_EQ(reds(cw), (std::vector<int>{3, 0, 4, 1, 5, 2}));
    const pixel::Image ccw = ImageOps::rotateQuarter(image, QuarterTurn::CounterClockwise);
    EXPECT_EQ(reds(ccw), (std::vector<int>{2, 5, 1, 4, 0, 3}));
    // Compares whole pixels, not just reds: turning back must undo the first turn.
    EXPECT_EQ(ImageOps::rotateQuarter(cw, QuarterTurn::CounterClockwise).pixels, image.pixels);
    pixel::Image four = image;
    // Width and height swap on each turn, so a picture that is not square also tests the sizes in
    // between.
    for (int i = 0; i < 4; ++i) four = ImageOps::rotateQuarter(four, QuarterTurn::Clockwise);
    EXPECT_EQ(four.pixels, image.pixels);
    EXPECT_EQ(reds(ImageOps::flipVertical(image)), (std::vector<int>{3, 4, 5, 0, 1, 2}));
}

TEST(ImageOps, Crop) {
    const pixel::Image image = numbered(4, 3);
    // The rectangle is x, y, width, height. Pixel numbers are y * 4 + x, so the rows start at 1 *
    // 4 + 1 = 5 and 2 * 4 + 1 = 9.
    auto middle = ImageOps::crop(image, {1, 1, 2, 2});
    ASSERT_TRUE(middle.has_value());
    EXPECT_EQ(reds(*middle), (std::vector<int>{5, 6, 9, 10}));
    auto whole = ImageOps::crop(image, {0, 0, 4, 3});
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(whole->pixels, image.pixels);
    auto corner = ImageOps::crop(image, {3, 2, 1, 1});
    ASSERT_TRUE(corner.has_value());
    EXPECT_EQ(reds(*corner), (std::vector<int>{11}));

    Log::setConsoleEnabled(false);
    // An empty width, a negative start, and overhang to the right and below. In the last two x +
    // width exceeds the int range, so a bounds check must not rely on that sum.
    const PixelRect outside[] = {{0, 0, 0, 1}, {-1, 0, 2, 2}, {3, 0, 2, 1}, {0, 2, 1, 2}, {0, 0, 5, 3},
                                 {2147483647, 0, 1, 1}, {1, 1, 2147483647, 1}};
    for (const auto& rect : outside) EXPECT_FALSE(ImageOps::crop(image, rect).has_value()) << rect.x << "," << rect.width;
}

TEST(ImageOps, FitLargestSide) {
    struct Case {
        ImageSize in;
        int maxSide;
        ImageSize out;
    };
    // 1080 * 512 / 1920 = 288. A picture already within the limit keeps its size, and 1 * 100 /
    // 5000 = 0.02 is raised to 1, so that no side becomes zero.
    const Case cases[] = {
        {{1920, 1080}, 512, {512, 288}}, {{1080, 1920}, 512, {288, 512}}, {{300, 500}, 128, {77, 128}},
        {{500, 500}, 100, {100, 100}},   {{100, 50}, 512, {100, 50}},    {{5000, 1}, 100, {100, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageOps::fitLargestSide(c.in, c.maxSide), c.out);
}
