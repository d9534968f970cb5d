#pragma once
// A signed duration in 100-nanosecond ticks, the unit of the game's runtime.

#include <compare>
#include <cstdint>
#include <string>

namespace zup {

class TimeSpan {
public:
    static constexpr int64_t kTicksPerMillisecond = 10'000;
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    /// @name Making
    /// The fractional forms keep whole milliseconds (halves away from zero), as the runtime
    /// does, and clamp to the representable range; NaN gives zero.
    ///@{
    static constexpr TimeSpan fromTicks(int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan fromDays(double days);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMilliseconds(double milliseconds);
    /// Whole parts, each may be negative or beyond its usual range (90 minutes is fine);
    /// a total out of range clamps.
    static TimeSpan fromParts(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                              int64_t milliseconds = 0);
    static constexpr TimeSpan zero() { return TimeSpan(0); }
    ///@}

    constexpr int64_t ticks() const { return ticks_; }

    /// @name Parts (truncated toward zero, as the runtime gives them)
    ///@{
    int64_t days() const { return ticks_ / kTicksPerDay; }
    int hours() const { return int((ticks_ / kTicksPerHour) % 24); }
    int minutes() const { return int((ticks_ / kTicksPerMinute) % 60); }
    int seconds() const { return int((ticks_ / kTicksPerSecond) % 60); }
    int milliseconds() const { return int((ticks_ / kTicksPerMillisecond) % 1000); }
    ///@}

    /// @name Totals
    ///@{
    double totalDays() const { return double(ticks_) / double(kTicksPerDay); }
    double totalHours() const { return double(ticks_) / double(kTicksPerHour); }
    double totalMinutes() const { return double(ticks_) / double(kTicksPerMinute); }
    double totalSeconds() const { return double(ticks_) / double(kTicksPerSecond); }
    double totalMilliseconds() const { return double(ticks_) / double(kTicksPerMillisecond); }
    ///@}

    /// "[-][d.]hh:mm:ss[.fffffff]", the runtime's constant form.
    std::string toString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

}  // namespace zup
