/*
 * Turns encoded pictures into textures and plugs that step into Resources. load() makes sure the
 * loader is registered and then asks Resources for the asset; the loader reads the file, passes
 * its bytes to decode() and wraps the resulting texture. A failure at any of these steps ends in a
 * null result.
 */
#include "platform/render/TextureAsset.h"

#include <filesystem>

#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

namespace zup {

std::shared_ptr<Texture2D> TextureAsset::decode(std::string_view bytes, const std::string& name) {
    const std::optional<pixel::Image> image = ImageCodec::decode(bytes);
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    auto texture = std::make_shared<Texture2D>(image->width, image->height, true);
    // Pictures run top row first, textures bottom row first.
    std::vector<uint8_t> rows(image->pixels.size());
    // Four bytes per pixel. Row y lands at height - 1 - y, so in a picture of three rows, row 0
    // goes to row 2 and row 1 stays.
    const size_t stride = static_cast<size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(image->height - 1 - y) * stride));
    texture->loadRawTextureData(rows);
    texture->setName(name);
    texture->setFilterMode(FilterMode::Trilinear);
    texture->setAnisoLevel(4);
    texture->apply();
    return texture;
}

void TextureAsset::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerLoader<TextureAsset>({".png", ".jpg", ".jpeg"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        const auto bytes = Files::readAll(file);
        // An unreadable file and undecodable bytes both end as null here and share one warning.
        // The texture is named after the file without folder or extension.
        auto texture = bytes ? decode(*bytes, std::filesystem::path(file).stem().string()) : nullptr;
        if (!texture) {
            Log::warning("[Resources] " + file + " is not a readable PNG or JPEG picture");
            return nullptr;
        }
        return std::make_shared<TextureAsset>(texture);
    });
}

std::shared_ptr<Texture2D> TextureAsset::load(const std::string& path) {
    // Repeated calls cost only a flag check.
    install();
    auto asset = Resources::load<TextureAsset>(path);
    return asset ? asset->texture() : nullptr;
}

}  // namespace zup
