/*
 * Exercises replacements for platform services that record requests so a test can read them back.
 * Links are filtered before being recorded, while vibration, clipboard and quit requests go
 * straight to their records. The records are static, so each section resets its service before
 * using it.
 */
#include <gtest/gtest.h>

#include "platform/device/AppQuit.h"
#include "platform/device/Clipboard.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/Vibration.h"
#include "platform/log/Log.h"

using namespace zup;
using namespace std::chrono_literals;

TEST(LinkOpener, OnlyWebLinksWithAHostOpen) {
    Log::setConsoleEnabled(false);
    LinkOpener::reset();
    struct Case {
        const char* url;
        bool opens;
    };
    // Opening needs an http or https scheme in either letter case and a non-empty host. User and
    // port parts are accepted, but a port alone is no host. Spaces and line breaks are refused
    // anywhere, even in front.
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://Example.com", true},
        {"https://user@host:8080/x", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://:80/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"market://details?id=x", false},
        {"ftp://example.com", false},
        {"example.com", false},
        {"", false},
        {" https://example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nSet-Cookie: x", false},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // A new capture for each row keeps an earlier refusal from satisfying a later check.
        LogCapture capture;
        EXPECT_EQ(LinkOpener::open(c.url), c.opens) << c.url;
        EXPECT_EQ(capture.contains("[Device] link refused"), !c.opens) << c.url;
        if (c.opens) expected.push_back(c.url);
    }
    EXPECT_EQ(LinkOpener::opened(), expected);
    LinkOpener::reset();
    EXPECT_TRUE(LinkOpener::opened().empty());
}

TEST(StandIns, RecordTheirCalls) {
    Log::setConsoleEnabled(false);
    Vibration::reset();
    Vibration::vibrate();
    Vibration::vibrate(120ms);
    Vibration::vibrate(-5ms);
    auto calls = Vibration::calls();
    // The negative duration leaves no record, so three calls give two entries. ASSERT stops here
    // on a wrong count, before the entries are indexed.
    ASSERT_EQ(calls.size(), 2u);
    // A call without an argument is recorded as having no duration, not as zero.
    EXPECT_FALSE(calls[0].duration.has_value());
    EXPECT_EQ(calls[1].duration, 120ms);
    Vibration::reset();
    EXPECT_TRUE(Vibration::calls().empty());

    Clipboard::reset();
    EXPECT_EQ(Clipboard::text(), "");
    Clipboard::setText("KODE-123");
    Clipboard::setText("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Clipboard::text(), "\xC3\xA9t\xC3\xA9");
    // text() gives the latest value, while writes() keeps the whole history in order.
    EXPECT_EQ(Clipboard::writes(), (std::vector<std::string>{"KODE-123", "\xC3\xA9t\xC3\xA9"}));
    Clipboard::reset();

    AppQuit::reset();
    EXPECT_FALSE(AppQuit::requested());
    AppQuit::request();
    AppQuit::request(3);
    EXPECT_TRUE(AppQuit::requested());
    // The later request replaces the exit code, and both are counted.
    EXPECT_EQ(AppQuit::exitCode(), 3);
    EXPECT_EQ(AppQuit::requestCount(), 2);
    AppQuit::reset();
    EXPECT_FALSE(AppQuit::requested());
}
