/*
 * Checks TextFormat::format, which replaces numbered items in a pattern with its arguments, using
 * number formats, padding and a culture's separators. The culture is either passed first or taken
 * from a process-wide current one. Malformed items stay in the output as text and log a warning.
 */
#include "platform/text/TextFormat.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace zup;

namespace {

TEST(TextFormat, FillsItemsWithFormatsAndAlignment) {
    const Culture& inv = Culture::invariant();
    const Culture& idn = Culture::indonesian();
    EXPECT_EQ(TextFormat::format(idn, "Rp {0:N0}", 1500000), "Rp 1.500.000");
    EXPECT_EQ(TextFormat::format(inv, "[EconomyManager] +{0:N0} | Total: {1:N0}", 2500, int64_t(1234567)),
              "[EconomyManager] +2,500 | Total: 1,234,567");
    EXPECT_EQ(TextFormat::format(inv, "{0:00}:{1:00}.{2:00}", 3, 7, 5), "03:07.05");
    EXPECT_EQ(TextFormat::format(inv, "{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
    EXPECT_EQ(TextFormat::format(inv, "{0:F1} km", 12.345), "12.3 km");
    EXPECT_EQ(TextFormat::format(idn, "{0:F1} km", 12.345), "12,3 km");
    EXPECT_EQ(TextFormat::format(inv, "{0}W/{1}L ({2:F0}%)", 3, 1, 75.5), "3W/1L (76%)");
    EXPECT_EQ(TextFormat::format(inv, "{0}h {1:00}j {2:00}m", 2, 5, 30), "2h 05j 30m");
    EXPECT_EQ(TextFormat::format(inv, "{0} {0} {1}", "a", "b"), "a a b");
    // The double sum is really 0.30000000000000004, so the default output uses fewer digits than
    // an exact round trip needs.
    EXPECT_EQ(TextFormat::format(inv, "{0}|{1}|{2}|{3}", 0.1 + 0.2, 0.1f, true, 'x'), "0.3|0.1|True|x");
    EXPECT_EQ(TextFormat::format(inv, "{0:N0}", std::string("teks")), "teks");  // formats apply to numbers
    EXPECT_EQ(TextFormat::format(inv, "{0,-8}|", "ab"), "ab      |");
    EXPECT_EQ(TextFormat::format(inv, "{0,5}|", 42), "   42|");
    // The number format comes first and padding second: 7 becomes "07", then a negative width
    // fills it on the right to four units.
    EXPECT_EQ(TextFormat::format(inv, "{0,-4:D2}|", 7), "07  |");
    EXPECT_EQ(TextFormat::format(inv, "{0,3}|", "\xC3\xA9"), "  \xC3\xA9|");  // pads by UTF-16 units
    EXPECT_EQ(TextFormat::format(inv, "{0,2}|", "long"), "long|");
    EXPECT_EQ(TextFormat::format(inv, "{{0}} = {0}", 1), "{0} = 1");
    EXPECT_EQ(TextFormat::format(inv, "{ 0 , 3 }", 1), "  1");
    EXPECT_EQ(TextFormat::format(inv, "no items"), "no items");
    EXPECT_EQ(TextFormat::format(inv, "#{0:X2}{1:X2}{2:X2}", 255, 128, 0), "#FF8000");
    // Negative numbers print as two's complement in the width of their own type, so an int16_t
    // must not be widened to int first.
    EXPECT_EQ(TextFormat::format(inv, "{0:X}|{1:x4}", -1, int16_t(-1)), "FFFFFFFF|ffff");
}

TEST(TextFormat, CurrentCultureByDefault) {
    // A copy is held by value, since the current culture is shared by the whole process and must
    // be put back for other tests.
    Culture saved = Culture::current();
    Culture::setCurrent(Culture::indonesian());
    EXPECT_EQ(TextFormat::format("Saldo kurang! Butuh {0:N0} coin", 25000), "Saldo kurang! Butuh 25.000 coin");
    Culture::setCurrent(saved);
    // This also relies on the starting culture grouping digits with commas.
    EXPECT_EQ(TextFormat::format("Saldo kurang! Butuh {0:N0} coin", 25000), "Saldo kurang! Butuh 25,000 coin");
}

TEST(TextFormat, MalformedPatternsWarnAndKeepText) {
    Log::setConsoleEnabled(false);
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // One bad item does not stop the rest: in the first and third rows "{0}" is still filled.
    const Case cases[] = {
        {"{1} and {0}", "{1} and a"},  // no argument 1
        {"open {0", "open {0"},
        {"a}b {0}", "a}b a"},
        {"{x}", "{x}"},
        {"{0,}", "{0,}"},
        {"{0:N0", "{0:N0"},
        {"{}", "{}"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each pattern keeps one pattern's warnings from counting for the
        // next.
        LogCapture capture;
        EXPECT_EQ(TextFormat::format(Culture::invariant(), c.pattern, "a"), c.expected) << c.pattern;
        EXPECT_GE(capture.count(LogLevel::Warning), 1) << c.pattern;
    }
}

}  // namespace
