#pragma once
// Numbers read from text, strictly: the whole text must be the number (white
// space around it aside), and NaN or infinities are refused unless asked for.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/Culture.h"

namespace zup {

/// What a floating-point text may contain besides sign and digits.
enum class NumberStyle {
    Float,            // decimal separator and exponent
    FloatWithGroups,  // also group separators in the whole part (the runtime's plain parse)
};

/// Whether NaN, the infinity symbols and values too large for the type are accepted.
enum class NonFinite { Refuse, Accept };

class NumberParse {
public:
    /// A double in the culture's conventions; none when the text is empty, malformed, has
    /// anything after the number, or is NaN, an infinity or out of range (unless accepted).
    static std::optional<double> parseDouble(std::string_view text, const Culture& culture,
                                             NumberStyle style = NumberStyle::FloatWithGroups,
                                             NonFinite nonFinite = NonFinite::Refuse);
    /// As parseDouble, for a float (rounded once, from the text).
    static std::optional<float> parseFloat(std::string_view text, const Culture& culture,
                                           NumberStyle style = NumberStyle::FloatWithGroups,
                                           NonFinite nonFinite = NonFinite::Refuse);
    /// A whole number: optional sign and digits only; none when malformed or out of range.
    static std::optional<int64_t> parseInt64(std::string_view text, const Culture& culture = Culture::invariant());
    static std::optional<int32_t> parseInt32(std::string_view text, const Culture& culture = Culture::invariant());
};

}  // namespace zup
