/*
 * Checks sizes and rectangles once, when a texture or sprite is made, so that later reads can
 * index pixels and divide by the texture size without testing again. A sprite shares ownership of
 * its texture, so the pixels live at least as long as the sprite. Bad input is logged in the
 * create functions and answered with null, which callers must handle.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace zup {

std::shared_ptr<UiTexture> UiTexture::create(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    if (width <= 0 || height <= 0) {
        Log::error("[ui] texture size must be positive");
        return nullptr;
    }
    // The sizes are widened to size_t before multiplying, so large textures do not overflow int. A
    // 2 by 3 texture needs 2 * 3 * 4 = 24 bytes.
    if (!rgba.empty() && rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::error("[ui] texture pixels do not match its size");
        return nullptr;
    }
    std::shared_ptr<UiTexture> t(new UiTexture());
    t->width_ = width;
    t->height_ = height;
    t->rgba_ = std::move(rgba);
    t->name_ = std::move(name);
    return t;
}

Color32 UiTexture::pixel(int x, int y) const {
    if (rgba_.empty()) return Color32{0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t i = (size_t(y) * size_t(width_) + size_t(x)) * 4;
    return Color32{rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

bool UiTexture::setPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != size_t(width_) * size_t(height_) * 4) return false;
    rgba_ = std::move(rgba);
    // Raised only after a successful swap; a rejected buffer leaves both pixels and version as
    // they were.
    ++version_;
    return true;
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<UiTexture> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border, std::string name) {
    if (!texture) {
        Log::error("[ui] sprite needs a texture");
        return nullptr;
    }
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > float(texture->width()) ||
        rect.yMax() > float(texture->height())) {
        Log::error("[ui] sprite rect lies outside its texture");
        return nullptr;
    }
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    // The name is read through s->texture_ because the texture parameter has already been moved
    // from.
    s->name_ = name.empty() ? s->texture_->name() : std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<UiTexture> texture, float pixelsPerUnit,
                                            const Vector4& border) {
    if (!texture) return nullptr;
    // The rect must be built before the call below moves the texture away.
    const Rect r{0, 0, float(texture->width()), float(texture->height())};
    return create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, border);
}

// For a 256 by 128 texture, a rect at (64, 32) sized 128 by 64 gives (0.25, 0.25, 0.5, 0.5).
Rect Sprite::uvRect() const {
    const float w = float(texture_->width()), h = float(texture_->height());
    return Rect{rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace zup
