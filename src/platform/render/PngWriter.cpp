/*
 * Encodes RGBA pixels into a complete PNG in memory and optionally saves that buffer to disk. The
 * file writer goes through the memory encoder first, so a size mismatch or a libpng error is found
 * before the path is opened and an existing file there stays as it was.
 */
#include "platform/render/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/log/Log.h"

namespace zup {

namespace {

struct Sink {
    std::vector<uint8_t> bytes;
};

void writeToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + length);
}

void flushSink(png_structp) {}

bool encode(int width, int height, const std::vector<Color32>& pixels, Sink& sink) {
    // The size_t casts come before the multiplication, so a large width times height does not
    // overflow int.
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        Log::error("[Render] PNG: " + std::to_string(pixels.size()) + " pixels for " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // The null error handlers above leave libpng's default, which jumps back here when a png_ call
    // below fails; both structs must already exist so they can be freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        Log::error("[Render] PNG encoding failed");
        return false;
    }
    png_set_write_fn(png, &sink, writeToSink, flushSink);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG rows run top to bottom; ours bottom to top.
    for (int y = height - 1; y >= 0; --y) {
        // For a 4x3 picture the first row written is y = 2, starting at pixel 8; the last starts
        // at pixel 0.
        const Color32* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        png_write_row(png, reinterpret_cast<png_const_bytep>(row));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> PngWriter::encodeBottomUp(int width, int height, const std::vector<Color32>& pixels) {
    static_assert(sizeof(Color32) == 4, "Color32 rows are written as RGBA bytes");
    Sink sink;
    if (!encode(width, height, pixels, sink)) return {};
    // A member of a local is not moved implicitly, so without std::move the whole buffer would be
    // copied.
    return std::move(sink.bytes);
}

bool PngWriter::writeBottomUp(const std::string& path, int width, int height, const std::vector<Color32>& pixels) {
    const std::vector<uint8_t> bytes = encodeBottomUp(width, height, pixels);
    if (bytes.empty()) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        Log::error("[Render] cannot write '" + path + "'");
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        Log::error("[Render] short write to '" + path + "'");
        return false;
    }
    // fwrite may only have filled the stdio buffer; flushing here brings out a late write error
    // while it can still be returned.
    if (std::fflush(f.get()) != 0) {
        Log::error("[Render] cannot flush '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace zup
