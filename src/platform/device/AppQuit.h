#pragma once
// Stand-in for quitting the app: the request is recorded and the frame loop
// reads it to end the run.

namespace zup {

class AppQuit {
public:
    /// Asks the app to quit with the exit code (the last request's code wins).
    static void request(int exitCode = 0);
    /// True once a quit was requested.
    static bool requested();
    static int exitCode();
    /// Requests since the last reset.
    static int requestCount();
    static void reset();
};

}  // namespace zup
