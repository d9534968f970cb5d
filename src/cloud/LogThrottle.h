#pragma once
// The cloud server's console. Senders decide how often the store logs (a
// malformed body, a refused call, a cut connection), so each feature tag
// ("[CloudStore]") gets a number of lines a minute; the rest are counted,
// and the count is written with the tag's next line after the minute, or at
// flush().
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/log/Log.h"

namespace zup::cloud {

class LogThrottle {
public:
    using Write = std::function<void(const LogLine&)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// write: where the lines that pass go; clock: none for the steady clock.
    LogThrottle(int linesPerMinute, Write write, Clock clock = {});

    /// Writes the line, or counts it when its tag has had its lines this minute.
    void take(const LogLine& line);
    /// Writes the counts of lines not written yet.
    void flush();

private:
    struct Tag {
        std::chrono::steady_clock::time_point since;
        int written = 0;
        long long held = 0;
    };
    void writeHeld(const std::string& tag, Tag& t);

    int linesPerMinute_;
    Write write_;
    Clock clock_;
    std::mutex mutex_;
    /// By tag; tags are the code's own, so few.
    std::map<std::string, Tag> tags_;
};

/// Writes a line to standard error as the game's console does.
void writeToConsole(const LogLine& line);

}  // namespace zup::cloud
