#pragma once
// Real seconds as the shell's timers see them. The frame loop's real clock
// by default; tests put their own clock in so timings can be checked exactly.

#include <functional>

namespace zup::game {

class ShellClock {
public:
    /// Real (unscaled) seconds since start-up.
    static double realSeconds();
    /// Replaces the source of realSeconds(); an empty function restores the frame loop's clock.
    static void setSource(std::function<double()> source);
};

}  // namespace zup::game
