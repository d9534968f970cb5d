/*
 * Supplies the time and converts between universal and local time through one replaceable
 * process-wide clock. The conversions rest on `utcOffsetAt` alone, so they follow whichever clock
 * they are called on.
 */
#include "platform/text/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace zup {

namespace {

std::mutex& clockMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Clock>& clockSlot() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

DateTime Clock::toLocal(DateTime time) const {
    if (time.kind() == DateKind::Local) return time;
    return (time + utcOffsetAt(time)).withKind(DateKind::Local);
}

DateTime Clock::toUniversal(DateTime time) const {
    if (time.kind() == DateKind::Utc) return time;
    // The offset belongs to a universal instant; first guess it from the local reading.
    TimeSpan guess = utcOffsetAt(time.withKind(DateKind::Utc));
    // Looks the offset up again at the guessed instant. If a zone goes from +1 to +2 at 01:00 UTC,
    // local 01:30 first guesses +2, lands on 23:30 UTC, finds +1 there and ends at 00:30 UTC.
    TimeSpan offset = utcOffsetAt((time - guess).withKind(DateKind::Utc));
    return (time - offset).withKind(DateKind::Utc);
}

std::shared_ptr<Clock> Clock::current() {
    std::lock_guard<std::mutex> lock(clockMutex());
    // Returns a shared copy, so a caller's clock stays alive even if another is installed
    // meanwhile.
    return clockSlot();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock) {
    std::lock_guard<std::mutex> lock(clockMutex());
    clockSlot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

DateTime SystemClock::utcNow() const {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 nanoseconds: 1.5 seconds make 15,000,000 ticks.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime::fromTicks(DateTime::kUnixEpochTicks + ticks, DateKind::Utc).value_or(DateTime());
}

TimeSpan SystemClock::utcOffsetAt(DateTime utc) const {
    std::time_t seconds = std::time_t(utc.toUnixSeconds());
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return TimeSpan();
    // `tm_gmtoff` is in seconds east of UTC, 25200 for +7 hours, and includes daylight saving at
    // that instant.
    return TimeSpan::fromParts(0, 0, 0, local.tm_gmtoff);
}

TestClock::TestClock(DateTime utc, TimeSpan utcOffset) : ticks_(utc.ticks()), offsetTicks_(utcOffset.ticks()) {}

DateTime TestClock::utcNow() const {
    return DateTime::fromTicks(ticks_.load(), DateKind::Utc).value_or(DateTime());
}

TimeSpan TestClock::utcOffsetAt(DateTime) const { return TimeSpan(offsetTicks_.load()); }

void TestClock::setUtcNow(DateTime utc) { ticks_.store(utc.ticks()); }

void TestClock::advance(TimeSpan span) { ticks_.store((utcNow() + span).ticks()); }

void TestClock::setUtcOffset(TimeSpan offset) { offsetTicks_.store(offset.ticks()); }

}  // namespace zup
