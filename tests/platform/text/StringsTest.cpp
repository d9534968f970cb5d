/*
 * Checks the text helpers with tables of inputs and expected results, most of them worked out
 * apart from the code under test. Strings go in as UTF-8, while the Utf16 and StringHash calls
 * count, cut and hash in UTF-16 code units, so one character may be four bytes but two units.
 * Later tests cover case mapping, splitting, Base64, rich-text tags and regular expressions, with
 * stress on malformed input and on very long or deeply nested input. Results that may be missing
 * come back as optionals, and a test asserts that they hold a value before it reads them.
 */
#include "platform/text/Base64.h"
#include "platform/text/Regex.h"
#include "platform/text/RichText.h"
#include "platform/text/StringHash.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace zup;

namespace {

// Six ASCII characters, a surrogate pair and one variation selector: 6 + 2 + 1 = 9 UTF-16 units,
// but 6 + 4 + 3 = 13 bytes. The cutting tests below aim at units 7 and 8, inside and just after
// the pair.
const char* kMotorEmoji = "Motor \xF0\x9F\x8F\x8D\xEF\xB8\x8F";  // "Motor " + U+1F3CD U+FE0F

TEST(Utf16, CountsAndCutsInCodeUnits) {
    struct Case {
        const char* text;
        size_t units;
    };
    // Lengths from Python: len(s.encode('utf-16-le')) // 2.
    const Case cases[] = {{"", 0}, {"abc", 3}, {"\xC3\xA9", 1}, {"\xE2\x98\x83", 1}, {kMotorEmoji, 9}};
    for (const Case& c : cases) EXPECT_EQ(Utf16::length(c.text), c.units) << c.text;

    // The third argument is a count, not an end index: three units from unit 1 are the accented
    // letter and both l's. An end index of 3 would drop the second l.
    EXPECT_EQ(Utf16::substring("h\xC3\xA9llo", 1, 3), "\xC3\xA9ll");
    // A start past the end gives an empty string, where std::string::substr would throw.
    EXPECT_EQ(Utf16::substring("abc", 5, 2), "");
    EXPECT_EQ(Utf16::substring("abc", 1), "bc");
    // Eight units hold the six ASCII characters and the whole pair, so only the variation selector
    // is lost.
    EXPECT_EQ(Utf16::truncate(kMotorEmoji, 8), "Motor \xF0\x9F\x8F\x8D");
    // Cutting through a surrogate pair leaves a replacement character, never broken bytes.
    EXPECT_EQ(Utf16::truncate(kMotorEmoji, 7), "Motor \xEF\xBF\xBD");

    // U+1F3CD less 0x10000 is 0xF3CD. Its high bits, 0x3C, are added to 0xD800 and its low ten
    // bits, 0x3CD, to 0xDC00, which gives D83C DFCD.
    EXPECT_EQ(Utf16::fromUtf8("a\xF0\x9F\x8F\x8D"), (std::u16string{u'a', char16_t(0xD83C), char16_t(0xDFCD)}));
    EXPECT_EQ(Utf16::toUtf8(u"a\u00e9"), "a\xC3\xA9");
    // A low surrogate with no high one before it has no UTF-8 form. It becomes U+FFFD and the text
    // after it is kept.
    EXPECT_EQ(Utf16::toUtf8(std::u16string{char16_t(0xDC00), u'x'}), "\xEF\xBF\xBDx");
}

// Unlike truncate, prefix never puts in a replacement character: it stops before a character that
// does not fit. With a limit of 7 the emoji text gives "Motor " here, six units, while truncate
// gives "Motor " and U+FFFD.
TEST(Utf16, APrefixEndsBetweenWholeCharacters) {
    struct Case {
        const char* text;
        size_t maxUnits;
        const char* prefix;
    };
    // The literal in the last row is split because a hex escape takes in as many hex digits as
    // follow, so an unsplit "\xFFb" would be read as one escape.
    const Case cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"h\xC3\xA9llo", 2, "h\xC3\xA9"},           // a two-byte letter counts one unit
        {"\xE2\x98\x83\xE2\x98\x83", 1, "\xE2\x98\x83"},  // never half of a three-byte one
        {kMotorEmoji, 7, "Motor "},                  // a pair that does not fit is left out whole
        {kMotorEmoji, 8, "Motor \xF0\x9F\x8F\x8D"},
        {kMotorEmoji, 9, kMotorEmoji},
        {"a\xFF" "b", 2, "a\xFF"},                   // a stray byte counts as one unit
    };
    for (const Case& c : cases) EXPECT_EQ(Utf16::prefix(c.text, c.maxUnits), c.prefix) << c.text << " " << c.maxUnits;
}

