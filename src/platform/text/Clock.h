#pragma once
// Where "now" comes from. Game code asks Clock::current(); tests install a
// TestClock to fix the time and the local zone's offset.

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/text/DateTime.h"
#include "platform/text/TimeSpan.h"

namespace zup {

class Clock {
public:
    virtual ~Clock() = default;

    /// Now in universal time (kind Utc).
    virtual DateTime utcNow() const = 0;
    /// How far local time is ahead of universal time at the given universal instant.
    virtual TimeSpan utcOffsetAt(DateTime utc) const = 0;

    /// Now in local time (kind Local).
    DateTime localNow() const { return toLocal(utcNow()); }
    /// Whole seconds since 1970-01-01 UTC.
    int64_t unixSeconds() const { return utcNow().toUnixSeconds(); }
    /// A UTC or unspecified time as local time; a local time is returned as it is.
    DateTime toLocal(DateTime time) const;
    /// A local or unspecified time as universal time; a UTC time is returned as it is.
    DateTime toUniversal(DateTime time) const;

    /// The process-wide clock (the system clock unless one was installed).
    static std::shared_ptr<Clock> current();
    /// Installs a clock for the whole process; null restores the system clock.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

/// The machine's clock and time zone.
class SystemClock final : public Clock {
public:
    DateTime utcNow() const override;
    TimeSpan utcOffsetAt(DateTime utc) const override;
};

/// A clock that moves only when told to, with a fixed local offset.
class TestClock final : public Clock {
public:
    explicit TestClock(DateTime utc = DateTime(), TimeSpan utcOffset = TimeSpan());

    DateTime utcNow() const override;
    TimeSpan utcOffsetAt(DateTime utc) const override;

    void setUtcNow(DateTime utc);
    void advance(TimeSpan span);
    void setUtcOffset(TimeSpan offset);

private:
    std::atomic<int64_t> ticks_;
    std::atomic<int64_t> offsetTicks_;
};

}  // namespace zup
