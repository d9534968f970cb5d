#pragma once
// Runs the game: sets up folders, log and preferences, runs the frame loop
// until the frame budget ends or a quit is asked for, then shuts down
// cleanly (saving the preference store).

#include "app/CommandLine.h"

#include <memory>

namespace zup {

class Display;
class UiCheckSeries;

class App {
public:
    explicit App(CommandLine options) : options_(std::move(options)) {}
    /// The process exit code: 0 after a clean quit.
    int run();
    /// Asks the running app to quit at the end of the current frame (signal safe).
    static void requestQuit();

private:
    std::shared_ptr<UiCheckSeries> watchMarks(Display& display);
    CommandLine options_;
};

}  // namespace zup
