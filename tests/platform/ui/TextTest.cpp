#include "UiFixture.h"

#include "platform/ui/Font.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"

namespace zup::test {
namespace {

// Advances of the shipped DejaVu Sans in em, read with plain python3 from the
// font's cmap and hmtx tables (advance / unitsPerEm, unitsPerEm 2048):
constexpr float kHello = 2.53466796875f;      // "Hello", regular
constexpr float kHelloBold = 2.8876953125f;   // "Hello", DejaVuSans-Bold
constexpr float kSpace = 0.31787109375f;
constexpr float kEllipsis = 1.0f;             // U+2026
constexpr float kLineHeight = 0.92822265625f + 0.23583984375f;  // ascender - descender, no line gap

class TextTest : public UiTest {
protected:
    Text* makeText(const std::string& s, Vector2 size, float fontSize = 100) {
        RectTransform* rt = RectTransform::create("Teks");
        rt->setSizeDelta(size);
        Text* t = rt->gameObject().addComponent<Text>();
        t->setFontSize(fontSize);
        t->setText(s);
        return t;
    }
};

TEST_F(TextTest, ShippedFontLoadsWithoutSystemFolders) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->hasBold());
    EXPECT_NEAR(font->lineHeight(), kLineHeight, 1e-5);
    EXPECT_EQ(Font::findByNamePrefix("DejaVu"), font);
    EXPECT_EQ(Font::findByNamePrefix("Nope"), nullptr);
    LogCapture capture;
    EXPECT_EQ(Font::load("Bad", ZUP_TEST_DATA_DIR "/missing.ttf"), nullptr);
    EXPECT_EQ(Font::load("Bad", ZUP_SOURCE_DIR "/tests/platform/ui/UiFixture.h"), nullptr);
}

// Characters the shipped font lacks come from the emoji and symbol fonts; emoji selectors
// and joiners neither take room nor draw a box.
TEST_F(TextTest, EmojiAndSymbolsComeFromTheFallbackFontsAndSelectorsTakeNoRoom) {
    auto font = Font::defaultFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(Font::fallbackNames(), (std::vector<std::string>{"NotoColorEmoji", "Symbola"}));
    struct Kasus {
        char32_t c;
        bool warna;  // drawn in its own colours
    };
    for (const Kasus& k : {Kasus{0x2705, true}, Kasus{0x274C, true}, Kasus{0x1F525, true}, Kasus{0x1F3CD, true},
                           Kasus{0x1F700, false}}) {
        SCOPED_TRACE(std::to_string(uint32_t(k.c)));
        EXPECT_TRUE(font->hasGlyph(k.c));
        EXPECT_GT(font->advance(k.c, false), 0.5f);
        EXPECT_LT(font->advance(k.c, false), 2.0f);
        const auto g = font->renderGlyph(k.c, false, 40);
        ASSERT_TRUE(g);
        EXPECT_GT(g->width, 20);
        EXPECT_LT(g->width, 80);
        EXPECT_EQ(!g->rgba.empty(), k.warna);
    }
    for (char32_t c : {char32_t(0xFE0F), char32_t(0x200D)}) {
        EXPECT_EQ(font->advance(c, false), 0.0f);
        const auto g = font->renderGlyph(c, false, 40);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->width, 0);
    }
    // A character that is in the shipped font stays its own, so its measures do not move.
    EXPECT_FALSE(font->renderGlyph(U'A', false, 40)->coverage.empty());
    EXPECT_TRUE(font->renderGlyph(U'A', false, 40)->rgba.empty());
    const float w = makeText("\u26A0\uFE0F OK", {1000, 200})->preferredWidth();
    EXPECT_NEAR(w, makeText("\u26A0 OK", {1000, 200})->preferredWidth(), 0.01);
}

