#pragma once
// Numbers as text the way the game's runtime writes them: standard formats
// ("N0", "F2", "D2", "P0", "G", "R") and custom ones ("0.##", "00", "#,0",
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
    /// Formats an integer, double or float; an empty format means "G". An unknown
    /// standard format logs a warning and formats as "G". NaN and infinities give the
    /// culture's symbols whatever the format.
    template <class T>
    static std::string format(T value, std::string_view format, const Culture& culture) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return formatInteger(value < 0, magnitude(int64_t(value)), format, culture);
        } else if constexpr (std::is_integral_v<T>) {
            return formatInteger(false, uint64_t(value), format, culture);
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
    static std::string formatDouble(double value, std::string_view format, const Culture& culture);
    static std::string formatFloat(float value, std::string_view format, const Culture& culture);

private:
    static uint64_t magnitude(int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); }
};

/// Money as the player sees it: "Rp " and the amount grouped without decimals ("N0").
std::string formatMoney(int64_t amount, const Culture& culture);

}  // namespace zup
