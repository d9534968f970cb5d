/*
 * Builds time spans from fractional or whole amounts and prints them as text. The fractional
 * makers share one conversion that rounds to milliseconds, while fromParts sums whole parts in
 * exact integer ticks. Both routes saturate at the int64_t limits instead of wrapping.
 */
#include "platform/text/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace zup {

namespace {

/// The runtime keeps these spans to whole milliseconds, rounding halves away from zero.
TimeSpan fromUnits(double value, double millisecondsPerUnit) {
    // NaN has to leave here: it would fail both limit tests below and reach an int64_t conversion
    // that is undefined for it.
    if (std::isnan(value)) return TimeSpan(0);
    double ms = std::trunc(value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5));
    // The limit is in milliseconds and tested before the cast, so infinities and huge inputs reach
    // neither the conversion nor the multiplication.
    const double limit = double(std::numeric_limits<int64_t>::max() / TimeSpan::kTicksPerMillisecond);
    if (ms >= limit) return TimeSpan(std::numeric_limits<int64_t>::max());
    if (ms <= -limit) return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(int64_t(ms) * TimeSpan::kTicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::fromDays(double days) { return fromUnits(days, 86400000.0); }
TimeSpan TimeSpan::fromHours(double hours) { return fromUnits(hours, 3600000.0); }
TimeSpan TimeSpan::fromMinutes(double minutes) { return fromUnits(minutes, 60000.0); }
TimeSpan TimeSpan::fromSeconds(double seconds) { return fromUnits(seconds, 1000.0); }
TimeSpan TimeSpan::fromMilliseconds(double ms) { return fromUnits(ms, 1.0); }

TimeSpan TimeSpan::fromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds, int64_t milliseconds) {
    const int64_t parts[] = {days, hours, minutes, seconds, milliseconds};
    const int64_t units[] = {kTicksPerDay, kTicksPerHour, kTicksPerMinute, kTicksPerSecond, kTicksPerMillisecond};
    int64_t total = 0;
    bool negativeOverflow = false;
    bool overflow = false;
    for (int i = 0; i < 5 && !overflow; ++i) {
        int64_t ticks;
        overflow = __builtin_mul_overflow(parts[i], units[i], &ticks) || __builtin_add_overflow(total, ticks, &total);
        // An addition overflows only when both operands share a sign, so the sign of the current
        // part tells which end to clamp to.
        negativeOverflow = overflow && parts[i] < 0;
    }
    if (overflow) return TimeSpan(negativeOverflow ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max());
    return TimeSpan(total);
}

std::string TimeSpan::toString() const {
    // Work on the magnitude in unsigned form so the most negative span prints too.
    uint64_t t = ticks_ < 0 ? 0 - uint64_t(ticks_) : uint64_t(ticks_);
    uint64_t d = t / uint64_t(kTicksPerDay);
    uint64_t rest = t % uint64_t(kTicksPerDay);
    unsigned h = unsigned(rest / uint64_t(kTicksPerHour));
    unsigned m = unsigned(rest / uint64_t(kTicksPerMinute) % 60);
    unsigned s = unsigned(rest / uint64_t(kTicksPerSecond) % 60);
    // Ticks below a second, padded to seven digits: 15,000,000 ticks give s = 1 and f = 5,000,000,
    // printed as 00:00:01.5000000.
    unsigned f = unsigned(rest % uint64_t(kTicksPerSecond));
    char buf[64];
    int n = 0;
    if (ticks_ < 0) buf[n++] = '-';
    if (d > 0) n += std::snprintf(buf + n, sizeof buf - size_t(n), "%llu.", (unsigned long long)d);
    n += std::snprintf(buf + n, sizeof buf - size_t(n), "%02u:%02u:%02u", h, m, s);
    if (f > 0) std::snprintf(buf + n, sizeof buf - size_t(n), ".%07u", f);
    return buf;
}

}  // namespace zup
