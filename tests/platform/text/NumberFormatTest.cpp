/*
 * Checks how numbers become text, comparing exact strings for each pair of value and format.
 * Tables hold the same case in the invariant and Indonesian cultures, which shows that the
 * separators change while the digits stay. Doubles, floats and integers have separate tests
 * because the type of the value decides how many digits are kept before the format is applied. The
 * last tests cover money, the current culture, and the fallback for values and formats that cannot
 * be used as asked.
 */
#include "platform/text/NumberFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace zup;

namespace {

const Culture& inv() { return Culture::invariant(); }
const Culture& idn() { return Culture::indonesian(); }
const Culture& us() { return Culture::englishUnitedStates(); }

// One value and format with the text expected in each culture. An empty format gives the same
// result as "G".
struct DoubleCase {
    double value;
    const char* format;
    const char* invariant;
    const char* indonesian;
};

// Expected texts are the runtime's documented behaviour worked out by hand:
// take the double to 15 significant digits (exact binary value from Python's
// Decimal(x), then '%.14e'), then round half away from zero at the format's
// last digit. Python's own formatting rounds the exact value half to even and
// would differ on 2.675, 1.005, 0.125 and 0.25.
const DoubleCase kDoubleCases[] = {
    {1234567.891, "N0", "1,234,568", "1.234.568"},
    {1234567.891, "N2", "1,234,567.89", "1.234.567,89"},
    {1234567.891, "N", "1,234,567.89", "1.234.567,89"},
    {1234567.891, "F1", "1234567.9", "1234567,9"},
    {999.5, "N0", "1,000", "1.000"},
    {2.675, "F2", "2.68", "2,68"},  // exact value 2.67499999..., 15 digits 2.67500000000000
    {1.005, "F2", "1.01", "1,01"},  // exact value 1.00499999..., 15 digits 1.00500000000000
    {0.125, "F2", "0.13", "0,13"},  // an exact tie goes away from zero
    {0.5, "F0", "1", "1"},
    {1.5, "F0", "2", "2"},
    {2.5, "F0", "3", "3"},
    {-2.5, "F0", "-3", "-3"},
    {-0.4, "F0", "0", "0"},      // rounds to zero: no sign
    {-0.001, "N2", "0.00", "0,00"},
    {-0.0, "F1", "0.0", "0,0"},
    {-1234.5, "N1", "-1,234.5", "-1.234,5"},
    {123456789012345678.0, "F0", "123456789012346000", "123456789012346000"},  // 15 digits, then zeros
    {0.1, "F20", "0.10000000000000000000", "0,10000000000000000000"},
    {0.0001234, "F6", "0.000123", "0,000123"},
    {0.0000004, "F6", "0.000000", "0,000000"},
    {0.0000005, "F6", "0.000001", "0,000001"},
    // "G" (and "{0}") keeps 15 digits; scientific below 1E-04 and from 1E+15.
    {0.1 + 0.2, "G", "0.3", "0,3"},
    {0.1 + 0.2, "", "0.3", "0,3"},
    {-1.5, "G", "-1.5", "-1,5"},
    {0.0001, "G", "0.0001", "0,0001"},
    {0.00001, "G", "1E-05", "1E-05"},
    {1e15, "G", "1E+15", "1E+15"},
    {123456789012345.0, "G", "123456789012345", "123456789012345"},
    {1.0 / 3.0, "G", "0.333333333333333", "0,333333333333333"},
    {1234.5678, "G6", "1234.57", "1234,57"},
    {1234.5678, "G2", "1.2E+03", "1,2E+03"},
    {1234.5678, "g2", "1.2e+03", "1,2e+03"},
    {0.1, "G17", "0.10000000000000001", "0,10000000000000001"},
    // "R": 15 digits when they read back, otherwise 17.
    {0.1, "R", "0.1", "0,1"},
    {0.1 + 0.2, "R", "0.30000000000000004", "0,30000000000000004"},
    {1e16, "R", "1E+16", "1E+16"},
    {1e16 + 2, "R", "10000000000000002", "10000000000000002"},
    {-123456789.123, "R", "-123456789.123", "-123456789,123"},
    // Percent: the value times 100; invariant puts a space before the sign.
    {0.756, "P0", "76 %", "76%"},
    {0.12345, "P1", "12.3 %", "12,3%"},
    {0.125, "P0", "13 %", "13%"},
    {-0.5, "P0", "-50 %", "-50%"},
    {12.5, "P", "1,250.00 %", "1.250,00%"},
    // Custom formats.
    {3.14159, "0.#", "3.1", "3,1"},
    {3.14159, "0.##", "3.14", "3,14"},
    {3.14159, "0.###", "3.142", "3,142"},
    {3.14159, "0.####", "3.1416", "3,1416"},
    {3.14159, "0.#####", "3.14159", "3,14159"},
    {2.0, "0.##", "2", "2"},
    {0.05, "0.#", "0.1", "0,1"},  // 0.0500000000000000027..., tie at 15 digits
    {0.25, "0.0", "0.3", "0,3"},
    {0.04, "0.#", "0", "0"},
    {-0.04, "0.#", "0", "0"},
    {-0.06, "0.#", "-0.1", "-0,1"},
    {12345.678, "#,0", "12,346", "12.346"},
    {12345.678, "#,0.00", "12,345.68", "12.345,68"},
    {12345.678, "#,##0.#", "12,345.7", "12.345,7"},
    {-12345.678, "#,0", "-12,346", "-12.346"},
    {1234.0, "00-00", "12-34", "12-34"},
    {123456.0, "00-00", "1234-56", "1234-56"},
    {7.0, "00", "07", "07"},
    {-7.0, "00", "-07", "-07"},
    {123.0, "00", "123", "123"},
    {5.3, "00.00", "05.30", "05,30"},
    {0.5, "#.##", ".5", ",5"},
    {0.0, "#", "", ""},
    {1234567890.0, "0,,", "1235", "1235"},  // commas before the point divide by 1000 each
    {0.256, "0%", "26%", "26%"},
    {5.0, "0' km'", "5 km", "5 km"},
    {5.0, "\\#0", "#5", "#5"},
    {3.7, "1", "1", "1"},  // no placeholder: the literal only
    {4.5, "0", "5", "5"},
    // Sections: positive; negative; zero. A value rounding to zero takes the zero section.
    {2.5, "+0.0;-0.0;0", "+2.5", "+2,5"},
    {-2.5, "+0.0;-0.0;0", "-2.5", "-2,5"},
    {0.0, "+0.0;-0.0;0", "0", "0"},
    {0.04, "+0.0;-0.0;0", "0", "0"},
    {-0.04, "+0.0;-0.0;0", "0", "0"},
    {0.05, "+0.0;-0.0;0", "+0.1", "+0,1"},
    {-0.05, "+0.0;-0.0;0", "-0.1", "-0,1"},
    {0.0, "+0.0;-0.0;0.0", "0.0", "0,0"},
    {12.0, "+0;-0;0", "+12", "+12"},
    {-35.0, "+0;-0;0", "-35", "-35"},
    {0.4, "+0;-0;0", "0", "0"},
    {-0.4, "+0;-0;0", "0", "0"},
    {0.5, "+0;-0;0", "+1", "+1"},
    {0.0, "+0;-0", "+0", "+0"},       // no zero section: the first one
    {-3.0, "0;;zero", "-3", "-3"},    // empty negative section: the first with a sign
    {0.0, "0;(0);", "0", "0"},        // empty zero section: the first one
    {-3.0, "0;(0)", "(3)", "(3)"},
};

// Some rows worked through: 1234.5678 with "G2" keeps two digits, too few for a four-digit whole
// part, so it turns scientific as 1.2E+03. 123456 with "00-00" keeps the dash two places from the
// right and puts the surplus digits in front, giving 1234-56. 1234567890 with "0,," is divided by
// 1000 twice to 1234.56789 and rounds to 1235. With "0;(0)" the negative section supplies its own
// marking, so -3 prints as (3) with no minus.
TEST(NumberFormat, DoublesInInvariantAndIndonesian) {
    for (const DoubleCase& c : kDoubleCases) {
        EXPECT_EQ(NumberFormat::format(c.value, c.format, inv()), c.invariant)
            << c.value << " \"" << c.format << "\" invariant";
        EXPECT_EQ(NumberFormat::format(c.value, c.format, idn()), c.indonesian)
            << c.value << " \"" << c.format << "\" id-ID";
    }
}

TEST(NumberFormat, FloatsTakeSevenDigitsFirst) {
    struct Case {
        // The member type matters, as it selects the seven-digit rounding. Held as a double, 0.1f
        // with "F10" would keep the float's error and print 0.1000000015.
        float value;
        const char* format;
        const char* expected;
    };
    // Float values from Python struct.pack('f'); 7 significant digits, then the format.
    const Case cases[] = {
        {0.1f, "0.#####", "0.1"},             // 0.100000001490116...
        {0.1f, "F10", "0.1000000000"},
        {2.675f, "F2", "2.68"},               // 2.67499995231628..., 7 digits 2.675000
        {16777217.0f, "F0", "16777220"},      // the float is 16777216, 7 digits 1.677722E+07
        {16777217.0f, "G", "1.677722E+07"},
        {1.1f, "G", "1.1"},
        {1.1f, "R", "1.1"},
        {0.1f + 0.2f, "R", "0.3"},            // reads back as the same float
        {16777217.0f, "R", "16777216"},       // 7 digits do not read back; 9 do
        {-0.25f, "0.0", "-0.3"},
        {1.0f / 3.0f, "", "0.3333333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::format(c.value, c.format, inv()), c.expected) << c.value << " " << c.format;
    }
}

TEST(NumberFormat, Integers) {
    struct Case {
        // Whole numbers keep all their digits: INT64_MIN prints in full under "N0", while a double
        // of that size would turn to zeros after the fifteenth digit. INT64_MIN also has no
        // positive int64_t counterpart, so its digits cannot come from negating it in that type.
        int64_t value;
        const char* format;
        const char* invariant;
        const char* indonesian;
    };
    // The "D" precision is a minimum count of digits that leaves out the sign, so -5 with "D3" is
    // -005 and 123 with "D2" is not cut. "P0" multiplies by 100 here as well, and 3 becomes 300.
    const Case cases[] = {
        {1500000, "N0", "1,500,000", "1.500.000"},
        {-1500000, "N0", "-1,500,000", "-1.500.000"},
        {1234, "N", "1,234.00", "1.234,00"},
        {1234, "F1", "1234.0", "1234,0"},
        {999, "N0", "999", "999"},
        {1000, "N0", "1,000", "1.000"},
        {0, "N0", "0", "0"},
        {5, "D2", "05", "05"},
        {-5, "D3", "-005", "-005"},
        {123, "D2", "123", "123"},
        {0, "D", "0", "0"},
        {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808", "-9223372036854775808"},
        {std::numeric_limits<int64_t>::min(), "N0", "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
        {42, "", "42", "42"},
        {1000000, "G", "1000000", "1000000"},
        {7, "00", "07", "07"},
        {7, "0.#", "7", "7"},
        {1234567, "#,0", "1,234,567", "1.234.567"},
        {12, "+0;-0;0", "+12", "+12"},
        {0, "+0;-0;0", "0", "0"},
        {3, "P0", "300 %", "300%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberFormat::format(c.value, c.format, inv()), c.invariant) << c.value << " " << c.format;
        EXPECT_EQ(NumberFormat::format(c.value, c.format, idn()), c.indonesian) << c.value << " " << c.format;
    }
    // This value does not fit int64_t; passed through that type it would read as -1.
    EXPECT_EQ(NumberFormat::format(std::numeric_limits<uint64_t>::max(), "N0", inv()), "18,446,744,073,709,551,615");
    // An 8-bit value is formatted as a number and not as a character.
    EXPECT_EQ(NumberFormat::format(uint8_t(200), "D4", inv()), "0200");
}

TEST(NumberFormat, HexWritesTheBitsAtTheValuesWidth) {
    // The precision pads with zeros on the left, and the case of the format letter sets the case
    // of the digits.
    EXPECT_EQ(NumberFormat::format(255, "X2", inv()), "FF");
    EXPECT_EQ(NumberFormat::format(10, "x4", inv()), "000a");
    EXPECT_EQ(NumberFormat::format(0, "X", inv()), "0");
    // A negative number prints its two's complement bits at the width of its own type: 8 digits
    // for int, 16 for int64_t, 2 for int8_t. Converting the argument to a wider type before the
    // call would change the text.
    EXPECT_EQ(NumberFormat::format(-1, "X", inv()), "FFFFFFFF");
    EXPECT_EQ(NumberFormat::format(int64_t(-1), "X", inv()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(NumberFormat::format(int8_t(-2), "X", inv()), "FE");
    EXPECT_EQ(NumberFormat::format(0xDEADBEEFu, "x8", inv()), "deadbeef");
    // The value has 8 hex digits, so a precision of 10 adds two zeros.
    EXPECT_EQ(NumberFormat::format(0x1A47E90Bu, "X10", inv()), "001A47E90B");
    // Sign and magnitude are passed apart, so no narrower type is known and -1 prints at the full
    // 64 bits.
    EXPECT_EQ(NumberFormat::formatInteger(true, 1, "X", inv()), "FFFFFFFFFFFFFFFF");
}

TEST(NumberFormat, MoneyAndPercentFollowTheCulture) {
    // The "Rp " prefix is the same in both cultures; only the grouping follows the culture. The
    // minus sign comes after the prefix.
    EXPECT_EQ(formatMoney(1500000, idn()), "Rp 1.500.000");
    EXPECT_EQ(formatMoney(1500000, us()), "Rp 1,500,000");
    EXPECT_EQ(formatMoney(0, idn()), "Rp 0");
    EXPECT_EQ(formatMoney(-2500, idn()), "Rp -2.500");
    // This culture writes no space before the percent sign, unlike the invariant one, which gives
    // "76 %".
    EXPECT_EQ(NumberFormat::format(0.756, "P0", us()), "76%");
    EXPECT_EQ(NumberFormat::format(-0.5, "P0", us()), "-50%");
}

TEST(NumberFormat, CurrentCultureIsASetting) {
    // Copied by value, so the setCurrent call below cannot change what will be put back. The next
    // check relies on no earlier test having left another culture in place.
    Culture saved = Culture::current();
    EXPECT_EQ(saved.name, "en-US");
    Culture::setCurrent(idn());
    // EXPECT lets the test go on after a failure, so the saved culture is restored in any case. An
    // ASSERT here would return early and leave Indonesian set for later tests.
    EXPECT_EQ(NumberFormat::format(1500000, "N0"), "1.500.000");
    Culture::setCurrent(saved);
    EXPECT_EQ(NumberFormat::format(1500000, "N0"), "1,500,000");
    // Names are matched without regard to case. An unknown name gives no value and does not fall
    // back to another culture.
    ASSERT_TRUE(Culture::byName("ID-id").has_value());
    EXPECT_EQ(Culture::byName("id-ID")->decimalSeparator, ",");
    EXPECT_EQ(Culture::byName("")->name, "");
    EXPECT_FALSE(Culture::byName("xx-XX").has_value());
}

TEST(NumberFormat, NonFiniteAndUnknownFormats) {
    Log::setConsoleEnabled(false);
    const double inf = std::numeric_limits<double>::infinity();
    // Values that are not finite ignore the format and print as words, with a minus for negative
    // infinity.
    EXPECT_EQ(NumberFormat::format(std::nan(""), "N0", inv()), "NaN");
    EXPECT_EQ(NumberFormat::format(inf, "0.#", inv()), "Infinity");
    EXPECT_EQ(NumberFormat::format(-inf, "F2", inv()), "-Infinity");
    EXPECT_EQ(NumberFormat::format(std::numeric_limits<float>::infinity(), "R", inv()), "Infinity");

    // Created here so that it counts only the four calls below, each of which logs one warning.
    LogCapture capture;
    EXPECT_EQ(NumberFormat::format(1.5, "Q", inv()), "1.5");
    EXPECT_EQ(NumberFormat::format(2.5, "D2", inv()), "2.5");  // "D" is for integers only
    // An unusable letter falls back to what "G" would give, with the precision kept: 12 at one
    // digit is 1E+01.
    EXPECT_EQ(NumberFormat::format(12, "Q1", inv()), "1E+01");
    EXPECT_EQ(NumberFormat::format(2.5, "X2", inv()), "2.5");  // so is "X"
    EXPECT_EQ(capture.count(LogLevel::Warning), 4);
}

}  // namespace
