/*
 * Runs parseHttpDate over a table of dates paired with their Unix seconds, then over a table of
 * near misses that must give an empty result. The first test also reads a date through
 * HttpResponse::serverDate, which is empty for a response without headers.
 */
#include <gtest/gtest.h>

#include "platform/http/HttpTypes.h"

using namespace zup;

// Expected seconds from python3 calendar.timegm(time.strptime(s, "%a, %d %b %Y %H:%M:%S GMT")).
TEST(HttpDate, FixedFormParsesToUnixTime) {
    struct Case {
        const char* text;
        long long unixSeconds;
    };
    const Case cases[] = {
        {"Sat, 26 Dec 2026 11:00:00 GMT", 1798282800},
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
    };
    for (const auto& c : cases) {
        auto t = parseHttpDate(c.text);
        // Has to be fatal: the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(t->time_since_epoch()).count(), c.unixSeconds);
    }
    HttpResponse r;
    r.headers = {{"date", "Sun, 06 Nov 1994 08:49:37 GMT"}};
    ASSERT_TRUE(r.serverDate().has_value());
    EXPECT_FALSE(HttpResponse{}.serverDate().has_value());
}

TEST(HttpDate, OtherTextIsRefused) {
    // Several entries change one detail of "Sun, 06 Nov 1994 08:49:37 GMT", which the test above
    // accepts, so a refusal points at that detail.
    const char* cases[] = {
        "",
        "Sunday, 06-Nov-94 08:49:37 GMT",   // obsolete form
        "Sun Nov  6 08:49:37 1994",         // asctime form
        "Sun, 06 Nov 1994 08:49:37 UTC",
        "Sun, 6 Nov 1994 08:49:37 GMT",
        "Fri, 29 Feb 2023 00:00:00 GMT",    // no such day
        "Sun, 06 Nov 1994 24:00:00 GMT",
        "Sun, 06 Nov 1994 08:60:00 GMT",
        "Sun, 06 Foo 1994 08:49:37 GMT",
        "Mon, 06 Nov 1994 08:49:37 GMT",    // weekday does not match
        "Sun, 06 Nov 1994 08:49:37 GMT ",
        "Sun, 0x Nov 1994 08:49:37 GMT",
    };
    for (const char* text : cases) EXPECT_FALSE(parseHttpDate(text).has_value()) << text;
}
