/*
 * Builds JSON text with a JsonWriter, compares it byte for byte, then feeds it to JsonValue::parse
 * and compares what comes back. The text comparison pins the output format, and the parse shows
 * that the two classes agree on it.
 */
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/json/JsonValue.h"

using namespace zup;

TEST(JsonWriter, EscapesStringsAndRepairsBadUtf8) {
    struct Case {
        std::string input;
        std::string written;
        // Equals input except where bad UTF-8 was replaced, since the original bytes cannot be
        // recovered from U+FFFD.
        std::string readBack;
    };
    // The control-byte row passes a length of 3 because a plain literal would stop at its zero
    // byte. In the bad rows one U+FFFD is written per offending byte: \xE2\x82 gives two and
    // \xED\xA0\x80 gives three.
    const Case cases[] = {
        {"plain", "\"plain\"", "plain"},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\"", "q\"b\\s/"},
        {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\"", "\n\r\t\b\f"},
        {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\"", std::string("\x01\x1f\0", 3)},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8D", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8D\"",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8D"},
        // A stray continuation byte, a cut sequence, an overlong form and a
        // surrogate half each become U+FFFD.
        {"a\x80z", "\"a\xEF\xBF\xBDz\"", "a\xEF\xBF\xBDz"},
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        JsonWriter w;
        w.writeString(c.input);
        EXPECT_EQ(w.text(), c.written);
        auto value = JsonValue::parse(w.text());
        ASSERT_TRUE(value.has_value()) << w.text();
        EXPECT_EQ(value->asString().value_or("?"), c.readBack);
    }
}

TEST(JsonWriter, NumbersAndNesting) {
    JsonWriter w;
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.writeInt(-9223372036854775807LL - 1);
    w.writeUInt(18446744073709551615ULL);
    w.writeDouble(0.1);
    w.writeDouble(-0.0);
    // JSON has no notation for NaN or infinity, so both are written as null.
    w.writeFloat(NAN);
    w.writeDouble(INFINITY);
    w.writeBool(true);
    w.writeNull();
    w.endArray();
    w.key("o");
    w.beginObject();
    w.endObject();
    w.endObject();
    EXPECT_EQ(w.text(), "{\"a\":[-9223372036854775808,18446744073709551615,0.1,-0.0,null,null,true,null],\"o\":{}}");
    // The exact-text check has to come first, because take() leaves the writer empty.
    auto value = JsonValue::parse(w.take());
    ASSERT_TRUE(value.has_value());
    const JsonValue& a = *value->find("a");
    EXPECT_EQ(a.at(0).asInt64(), -9223372036854775807LL - 1);
    EXPECT_EQ(a.at(1).asUInt64(), 18446744073709551615ULL);
    // The value is above the signed maximum, so the signed read is empty rather than wrapping to
    // -1.
    EXPECT_FALSE(a.at(1).asInt64().has_value());
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(a.at(3).asDouble().value_or(1)));
    EXPECT_TRUE(a.at(4).isNull());
    EXPECT_EQ(w.text(), "");
}
