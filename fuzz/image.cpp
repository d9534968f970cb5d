// PNG and JPEG pictures: shared photos, downloaded liveries, pack textures.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "platform/image/ImageCodec.h"

// ZUP_FUZZ_WRITE_SEEDS=<folder>: a small JPEG and PNG of a gradient, then exit.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("ZUP_FUZZ_WRITE_SEEDS");
    if (!dir) return 0;
    auto picture = zup::pixel::Image::filled(12, 8, 0, 0, 0);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            auto* p = picture.at(x, y);
            p[0] = uint8_t(x * 20);
            p[1] = uint8_t(y * 30);
            p[3] = uint8_t(255 - x * 10);
        }
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / "gradient.jpg", std::ios::binary)
        << zup::ImageCodec::encodeJpeg(picture, 80).value_or("");
    std::ofstream(std::filesystem::path(dir) / "gradient.png", std::ios::binary)
        << zup::ImageCodec::encodePng(picture).value_or("");
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zup::fuzz::quietLogs();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Smaller bounds than the game's keep each run quick; the checks are the same code.
    zup::ImageLimits limits;
    limits.maxSide = 4096;
    limits.maxPixels = 4LL * 1024 * 1024;
    zup::ImageCodec::detectFormat(bytes);
    zup::ImageCodec::readSize(bytes);
    if (auto image = zup::ImageCodec::decode(bytes, limits)) {
        if (image->width * image->height <= 256 * 256) zup::ImageCodec::encodePng(*image);
    }
    zup::ImageCodec::decodeBottomUp(bytes, limits);
    zup::ImageCodec::decodeToLargestSide(bytes, 64, limits);
    return 0;
}
