#pragma once
// Number and date conventions of a culture: separators, signs, percent layout,
// day and month names. The device's current culture is a process-wide setting.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

/// Where the percent sign goes for positive values.
enum class PercentPositiveLayout { NumberSpacePercent, NumberPercent, PercentNumber };
/// Where the percent and minus signs go for negative values.
enum class PercentNegativeLayout { MinusNumberSpacePercent, MinusNumberPercent, MinusPercentNumber };

struct Culture {
    std::string name;  // "" for the invariant culture

    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};  // last size repeats; a trailing 0 stops grouping
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    int numberDecimalDigits = 2;  // "N" and "F" without a precision

    std::string percentSymbol = "%";
    int percentDecimalDigits = 2;  // "P" without a precision
    PercentPositiveLayout percentPositive = PercentPositiveLayout::NumberSpacePercent;
    PercentNegativeLayout percentNegative = PercentNegativeLayout::MinusNumberSpacePercent;

    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    std::string timeSeparator = ":";  // what ':' means in a date pattern
    std::string dateSeparator = "/";  // what '/' means in a date pattern
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;

    /// @name Known cultures
    ///@{
    /// Culture-independent conventions (English names, "." decimals, "," groups).
    static const Culture& invariant();
    /// "en-US".
    static const Culture& englishUnitedStates();
    /// "id-ID": "," decimals, "." groups, "." between time fields.
    static const Culture& indonesian();
    /// One of the known cultures by name ("", "en-US", "id-ID", case-insensitive); none when unknown.
    static std::optional<Culture> byName(std::string_view name);
    ///@}

    /// @name The device's current culture
    ///@{
    /// A copy of the current culture ("en-US" until set).
    static Culture current();
    /// Replaces the current culture for the whole process.
    static void setCurrent(const Culture& culture);
    ///@}
};

}  // namespace zup
