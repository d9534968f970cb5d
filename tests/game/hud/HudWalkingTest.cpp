// The walking HUD and its "MOTOR" drawer: the on-foot controls in their
// slots, the fly panel's visibility, the pose toggle's slot, the ribbon, the
// drawer's entries and what the placement editor does to it.
#include "HudFixture.h"

#include "game/fitment/FitmentManager.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// Multiplies the alpha of the CanvasGroups from the object up to its root, so a fade on an
// ancestor counts: 1 under a parent at 0 gives 0. With no group on the way the result is 1. Active
// state is not looked at, so a switched-off object can still read 1.
float alpha(GameObject* go) {
    float a = 1;
    for (Transform* t = &go->transform(); t; t = t->parent())
        if (CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>()) a *= g->alpha();
    return a;
}

// Reads the text of the child "HudRapi_Teks". Without that child it returns an empty string, so a
// missing label shows up as a failed comparison. If the child exists it must carry a Text.
std::string caption(GameObject* go) {
    Transform* t = go->transform().find("HudRapi_Teks");
    return t ? t->gameObject().getComponent<Text>()->text() : "";
}

}  // namespace

// The drawer flag and the hooks in tetanggaJalan() are reached through static access and outlive a
// test, so both are put back to a known state before and after each one.
class HudWalkingTest : public HudTest {
protected:
    // The flag is set here and not in walking(), so that a test can turn the drawer off before it
    // calls walking(), which already runs a layout pass.
    void SetUp() override {
        HudTest::SetUp();
        tetanggaJalan() = {};
        H::LACI_MOTOR_AKTIF = true;
    }
    // Tests install hooks that capture their locals by reference. Those locals are gone once the
    // test body ends, so the hooks are cleared before the base class takes the scene down.
    void TearDown() override {
        tetanggaJalan() = {};
        H::LACI_MOTOR_AKTIF = true;
        HudTest::TearDown();
    }
    static GameObject* button(const std::string& path, const std::string& root) {
        GameObject* go = control(path, root);
        go->addComponent<Button>();
        return go;
    }
    // On foot in the riding scene: the riding panel is off, the walking root on.
    H* walking() {
        // The HUD comes first and the controls are added to its scene afterwards. The refresh and
        // the frame at the end come last, so that they work on the complete set of controls.
        H* hud = hudIn("SCENEGAMEPLAY");
        GameObject* fitment = control("PanelFiturMotor/Fitment", "Canvas");
        button("PanelFiturMotor/Fitment (2)", "Canvas");
        fitment->addComponent<Button>();
        // The parent of "Fitment" is PanelFiturMotor, so this switches off both fitment buttons
        // with it. Their own active flags stay as they were.
        fitment->transform().parent()->gameObject().setActive(false);
        naik = button("NaikMotor", "MobileUI_Basic");
        tuntun = button("Btn_Tuntun", "MobileUI_Basic");
        jump = button("Jump", "MobileUI_Basic");
        paddock = button("BUKAJOKDANSTD/Btn_Paddock", "MobileUI_Basic");
        tengah = button("BUKAJOKDANSTD/Btn_StandarTengah", "MobileUI_Basic");
        // The area is 2400 by 1080. Expected sizes in the tests are fractions of the height 1080,
        // and distances from the right edge count back from 2400.
        hud->setAman({0, 0, 2400, 1080});
        H::Segarkan();
        frames(1);
        return hud;
    }
    // Filled by walking() and null until then, so a test has to call it before it uses one of
    // these.
    GameObject *naik = nullptr, *tuntun = nullptr, *jump = nullptr, *paddock = nullptr, *tengah = nullptr;
};

