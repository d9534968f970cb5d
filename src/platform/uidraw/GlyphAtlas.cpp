/*
 * Packs glyph bitmaps into rows called shelves on a CPU pixel array and uploads that array to a
 * texture when asked. A lookup returns the stored glyph or rasterises it, copies it in and marks
 * the pixels dirty; texture() then uploads them once. Callers should therefore fetch the texture
 * after looking up their glyphs.
 */
#include "platform/uidraw/GlyphAtlas.h"

#include <algorithm>
#include <functional>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace zup {

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.font);
    h = h * 31 + std::hash<uint32_t>()(uint32_t(k.code));
    // Size and weight share one number: size 20 gives 40 when regular and 41 when bold.
    h = h * 31 + std::hash<int>()(k.size * 2 + (k.bold ? 1 : 0));
    return h;
}

GlyphAtlas::GlyphAtlas(int size) : size_(size) { clear(); }
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::clear() {
    // White with zero alpha: plain glyphs write only alpha, so their colour comes from the
    // vertices.
    pixels_.assign(size_t(size_) * size_t(size_), Color32{255, 255, 255, 0});
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirty_ = true;
    ++generation_;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const Font& font, char32_t code, bool bold, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    const Key key{&font, code, bold, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    auto bitmap = font.renderGlyph(code, bold, pixelSize);
    if (!bitmap) return nullptr;
    const int w = bitmap->width, h = bitmap->height;
    if (w + 2 > size_ || h + 2 > size_) return nullptr;
    // No room left in this row, so the next shelf starts one pixel above the tallest glyph of the
    // current one.
    if (shelfX_ + w + 1 > size_) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > size_) {
        // Full: start over; this frame re-adds what it needs.
        clear();
    }
    Glyph g;
    g.width = w;
    g.height = h;
    g.left = bitmap->left;
    g.top = bitmap->top;
    g.colour = bitmap->rgba.size() == size_t(w) * size_t(h) * 4 && w > 0 && h > 0;
    for (int row = 0; row < h; ++row) {
        const int y = shelfY_ + (h - 1 - row);  // bitmap rows run top-down, the texture bottom-up
        for (int x = 0; x < w; ++x) {
            Color32& p = pixels_[size_t(y) * size_t(size_) + size_t(shelfX_ + x)];
            const size_t i = size_t(row) * size_t(w) + size_t(x);
            if (g.colour) {
                p = Color32{bitmap->rgba[i * 4], bitmap->rgba[i * 4 + 1], bitmap->rgba[i * 4 + 2], bitmap->rgba[i * 4 + 3]};
            } else {
                p.a = bitmap->coverage[i];
            }
        }
    }
    const float s = float(size_);
    g.uv = Rect{float(shelfX_) / s, float(shelfY_) / s, float(w) / s, float(h) / s};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
    // An unordered_map keeps its elements in place when it grows, so this pointer holds until
    // clear() empties the map.
    return &glyphs_.emplace(key, g).first->second;
}

std::shared_ptr<Texture2D> GlyphAtlas::texture() {
    if (!texture_) {
        texture_ = std::make_shared<Texture2D>(size_, size_, false);
        texture_->setName("UI glyph atlas");
    }
    if (dirty_) {
        texture_->setPixels32(pixels_);
        texture_->apply(false);
        dirty_ = false;
    }
    return texture_;
}

}  // namespace zup
