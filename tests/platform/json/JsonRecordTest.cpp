/*
 * Checks the JSON reader and writer on records that list their fields through jsonFields. toJson
 * output is compared with exact text, read back with parseJson or fromJson, and, for floats, also
 * read by Python as a second opinion. filledRecord supplies the values for the round trip and the
 * starting state for the failure cases, where a refused text must leave the record as it was.
 */
#include "platform/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include "platform/fs/Files.h"
#include "platform/json/JsonMath.h"
#include "platform/log/Log.h"

using namespace zup;

namespace {

enum class Finish { Gloss = 0, Matte = 1, Chrome = 2 };

struct Placement {
    std::string id;
    Vector3 pos;
    Quaternion rot;
    Vector3 scale{1, 1, 1};
    int sumber = 0;
    // Pairs each JSON name with a member pointer. The tuple's order is the order of writing, which
    // the exact-text test depends on.
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("id", &Placement::id), jsonField("pos", &Placement::pos),
                          jsonField("rot", &Placement::rot), jsonField("scale", &Placement::scale),
                          jsonField("sumber", &Placement::sumber)};
    }
    // The defaulted comparison covers every member, including one left out of jsonFields, so a
    // forgotten field can fail the round trip once filledRecord gives it a non-default value.
    bool operator==(const Placement&) const = default;
};

// Covers the supported field kinds, nested records and lists of records included. Many defaults
// are non-zero, so a member that kept its default can be told from one that was zeroed.
struct Everything {
    bool flag = true;
    int count = 7;
    std::int64_t ticks = 638000000000000000;
    std::uint8_t level = 3;
    float ratio = 0.5f;
    double precise = 0.25;
    std::string name = "standar";
    Finish finish = Finish::Matte;
    std::vector<int> hiddenIDs;
    std::vector<std::string> tags;
    std::vector<Placement> parts;
    Placement main;
    static constexpr auto jsonFields() {
        return std::tuple{jsonField("flag", &Everything::flag),       jsonField("count", &Everything::count),
                          jsonField("ticks", &Everything::ticks),     jsonField("level", &Everything::level),
                          jsonField("ratio", &Everything::ratio),     jsonField("precise", &Everything::precise),
                          jsonField("name", &Everything::name),       jsonField("finish", &Everything::finish),
                          jsonField("hiddenIDs", &Everything::hiddenIDs), jsonField("tags", &Everything::tags),
                          jsonField("parts", &Everything::parts),     jsonField("main", &Everything::main)};
    }
    bool operator==(const Everything&) const = default;
};

struct Floats {
    std::vector<float> values;
    static constexpr auto jsonFields() { return std::tuple{jsonField("values", &Floats::values)}; }
};

// Every top-level field differs from its default, so a field lost in writing or reading shows up
// as a mismatch. Keep that true when adding fields.
Everything filledRecord() {
    Everything e;
    e.flag = false;
    // The minimum is built by subtraction because 2147483648 does not fit an int literal; the
    // 64-bit line below does the same.
    e.count = -2147483647 - 1;
    e.ticks = -9223372036854775807LL - 1;
    e.level = 255;
    e.ratio = 0.1f;
    e.precise = 1.0 / 3.0;
    // Quotes and a newline force escaping, and the last two bytes are one UTF-8 character that
    // must survive unchanged.
    e.name = "Jok \"kulit\"\n\xC3\xA9";
    e.finish = Finish::Chrome;
    e.hiddenIDs = {4, 0, -1};
    e.tags = {"", "a,b"};
    e.parts = {Placement{"spion", {1.5f, -2, 0.001f}, {0, 0.7071068f, 0, 0.7071068f}, {1, 1, 1}, 2}, Placement{}};
    e.main.id = "utama";
    return e;
}

}  // namespace

TEST(JsonRecord, WritesFieldsInDeclarationOrderCompactly) {
    // The empty braces leave the rotation at its default, written with w as 1. Whole floats such
    // as 2 come out without a decimal point.
    Placement p{"knalpot", {0.1f, 2, -3.25f}, {}, {1, 1, 1}, 1};
    EXPECT_EQ(toJson(p),
              "{\"id\":\"knalpot\",\"pos\":{\"x\":0.1,\"y\":2,\"z\":-3.25},\"rot\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},"
              "\"scale\":{\"x\":1,\"y\":1,\"z\":1},\"sumber\":1}");
    struct Hidden {
        std::vector<int> hiddenIDs;
        static constexpr auto jsonFields() { return std::tuple{jsonField("hiddenIDs", &Hidden::hiddenIDs)}; }
    };
    EXPECT_EQ(toJson(Hidden{{3, 17}}), "{\"hiddenIDs\":[3,17]}");
    // An empty list is still written as [], not omitted.
    EXPECT_EQ(toJson(Hidden{}), "{\"hiddenIDs\":[]}");
}

