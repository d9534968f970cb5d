// The part-placement editor opened on foot: what the edit button and the
// editor change is given back exactly when the editor ends; the edit button's
// own toggle; which saved layout is in force.
#include "HudFixture.h"

#include "game/fitment/FitmentManager.h"
#include "game/hud/widgets/GameplayEditButton.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/GameplayManager.h"
#include "platform/render/scene/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// Has no behaviour of its own; the tests watch its enabled flag to see which camera scripts get
// switched off and back on.
class UjiThirdPersonCamera : public Behaviour {};

}  // namespace

class HudWalkingFitmentTest : public HudTest {
protected:
    void TearDown() override {
        // A static hook whose lambda captures a local of the test by reference; it has to be
        // emptied before the scene objects are torn down.
        GameplayEditButton::aturKoliderBody = {};
        HudTest::TearDown();
    }
    // The riding scene on foot: the bike parked (controller off, body frozen),
    // the riding panel off, an editor whose panel sits under a switched-off parent.
    H* onFoot(bool withEditButton = true) {
        // Builds the walking state from parts whose starting values the tests later expect back.
        // The saved pointers tell the original objects from the ones lent during the edit.
        H* hud = hudIn("SCENEGAMEPLAY");
        GameObject* motor = GameObject::create("Motor");
        bike = motor->addComponent<RodalajuBikeController>();
        body = motor->addComponent<RideBody>();
        bike->setEnabled(false);
        body->setKinematic(true);
        auto* gm = GameObject::create("GameplayManager")->addComponent<GameplayManager>();
        // The bike is assigned by hand, so the manager is kept from spawning another one.
        gm->spawnSaatMulai = false;
        gm->playerMotorObject = motor;

        fitment = control("PanelFiturMotor/Fitment", "Canvas");
        Button* klik = fitment->addComponent<Button>();
        panelNaik = &fitment->transform().parent()->gameObject();
        panelNaik->setActive(false);

        GameObject* panel = control("Induk/PanelFitment", "FitmentCanvas");
        induk = &panel->transform().parent()->gameObject();
        // Shares a parent with the editor's panel. Switching that parent on for the edit would
        // also reveal this neighbour, which is why the HUD has to hide it separately.
        tetangga = control("Induk/HudLain", "FitmentCanvas");
        induk->setActive(false);
        fm = GameObject::create("FitmentManager")->addComponent<FitmentManager>();
        fm->fitmentPanel = panel;
        camEditor = GameObject::create("KameraEditor")->addComponent<Camera>();
        // A camera distinct from the main one, so the tests can tell whether the editor has its
        // own or the borrowed one.
        fm->cam = camEditor;

        GameObject* kamera = GameObject::create("Main Camera");
        kamera->setTag("MainCamera");
        camUtama = kamera->addComponent<Camera>();
        skripNyala = kamera->addComponent<UjiThirdPersonCamera>();
        // Starts disabled, to catch a restore that simply enables every camera script it finds.
        skripMati = GameObject::create("Rig", &kamera->transform())->addComponent<UjiThirdPersonCamera>();
        skripMati->setEnabled(false);

        if (withEditButton) {
            edit = GameObject::create("GameplayEditButton")->addComponent<GameplayEditButton>();
            // The riding panel is among the elements the edit button shows on leaving edit mode,
            // even if it was off before.
            edit->uiGameplayElements.emplace_back(panelNaik);
            // Clicking the fitment button toggles the edit mode, as in the scene. With the flag
            // false the click has no listener and no edit starts.
            klik->onClick().addListener([this] { edit->ToggleEditMode(); });
        }
        frames(2);
        return hud;
    }
    RodalajuBikeController* bike = nullptr;
    RideBody* body = nullptr;
    GameObject *fitment = nullptr, *panelNaik = nullptr, *induk = nullptr, *tetangga = nullptr;
    FitmentManager* fm = nullptr;
    GameplayEditButton* edit = nullptr;
    Camera *camEditor = nullptr, *camUtama = nullptr;
    Behaviour *skripNyala = nullptr, *skripMati = nullptr;
};

