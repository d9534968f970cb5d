/*
 * Turns PNG and JPEG bytes into RGBA pixels and back, using libpng and TurboJPEG. Decoding picks
 * the format from the leading bytes, reads the size from the header, checks it against the limits
 * and only then allocates the pixel buffer. decode and decodeToLargestSide share decodeScaled,
 * where the wanted side affects JPEG alone; ImageOps does the remaining reduction. Encoding first
 * checks that the buffer matches the picture's size, since both libraries read rows from it by
 * that size. No state is shared between calls.
 */
#include "platform/image/ImageCodec.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include "platform/image/ImageOps.h"
#include "platform/log/Log.h"

namespace zup {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

const unsigned char* bytesOf(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// PNG stores its numbers with the highest byte first; shifting gives the same result on any
// processor. Bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void fail(std::string_view what) { Log::warning("[Image] " + std::string(what)); }

// Both sides and the area count: at the default limits 16384x16384 passes the side test, but its
// 268,435,456 pixels exceed the 67,108,864 allowed. The product is taken in 64 bits so it cannot
// wrap below the limit.
bool withinLimits(ImageSize size, const ImageLimits& limits) {
    if (size.width <= 0 || size.height <= 0 || size.width > limits.maxSide || size.height > limits.maxSide ||
        static_cast<std::int64_t>(size.width) * size.height > limits.maxPixels) {
        fail("picture " + std::to_string(size.width) + "x" + std::to_string(size.height) + " is beyond the limits");
        return false;
    }
    return true;
}

// Owns a TurboJPEG handle so that each early return releases it. Copying is off, as two owners
// would destroy the same handle twice. The handle may be null, so callers test it before use.
struct TjHandle {
    tjhandle handle;
    explicit TjHandle(tjhandle h) : handle(h) {}
    ~TjHandle() {
        if (handle) tjDestroy(handle);
    }
    TjHandle(const TjHandle&) = delete;
    TjHandle& operator=(const TjHandle&) = delete;
};

// Needs only the first 24 bytes: width sits at offset 16 and height at 20. The caller has already
// matched the signature. Zero sides and those that do not fit an int give none.
std::optional<ImageSize> readPngSize(std::string_view bytes) {
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t w = bigEndian32(bytesOf(bytes) + 16);
    const std::uint32_t h = bigEndian32(bytesOf(bytes) + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> readJpegSize(tjhandle tj, std::string_view bytes) {
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj, bytesOf(bytes), static_cast<unsigned long>(bytes.size()), &w, &h, &subsampling,
                            &colourspace) != 0) {
        fail(std::string("JPEG header: ") + tjGetErrorStr2(tj));
        return std::nullopt;
    }
    return ImageSize{w, h};
}

std::optional<pixel::Image> decodePng(std::string_view bytes, const ImageLimits& limits) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        fail(std::string("PNG: ") + png.message);
        return std::nullopt;
    }
    // The library's sizes are unsigned 32-bit; capping them at the largest int keeps a huge one
    // from turning negative in the cast, so the limit check reports it as too large.
    if (!withinLimits({static_cast<int>(std::min<png_uint_32>(png.width, 0x7FFFFFFF)),
                       static_cast<int>(std::min<png_uint_32>(png.height, 0x7FFFFFFF))},
                      limits)) {
        // Reading has begun but will not be finished, so the library's state must be released
        // here.
        png_image_free(&png);
        return std::nullopt;
    }
    // The format must be set before PNG_IMAGE_SIZE is used, which counts the bytes of a pixel from
    // it. It also makes the library convert grey, palette or opaque files to RGBA.
    png.format = PNG_FORMAT_RGBA;
    pixel::Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        fail(std::string("PNG: ") + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    png_image_free(&png);
    return image;
}

// Decodes at the smallest libjpeg scale whose larger side still reaches
// wantedSide (0: full size).
std::optional<pixel::Image> decodeJpeg(std::string_view bytes, const ImageLimits& limits, int wantedSide) {
    TjHandle tj(tjInitDecompress());
    if (!tj.handle) {
        fail("cannot start the JPEG decoder");
        return std::nullopt;
    }
    auto size = readJpegSize(tj.handle, bytes);
    // The limits apply to the size in the header, not to the reduced one, so an oversized photo is
    // refused even when a small result is wanted.
    if (!size || !withinLimits(*size, limits)) return std::nullopt;
    int width = size->width;
    int height = size->height;
    if (wantedSide > 0 && std::max(width, height) > wantedSide) {
        int count = 0;
        const tjscalingfactor* factors = tjGetScalingFactors(&count);
        for (int i = 0; i < count; ++i) {
            const tjscalingfactor f = factors[i];
            // Factors above 1 would enlarge the picture.
            if (f.num > f.denom) continue;
            const int w = TJSCALED(size->width, f);
            const int h = TJSCALED(size->height, f);
            // Keeps the smallest area that still reaches the wanted side, so the later resize only
            // ever shrinks. For 4000x3000 and a wanted side of 900, 1/4 gives 1000x750 and is
            // taken, while 1/8 gives 500x375 and falls short.
            if (std::max(w, h) >= wantedSide && w * static_cast<std::int64_t>(h) < width * static_cast<std::int64_t>(height)) {
                width = w;
                height = h;
            }
        }
    }
    pixel::Image image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // Stop on warnings too: a truncated or damaged file is refused, not padded out grey.
    if (tjDecompress2(tj.handle, bytesOf(bytes), static_cast<unsigned long>(bytes.size()), image.pixels.data(), width,
                      0, height, TJPF_RGBA, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        fail(std::string("JPEG: ") + tjGetErrorStr2(tj.handle));
        return std::nullopt;
    }
    return image;
}

// libpng calls this for each piece of output; the io pointer is the string that writePng
// registered.
void appendPngBytes(png_structp png, png_bytep data, std::size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// The full libpng interface, for its filter and compression settings: the
// simplified writer made ten times larger files, slower. Nothing with a destructor lives in
// this frame, as libpng reports errors by longjmp.
bool writePng(const pixel::Image& image, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // An error in any libpng call below comes back here with a nonzero value, and both structures
    // are released. It has to be set before those calls; with no error handler given, libpng jumps
    // to this buffer. The string may then hold part of a file, which encodePng discards.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) png_write_row(png, image.at(0, y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::optional<pixel::Image> decodeScaled(std::string_view bytes, const ImageLimits& limits, int wantedSide) {
    auto format = ImageCodec::detectFormat(bytes);
    if (!format) {
        fail("not a PNG or JPEG file");
        return std::nullopt;
    }
    return *format == ImageFormat::Png ? decodePng(bytes, limits) : decodeJpeg(bytes, limits, wantedSide);
}

}  // namespace

std::optional<ImageFormat> ImageCodec::detectFormat(std::string_view bytes) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0) return ImageFormat::Jpeg;
    return std::nullopt;
}

