#pragma once
// Time source of clients and servers, in seconds; injectable so tests and
// simulations can run on their own time.

#include <chrono>

namespace zup {

class NetClock {
public:
    virtual ~NetClock() = default;
    /// Seconds since an arbitrary start, never going back.
    virtual double now() const = 0;
};

/// The machine's monotonic clock.
class SteadyNetClock : public NetClock {
public:
    double now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    /// A clock shared by everything that is given none.
    static const SteadyNetClock& shared() {
        static SteadyNetClock clock;
        return clock;
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// A clock that moves only when told.
class ManualNetClock : public NetClock {
public:
    double now() const override { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};

}  // namespace zup
