// The cloud server's console: a few lines a minute per feature tag, the rest
// counted and the count written.
#include "cloud/LogThrottle.h"

#include <gtest/gtest.h>

using namespace zup;
using namespace zup::cloud;
using namespace std::chrono_literals;

TEST(LogThrottle, EachTagGetsItsLinesAMinuteAndTheRestAreCounted) {
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> written;
    LogThrottle throttle(3, [&](const LogLine& l) { written.push_back(l.text); }, [&] { return now; });
    for (int i = 0; i < 10; ++i) throttle.take({LogLevel::Warning, "[CloudStore] bad " + std::to_string(i)});
    throttle.take({LogLevel::Info, "[CloudHttp] closed 1"});
    throttle.take({LogLevel::Info, "untagged"});
    const std::vector<std::string> first = {"[CloudStore] bad 0", "[CloudStore] bad 1", "[CloudStore] bad 2",
                                            "[CloudHttp] closed 1", "untagged"};
    EXPECT_EQ(written, first);

    // A minute on, the count comes first, then the tag has its lines again.
    now += 61s;
    written.clear();
    throttle.take({LogLevel::Warning, "[CloudStore] bad 10"});
    EXPECT_EQ(written, (std::vector<std::string>{"[CloudStore] 7 more line(s) like these not written",
                                                 "[CloudStore] bad 10"}));
    // What is held when the server stops is counted too.
    for (int i = 0; i < 5; ++i) throttle.take({LogLevel::Warning, "[CloudStore] again"});
    written.clear();
    throttle.flush();
    EXPECT_EQ(written, (std::vector<std::string>{"[CloudStore] 3 more line(s) like these not written"}));
}