std::optional<ImageSize> ImageCodec::readSize(std::string_view bytes) {
    auto format = detectFormat(bytes);
    std::optional<ImageSize> size;
    if (format == ImageFormat::Png) {
        size = readPngSize(bytes);
        if (!size) fail("PNG header is damaged");
    } else if (format == ImageFormat::Jpeg) {
        TjHandle tj(tjInitDecompress());
        if (tj.handle) size = readJpegSize(tj.handle, bytes);
    } else {
        fail("not a PNG or JPEG file");
    }
    return size;
}

std::optional<pixel::Image> ImageCodec::decode(std::string_view bytes, const ImageLimits& limits) {
    return decodeScaled(bytes, limits, 0);
}

std::optional<PixelRows> ImageCodec::decodeBottomUp(std::string_view bytes, const ImageLimits& limits) {
    auto picture = decode(bytes, limits);
    if (!picture || !picture->valid()) return std::nullopt;
    PixelRows out;
    out.width = picture->width;
    out.height = picture->height;
    const size_t row = static_cast<size_t>(picture->width) * 4;
    out.rgba.resize(picture->pixels.size());
    // Row 0 of the output is the picture's last row: with a height of 3, rows 0, 1, 2 are copied
    // from rows 2, 1, 0.
    for (int y = 0; y < picture->height; ++y)
        std::copy_n(picture->pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(picture->height - 1 - y)),
                    row, out.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    return out;
}

std::optional<pixel::Image> ImageCodec::decodeToLargestSide(std::string_view bytes, int maxSide, const ImageLimits& limits) {
    if (maxSide < 1) {
        fail("largest side must be at least 1");
        return std::nullopt;
    }
    // A PNG comes back at full size here, a JPEG often already reduced but not below maxSide. A
    // 4000x3000 JPEG with maxSide 900 arrives as 1000x750, and the resize below makes it 900x675.
    auto image = decodeScaled(bytes, limits, maxSide);
    if (!image) return std::nullopt;
    const ImageSize target = ImageOps::fitLargestSide(image->size(), maxSide);
    if (target == image->size()) return image;
    return ImageOps::resizeBilinear(*image, target.width, target.height);
}

std::optional<std::string> ImageCodec::encodePng(const pixel::Image& image) {
    if (!image.valid()) {
        fail("cannot encode an empty or inconsistent picture as PNG");
        return std::nullopt;
    }
    std::string out;
    if (!writePng(image, &out)) {
        fail("PNG encode failed");
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> ImageCodec::encodeJpeg(const pixel::Image& image, int quality) {
    if (!image.valid()) {
        fail("cannot encode an empty or inconsistent picture as JPEG");
        return std::nullopt;
    }
    TjHandle tj(tjInitCompress());
    if (!tj.handle) {
        fail("cannot start the JPEG encoder");
        return std::nullopt;
    }
    // A null buffer tells TurboJPEG to allocate the output itself, so it must go back through
    // tjFree on both paths.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (tjCompress2(tj.handle, image.pixels.data(), image.width, 0, image.height, TJPF_RGBA, &buffer, &size,
                    TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT) != 0) {
        fail(std::string("JPEG encode: ") + tjGetErrorStr2(tj.handle));
        tjFree(buffer);
        return std::nullopt;
    }
    // The size is passed because JPEG data contains zero bytes; the copy is made before the buffer
    // is freed.
    std::string out(reinterpret_cast<const char*>(buffer), size);
    tjFree(buffer);
    return out;
}

}  // namespace zup
