#pragma once
// Numbers as text the way the game's runtime writes them: standard formats
// ("N0", "F2", "D2", "P0", "G", "R", "X" for integers) and custom ones ("0.##", "00", "#,0",
// "+0.0;-0.0;0"). Halves round away from zero on the value's shortest decimal
// form: a double is first taken to 15 significant digits, a float to 7.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/text/Culture.h"

namespace zup {

class NumberFormat {
public:
    /// Formats an integer, double or float; an empty format means "G". "X" writes a negative
    /// integer's two's complement at the integer's own width. An unknown
    /// standard format logs a warning and formats as "G". NaN and infinities give the
    /// culture's symbols whatever the format.
    template <class T>
    static std::string format(T value, std::string_view format, const Culture& culture) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T>) {
            if (isHexFormat(format)) return formatHex(uint64_t(std::make_unsigned_t<T>(value)), format);
            if constexpr (std::is_signed_v<T>) {
                return formatInteger(value < 0, magnitude(int64_t(value)), format, culture);
            } else {
                return formatInteger(false, uint64_t(value), format, culture);
            }
        } else if constexpr (std::is_same_v<T, float>) {
            return formatFloat(value, format, culture);
        } else {
            static_assert(std::is_floating_point_v<T>, "NumberFormat formats numbers only");
            return formatDouble(double(value), format, culture);
        }
    }

    /// Formats in the device's current culture.
    template <class T>
    static std::string format(T value, std::string_view format) {
        return NumberFormat::format(value, format, Culture::current());
    }

    static std::string formatInteger(bool negative, uint64_t magnitude, std::string_view format,
                                     const Culture& culture);
    /// True for "X" and "x" with an optional precision.
    static bool isHexFormat(std::string_view format);
    /// Hexadecimal digits of the bits, at least `precision` of them, upper case for "X".
    static std::string formatHex(uint64_t bits, std::string_view format);
    static std::string formatDouble(double value, std::string_view format, const Culture& culture);
    static std::string formatFloat(float value, std::string_view format, const Culture& culture);

private:
    static uint64_t magnitude(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }
};

/// Money as the player sees it: "Rp " and the amount grouped without decimals ("N0").
std::string formatMoney(int64_t amount, const Culture& culture);
/// The same in the device's current culture: every price the player sees, so that one
/// screen never groups thousands two ways.
std::string formatMoney(int64_t amount);

}  // namespace zup
