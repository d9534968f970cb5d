/*
 * Keeps one process-wide pair, a server time and the steady-clock moment it was noted, and works
 * out the present server time from both. A mutex guards the pair, so hearing, asking and
 * forgetting may happen on different threads.
 */
#include "platform/http/ServerClock.h"

#include <chrono>
#include <mutex>

#include "platform/http/HttpTypes.h"

namespace zup {
namespace {

struct Heard {
    std::mutex mutex;
    std::optional<std::int64_t> server;
    std::chrono::steady_clock::time_point at;
};

Heard& heardState() {
    static Heard h;
    return h;
}

}  // namespace

void ServerClock::heard(std::int64_t unixSeconds) {
    Heard& h = heardState();
    std::lock_guard lock(h.mutex);
    h.server = unixSeconds;
    h.at = std::chrono::steady_clock::now();
}

bool ServerClock::heard(const HttpResponse& response) {
    // Anyone on the way can write a plain remote answer's Date; daily claims must not go by it.
    if (!httpsOrThisMachine(response.url)) return false;
    const auto date = response.serverDate();
    if (!date) return false;
    // The other overload takes the lock itself, so none may be held here.
    heard(std::chrono::duration_cast<std::chrono::seconds>(date->time_since_epoch()).count());
    return true;
}

std::optional<std::int64_t> ServerClock::nowUnixSeconds() {
    Heard& h = heardState();
    std::lock_guard lock(h.mutex);
    if (!h.server) return std::nullopt;
    // With 1000 heard and 90.7 seconds gone by, the answer is 1090.
    const auto since = std::chrono::steady_clock::now() - h.at;
    return *h.server + std::chrono::duration_cast<std::chrono::seconds>(since).count();
}

void ServerClock::forget() {
    Heard& h = heardState();
    std::lock_guard lock(h.mutex);
    h.server.reset();
}

}  // namespace zup
