#pragma once
// The clock of the game's own servers, as last heard in a "Date" header this
// run. Daily rewards go by it where the device clock could be moved forward;
// it is not kept across runs, so a game that never reaches a server goes by
// the device alone.

#include <cstdint>
#include <optional>

namespace zup {

struct HttpResponse;

class ServerClock {
public:
    /// Notes a server's time in Unix seconds, heard now.
    static void heard(std::int64_t unixSeconds);
    /// Notes the response's "Date" when it has one that reads and the response came over https
    /// or from this machine (httpsOrThisMachine on its url); false otherwise.
    static bool heard(const HttpResponse& response);
    /// The last time heard moved on by the time since (a steady clock); none before any.
    static std::optional<std::int64_t> nowUnixSeconds();
    /// Forgets what was heard (tests, a new run).
    static void forget();
};

}  // namespace zup
