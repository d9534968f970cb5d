/*
 * Turns PNG files into sprites on behalf of Resources and remembers them for lookup by name.
 * load() makes sure the reader is registered and then asks Resources, which calls readSprite for
 * the file; that function decodes, flips, builds the sprite and adds it to a shared list. The
 * lookups walk that list and never read a file themselves.
 */
#include "platform/ui/SpriteLoader.h"

#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"
#include "platform/ui/Sprite.h"

namespace zup {
namespace {

// Weak pointers, so being listed does not keep a sprite alive; readers must lock an entry and skip
// it when that fails.
std::vector<std::weak_ptr<Sprite>>& loaded() {
    static std::vector<std::weak_ptr<Sprite>> list;
    return list;
}

// A missing side file or fewer than four leading numbers gives an empty border, so the sprite
// still loads.
Vector4 readBorder(const std::filesystem::path& png) {
    std::filesystem::path side = png;
    side.replace_extension(".border");
    const auto text = Files::readAll(side);
    if (!text) return {};
    std::istringstream in(*text);
    Vector4 b;
    if (!(in >> b.x >> b.y >> b.z >> b.w)) return {};
    return b;
}

std::shared_ptr<Asset> readSprite(const std::string& file) {
    const auto bytes = Files::readAll(file);
    if (!bytes) return nullptr;
    auto image = ImageCodec::decode(*bytes);
    if (!image || !image->valid()) {
        Log::warning("[Sprite] not a readable image: " + file);
        return nullptr;
    }
    // Our images are stored top-down; UI textures are bottom-up.
    std::vector<uint8_t> rows(image->pixels.size());
    // Four bytes per pixel. With a height of 3, output row 0 is copied from image row 2, row 1
    // from row 1 and row 2 from row 0.
    const size_t stride = static_cast<size_t>(image->width) * 4;
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->pixels.data() + static_cast<size_t>(image->height - 1 - y) * stride, stride,
                    rows.data() + static_cast<size_t>(y) * stride);
    const std::string name = std::filesystem::path(file).stem().string();
    auto texture = UiTexture::create(image->width, image->height, std::move(rows), name);
    auto sprite = Sprite::create(texture, Rect{0, 0, float(image->width), float(image->height)}, {0.5f, 0.5f}, 100.0f,
                                 readBorder(file), name);
    // Also covers a texture that could not be made, since Sprite::create returns null for a null
    // texture.
    if (!sprite) return nullptr;
    auto& list = loaded();
    // Dead entries are dropped on each successful load, which bounds the list. The survivors keep
    // their order, and the lookups rely on that for load order.
    std::erase_if(list, [](const std::weak_ptr<Sprite>& w) { return w.expired(); });
    list.push_back(sprite);
    return std::make_shared<SpriteAsset>(sprite);
}

}  // namespace

void SpriteLoader::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerLoader<SpriteAsset>({".png"}, readSprite);
}

std::shared_ptr<Sprite> SpriteLoader::load(const std::string& path) {
    install();
    auto asset = Resources::load<SpriteAsset>(path);
    return asset ? asset->sprite() : nullptr;
}

// Names default to the file name without folder or extension, so two folders can yield the same
// name; the earliest living one wins.
std::shared_ptr<Sprite> SpriteLoader::findLoaded(const std::string& name) {
    for (const auto& w : loaded())
        if (auto s = w.lock(); s && s->name() == name) return s;
    return nullptr;
}

std::vector<std::shared_ptr<Sprite>> SpriteLoader::loadedWithPrefix(const std::string& prefix) {
    std::vector<std::shared_ptr<Sprite>> out;
    for (const auto& w : loaded())
        if (auto s = w.lock(); s && s->name().starts_with(prefix)) out.push_back(std::move(s));
    return out;
}

}  // namespace zup
