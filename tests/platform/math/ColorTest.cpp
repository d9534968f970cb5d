/*
 * Covers colour conversions to and from HTML text, bytes, HSV and linear light, along with
 * blending. Float results go through nearColor with a tolerance, while byte colours are compared
 * exactly, which pins the rounding.
 */
#include "MathTestSupport.h"

using namespace zup;

namespace {
::testing::AssertionResult nearColor(const Color& a, const Color& b, float tol = 1e-5f) {
    // Alpha is compared too, and a NaN channel fails because its comparison with tol is false.
    if (std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol &&
        std::fabs(a.a - b.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                         << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}
} // namespace

TEST(Color, HtmlParsing) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    // Short forms double each digit, so #F80 is FF, 88, 00, or 255, 136, 0. Without alpha digits
    // the alpha is 255.
    const Case good[] = {
        {"#FF8000", {255, 128, 0, 255}},   {"#ff8000", {255, 128, 0, 255}}, {"#FF800080", {255, 128, 0, 128}},
        {"#F80", {255, 136, 0, 255}},      {"#F808", {255, 136, 0, 136}},   {"#000000", {0, 0, 0, 255}},
        {"red", {255, 0, 0, 255}},         {"LightBlue", {173, 216, 230, 255}}, {"orange", {255, 165, 0, 255}},
        {"grey", {128, 128, 128, 255}},
    };
    for (const auto& c : good) {
        const auto parsed = Color::fromHtml(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->toColor32(), c.expected) << c.text;
    }
    // Refused are a missing #, a space or G among the digits, lengths of 5, 7 or 10 digits, and a
    // word that merely begins with a colour name.
    for (const char* bad : {"", "#", "FF8000", "#FF 800", "#FF80000", "#GG0000", "#FF8000FF00", "reddish", "#12345"})
        EXPECT_FALSE(Color::fromHtml(bad).has_value()) << bad;
}

TEST(Color, HtmlFormattingAndByteRounding) {
    EXPECT_EQ(Color::toHtmlRGB({1, 0.5f, 0, 1}), "FF8000");
    EXPECT_EQ(Color::toHtmlRGBA({1, 0.5f, 0, 0.25f}), "FF800040");
    // Channels are clamped before scaling: 2 gives FF and -1 gives 00, while 0.0392157 * 255 is
    // 10, or 0A.
    EXPECT_EQ(Color::toHtmlRGB({2, -1, 0.0392157f, 1}), "FF000A");
    // Each channel scaled by 255 in float and rounded half to even (python3: struct float32 round trip, then round()):
    // 0.5 -> 127.5 -> 128, 2.5/255 -> 2.5 -> 2, 0.25 -> 63.75 -> 64, 0.998 -> 254.49 -> 254.
    EXPECT_EQ((Color{0.5f, 2.5f / 255.0f, 0.25f, 0.998f}.toColor32()), (Color32{128, 2, 64, 254}));
    for (int i = 0; i < 256; i += 17) {
        const Color32 c{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, static_cast<uint8_t>(i)};
        EXPECT_EQ(c.toColor().toColor32(), c);
    }
    const auto round = Color::fromHtml("#" + Color::toHtmlRGBA({0.2f, 0.4f, 0.6f, 0.8f}));
    ASSERT_TRUE(round.has_value());
    // Half a byte step is the largest error that rounding to a byte can add.
    EXPECT_TRUE(nearColor(*round, {0.2f, 0.4f, 0.6f, 0.8f}, 0.5f / 255));
}

TEST(Color, HsvBothWaysMatchesColorsys) {
    // Expected values: python3 colorsys.rgb_to_hsv / hsv_to_rgb.
    struct ToHsv {
        Color c;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so 0.5833333 means 210 degrees. Gray has no hue and black
    // no saturation either; both read as 0 instead of the result of a division by zero.
    const ToHsv toHsv[] = {
        {{1, 0, 0, 1}, 0, 1, 1},          {{0.2f, 0.4f, 0.6f, 1}, 0.5833333f, 0.6666667f, 0.6f},
        {{0.9f, 0.1f, 0.5f, 1}, 0.9166667f, 0.8888889f, 0.9f}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
        {{0, 0, 0, 1}, 0, 0, 0},          {{0.3f, 0.8f, 0.1f, 1}, 0.2857143f, 0.875f, 0.8f},
    };
    for (const auto& c : toHsv) {
        float h, s, v;
        Color::rgbToHsv(c.c, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
    struct ToRgb {
        float h, s, v;
        Color c;
    };
    // The last row shows that hue 1 wraps round to the red of hue 0.
    const ToRgb toRgb[] = {
        {0, 1, 1, {1, 0, 0, 1}},        {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f, 1}},
        {0.8333333f, 1, 0.5f, {0.4999999f, 0, 0.5f, 1}}, {0.1f, 0.3f, 0.9f, {0.9f, 0.792f, 0.63f, 1}},
        {0.95f, 0.6f, 0.7f, {0.7f, 0.28f, 0.406f, 1}},   {1, 1, 1, {1, 0, 0, 1}},
    };
    for (const auto& c : toRgb) EXPECT_TRUE(nearColor(Color::hsvToRgb(c.h, c.s, c.v), c.c)) << c.h;
    // Above 1 only with hdr.
    EXPECT_TRUE(nearColor(Color::hsvToRgb(0, 0.5f, 2, true), {2, 1, 1, 1}));
    // Red is 2 and the other channels are 2 * (1 - 0.5) = 1; clamping red to 1 turns the result
    // white.
    EXPECT_TRUE(nearColor(Color::hsvToRgb(0, 0.5f, 2, false), {1, 1, 1, 1}));
}

TEST(Color, NamedLerpGrayscaleAndSpaces) {
    EXPECT_TRUE(nearColor(Color::lerp(Color::black(), Color::white(), 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    EXPECT_TRUE(nearColor(Color::lerp(Color::black(), Color::white(), 3), Color::white()));
    // Going twice the way from black to gray gives 0.5 * 2 = 1 per colour channel, and alpha stays
    // 1 because both ends have 1.
    EXPECT_TRUE(nearColor(Color::lerpUnclamped(Color::black(), Color::gray(), 2), Color::white()));
    EXPECT_EQ(Color::clear().a, 0.0f);
    // The warm yellow the game's labels use is (255, 235, 4).
    EXPECT_EQ(Color::yellow().toColor32(), (Color32{255, 235, 4, 255}));
    EXPECT_NEAR((Color{1, 0.5f, 0.2f, 1}.grayscale()), 0.299f + 0.2935f + 0.0228f, 1e-6f);
    const Color c{0.5f, 0.04f, 0.9f, 0.3f};
    // Alpha is not converted. The 0.04 channel lies on the straight part of the sRGB curve: 0.04 /
    // 12.92 = 0.003096.
    EXPECT_TRUE(nearColor(c.linear(), {0.2140411f, 0.0030960f, 0.7874123f, 0.3f}, 1e-6f));
    EXPECT_TRUE(nearColor(c.linear().gamma(), c, 1e-5f));
    // Alpha lands on 127.5 and becomes 127: this blend drops the fraction, whereas toColor32 turns
    // 127.5 into 128.
    EXPECT_EQ(Color32::lerp({0, 0, 0, 0}, {200, 100, 50, 255}, 0.5f), (Color32{100, 50, 25, 127}));
}