// Length still gives an answer for invalid UTF-8: in these rows each byte that cannot be decoded
// counts as one unit. The four bytes of the code point past U+10FFFF give 4, not 1 or 2.
TEST(Utf16, MalformedUtf8BecomesReplacement) {
    struct Case {
        const char* bytes;
        bool valid;
        size_t units;
    };
    // The last row keeps validity apart from decoding. A check that looked for U+FFFD in the
    // decoded text would wrongly reject a string that really contains it.
    const Case cases[] = {
        {"ok", true, 2},
        {"\xC3", false, 1},              // cut short
        {"\xC0\xAF", false, 2},          // overlong '/'
        {"\xED\xA0\x80", false, 3},      // an encoded surrogate
        {"\xF4\x90\x80\x80", false, 4},  // past U+10FFFF
        {"\xFF", false, 1},
        {"\xEF\xBF\xBD", true, 1},       // a real U+FFFD is fine
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::isValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(Utf16::length(c.bytes), c.units) << c.bytes;
    }
}

// Both hashes step over UTF-16 units, not bytes. For U+00E9, stable31 takes the single unit 233:
// 17 * 31 + 233 = 760. FNV-1a likewise mixes in the whole unit with one XOR and one multiply;
// feeding it the unit's two bytes would give another value.
TEST(StringHash, MatchesUtf16Reference) {
    struct Case {
        const char* text;
        uint32_t fnv;
        int32_t stable;
    };
    // From Python over s.encode('utf-16-le') units: FNV-1a 32 (offset 2166136261,
    // prime 16777619) and h = 17; h = (h * 31 + unit) mod 2^32, read as signed.
    const Case cases[] = {
        {"", 0x811C9DC5u, 17},
        {"abc", 0x1A47E90Bu, 602801},
        {"\xC3\xA9", 0x6C0B6C44u, 760},
        {"\xF0\x9F\x98\x80", 0xCB31C4B8u, 1789236},
        {"Budi Santoso", 0x01FBC7B6u, -363010944},
        {"https://example.com/banner/promo_agustus.png", 0x7CE0D8C8u, 926952424},
    };
    // The empty text returns the start values, 0x811C9DC5 and 17. The negative result for "Budi
    // Santoso" depends on wrapping modulo 2^32 and only then reading the sum as signed; signed
    // overflow during the sum would be undefined in C++.
    for (const Case& c : cases) {
        EXPECT_EQ(StringHash::fnv1a32Utf16(c.text), c.fnv) << c.text;
        EXPECT_EQ(StringHash::stable31(c.text), c.stable) << c.text;
    }
}