// Follows one edit from start to end. The HUD records the walking state, lends the camera and
// opens the panel's parent; when the edit button ends the mode, the HUD undoes these changes on
// the following frame.
TEST_F(HudWalkingFitmentTest, EndingTheEditGivesEverythingBackExactly) {
    H* hud = onFoot();
    ASSERT_NE(hud, nullptr);
    // Opened first, so the check that the drawer closes has something to detect.
    hud->setLaciMotorBuka(true);
    LogCapture log;
    hud->FitmentDariJalan();
    EXPECT_TRUE(log.contains("\xF0\x9F\x94\xA7 Masuk Mode Edit"));
    EXPECT_TRUE(hud->fitJalanJalan());
    EXPECT_FALSE(hud->laciMotorBuka()) << "the drawer closes";
    EXPECT_TRUE(fm->ModeAktif());
    EXPECT_EQ(fm->cam.get(), camUtama) << "the walking camera is lent";
    EXPECT_FALSE(skripNyala->enabled());
    EXPECT_TRUE(induk->activeSelf()) << "the panel's parent is switched on for the edit";
    EXPECT_TRUE(log.contains("[HudRapi] Fitment jalan kaki: 'Induk' tadinya mati (mabar) \xE2\x86\x92 dinyalain sementara, 1 HUD lain diumpetin."));
    ASSERT_NE(tetangga->getComponent<CanvasGroup>(), nullptr);
    frames(1);
    EXPECT_EQ(tetangga->getComponent<CanvasGroup>()->alpha(), 0) << "held hidden while editing";
    GameObject* bar = fm->panelAksi.get();
    ASSERT_NE(bar, nullptr);
    // The action bar sits next to the panel like the neighbour does, so hiding the siblings must
    // skip it; a group on it would mean it had been hidden too.
    EXPECT_TRUE(bar->activeInHierarchy() && !bar->getComponent<CanvasGroup>())
        << "the editor's bar of actions beside the panel stays in view";

    // Leaving works in two steps. The toggle behaves as if the player were riding and shows the
    // panel; the next frame's HUD step corrects that, so the checks before and after frames(1)
    // expect opposite values.
    edit->ToggleEditMode();  // the editor's exit button
    EXPECT_TRUE(log.contains("\xF0\x9F\x8F\x81 Balik Balapan"));
    EXPECT_TRUE(panelNaik->activeSelf()) << "the edit button shows its riding controls";
    frames(1);
    EXPECT_FALSE(hud->fitJalanJalan());
    EXPECT_FALSE(panelNaik->activeSelf()) << "on foot the riding panel stays off";
    EXPECT_FALSE(induk->activeSelf());
    // The toggle by itself enables the controller and unfreezes the body, so a parked bike stays
    // parked only if the HUD restores both.
    EXPECT_FALSE(bike->enabled()) << "the parked bike's controller stays off";
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(fm->cam.get(), camEditor) << "the editor's own camera is back";
    EXPECT_TRUE(skripNyala->enabled());
    EXPECT_FALSE(skripMati->enabled()) << "a script that was off stays off";
    // Destruction takes effect at the end of a frame, so the component can still be found right
    // after the restore.
    frames(1);  // the group added for the edit goes at the end of the frame
    EXPECT_EQ(tetangga->getComponent<CanvasGroup>(), nullptr);
}

// No edit begins, so nothing would later signal its end. The loan therefore has to be undone
// within the same call: no frame runs between the call and the checks.
TEST_F(HudWalkingFitmentTest, WithoutAnEditButtonTheCameraComesStraightBack) {
    H* hud = onFoot(false);
    ASSERT_NE(hud, nullptr);
    hud->FitmentDariJalan();
    EXPECT_FALSE(hud->fitJalanJalan());
    EXPECT_FALSE(hud->kameraDipinjam());
    EXPECT_EQ(fm->cam.get(), camEditor);
    EXPECT_TRUE(skripNyala->enabled());
}

