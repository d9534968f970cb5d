/*
 * Runs a table of byte strings through logExcerpt, which keeps readable text, writes other bytes
 * as \xNN, and cuts what exceeds a limit.
 */
#include "platform/log/LogExcerpt.h"

#include <gtest/gtest.h>

using namespace zup;

TEST(LogExcerpt, EscapesWhatIsNotPrintableTextAndCutsLongText) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t max;
        std::string excerpt;
    };
    // The limit applies to the escaped text: eight letters plus the four characters of \x01 make
    // 12, over 10, so the cut falls back to the eight letters. The suffix comes on top of the
    // limit and counts input bytes, here 9.
    const Case cases[] = {
        {"plain text stays", "{\"name\":\"a\"}", 200, "{\"name\":\"a\"}"},
        {"control bytes", std::string("a\nb\x01\0c", 6), 200, "a\\x0ab\\x01\\x00c"},
        {"a backslash, so an escape cannot be faked", "a\\x41", 200, "a\\x5cx41"},
        {"UTF-8 stays", "kopi \xE2\x98\x95 \xF0\x9F\x8F\x8D", 200, "kopi \xE2\x98\x95 \xF0\x9F\x8F\x8D"},
        {"a lone continuation byte", "a\x80" "b", 200, "a\\x80b"},
        {"a sequence cut short", "a\xE2\x98", 200, "a\\xe2\\x98"},
        {"an overlong form", "\xC0\xAF", 200, "\\xc0\\xaf"},
        {"a surrogate", "\xED\xA0\x80", 200, "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 200, "\\xf4\\x90\\x80\\x80"},
        {"cut with the whole length", std::string(1000, 'z'), 10, "zzzzzzzzzz... (1000 bytes)"},
        {"never inside an escape", "abcdefgh\x01", 10, "abcdefgh... (9 bytes)"},
        {"never inside a character", "abcdefg\xE2\x98\x95", 9, "abcdefg... (10 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(logExcerpt(c.text, c.max), c.excerpt) << c.what;
}
