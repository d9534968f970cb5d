/*
 * Encodes generated pictures to PNG and JPEG, decodes them again and compares sizes and pixels,
 * exactly for PNG and within a tolerance for JPEG. The helpers build the inputs: seeded noise, a
 * smooth gradient, files from the test data directory and a PNG that ends after its header.
 * Further tests read the size from cut files, feed broken or oversized data that must be refused
 * with a log message, and decode straight to a smaller size.
 */
#include "platform/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "platform/fs/Files.h"
#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"

using namespace zup;

namespace {

// Uses EXPECT because a fatal ASSERT cannot return from a function with a result. A missing file
// gives an empty string, so the caller carries on and fails at its own checks.
std::string fixture(const char* name) {
    auto bytes = Files::readAll(std::filesystem::path(ZUP_TEST_DATA_DIR) / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
}

// The same seed gives the same bytes on each run. The loop covers the alpha byte too, so a
// lossless round trip has to keep varying transparency as well as colour.
pixel::Image noise(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    pixel::Image image = pixel::Image::filled(width, height, 0, 0, 0);
    for (auto& b : image.pixels) b = static_cast<std::uint8_t>(rng());
    return image;
}

// A smooth picture, which JPEG keeps close.
pixel::Image gradient(int width, int height) {
    pixel::Image image = pixel::Image::filled(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // The divisor is at least 1, so a one pixel wide picture does not divide by zero. For
            // width 320, x = 0 gives 0, x = 160 gives 127 and x = 319 gives 255.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            p[2] = 128;
        }
    }
    return image;
}

// Mean absolute difference over red, green and blue. Alpha is left out because JPEG does not carry
// it. Picture b must have at least as many bytes as a, since the loop is bounded by a alone; an
// empty a gives 0.
double meanError(const pixel::Image& a, const pixel::Image& b) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
        for (int k = 0; k < 3; ++k, ++n) sum += std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k]));
    }
    return n ? sum / n : 0;
}

// Taking ints lets the tables hold plain numbers; the iterator constructor converts each to a
// byte.
std::vector<std::uint8_t> rgba(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

// A PNG whose header claims the given size, with no real pixel data.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The explicit lengths here and below matter because the literals contain zero bytes, at which
    // a plain C string would end. The pieces add up to 8 + 8 + 8 + 5 + 4 = 33 bytes.
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {width, height}) {
        // Writes the highest byte first: 100000 is 0x000186A0 and goes out as 00 01 86 A0.
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    }
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string("\0\0\0\0", 4);  // CRC left wrong on purpose
    return s;
}

}  // namespace

TEST(ImageCodec, PngRoundTripIsLossless) {
    // Covers a single pixel, a small picture, and a width of 257, which no longer fits in one
    // byte.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{257, 13}}) {
        const pixel::Image original = noise(w, h, static_cast<unsigned>(w * h));
        auto png = ImageCodec::encodePng(original);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(ImageCodec::detectFormat(*png), ImageFormat::Png);
        EXPECT_EQ(ImageCodec::readSize(*png), (ImageSize{w, h}));
        auto back = ImageCodec::decode(*png);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->size(), original.size());
        EXPECT_EQ(back->pixels, original.pixels);
    }
}

TEST(ImageCodec, BottomUpRowsAreTheFileRowsReversed) {
    const pixel::Image original = noise(3, 4, 7);
    auto png = ImageCodec::encodePng(original);
    ASSERT_TRUE(png.has_value());
    // Row y of the original must turn up as row 3 - y here. The first pixel of the top row, for
    // instance, starts at byte (3 * 3 + 0) * 4 = 36.
    auto rows = ImageCodec::decodeBottomUp(*png);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->width, 3);
    EXPECT_EQ(rows->height, 4);
    ASSERT_EQ(rows->rgba.size(), original.pixels.size());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(rows->rgba[static_cast<size_t>(((3 - y) * 3 + x) * 4 + c)], original.at(x, y)[c]);
    EXPECT_FALSE(ImageCodec::decodeBottomUp("not a picture"));
}

