#pragma once
// A texture drawn over the rect with a chosen part of it (uv rectangle).

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace zup {

class RawImage final : public Graphic {
public:
    const std::shared_ptr<UiTexture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<UiTexture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void setUvRect(const Rect& r) { uvRect_ = r; }
    /// Sizes the rect to the shown part of the texture in pixels; nothing without a texture.
    void setNativeSize();
    void populateMesh(UiMesh& mesh) const override;

private:
    std::shared_ptr<UiTexture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace zup
