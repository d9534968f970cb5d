/*
 * Drives four shell widgets through short stretches of simulated time and checks the positions,
 * alpha, texts and materials they leave behind. The tests build their objects on the fixture's
 * canvas or as scene roots, attach the component, fill in its public fields and then step time
 * with frames(count, seconds). What is checked before any step is what a call does at once; what
 * is checked after is what the animation does. The fixture fixes the screen size and clears the
 * static text hook, so one test does not change the next through them.
 */
#include "ShellFixture.h"
#include "game/shell/LightSetupHelper.h"
#include "game/shell/RaceAnimatedButton.h"
#include "game/shell/ShellUi.h"
#include "game/shell/ZupMasuk.h"
#include "game/shell/ZupTeksPola.h"
#include "platform/render/scene/Light.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"

namespace zup::game::test {
namespace {

class WidgetsTest : public ShellTest {
protected:
    void SetUp() override {
        // The screen is reset and sized before the canvas is created, so the canvas does not start
        // from a size another test left.
        ShellTest::SetUp();
        UiScreen::reset();
        UiScreen::setSize(1920, 1080);
        playScene();
        canvas = ui::kanvas("Kanvas", 0);
    }
    void TearDown() override {
        // Rapikan is static and outlives the fixture. Left set, it would go on rewriting names in
        // later tests that turn on rapikanNamaPart.
        ZupTeksPola::Rapikan = nullptr;
        ShellTest::TearDown();
        UiScreen::reset();
    }
    RectTransform* box(const char* name, Vector2 pos) {
        RectTransform* rt = RectTransform::create(name, &canvas->transform());
        rt->setAnchoredPosition(pos);
        rt->setSizeDelta(Vector2(100, 100));
        return rt;
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, RaceMenuFansOutAndFoldsBack) {
    RectTransform* main = box("Utama", Vector2(0, 0));
    RectTransform* a = box("Sub1", Vector2(0, 150));
    RectTransform* b = box("Sub2", Vector2(0, 300));
    RectTransform* panel = box("Panel", Vector2(500, 0));
    auto* group = panel->gameObject().addComponent<CanvasGroup>();
    auto* menu = main->gameObject().addComponent<RaceAnimatedButton>();
    // The references are in place before the first frame, which is when the closed state is
    // expected to have hidden the sub-buttons.
    menu->tombolUtama = main;
    menu->subButtons = {a, b};
    menu->panelToggle = group;
    frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf()) << "closed: sub-buttons hidden";

    menu->ToggleMenu();
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_EQ(a->anchoredPosition(), Vector2(0, 0)) << "they start at the main button";
    // Three steps make 0.15 s, part of the way out. Sub1 travels 150 and Sub2 300, so at equal
    // progress Sub1 would sit at exactly half of Sub2's height; being above that half means it is
    // further along its own path.
    frames(3, 0.05f);
    EXPECT_GT(a->anchoredPosition().y, b->anchoredPosition().y * 0.5f) << "the first one leads";
    frames(20, 0.05f);
    EXPECT_EQ(a->anchoredPosition(), Vector2(0, 150));
    EXPECT_EQ(b->anchoredPosition(), Vector2(0, 300));
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the toggled panel faded out";
    EXPECT_TRUE(menu->Terbuka());

    menu->ToggleMenu();
    // The panel is active again in the same call that starts the fold, while its alpha is checked
    // only after another second of frames.
    EXPECT_TRUE(panel->gameObject().activeSelf());
    frames(20, 0.05f);
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

