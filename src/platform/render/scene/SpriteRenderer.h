#pragma once
// World-space sprites: a picture on a flat quad placed by its object's
// transform (facing -z, towards a camera looking down +z), drawn unlit with
// alpha blending and a colour tint, ordered among transparent renderers by
// its sorting order.
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

class Texture2D;

/// A whole texture as a picture of (width, height) / pixelsPerUnit world units around its pivot.
class WorldSprite {
public:
    /// Null without a texture or with a density that is not positive.
    static std::shared_ptr<WorldSprite> create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100,
                                               const Vector2& pivot = {0.5f, 0.5f}, std::string name = {});
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::string& name() const { return name_; }
    /// Size in world units at scale 1.
    Vector2 size() const { return size_; }

private:
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<Mesh> mesh_;
    std::string name_;
    Vector2 size_;
};

class SpriteRenderer : public MeshRenderer {
public:
    SpriteRenderer();
    SpriteRenderer(const SpriteRenderer& other);

    const std::shared_ptr<WorldSprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<WorldSprite> sprite);
    const Color& color() const { return color_; }
    void setColor(const Color& c);

private:
    std::shared_ptr<Material> own_;
    std::shared_ptr<WorldSprite> sprite_;
    Color color_ = Color::white();
};

}  // namespace zup