// Calls the edit button directly, without the HUD's walking path. Its own rule is a fixed result,
// not a restore: the bike ends enabled and unfrozen although it started parked.
TEST_F(HudWalkingFitmentTest, TwoTogglesLeaveTheBikeRidableAndTheControlsShown) {
    H* hud = onFoot();
    ASSERT_NE(hud, nullptr);
    LogCapture log;
    edit->ToggleEditMode();
    EXPECT_TRUE(edit->isEditing);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(bike->enabled());
    EXPECT_TRUE(fm->ModeAktif());
    bool kolider = false;
    // Installed after the first toggle, so it records just the calls made while leaving edit mode;
    // the last value passed in is the one checked.
    GameplayEditButton::aturKoliderBody = [&](GameObject&, bool nyala) { kolider = nyala; };
    edit->ToggleEditMode();
    EXPECT_FALSE(edit->isEditing);
    EXPECT_TRUE(bike->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(panelNaik->activeSelf()) << "shown, whatever it was before";
    EXPECT_FALSE(fm->ModeAktif());
    EXPECT_FALSE(kolider) << "the body parts' colliders are off again";
}

TEST_F(HudWalkingFitmentTest, WithoutABikeTheToggleChangesNothing) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    // Capturing starts before the component exists, because the message about the empty slot is
    // logged while it starts up.
    LogCapture log;
    auto* e = GameObject::create("GameplayEditButton")->addComponent<GameplayEditButton>();
    frames(1);
    EXPECT_TRUE(log.contains("\xE2\x9B\x94 ERROR: Slot 'Fitment Manager' KOSONG! Drag dulu!"));
    // Without a bike the call stops before the flag is changed, so a later press starts from a
    // consistent state.
    e->ToggleEditMode();
    EXPECT_FALSE(e->isEditing);
    EXPECT_TRUE(log.contains("\xE2\x9D\x8C SABAR BOS! Motor belum ketemu. Tunggu spawn selesai."));
    // A bike without a network view is the player's own; the search finds it within a second.
    GameObject::create("Motor")->addComponent<RodalajuBikeController>();
    // One frame more than the 50 that make a second, so a search run once a second has had its
    // turn.
    frames(51);
    EXPECT_NE(e->bikeController.get(), nullptr);
    EXPECT_TRUE(log.contains("\xE2\x9C\x85 RADAR: SUKSES! Motor ditemukan: Motor"));
}

// Mode 0 is the riding layout, also used for the driving view, 1 is the walking layout and -1 is
// none. Entries of a layout that is not in force must let go of their controls.
TEST_F(HudWalkingFitmentTest, TheLayoutInForceFollowsRidingWalkingTheDrivingViewAndTheEditor) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* fit = control("PanelFiturMotor/Fitment", "Canvas");
    control("Mobile Input Buttons RDL Pro/Accelerate", "Canvas");
    GameObject* naik = control("NaikMotor", "MobileUI_Basic");
    GameObject* akar = &naik->transform().root().gameObject();
    bool nyetir = false;
    H::layanan().kameraNyetir = [&] { return nyetir; };
    // Tells whether the entry with this key currently holds a control; an unknown key counts as
    // not bound.
    const auto bound = [](std::vector<H::TataElemen>& list, const std::string& key) {
        for (const auto& e : list)
            if (e.kunci == key) return static_cast<bool>(e.rt);
        return false;
    };
    struct Row {
        bool riding, walking, driving;
        int mode;
    };
    // Each row sets all three conditions, so none carries over from the row before. Driving alone
    // yields 0, although the fitment button is off.
    for (const Row& r : {Row{true, false, false, 0}, Row{false, true, false, 1}, Row{false, false, true, 0},
                         Row{false, false, false, -1}}) {
        fit->setActive(r.riding);
        akar->setActive(r.walking);
        nyetir = r.driving;
        H::Segarkan();
        hud->Atur();
        EXPECT_EQ(hud->modeTata(), r.mode) << r.riding << r.walking << r.driving;
        EXPECT_EQ(bound(hud->tataNaik(), "GAS"), r.mode == 0);
        EXPECT_EQ(bound(hud->tataJalan(), "NAIK"), r.mode == 1) << "neither: both lists are released";
    }
    // Editing the walking layout keeps it in force while riding.
    fit->setActive(true);
    // Brings the layout back to riding first, so the walking mode seen below can come only from
    // the editor's choice.
    hud->Atur();
    hud->MulaiTataTombol();
    ASSERT_TRUE(hud->lagiTata());
    hud->setEditJalan(true);
    hud->SegarkanTata();
    EXPECT_EQ(hud->modeTata(), 1);
    EXPECT_FALSE(bound(hud->tataNaik(), "GAS"));
    // Ends the layout editing before the fixture tears the scene down.
    hud->SelesaiTataTombol(false);
}

}  // namespace zup::game::test
