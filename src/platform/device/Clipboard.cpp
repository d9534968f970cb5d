/*
 * Holds the current text and a log of writes behind one mutex, handing out copies so callers keep
 * no reference into it.
 */
#include "platform/device/Clipboard.h"

#include <mutex>

namespace zup {

namespace {

std::mutex mutex;
std::string current;
std::vector<std::string> recorded;

}  // namespace

void Clipboard::setText(std::string text) {
    std::lock_guard lock(mutex);
    // Copied first, because the next line moves the text away.
    recorded.push_back(text);
    current = std::move(text);
}

std::string Clipboard::text() {
    std::lock_guard lock(mutex);
    return current;
}

std::vector<std::string> Clipboard::writes() {
    std::lock_guard lock(mutex);
    return recorded;
}

void Clipboard::reset() {
    std::lock_guard lock(mutex);
    current.clear();
    recorded.clear();
}

}  // namespace zup
