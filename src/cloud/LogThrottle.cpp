/*
 * Passes log lines on to a writer up to a set number per tag and minute, and counts the rest until
 * the tag's next line after that minute or a flush. One mutex guards the counts and stays locked
 * while the writer runs, so a writer must not call back into take() or flush() on the same object.
 */
#include "cloud/LogThrottle.h"

#include <cstdio>

namespace zup::cloud {

namespace {

// "[CloudStore] refused" gives "[CloudStore]"; text without a leading bracketed tag gives an empty
// one, so all untagged lines share one allowance.
std::string tagOf(const std::string& text) {
    const std::size_t end = text.find(']');
    return text.starts_with('[') && end != std::string::npos ? text.substr(0, end + 1) : std::string();
}

}  // namespace

LogThrottle::LogThrottle(int linesPerMinute, Write write, Clock clock)
    : linesPerMinute_(linesPerMinute),
      write_(std::move(write)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); })) {}

void LogThrottle::writeHeld(const std::string& tag, Tag& t) {
    if (t.held == 0) return;
    write_({LogLevel::Warning, (tag.empty() ? std::string() : tag + " ") + std::to_string(t.held) +
                                   " more line(s) like these not written"});
    t.held = 0;
}

void LogThrottle::take(const LogLine& line) {
    const std::string tag = tagOf(line.text);
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto [it, added] = tags_.try_emplace(tag, Tag{now});
    Tag& t = it->second;
    // The minute runs from the tag's own first line. With 2 lines allowed, lines at 0, 10, 20 and
    // 61 seconds give two written and one held, then the held count and the fourth line.
    if (now - t.since >= std::chrono::minutes(1)) {
        writeHeld(tag, t);
        t.since = now;
        t.written = 0;
    }
    if (t.written < linesPerMinute_) {
        ++t.written;
        write_(line);
    } else {
        ++t.held;
    }
}

void LogThrottle::flush() {
    std::lock_guard lock(mutex_);
    for (auto& [tag, t] : tags_) writeHeld(tag, t);
}

void writeToConsole(const LogLine& line) {
    const char* level = line.level == LogLevel::Info ? "" : (line.level == LogLevel::Warning ? "W: " : "E: ");
    std::fprintf(stderr, "%s%s\n", level, line.text.c_str());
}

}  // namespace zup::cloud
