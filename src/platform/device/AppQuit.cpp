/*
 * Keeps a quit count and the latest exit code under one mutex, so any thread may ask or poll.
 */
#include "platform/device/AppQuit.h"

#include <mutex>

namespace zup {

namespace {

std::mutex mutex;
int requests = 0;
int code = 0;

}  // namespace

void AppQuit::request(int exitCode) {
    std::lock_guard lock(mutex);
    ++requests;
    code = exitCode;
}

bool AppQuit::requested() {
    std::lock_guard lock(mutex);
    return requests > 0;
}

int AppQuit::exitCode() {
    std::lock_guard lock(mutex);
    return code;
}

int AppQuit::requestCount() {
    std::lock_guard lock(mutex);
    return requests;
}

void AppQuit::reset() {
    std::lock_guard lock(mutex);
    requests = 0;
    // Zero is also what exitCode gives before the first request.
    code = 0;
}

}  // namespace zup