TEST(JsonRecord, PrettyStyle) {
    struct Layout {
        std::string appVersion = "1.1.0";
        std::vector<int> ids{1, 2};
        std::vector<int> none;
        Vector2 at{0.5f, 1};
        static constexpr auto jsonFields() {
            return std::tuple{jsonField("appVersion", &Layout::appVersion), jsonField("ids", &Layout::ids),
                              jsonField("none", &Layout::none), jsonField("at", &Layout::at)};
        }
    };
    // Four spaces per level and one element per line, but an empty list stays on one line and no
    // newline follows the last brace.
    EXPECT_EQ(toJson(Layout{}, JsonStyle::Pretty),
              "{\n"
              "    \"appVersion\": \"1.1.0\",\n"
              "    \"ids\": [\n"
              "        1,\n"
              "        2\n"
              "    ],\n"
              "    \"none\": [],\n"
              "    \"at\": {\n"
              "        \"x\": 0.5,\n"
              "        \"y\": 1\n"
              "    }\n"
              "}");
    auto back = parseJson<Layout>(toJson(Layout{}, JsonStyle::Pretty));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ids, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    const Everything original = filledRecord();
    for (JsonStyle style : {JsonStyle::Compact, JsonStyle::Pretty}) {
        auto back = parseJson<Everything>(toJson(original, style));
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == original) << toJson(*back);
    }
}

TEST(JsonRecord, FloatsRoundTripBitExactly) {
    Floats f;
    // Edge values: the smallest normal and subnormal floats, both extremes, both zeros, and
    // 16777216 (2^24), above which neighbouring floats are 2 apart.
    f.values = {0.1f, 1.0f / 3.0f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX, -FLT_MAX, -0.0f, 0.0f, 16777216.0f, 16777218.0f,
                1e-7f, 123456.789f, 3.4028234e38f, 9.999999e-39f, 7.038531e-26f, 1.0e10f};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 rng(11);
    while (f.values.size() < 20000) {
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        // NaN and infinity have no JSON form, so they are skipped and the loop draws again until
        // the list is full.
        if (std::isfinite(v)) f.values.push_back(v);
    }
    const std::string text = toJson(f);
    auto back = parseJson<Floats>(text);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->values.size(), f.values.size());
    for (std::size_t i = 0; i < f.values.size(); ++i) {
        // Compares bits because -0.0f == 0.0f would hide a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back->values[i]), std::bit_cast<std::uint32_t>(f.values[i]))
            << "value " << f.values[i];
    }
    // Shortest forms, not the double expansion of the float.
    EXPECT_EQ(toJson(Floats{{0.1f, 1.5f, 100.0f, -0.0f, 1e20f}}), "{\"values\":[0.1,1.5,100,-0.0,1e+20]}");
}

// python3 json + struct float32 is the independent reader: it must see the
// same 32-bit values we wrote.
TEST(JsonRecord, PythonReadsTheSameFloat32Bits) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not found";
    Floats f;
    std::mt19937 rng(5);
    while (f.values.size() < 2000) {
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(v)) f.values.push_back(v);
    }
    // The process id keeps test processes running at the same time from overwriting each other's
    // file.
    auto path = std::filesystem::temp_directory_path() / ("zup-json-" + std::to_string(::getpid()) + ".json");
    ASSERT_TRUE(Files::writeAll(path, toJson(f)));
    // Python reads each number as a double, packs it into a 32-bit float and prints those four
    // bytes as an unsigned integer. The script uses only double quotes because the shell command
    // wraps it in single ones.
    const std::string command =
        "python3 -c 'import json,struct,sys; "
        "print(\" \".join(str(struct.unpack(\"<I\", struct.pack(\"<f\", v))[0]) for v in "
        "json.load(open(sys.argv[1]))[\"values\"]))' '" +
        path.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // A non-zero status means Python failed, for example on text it could not parse, so the output
    // is not worth comparing.
    ASSERT_EQ(::pclose(pipe), 0);
    Files::remove(path);
    std::istringstream words(out);
    for (float v : f.values) {
        std::uint32_t bits = 0;
        // One word is expected per value, in the same order; output that ends early stops the test
        // here.
        ASSERT_TRUE(words >> bits);
        EXPECT_EQ(bits, std::bit_cast<std::uint32_t>(v)) << v;
    }
}

