/*
 * Checks how the largest uncovered part of the screen is found. The first test feeds hand-made
 * grids to dariGrid and compares the rectangle; the others put images on a canvas and let Hitung,
 * or Mulai followed by repeated Lanjut calls, fill the grid with UI raycasts. Rectangles are
 * fractions of the screen with the origin at the bottom left, on a grid of 16 columns and 12 rows.
 */
#include "ShellFixture.h"
#include "game/shell/AreaBebasUI.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {
namespace {

using Grid = std::array<std::array<bool, AreaBebasUI::BARIS>, AreaBebasUI::KOLOM>;

// Indexed by column first, then row; row 0 is the bottom one.
Grid grid(const std::function<bool(int c, int r)>& covered) {
    Grid g{};
    for (int c = 0; c < AreaBebasUI::KOLOM; ++c)
        for (int r = 0; r < AreaBebasUI::BARIS; ++r) g[size_t(c)][size_t(r)] = covered(c, r);
    return g;
}

void expectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 1e-5) << name;
    EXPECT_NEAR(got.y, want.y, 1e-5) << name;
    EXPECT_NEAR(got.width, want.width, 1e-5) << name;
    EXPECT_NEAR(got.height, want.height, 1e-5) << name;
}

TEST(AreaBebasGrid, BestFreeRectangleOrTrimmedFallback) {
    struct Case {
        const char* name;
        std::function<bool(int, int)> covered;
        bool symmetric;
        float ratio, margin;
        Rect expected;
    };
    // With six of 16 columns covered, the free part starts at 6 / 16 = 0.375. In the wide case six
    // free rows already score 0.5, so all eight tie with them and win by area. In the last case
    // the trimmed 0.375 by 0.417 shrinks to 0.175 by 0.217 after 0.1 is taken off each side; that
    // is too small, and the whole screen is returned.
    const Case cases[] = {
        {"nothing covered, largest, inset", [](int, int) { return false; }, false, 0, 0.01f, {0.01f, 0.01f, 0.98f, 0.98f}},
        {"left six columns covered", [](int c, int) { return c < 6; }, false, 0, 0, {0.375f, 0, 0.625f, 1}},
        {"symmetric spans cannot avoid them", [](int c, int) { return c < 6; }, true, 0, 0, {0.5f, 0.5f, 0, 0}},
        {"symmetric middle", [](int c, int) { return c < 3 || c > 12; }, true, 0, 0, {3 / 16.0f, 0, 10 / 16.0f, 1}},
        // A wide object: full width scores min(1 / 2, h); ties go to the larger area.
        {"wide object under a covered top", [](int, int r) { return r >= 8; }, false, 2.0f, 0, {0, 0, 1, 8 / 12.0f}},
        {"tall object beside a covered right half", [](int c, int) { return c >= 8; }, false, 0.5f, 0, {0, 0, 0.5f, 1}},
        // All covered: bottom rows go while 5 remain, then right columns while 6 remain.
        {"all covered", [](int, int) { return true; }, false, 0, 0, {0, 7 / 12.0f, 6 / 16.0f, 5 / 12.0f}},
        {"all covered, symmetric", [](int, int) { return true; }, true, 0, 0, {0.5f, 0.5f, 0, 0}},
        // Every fourth column covered: no free span of five; only the full right column is trimmed.
        {"striped", [](int c, int) { return c % 4 == 3; }, false, 0, 0, {0, 0, 15 / 16.0f, 1}},
        {"trimmed rectangle too small after the margin", [](int, int) { return true; }, false, 0, 0.1f, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        AreaBebasUI area;
        area.simetrisX = c.symmetric;
        area.rasioObjek = c.ratio;
        expectRect(area.dariGrid(grid(c.covered), c.margin), c.expected, c.name);
    }
}

class AreaBebasTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        UiScreen::reset();
        // The screen size is fixed before the canvas is made, and the EventSystem must exist,
        // because without one a scan returns the whole screen.
        UiScreen::setSize(1920, 1080);
        playScene();
        GameObject::create("EventSystem")->addComponent<EventSystem>();
        canvas = ui::kanvas("Kanvas", 0);
    }
    void TearDown() override {
        // The hook is static and may hold a pointer to an image of this scene, so it is dropped
        // before the scene goes.
        AreaBebasUI::Abaikan = nullptr;
        ShellTest::TearDown();
        UiScreen::reset();
    }
    Image* cover(const char* name, float x0, float x1, float alpha = 1) {
        return ui::gambar(canvas->transform(), name, Vector2(x0, 0), Vector2(x1, 1), Color{0, 0, 0, alpha});
    }
    Canvas* canvas = nullptr;
};

