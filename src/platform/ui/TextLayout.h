#pragma once
// Places styled characters in lines: word wrapping at a width, character,
// word and line spacing, <pos> marks. Units are the text's own (font size
// in units); y grows upwards from the top edge (so baselines are negative).

#include <limits>
#include <memory>
#include <vector>

#include "platform/ui/TextMarkup.h"

namespace zup {

class Font;

struct TextLayoutSettings {
    float fontSize = 36;
    /// Lines break at spaces past this width (and inside words longer than a line).
    float wrapWidth = std::numeric_limits<float>::infinity();
    /// What <pos=N%> is a fraction of.
    float referenceWidth = 0;
    /// In hundredths of an em of each character's size.
    float characterSpacing = 0;
    float wordSpacing = 0;
    /// In hundredths of an em of the font size, added between lines.
    float lineSpacing = 0;
};

struct LaidGlyph {
    char32_t code = 0;
    float x = 0;
    float advance = 0;
    float size = 0;
    int line = 0;
    size_t source = 0;  // index into the markup characters
};

struct LaidLine {
    size_t first = 0, count = 0;  // glyphs
    float width = 0;              // without trailing spaces
    float ascender = 0, descender = 0;
    float baseline = 0;  // from the top edge, negative
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0;   // widest line
    float height = 0;  // top of the first line to the bottom of the last
};

class TextLayout {
public:
    /// Lays out `chars` with `font`; an empty result without a font.
    static TextLayoutResult layout(const std::vector<MarkupChar>& chars, const Font* font,
                                   const TextLayoutSettings& settings);
    /// The size a character is drawn at for a font size.
    static float charSize(const MarkupChar& c, float fontSize);
    /// True when a line of the result starts inside a word that the line before began
    /// (a word too long for the wrap width).
    static bool breaksInsideWord(const TextLayoutResult& r);
};

}  // namespace zup