TEST(JsonRecord, MissingNullAndUnknownMembers) {
    // Missing and null members keep the defaults; unknown ones, however
    // nested, are skipped; a repeated member takes its last value.
    auto read = parseJson<Everything>(
        "{\"count\":9,\"extra\":{\"deep\":[1,{\"x\":[]}]},\"name\":null,\"parts\":[{\"id\":\"a\"}],"
        "\"main\":{\"pos\":{\"y\":4}},\"count\":10,\"unknownList\":[true,null]}");
    ASSERT_TRUE(read.has_value());
    Everything expected;
    expected.count = 10;
    // List elements start from Placement's own defaults, so an element with only an id still has
    // scale 1, 1, 1.
    expected.parts = {Placement{}};
    expected.parts[0].id = "a";
    // The defaults hold inside nested objects too: giving only y leaves x and z alone.
    expected.main.pos.y = 4;
    EXPECT_TRUE(*read == expected) << toJson(*read);

    // fromJson reads over what the record holds: absent fields stay as they were.
    Everything current = filledRecord();
    ASSERT_TRUE(fromJson("{\"count\":1}", current));
    Everything expectedCurrent = filledRecord();
    expectedCurrent.count = 1;
    EXPECT_TRUE(current == expectedCurrent);
    // Integers read into floats and doubles.
    auto widened = parseJson<Everything>("{\"ratio\":3,\"precise\":-12}");
    ASSERT_TRUE(widened.has_value());
    EXPECT_EQ(widened->ratio, 3.0f);
    EXPECT_EQ(widened->precise, -12.0);
}

TEST(JsonRecord, MalformedOrMistypedTextChangesNothing) {
    // Keeps the expected error lines off the console; LogCapture must still receive them for the
    // checks below.
    Log::setConsoleEnabled(false);
    // The 5000 nested arrays sit under an unknown member, so the depth limit has to apply to
    // skipped values as well.
    const std::string deep = "{\"extra\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    struct Case {
        const char* what;
        std::string text;
    };
    // Number cases sit just past a limit or well over it: 2147483648 is one above the int maximum,
    // 256 one above a byte's, 1e39 fits a double but not a float, and 1e400 fits neither. In the
    // UTF-8 case, C3 needs a continuation byte and 28 is not one.
    const Case cases[] = {
        {"empty", ""},
        {"unclosed", "{\"count\":1"},
        {"missing value", "{\"count\":}"},
        {"trailing comma", "{\"count\":1,}"},
        {"trailing text", "{\"count\":1} x"},
        {"single quotes", "{'count':1}"},
        {"comment", "{\"count\":1 /* c */}"},
        {"NaN", "{\"ratio\":NaN}"},
        {"Infinity", "{\"ratio\":Infinity}"},
        {"huge double", "{\"precise\":1e400}"},
        {"float overflow", "{\"ratio\":1e39}"},
        {"string for int", "{\"count\":\"5\"}"},
        {"fraction for int", "{\"count\":1.5}"},
        {"int32 overflow", "{\"count\":2147483648}"},
        {"uint8 overflow", "{\"level\":256}"},
        {"negative unsigned", "{\"level\":-1}"},
        {"int for bool", "{\"flag\":1}"},
        {"number for string", "{\"name\":5}"},
        {"object for array", "{\"hiddenIDs\":{}}"},
        {"bad element", "{\"hiddenIDs\":[1,\"2\"]}"},
        {"bad nested", "{\"parts\":[{\"pos\":{\"x\":\"1\"}}]}"},
        {"array for record", "[1,2]"},
        {"bare number", "12"},
        {"deep nesting", deep},
        {"invalid utf-8", "{\"name\":\"\xC3\x28\"}"},
        {"raw control char", "{\"name\":\"a\nb\"}"},
        {"an unclosed megabyte of text", "{\"name\":\"" + std::string(1 << 20, 'a')},
    };
    for (const auto& c : cases) {
        // A fresh record and capture per case, so neither an earlier change nor an earlier message
        // can affect the result.
        Everything record = filledRecord();
        LogCapture capture;
        EXPECT_FALSE(fromJson(c.text, record)) << c.what;
        // Some texts hold a readable count before the error, as in the trailing text case, so
        // values read before a failure must not reach the record either.
        EXPECT_TRUE(record == filledRecord()) << c.what;
        EXPECT_TRUE(capture.contains("[Json]")) << c.what;
        // The parser quotes what it last read; the line holds only an excerpt.
        for (const LogLine& line : capture.lines()) EXPECT_LT(line.text.size(), 500u) << c.what;
        EXPECT_FALSE(parseJson<Everything>(c.text).has_value()) << c.what;
    }
    // The log says which field failed, or why the text is refused.
    LogCapture capture;
    EXPECT_FALSE(parseJson<Everything>(deep).has_value());
    EXPECT_TRUE(capture.contains("nesting deeper"));
    // The first element is valid, so the reported path must carry the index 1 as well as the
    // nested names.
    EXPECT_FALSE(parseJson<Everything>("{\"parts\":[{},{\"pos\":{\"x\":true}}]}").has_value());
    EXPECT_TRUE(capture.contains("parts[1].pos.x")) << (capture.lines().empty() ? "" : capture.lines()[0].text);
}
