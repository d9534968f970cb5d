#pragma once
// UTF-8 is the string form everywhere; these count and cut in UTF-16 code
// units where the game's rules are written in them (lengths, limits, hashes).

#include <cstddef>
#include <string>
#include <string_view>

namespace zup {

class Utf16 {
public:
    /// The text as UTF-16 units; invalid UTF-8 bytes become U+FFFD.
    static std::u16string fromUtf8(std::string_view text);
    /// The units as UTF-8; a lone surrogate becomes U+FFFD.
    static std::string toUtf8(std::u16string_view units);
    /// Number of UTF-16 units of the text.
    static size_t length(std::string_view text);
    /// Up to `count` units from unit `start` (clamped to the text). A surrogate pair cut in
    /// half leaves U+FFFD for its surviving half.
    static std::string substring(std::string_view text, size_t start, size_t count = std::u16string::npos);
    /// The text cut to at most `maxUnits` units.
    static std::string truncate(std::string_view text, size_t maxUnits) { return substring(text, 0, maxUnits); }
    /// The longest start of the text of at most `maxUnits` units that ends between two
    /// characters (a pair that does not fit is left out whole); reads no further than that.
    static std::string_view prefix(std::string_view text, size_t maxUnits);
    /// True when the bytes are well-formed UTF-8.
    static bool isValidUtf8(std::string_view text);
};

}  // namespace zup
