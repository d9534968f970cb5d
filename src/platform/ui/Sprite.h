#pragma once
// Pixels the UI draws from (kept on the CPU; the drawing layer uploads them)
// and sprites: a rectangle of a texture with a pivot, borders for slicing and
// a pixels-per-unit density.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"

namespace zup {

class UiTexture {
public:
    /// A texture of RGBA8 pixels, rows bottom-up; null when the size is not
    /// positive or the pixel count does not match (empty pixels mean "size only").
    static std::shared_ptr<UiTexture> create(int width, int height, std::vector<uint8_t> rgba = {},
                                             std::string name = {});
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool hasPixels() const { return !rgba_.empty(); }
    const std::vector<uint8_t>& pixels() const { return rgba_; }
    /// The pixel at (x, y) clamped into the texture; transparent black without pixels.
    Color32 pixel(int x, int y) const;
    /// Replaces the pixels (same size); false on a size mismatch.
    bool setPixels(std::vector<uint8_t> rgba);
    /// Grows whenever the pixels change, so the drawing layer re-uploads.
    uint64_t version() const { return version_; }

private:
    UiTexture() = default;
    int width_ = 0;
    int height_ = 0;
    std::string name_;
    std::vector<uint8_t> rgba_;
    uint64_t version_ = 1;
};

class Sprite {
public:
    /// A sprite over `rect` of the texture (pixels), `pivot` as a fraction, `border`
    /// (left, bottom, right, top) in pixels. Null without a texture or with a rect outside it.
    static std::shared_ptr<Sprite> create(std::shared_ptr<UiTexture> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          const Vector4& border = {}, std::string name = {});
    /// The whole texture as one sprite.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<UiTexture> texture, float pixelsPerUnit = 100.0f,
                                               const Vector4& border = {});

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<UiTexture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Left, bottom, right, top in pixels.
    Vector4 border() const { return border_; }
    bool hasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    /// The rect in texture coordinates 0..1.
    Rect uvRect() const;

private:
    Sprite() = default;
    std::shared_ptr<UiTexture> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    Vector4 border_;
    std::string name_;
};

}  // namespace zup
