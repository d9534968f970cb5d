#pragma once
// Hooks the platform's per-frame work into the frame loop: main-thread
// callbacks (phone services, web requests, worker results), quit requests,
// scripted input, the input frame, tweens.

#include <string>

namespace zup {

class InputScript;

struct RuntimeOptions {
    /// A scripted input file fed through the same path the window uses; empty for none.
    std::string inputScript;
};

class PlatformRuntime {
public:
    /// Installs the hooks (again after FrameLoop::reset). False, logged, when
    /// the input script cannot be read or parsed; nothing is installed then.
    static bool install(const RuntimeOptions& options = {});
    /// The running input script, or null.
    static InputScript* script();
    /// True once a script was given and has run to its end.
    static bool scriptFinished();
};

}  // namespace zup
