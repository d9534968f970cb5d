/*
 * Converts between UTF-8 and UTF-16 and measures or cuts UTF-8 text in UTF-16 units. Reading goes
 * through utf8::decode, which moves a shared position forward, so the loops end even on malformed
 * bytes. Code points from 0x10000 up count as two units throughout.
 */
#include "platform/text/Utf16.h"

#include "platform/text/Utf8.h"

namespace zup {

namespace {

void appendUnits(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        // U+1F600 leaves 0xF600 here, whose upper bits give 0xD83D and lower ten bits 0xDE00.
        cp -= 0x10000;
        out += char16_t(0xD800 + (cp >> 10));
        out += char16_t(0xDC00 + (cp & 0x3FF));
    } else {
        out += char16_t(cp);
    }
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) appendUnits(out, utf8::decode(text, pos));
    return out;
}

std::string Utf16::toUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = utf8::kReplacement;
        }
        utf8::append(out, u);
    }
    return out;
}

size_t Utf16::length(std::string_view text) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < text.size()) units += utf8::decode(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

std::string Utf16::substring(std::string_view text, size_t start, size_t count) {
    std::u16string units = fromUtf8(text);
    // Also covers empty text, and keeps substr from throwing on a start beyond the end.
    if (start >= units.size()) return {};
    return toUtf8(std::u16string_view(units).substr(start, count));
}

std::string_view Utf16::prefix(std::string_view text, size_t maxUnits) {
    size_t units = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t next = pos;
        // Decoding moves a copy, so pos advances only once the whole character fits. The result is
        // a view into the caller's bytes.
        const size_t n = utf8::decode(text, next) >= 0x10000 ? 2 : 1;
        if (units + n > maxUnits) break;
        units += n;
        pos = next;
    }
    return text.substr(0, pos);
}

bool Utf16::isValidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t before = pos;
        char32_t cp = utf8::decode(text, pos);
        // decode returns U+FFFD for a bad byte and for a genuine U+FFFD alike; only the genuine
        // one has these three bytes.
        if (cp == utf8::kReplacement && text.compare(before, 3, "\xEF\xBF\xBD") != 0) return false;
    }
    return true;
}

}  // namespace zup
