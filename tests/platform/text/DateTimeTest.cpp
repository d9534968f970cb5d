/*
 * Checks date arithmetic, time spans, the clock and the text forms of dates against fixed expected
 * values. Larger sets of cases sit in tables that one loop walks, and the failure message names
 * the row. Tests that read the current time or the local offset use a fixture, which installs a
 * TestClock through Clock::setCurrent before the test body and removes it afterwards. Formatting
 * and parsing then see the same fixed moment and offset on each run. Plain date and span tests
 * need no clock and run without the fixture.
 */
#include "platform/text/Clock.h"
#include "platform/text/DateFormat.h"
#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace zup;

namespace {

// The result is unwrapped without a check, so pass real calendar dates only. Tests of refused
// dates call fromParts themselves. Milliseconds are fixed at 0; a test that needs a fraction adds
// a TimeSpan to the result.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, DateKind kind = DateKind::Unspecified) {
    return DateTime::fromParts(y, mo, d, h, mi, s, 0, kind).value();
}

/// Installs a test clock for one test and puts the system clock back afterwards.
class ClockFixture : public ::testing::Test {
protected:
    // The clock stands at 10:00 UTC with an offset of +7 hours, so the local reading is 17:00 on
    // the same date, 2026-12-20. Expected values in the tests below depend on both numbers.
    // Console output is turned off because some of these tests provoke warnings.
    void SetUp() override {
        Log::setConsoleEnabled(false);
        clock_ = std::make_shared<TestClock>(at(2026, 12, 20, 10, 0, 0, DateKind::Utc), TimeSpan::fromHours(7));
        Clock::setCurrent(clock_);
    }
    // A null clock selects the system clock again, so a moved or shifted test clock does not reach
    // the next test.
    void TearDown() override { Clock::setCurrent(nullptr); }
    // Typed as TestClock so that tests can call advance and setUtcOffset. Clock::current() hands
    // out the same object, so a change made here shows there at once.
    std::shared_ptr<TestClock> clock_;
};

TEST(DateTime, CalendarFieldsTicksAndUnixSeconds) {
    struct Case {
        int y, mo, d, h, mi, s;
        // Counted in 100 ns units from 0001-01-01. For 1970-01-01 that is 719162 days times
        // 864000000000, which gives 621355968000000000.
        int64_t ticks;
        // Needs 64 bits: the first and last rows lie far outside the 32-bit range.
        int64_t unix;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // Ticks, Unix seconds, weekday and day of year from Python's datetime:
    // (d - datetime(1,1,1)) in 100 ns, (d - datetime(1970,1,1)).total_seconds(),
    // isoweekday() % 7, timetuple().tm_yday.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, -62135596800, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 621355968000000000, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 23, 59, 59, 630874655990000000, 951868799, DayOfWeek::Tuesday, 60},
        {2026, 12, 20, 10, 0, 0, 639333576000000000, 1797760800, DayOfWeek::Sunday, 354},
        {2024, 12, 31, 12, 0, 0, 638712432000000000, 1735646400, DayOfWeek::Tuesday, 366},
        {2100, 3, 1, 0, 0, 0, 662431392000000000, 4107542400, DayOfWeek::Monday, 60},
        {1600, 12, 31, 0, 0, 0, 504910368000000000, -11644560000, DayOfWeek::Sunday, 366},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000, 253402300799, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        DateTime t = at(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.toUnixSeconds(), c.unix) << c.y;
        EXPECT_EQ(t.dayOfWeek(), c.weekday) << c.y;
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear) << c.y;
        // Goes back from the expected ticks and not from t, so a mistake in building a date cannot
        // cancel out an equal mistake in reading its fields.
        DateTime back = DateTime::fromTicks(c.ticks).value();
        EXPECT_EQ(back.year(), c.y);
        EXPECT_EQ(back.month(), c.mo);
        EXPECT_EQ(back.day(), c.d);
        EXPECT_EQ(back.hour(), c.h);
        EXPECT_EQ(back.minute(), c.mi);
        EXPECT_EQ(back.second(), c.s);
    }
}

