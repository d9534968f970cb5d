#pragma once
// Everyday string work on UTF-8 text. Comparisons are ordinal (byte for
// byte) unless a name says IgnoreCase, which folds case invariantly.

#include <string>
#include <string_view>
#include <vector>

namespace zup {

/// What split does with empty and padded pieces.
enum class SplitOptions { Keep, RemoveEmpty, TrimAndRemoveEmpty };

class StringUtil {
public:
    /// @name Case (invariant, one code point at a time: "ß" stays "ß")
    ///@{
    static std::string toUpperInvariant(std::string_view text);
    static std::string toLowerInvariant(std::string_view text);
    static bool equalsIgnoreCase(std::string_view a, std::string_view b);
    ///@}

    /// @name Trimming (Unicode white space: spaces, tabs, line breaks, no-break and ideographic spaces)
    ///@{
    static std::string_view trim(std::string_view text);
    static std::string_view trimStart(std::string_view text);
    static std::string_view trimEnd(std::string_view text);
    /// True when the text is empty or only white space.
    static bool isBlank(std::string_view text) { return trim(text).empty(); }
    ///@}

    /// @name Splitting and joining
    ///@{
    /// Pieces between separators; an empty separator gives the whole text as one piece.
    static std::vector<std::string> split(std::string_view text, std::string_view separator,
                                          SplitOptions options = SplitOptions::Keep);
    static std::string join(const std::vector<std::string>& pieces, std::string_view separator);
    ///@}

    /// @name Searching and replacing
    ///@{
    static bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
    static bool endsWith(std::string_view text, std::string_view suffix) {
        return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
    }
    static bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
    static bool containsIgnoreCase(std::string_view text, std::string_view part);
    /// Every occurrence of `from` replaced, left to right; an empty `from` leaves the text as it is.
    static std::string replace(std::string_view text, std::string_view from, std::string_view to);
    ///@}
};

}  // namespace zup
