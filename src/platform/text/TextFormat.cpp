/*
 * Fills a composite pattern in one pass from left to right. Plain characters are copied, a doubled
 * brace becomes one, and a single '{' is read by parseItem into index, alignment and format; the
 * argument then turns itself into text, which is padded and appended. Inserted text is not scanned
 * again, so braces in an argument come out as they are.
 */
#include "platform/text/TextFormat.h"

#include "platform/log/Log.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/Utf16.h"

namespace zup {

std::string FormatArg::toText(std::string_view format, const Culture& culture) const {
    switch (kind_) {
        case Kind::Signed:
            // unsigned_ holds the bits at the value's own width, so a 32-bit -1 goes to hex as
            // 0xFFFFFFFF, not as 64 set bits.
            if (NumberFormat::isHexFormat(format)) return NumberFormat::formatHex(unsigned_, format);
            return NumberFormat::format(signed_, format, culture);
        case Kind::Unsigned: return NumberFormat::format(unsigned_, format, culture);
        case Kind::Double: return NumberFormat::format(double_, format, culture);
        case Kind::Float: return NumberFormat::format(float_, format, culture);
        case Kind::Bool: return unsigned_ ? "True" : "False";
        case Kind::Text: return text_;
    }
    return {};
}

namespace {

struct Item {
    size_t index = 0;
    // Positive pads on the left, negative on the right, 0 not at all.
    long alignment = 0;
    std::string format;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipSpaces(std::string_view p, size_t& i) {
    while (i < p.size() && p[i] == ' ') ++i;
}

/// Reads "{index[,alignment][:format]}" starting after the '{'; `i` ends past the '}'.
bool parseItem(std::string_view p, size_t& i, Item& item) {
    skipSpaces(p, i);
    if (i >= p.size() || !isDigit(p[i])) return false;
    item.index = 0;
    while (i < p.size() && isDigit(p[i])) {
        item.index = item.index * 10 + size_t(p[i++] - '0');
        // Tested after each digit, so a long run of digits cannot overflow the index.
        if (item.index > 1000000) return false;
    }
    skipSpaces(p, i);
    if (i < p.size() && p[i] == ',') {
        ++i;
        skipSpaces(p, i);
        bool left = false;
        if (i < p.size() && p[i] == '-') {
            left = true;
            ++i;
        }
        if (i >= p.size() || !isDigit(p[i])) return false;
        long width = 0;
        while (i < p.size() && isDigit(p[i])) {
            width = width * 10 + (p[i++] - '0');
            if (width > 1000000) return false;
        }
        item.alignment = left ? -width : width;
        skipSpaces(p, i);
    }
    if (i < p.size() && p[i] == ':') {
        ++i;
        while (true) {
            if (i >= p.size()) return false;
            char ch = p[i];
            if (ch == '}' || ch == '{') {
                // A doubled brace is one literal brace of the format, paired from the left:
                // "{0:N0}}}" has the format "N0}", closed by the last brace.
                if (i + 1 < p.size() && p[i + 1] == ch) {
                    item.format += ch;
                    i += 2;
                    continue;
                }
                if (ch == '{') return false;
                break;
            }
            item.format += ch;
            ++i;
        }
    }
    if (i >= p.size() || p[i] != '}') return false;
    ++i;
    return true;
}

void appendAligned(std::string& out, const std::string& text, long alignment) {
    size_t width = size_t(alignment < 0 ? -alignment : alignment);
    // Width counts UTF-16 units, not bytes, so "é" is one. "ab" at 5 gets three spaces before it,
    // at -5 three after; a longer text is never cut.
    size_t length = Utf16::length(text);
    size_t pad = width > length ? width - length : 0;
    if (alignment > 0) out.append(pad, ' ');
    out += text;
    if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

std::string TextFormat::formatList(const Culture& culture, std::string_view pattern,
                                   const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char ch = pattern[i];
        // Pairs are tested before a single brace, so "{{0}}" gives "{0}" and not an argument.
        if (ch == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
        } else if (ch == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            i += 2;
        } else if (ch == '{') {
            size_t start = i;
            ++i;
            Item item;
            if (!parseItem(pattern, i, item)) {
                Log::warning("[TextFormat] malformed item at " + std::to_string(start) + " in \"" +
                             std::string(pattern) + "\"");
                out += '{';
                // parseItem may have moved i before failing. Going back to just after the brace
                // copies the rest as text and still fills later items: "{x {0}" with 5 gives "{x
                // 5".
                i = start + 1;
            } else if (item.index >= args.size()) {
                Log::warning("[TextFormat] no argument " + std::to_string(item.index) + " for \"" +
                             std::string(pattern) + "\"");
                // i is already past the '}' here, so the whole item is copied.
                out += pattern.substr(start, i - start);
            } else {
                appendAligned(out, args[item.index].toText(item.format, culture), item.alignment);
            }
        } else {
            if (ch == '}') Log::warning("[TextFormat] unmatched '}' in \"" + std::string(pattern) + "\"");
            out += ch;
            ++i;
        }
    }
    return out;
}

}  // namespace zup
