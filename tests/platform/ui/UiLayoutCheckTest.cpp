// The readability faults of the layout check on small fixtures: each case puts one
// label on a backdrop and names the fault it must raise (or none).
#include "UiFixture.h"

#include <functional>

#include "platform/ui/MeshEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayoutCheck.h"

namespace zup::test {
namespace {

struct Case {
    const char* name;
    Color back;          // the panel behind the label
    Color ink;           // the label's colour
    float size;          // its font size (the canvas is 1:1 with the screen)
    const char* words;   // its text, in a 200 x 40 box
    std::function<void(Text&)> extra;
    const char* fault;   // the fault expected, or "" for none
};

class UiLayoutCheckTest : public UiTest {};

TEST_F(UiLayoutCheckTest, TextsThatDoNotReadAreNamedAndOthersPass) {
    const Color white = Color::white(), dark{0.1f, 0.11f, 0.13f, 1};
    const Case cases[] = {
        {"light on dark", dark, white, 20, "GAS", {}, ""},
        {"white on white", white, white, 20, "Superman", {}, "text on its own colour"},
        {"dark on dark", dark, Color{0.08f, 0.08f, 0.1f, 1}, 20, "X", {}, "text on its own colour"},
        {"an outline keeps it readable", white, white, 20, "Santai",
         [](Text& t) {
             t.gameObject().addComponent<Outline>()->setEffectColor(Color::black());
         },
         ""},
        {"at 14 px", dark, white, 14, "KOLONG", {}, ""},
        {"under 14 px", dark, white, 9, "POLA +", {}, "text too small"},
        {"cut short", dark, white, 20, "Bar Lengkap Dengan Nama Panjang Sekali",
         [](Text& t) {
             t.setWordWrapping(false);
             t.setOverflowMode(TextOverflowMode::Ellipsis);
         },
         "cut text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = makeCanvas("Layar");
        Image* panel = makeBox(*canvas, "Panel", {0, 0}, {400, 200});
        panel->setColor(c.back);
        RectTransform* rt = RectTransform::create("Label", &panel->transform());
        rt->setSizeDelta({200, 40});
        Text* t = rt->gameObject().addComponent<Text>();
        t->setText(c.words);
        t->setFontSize(c.size);
        t->setColor(c.ink);
        if (c.extra) c.extra(*t);
        std::string found;
        for (const auto& f : UiLayoutCheck::run(true)) found += f.what + ": " + f.detail + "\n";
        if (*c.fault) {
            EXPECT_NE(found.find(c.fault), std::string::npos) << found;
        } else {
            EXPECT_TRUE(found.empty()) << found;
        }
        // The readability faults come only when asked for.
        for (const auto& f : UiLayoutCheck::run()) ADD_FAILURE() << f.what << ": " << f.detail;
        destroyImmediate(&canvas->gameObject());
    }
}

// The backdrop is what the interface paints: over the bare world (no panel) nothing is judged.
TEST_F(UiLayoutCheckTest, ALabelOverTheWorldIsNotJudgedByColour) {
    Canvas* canvas = makeCanvas("Layar");
    RectTransform* rt = RectTransform::create("Label", &canvas->transform());
    rt->setSizeDelta({200, 40});
    Text* t = rt->gameObject().addComponent<Text>();
    t->setText("Kamera: Normal");
    t->setFontSize(20);
    t->setColor(Color::white());
    for (const auto& f : UiLayoutCheck::run(true)) ADD_FAILURE() << f.what << ": " << f.detail;
}

// A bar of another branch over a modal card is a fault when it is drawn after the card, by the
// canvases' sorting and then the hierarchy, whichever of the two was built first.
TEST_F(UiLayoutCheckTest, APanelDrawnOverACardIsSeenByDrawingOrder) {
    struct Order {
        const char* name;
        bool barFirst;    // the bar is built before the card
        int barSorting;   // the bar's canvas's sorting order (the card's is 0); -1: the card's own canvas
        bool fault;
    };
    const Order cases[] = {
        {"built and drawn after the card", false, -1, true},
        {"built first, drawn under the card", true, -1, false},
        {"built first on a canvas drawn later", true, 5, true},
        {"built later on a canvas drawn first", false, -5, false},
    };
    for (const Order& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* cards = makeCanvas("Kartu");
        Canvas* bars = c.barSorting == -1 ? cards : makeCanvas("Bilah", c.barSorting);
        auto card = [&] {
            // On the pause screen's dimmed backdrop, which takes every touch.
            Image* redup = makeBox(*cards, "Redup", {0, 0}, {0, 0});
            RectTransform& r = rectOf(*redup);
            r.setAnchorMin({0, 0});
            r.setAnchorMax({1, 1});
            redup->setColor({0, 0, 0, 0.6f});
            Image* k = makeBox(*redup, "Kartu", {0, 0}, {300, 300});
            k->setColor({0.1f, 0.1f, 0.12f, 1});
            RectTransform* j = RectTransform::create("Judul", &k->transform());
            j->setAnchoredPosition({0, 100});
            j->setSizeDelta({200, 40});
            j->gameObject().addComponent<Text>()->setText("JEDA");
        };
        auto bar = [&] {
            Image* b = makeBox(*bars, "Bilah", {0, 100}, {400, 14});
            b->setColor({0, 0, 0, 0.45f});
            b->setRaycastTarget(false);
        };
        if (c.barFirst) {
            bar();
            card();
        } else {
            card();
            bar();
        }
        std::string found;
        for (const auto& f : UiLayoutCheck::run()) found += f.what + ": " + f.detail + "\n";
        if (c.fault) {
            EXPECT_NE(found.find("covered: Kartu/Redup/Kartu"), std::string::npos) << found;
            EXPECT_NE(found.find("/Bilah ("), std::string::npos) << found;
            EXPECT_NE(found.find("covered"), std::string::npos) << found;
        } else {
            EXPECT_TRUE(found.empty()) << found;
        }
        if (bars != cards) destroyImmediate(&bars->gameObject());
        destroyImmediate(&cards->gameObject());
    }
}

}  // namespace
}  // namespace zup::test
