#pragma once
// The composite format of the game's texts: "{0}", "{1:N0}", "{0:00}",
// "{0,-8}", "{{" and "}}" for braces.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/text/Culture.h"

namespace zup {

/// One argument of a composite format: an integer, a double, a float, a bool or a text.
class FormatArg {
public:
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    FormatArg(T value) {  // NOLINT: implicit on purpose, arguments are written bare
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Bool;
            unsigned_ = value ? 1 : 0;
        } else if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Text;
            text_ = std::string(1, value);
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = int64_t(value);
            unsigned_ = uint64_t(std::make_unsigned_t<T>(value));  // the bits at the value's own width
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = uint64_t(value);
        }
    }
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}

    /// The argument as text; a format applies to numbers only ("N0", "0.#", "F2"...).
    std::string toText(std::string_view format, const Culture& culture) const;

private:
    enum class Kind { Signed, Unsigned, Double, Float, Bool, Text };
    Kind kind_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0;
    float float_ = 0;
    std::string text_;
};

class TextFormat {
public:
    /// Fills the pattern's items with the arguments. A malformed item or an index without
    /// an argument logs a warning and stays in the result as written.
    static std::string formatList(const Culture& culture, std::string_view pattern,
                                  const std::vector<FormatArg>& args);

    /// formatList with the arguments written bare: format(culture, "Rp {0:N0}", 1500000).
    template <class... Args>
    static std::string format(const Culture& culture, std::string_view pattern, Args&&... args) {
        return formatList(culture, pattern, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
    }

    /// format in the device's current culture.
    template <class... Args>
    static std::string format(std::string_view pattern, Args&&... args) {
        return formatList(Culture::current(), pattern, std::vector<FormatArg>{FormatArg(std::forward<Args>(args))...});
    }
};

}  // namespace zup
