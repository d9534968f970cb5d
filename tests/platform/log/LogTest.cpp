/*
 * Logs through the static Log functions and reads the lines back from a LogCapture created
 * beforehand, with the console switched off.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

using namespace zup;

TEST(Log, CaptureKeepsTagsAndLevels) {
    Log::setConsoleEnabled(false);
    LogCapture capture;
    Log::info("[Dyno] mulai");
    Log::warning("[PindahScene] lambat");
    Log::error("[StudioLobi] gagal");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "[Dyno] mulai");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.contains("[StudioLobi]"));
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
}

TEST(Log, ReleaseFilterDropsInfo) {
    Log::setConsoleEnabled(false);
    LogCapture capture;
    Log::applyReleaseFilter();
    Log::info("hidden");
    Log::warning("shown");
    // Restores the level before the checks, so that tests running later in the process do not
    // inherit the filter.
    Log::setMinimumLevel(LogLevel::Info);
    EXPECT_FALSE(capture.contains("hidden"));
    EXPECT_TRUE(capture.contains("shown"));
}

TEST(Log, SinkMayLogFromInsideWithoutDeadlock) {
    Log::setConsoleEnabled(false);
    LogCapture capture;
    int id = Log::addSink([](const LogLine& l) {
        // Without this text check the sink could answer its own line and recurse endlessly.
        if (l.text == "outer") Log::info("inner");
    });
    Log::info("outer");
    Log::removeSink(id);
    EXPECT_TRUE(capture.contains("inner"));
}
