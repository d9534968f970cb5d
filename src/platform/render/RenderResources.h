#pragma once
// Textures and materials by resource path: "Parts/Livery/Beat" reads
// Parts/Livery/Beat.png (or .jpg, .jpeg) into a Texture2D, "Parts/Cat/Merah"
// reads Parts/Cat/Merah.mat, a JSON material:
//
//   { "shader": "Lit", "floats": { "_Smoothness": 0.4 }, "ints": { "_Mode": 1 },
//     "colors": { "_BaseColor": [1, 0, 0, 1] },
//     "textures": { "_BaseMap": "Parts/Livery/Beat" } }
//
// Texture paths inside a material are resource paths themselves. A file that
// does not decode gives none and a "[Resources]" warning.

#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAsset.h"

namespace zup {

class MaterialAsset final : public Asset {
public:
    explicit MaterialAsset(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    const std::shared_ptr<Material>& material() const { return material_; }

private:
    std::shared_ptr<Material> material_;
};

class RenderResources {
public:
    /// Teaches Resources to read TextureAsset and MaterialAsset; once is enough.
    static void install();
    /// The texture at a resource path, or null.
    static std::shared_ptr<Texture2D> texture(const std::string& path);
    /// The material at a resource path, or null.
    static std::shared_ptr<Material> material(const std::string& path);

    /// A texture from PNG or JPEG bytes (rows flipped to bottom first); null when they do not decode.
    static std::shared_ptr<Texture2D> decodeTexture(const std::string& bytes, const std::string& name);
    /// A material from its JSON text; null when malformed.
    static std::shared_ptr<Material> parseMaterial(const std::string& json, const std::string& name);
};

}  // namespace zup
