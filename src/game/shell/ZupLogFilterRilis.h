#pragma once
// Release builds keep only warnings and errors in the log (our log carries
// no stack traces, so nothing else needs trimming).

namespace zup::game {

class ZupLogFilterRilis {
public:
    /// Switches the filter on; the shell does it at install time in release builds.
    static void Pasang();
    /// Lets every line through again (developer builds, tests).
    static void Lepas();
};

}  // namespace zup::game
