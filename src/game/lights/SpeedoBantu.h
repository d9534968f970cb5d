#pragma once
// Small sums the dash's files share.
#include <cmath>
#include <limits>

#include "platform/math/Color.h"

namespace zup::game::speedo {

inline constexpr float kRad = 3.14159265358979f / 180.0f;

/// Squared distance of two colours over r, g, b and a.
inline float jarak2(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bb = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bb * bb + al * al;
}

/// A whole number of a double, 0 when not finite and saturated at the 32-bit range (a plain
/// conversion of a value outside it is undefined).
inline int utuh(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace zup::game::speedo
