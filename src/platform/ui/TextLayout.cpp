/*
 * Turns styled characters into positioned glyphs and lines in one pass. Builder::run moves a pen
 * along the line, places each glyph there and, when one would pass the wrap width, calls
 * breakBefore, which carries the unfinished word down. Closing a line goes through finishLine,
 * which measures it and hangs its baseline below the line before. The steps share lineStart, pen
 * and line, which must stay in step with the glyph and line lists. breaksInsideWord only reads a
 * finished result.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"

namespace zup {

float TextLayout::charSize(const MarkupChar& c, float fontSize) {
    // An absolute size of 0 means unset, so the scale applies: font size 36, scale 0.5 and offset
    // 4 give 22. A large negative offset stops at 0.
    const float base = c.absoluteSize > 0 ? c.absoluteSize : fontSize * c.scale;
    return std::max(0.0f, base + c.sizeOffset);
}

namespace {
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool isBreakSpace(char32_t c) { return isSpace(c); }  // no-break space (U+00A0) keeps words together

struct Builder {
    const std::vector<MarkupChar>& chars;
    const Font& font;
    const TextLayoutSettings& s;
    TextLayoutResult out;
    float pen = 0;
    size_t lineStart = 0;  // first glyph of the current line
    int line = 0;

    // Closes the line made of the glyphs from lineStart on, then resets the pen for the next. A
    // line without glyphs takes the font size, so blank lines keep their height.
    void finishLine() {
        LaidLine l;
        l.first = lineStart;
        l.count = out.glyphs.size() - lineStart;
        float maxSize = 0;
        for (size_t i = l.first; i < out.glyphs.size(); ++i) {
            const LaidGlyph& g = out.glyphs[i];
            maxSize = std::max(maxSize, g.size);
            // Spaces inside the line still count through the x of the glyph after them. The
            // maximum is needed because a position mark can move the pen back.
            if (!isSpace(g.code) && g.code != '\n') l.width = std::max(l.width, g.x + g.advance);
        }
        if (maxSize <= 0) maxSize = s.fontSize;
        l.ascender = maxSize * font.ascender();
        l.descender = maxSize * font.descender();
        if (out.lines.empty()) {
            l.baseline = -l.ascender;
        } else {
            // With size 10, ascender 0.8, descender -0.2 and line height 1.2, the gap is 12 - 10 =
            // 2. A first baseline at -8 then puts the second at -8 - 2 - 2 - 8 = -20, before any
            // line spacing.
            const float gap = maxSize * font.lineHeight() - (l.ascender - l.descender);
            const LaidLine& prev = out.lines.back();
            l.baseline = prev.baseline + prev.descender - gap - l.ascender - s.lineSpacing * 0.01f * s.fontSize;
        }
        out.lines.push_back(l);
        lineStart = out.glyphs.size();
        pen = 0;
        ++line;
    }

    // Moves the glyphs from `from` on to a new line.
    void breakBefore(size_t from) {
        // The tail is copied and cut off before finishLine runs, so the closed line is measured
        // without it.
        std::vector<LaidGlyph> moved(out.glyphs.begin() + long(from), out.glyphs.end());
        out.glyphs.resize(from);
        finishLine();
        // The first moved glyph lands at x 0 and the others keep their distances. With nothing to
        // move, the pen stays at the 0 set by finishLine.
        const float shift = moved.empty() ? 0 : moved.front().x;
        for (auto& g : moved) {
            g.x -= shift;
            g.line = line;
            out.glyphs.push_back(g);
            pen = g.x + g.advance + spacingAfter(g);
        }
    }

    // Kept apart from the glyph's advance, so spacing after the last glyph doesn't widen the line.
    // A character spacing of 5 at size 20 adds 1 unit.
    float spacingAfter(const LaidGlyph& g) const {
        float extra = s.characterSpacing * 0.01f * g.size;
        if (isSpace(g.code)) extra += s.wordSpacing * 0.01f * g.size;
        return extra;
    }

    void run() {
        const bool wrap = std::isfinite(s.wrapWidth);
        for (size_t i = 0; i < chars.size(); ++i) {
            const MarkupChar& c = chars[i];
            if (c.isPosition) {
                pen = c.positionPercent ? c.position * s.referenceWidth : c.position;
                continue;
            }
            // A line break leaves no glyph, only a gap in the source indices, which
            // breaksInsideWord relies on.
            if (c.code == '\n' || c.code == 0x2028) {
                finishLine();
                continue;
            }
            if (c.code == '\r' || c.code == 0x200B) continue;
            const float size = TextLayout::charSize(c, s.fontSize);
            float advance = font.advance(c.code, c.bold) * size;
            // Kerning needs a neighbour on the same line, so the first glyph of a line gets none.
            if (lineStart < out.glyphs.size()) {
                const LaidGlyph& prev = out.glyphs.back();
                pen += font.kerning(chars[prev.source].code, c.code, c.bold) * size;
            }
            LaidGlyph g{c.code, pen, advance, size, line, i};
            // Spaces never cause a break and may hang past the edge. The small tolerance absorbs
            // rounding, and a line must already hold a glyph, so one wider than the wrap width
            // still gets placed.
            if (wrap && !isSpace(c.code) && pen + advance > s.wrapWidth + 1e-3f && lineStart < out.glyphs.size()) {
                // Break after the last space of the line, or inside a word that fills it.
                size_t breakAt = out.glyphs.size();
                // At width 4 with advances of 1, the second b of "aa bb" would end at 5. The break
                // goes to index 3, the first b moves to x 0 and the second follows at 1.
                for (size_t k = out.glyphs.size(); k > lineStart; --k) {
                    if (isBreakSpace(out.glyphs[k - 1].code)) {
                        breakAt = k;
                        break;
                    }
                }
                bool onlySpacesBefore = true;
                for (size_t k = lineStart; k < breakAt; ++k)
                    if (!isSpace(out.glyphs[k].code)) onlySpacesBefore = false;
                // Breaking after leading spaces would leave a line of nothing but spaces, so the
                // word is split here instead.
                if (breakAt == out.glyphs.size() || onlySpacesBefore) breakAt = out.glyphs.size();
                breakBefore(breakAt);
                // Leading spaces of the new line take no room.
                size_t k = lineStart;
                while (k < out.glyphs.size() && isSpace(out.glyphs[k].code)) ++k;
                if (k > lineStart) {
                    out.glyphs.erase(out.glyphs.begin() + long(lineStart), out.glyphs.begin() + long(k));
                    const float shift = lineStart < out.glyphs.size() ? out.glyphs[lineStart].x : 0;
                    for (size_t m = lineStart; m < out.glyphs.size(); ++m) out.glyphs[m].x -= shift;
                    pen = lineStart == out.glyphs.size() ? 0
                                                         : out.glyphs.back().x + out.glyphs.back().advance +
                                                               spacingAfter(out.glyphs.back());
                }
                g.x = pen;
                g.line = line;
            }
            out.glyphs.push_back(g);
            pen = g.x + advance + spacingAfter(g);
        }
        // Runs even without characters, so there is at least one line for back() below.
        finishLine();
        for (const auto& l : out.lines) out.width = std::max(out.width, l.width);
        const LaidLine& last = out.lines.back();
        out.height = -(last.baseline + last.descender);
    }
};
}  // namespace

TextLayoutResult TextLayout::layout(const std::vector<MarkupChar>& chars, const Font* font,
                                    const TextLayoutSettings& settings) {
    if (!font) return {};
    Builder b{chars, *font, settings, {}};
    b.run();
    return std::move(b.out);
}

// Compares the glyphs on both sides of each line start. Consecutive source indices mean nothing
// was dropped between them, and a break after a space, '-' or '/' doesn't count as splitting a
// word.
bool TextLayout::breaksInsideWord(const TextLayoutResult& r) {
    for (size_t i = 1; i < r.lines.size(); ++i) {
        const LaidLine& l = r.lines[i];
        if (l.count == 0 || l.first == 0 || l.first > r.glyphs.size()) continue;
        const LaidGlyph& before = r.glyphs[l.first - 1];
        const LaidGlyph& after = r.glyphs[l.first];
        if (before.line == int(i) || after.source != before.source + 1) continue;  // a space or newline between
        if (isSpace(before.code) || isSpace(after.code) || before.code == '-' || before.code == '/') continue;
        return true;
    }
    return false;
}

}  // namespace zup
