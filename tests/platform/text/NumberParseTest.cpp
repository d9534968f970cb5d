/*
 * Checks that text is read as a number only when all of it fits, and that anything else gives an
 * empty optional, not a partial or clamped value. Tables pair each text with its expected
 * optional, so accepted and refused input go through the same comparison. Floating-point cases
 * also vary the culture, the grouping style and whether values that are not finite are allowed.
 */
#include "platform/text/NumberParse.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace zup;

namespace {

struct DoubleCase {
    const char* text;
    const Culture* culture;
    NumberStyle style;
    // Empty means that the text must be refused.
    std::optional<double> expected;
};

TEST(NumberParse, DoublesReadWholeTextOnly) {
    const Culture* inv = &Culture::invariant();
    const Culture* idn = &Culture::indonesian();
    const auto G = NumberStyle::FloatWithGroups;
    const auto F = NumberStyle::Float;
    // Blanks around the number are skipped, but blanks inside it are not. A digit is needed on at
    // least one side of the decimal separator, and an exponent needs digits of its own.
    const DoubleCase cases[] = {
        {"1.5", inv, G, 1.5},
        {"  -2.25\t", inv, G, -2.25},
        {"+3", inv, G, 3.0},
        {"1e3", inv, G, 1000.0},
        {"1.5E-2", inv, G, 0.015},
        {".5", inv, G, 0.5},
        {"5.", inv, G, 5.0},
        {"1,234.5", inv, G, 1234.5},
        {"1,234.5", inv, F, std::nullopt},  // groups need the grouping style
        {"1.234,5", idn, G, 1234.5},
        {"0,015", idn, F, 0.015},
        {"1.5", idn, F, std::nullopt},  // '.' is not the decimal separator there
        {"1e400", inv, G, std::nullopt},  // overflow counts as infinite
        {"1e-400", inv, G, 0.0},          // underflow reads as zero
        {"", inv, G, std::nullopt},
        {"   ", inv, G, std::nullopt},
        {"-", inv, G, std::nullopt},
        {".", inv, G, std::nullopt},
        {"1.5x", inv, G, std::nullopt},
        {"1.5 2", inv, G, std::nullopt},
        {"1e", inv, G, std::nullopt},
        {"1e+", inv, G, std::nullopt},
        {"0x10", inv, G, std::nullopt},
        {",5", inv, G, std::nullopt},
        {"1,", inv, G, std::nullopt},
        {"--1", inv, G, std::nullopt},
        {"NaN", inv, G, std::nullopt},
        {"Infinity", inv, G, std::nullopt},
        {"-Infinity", inv, G, std::nullopt},
        {"inf", inv, G, std::nullopt},
        {"nan", inv, G, std::nullopt},
    };
    for (const DoubleCase& c : cases) {
        std::optional<double> got = NumberParse::parseDouble(c.text, *c.culture, c.style);
        // Comparing the optionals checks presence and value in one step. The values must be
        // exactly equal, so "1.5E-2" has to give the double nearest to 0.015.
        EXPECT_EQ(got, c.expected) << "\"" << c.text << "\" in '" << c.culture->name << "'";
    }
}

TEST(NumberParse, NonFiniteOnlyWhenAsked) {
    const Culture& inv = Culture::invariant();
    const auto accept = NonFinite::Accept;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberParse::parseDouble("Infinity", inv, NumberStyle::Float, accept), inf);
    EXPECT_EQ(NumberParse::parseDouble(" -infinity ", inv, NumberStyle::Float, accept), -inf);
    EXPECT_EQ(NumberParse::parseDouble("1e400", inv, NumberStyle::Float, accept), inf);
    auto nan = NumberParse::parseDouble("NaN", inv, NumberStyle::Float, accept);
    // NaN is not equal to itself, so it cannot be compared like the infinities above and needs
    // isnan.
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the limit applied is that
    // of the result type.
    EXPECT_FALSE(NumberParse::parseFloat("1e39", inv).has_value());
    EXPECT_EQ(NumberParse::parseFloat("1e39", inv, NumberStyle::Float, accept), std::numeric_limits<float>::infinity());
}

// Reading to double and then narrowing can round twice and end on a neighbouring float.
TEST(NumberParse, FloatsRoundOnceFromTheText) {
    const Culture& inv = Culture::invariant();
    // The shortest round-trip texts of floats read back bit for bit.
    for (float f : {0.1f, 1.0f / 3.0f, 16777216.0f, 3.4028235e38f, 1.4e-45f, -2.675f}) {
        char buf[32];
        // Nine significant digits are enough to tell any two floats apart, so an exact match is
        // required, even for the smallest subnormal value.
        std::snprintf(buf, sizeof buf, "%.9g", double(f));
        EXPECT_EQ(NumberParse::parseFloat(buf, inv), f) << buf;
    }
    EXPECT_EQ(NumberParse::parseFloat("0,25", Culture::indonesian()), 0.25f);
}

TEST(NumberParse, Integers) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // The limits of int64_t are accepted and the numbers one beyond them refused. Grouping commas
    // and a decimal part are refused too, even in "1.0".
    const Case cases[] = {
        {"0", 0},
        {" 42 ", 42},
        {"-17", -17},
        {"+8", 8},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberParse::parseInt64(c.text), c.expected) << "\"" << c.text << "\"";
    }
    EXPECT_EQ(NumberParse::parseInt32("2147483647"), 2147483647);
    EXPECT_EQ(NumberParse::parseInt32("-2147483648"), INT32_MIN);
    // This fits 64 bits, so it must be refused and not cut down to 32.
    EXPECT_FALSE(NumberParse::parseInt32("2147483648").has_value());
}

}  // namespace