    menu->ToggleMenu();
    // Stopping after 0.1 s leaves the menu opening, so SetMenuActive(false) has to end a running
    // animation. No frame is stepped before the checks: hiding the sub-buttons and giving the
    // panel back must happen inside the call.
    frames(2, 0.05f);
    menu->SetMenuActive(false);  // the bike on show is not owned
    EXPECT_FALSE(menu->Terbuka());
    EXPECT_FALSE(a->gameObject().activeSelf());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_FALSE(main->gameObject().activeSelf());
    menu->SetMenuActive(true);
    EXPECT_TRUE(main->gameObject().activeSelf());
}

TEST_F(WidgetsTest, EntranceSlidesAndFadesInEachTimeItIsShown) {
    RectTransform* panel = box("Panel", Vector2(10, 20));
    auto* masuk = panel->gameObject().addComponent<ZupMasuk>();
    // Adding the component already starts the entrance and moves the panel below its resting
    // height of 20, before a frame has run.
    EXPECT_TRUE(masuk->SedangMasuk());
    EXPECT_LT(panel->anchoredPosition().y, 20.0f);
    frames(20, 0.05f);
    EXPECT_FALSE(masuk->SedangMasuk());
    EXPECT_EQ(panel->anchoredPosition(), Vector2(10, 20));
    // The test adds no CanvasGroup itself, so the one read here has to come from the entrance
    // component.
    EXPECT_FLOAT_EQ(panel->gameObject().getComponent<CanvasGroup>()->alpha(), 1.0f);

    panel->gameObject().setActive(false);
    panel->gameObject().setActive(true);
    EXPECT_TRUE(masuk->SedangMasuk());
    panel->gameObject().setActive(false);  // hidden mid-way: back in place
    EXPECT_EQ(panel->anchoredPosition(), Vector2(10, 20));
}

TEST_F(WidgetsTest, PatternTextTidiesPartNamesWhenAsked) {
    Text* t = ui::teks(canvas->transform(), "Teks", Vector2(0, 0), Vector2(1, 1), "", 30, Color::white());
    auto* pola = t->gameObject().addComponent<ZupTeksPola>();
    pola->pola = "Part: {0}";
    pola->Tulis("knalpot_racing");
    EXPECT_EQ(t->text(), "Part: knalpot_racing");
    // The angle brackets show where the hook is applied. Tidying the argument alone gives "Part:
    // <knalpot_racing>"; tidying the finished text would have put "Part: " inside the brackets as
    // well.
    ZupTeksPola::Rapikan = [](const std::string& s) { return "<" + s + ">"; };
    pola->rapikanNamaPart = true;
    pola->polaAlternatif = "Jok";
    pola->Tulis("knalpot_racing");
    EXPECT_EQ(t->text(), "Part: <knalpot_racing>");
    pola->Tulis("Jok Custom");
    EXPECT_EQ(t->text(), "Part: Jok Custom") << "texts holding the alternative pattern stay";
}

TEST_F(WidgetsTest, LampHelperLightsChildrenAndTintsGlows) {
    GameObject* root = GameObject::create("Lampu");
    GameObject* lamp = GameObject::create("Depan", &root->transform());
    auto* light = lamp->addComponent<Light>();
    light->color = Color{0.2f, 0.1f, 0.3f, 1};
    // The lamp starts switched off so that the later enabled check proves the helper turned it on.
    light->setEnabled(false);
    GameObject* glow = GameObject::create("Glow", &lamp->transform());
    auto* r = glow->addComponent<MeshRenderer>();
    GameObject* other = GameObject::create("Kaca", &lamp->transform());
    auto* plain = other->addComponent<MeshRenderer>();
    root->addComponent<LightSetupHelper>();
    frames(1);
    EXPECT_TRUE(light->enabled());
    ASSERT_TRUE(r->sharedMaterial());
    EXPECT_EQ(r->sharedMaterial()->shader()->name(), "Unlit");
    // The glow takes the lamp's colour times three: red 0.2 becomes 0.6 and blue 0.3 becomes 0.9.
    const Color c = r->sharedMaterial()->getColor("_Color");
    EXPECT_NEAR(c.r, 0.6f, 1e-6);
    EXPECT_NEAR(c.b, 0.9f, 1e-6);
    EXPECT_EQ(plain->sharedMaterial(), nullptr) << "only Glow meshes";
    EXPECT_TRUE(LightSetupHelper::AdaDi(*root));
    // The glow is a grandchild of the object that carries the helper, so a helper on an ancestor
    // does not count.
    EXPECT_FALSE(LightSetupHelper::AdaDi(*glow));
}

}  // namespace
}  // namespace zup::game::test
