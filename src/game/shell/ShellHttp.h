#pragma once
// The game's HTTP client. Its answers arrive when pump() runs: the app pumps
// it every frame, and the shell's routines pump it while they wait so they
// also work where no loop hook is installed (tests).

#include "platform/http/HttpClient.h"

namespace zup::game {

class ShellHttp {
public:
    static HttpClient& client();
    /// Delivers finished requests (main thread).
    static int pump();
};

}  // namespace zup::game