// Fixtures written by plain python3 (data/make_pngs.py): colour types other
// than RGBA come back as RGBA8.
TEST(ImageCodec, DecodesOtherPngColourTypes) {
    struct Case {
        const char* file;
        ImageSize size;
        std::vector<std::uint8_t> pixels;
    };
    // The expected bytes show the expansion: RGB gains alpha 255, palette entries may bring their
    // own alpha, and a grey value is repeated in the three colour channels.
    const Case cases[] = {
        {"rgb_3x2.png",
         {3, 2},
         rgba({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 255})},
        {"palette_2x2.png", {2, 2}, rgba({10, 20, 30, 0, 200, 100, 50, 255, 200, 100, 50, 255, 10, 20, 30, 0})},
        {"greyalpha_2x1.png", {2, 1}, rgba({50, 50, 50, 255, 200, 200, 200, 128})},
    };
    for (const auto& c : cases) {
        const std::string bytes = fixture(c.file);
        EXPECT_EQ(ImageCodec::readSize(bytes), c.size) << c.file;
        auto image = ImageCodec::decode(bytes);
        ASSERT_TRUE(image.has_value()) << c.file;
        EXPECT_EQ(image->size(), c.size);
        EXPECT_EQ(image->pixels, c.pixels) << c.file;
    }
}

TEST(ImageCodec, JpegRoundTripFollowsQuality) {
    // A gradient rather than noise, because JPEG discards fine detail and noise would not stay
    // within the error bound below.
    const pixel::Image original = gradient(320, 200);
    auto high = ImageCodec::encodeJpeg(original, 95);
    auto low = ImageCodec::encodeJpeg(original, 10);
    ASSERT_TRUE(high && low);
    EXPECT_EQ(ImageCodec::detectFormat(*high), ImageFormat::Jpeg);
    EXPECT_EQ(ImageCodec::readSize(*high), (ImageSize{320, 200}));
    EXPECT_LT(low->size(), high->size());
    auto highBack = ImageCodec::decode(*high);
    auto lowBack = ImageCodec::decode(*low);
    ASSERT_TRUE(highBack && lowBack);
    EXPECT_EQ(highBack->size(), original.size());
    // The fixed bound catches wrong colours or shifted rows; the comparison after it checks that
    // quality 95 really stays closer than quality 10.
    EXPECT_LT(meanError(*highBack, original), 1.5);
    EXPECT_LT(meanError(*highBack, original), meanError(*lowBack, original));
    // Starts at byte 3 and steps by 4 to visit the alpha values, which must be opaque. ASSERT ends
    // the test at the first bad one instead of reporting up to 64000 failures.
    for (std::size_t i = 3; i < highBack->pixels.size(); i += 4) ASSERT_EQ(highBack->pixels[i], 255);
    // Odd sizes and quality outside 1..100 still encode.
    auto odd = ImageCodec::encodeJpeg(noise(1, 7, 1), 500);
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(ImageCodec::readSize(*odd), (ImageSize{1, 7}));
}

TEST(ImageCodec, SizeComesFromTheHeaderAlone) {
    // The two sizes differ between the formats and neither is square, so swapped width and height
    // would show.
    const std::string png = *ImageCodec::encodePng(noise(40, 30, 2));
    const std::string jpeg = *ImageCodec::encodeJpeg(noise(64, 48, 4), 80);
    // Cut well before the pixel data ends: the size is still known, the picture is not.
    EXPECT_EQ(ImageCodec::readSize(png.substr(0, 33)), (ImageSize{40, 30}));
    EXPECT_EQ(ImageCodec::readSize(jpeg.substr(0, jpeg.size() / 2)), (ImageSize{64, 48}));
    Log::setConsoleEnabled(false);
    EXPECT_FALSE(ImageCodec::decode(png.substr(0, 33)).has_value());
    EXPECT_FALSE(ImageCodec::decode(jpeg.substr(0, jpeg.size() / 2)).has_value());
    // readSize neither checks the header's CRC nor applies a size limit here, so even this file
    // without pixels reports its claimed size.
    EXPECT_EQ(ImageCodec::readSize(pngHeaderOnly(100000, 3)), (ImageSize{100000, 3}));
}

