/*
 * Changes case, trims, splits, joins and replaces in UTF-8 text. Case and white space are judged
 * per decoded code point, while split and replace search bytes, which is enough because in valid
 * UTF-8 no character's bytes turn up inside another's. Letters beyond ASCII go through the C
 * library's locale, or through the Latin tables here when it cannot be opened. The trims return
 * views into the caller's text, which must outlive them.
 */
#include "platform/text/StringUtil.h"

#include <cwctype>
#include <locale.h>

#include "platform/text/Utf8.h"

namespace zup {

namespace {

/// The C.UTF-8 locale carries the Unicode simple case mappings; without it we fall
/// back to ASCII and the Latin-1 and Latin Extended-A letters.
locale_t unicodeLocale() {
    // Opened once and kept for the life of the process; a null result is kept too, so the fallback
    // and the locale are never mixed in one run.
    static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return locale;
}

char32_t latinUpper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return 'I';
    if (c == 0x17F) return 'S';
    if (c >= 0x100 && c <= 0x137 && (c & 1) && c != 0x131) return c - 1;
    // The pairs shift here: up to 0x137 capitals are even, but 0x138 has no partner, so from 0x139
    // they are odd (0x13A becomes 0x139). 0x149 shifts them back.
    if (c >= 0x139 && c <= 0x148 && !(c & 1)) return c - 1;
    if (c >= 0x14A && c <= 0x177 && (c & 1)) return c - 1;
    if (c >= 0x179 && c <= 0x17E && !(c & 1)) return c - 1;
    return c;
}

char32_t latinLower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    if (c == 0x130) return 'i';
    if (c >= 0x100 && c <= 0x137 && !(c & 1) && c != 0x130) return c + 1;
    if (c >= 0x139 && c <= 0x148 && (c & 1)) return c + 1;
    if (c >= 0x14A && c <= 0x177 && !(c & 1)) return c + 1;
    if (c >= 0x179 && c <= 0x17E && (c & 1)) return c + 1;
    return c;
}

char32_t upperOf(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (locale_t l = unicodeLocale()) return char32_t(towupper_l(wint_t(c), l));
    return latinUpper(c);
}

char32_t lowerOf(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (locale_t l = unicodeLocale()) return char32_t(towlower_l(wint_t(c), l));
    return latinLower(c);
}

template <class Map>
std::string mapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t start = pos;
        char32_t cp = utf8::decode(text, pos);
        // A real U+FFFD takes three bytes in the text, so a one-byte step marks a malformed byte.
        if (cp == utf8::kReplacement && pos == start + 1 && (unsigned char)text[start] >= 0x80) {
            out += text[start];  // keep a malformed byte as it was
        } else {
            utf8::append(out, map(cp));
        }
    }
    return out;
}

bool isWhiteSpace(char32_t c) {
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
    if (c < 0x85) return false;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

/// Byte length of the white space at the start.
size_t leadingSpace(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        if (!isWhiteSpace(utf8::decode(text, next))) break;
        pos = next;
    }
    return pos;
}

/// Byte length of the white space at the end.
size_t trailingSpace(std::string_view text) {
    size_t end = text.size();
    while (end > 0) {
        // Steps back over continuation bytes (10xxxxxx) to the lead byte, four bytes at most. For
        // "a" followed by U+3000, end is 4 and start goes from 3 to 1.
        size_t start = end - 1;
        while (start > 0 && ((unsigned char)text[start] & 0xC0) == 0x80 && end - start < 4) --start;
        size_t pos = start;
        char32_t cp = utf8::decode(text, pos);
        // Decoding must stop exactly at end; otherwise the tail is malformed and is kept.
        if (pos != end || !isWhiteSpace(cp)) break;
        end = start;
    }
    return text.size() - end;
}

}  // namespace

std::string StringUtil::toUpperInvariant(std::string_view text) { return mapCodePoints(text, upperOf); }

std::string StringUtil::toLowerInvariant(std::string_view text) { return mapCodePoints(text, lowerOf); }

bool StringUtil::equalsIgnoreCase(std::string_view a, std::string_view b) {
    return toUpperInvariant(a) == toUpperInvariant(b);
}

bool StringUtil::containsIgnoreCase(std::string_view text, std::string_view part) {
    return toUpperInvariant(text).find(toUpperInvariant(part)) != std::string::npos;
}

std::string_view StringUtil::trimStart(std::string_view text) { return text.substr(leadingSpace(text)); }

std::string_view StringUtil::trimEnd(std::string_view text) {
    return text.substr(0, text.size() - trailingSpace(text));
}

std::string_view StringUtil::trim(std::string_view text) { return trimEnd(trimStart(text)); }

std::vector<std::string> StringUtil::split(std::string_view text, std::string_view separator, SplitOptions options) {
    std::vector<std::string> pieces;
    auto add = [&](std::string_view piece) {
        // Trimmed before the emptiness test, so a piece of spaces alone is dropped too.
        if (options == SplitOptions::TrimAndRemoveEmpty) piece = trim(piece);
        if (options != SplitOptions::Keep && piece.empty()) return;
        pieces.emplace_back(piece);
    };
    // find would match an empty separator at start each time, and the loop below would never
    // advance.
    if (separator.empty()) {
        add(text);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) break;
        add(text.substr(start, at - start));
        start = at + separator.size();
    }
    // What follows the last separator is a piece even when empty: "a," gives "a" and "" under
    // Keep, and an empty text gives one empty piece.
    add(text.substr(start));
    return pieces;
}

std::string StringUtil::join(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += separator;
        out += pieces[i];
    }
    return out;
}

std::string StringUtil::replace(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        // Goes on after the match in the input, so the replacement is not searched again: "aaa"
        // with "aa" turned into "a" gives "aa".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace zup
