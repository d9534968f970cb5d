#pragma once
// A font family read with FreeType: a regular face and optionally a bold
// one. Metrics are in units of the font size (em), so measuring needs no
// GPU and no rasterising; glyph bitmaps are made only for drawing.
// Characters the family lacks (emoji, symbols) come from the fallback fonts:
// a colour emoji font first, then a symbol font, both from content/fonts or
// the system's font folders. Variation selectors and joiners take no room.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zup {

struct GlyphBitmap {
    int width = 0, height = 0;
    /// Offset of the bitmap's left edge and top edge from the pen on the baseline, pixels.
    int left = 0, top = 0;
    float advance = 0;
    std::vector<uint8_t> coverage;  // rows top-down, one byte a pixel
    /// A colour glyph (an emoji) also has its colours: rows top-down, RGBA, not premultiplied.
    std::vector<uint8_t> rgba;
};

class Font {
public:
    struct Face;  // FreeType face, private to Font.cpp
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Loads a regular face and, when `boldPath` is not empty, a bold face;
    /// null (logged) when a file cannot be read or is not a font.
    static std::shared_ptr<Font> load(const std::string& name, const std::string& regularPath,
                                      const std::string& boldPath = {});
    /// The font shipped with the game (content/fonts), loaded once; null when missing.
    static std::shared_ptr<Font> defaultFont();
    /// Folder the shipped fonts are read from; the app sets it from its data folder.
    static void setContentFolder(const std::string& folder);
    /// The first loaded font whose name starts with `prefix`, or null.
    static std::shared_ptr<Font> findByNamePrefix(const std::string& prefix);

    const std::string& name() const { return name_; }
    /// True when a bold face was loaded (otherwise bold is drawn from the regular one).
    bool hasBold() const;

    /// @name Metrics in em
    ///@{
    float ascender() const { return ascender_; }
    /// Negative below the baseline.
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }
    /// Advance of a character; bold without a bold face widens the regular one.
    float advance(char32_t c, bool bold) const;
    /// Pair kerning in em; 0 without kerning data.
    float kerning(char32_t left, char32_t right, bool bold) const;
    /// True when the font or one of the fallback fonts has a glyph for the character.
    bool hasGlyph(char32_t c) const;
    /// The fallback fonts that could be read, in the order they are asked ("NotoColorEmoji"...).
    static std::vector<std::string> fallbackNames();
    ///@}

    /// Rasterises a glyph at a pixel size (for the glyph atlas); none on failure.
    std::optional<GlyphBitmap> renderGlyph(char32_t c, bool bold, int pixelSize) const;

private:
    Font() = default;
    const Face* face(bool bold) const;
    /// The face that draws the character: this family's, a fallback, or null (drawn as nothing).
    const Face* faceFor(char32_t c, bool bold) const;

    std::string name_;
    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.0f;
};

}  // namespace zup