TEST(StringUtil, CaseMappingIsInvariant) {
    // Expectations from Python's str.upper()/lower() on these letters (none of them
    // has a multi-letter mapping).
    const char* mixed = "Motor \xC3\x80\xC3\xA9\xC3\xBF\xC5\x81\xC5\x82\xC5\xBD\xC4\x81 ninja";
    // The mapping needs a table rather than a fixed offset: U+00FF goes up to U+0178, outside its
    // own block, while U+00E9 goes down by 0x20 to U+00C9. Letters already in upper case pass
    // through.
    EXPECT_EQ(StringUtil::toUpperInvariant(mixed), "MOTOR \xC3\x80\xC3\x89\xC5\xB8\xC5\x81\xC5\x81\xC5\xBD\xC4\x80 NINJA");
    EXPECT_EQ(StringUtil::toLowerInvariant(mixed), "motor \xC3\xA0\xC3\xA9\xC3\xBF\xC5\x82\xC5\x82\xC5\xBE\xC4\x81 ninja");
    EXPECT_EQ(StringUtil::toUpperInvariant("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");  // sharp s stays one letter
    EXPECT_EQ(StringUtil::toUpperInvariant("istanbul"), "ISTANBUL");                  // no Turkish dotted I
    EXPECT_EQ(StringUtil::toUpperInvariant("a\xFF" "b"), "A\xFF" "B");                // stray bytes survive
    EXPECT_TRUE(StringUtil::equalsIgnoreCase("Iklan_Paksa", "IKLAN_paksa"));
    // A common beginning is not enough: the lengths must agree too.
    EXPECT_FALSE(StringUtil::equalsIgnoreCase("iklan", "iklan_"));
    EXPECT_TRUE(StringUtil::containsIgnoreCase("baris IKLAN_PAKSA=1", "iklan_paksa"));
    EXPECT_FALSE(StringUtil::containsIgnoreCase("iklan paksa", "iklan_paksa"));
}

TEST(StringUtil, TrimSplitJoinReplace) {
    // Trimming works on whole characters, as the two last spaces take two and three bytes in
    // UTF-8.
    EXPECT_EQ(StringUtil::trim(" \t\r\n abc \xC2\xA0\xE3\x80\x80"), "abc");  // no-break and ideographic spaces
    EXPECT_EQ(StringUtil::trimStart("  a b  "), "a b  ");
    EXPECT_EQ(StringUtil::trimEnd("  a b  "), "  a b");
    EXPECT_EQ(StringUtil::trim("\xC3\xA9"), "\xC3\xA9");
    EXPECT_TRUE(StringUtil::isBlank(" \n"));
    EXPECT_FALSE(StringUtil::isBlank(" x "));

    using V = std::vector<std::string>;
    // Separators are taken from left to right without overlap, so the four bars are two separators
    // with one empty piece between them.
    EXPECT_EQ(StringUtil::split("a||b||||c", "||"), (V{"a", "b", "", "c"}));
    EXPECT_EQ(StringUtil::split("a||b||||c", "||", SplitOptions::RemoveEmpty), (V{"a", "b", "c"}));
    // Pieces are trimmed before the test for emptiness, so the lone space between the commas is
    // dropped as well.
    EXPECT_EQ(StringUtil::split(" a , ,b ", ",", SplitOptions::TrimAndRemoveEmpty), (V{"a", "b"}));
    // Without a remove option, n separators give n + 1 pieces. An empty text therefore gives one
    // empty piece, not an empty list, and a lone comma gives two.
    EXPECT_EQ(StringUtil::split("", ","), (V{""}));
    EXPECT_EQ(StringUtil::split(",", ","), (V{"", ""}));
    // An empty separator would match at every position, so it is taken as absent and the text
    // comes back whole. Replace below treats an empty search string the same way.
    EXPECT_EQ(StringUtil::split("abc", ""), (V{"abc"}));
    EXPECT_EQ(StringUtil::join({"2", "fp", "main"}, "|"), "2|fp|main");
    EXPECT_EQ(StringUtil::join({}, "|"), "");

    EXPECT_EQ(StringUtil::replace("a.b.c", ".", "::"), "a::b::c");
    // The scan runs from the left and resumes after each match: the first two letters become b and
    // the third stays, giving "ba" rather than "ab".
    EXPECT_EQ(StringUtil::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringUtil::replace("abc", "", "x"), "abc");
    EXPECT_TRUE(StringUtil::startsWith("DYNO_ninja", "DYNO_"));
    EXPECT_FALSE(StringUtil::startsWith("DY", "DYNO_"));
    EXPECT_TRUE(StringUtil::endsWith("livery.png", ".png"));
    EXPECT_FALSE(StringUtil::endsWith("png", ".png"));
}

TEST(Base64, EncodesAndStrictlyDecodes) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // RFC 4648 section 10 vectors, and Python's base64.b64encode for the emoji text.
    const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                          {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}, {kMotorEmoji, "TW90b3Ig8J+Pje+4jw=="}};
    for (const Case& c : cases) {
        EXPECT_EQ(Base64::encode(std::string_view(c.plain)), c.encoded);
        // Failure is an empty optional, not an empty result: decoding "" succeeds with zero bytes,
        // so callers must test has_value and not the size.
        auto back = Base64::decode(c.encoded);
        ASSERT_TRUE(back.has_value()) << c.encoded;
        EXPECT_EQ(std::string(back->begin(), back->end()), c.plain);
    }
    // The bits 111111 111111 111000 000000 are the values 63, 63, 56 and 0, hence "//4A". This
    // pins the standard alphabet and shows that a zero byte does not end the data.
    EXPECT_EQ(Base64::encode(std::vector<uint8_t>{0xFF, 0xFE, 0x00}), "//4A");
    // Two failed decodes would compare equal as well; the "foobar" row above already shows that
    // the right side holds a value.
    EXPECT_EQ(Base64::decode("Zm9v\r\nYmFy"), Base64::decode("Zm9vYmFy"));  // line breaks are skipped

    // Rejected here are missing or misplaced padding, data after padding, and characters outside
    // the standard alphabet, including the URL-safe '-' and '_'.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "=Zg=", "Zg==Zg==", "Zm9v!", "Zm-v", "Zm9v_A==", "Zg=a"}) {
        EXPECT_FALSE(Base64::decode(bad).has_value()) << bad;
    }
}

TEST(RichText, StripRemovesToolkitTagsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Only known tag names and well-formed hex colours count as tags, in either letter case. A
    // noparse tag does not protect its content. In "<<b>b>tebal" removing the inner tag leaves
    // "<b>tebal", which is a tag again and must go too.
    const Case cases[] = {
        {"<b>Budi</b>", "Budi"},
        {"<color=#FF0000>Merah</color>", "Merah"},
        {"<COLOR=red>x</Color>", "x"},
        {"<#FF000080>x</color>", "x"},
        {"<size=300%>BIG</size><alpha=#00>", "BIG"},
        {"<sprite name=\"coin\"><sprite=3>", ""},
        {"<link=\"http://x\">klik</link>", "klik"},
        {"<noparse><b></noparse>", ""},
        {"<pos=50%><voffset=1em>a", "a"},
        {"<<b>b>tebal", "tebal"},  // a tag formed by stripping another goes too
        {"<b<b>>x", "x"},
        {"<<<b>b>b>x", "x"},
        {"<3> b>", "<3> b>"},
        {"I <3 you", "I <3 you"},
        {"a < b > c", "a < b > c"},
        {"<hello>", "<hello>"},
        {"<#XYZ>", "<#XYZ>"},
        {"<b", "<b"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::strip(c.in), c.out) << c.in;
}

// Each removal joins the next '<' to the next "b>", so 20000 tags appear one after another in
// 60000 bytes. Starting again from the beginning after each removal would take quadratic time for
// the same result.
TEST(RichText, StripStaysLinearOnHostileInput) {
    std::string nested;
    for (int i = 0; i < 20000; ++i) nested += "<";
    for (int i = 0; i < 20000; ++i) nested += "b>";
    EXPECT_EQ(RichText::strip(nested + "ok"), "ok");
}

TEST(RichText, BreakTagsInsertsZeroWidthSpace) {
    // The zero-width space goes right after each '<', so no tag name follows the bracket and the
    // text is shown instead of being read as markup.
    EXPECT_EQ(RichText::breakTags("<b>hi</b>"), "<\xE2\x80\x8B" "b>hi<\xE2\x80\x8B/b>");
    EXPECT_EQ(RichText::breakTags("no tags"), "no tags");
    // Strip must leave the broken tags as they are, which shows that it no longer sees them as
    // tags.
    EXPECT_EQ(RichText::strip(RichText::breakTags("<b>x</b>")), RichText::breakTags("<b>x</b>"));
}

TEST(Regex, GamePatterns) {
    // The first group stands in for a word start: the keyword must open the text or follow a
    // non-letter. Ignoring case widens [^a-z] to bar capitals too, so "XTIRE" fails, while '_' and
    // '.' pass. Nothing limits the end, so "Bandul" matches through "Ban".
    auto rubber = Regex::compile("(^|[^a-z])(ban|tire|tyre|karet|rubber|grip)", RegexCase::IgnoreCase);
    ASSERT_TRUE(rubber.has_value());
    struct Case {
        const char* name;
        bool rubber;
    };
    const Case names[] = {{"Ban_Depan", true}, {"rear_TIRE", true}, {"grip_L", true}, {"mesh.karet", true},
                          {"Bandul", true},    {"urban", false},    {"Velg", false},  {"handgrip", false},
                          {"XTIRE", false}};
    for (const Case& c : names) EXPECT_EQ(rubber->isMatch(c.name), c.rubber) << c.name;

    auto active = Regex::compile("\"active\"\\s*:\\s*true", RegexCase::IgnoreCase);
    ASSERT_TRUE(active.has_value());
    EXPECT_TRUE(active->isMatch("{\"ACTIVE\" :\n true}"));
    EXPECT_FALSE(active->isMatch("{\"active\": false}"));

    auto trailingBrace = Regex::compile(",\\s*\\}");
    auto trailingBracket = Regex::compile(",\\s*\\]");
    ASSERT_TRUE(trailingBrace && trailingBracket);
    // Each match takes in the comma, the white space and the bracket, so the replacement must put
    // the bracket back. The inner call handles braces, the outer one square brackets.
    std::string fixed = trailingBracket->replace(trailingBrace->replace("{\"a\":[1,2, ],\"b\":3,\n}", "}"), "]");
    EXPECT_EQ(fixed, "{\"a\":[1,2],\"b\":3}");
}

TEST(Regex, MatchesGroupsAndFailures) {
    auto re = Regex::compile("(\\d+)-(x)?(\\d+)");
    ASSERT_TRUE(re.has_value());
    auto m = re->match("id 12-34 and 5-x6");
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->position, 3u);
    EXPECT_EQ(m->length, 5u);
    // Group 0 is the whole match, so three pairs of parentheses give four entries.
    ASSERT_EQ(m->groups.size(), 4u);
    EXPECT_EQ(m->groups[1], "12");
    // A group that took no part in the match is an empty optional, which is distinct from a group
    // that matched an empty string.
    EXPECT_FALSE(m->groups[2].has_value());
    EXPECT_EQ(m->groups[3], "34");
    auto all = re->matchAll("id 12-34 and 5-x6");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].groups[2], "x");
    EXPECT_EQ(re->replace("1-2, 3-4", "$3:$1"), "2:1, 4:3");
    EXPECT_FALSE(re->match("none").has_value());

    Log::setConsoleEnabled(false);
    // The capture must exist before the bad patterns are compiled, or their messages would be
    // missed.
    LogCapture capture;
    EXPECT_FALSE(Regex::compile("(unclosed").has_value());
    EXPECT_FALSE(Regex::compile("[z-a]").has_value());
    EXPECT_TRUE(capture.contains("[Regex]"));
}