TEST_F(TextTest, PreferredSizesFollowTagsAndStyles) {
    struct Case {
        const char* text;
        FontStyles style;
        bool rich;
        float width;     // em at size 100 -> units
        int lines;
        float lineSize;  // lines are as tall as their largest characters
    };
    const Case cases[] = {
        {"Hello", FontStyles::Normal, true, kHello * 100, 1, 100},
        {"<b>Hello</b>", FontStyles::Normal, true, kHelloBold * 100, 1, 100},
        {"Hello", FontStyles::Bold, true, kHelloBold * 100, 1, 100},
        {"<size=50%>Hello</size>", FontStyles::Normal, true, kHello * 50, 1, 50},
        {"<size=20>Hello</size>", FontStyles::Normal, true, kHello * 20, 1, 20},
        {"<color=#FF0000>Hello</color>", FontStyles::Normal, true, kHello * 100, 1, 100},
        {"<i>Hello</i> Hello", FontStyles::Normal, true, (2 * kHello + kSpace) * 100, 1, 100},
        {"Hello\nHello", FontStyles::Normal, true, kHello * 100, 2, 100},
        {"Hello<br>Hello", FontStyles::Normal, true, kHello * 100, 2, 100},
        {"<unknown>", FontStyles::Normal, true, -1, 1, 100},  // shown as typed: wider than nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = makeText(c.text, {10000, 10000});
        t->setFontStyle(c.style);
        t->setRichText(c.rich);
        if (c.width >= 0) EXPECT_NEAR(t->preferredWidth(), c.width, 0.05);
        else EXPECT_GT(t->preferredWidth(), 100);
        EXPECT_NEAR(t->preferredHeight(), c.lineSize * kLineHeight * float(c.lines), 0.05);
        EXPECT_EQ(t->lineCount(), c.lines);
        destroyImmediate(&t->gameObject());
    }
}

