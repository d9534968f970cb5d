#pragma once
// Rasterised glyphs packed into one texture, made on first use per font,
// weight, character and pixel size. A full atlas starts over.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"

namespace zup {

class Font;
class Texture2D;

class GlyphAtlas {
public:
    struct Glyph {
        Rect uv;              // in the atlas, bottom-up
        int width = 0, height = 0;
        int left = 0, top = 0;  // bitmap offset from the pen (pixels, y up)
        /// Carries its own colours (an emoji): drawn untinted, only the text's alpha applies.
        bool colour = false;
    };

    explicit GlyphAtlas(int size = 2048);
    ~GlyphAtlas();

    /// The glyph at a pixel size (1..256), rasterising it when new; null when the font cannot draw it.
    const Glyph* glyph(const Font& font, char32_t code, bool bold, int pixelSize);
    /// Bumps whenever the atlas was cleared (glyphs from before are stale).
    uint64_t generation() const { return generation_; }
    /// The texture with every glyph so far (uploaded when changed).
    std::shared_ptr<Texture2D> texture();

private:
    struct Key {
        const Font* font;
        char32_t code;
        bool bold;
        int size;
        bool operator==(const Key& o) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    void clear();

    int size_;
    std::vector<Color32> pixels_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool dirty_ = true;
    uint64_t generation_ = 0;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace zup
