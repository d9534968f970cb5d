#pragma once
// The engine's current graphics quality level: one number (0 the lowest) with a
// name, written by the graphics menu or a run's setting and read by whatever
// sizes its work by quality.
#include <string>

namespace zup {

class QualityLevel {
public:
    static constexpr int kLevels = 6;
    static constexpr int kDefault = 2;
    /// The current level, 0 .. kLevels - 1.
    static int current();
    /// Clamped into 0 .. kLevels - 1.
    static void set(int level);
    /// The level's name ("Very Low" .. "Ultra"); "Unknown" outside the range.
    static std::string name(int level);
    static std::string currentName() { return name(current()); }
};

}  // namespace zup