TEST_F(TextTest, MarkupTagsBecomeStyledCharacters) {
    auto chars = TextMarkup::parse("<noparse><b></noparse><color=#00FF00>G</color><alpha=#88>a<size=+10>c", true,
                                   false, false, TextMarkup::Case::AsIs);
    EXPECT_EQ(TextMarkup::plainText(chars), "<b>Gac");
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_FALSE(chars[3].bold);
    EXPECT_TRUE(chars[3].hasColor);
    EXPECT_EQ(chars[3].color, Color::green());
    EXPECT_FALSE(chars[4].hasColor);
    EXPECT_NEAR(chars[4].alpha, 0x88 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(chars[5].sizeOffset, 10);
    auto upper = TextMarkup::parse("mati é", false, false, false, TextMarkup::Case::Upper);
    EXPECT_EQ(TextMarkup::plainText(upper), "MATI É");
    // Without rich text the tags stay.
    EXPECT_EQ(TextMarkup::plainText(TextMarkup::parse("<b>x</b>", false, false, false, TextMarkup::Case::AsIs)), "<b>x</b>");
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideLongWords) {
    // Each "Hello" is 253.47 wide at size 100; "Hello Hello" needs 538.7.
    Text* t = makeText("Hello Hello Hello", {600, 1000});
    EXPECT_EQ(t->lineCount(), 2);
    EXPECT_NEAR(t->renderedWidth(), (2 * kHello + kSpace) * 100, 0.05);
    t->setWordWrapping(false);
    EXPECT_EQ(t->lineCount(), 1);
    t->setWordWrapping(true);
    t->setText("HelloHelloHello");
    // The layout alone splits a word wider than the line where it fills it...
    const auto split = TextLayout::layout(TextMarkup::parse("HelloHelloHello", true, false, false, TextMarkup::Case::AsIs),
                                          Font::defaultFont().get(), TextLayoutSettings{100, 600});
    EXPECT_EQ(split.lines.size(), 2u);
    EXPECT_TRUE(TextLayout::breaksInsideWord(split));
    // ...but a shown text takes smaller letters instead: one line, 600 wide at most.
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_LE(t->renderedWidth(), 600.01f);
    EXPECT_GT(t->renderedWidth(), 590.0f);
    EXPECT_FALSE(TextLayout::breaksInsideWord(t->shownLayout()));
    // Spaces and hyphens are where lines may break.
    for (const char* whole : {"Hello Hello Hello", "Hello-Hello-Hello"}) {
        const auto r = TextLayout::layout(TextMarkup::parse(whole, true, false, false, TextMarkup::Case::AsIs),
                                          Font::defaultFont().get(), TextLayoutSettings{100, 600});
        EXPECT_FALSE(TextLayout::breaksInsideWord(r)) << whole;
    }
    // Past a quarter of its size a word too long for its box still breaks.
    t->setText("HelloHelloHelloHelloHelloHello");
    t->rectTransform().setSizeDelta({150, 1000});
    EXPECT_GT(t->lineCount(), 1);
    // Preferred height uses the width it is given, at the set size.
    t->setText("HelloHelloHello");
    t->rectTransform().setSizeDelta({600, 1000});
    Vector2 pref = t->getPreferredValues(300);
    EXPECT_NEAR(pref.y, 3 * 100 * kLineHeight, 0.05);
}

TEST_F(TextTest, AutoSizeFindsTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 rect;
        float min, max;
        float expected;  // from the advances: width / em-width, or height / line height
        bool wrap;
    };
    const Case cases[] = {
        {"Hello", {253.466797f, 500}, 6, 200, 100, false},                     // width-bound
        {"Hello", {10000, 58.203125f}, 6, 200, 50, false},                     // height-bound: 1.1640625 em
        {"Hello", {10000, 10000}, 6, 44, 44, false},                           // capped at the maximum
        {"Hello", {5, 5}, 14, 44, 14, false},                                  // never below the minimum
        // Two lines fit up to 50, one line up to 300 / 5.3872 = 55.69: the single line wins.
        {"Hello Hello", {300, 2 * 58.203125f}, 6, 200, 300 / (2 * kHello + kSpace), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.rect.x << "x" << c.rect.y);
        Text* t = makeText(c.text, c.rect, 36);
        t->setWordWrapping(c.wrap);
        t->setFontSizeMin(c.min);
        t->setFontSizeMax(c.max);
        t->setAutoSize(true);
        EXPECT_NEAR(t->fontSize(), c.expected, 0.02);
        if (c.expected > c.min) {
            EXPECT_FALSE(t->isTextOverflowing());
        }
        // Preferred sizes measure at the maximum, as layouts expect.
        EXPECT_NEAR(t->preferredWidth(), TextLayout::layout(TextMarkup::parse(c.text, true, false, false, TextMarkup::Case::AsIs),
                                                            Font::defaultFont().get(), TextLayoutSettings{c.max}).width, 0.05);
        destroyImmediate(&t->gameObject());
    }
}

