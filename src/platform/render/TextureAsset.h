#pragma once
// A picture under content/ (".png", ".jpg") loaded through Resources as a
// mipmapped, repeating texture: Resources::load<TextureAsset>("Textures/Ground").

#include <memory>
#include <string_view>

#include "platform/core/Resources.h"
#include "platform/render/Texture.h"

namespace zup {

class TextureAsset final : public Asset {
public:
    explicit TextureAsset(std::shared_ptr<Texture2D> texture) : texture_(std::move(texture)) {}
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    /// Registers the loader with Resources (once).
    static void install();
    /// A texture from encoded picture bytes (PNG or JPEG); null when they do not decode.
    static std::shared_ptr<Texture2D> decode(std::string_view bytes, const std::string& name);
    /// The texture at a content path (installing the loader first), or null.
    static std::shared_ptr<Texture2D> load(const std::string& path);

private:
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace zup
