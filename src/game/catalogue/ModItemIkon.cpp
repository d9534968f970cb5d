// The item card's icon loading, apart from the card: the picture codec's
// image type and the UI's image component share a name.
#include <algorithm>

#include "game/catalogue/ModItemUI.h"
#include "platform/core/Resources.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

std::shared_ptr<Sprite> ModItemUI::MuatIkon(const std::string& path) {
    if (muatIkon) return muatIkon(path);
    const auto file = safeJoin(Resources::contentRoot(), path + ".png");
    const auto bytes = file ? Files::readAll(*file) : std::nullopt;
    auto picture = bytes ? ImageCodec::decode(*bytes) : std::nullopt;
    if (!picture || !picture->valid()) return nullptr;
    // Our pictures run top to bottom, UI textures bottom up.
    const size_t row = static_cast<size_t>(picture->width) * 4;
    std::vector<uint8_t> rgba(picture->pixels.size());
    for (int y = 0; y < picture->height; ++y)
        std::copy_n(picture->pixels.begin() + static_cast<long>(row * static_cast<size_t>(picture->height - 1 - y)), row,
                    rgba.begin() + static_cast<long>(row * static_cast<size_t>(y)));
    auto sprite = Sprite::fromTexture(UiTexture::create(picture->width, picture->height, std::move(rgba), path));
    if (sprite) sprite->setName(path);
    return sprite;
}

}  // namespace zup::game
