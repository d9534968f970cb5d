#pragma once
// Turns a text with rich-text tags into styled characters. Understood tags:
// <b> <i> <u> <s> <color=#RGB[A]|#RRGGBB[AA]|name> <#RRGGBB> <alpha=#AA>
// <size=N> <size=N%> <size=+N> <size=-N> <pos=N> <pos=N%> <noparse> <br>
// <uppercase> <lowercase> and their closing forms. Anything else between
// angle brackets is shown as typed.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace zup {

struct MarkupChar {
    char32_t code = 0;
    /// Relative to the text's font size (1 = the font size).
    float scale = 1.0f;
    /// Absolute size from <size=N>; used instead of scale when above zero.
    float absoluteSize = 0;
    /// Points added to the size from <size=+N> and <size=-N>.
    float sizeOffset = 0;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color = Color::white();
    /// Alpha from <alpha=#AA>, replacing the colour's alpha; below 0 when unset.
    float alpha = -1;
    /// A <pos=...> mark (code 0): the pen moves to this x, a fraction of the width when percent.
    bool isPosition = false;
    bool positionPercent = false;
    float position = 0;
};

class TextMarkup {
public:
    enum class Case { AsIs, Upper, Lower };
    /// Styled characters of `text` (UTF-8). Without rich text every character stays.
    static std::vector<MarkupChar> parse(std::string_view text, bool richText, bool bold, bool italic,
                                         Case letterCase);
    /// The visible characters as UTF-8 (tags removed, case applied).
    static std::string plainText(const std::vector<MarkupChar>& chars);
};

}  // namespace zup
