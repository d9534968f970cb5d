/*
 * Reads a text once from left to right and turns it into characters that each carry their full
 * style. parse hands each candidate tag to applyTag, which changes the running State or adds a
 * line break or position entry to the output. Every ordinary character then copies the style in
 * force at that point. A tag that applyTag refuses leaves the State alone and comes out as plain
 * characters.
 */
#include "platform/ui/TextMarkup.h"

#include "platform/text/Utf8.h"

#include <cctype>
#include <charconv>
#include <string>

namespace zup {

namespace {

// Covers ASCII and the Latin-1 letters, whose two cases lie 32 apart: 0xE9 becomes 0xC9. The signs
// 0xD7 and 0xF7 sit inside those ranges but are not letters. Everything else passes unchanged.
char32_t applyCase(char32_t c, TextMarkup::Case mode) {
    if (mode == TextMarkup::Case::Upper) {
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
    } else if (mode == TextMarkup::Case::Lower) {
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    }
    return c;
}

std::optional<float> number(std::string_view s) {
    float v = 0;
    if (s.empty()) return std::nullopt;
    // std::from_chars doesn't accept a leading plus sign.
    if (s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be a number, so "12px" is refused.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Style in force while parsing. Bold and italic count nesting depth; colours, sizes and cases are
// stacks whose last entry applies. Alpha is a single value, so closing it clears it instead of
// going back to an outer one.
struct State {
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    struct Size {
        float scale = 1, absolute = 0, offset = 0;
    };
    std::vector<Size> sizes;
    float alpha = -1;
    std::vector<TextMarkup::Case> cases;
};

// Applies one tag; false when it is not a tag we understand (it is then shown).
bool applyTag(std::string_view tag, State& st, std::vector<MarkupChar>& out, bool& noparse) {
    // Names match in any letter case, while the value is cut from the original tag and keeps its
    // own.
    std::string lower(tag);
    for (auto& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    std::string_view t = lower;
    std::string_view value;
    if (const size_t eq = tag.find('='); eq != std::string_view::npos) value = unquote(tag.substr(eq + 1));
    // Matches the bare name or the name followed by '=', so "sizes=3" is not taken for size.
    auto name = [&](std::string_view n) { return t == n || (t.size() > n.size() && t.substr(0, n.size()) == n && t[n.size()] == '='); };

    if (t == "b") return ++st.bold, true;
    // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
    if (t == "/b") return st.bold = st.bold > 0 ? st.bold - 1 : 0, true;
    if (t == "i") return ++st.italic, true;
    if (t == "/i") return st.italic = st.italic > 0 ? st.italic - 1 : 0, true;
    // Accepted so that the tags vanish from the text, but they set no style.
    if (t == "u" || t == "/u" || t == "s" || t == "/s") return true;
    if (t == "noparse") return noparse = true, true;
    if (t == "br") {
        MarkupChar c;
        c.code = '\n';
        out.push_back(c);
        return true;
    }
    if (t == "uppercase" || t == "allcaps") return st.cases.push_back(TextMarkup::Case::Upper), true;
    if (t == "lowercase") return st.cases.push_back(TextMarkup::Case::Lower), true;
    if (t == "/uppercase" || t == "/allcaps" || t == "/lowercase") {
        if (!st.cases.empty()) st.cases.pop_back();
        return true;
    }
    if (t == "/color") {
        if (!st.colors.empty()) st.colors.pop_back();
        return true;
    }
    if (t == "/size") {
        if (!st.sizes.empty()) st.sizes.pop_back();
        return true;
    }
    if (t == "/alpha") return st.alpha = -1, true;
    if (t == "/pos") return true;
    if (!t.empty() && t[0] == '#') {
        auto c = Color::fromHtml(tag);
        if (!c) return false;
        st.colors.push_back(*c);
        return true;
    }
    if (name("color")) {
        auto c = Color::fromHtml(value);
        if (!c) return false;
        st.colors.push_back(*c);
        return true;
    }
    if (name("alpha")) {
        if (value.size() != 3 || value[0] != '#') return false;
        unsigned v = 0;
        // Both digits must be hexadecimal: "#80" gives 128 / 255, about 0.5, while "#8g" stops
        // early and is refused.
        auto [p, ec] = std::from_chars(value.data() + 1, value.data() + 3, v, 16);
        if (ec != std::errc() || p != value.data() + 3) return false;
        st.alpha = float(v) / 255.0f;
        return true;
    }
    if (name("size")) {
        // Percentages and signed sizes build on the enclosing size.
        const State::Size parent = st.sizes.empty() ? State::Size{} : st.sizes.back();
        if (!value.empty() && value.back() == '%') {
            auto v = number(value.substr(0, value.size() - 1));
            if (!v || *v < 0) return false;
            const float k = *v / 100.0f;
            // All three parts are scaled, so the result is a share of the full outer size: 50%
            // inside an absolute 20 with offset 4 gives 10 + 2 = 12.
            st.sizes.push_back({parent.scale * k, parent.absolute * k, parent.offset * k});
            return true;
        }
        // A sign makes the number an offset, so "-4" shrinks the outer size by 4 and is never read
        // as an absolute size.
        if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            auto v = number(value);
            if (!v) return false;
            st.sizes.push_back({parent.scale, parent.absolute, parent.offset + *v});
            return true;
        }
        auto v = number(value);
        if (!v || *v < 0) return false;
        // A plain number starts afresh and drops the outer scale and offset.
        st.sizes.push_back({1.0f, *v, 0.0f});
        return true;
    }
    if (name("pos")) {
        MarkupChar c;
        // The mark takes a place in the output but is no character: layout only moves its pen
        // there. 50% is stored as 0.5 and multiplied by the reference width later.
        c.isPosition = true;
        if (!value.empty() && value.back() == '%') {
            auto v = number(value.substr(0, value.size() - 1));
            if (!v) return false;
            c.positionPercent = true;
            c.position = *v / 100.0f;
        } else {
            auto v = number(value);
            if (!v) return false;
            c.position = *v;
        }
        out.push_back(c);
        return true;
    }
    return false;
}

}  // namespace

std::vector<MarkupChar> TextMarkup::parse(std::string_view text, bool richText, bool bold, bool italic, Case letterCase) {
    std::vector<MarkupChar> out;
    out.reserve(text.size());
    State st;
    bool noparse = false;
    size_t i = 0;
    while (i < text.size()) {
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                // A tag containing another '<' is shown as typed. In "a < b <i>" the first '<'
                // reaches as far as the last '>', is refused, and the scan goes on one character
                // later, so <i> still works.
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                // Inside noparse only its closing tag, in all small or all capital letters, has an
                // effect.
                if (noparse) {
                    if (tag == "/noparse" || tag == "/NOPARSE") {
                        noparse = false;
                        i = close + 1;
                        continue;
                    }
                } else if (!tag.empty() && tag.find('<') == std::string_view::npos && applyTag(tag, st, out, noparse)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        MarkupChar c;
        // Decoding moves i past the character, which is what keeps the loop going here.
        c.code = utf8::decode(text, i);
        // The innermost case tag wins over the case asked for by the caller.
        const Case mode = st.cases.empty() ? letterCase : st.cases.back();
        c.code = applyCase(c.code, mode);
        c.bold = bold || st.bold > 0;
        c.italic = italic || st.italic > 0;
        if (!st.colors.empty()) {
            c.hasColor = true;
            c.color = st.colors.back();
        }
        c.alpha = st.alpha;
        // Without a size tag the defaults stay, which mean the text's own font size.
        if (!st.sizes.empty()) {
            c.scale = st.sizes.back().scale;
            c.absoluteSize = st.sizes.back().absolute;
            c.sizeOffset = st.sizes.back().offset;
        }
        out.push_back(c);
    }
    return out;
}

// Position marks are skipped as they have no character; a <br> comes back as a newline.
std::string TextMarkup::plainText(const std::vector<MarkupChar>& chars) {
    std::string s;
    for (const auto& c : chars)
        if (!c.isPosition) utf8::append(s, c.code);
    return s;
}

}  // namespace zup