TEST(DateTime, EveryDayOfFourHundredYearsRoundTrips) {
    // Walks the whole Gregorian cycle so month and leap boundaries are all crossed.
    DateTime day = at(2000, 1, 1);
    // 400 years hold 400 * 365 = 146000 days plus 97 leap days, 146097 in all. The count of 97
    // comes from 100 fourth years less the three century years not divisible by 400.
    for (int i = 0; i < 146097; ++i) {
        // Two routes to the same day are compared: addDays moves along the tick count, while at()
        // computes the ticks from year, month and day. ASSERT stops at the first mismatch, which
        // would otherwise repeat for thousands of days.
        DateTime rebuilt = at(day.year(), day.month(), day.day());
        ASSERT_EQ(rebuilt.ticks(), day.ticks()) << day.year() << "-" << day.month() << "-" << day.day();
        day = day.addDays(1);
    }
    // After the last step the walk must stand on the first day of the next cycle. A wrong leap
    // rule shared by both routes above would agree with itself in the loop but miss this date.
    EXPECT_EQ(day.year(), 2400);
    EXPECT_EQ(day.month(), 1);
    EXPECT_EQ(day.day(), 1);
}

TEST(DateTime, RefusesImpossibleDatesAndClampsArithmetic) {
    struct Bad {
        int y, mo, d, h, mi, s;
    };
    // Each row breaks one limit. 2100 is no leap year, as it divides by 100 but not by 400. Hour
    // 24 and second 60 are refused and not carried into the next day or minute, and years run from
    // 1 to 9999.
    const Bad bad[] = {{2023, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
                       {2026, 1, 0, 0, 0, 0},  {2026, 1, 1, 24, 0, 0},  {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60},
                       {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(DateTime::fromParts(b.y, b.mo, b.d, b.h, b.mi, b.s).has_value()) << b.y << "-" << b.mo << "-" << b.d;
    }
    // The counterpart to the 2023 row: February 29 is accepted in a leap year.
    EXPECT_TRUE(DateTime::fromParts(2024, 2, 29).has_value());
    EXPECT_FALSE(DateTime::fromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::fromTicks(DateTime::kMaxTicks + 1).has_value());
    // One second past 9999-12-31 23:59:59, whose Unix time is 253402300799. The next line shows
    // that the last second itself is still accepted.
    EXPECT_FALSE(DateTime::fromUnixSeconds(253402300800).has_value());
    EXPECT_EQ(DateTime::fromUnixSeconds(253402300799)->year(), 9999);

    // Construction refuses values out of range, but arithmetic stops at the nearest end. A default
    // DateTime is at tick 0, so taking a day away leaves it there.
    EXPECT_EQ((DateTime() - TimeSpan::fromDays(1)).ticks(), 0);
    EXPECT_EQ((at(9999, 12, 31) + TimeSpan::fromDays(5)).ticks(), DateTime::kMaxTicks);
    // The plain 64-bit sum would overflow here: about 6.4e17 ticks plus INT64_MAX. The limit has
    // to be applied without first forming that sum.
    EXPECT_EQ((at(2026, 1, 1) + TimeSpan(INT64_MAX)).ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(at(2026, 3, 1) - at(2026, 2, 1), TimeSpan::fromDays(28));
    EXPECT_EQ(at(2026, 12, 20, 10, 0, 0, DateKind::Utc).kind(), DateKind::Utc);
    // Comparison ignores the kind, as the runtime does.
    EXPECT_EQ(at(2026, 1, 1, 0, 0, 0, DateKind::Utc), at(2026, 1, 1, 0, 0, 0, DateKind::Local));
}

TEST(DateTime, UnixTimeRoundsDownAndComesBackAsUtc) {
    // datetime.fromtimestamp(1700000000, timezone.utc) = 2023-11-14 22:13:20
    DateTime t = DateTime::fromUnixSeconds(1700000000).value();
    EXPECT_EQ(t.kind(), DateKind::Utc);
    EXPECT_EQ(t.year(), 2023);
    EXPECT_EQ(t.month(), 11);
    EXPECT_EQ(t.day(), 14);
    EXPECT_EQ(t.hour(), 22);
    EXPECT_EQ(t.minute(), 13);
    EXPECT_EQ(t.second(), 20);
    // Half a second before the epoch is -0.5 s, which must round down to -1. Cutting towards zero
    // would give 0 and put this moment in the same second as the epoch. The millisecond count is
    // exact, so it stays -500.
    DateTime justBefore = at(1970, 1, 1) - TimeSpan::fromMilliseconds(500);
    EXPECT_EQ(justBefore.toUnixSeconds(), -1);
    EXPECT_EQ(justBefore.toUnixMilliseconds(), -500);
    EXPECT_EQ(DateTime::fromUnixMilliseconds(1700000000123)->millisecond(), 123);
}

TEST(TimeSpan, PartsTotalsAndText) {
    // The total is 86400 + 7200 + 180 + 4.5 = 93784.5 seconds. The text shows the day count,
    // followed by a dot, only when there are whole days, and a fraction, when present, takes seven
    // digits.
    TimeSpan s = TimeSpan::fromParts(1, 2, 3, 4, 500);
    EXPECT_EQ(s.days(), 1);
    EXPECT_EQ(s.hours(), 2);
    EXPECT_EQ(s.minutes(), 3);
    EXPECT_EQ(s.seconds(), 4);
    EXPECT_EQ(s.milliseconds(), 500);
    EXPECT_DOUBLE_EQ(s.totalSeconds(), 93784.5);
    EXPECT_EQ(s.toString(), "1.02:03:04.5000000");

    // Each part of a negative span carries the sign, so -90.5 s splits into -1 minute, -30 seconds
    // and -500 milliseconds. The text writes the sign once, in front.
    TimeSpan negative = TimeSpan::fromSeconds(-90.5);
    EXPECT_EQ(negative.minutes(), -1);
    EXPECT_EQ(negative.seconds(), -30);
    EXPECT_EQ(negative.milliseconds(), -500);
    EXPECT_EQ(negative.toString(), "-00:01:30.5000000");

    EXPECT_EQ(TimeSpan().toString(), "00:00:00");
    EXPECT_EQ(TimeSpan::fromMinutes(90).toString(), "01:30:00");
    // A millisecond is 10000 ticks, so 350 ms make 3500000.
    EXPECT_EQ(TimeSpan::fromSeconds(0.35).ticks(), 3500000);
    // Whole milliseconds, halves away from zero.
    EXPECT_EQ(TimeSpan::fromSeconds(0.0004).ticks(), 0);
    EXPECT_EQ(TimeSpan::fromMilliseconds(1.5).ticks(), 20000);
    EXPECT_EQ(TimeSpan::fromMilliseconds(-1.5).ticks(), -20000);
    EXPECT_EQ(TimeSpan::fromMilliseconds(2.4999).ticks(), 20000);
    // Input that has no tick value does not fail: NaN becomes zero, and a span too large for 64
    // bits stops at the limit on its own side. The fromParts calls check the same for whole
    // numbers, where multiplying the days by the ticks per day would overflow.
    EXPECT_EQ(TimeSpan::fromMinutes(std::nan("")).ticks(), 0);
    EXPECT_EQ(TimeSpan::fromDays(1e30).ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::fromParts(INT64_MAX / 2, 0, 0, 0).ticks(), INT64_MAX);
    EXPECT_EQ(TimeSpan::fromParts(-(INT64_MAX / 2), 0, 0, 0).ticks(), INT64_MIN);
    // INT64_MIN has no positive counterpart in 64 bits, so its text cannot be made by simply
    // negating the value first.
    EXPECT_EQ(TimeSpan(INT64_MIN).toString(), "-10675199.02:48:05.4775808");
}

TEST_F(ClockFixture, TestClockDrivesNowAndLocalConversions) {
    std::shared_ptr<Clock> clock = Clock::current();
    EXPECT_EQ(clock->utcNow(), at(2026, 12, 20, 10));
    EXPECT_EQ(clock->utcNow().kind(), DateKind::Utc);
    DateTime local = clock->localNow();
    EXPECT_EQ(local.kind(), DateKind::Local);
    EXPECT_EQ(local.hour(), 17);
    EXPECT_EQ(clock->unixSeconds(), 1797760800);
    // The way back takes the 7 hours off again and marks the result as Utc. The kind needs its own
    // check because comparing two dates ignores it.
    EXPECT_EQ(clock->toUniversal(local), at(2026, 12, 20, 10));
    EXPECT_EQ(clock->toUniversal(local).kind(), DateKind::Utc);

    // 10:00 UTC plus 14 hours is midnight UTC on the 21st, which reads 07:00 local on that day.
    clock_->advance(TimeSpan::fromHours(14));
    EXPECT_EQ(clock->localNow().day(), 21);
    // Changing the offset leaves the UTC moment alone. Midnight on the 21st less 5 hours is 19:00
    // on the 20th.
    clock_->setUtcOffset(TimeSpan::fromHours(-5));
    EXPECT_EQ(clock->localNow().hour(), 19);
    // Local ticks as sent in cache-busting queries: the local reading in 100 ns units.
    EXPECT_EQ(clock->localNow().ticks(), clock->utcNow().ticks() - 5 * TimeSpan::kTicksPerHour);

    // With the test clock gone the real time is read, so only a loose lower bound can be checked.
    Clock::setCurrent(nullptr);
    DateTime system = Clock::current()->utcNow();
    EXPECT_GT(system.year(), 2000);
}

struct FormatCase {
    const char* pattern;
    const char* invariant;
    const char* indonesian;
};

TEST_F(ClockFixture, FormatsPatternsInBothCultures) {
    // Single-digit hour, minute and second values make "H" and "HH" differ, and the fraction
    // .1234560 ends in a zero so that "f", which keeps it, differs from "F", which drops it.
    DateTime t = at(2026, 12, 20, 7, 5, 9) + TimeSpan(1234560);
    // In a custom pattern ':' stands for the time separator of the culture, so Indonesian writes
    // 07.05.09. The standard forms "s", "u", "r" and "o" are the same in both cultures, English
    // day names included. A quoted or backslashed letter is copied as it is.
    const FormatCase cases[] = {
        {"yyyy-MM-dd", "2026-12-20", "2026-12-20"},
        {"yyyyMMdd", "20261220", "20261220"},
        {"yyyy-MM-dd HH:mm:ss", "2026-12-20 07:05:09", "2026-12-20 07.05.09"},
        {"yyyyMMdd_HHmmss", "20261220_070509", "20261220_070509"},
        {"yyyy-MM-dd HH:mm", "2026-12-20 07:05", "2026-12-20 07.05"},
        {"dd/MM/yyyy", "20/12/2026", "20/12/2026"},
        {"yyyy-M-d H:m:s", "2026-12-20 7:5:9", "2026-12-20 7.5.9"},
        {"d MMM yyyy", "20 Dec 2026", "20 Des 2026"},
        {"dddd, MMMM d", "Sunday, December 20", "Minggu, Desember 20"},
        {"HH:mm:ss.fff", "07:05:09.123", "07.05.09.123"},
        {"fffffff", "1234560", "1234560"},
        {"FFFFFFF", "123456", "123456"},
        {"h:mm tt", "7:05 AM", "7.05 AM"},
        {"yy", "26", "26"},
        {"'T'HH", "T07", "T07"},
        {"\\H\\H", "HH", "HH"},
        {"%d", "20", "20"},
        {"s", "2026-12-20T07:05:09", "2026-12-20T07:05:09"},
        {"u", "2026-12-20 07:05:09Z", "2026-12-20 07:05:09Z"},
        {"r", "Sun, 20 Dec 2026 07:05:09 GMT", "Sun, 20 Dec 2026 07:05:09 GMT"},
        {"o", "2026-12-20T07:05:09.1234560", "2026-12-20T07:05:09.1234560"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(DateFormat::format(t, c.pattern, Culture::invariant()), c.invariant) << c.pattern;
        EXPECT_EQ(DateFormat::format(t, c.pattern, Culture::indonesian()), c.indonesian) << c.pattern;
    }
    // With a zero fraction "FFF" writes nothing and takes the dot before it away too.
    EXPECT_EQ(DateFormat::format(at(2026, 12, 20, 7, 5, 9), "ss.FFF", Culture::invariant()), "09");
    EXPECT_EQ(DateFormat::format(at(2026, 12, 20, 19, 0, 0), "hh tt", Culture::invariant()), "07 PM");
    EXPECT_EQ(DateFormat::format(at(2026, 12, 20, 0, 0, 0), "h", Culture::invariant()), "");  // one letter: standard
    // The percent sign makes a lone letter a custom pattern. Hour 0 is 12 on the twelve-hour
    // clock.
    EXPECT_EQ(DateFormat::format(at(2026, 12, 20, 0, 0, 0), "%h", Culture::invariant()), "12");
}

TEST_F(ClockFixture, RoundTripFormMarksTheKind) {
    DateTime t = at(2026, 12, 20, 7, 5, 9) + TimeSpan(1234560);
    EXPECT_EQ(DateFormat::roundTrip(t.withKind(DateKind::Utc)), "2026-12-20T07:05:09.1234560Z");
    // A Local value does not store an offset; the text takes it from the current clock. That is
    // why the same date ends in -03:30 once the offset is changed below.
    EXPECT_EQ(DateFormat::roundTrip(t.withKind(DateKind::Local)), "2026-12-20T07:05:09.1234560+07:00");
    EXPECT_EQ(DateFormat::format(t.withKind(DateKind::Local), "zzz", Culture::invariant()), "+07:00");
    EXPECT_EQ(DateFormat::format(t.withKind(DateKind::Utc), "zz", Culture::invariant()), "+00");
    clock_->setUtcOffset(-TimeSpan::fromParts(0, 3, 30, 0));
    EXPECT_EQ(DateFormat::roundTrip(t.withKind(DateKind::Local)), "2026-12-20T07:05:09.1234560-03:30");

    // Local is not in this loop because text with an offset parses to Utc, so the kind would not
    // come back. Unspecified writes no suffix and returns as Unspecified.
    for (DateKind kind : {DateKind::Utc, DateKind::Unspecified}) {
        DateTime original = t.withKind(kind);
        auto back = DateFormat::parseExact(DateFormat::roundTrip(original), "o", Culture::invariant());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks(), original.ticks());
        EXPECT_EQ(back->kind(), kind);
    }
}

TEST_F(ClockFixture, BadPatternsWarnAndGiveNothing) {
    // Must exist before the calls it counts. Each of the three bad patterns logs one warning: an
    // unknown single letter, a quote left open, and eight "f" where a tick has only seven decimal
    // digits.
    LogCapture capture;
    DateTime t = at(2026, 12, 20);
    EXPECT_EQ(DateFormat::format(t, "q", Culture::invariant()), "");
    EXPECT_EQ(DateFormat::format(t, "'open", Culture::invariant()), "");
    EXPECT_EQ(DateFormat::format(t, "ffffffff", Culture::invariant()), "");
    EXPECT_EQ(capture.count(LogLevel::Warning), 3);
}

struct ParseCase {
    const char* text;
    const char* pattern;
    const Culture* culture;
    bool ok;
    int64_t ticks;  // expected when ok
    // Not compared when ok is false; those rows just fill it with Unspecified.
    DateKind kind;
};

TEST_F(ClockFixture, ParsesExactPatterns) {
    const Culture* inv = &Culture::invariant();
    const Culture* idn = &Culture::indonesian();
    const int64_t day = at(2026, 12, 20).ticks();
    const int64_t h = TimeSpan::kTicksPerHour;
    const int64_t m = TimeSpan::kTicksPerMinute;
    const int64_t s = TimeSpan::kTicksPerSecond;
    const int64_t stamp = day + 7 * h + 5 * m + 9 * s;  // 2026-12-20 07:05:09
    const auto U = DateKind::Unspecified;
    const auto Z = DateKind::Utc;
    // The whole text must fit the pattern, with no blanks trimmed. "MM" demands two digits while
    // "M" takes one or two, and either ':' or '.' is accepted between time parts in both cultures.
    // An offset is applied and the result is Utc: 14:05:09 at +07:00 gives 07:05:09. Two-digit
    // years 26 and 99 become 2026 and 1999. A pattern without a date takes the local date of the
    // test clock.
    const ParseCase cases[] = {
        {"2026-12-20", "yyyy-MM-dd", inv, true, day, U},
        {"20261220", "yyyyMMdd", inv, true, day, U},
        {"20261220_070509", "yyyyMMdd_HHmmss", inv, true, stamp, U},
        {"2026-12-20 07:05:09", "yyyy-MM-dd HH:mm:ss", inv, true, stamp, U},
        {"2026-12-20 07.05.09", "yyyy-MM-dd HH:mm:ss", inv, true, stamp, U},
        {"2026-12-20 07.05.09", "yyyy-MM-dd HH:mm:ss", idn, true, stamp, U},
        {"2026-12-20 07:05:09", "yyyy-MM-dd HH:mm:ss", idn, true, stamp, U},
        {"2026-12-20 07:05", "yyyy-MM-dd HH:mm", inv, true, stamp - 9 * s, U},
        {"2026-12-20T07:05:09.1234560Z", "o", inv, true, stamp + 1234560, Z},
        {"2026-12-20T14:05:09.1234560+07:00", "o", inv, true, stamp + 1234560, Z},
        {"2026-12-20T07:05:09.1234560", "o", inv, true, stamp + 1234560, U},
        {"2026-12-20T07:05:09Z", "o", inv, false, 0, U},  // "o" needs all seven digits
        {"Sun, 20 Dec 2026 07:05:09 GMT", "r", inv, true, stamp, Z},
        {"Mon, 20 Dec 2026 07:05:09 GMT", "r", inv, false, 0, U},  // wrong weekday
        {"2026-12-20 07:05:09Z", "u", inv, true, stamp, Z},
        {"2026-2-5", "yyyy-M-d", inv, true, at(2026, 2, 5).ticks(), U},
        {"2026-02-05", "yyyy-M-d", inv, true, at(2026, 2, 5).ticks(), U},
        {"2026-2-5", "yyyy-MM-dd", inv, false, 0, U},
        {"20/12/2026", "dd/MM/yyyy", idn, true, day, U},
        {"20 Des 2026", "dd MMM yyyy", idn, true, day, U},
        {"20 Juni 2026", "dd MMMM yyyy", idn, true, at(2026, 6, 20).ticks(), U},
        {"07:05 PM", "hh:mm tt", inv, true, day + 19 * h + 5 * m, U},  // no date: today's local date
        {"12:00 AM", "hh:mm tt", inv, true, day, U},
        {"26-12-20", "yy-MM-dd", inv, true, day, U},
        {"99-12-20", "yy-MM-dd", inv, true, at(1999, 12, 20).ticks(), U},
        {"2026-02-30", "yyyy-MM-dd", inv, false, 0, U},
        {"2026-12-20 ", "yyyy-MM-dd", inv, false, 0, U},
        {" 2026-12-20", "yyyy-MM-dd", inv, false, 0, U},
        {"2026-12-2", "yyyy-MM-dd", inv, false, 0, U},
        {"2026-12-20 24:00:00", "yyyy-MM-dd HH:mm:ss", inv, false, 0, U},
        {"", "yyyy-MM-dd", inv, false, 0, U},
        {"2026-12-20", "'open", inv, false, 0, U},
        {"2026-12-20", "q", inv, false, 0, U},
    };
    for (const ParseCase& c : cases) {
        auto got = DateFormat::parseExact(c.text, c.pattern, *c.culture);
        ASSERT_EQ(got.has_value(), c.ok) << "\"" << c.text << "\" with " << c.pattern;
        // A refused row holds no value, so the reads below must not run for it.
        if (!c.ok) continue;
        EXPECT_EQ(got->ticks(), c.ticks) << "\"" << c.text << "\" with " << c.pattern;
        EXPECT_EQ(got->kind(), c.kind) << "\"" << c.text << "\" with " << c.pattern;
    }
    // A list of accepted forms tries each in turn.
    auto listed = DateFormat::parseExact("20/12/2026", {"yyyy-MM-dd", "yyyy-M-d", "yyyy/MM/dd", "dd-MM-yyyy", "dd/MM/yyyy"},
                                         Culture::invariant());
    // The first four forms do not fit the text; the fifth, "dd/MM/yyyy", does.
    ASSERT_TRUE(listed.has_value());
    EXPECT_EQ(listed->ticks(), day);
    // The text names no zone, so the kind comes from the caller's argument. Without it the result
    // would be Unspecified, as in the first row of the table.
    EXPECT_EQ(DateFormat::parseExact("2026-12-20", "yyyy-MM-dd", Culture::invariant(), DateZone::AssumeUniversal)->kind(),
              DateKind::Utc);
    EXPECT_EQ(DateFormat::parseExact("2026-12-20", "yyyy-MM-dd", Culture::invariant(), DateZone::AssumeLocal)->kind(),
              DateKind::Local);
}

TEST_F(ClockFixture, ParsesTheUsualStoredForms) {
    // Only the tick count is used, so it serves rows of either kind.
    const int64_t tenUtc = at(2026, 12, 20, 10).ticks();
    struct Case {
        const char* text;
        bool ok;
        int64_t ticks;
        DateKind kind;
    };
    const auto U = DateKind::Unspecified;
    const auto Z = DateKind::Utc;
    // No pattern is given, and unlike parseExact blanks around the text are allowed. Digits past
    // the seventh are cut, not rounded: .123456789 adds 1234567 ticks. 17:00 at +07:00 and 05:30
    // at -04:30 are both 10:00 UTC. An offset of 15 hours, mixed date separators, an hour without
    // minutes and trailing words are refused.
    const Case cases[] = {
        {"2026-12-20T10:00:00Z", true, tenUtc, Z},
        {"2026-12-20T10:00:00.5Z", true, tenUtc + 5000000, Z},
        {"2026-12-20T10:00:00.123456789Z", true, tenUtc + 1234567, Z},
        {"2026-12-20T17:00:00+07:00", true, tenUtc, Z},
        {"2026-12-20T17:00:00+0700", true, tenUtc, Z},
        {"2026-12-20T05:30:00-04:30", true, tenUtc, Z},
        {"2026-12-20T10:00Z", true, tenUtc, Z},
        {"2026-12-20 10:00:00", true, tenUtc, U},
        {"2026-12-20 10.00.00", true, tenUtc, U},
        {"  2026-12-20T10:00:00Z \n", true, tenUtc, Z},
        {"2026-12-20", true, at(2026, 12, 20).ticks(), U},
        {"2026/12/20", true, at(2026, 12, 20).ticks(), U},
        {"2026-1-2", true, at(2026, 1, 2).ticks(), U},
        {"Sun, 20 Dec 2026 10:00:00 GMT", true, tenUtc, Z},
        {"2026-12-20T10:00:00+15:00", false, 0, U},
        {"2026-12-20T25:00:00Z", false, 0, U},
        {"2026-13-01", false, 0, U},
        {"2026-12/20", false, 0, U},
        {"20-12-2026", false, 0, U},
        {"2026-12-20T10", false, 0, U},
        {"2026-12-20T10:00:00 junk", false, 0, U},
        {"", false, 0, U},
        {"tomorrow", false, 0, U},
    };
    for (const Case& c : cases) {
        auto got = DateFormat::parse(c.text, Culture::invariant());
        ASSERT_EQ(got.has_value(), c.ok) << "\"" << c.text << "\"";
        if (!c.ok) continue;
        EXPECT_EQ(got->ticks(), c.ticks) << "\"" << c.text << "\"";
        EXPECT_EQ(got->kind(), c.kind) << "\"" << c.text << "\"";
    }
    // The same text is Unspecified in the table; the argument supplies the kind where the text has
    // no zone.
    EXPECT_EQ(DateFormat::parse("2026-12-20 10:00:00", Culture::invariant(), DateZone::AssumeUniversal)->kind(),
              DateKind::Utc);
}

}  // namespace
