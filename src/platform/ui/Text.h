#pragma once
// Text drawn from a real font: rich-text tags, alignment, wrapping, overflow
// with ellipsis or truncation, auto-size between a minimum and a maximum,
// character, word and line spacing, margins, outline, bold, italic and
// letter case. All measuring happens on the CPU from the font's metrics.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Rect.h"
#include "platform/math/Vector4.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/TextLayout.h"

namespace zup {

class Font;

/// Style flags; combine with |.
enum class FontStyles : uint32_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
};
constexpr FontStyles operator|(FontStyles a, FontStyles b) { return FontStyles(uint32_t(a) | uint32_t(b)); }
constexpr FontStyles operator&(FontStyles a, FontStyles b) { return FontStyles(uint32_t(a) & uint32_t(b)); }
constexpr FontStyles operator~(FontStyles a) { return FontStyles(~uint32_t(a)); }
constexpr bool hasStyle(FontStyles set, FontStyles flag) { return (uint32_t(set) & uint32_t(flag)) != 0; }

enum class HorizontalAlignment { Left, Center, Right, Justified };
/// Middle centres the whole block; Midline centres on the lines' glyph extent; Baseline puts the
/// first baseline on the middle.
enum class VerticalAlignment { Top, Middle, Bottom, Baseline, Midline };

/// Common pairs of alignments.
enum class TextAlignment {
    TopLeft, Top, TopRight, TopJustified,
    Left, Center, Right, Justified,
    BottomLeft, Bottom, BottomRight, BottomJustified,
    BaselineLeft, Baseline, BaselineRight, BaselineJustified,
    MidlineLeft, Midline, MidlineRight, MidlineJustified,
};

enum class TextOverflowMode { Overflow, Ellipsis, Masking, Truncate };

class Text final : public Graphic, public LayoutSource {
public:
    Text();
    Text(const Text&) = default;

    const std::string& text() const { return text_; }
    /// Setters drop the cached measures; unchanged text does nothing.
    void setText(std::string text);
    /// The same, copied into the text's own room: no allocation once it is big enough.
    void assignText(std::string_view text);
    /// Null draws nothing and measures zero; a new text starts with the shipped font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);
    /// The size in use: the auto-sized one when auto-size is on.
    float fontSize() const;
    void setFontSize(float size);
    FontStyles fontStyle() const { return style_; }
    void setFontStyle(FontStyles s);
    /// The horizontal and vertical alignment as one value.
    TextAlignment alignment() const;
    void setAlignment(TextAlignment a);
    HorizontalAlignment horizontalAlignment() const { return hAlign_; }
    void setHorizontalAlignment(HorizontalAlignment a) { hAlign_ = a; }
    VerticalAlignment verticalAlignment() const { return vAlign_; }
    void setVerticalAlignment(VerticalAlignment a) { vAlign_ = a; }
    bool wordWrapping() const { return wrap_; }
    void setWordWrapping(bool on);
    TextOverflowMode overflowMode() const { return overflow_; }
    void setOverflowMode(TextOverflowMode m);
    bool richText() const { return rich_; }
    void setRichText(bool on);

    /// @name Auto-size: the largest size in [min, max] that fits the rect
    ///@{
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    float fontSizeMin() const { return sizeMin_; }
    void setFontSizeMin(float v);
    float fontSizeMax() const { return sizeMax_; }
    void setFontSizeMax(float v);
    ///@}

    /// @name Spacing, in hundredths of an em
    ///@{
    float characterSpacing() const { return charSpacing_; }
    void setCharacterSpacing(float v);
    float wordSpacing() const { return wordSpacing_; }
    void setWordSpacing(float v);
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float v);
    ///@}
    /// Insets (left, top, right, bottom) of the text area inside the rect.
    Vector4 margin() const { return margin_; }
    void setMargin(const Vector4& m);

    float outlineWidth() const { return outlineWidth_; }
    /// Clamped to 0..1 (a fraction of the glyph's thickness).
    void setOutlineWidth(float w);
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(const Color& c) { outlineColor_ = c; }

    /// @name Measures (independent of drawing)
    ///@{
    /// Width of the text on one line per paragraph, plus margins (at the maximum size when auto-sizing).
    float preferredWidth() const override;
    /// Height of the text wrapped at the rect's width, plus margins.
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    /// Width and height this text would need at a width limit (infinite for no wrapping).
    Vector2 getPreferredValues(float widthLimit) const;
    /// Size of what is actually shown, after wrapping, auto-size and overflow.
    float renderedWidth() const;
    /// Height of what is shown.
    float renderedHeight() const;
    /// Area the shown glyphs cover, in local space.
    Rect textBounds() const;
    /// True when the text does not fit the rect (before truncation or ellipsis).
    bool isTextOverflowing() const;
    /// Lines shown.
    int lineCount() const;
    /// Shown text without tags (ellipsis included, cut characters left out).
    std::string shownText() const;
    /// The laid-out glyphs as shown, positions relative to the text area's top-left.
    const TextLayoutResult& shownLayout() const;
    ///@}

    /// One shown glyph for drawing: its pen point on the baseline in local space.
    struct GlyphPlacement {
        char32_t code = 0;
        Vector2 origin;
        float size = 0;
        float advance = 0;
        bool bold = false;
        bool italic = false;
        Color color;
    };
    /// The visible glyphs (spaces left out) with colours from tags, tint and group alpha.
    std::vector<GlyphPlacement> glyphPlacements() const;

    /// Quads of the glyphs' em boxes (the drawing layer maps them onto its glyph atlas).
    void populateMesh(UiMesh& mesh) const override;

private:
    struct Shown {
        TextLayoutResult layout;
        float size = 0;
        bool overflowing = false;
        std::string text;
    };
    void changed();
    Vector2 areaSize() const;
    TextLayoutSettings settings(float size, float wrapWidth) const;
    const std::vector<MarkupChar>& markup() const;
    const Shown& shown() const;
    bool fits(float size, const Vector2& area) const;
    bool wholeWords(float size, float wrapWidth) const;
    void applyOverflow(Shown& s, const Vector2& area) const;
    Vector2 alignOffset(const TextLayoutResult& r, const Vector2& area) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 36;
    FontStyles style_ = FontStyles::Normal;
    HorizontalAlignment hAlign_ = HorizontalAlignment::Left;
    VerticalAlignment vAlign_ = VerticalAlignment::Top;
    bool wrap_ = true;
    TextOverflowMode overflow_ = TextOverflowMode::Overflow;
    bool rich_ = true;
    bool autoSize_ = false;
    float sizeMin_ = 18, sizeMax_ = 72;
    float charSpacing_ = 0, wordSpacing_ = 0, lineSpacing_ = 0;
    Vector4 margin_{};
    float outlineWidth_ = 0;
    Color outlineColor_ = Color::black();

    // Caches, dropped whenever a setting changes or the area does.
    mutable uint64_t version_ = 1;
    mutable uint64_t markupVersion_ = 0;
    mutable std::vector<MarkupChar> markup_;
    mutable uint64_t shownVersion_ = 0;
    mutable Vector2 shownArea_{-1, -1};
    mutable Shown shown_;
    mutable uint64_t preferredVersion_ = 0;
    mutable float preferredWidth_ = 0;
    mutable uint64_t heightVersion_ = 0;
    mutable float heightWidth_ = -1;
    mutable float preferredHeight_ = 0;
};

}  // namespace zup