TEST_F(AreaBebasTest, ScansTheScreenWithUiRaycasts) {
    // Only this strip should count. It ends at 0.4, inside column 6 (0.375 to 0.4375), and that
    // column still counts as free, so the result starts at 0.375.
    cover("Kiri", 0, 0.4f);
    cover("Latar", 0, 0.9f);              // 90 % of the screen: a backdrop, not a panel
    cover("Tembus", 0.5f, 1.0f, 0.02f);   // nearly transparent
    Image* diabaikan = cover("Abaikan", 0.6f, 1.0f);
    AreaBebasUI::Abaikan = [diabaikan](const GameObject& go) { return &go == &diabaikan->gameObject(); };
    Canvas::forceUpdateCanvases();

    AreaBebasUI area;
    expectRect(area.Hitung(0), {0.375f, 0, 0.625f, 1}, "whole scan");

    area.Mulai();
    EXPECT_TRUE(area.SedangMemindai());
    Rect spread;
    int calls = 0;
    while (!area.Lanjut(2, 0, spread)) ++calls;
    // Eight calls are needed for 16 columns; the first seven return false and are counted, the
    // eighth returns true and fills the rectangle.
    EXPECT_EQ(calls, 7) << "16 columns, 2 a call";
    EXPECT_FALSE(area.SedangMemindai());
    expectRect(spread, {0.375f, 0, 0.625f, 1}, "spread scan");
    // False means "not finished" as well as "nothing running", so a loop waiting for true must
    // call Mulai first.
    EXPECT_FALSE(area.Lanjut(2, 0, spread)) << "no scan running";

    area.Mulai();
    area.Hitung(0);
    EXPECT_FALSE(area.SedangMemindai()) << "a whole scan stops the spread one";
}

TEST_F(AreaBebasTest, WithoutAnEventSystemTheWholeScreen) {
    // Destroyed at once, not at the end of the frame, so the scan below already finds no event
    // system. The margin of 0.05 is not taken off the result either.
    destroyImmediate(&EventSystem::current()->gameObject());
    AreaBebasUI area;
    expectRect(area.Hitung(0.05f), AreaBebasUI::LayarPenuh, "no event system");
    area.Mulai();
    Rect r;
    EXPECT_TRUE(area.Lanjut(2, 0, r));
    expectRect(r, AreaBebasUI::LayarPenuh, "spread without an event system");
    EXPECT_FALSE(area.SedangMemindai());
}

TEST_F(AreaBebasTest, UiUnderTheCameraMarkerNeverCovers) {
    RectTransform* akar = ui::kotak(canvas->transform(), "Penanda", Vector2(0, 0), Vector2(1, 1));
    // The marker sits on the parent, while the image that covers the screen is its child.
    // Unmarked, this strip up to 0.4 would push the free part to 0.375, as in the scan test above.
    akar->gameObject().addComponent<ZupAbaikanKameraChar>();
    ui::gambar(akar->transform(), "TombolKamera", Vector2(0, 0), Vector2(0.4f, 1), Color{0, 0, 0, 1});
    Canvas::forceUpdateCanvases();
    AreaBebasUI area;
    expectRect(area.Hitung(0), AreaBebasUI::LayarPenuh, "marked panel ignored");
}

}  // namespace
}  // namespace zup::game::test