TEST_F(HudWalkingTest, TheWalkingControlsStandInTheBottomRightBlockWithTheirLabels) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(hud->hudNaik());
    // a and b are the arguments for KananBawah, and size is the width as a fraction of the screen
    // height: 0.11 stands for 0.11 * 1080 = 118.8 pixels, 0.1265 for about 136.6.
    struct Case {
        GameObject* go;
        float a, b, size;
        const char* label;
    };
    for (const Case& c : {Case{naik, 0.1f, 0.4f, 0.1265f, "NAIK"}, Case{jump, 0.235f, 0.13f, 0.11f, "LONCAT"},
                          Case{tuntun, 0.1f, 0.555f, 0.11f, "TUNTUN"}}) {
        const Vector2 want = hud->KananBawah(c.a, c.b);
        EXPECT_NEAR(centre(c.go).x, want.x, 1.0) << c.label;
        EXPECT_NEAR(centre(c.go).y, want.y, 1.0) << c.label;
        EXPECT_NEAR(H::KotakLayar(RectTransform::of(*c.go)).width, c.size * 1080, 1.0) << c.label;
        EXPECT_EQ(caption(c.go), c.label);
    }
    bool pushing = true;
    // The hook reads the local by reference, so changing the variable is enough to change what the
    // next Atur() sees. The label follows on that pass, not at the moment of the change.
    tetanggaJalan().tuntunAktif = [&] { return pushing; };
    hud->Atur();
    EXPECT_EQ(caption(tuntun), "LEPAS") << "while a bike is pushed";
    pushing = false;
    hud->Atur();
    EXPECT_EQ(caption(tuntun), "TUNTUN");
    EXPECT_EQ(caption(paddock), "PADDOCK") << "the feature panel's buttons are labelled";
}

TEST_F(HudWalkingTest, TheFlyPanelShowsWithItsSettingsButtonOrForACreator) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    // Added after walking() has run its pass, so it is the Atur() calls below that have to find
    // the panel and set its alpha.
    GameObject* terbang = control("Panel_Terbang", "MobileUI_Basic");
    bool creator = false;
    tetanggaJalan().creatorLokal = [&] { return creator; };
    hud->Atur();
    EXPECT_EQ(alpha(terbang), 0) << "no settings button, not a creator";
    creator = true;
    hud->Atur();
    EXPECT_EQ(alpha(terbang), 1);
    // Back to false before the settings button is added, so that the button alone has to account
    // for the panel being shown.
    creator = false;
    button("Panel_Terbang/Btn_AturTerbangZUP", "MobileUI_Basic");
    hud->Atur();
    EXPECT_EQ(alpha(terbang), 1) << "its settings button shows it to everyone";
}

TEST_F(HudWalkingTest, WithEveryLeftColumnButtonThePoseToggleTakesSlotFive) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    GameObject* pose = button("PosePanel/BtnPose", "MobileUI_Basic");
    GameObject* chat = button("BtnOpenChat", "TesKanvas");
    // The chat hook hands out the address of this local, so it has to stay alive for as long as
    // the HUD may ask for the chat manager in this test.
    H::Obrolan obrolan;
    obrolan.btnOpenChat = chat;
    H::chatManager() = [&] { return &obrolan; };
    // These three answers, together with the chat button above, fill the left column. The pose
    // toggle then has to move on to slot 5.
    H::layanan().adaMotorku = [] { return true; };
    H::layanan().adaBengkel = [] { return true; };
    H::layanan().adaKick = [] { return true; };
    tetanggaJalan().tombolPose = [&](Transform&) { return &pose->transform(); };
    hud->Atur();
    // Checked ahead of the position, so that a graphics button in the drawer is reported as such
    // and not as a misplaced pose toggle.
    ASSERT_FALSE(hud->grafikDiLaci());
    const Vector2 want = hud->TitikSlotKiri(5);
    EXPECT_NEAR(centre(pose).x, want.x, 1.0);
    EXPECT_NEAR(centre(pose).y, want.y, 1.0);
}

TEST_F(HudWalkingTest, ATintEqualToTheCurrentColourIsNotWritten) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* b = button("Tombol", "TesKanvas");
    // The button's target graphic is its own Image, so the tint that Warnain applies can be read
    // back from img.
    b->getComponent<Button>()->setTargetGraphic(b->getComponent<Image>());
    Image* img = b->getComponent<Image>();
    H::Warnain(&b->transform(), H::TintBiru);
    EXPECT_TRUE(img->color() == H::TintBiru);
    // Within the tolerance the old colour stays exactly as it was.
    Color near = H::TintBiru;
    // For a component between 0 and 1 neighbouring floats are at most about 6e-8 apart, so adding
    // 1e-6 gives a colour that really differs and is not rounded away.
    near.r += 1e-6f;
    H::Warnain(&b->transform(), near);
    EXPECT_TRUE(img->color() == H::TintBiru);
    // This adds to the earlier step, so red is now about 0.001 off the tint, outside the
    // tolerance, and the new colour has to be written.
    near.r += 1e-3f;
    H::Warnain(&b->transform(), near);
    EXPECT_TRUE(img->color() == near);
}