TEST(ImageCodec, CorruptTruncatedAndOversizedInputIsRefused) {
    Log::setConsoleEnabled(false);
    const std::string png = *ImageCodec::encodePng(noise(64, 64, 3));
    const std::string jpeg = *ImageCodec::encodeJpeg(gradient(64, 64), 90);
    std::string pngFlipped = png;
    // Flipping one bit keeps the file length unchanged, so the refusal cannot come from
    // truncation.
    pngFlipped[png.size() / 2] ^= 0x40;  // inside IDAT: its CRC no longer matches
    // Drops the last 200 bytes: the header and size stay readable while the end of the picture
    // data is gone.
    std::string jpegNoEnd = jpeg.substr(0, jpeg.size() - 200);
    struct Case {
        const char* what;
        std::string bytes;
        ImageLimits limits;
    };
    // The limit cases are built so that one bound fails at a time. The 64x64 PNG has 4096 pixels:
    // with {32, 1 << 20} the side is too long, with {1000, 1000} the pixel count is too high. The
    // JPEG's limit of 63 is one below its side.
    const Case cases[] = {
        {"empty", "", {}},
        {"text", "not a picture at all", {}},
        {"gif", "GIF89a\x01\x00\x01\x00", {}},
        {"png signature only", png.substr(0, 8), {}},
        {"png truncated", png.substr(0, png.size() / 2), {}},
        {"png cut in the last chunk", png.substr(0, png.size() - 20), {}},
        {"png flipped byte", pngFlipped, {}},
        {"png huge header", pngHeaderOnly(100000, 100000), {}},
        {"png over limit", png, ImageLimits{32, 1 << 20}},
        {"png over pixel limit", png, ImageLimits{1000, 1000}},
        {"jpeg start only", jpeg.substr(0, 3), {}},
        {"jpeg truncated", jpegNoEnd, {}},
        {"jpeg over limit", jpeg, ImageLimits{63, 1 << 20}},
    };
    for (const auto& c : cases) {
        // A fresh capture per case keeps a message from an earlier case from satisfying this one.
        LogCapture capture;
        EXPECT_FALSE(ImageCodec::decode(c.bytes, c.limits).has_value()) << c.what;
        EXPECT_FALSE(ImageCodec::decodeToLargestSide(c.bytes, 16, c.limits).has_value()) << c.what;
        EXPECT_TRUE(capture.contains("[Image]")) << c.what;
    }
    EXPECT_FALSE(ImageCodec::encodePng(pixel::Image{}).has_value());
    // A 4x4 picture needs 64 bytes, so these 10 contradict its size and the encoder must refuse
    // rather than read past the end.
    pixel::Image inconsistent{4, 4, std::vector<std::uint8_t>(10)};
    EXPECT_FALSE(ImageCodec::encodeJpeg(inconsistent, 90).has_value());
}

TEST(ImageCodec, DecodeToLargestSide) {
    // Flat colours make the centre pixel predictable whatever scaling is used, so size and colour
    // can be checked together.
    const std::string jpeg = *ImageCodec::encodeJpeg(pixel::Image::filled(1000, 500, 200, 40, 40), 90);
    const std::string png = *ImageCodec::encodePng(pixel::Image::filled(300, 500, 10, 200, 30, 128));
    struct Case {
        const std::string* bytes;
        int maxSide;
        ImageSize expected;
    };
    // The longer side becomes maxSide and the other follows in proportion, rounded: 500 * 512 /
    // 1000 = 256 for the JPEG, and 300 * 1 / 500 = 0.6 becomes 1 for the PNG.
    const Case cases[] = {
        {&jpeg, 100, {100, 50}},   // reduced-scale decode, then bilinear to the exact size
        {&jpeg, 512, {512, 256}},
        {&jpeg, 1000, {1000, 500}},
        {&jpeg, 4096, {1000, 500}},  // never enlarged
        {&png, 128, {77, 128}},      // 300 * 128 / 500 = 76.8
        {&png, 1, {1, 1}},
    };
    for (const auto& c : cases) {
        auto image = ImageCodec::decodeToLargestSide(*c.bytes, c.maxSide);
        ASSERT_TRUE(image.has_value()) << c.maxSide;
        EXPECT_EQ(image->size(), c.expected) << c.maxSide;
        const std::uint8_t* centre = image->at(image->width / 2, image->height / 2);
        // Comparing pointers tells which of the two files the case uses. PNG must match exactly,
        // alpha 128 included, while JPEG gets a tolerance of 3 for its losses.
        if (c.bytes == &png) {
            EXPECT_EQ(rgba({centre[0], centre[1], centre[2], centre[3]}), rgba({10, 200, 30, 128}));
        } else {
            EXPECT_NEAR(centre[0], 200, 3);
            EXPECT_NEAR(centre[1], 40, 3);
        }
    }
}
