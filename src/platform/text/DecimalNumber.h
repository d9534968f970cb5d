#pragma once
// Internal to the text facility: a number as decimal digits, the form every
// numeric format rounds and lays out.

#include <cstdint>
#include <string>

namespace zup::detail {

struct DecimalNumber {
    std::string digits;  // no leading or trailing zeros; empty for zero
    int scale = 0;       // value = 0.<digits> x 10^scale
    bool negative = false;

    /// A finite double or float rounded half away from zero to `significant` digits.
    static DecimalNumber fromFloating(double value, int significant);
    static DecimalNumber fromInteger(bool negative, uint64_t magnitude);

    bool isZero() const { return digits.empty(); }
    /// Keeps the first `count` digits, rounding half away from zero; a result of zero loses its sign.
    void roundTo(int count);
};

}  // namespace zup::detail