TEST_F(HudWalkingTest, WithoutTheDrawerARibbonFramesTheFeatureButtons) {
    // Has to come before walking(), whose layout pass decides between drawer and ribbon. SetUp()
    // has set the flag to true.
    H::LACI_MOTOR_AKTIF = false;
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    GameObject* pita = hud->pitaMotor();
    ASSERT_NE(pita, nullptr);
    EXPECT_TRUE(pita->activeSelf());
    Rect u = H::Gabung(H::KotakLayar(RectTransform::of(*paddock)), H::KotakLayar(RectTransform::of(*tengah)));
    // f is the extra room for the caption and g the margin on each side. With buttons 100 high, f
    // is 130 and g is 8, so the ribbon is 146 wider than the buttons and 116 high.
    const float f = 1.3f * u.height, g = 0.08f * u.height;
    const Rect r = H::KotakLayar(RectTransform::of(*pita));
    EXPECT_NEAR(r.width, u.width + f + 2 * g, 1.0);
    EXPECT_NEAR(r.height, u.height + 2 * g, 1.0);
    // The centre lies f / 2 left of the buttons' centre, so the whole caption room is on the left.
    // On the right the ribbon sticks out by just g.
    EXPECT_NEAR(r.x + r.width / 2, u.x + u.width / 2 - f / 2, 1.0);
    EXPECT_EQ(pita->transform().find("Teks")->gameObject().getComponent<Text>()->text(), "MOTOR");
    EXPECT_EQ(hud->btnMotor(), nullptr) << "no drawer";
}

TEST_F(HudWalkingTest, TheMotorDrawerGridsItsEntriesOnlyWhileOpen) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    // These two are created after the HUD has already run a pass without them, which is why the
    // long run of frames below is needed before they can become drawer entries.
    GameObject* reset = button("Btn_ResetMotor", "TesKanvas");
    GameObject* teman = button("BtnOpenFriends", "TesKanvas");
    frames(151);  // names missed earlier are looked for again
    GameObject* motor = hud->btnMotor();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->activeSelf());
    EXPECT_EQ(caption(motor), "MOTOR");
    // The button's centre is 0.075 * 1080 = 81 pixels in from the right edge, at x = 2319.
    EXPECT_NEAR(centre(motor).x, 2400 - 0.075f * 1080, 1.0);
    EXPECT_EQ(alpha(paddock), 0) << "closed";
    EXPECT_FALSE(hud->bgLaciMotor()->activeSelf());

    // No frame and no Atur() follows before the checks, so the press itself has to fill the
    // drawer, place the entries and make them visible.
    motor->getComponent<Button>()->press();
    EXPECT_TRUE(hud->laciMotorBuka());
    // Feature panel, fitment, exit, then the social entries in their list order.
    const std::vector<GameObject*> order = {paddock, tengah, hud->btnFitJalan(), hud->btnKeluarJalan(), teman, reset};
    ASSERT_EQ(hud->isiLaciMotor().size(), order.size());
    // The column count and the cell positions have to be worked out from the same cell size,
    // 0.205, or the expected grid would not be the one on screen.
    const int k = hud->KolomLaci(0.205f);
    for (size_t i = 0; i < order.size(); ++i) {
        // Compares the objects themselves, so an entry in the wrong place in the list fails even
        // if the number of entries is right.
        EXPECT_EQ(&hud->isiLaciMotor()[i]->gameObject(), order[i]) << i;
        const Vector2 want = hud->SelLaci(static_cast<int>(i), k, 0.205f);
        EXPECT_NEAR(centre(order[i]).x, want.x, 1.0) << i;
        EXPECT_NEAR(centre(order[i]).y, want.y, 1.0) << i;
        EXPECT_EQ(alpha(order[i]), 1) << i;
    }
    EXPECT_EQ(caption(hud->btnFitJalan()), "FITMENT");
    EXPECT_EQ(caption(reset), "RESET\nMOTOR") << "the reset button leaves the top centre for the drawer";
    EXPECT_TRUE(hud->bgLaciMotor()->activeSelf());

    // KELUAR on foot presses the scene's own exit button, off as it is.
    int keluar = 0;
    // The search starts at the active "Canvas" and follows the path down, because the exit button
    // sits under the panel that walking() switched off.
    GameObject::find("Canvas")->transform().find("PanelFiturMotor/Fitment (2)")->gameObject().getComponent<Button>()->onClick().addListener(
        [&] { ++keluar; });
    hud->btnKeluarJalan()->getComponent<Button>()->press();
    EXPECT_EQ(keluar, 1);

    bool pushing = true;
    tetanggaJalan().tuntunAktif = [&] { return pushing; };
    hud->Atur();
    EXPECT_FALSE(hud->btnFitJalan()->activeSelf()) << "no fitment while pushing";
    // The fitment entry leaves the list instead of staying as an empty cell: six entries become
    // five.
    EXPECT_EQ(hud->isiLaciMotor().size(), order.size() - 1);
}

