#include "platform/text/RichText.h"

namespace zup {

namespace {

// Tag names of the UI toolkit's rich text.
constexpr std::string_view kTagNames[] = {
    "b",         "i",           "u",           "s",            "color",     "alpha",       "size",
    "pos",       "noparse",     "sprite",      "link",         "mark",      "sub",         "sup",
    "font",      "material",    "quad",        "voffset",      "space",     "indent",      "line-height",
    "line-indent", "margin",    "margin-left", "margin-right", "cspace",    "mspace",      "align",
    "width",     "nobr",        "lowercase",   "uppercase",    "smallcaps", "allcaps",     "rotate",
    "style",     "gradient",    "br",          "page",         "strikethrough", "underline", "font-weight"};

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

bool isTagName(std::string_view name) {
    for (std::string_view known : kTagNames) {
        if (known.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) same = lower(name[i]) == known[i];
        if (same) return true;
    }
    return false;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (lower(c) >= 'a' && lower(c) <= 'f'); }

/// Length of the tag starting at text[pos] == '<', or 0 when it is not a toolkit tag.
size_t tagLength(std::string_view text, size_t pos) {
    const size_t maxLength = 256;
    size_t close = text.find('>', pos + 1);
    if (close == std::string_view::npos || close - pos > maxLength) return 0;
    std::string_view inside = text.substr(pos + 1, close - pos - 1);
    if (inside.find('<') != std::string_view::npos) return 0;
    if (!inside.empty() && inside[0] == '/') inside.remove_prefix(1);
    if (!inside.empty() && inside[0] == '#') {
        // Colour shorthand: <#RGB>, <#RGBA>, <#RRGGBB>, <#RRGGBBAA>.
        std::string_view hex = inside.substr(1);
        bool allHex = !hex.empty();
        for (char c : hex) allHex = allHex && isHex(c);
        bool sized = hex.size() == 3 || hex.size() == 4 || hex.size() == 6 || hex.size() == 8;
        return allHex && sized ? close - pos + 1 : 0;
    }
    size_t nameEnd = 0;
    while (nameEnd < inside.size() && inside[nameEnd] != '=' && inside[nameEnd] != ' ') ++nameEnd;
    return isTagName(inside.substr(0, nameEnd)) ? close - pos + 1 : 0;
}

}  // namespace

std::string RichText::strip(std::string_view text) {
    // Removing a tag can join the pieces around it into a new one ("<<b>b>"), so each
    // '>' is checked against what has been kept so far, not against the input.
    const size_t maxLookBack = 256;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c != '>') continue;
        size_t from = out.size() > maxLookBack ? out.size() - maxLookBack : 0;
        size_t open = out.rfind('<');
        if (open == std::string::npos || open < from) continue;
        if (tagLength(out, open) == out.size() - open) out.resize(open);
    }
    return out;
}

std::string RichText::breakTags(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        out += c;
        if (c == '<') out += "\xE2\x80\x8B";
    }
    return out;
}

}  // namespace zup
