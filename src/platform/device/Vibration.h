#pragma once
// Stand-in for the phone's vibration motor: calls are recorded for tests and
// for a later platform back end.

#include <chrono>
#include <optional>
#include <vector>

namespace zup {

struct VibrationCall {
    /// None for the platform's default pulse.
    std::optional<std::chrono::milliseconds> duration;
};

class Vibration {
public:
    /// One default pulse.
    static void vibrate();
    /// A pulse of the given length; negative lengths are refused with a "[Device]" line.
    static void vibrate(std::chrono::milliseconds duration);
    /// Every call since the last reset, oldest first.
    static std::vector<VibrationCall> calls();
    static void reset();
};

}  // namespace zup
