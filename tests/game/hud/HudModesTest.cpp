// Arrangers of other features' modes: the race finish card, the photo button
// beside the camera button, the cinema canvas's record button and the
// part-placement editor's labels.
#include "HudFixture.h"

#include "game/fitment/FitmentManager.h"
#include "game/hud/arrange/TetanggaJalan.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// Reads the HudRapi_Teks child, which is separate from the control's own Label child. A control
// that has no such child takes the fallback instead of a null dereference, so a missing caption
// fails a comparison and does not crash the test.
std::string caption(GameObject* go) {
    Transform* t = go->transform().find("HudRapi_Teks");
    return t ? t->gameObject().getComponent<Text>()->text() : "";
}

// Uses the box from KotakLayar, so results compare directly with sizes worked out from the screen:
// at 1080 high the finish card is 1.05 * 1080 = 1134 wide.
float width(GameObject* go) { return H::KotakLayar(RectTransform::of(*go)).width; }

}  // namespace

class HudModesTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The hooks live outside the fixture and survive a test, so each test starts from empty
        // ones.
        tetanggaJalan() = {};
    }
    void TearDown() override {
        // Cleared before the base teardown: the lambdas capture locals of the test body by
        // reference, and those locals are gone by now. A HUD pass during teardown would otherwise
        // call into a dead stack frame.
        tetanggaJalan() = {};
        HudTest::TearDown();
    }
    // Adds a Button to a fixture control. The callback does nothing; what counts is the method
    // name stored with the persistent listener, since the finish card is recognised by it. Without
    // a method the button gets no listener.
    static GameObject* button(const std::string& path, const std::string& root, const std::string& method = "") {
        GameObject* go = control(path, root);
        Button* b = go->addComponent<Button>();
        if (!method.empty()) b->onClick().addPersistentListener(go, method, [](Object&) {});
        return go;
    }
};

// Button width is 0.3 * 1080 = 324 and the gap 0.025 * 1080 = 27. Three buttons span 3 * 324 + 2 *
// 27 = 1026, so centred on 960 the row starts at 447 and the first centre is 447 + 162 = 609.
TEST_F(HudModesTest, TheFinishCardCentresTwoOrThreeButtonsByTheirListeners) {
    UiScreen::setSize(1920, 1080);
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* card = control("FinishPanel/Image", "RaceCanvas");
    GameObject* panel = &card->transform().parent()->gameObject();
    GameObject* ulang = button("FinishPanel/Ulang", "RaceCanvas", "RaceManager.Button_Rematch");
    GameObject* garasi = button("FinishPanel/Menu", "RaceCanvas", "RaceManager.Button_BackToMenu");
    GameObject* iklan = button("FinishPanel/Iklan", "RaceCanvas", "RaceManager.Button_WatchAdDoubleReward");
    // The reward text is the Label child that control() makes, not a component on the Reward
    // object itself.
    Text* reward = control("FinishPanel/Reward", "RaceCanvas")->transform().find("Label")->gameObject().getComponent<Text>();
    reward->setColor(Color{0, 1, 0, 1});
    // Returning true reports that a finish card exists; the hook hands over the panel to search
    // and the reward text to colour.
    tetanggaJalan().finish = [&](TetanggaJalan::Finish& f) {
        f.panel = panel;
        f.reward = reward;
        return true;
    };
    // Repeated passes must settle on the same layout and must not add a second outline, which the
    // count below checks.
    for (int i = 0; i < 3; ++i) hud->Atur();
    EXPECT_NEAR(width(card), 1134, 0.5);
    EXPECT_NEAR(width(ulang), 324, 0.5);
    EXPECT_NEAR(centre(ulang).x, 609, 0.5);
    EXPECT_NEAR(centre(garasi).x, 609 + 324 + 27, 0.5);
    EXPECT_NEAR(centre(iklan).x, 609 + 2 * (324 + 27), 0.5);
    EXPECT_EQ(caption(ulang), "ULANG");
    EXPECT_EQ(caption(garasi), "GARASI");
    EXPECT_EQ(caption(iklan), "KOIN 2\xC3\x97\nNONTON IKLAN");
    EXPECT_TRUE(reward->color() == Color(0, 1, 0, 1)) << "a doubled reward stays green";
    int outlines = 0;
    // Each comparison adds 0 or 1, and direct children alone are counted.
    for (size_t i = 0; i < card->transform().childCount(); ++i) outlines += card->transform().getChild(i)->gameObject().name() == "HudRapi_Garis";
    EXPECT_EQ(outlines, 1) << "one outline however many passes";

    // An inactive button leaves the row. Two buttons span 2 * 324 + 27 = 675, so the row starts at
    // 960 - 337.5 = 622.5 and the first centre is 784.5; the step to the next stays 351.
    iklan->setActive(false);  // the double reward was taken
    reward->setColor(Color::white());
    hud->Atur();
    EXPECT_NEAR(centre(ulang).x, 784.5, 0.5);
    EXPECT_NEAR(centre(garasi).x, 784.5 + 351, 0.5);
    // White is replaced by the card's own yellow, while the green above was left alone, so the
    // colour on entry decides.
    EXPECT_TRUE(reward->color() == H::FinishKuning());

    panel->setActive(false);
    tetanggaJalan().finish = {};
    hud->Atur();  // no race controller: nothing to do, nothing breaks
}

