#pragma once
// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01
// 00:00 (proleptic Gregorian), with a kind telling how it relates to UTC.

#include <compare>
#include <cstdint>
#include <optional>

#include "platform/text/TimeSpan.h"

namespace zup {

enum class DateKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;    // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    /// 0001-01-01 00:00, unspecified.
    constexpr DateTime() = default;

    /// @name Making
    ///@{
    /// None when the ticks fall outside 0001-01-01 .. 9999-12-31.
    static std::optional<DateTime> fromTicks(int64_t ticks, DateKind kind = DateKind::Unspecified);
    /// None when a field is out of range (month 13, 30 February, hour 24...).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateKind kind = DateKind::Unspecified);
    /// A UTC time from seconds since 1970-01-01 UTC; none outside the calendar's range.
    static std::optional<DateTime> fromUnixSeconds(int64_t seconds);
    static std::optional<DateTime> fromUnixMilliseconds(int64_t milliseconds);
    ///@}

    /// @name Fields
    ///@{
    constexpr int64_t ticks() const { return ticks_; }
    constexpr DateKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return int(ticks_ / TimeSpan::kTicksPerHour % 24); }
    int minute() const { return int(ticks_ / TimeSpan::kTicksPerMinute % 60); }
    int second() const { return int(ticks_ / TimeSpan::kTicksPerSecond % 60); }
    int millisecond() const { return int(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
    /// Ticks past the whole second, 0..9999999.
    int subsecondTicks() const { return int(ticks_ % TimeSpan::kTicksPerSecond); }
    DayOfWeek dayOfWeek() const;
    /// 1..366.
    int dayOfYear() const;
    /// Midnight of the same day, same kind.
    DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }
    ///@}

    /// Same ticks, another kind.
    DateTime withKind(DateKind kind) const { return DateTime(ticks_, kind); }
    /// Whole seconds since 1970-01-01 (rounded down), reading the ticks as UTC.
    int64_t toUnixSeconds() const;
    int64_t toUnixMilliseconds() const;

    /// @name Arithmetic (results clamp to the calendar's range)
    ///@{
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime addDays(int64_t days) const { return *this + TimeSpan::fromParts(days, 0, 0, 0); }
    ///@}

    /// Compares the ticks only, as the runtime does.
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

    static bool isLeapYear(int year);
    /// 28..31; 0 for a month outside 1..12.
    static int daysInMonth(int year, int month);

private:
    constexpr DateTime(int64_t ticks, DateKind kind) : ticks_(ticks), kind_(kind) {}
    struct Civil {
        int year, month, day;
    };
    Civil civil() const;

    int64_t ticks_ = 0;
    DateKind kind_ = DateKind::Unspecified;
};

}  // namespace zup