TEST_F(HudWalkingTest, ThePlacementEditorHidesTheWalkingHudAndKeepsTheDrawerOpen) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    // Opened before the editor starts, so that the later checks can tell a drawer that stayed open
    // from one that was never opened.
    hud->btnMotor()->getComponent<Button>()->press();
    GameObject* editor = GameObject::create("FitmentManager");
    auto* fm = editor->addComponent<FitmentManager>();
    // One frame with the manager in the scene before its mode is switched on.
    frames(1);
    fm->ToggleFitmentMode(true);
    hud->Atur();
    GameObject* root = GameObject::find("MobileUI_Basic");
    EXPECT_EQ(alpha(root), 0) << "faded, not switched off";
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(hud->btnMotor()->activeSelf());
    // The open state is kept apart from the drawer button's visibility: the button is off here
    // while the drawer still counts as open.
    EXPECT_TRUE(hud->laciMotorBuka());
    fm->ToggleFitmentMode(false);
    hud->Atur();
    EXPECT_EQ(alpha(root), 1);
    EXPECT_TRUE(hud->btnMotor()->activeSelf()) << "back in the same pass";
    EXPECT_TRUE(hud->laciMotorBuka());
    // The entries are visible again without a second press on the drawer button.
    EXPECT_EQ(alpha(paddock), 1);
}

TEST_F(HudWalkingTest, LeavingRidingAndWalkingGivesTheGraphicsButtonItsSceneRectangleBack) {
    H* hud = walking();
    ASSERT_NE(hud, nullptr);
    GameObject* grafik = button("ZUP_TombolGrafik/Tombol", "ZupMenuGrafik_Penjaga");
    RectTransform& rt = RectTransform::of(*grafik);
    // Anchors, position and size are all set to distinctive values, so a rectangle reset to some
    // default would not match the checks below.
    rt.setAnchors({0.1f, 0.9f}, {0.1f, 0.9f});
    rt.setAnchoredPosition({12, -34});
    rt.setSizeDelta({150, 90});
    // Opening the drawer takes the graphics button in and gives it a cell's rectangle. The scene's
    // values have to be remembered at that point to be put back later.
    hud->btnMotor()->getComponent<Button>()->press();
    ASSERT_TRUE(hud->grafikDiLaci());
    EXPECT_NE(rt.sizeDelta().x, 150) << "in a drawer cell";
    GameObject::find("MobileUI_Basic")->setActive(false);  // neither walking nor riding
    hud->Atur();
    EXPECT_FALSE(hud->grafikDiLaci());
    EXPECT_EQ(rt.anchorMin(), Vector2(0.1f, 0.9f));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(12, -34));
    EXPECT_EQ(rt.sizeDelta(), Vector2(150, 90));
    EXPECT_EQ(alpha(grafik), 1);
    EXPECT_FALSE(hud->btnMotor()->activeSelf());
    // Leaving both modes closes the drawer, unlike the placement editor, which hides the HUD but
    // keeps it open.
    EXPECT_FALSE(hud->laciMotorBuka());
}

}  // namespace zup::game::test
