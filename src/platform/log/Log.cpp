/*
 * Sends each log line to stderr, an optional file and a list of registered sinks, all held in one
 * process-wide Router behind a mutex. write() filters and prints under that lock, then calls
 * copies of the sinks after releasing it. LogCapture builds on this: it registers a sink that
 * stores lines in its own State, under a second mutex, for later queries.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace zup {
namespace {

struct Router {
    std::mutex mutex;
    std::vector<std::pair<int, LogSinkFn>> sinks;
    int nextId = 1;
    LogLevel minimum = LogLevel::Info;
    bool console = true;
    std::FILE* file = nullptr;
};

// A function-local static is built on first use, so logging works even from static initialisers
// elsewhere in the program.
Router& router() {
    static Router r;
    return r;
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::info(std::string_view text) { write(LogLevel::Info, text); }
void Log::warning(std::string_view text) { write(LogLevel::Warning, text); }
void Log::error(std::string_view text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, std::string_view text) {
    Router& r = router();
    std::vector<LogSinkFn> sinks;
    LogLine line{level, std::string(text)};
    {
        std::lock_guard lock(r.mutex);
        // Levels compare by enumerator order. A line below the minimum reaches no output at all,
        // so a LogCapture misses it too.
        if (level < r.minimum) return;
        if (r.console) {
            // A string_view need not end in a null character, so %.*s is given the length as well.
            std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "W: " : "E: "),
                         static_cast<int>(text.size()), text.data());
        }
        if (r.file) {
            std::fprintf(r.file, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()), text.data());
            // Flushing per line hands the text to the system at once, so it is not left in the
            // buffer if the process dies.
            std::fflush(r.file);
        }
        sinks.reserve(r.sinks.size());
        for (auto& [id, sink] : r.sinks) sinks.push_back(sink);
    }
    // Sinks run outside the lock so one may log or remove itself.
    for (auto& sink : sinks) sink(line);
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(router().mutex);
    router().minimum = level;
}

LogLevel Log::minimumLevel() {
    std::lock_guard lock(router().mutex);
    return router().minimum;
}

int Log::addSink(LogSinkFn sink) {
    Router& r = router();
    std::lock_guard lock(r.mutex);
    // Ids count up and are not reused, so a stale id does not remove a newer sink.
    int id = r.nextId++;
    r.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    Router& r = router();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.sinks, [id](const auto& s) { return s.first == id; });
}

void Log::setConsoleEnabled(bool enabled) {
    std::lock_guard lock(router().mutex);
    router().console = enabled;
}

bool Log::openFile(const std::string& path) {
    // Opening first means a path that fails leaves the current file in use; mode "a" adds to what
    // the new file already holds.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    std::lock_guard lock(router().mutex);
    if (router().file) std::fclose(router().file);
    router().file = f;
    return true;
}

void Log::closeFile() {
    std::lock_guard lock(router().mutex);
    if (router().file) std::fclose(router().file);
    router().file = nullptr;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(new State) {
    State* s = state_;
    sinkId_ = Log::addSink([s](const LogLine& line) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(sinkId_);
    delete state_;
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    // Lines are searched one by one, so text that spans two of them is not found; an empty text
    // matches as soon as one line is captured.
    for (const auto& l : state_->lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    std::lock_guard lock(state_->mutex);
    int n = 0;
    for (const auto& l : state_->lines) n += l.level == level;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace zup
