/*
 * A sprite is a textured quad built once and shareable between renderers, while each renderer
 * tints it through a material of its own.
 */
#include "platform/render/scene/SpriteRenderer.h"

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace zup {

std::shared_ptr<WorldSprite> WorldSprite::create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, const Vector2& pivot,
                                                 std::string name) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!texture || !(pixelsPerUnit > 0)) return nullptr;
    auto s = std::shared_ptr<WorldSprite>(new WorldSprite());
    s->size_ = {float(texture->width()) / pixelsPerUnit, float(texture->height()) / pixelsPerUnit};
    // The pivot sits at the local origin: 200 by 100 pixels at 100 per unit with pivot (0.5, 0.5)
    // spans x -1 to 1 and y -0.5 to 0.5.
    const float x0 = -pivot.x * s->size_.x, y0 = -pivot.y * s->size_.y;
    const float x1 = x0 + s->size_.x, y1 = y0 + s->size_.y;
    auto mesh = std::make_shared<Mesh>(name.empty() ? "Sprite" : name);
    mesh->setVertices({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
    mesh->setNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->setUv(0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    s->mesh_ = std::move(mesh);
    s->texture_ = std::move(texture);
    s->name_ = std::move(name);
    return s;
}

SpriteRenderer::SpriteRenderer() : own_(std::make_shared<Material>("UI")) {
    own_->setName("Sprite");
    setSharedMaterial(own_);
}

// The copy shares the sprite but clones the material, so tinting one renderer leaves the other
// unchanged.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : MeshRenderer(other), own_(std::make_shared<Material>(*other.own_)), sprite_(other.sprite_), color_(other.color_) {
    setSharedMaterial(own_);
}

void SpriteRenderer::setSprite(std::shared_ptr<WorldSprite> sprite) {
    sprite_ = std::move(sprite);
    mesh = sprite_ ? sprite_->mesh() : nullptr;
    own_->setMainTexture(sprite_ ? sprite_->texture() : nullptr);
}

void SpriteRenderer::setColor(const Color& c) {
    color_ = c;
    own_->setColor(c);
}

}  // namespace zup
