/*
 * Appends accepted vibrations to a process-wide list under a mutex, so calls from several threads
 * are kept in the order they take the lock.
 */
#include "platform/device/Vibration.h"

#include <mutex>

#include "platform/log/Log.h"

namespace zup {

namespace {

std::mutex mutex;
std::vector<VibrationCall> recorded;

}  // namespace

void Vibration::vibrate() {
    std::lock_guard lock(mutex);
    recorded.push_back({std::nullopt});
}

void Vibration::vibrate(std::chrono::milliseconds duration) {
    // Zero passes and is recorded as a length of 0 ms, distinct from the default pulse, which has
    // none.
    if (duration.count() < 0) {
        Log::warning("[Device] vibration of negative length refused");
        return;
    }
    std::lock_guard lock(mutex);
    recorded.push_back({duration});
}

std::vector<VibrationCall> Vibration::calls() {
    std::lock_guard lock(mutex);
    return recorded;
}

void Vibration::reset() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

}  // namespace zup
