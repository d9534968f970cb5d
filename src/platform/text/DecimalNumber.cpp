/*
 * Builds numbers as decimal digits with a scale and rounds them in that form. Every path through
 * roundTo ends in stripTrailingZeros, which keeps the digits in one shape and resets scale and
 * sign once none is left. NaN and infinities come out of fromFloating as plain zero, so callers
 * must handle them first.
 */
#include "platform/text/DecimalNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zup::detail {

namespace {

void stripTrailingZeros(DecimalNumber& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) {
        n.scale = 0;
        n.negative = false;
    }
}

}  // namespace

DecimalNumber DecimalNumber::fromFloating(double value, int significant) {
    DecimalNumber n;
    if (value == 0.0 || !std::isfinite(value)) return n;
    // Forty digits of the exact binary value: enough to decide the half-way
    // digit of a 15- or 17-digit rounding.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.40e", std::fabs(value));
    const char* p = buf;
    n.digits.push_back(*p++);
    if (*p == '.') ++p;
    while (*p >= '0' && *p <= '9') n.digits.push_back(*p++);
    // %e puts one digit before the point but scale counts from 0.<digits>, hence the + 1: 1234.5
    // prints with e+03 and gets scale 4.
    if (*p == 'e') n.scale = std::atoi(p + 1) + 1;
    n.negative = value < 0;
    n.roundTo(significant);
    return n;
}

DecimalNumber DecimalNumber::fromInteger(bool negative, uint64_t magnitude) {
    DecimalNumber n;
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    n.scale = int(n.digits.size());
    n.negative = negative;
    stripTrailingZeros(n);
    return n;
}

void DecimalNumber::roundTo(int count) {
    // The value is under a tenth of the last kept place and cannot round up, like 0.04 to no
    // decimals (scale -1, count -1).
    if (count < 0) {
        digits.clear();
        stripTrailingZeros(*this);
        return;
    }
    if (size_t(count) >= digits.size()) {
        stripTrailingZeros(*this);
        return;
    }
    bool up = digits[size_t(count)] >= '5';
    digits.resize(size_t(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            digits[size_t(i)]++;
        } else {
            // The kept digits were all nines, or none was kept: 0.996 to two digits goes 99, 00,
            // 100 with scale 1.
            digits.insert(digits.begin(), '1');
            ++scale;
        }
    }
    stripTrailingZeros(*this);
}

}  // namespace zup::detail