TEST_F(TextTest, EllipsisAndTruncateCutWhatDoesNotFit) {
    Text* t = makeText("Hello Hello", {300, 200});
    t->setWordWrapping(false);
    t->setOverflowMode(TextOverflowMode::Ellipsis);
    EXPECT_TRUE(t->isTextOverflowing());
    const std::string shown = t->shownText();
    EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6");
    EXPECT_LE(t->renderedWidth(), 300.01f);
    EXPECT_GE(shown.size(), 4u);
    EXPECT_EQ(std::string("Hello Hello").rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    // With wrapping, lines below the rect go and the last kept one ends in the ellipsis.
    t->setWordWrapping(true);
    t->setText("Hello Hello Hello Hello");
    t->setOverflowMode(TextOverflowMode::Truncate);
    EXPECT_EQ(t->lineCount(), 1);
    EXPECT_EQ(t->shownText(), "Hello ");
    t->setOverflowMode(TextOverflowMode::Overflow);
    EXPECT_EQ(t->lineCount(), 4);
    EXPECT_NEAR(kEllipsis, 1.0f, 0);
}

TEST_F(TextTest, SpacingAndPositionTagsMoveThePen) {
    Text* t = makeText("Hello", {1000, 500});
    t->setCharacterSpacing(10);  // a tenth of an em after each character
    EXPECT_NEAR(t->preferredWidth(), kHello * 100 + 4 * 10, 0.05);
    t->setCharacterSpacing(0);
    t->setText("Hello Hello");
    t->setWordSpacing(50);
    EXPECT_NEAR(t->preferredWidth(), (2 * kHello + kSpace) * 100 + 50, 0.05);
    t->setWordSpacing(0);
    t->setText("<pos=50%>Hello");
    EXPECT_NEAR(t->renderedWidth(), 500 + kHello * 100, 0.05);
    t->setText("Hello\nHello");
    t->setLineSpacing(20);
    EXPECT_NEAR(t->preferredHeight(), 2 * kLineHeight * 100 + 20, 0.05);
}

TEST_F(TextTest, AlignmentAndMarginsPlaceTheBounds) {
    Text* t = makeText("Hello", {600, 300});
    t->setMargin({10, 20, 30, 40});
    struct Case {
        TextAlignment align;
        float left, top;
    };
    const float w = kHello * 100, h = kLineHeight * 100;
    // Rect -300..300 x -150..150; area x 10..570 from the left edge, y 20..260 from the top.
    const Case cases[] = {
        {TextAlignment::TopLeft, -290, 130},
        {TextAlignment::TopRight, 270 - w, 130},
        {TextAlignment::Center, -290 + (560 - w) / 2, 130 - (240 - h) / 2},
        {TextAlignment::BottomLeft, -290, -110 + h},
    };
    for (const Case& c : cases) {
        t->setAlignment(c.align);
        const Rect b = t->textBounds();
        EXPECT_NEAR(b.xMin(), c.left, 0.05) << int(c.align);
        EXPECT_NEAR(b.yMax(), c.top, 0.05) << int(c.align);
        EXPECT_NEAR(b.width, w, 0.05);
    }
    EXPECT_EQ(t->alignment(), TextAlignment::BottomLeft);
}

TEST_F(TextTest, LayoutGroupsSizeLabelsFromTheirText) {
    RectTransform* row = RectTransform::create("Row");
    row->setSizeDelta({2000, 100});
    auto* g = row->gameObject().addComponent<HorizontalLayoutGroup>();
    g->setChildForceExpandWidth(false);
    g->setSpacing(10);
    Text* a = makeText("Hello", {0, 0});
    Text* b = makeText("<b>Hello</b>", {0, 0});
    a->transform().setParent(&row->transform(), false);
    b->transform().setParent(&row->transform(), false);
    LayoutRebuilder::rebuild(*row);
    EXPECT_NEAR(rectOf(*a).rect().width, kHello * 100, 0.05);
    EXPECT_NEAR(rectOf(*b).rect().width, kHelloBold * 100, 0.05);
    EXPECT_NEAR(LayoutUtility::getPreferredWidth(*row), (kHello + kHelloBold) * 100 + 10, 0.1);
}

TEST_F(TextTest, MeshCarriesTagColoursAndEffectsAddCopiesUnderneath) {
    Text* t = makeText("<color=#FF0000>H</color>i", {1000, 200});
    t->setColor(Color{1, 1, 1, 0.5f});
    UiMesh mesh;
    t->buildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(mesh.vertices[4].color, (Color{1, 1, 1, 0.5f}));
    auto* outline = t->gameObject().addComponent<Outline>();
    outline->setEffectDistance({2, 2});
    t->buildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 8u * 5);
    EXPECT_EQ(mesh.vertices.back().color, (Color{1, 1, 1, 0.5f}));   // the text itself is drawn last
    EXPECT_NEAR(mesh.vertices[0].color.a, 0.5f * 0.5f, 1e-6);       // copies take the graphic's alpha
    EXPECT_EQ(mesh.indices.size(), 12u * 5);
}

}  // namespace
}  // namespace zup::test