TEST(Regex, LongTextsAndRunawayPatternsEndWithoutCrashing) {
    // A recursive matcher overflows the stack here.
    const std::string longText(40000, 'x');
    auto any = Regex::compile(".*");
    ASSERT_TRUE(any.has_value());
    auto m = any->match(longText);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->length, longText.size());
    // Each repetition of the alternation leaves a point to go back to, so 40000 characters need
    // that much saved state, which must not live on the call stack.
    auto groups = Regex::compile("(x|y)*z?");
    ASSERT_TRUE(groups.has_value());
    EXPECT_EQ(groups->match(longText)->length, longText.size());
    // The whole text, then the empty match at its end.
    EXPECT_EQ(groups->replace(longText + "z", "<$&>"), "<" + longText + "z><>");

    // Exponential backtracking hits the limit: a warning and no match, quickly.
    Log::setConsoleEnabled(false);
    LogCapture capture;
    // A run of 64 letters can be divided among the nested repeats in 2^63 ways, and the '!' makes
    // "$" fail for each of them.
    auto runaway = Regex::compile("(a+)+$");
    ASSERT_TRUE(runaway.has_value());
    const std::string as = std::string(64, 'a') + "!";
    EXPECT_FALSE(runaway->isMatch(as));
    EXPECT_TRUE(runaway->matchAll(as).empty());
    // When the limit is hit, replace returns the text unchanged. The result looks like an ordinary
    // lack of matches, so only the warning tells the two apart.
    EXPECT_EQ(runaway->replace(as, "-"), as);
    EXPECT_TRUE(capture.contains("[Regex] matching"));
}

TEST(Regex, EmptyMatchesReplacementsAndEcmaScriptAnchors) {
    auto stars = Regex::compile("a*");
    ASSERT_TRUE(stars.has_value());
    auto all = stars->matchAll("baaac");
    // This must stop the test on failure, as the loop below indexes a four-element array by the
    // number of matches. The matches are empty at 0, "aaa" at 1, and empty at 4 and 5. After an
    // empty match the search has to move on, or it would never end.
    ASSERT_EQ(all.size(), 4u);
    const size_t positions[] = {0, 1, 4, 5};
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].position, positions[i]) << i;
    EXPECT_EQ(all[1].length, 3u);
    EXPECT_EQ(stars->replace("baaac", "-"), "-b--c-");

    auto word = Regex::compile("(o)(n)?");
    ASSERT_TRUE(word.has_value());
    struct Case {
        const char* replacement;
        const char* result;
    };
    // The matches in "moton" are "o" and "on". In "$2$1" the unset second group adds nothing the
    // first time, then gives "no". "$9" names no group and stays literal, as does a '$' at the
    // end. "$`" inserts the text before the match, "m" and then "mot".
    const Case cases[] = {{"[$&]", "m[o]t[on]"}, {"$$", "m$t$"}, {"$2$1", "mot" "no"}, {"$9", "m$9t$9"},
                          {"$`|", "mm|tmot|"},   {"x$", "mx$tx$"}};
    for (const Case& c : cases) EXPECT_EQ(word->replace("moton", c.replacement), c.result) << c.replacement;

    // "$" is the end of the text only, not the place before a last newline.
    auto end = Regex::compile("on$");
    ASSERT_TRUE(end.has_value());
    EXPECT_TRUE(end->isMatch("moton"));
    EXPECT_FALSE(end->isMatch("moton\n"));
    auto caseless = Regex::compile("MOTOR", RegexCase::IgnoreCase);
    ASSERT_TRUE(caseless.has_value());
    EXPECT_TRUE(caseless->isMatch("motor"));
}

}  // namespace