// The button's side follows the camera button's but is clamped to 0.09 to 0.13 of the height, here
// 97.2 to 140.4 pixels. Its centre lies 1.15 sides away from the camera button's centre.
TEST_F(HudModesTest, ThePhotoButtonTakesTheFirstFreeSideOfTheCameraButtonAtAClampedSize) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    // Fixes the safe area so that the expected pixels don't depend on the screen the fixture set
    // up.
    hud->setAman({0, 0, 2400, 1080});
    bool boleh = false;
    // Captures the flag by reference, so flipping the local is enough to change the answer on the
    // next pass.
    tetanggaJalan().jepretBoleh = [&] { return boleh; };
    int jepret = 0;
    tetanggaJalan().jepret = [&] { ++jepret; };
    hud->AturJepret();
    EXPECT_EQ(hud->btnJepret(), nullptr) << "made only when a photo is allowed";
    boleh = true;
    hud->AturJepret();
    GameObject* foto = hud->btnJepret();
    ASSERT_NE(foto, nullptr);
    EXPECT_NEAR(centre(foto).x, 2400 - 0.14f * 1080, 1.0) << "no camera button: right edge, middle height";
    EXPECT_NEAR(centre(foto).y, 540, 1.0);

    GameObject* kam = button("PanelFiturMotor/ModeCinematic", "Canvas");
    struct Case {
        float side, want;
    };
    // One side below the range, one above it and one inside: 50 is raised to 97.2, 200 is cut to
    // 140.4 and 120 is kept.
    for (const Case& c : {Case{50, 0.09f * 1080}, Case{200, 0.13f * 1080}, Case{120, 120}}) {
        hud->TaruhKotak(&kam->transform(), {2300, 540}, {c.side, c.side});
        hud->AturJepret();
        const float s = c.want;
        EXPECT_NEAR(width(foto), s, 1.0) << c.side;
        EXPECT_NEAR(centre(foto).x, 2300 - 1.15f * s, 1.0) << "left of the camera button";
        EXPECT_NEAR(centre(foto).y, 540, 1.0);
    }
    // Left taken: the next free offset is above.
    GameObject* kiri = button("Kiri", "TesKanvas");
    // Covers exactly the spot the photo button holds now: 2300 - 138 = 2162, with the same 120
    // side. The fallback above is at 540 + 138 = 678, as y grows upwards.
    hud->TaruhKotak(&kiri->transform(), {2300 - 1.15f * 120, 540}, {120, 120});
    hud->AturJepret();
    EXPECT_NEAR(centre(foto).x, 2300, 1.0);
    EXPECT_NEAR(centre(foto).y, 540 + 1.15f * 120, 1.0);
    // A second pass with nothing changed would make the button jump back and forth if its own box
    // counted as an obstacle.
    hud->AturJepret();
    EXPECT_NEAR(centre(foto).y, 540 + 1.15f * 120, 1.0) << "stays put: its own place does not block it";
    foto->getComponent<Button>()->press();
    EXPECT_EQ(jepret, 1);
    boleh = false;
    hud->AturJepret();
    // Withdrawn permission hides the button and keeps the object, so the pointer taken earlier
    // stays usable.
    EXPECT_FALSE(foto->activeSelf());
}

