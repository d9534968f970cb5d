/*
 * Turns a content path into a sprite through a chain where a failed join, read or decode leaves an
 * empty optional that skips the rest and ends in null.
 */
#include "game/catalogue/ModItemIkon.h"
#include "platform/core/Resources.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Sprite.h"

namespace zup::game {

// Nothing is cached here; each call decodes again.
std::shared_ptr<Sprite> MuatIkonBawaan(const std::string& path) {
    const auto file = safeJoin(Resources::contentRoot(), path + ".png");
    const auto bytes = file ? Files::readAll(*file) : std::nullopt;
    auto rows = bytes ? ImageCodec::decodeBottomUp(*bytes) : std::nullopt;
    if (!rows) return nullptr;
    auto sprite = Sprite::fromTexture(UiTexture::create(rows->width, rows->height, std::move(rows->rgba), path));
    if (sprite) sprite->setName(path);
    return sprite;
}

}  // namespace zup::game
