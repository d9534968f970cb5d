/*
 * Measures and places text on the CPU, with one lazy result behind nearly everything. Setters that
 * affect layout raise a version number; shown() compares it and the current area with what it last
 * used, and only then parses the markup, picks a size, lays out the lines and cuts what overflows.
 * Rendered measures, bounds and glyph placements read that result. Alignment and colour are
 * applied afterwards, at placement, so changing them needs no new layout. Preferred sizes are
 * measured separately, without auto-size fitting or cutting.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace zup {

namespace {
constexpr char32_t kEllipsis = 0x2026;
// Rounding allowance, so text exactly as large as its area still counts as fitting.
constexpr float kFitSlack = 0.01f;
// Shrinking to keep words whole stops at this share of the set size.
constexpr float kSmallestShare = 0.25f;
}  // namespace

Text::Text() : font_(Font::defaultFont()) {}

// Every cache stores the version it was built from, so raising this one number makes all of them
// stale without clearing them. A new setter that influences layout must call it.
void Text::changed() { ++version_; }

void Text::setText(std::string text) {
    // Setting the same text repeatedly, for example every frame, keeps the caches valid.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}
void Text::assignText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    changed();
}
void Text::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    changed();
}
// With auto-size on, reading the size may run the whole fitting search. Inside shown() the raw
// fontSize_ must be used instead, or the two would call each other without end.
float Text::fontSize() const { return autoSize_ ? shown().size : fontSize_; }
void Text::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    changed();
}
void Text::setFontStyle(FontStyles s) {
    style_ = s;
    changed();
}
void Text::setWordWrapping(bool on) {
    wrap_ = on;
    changed();
}
void Text::setOverflowMode(TextOverflowMode m) {
    overflow_ = m;
    changed();
}
void Text::setRichText(bool on) {
    rich_ = on;
    changed();
}
void Text::setAutoSize(bool on) {
    autoSize_ = on;
    changed();
}
void Text::setFontSizeMin(float v) {
    sizeMin_ = std::max(0.0f, v);
    changed();
}
void Text::setFontSizeMax(float v) {
    sizeMax_ = std::max(0.0f, v);
    changed();
}
void Text::setCharacterSpacing(float v) {
    charSpacing_ = v;
    changed();
}
void Text::setWordSpacing(float v) {
    wordSpacing_ = v;
    changed();
}
void Text::setLineSpacing(float v) {
    lineSpacing_ = v;
    changed();
}
void Text::setMargin(const Vector4& m) {
    margin_ = m;
    changed();
}
void Text::setOutlineWidth(float w) { outlineWidth_ = std::clamp(w, 0.0f, 1.0f); }

// Packs the pair as vertical * 4 + horizontal, matching the order of TextAlignment: Middle (1) and
// Center (1) give 5, which is Center. Reordering any of the three enums breaks this.
TextAlignment Text::alignment() const {
    const int v = vAlign_ == VerticalAlignment::Top      ? 0
                  : vAlign_ == VerticalAlignment::Middle ? 1
                  : vAlign_ == VerticalAlignment::Bottom ? 2
                  : vAlign_ == VerticalAlignment::Baseline ? 3
                                                           : 4;
    return TextAlignment(v * 4 + int(hAlign_));
}

// The reverse of alignment(): BottomRight is 10, so 10 / 4 = 2 picks Bottom and 10 % 4 = 2 picks
// Right. The value must be one of the named ones, as it indexes the table below.
void Text::setAlignment(TextAlignment a) {
    const int v = int(a) / 4;
    hAlign_ = HorizontalAlignment(int(a) % 4);
    const VerticalAlignment verticals[5] = {VerticalAlignment::Top, VerticalAlignment::Middle, VerticalAlignment::Bottom,
                                            VerticalAlignment::Baseline, VerticalAlignment::Midline};
    vAlign_ = verticals[v];
}

// Parsed once per version, since the size searches lay out the same characters many times. Upper
// case and small caps both parse as upper case and win over lower case. Glyphs refer back into
// this list through their source index.
const std::vector<MarkupChar>& Text::markup() const {
    if (markupVersion_ != version_) {
        TextMarkup::Case c = TextMarkup::Case::AsIs;
        if (hasStyle(style_, FontStyles::UpperCase) || hasStyle(style_, FontStyles::SmallCaps)) c = TextMarkup::Case::Upper;
        else if (hasStyle(style_, FontStyles::LowerCase)) c = TextMarkup::Case::Lower;
        markup_ = TextMarkup::parse(text_, rich_, hasStyle(style_, FontStyles::Bold), hasStyle(style_, FontStyles::Italic), c);
        markupVersion_ = version_;
    }
    return markup_;
}

// The rect less its margins, never negative: a 200 by 50 rect with margins of 10, 5, 10, 5 leaves
// 180 by 40.
Vector2 Text::areaSize() const {
    const Vector2 size = rectTransform().rect().size();
    return {std::max(0.0f, size.x - margin_.x - margin_.z), std::max(0.0f, size.y - margin_.y - margin_.w)};
}

TextLayoutSettings Text::settings(float size, float wrapWidth) const {
    TextLayoutSettings s;
    s.fontSize = size;
    s.wrapWidth = wrapWidth;
    s.referenceWidth = areaSize().x;
    s.characterSpacing = charSpacing_;
    s.wordSpacing = wordSpacing_;
    s.lineSpacing = lineSpacing_;
    return s;
}

// With wrapping on, a size that would split a word counts as too large even if the block fits.
// With wrapping off the line may grow without limit, and the width test alone rejects it.
bool Text::fits(float size, const Vector2& area) const {
    const float wrapWidth = wrap_ ? area.x : std::numeric_limits<float>::infinity();
    const TextLayoutResult r = TextLayout::layout(markup(), font_.get(), settings(size, wrapWidth));
    return r.height <= area.y + kFitSlack && r.width <= area.x + kFitSlack && !(wrap_ && TextLayout::breaksInsideWord(r));
}

bool Text::wholeWords(float size, float wrapWidth) const {
    return !TextLayout::breaksInsideWord(TextLayout::layout(markup(), font_.get(), settings(size, wrapWidth)));
}

const Text::Shown& Text::shown() const {
    const Vector2 area = areaSize();
    // The area is part of the key because resizing the rect does not raise version_.
    if (shownVersion_ == version_ && shownArea_.exactlyEquals(area)) return shown_;
    Shown s;
    s.size = fontSize_;
    if (autoSize_) {
        // If the minimum is set above the maximum, the maximum serves as both ends and the search
        // below does not run.
        const float lo0 = std::min(sizeMin_, sizeMax_);
        if (fits(sizeMax_, area)) {
            s.size = sizeMax_;
        } else {
            float lo = lo0, hi = sizeMax_;
            // Halving search in which lo moves up only to sizes that fit. From 18 to 72 the gap of
            // 54 drops below 0.01 after 13 halvings; the count of 14 bounds wider ranges. If
            // nothing fits, lo stays at the minimum.
            for (int i = 0; i < 14 && hi - lo > 0.01f; ++i) {
                const float mid = (lo + hi) * 0.5f;
                if (fits(mid, area)) lo = mid;
                else hi = mid;
            }
            // Rounded down, because rounding up could give a size that no longer fits: 31.257
            // becomes 31.25. Rounding may dip just under a minimum with finer digits, so that is
            // restored next.
            s.size = std::floor(lo * 100.0f) / 100.0f;
            if (s.size < lo0) s.size = lo0;
        }
    }
    const float wrapWidth = wrap_ ? area.x : std::numeric_limits<float>::infinity();
    s.layout = TextLayout::layout(markup(), font_.get(), settings(s.size, wrapWidth));
    if (wrap_ && TextLayout::breaksInsideWord(s.layout)) {
        // A word wider than the box: smaller letters rather than a word cut in two.
        float lo = std::max(1.0f, s.size * kSmallestShare), hi = s.size;
        // Searches only if the smallest allowed size keeps words whole; a set size of 40 may go
        // down to 10. Otherwise the size stays and the word remains split. This also runs after
        // auto-size, so the result can end up below the auto-size minimum.
        if (wholeWords(lo, wrapWidth)) {
            for (int i = 0; i < 14 && hi - lo > 0.01f; ++i) {
                const float mid = (lo + hi) * 0.5f;
                if (wholeWords(mid, wrapWidth)) lo = mid;
                else hi = mid;
            }
            s.size = std::floor(lo * 100.0f) / 100.0f;
            s.layout = TextLayout::layout(markup(), font_.get(), settings(s.size, wrapWidth));
        }
    }
    // Recorded before anything is cut, so isTextOverflowing() stays true for text that was
    // shortened to fit.
    s.overflowing = s.layout.height > area.y + kFitSlack || s.layout.width > area.x + kFitSlack;
    if (s.overflowing && (overflow_ == TextOverflowMode::Ellipsis || overflow_ == TextOverflowMode::Truncate))
        applyOverflow(s, area);
    for (const LaidGlyph& g : s.layout.glyphs) {
        std::vector<MarkupChar> one(1);
        one[0].code = g.code;
        s.text += TextMarkup::plainText(one);
        // A line break goes in where the next glyph belongs to another line. Breaks come from
        // glyph pairs, so a line without glyphs adds none of its own.
        if (&g != &s.layout.glyphs.back() && s.layout.glyphs[size_t(&g - s.layout.glyphs.data()) + 1].line != g.line)
            s.text += '\n';
    }
    shown_ = std::move(s);
    shownVersion_ = version_;
    shownArea_ = area;
    return shown_;
}

// Shortens the laid-out result in place, then recomputes its width and height, so alignment works
// on what is left rather than on the full text.
void Text::applyOverflow(Shown& s, const Vector2& area) const {
    TextLayoutResult& r = s.layout;
    // Lines kept: those whose bottom lies inside the area; without wrapping the first
    // line too wide for the area is the last one kept.
    size_t keep = 0;
    bool cutWidth = false;
    for (const LaidLine& l : r.lines) {
        // Baselines go down from zero as negative numbers, so negating gives the depth of the
        // line's bottom edge. A baseline of -30 with a descender of -8 reaches 38 and is kept in
        // an area 40 high.
        if (-(l.baseline + l.descender) > area.y + kFitSlack) break;
        ++keep;
        if (l.width > area.x + kFitSlack) {
            cutWidth = true;
            break;
        }
    }
    const bool cutLines = keep < r.lines.size();
    r.lines.resize(keep);
    // Not even the first line fits in height, so nothing is shown, not even an ellipsis.
    if (keep == 0) {
        r.glyphs.clear();
        r.width = r.height = 0;
        return;
    }
    LaidLine& last = r.lines.back();
    // Dropping the glyphs of the cut lines makes the end of the glyph list the end of the last
    // kept line; the loops below rely on that when they pop from the back.
    r.glyphs.resize(last.first + last.count);
    if (overflow_ == TextOverflowMode::Ellipsis && (cutLines || cutWidth)) {
        // Copied, not referenced, because the glyph may be popped below. The ellipsis takes its
        // size, boldness and source from it, and through the source also its tag colours.
        const LaidGlyph ref = r.glyphs.empty() ? LaidGlyph{} : r.glyphs.back();
        const float size = ref.size > 0 ? ref.size : s.size;
        const bool bold = !markup().empty() && ref.source < markup().size() && markup()[ref.source].bold;
        const float dots = font_->advance(kEllipsis, bold) * size;
        // Drop characters (and the spaces before the cut) until the ellipsis fits.
        while (last.count > 0) {
            const LaidGlyph& g = r.glyphs.back();
            const bool space = g.code == ' ';
            // In an area 100 wide with dots 12 wide, characters go until one ends at 88 or less.
            // Spaces at the cut go regardless, so the dots sit right against the last word.
            if (!space && g.x + g.advance + dots <= area.x + kFitSlack) break;
            r.glyphs.pop_back();
            --last.count;
        }
        // With every character dropped the ellipsis stands alone at the line's start, even if it
        // is wider than the area.
        const float x = last.count > 0 ? r.glyphs.back().x + r.glyphs.back().advance : 0;
        LaidGlyph e{kEllipsis, x, dots, size, int(keep - 1), ref.source};
        r.glyphs.push_back(e);
        ++last.count;
        last.width = x + dots;
    } else if (cutWidth) {
        // Truncation drops only glyphs whose right edge passes the area; when only lines were cut,
        // the last line stays whole.
        while (last.count > 0 && r.glyphs.back().x + r.glyphs.back().advance > area.x + kFitSlack) {
            r.glyphs.pop_back();
            --last.count;
        }
        last.width = last.count > 0 ? r.glyphs.back().x + r.glyphs.back().advance : 0;
    }
    r.width = 0;
    for (const LaidLine& l : r.lines) r.width = std::max(r.width, l.width);
    r.height = -(last.baseline + last.descender);
}

float Text::preferredWidth() const {
    if (preferredVersion_ != version_) {
        // Measures at the maximum size rather than the fitted one, so the answer does not depend
        // on a size that was itself fitted to the current rect.
        const float size = autoSize_ ? sizeMax_ : fontSize_;
        preferredWidth_ =
            TextLayout::layout(markup(), font_.get(), settings(size, std::numeric_limits<float>::infinity())).width;
        preferredVersion_ = version_;
    }
    return preferredWidth_ + margin_.x + margin_.z;
}

float Text::preferredHeight() const {
    const float width = wrap_ ? areaSize().x : std::numeric_limits<float>::infinity();
    // Wrapped height depends on the width, so the width is part of the key. Without wrapping it is
    // infinity, which compares equal to itself and keeps the cache valid.
    if (heightVersion_ != version_ || heightWidth_ != width) {
        const float size = autoSize_ ? sizeMax_ : fontSize_;
        preferredHeight_ = TextLayout::layout(markup(), font_.get(), settings(size, width)).height;
        heightVersion_ = version_;
        heightWidth_ = width;
    }
    return preferredHeight_ + margin_.y + margin_.w;
}

// The limit includes the margins: a limit of 200 with 10 on each side wraps at 180, and the 20 is
// added back to the result. With wrapping off the limit has no effect. Nothing is cached, so each
// call lays the text out again.
Vector2 Text::getPreferredValues(float widthLimit) const {
    const float size = autoSize_ ? sizeMax_ : fontSize_;
    const float inner = std::isfinite(widthLimit) ? std::max(0.0f, widthLimit - margin_.x - margin_.z) : widthLimit;
    const TextLayoutResult r = TextLayout::layout(markup(), font_.get(), settings(size, wrap_ ? inner : INFINITY));
    return {r.width + margin_.x + margin_.z, r.height + margin_.y + margin_.w};
}

float Text::renderedWidth() const { return shown().layout.width; }
float Text::renderedHeight() const { return shown().layout.height; }
bool Text::isTextOverflowing() const { return shown().overflowing; }
int Text::lineCount() const { return int(shown().layout.lines.size()); }
std::string Text::shownText() const { return shown().text; }
const TextLayoutResult& Text::shownLayout() const { return shown().layout; }

// Only the vertical shift is found here; x stays 0 because each line is shifted on its own by
// lineOffset. A block 40 high centred in 100 gives -30, and one taller than the area gives a
// positive shift, sticking out equally above and below.
Vector2 Text::alignOffset(const TextLayoutResult& r, const Vector2& area) const {
    // Offset of the block's top-left from the text area's top-left (y down is negative).
    float y = 0;
    switch (vAlign_) {
    case VerticalAlignment::Top: y = 0; break;
    case VerticalAlignment::Middle:
    case VerticalAlignment::Midline: y = -(area.y - r.height) * 0.5f; break;
    case VerticalAlignment::Bottom: y = -(area.y - r.height); break;
    // Puts the first baseline at half the area's height: with an area of 100 and a baseline of -30
    // the shift is -20, and -20 - 30 = -50.
    case VerticalAlignment::Baseline: y = r.lines.empty() ? 0 : -area.y * 0.5f - r.lines.front().baseline; break;
    }
    return {0, y};
}

namespace {
// Left and justified lines both start at the left edge. A centred line wider than the area gets a
// negative offset and sticks out on both sides.
float lineOffset(HorizontalAlignment a, float areaWidth, float lineWidth) {
    switch (a) {
    case HorizontalAlignment::Center: return (areaWidth - lineWidth) * 0.5f;
    case HorizontalAlignment::Right: return areaWidth - lineWidth;
    default: return 0;
    }
}
}  // namespace

Rect Text::textBounds() const {
    const Shown& s = shown();
    const Rect rect = rectTransform().rect();
    const Vector2 area = areaSize();
    // With nothing shown, the bounds are an empty rect at the centre, so the extreme starting
    // values below never leak out.
    if (s.layout.glyphs.empty()) return Rect{rect.center().x, rect.center().y, 0, 0};
    const Vector2 off = alignOffset(s.layout, area);
    const float left = rect.xMin() + margin_.x, top = rect.yMax() - margin_.y;
    float x0 = 1e30f, x1 = -1e30f;
    for (const LaidLine& l : s.layout.lines) {
        const float lx = lineOffset(hAlign_, area.x, l.width);
        x0 = std::min(x0, left + lx);
        x1 = std::max(x1, left + lx + l.width);
    }
    const float yTop = top + off.y;
    return Rect::minMaxRect(x0, yTop - s.layout.height, x1, yTop);
}

// Turns layout positions into local space by adding the rect's corner, the margins and both
// alignment offsets. Line and glyph indices must come from the same shown() result, since first
// and count point into its glyph list.
std::vector<Text::GlyphPlacement> Text::glyphPlacements() const {
    std::vector<GlyphPlacement> out;
    const Shown& s = shown();
    if (!font_) return out;
    const Rect rect = rectTransform().rect();
    const Vector2 area = areaSize();
    const Vector2 off = alignOffset(s.layout, area);
    const float left = rect.xMin() + margin_.x, top = rect.yMax() - margin_.y + off.y;
    const Color base = drawColor();
    const auto& chars = markup();
    for (const LaidLine& l : s.layout.lines) {
        const float lx = left + lineOffset(hAlign_, area.x, l.width);
        for (size_t i = l.first; i < l.first + l.count; ++i) {
            const LaidGlyph& g = s.layout.glyphs[i];
            if (g.code == ' ' || g.code == '\t' || g.code == 0xA0) continue;
            GlyphPlacement p;
            p.code = g.code;
            p.origin = {lx + g.x, top + l.baseline};
            p.size = g.size;
            p.advance = g.advance;
            p.color = base;
            // A glyph whose source lies outside the markup keeps the base colour and the plain
            // style.
            if (g.source < chars.size()) {
                const MarkupChar& m = chars[g.source];
                p.bold = m.bold;
                p.italic = m.italic;
                if (m.hasColor) p.color = Color{m.color.r * tint().r, m.color.g * tint().g, m.color.b * tint().b, m.color.a * base.a};
                // Must follow the colour step, as a tag's alpha replaces the one set there.
                // Dividing by color().a takes the text's own alpha out of base.a: a tag alpha of
                // 0.5 with base 0.4 and own alpha 0.5 gives 0.4. The lower bound avoids dividing
                // by zero for fully transparent text.
                if (m.alpha >= 0) p.color.a = m.alpha * base.a / std::max(1e-6f, color().a);
            }
            out.push_back(p);
        }
    }
    return out;
}

void Text::populateMesh(UiMesh& mesh) const {
    mesh.clear();
    if (!font_) return;
    for (const GlyphPlacement& p : glyphPlacements()) {
        // Each quad spans the pen advance in width and the font's descender to ascender, scaled by
        // the glyph size, in height. It is a box for the character, not the outline of its ink.
        mesh.addQuad({p.origin.x, p.origin.y + p.size * font_->descender()},
                     {p.origin.x + p.advance, p.origin.y + p.size * font_->ascender()}, {0, 0}, {1, 1}, p.color);
    }
}

}  // namespace zup
