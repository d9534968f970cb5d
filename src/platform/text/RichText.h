#pragma once
// Rich-text tags in texts that come from other players (names, chat): the UI
// toolkit would obey them, so they are either removed or broken.

#include <string>
#include <string_view>

namespace zup {

class RichText {
public:
    /// The text without the tags the UI toolkit understands ("<b>", "</color>",
    /// "<color=#FF0000>", "<#FF0000>", "<size=200%>", "<sprite name=x>", "<noparse>"...).
    /// Other angle brackets ("<3", "a < b") stay.
    static std::string strip(std::string_view text);
    /// Every "<" followed by a zero-width space (U+200B), so no tag can form and the text
    /// shows as typed.
    static std::string breakTags(std::string_view text);
};

}  // namespace zup