// The three hooks supply the canvas, the permission and the action. One button object is reused
// throughout: it is switched on and off as the answers change, not rebuilt.
TEST_F(HudModesTest, TheRecordButtonShowsOnTheCinemaCanvasOnlyWhileRecordingIsOffered) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    // The hook must return the canvas root, so the test climbs from the control to the top of its
    // hierarchy.
    GameObject* sinema = &control("Isi", "KanvasSinema")->transform().root().gameObject();
    bool boleh = true;
    int buka = 0;
    tetanggaJalan().kanvasSinema = [&] { return sinema; };
    tetanggaJalan().rekamBoleh = [&] { return boleh; };
    tetanggaJalan().bukaRekam = [&] { ++buka; };
    hud->AturTombolRekam();
    GameObject* rekam = hud->btnRekam();
    ASSERT_NE(rekam, nullptr);
    EXPECT_EQ(rekam->name(), "ZupRekam_Tombol");
    EXPECT_EQ(rekam->transform().parent(), &sinema->transform());
    EXPECT_TRUE(rekam->activeSelf());
    EXPECT_EQ(caption(rekam), "REKAM\nVIDEO");
    EXPECT_TRUE(rekam->getComponent<Image>()->color() == H::MerahRekam);
    rekam->getComponent<Button>()->press();
    EXPECT_EQ(buka, 1);
    boleh = false;  // recording runs
    hud->AturTombolRekam();
    EXPECT_FALSE(rekam->activeSelf());
    boleh = true;
    hud->AturTombolRekam();
    EXPECT_TRUE(rekam->activeSelf()) << "back when recording ends";
    // Permission is still given here, so this isolates the canvas condition. activeSelf ignores
    // the parent's state, which proves the button itself was switched off.
    sinema->setActive(false);
    hud->AturTombolRekam();
    EXPECT_FALSE(rekam->activeSelf());
}

TEST_F(HudModesTest, TheEditorsButtonsAreLabelledByNameOrTextAndTheDrawerCloses) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    // An active fitment button puts the HUD in its riding state, which the drawer opened below
    // belongs to.
    control("PanelFiturMotor/Fitment", "Canvas");
    GameObject* save = button("PanelFitment/Save", "FitmentCanvas");
    GameObject* arrow = button("PanelFitment/Arrow (10)", "FitmentCanvas");
    GameObject* lain = button("PanelFitment/Tombol_Lain", "FitmentCanvas");
    // This object's name has no label of its own, so the caption comes from its text. The markup
    // and double space make sure that text goes through RapiLabel first.
    lain->transform().find("Label")->gameObject().getComponent<Text>()->setText("<b>Putar</b>  90");
    GameObject* editor = GameObject::create("FitmentManager");
    auto* fm = editor->addComponent<FitmentManager>();
    fm->fitmentPanel = &save->transform().parent()->gameObject();
    GameObject* gigi = control("PANELOPERGIGI", "Canvas");
    // A pass before the editor opens lays out the riding HUD; the drawer is then opened so that
    // its closing can be observed.
    hud->Atur();
    H::TesLaci();
    ASSERT_TRUE(hud->laciBuka());
    fm->ToggleFitmentMode(true);
    fm->fitmentPanel->setActive(true);  // as a selected part shows it
    hud->Atur();
    EXPECT_FALSE(hud->laciBuka());
    EXPECT_EQ(hud->akarFitment(), &fm->fitmentPanel->transform());
    EXPECT_EQ(caption(save), "SIMPAN");
    EXPECT_TRUE(save->getComponent<Image>()->color() == H::Hijau()) << "save is the main button";
    EXPECT_EQ(caption(arrow), "PUTAR\nSAMPING KIRI");
    EXPECT_EQ(caption(lain), H::RapiLabel("<b>Putar</b>  90"));
    // The gear panel is faded through its group, not deactivated, so the pass after the editor
    // ends can bring it back by alpha alone.
    EXPECT_EQ(gigi->getComponent<CanvasGroup>()->alpha(), 0);
    fm->ToggleFitmentMode(false);
    hud->Atur();
    EXPECT_EQ(gigi->getComponent<CanvasGroup>()->alpha(), 1) << "shown again on the pass after";
}

}  // namespace zup::game::test
