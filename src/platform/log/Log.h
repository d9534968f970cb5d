#pragma once
// The game's log. Lines keep the caller's bracketed feature tag as written
// ("[Dyno] ..."); sinks receive every line at or above the minimum level.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zup {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

using LogSinkFn = std::function<void(const LogLine&)>;

class Log {
public:
    /// @name Writing
    ///@{
    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);
    ///@}

    /// @name Routing
    ///@{
    /// Lines below this level are dropped everywhere (the release filter uses Warning).
    static void setMinimumLevel(LogLevel level);
    static LogLevel minimumLevel();
    /// Release builds: warnings and errors only.
    static void applyReleaseFilter() { setMinimumLevel(LogLevel::Warning); }
    /// Adds a sink; returns an id for removeSink.
    static int addSink(LogSinkFn sink);
    static void removeSink(int id);
    /// The console sink (standard error) is on by default.
    static void setConsoleEnabled(bool enabled);
    /// Appends lines to a file as well; returns false when it cannot be opened.
    static bool openFile(const std::string& path);
    static void closeFile();
    ///@}
};

/// Collects lines while alive; tests assert on them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    /// True when some line contains the text.
    bool contains(std::string_view text) const;
    /// Number of lines of the level.
    int count(LogLevel level) const;
    void clear();

private:
    struct State;
    State* state_;
    int sinkId_;
};

const char* logLevelName(LogLevel level);

}  // namespace zup
