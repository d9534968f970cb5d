/*
 * Converts between calendar fields and a count of ticks from the start of year 1. Making a time
 * checks the fields, counts whole days and adds the time of day; reading one splits the day number
 * back into cycles of 400, 100, 4 and 1 years. The factories refuse values outside years 1 to 9999
 * and addition clamps to them, so the stored ticks are never negative, which the field arithmetic
 * relies on.
 */
#include "platform/text/DateTime.h"

namespace zup {

namespace {

// Entry m - 1 counts the days before month m in a common year and entry m the days up to its end,
// so the 13th entry gives December its length.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;

// y counts the complete years before the date, and the divisions add their leap days: 1970-01-01
// gives 718685 + 492 - 19 + 4 = 719162. month must already be 1..12, as it indexes the table.
int64_t daysFromCivil(int year, int month, int day) {
    int64_t y = year - 1;
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[month - 1] + day - 1;
    if (month > 2 && DateTime::isLeapYear(year)) ++days;
    return days;
}

// Plain division rounds towards zero. Rounding down makes one tick before 1970 second -1 and not
// 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

bool DateTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::daysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 2) return isLeapYear(year) ? 29 : 28;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

std::optional<DateTime> DateTime::fromTicks(int64_t ticks, DateKind kind) {
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    int64_t ticks = daysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                    minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                    millisecond * TimeSpan::kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::fromUnixSeconds(int64_t seconds) {
    // The bounds are compared in seconds, before the multiplication below, which could overflow
    // for larger input.
    const int64_t limit = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    const int64_t lowest = -kUnixEpochTicks / TimeSpan::kTicksPerSecond;
    if (seconds < lowest || seconds > limit) return std::nullopt;
    return DateTime(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateKind::Utc);
}

std::optional<DateTime> DateTime::fromUnixMilliseconds(int64_t milliseconds) {
    const int64_t limit = (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerMillisecond;
    const int64_t lowest = -kUnixEpochTicks / TimeSpan::kTicksPerMillisecond;
    if (milliseconds < lowest || milliseconds > limit) return std::nullopt;
    return DateTime(kUnixEpochTicks + milliseconds * TimeSpan::kTicksPerMillisecond, DateKind::Utc);
}

// 2000-12-31 shows why both caps are needed. Its day number 730484 leaves 146096 within the
// 400-year cycle, which divides into 4 centuries; capped to 3, and with 4 single years also capped
// to 3, the year is 1600 + 300 + 96 + 3 + 1 = 2000.
DateTime::Civil DateTime::civil() const {
    int64_t n = ticks_ / TimeSpan::kTicksPerDay;  // days since 0001-01-01
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
    n -= y100 * kDaysPer100Years;
    int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    if (y1 == 4) y1 = 3;  // the last day of a leap cycle
    n -= y1 * 365;
    int year = int(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    bool leap = isLeapYear(year);
    int month = 1;
    while (month < 12) {
        // In a leap year the months from March on start a day later. Day 59 is then below 60 and
        // stays in February, as the 29th.
        int nextStart = kDaysBeforeMonth[month] + ((leap && month >= 2) ? 1 : 0);
        if (n < nextStart) break;
        ++month;
    }
    int monthStart = kDaysBeforeMonth[month - 1] + ((leap && month > 2) ? 1 : 0);
    return Civil{year, month, int(n - monthStart + 1)};
}

int DateTime::year() const { return civil().year; }
int DateTime::month() const { return civil().month; }
int DateTime::day() const { return civil().day; }

DayOfWeek DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    return DayOfWeek(int((ticks_ / TimeSpan::kTicksPerDay + 1) % 7));
}

int DateTime::dayOfYear() const {
    Civil c = civil();
    return int(ticks_ / TimeSpan::kTicksPerDay - daysFromCivil(c.year, 1, 1)) + 1;
}

int64_t DateTime::toUnixSeconds() const { return floorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerSecond); }

int64_t DateTime::toUnixMilliseconds() const {
    return floorDiv(ticks_ - kUnixEpochTicks, TimeSpan::kTicksPerMillisecond);
}

DateTime DateTime::operator+(TimeSpan span) const {
    int64_t t;
    // Overflow is handled before the clamps: a wrapped sum would be negative and end up in year 1
    // instead of 9999.
    if (__builtin_add_overflow(ticks_, span.ticks(), &t)) t = span.ticks() < 0 ? 0 : kMaxTicks;
    if (t < 0) t = 0;
    if (t > kMaxTicks) t = kMaxTicks;
    return DateTime(t, kind_);
}

}  // namespace zup
