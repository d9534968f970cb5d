// The riding HUD: the scene's riding controls in their slots and labels, the
// "LAINNYA" drawer's grid and background, the race flag, the camera button's
// one-time rewiring and the name lookup's failure memory.
#include "HudFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// A control without a group counts as fully visible, because nothing has faded it.
float alpha(GameObject* go) {
    CanvasGroup* g = go->getComponent<CanvasGroup>();
    return g ? g->alpha() : 1.0f;
}

// Finds the caption by child name; a control that received an icon and no caption takes the
// fallback branch.
std::string caption(GameObject* go) {
    Transform* t = go->transform().find("HudRapi_Teks");
    return t ? t->gameObject().getComponent<Text>()->text() : "";
}

}  // namespace

// The pointers below stay null until riding() has run, so a test that calls hudIn() directly must
// not use them.
class HudRidingTest : public HudTest {
protected:
    // Builds the riding controls after the HUD exists, then asks for a pass at once instead of
    // waiting for the periodic one. The extra frame lets per-frame work finish before a test reads
    // positions.
    H* riding() {
        H* hud = hudIn("SCENEGAMEPLAY");
        fitment = control("PanelFiturMotor/Fitment", "Canvas");
        keluar = control("PanelFiturMotor/Fitment (2)", "Canvas");
        gas = control("Mobile Input Buttons RDL Pro/Accelerate", "Canvas");
        left = control("Mobile Input Buttons RDL Pro/Steer Left", "Canvas");
        hud->Atur();
        frames(1);
        return hud;
    }
    // Names the first pass missed are looked for again after 3 s.
    static void afterNameMemory() { frames(151); }
    GameObject* fitment = nullptr;
    GameObject* keluar = nullptr;
    GameObject* gas = nullptr;
    GameObject* left = nullptr;
};

// The argument is an offset from the right edge as a fraction of the height. A larger one leaves
// less room: on 2160x1080, 0.45 gives 8 columns and 0.205 gives 10. Portrait still gets at least
// one column.
TEST_F(HudRidingTest, DrawerColumnsFollowTheScreenShape) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    struct Case {
        Rect aman;
        int riding, walking;
    };
    const Case cases[] = {
        {{0, 0, 2160, 1080}, 8, 10},  // 2:1
        {{0, 0, 1920, 1080}, 6, 8},   // 16:9
        {{0, 0, 1080, 1920}, 1, 2},   // portrait
    };
    for (const auto& c : cases) {
        hud->setAman(c.aman);
        EXPECT_EQ(hud->KolomLaci(0.45f), c.riding) << c.aman.width;
        EXPECT_EQ(hud->KolomLaci(0.205f), c.walking) << c.aman.width;
    }
}

// Five entries don't fill a row of eight, so the background covers just the five: 0.675 * 1080 =
// 729 pixels of the 2160 available, and 0.185 * 1080 = 199.8 high.
TEST_F(HudRidingTest, FiveCellsInEightColumnsGetABackgroundOfTheirSize) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    hud->setAman({0, 0, 2160, 1080});
    hud->LatarLaci(hud->bgLaci(), 0.45f, 5, 8);
    // sizeDelta and anchoredPosition are in canvas units; the scale factor turns them into the
    // pixels the safe area is given in.
    const float f = hud->kanvasBelakang()->getComponent<Canvas>()->scaleFactor();
    const Vector2 size = RectTransform::of(*hud->bgLaci()).sizeDelta() * f;
    EXPECT_NEAR(size.x, 0.675f * 1080, 0.01);
    EXPECT_NEAR(size.y, 0.185f * 1080, 0.01);
    const Vector2 at = RectTransform::of(*hud->bgLaci()).anchoredPosition() * f;
    EXPECT_NEAR(at.x, 2160 - (0.45f - 0.0775f) * 1080, 0.01);
    EXPECT_NEAR(at.y, 1080 - 0.0025f * 1080, 0.01);
}

TEST_F(HudRidingTest, RidingShowsTheCornerButtonsAndLabelsTheSceneControls) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->hudNaik());
    EXPECT_TRUE(hud->btnLainnya()->activeSelf());
    const Vector2 more = centre(hud->btnLainnya());
    // Both corner buttons share one row, 0.075 * 1080 = 81 below the top. The drawer button is
    // centred at 2400 - 205.2 = 2194.8 and the exit button at 2319.
    EXPECT_NEAR(more.x, 2400 - 0.19f * 1080, 1.0);
    EXPECT_NEAR(more.y, 1080 - 0.075f * 1080, 1.0);
    const Vector2 exit = centre(keluar);
    EXPECT_NEAR(exit.x, 2400 - 0.075f * 1080, 1.0);
    EXPECT_NEAR(RectTransform::of(*keluar).rect().width * keluar->getComponentInParent<Canvas>()->scaleFactor(),
                0.105f * 1080, 1.0);
    // Riding is read from this button's active flag, as the end of the test shows. Switching it
    // off to hide it would therefore end the riding state, so it is faded.
    EXPECT_EQ(alpha(fitment), 0) << "the fitment button is hidden, not switched off";
    EXPECT_TRUE(fitment->activeSelf());
    EXPECT_EQ(caption(gas), "GAS");
    EXPECT_TRUE(gas->getComponent<Image>()->color() == H::Hijau()) << "the throttle is the main button";
    // Steering arrows carry an icon in place of a caption.
    EXPECT_EQ(caption(left), "");
    EXPECT_NE(left->transform().find("HudRapi_Ikon"), nullptr) << "the arrow icon";
    EXPECT_EQ(caption(keluar), "KELUAR");

    // Getting off: the drawer button goes and the drawer closes.
    H::TesLaci();
    EXPECT_TRUE(hud->laciBuka());
    fitment->setActive(false);
    // One frame is enough, where the periodic pass could take half a second: the change of state
    // itself triggers the layout.
    frames(1);  // the change-driven pass
    EXPECT_FALSE(hud->hudNaik());
    EXPECT_FALSE(hud->btnLainnya()->activeSelf());
    EXPECT_FALSE(hud->laciBuka());
}

TEST_F(HudRidingTest, DrawerEntriesTakeCellsAndShowOnlyWhileOpen) {
    // Without the layout editor, whichever suite installed it before.
    const auto editor = std::exchange(H::bangunEditor(), nullptr);
    // Puts the editor hook back when the scope ends, including when an ASSERT returns early, so
    // later suites find what they installed.
    struct Balik {
        std::function<void(ZupHudRapi&, GameObject&)> e;
        ~Balik() { H::bangunEditor() = e; }
    } balik{editor};
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    GameObject* waktu = control("ModeMalam", "Canvas");
    GameObject* musik = control("ModeMalam (1)", "Canvas");
    // Both controls were made after the first pass, which had already noted their names as
    // missing. Until that memory expires the HUD would not see them.
    afterNameMemory();
    EXPECT_EQ(alpha(waktu), 0);
    EXPECT_FALSE(hud->bgLaci()->activeSelf());
    H::TesLaci();  // open
    EXPECT_EQ(alpha(waktu), 1);
    EXPECT_EQ(alpha(musik), 1);
    EXPECT_TRUE(hud->bgLaci()->activeSelf());
    const int k = hud->KolomLaci(0.45f);
    // Entries fill cells in a fixed order, WAKTU before MUSIK. The column count passed to SelLaci
    // must be the one the HUD used, or the expected cells would differ.
    for (auto [go, cell] : {std::pair{waktu, 0}, std::pair{musik, 1}}) {
        const Vector2 want = hud->SelLaci(cell, k, 0.45f);
        EXPECT_NEAR(centre(go).x, want.x, 1.0) << cell;
        EXPECT_NEAR(centre(go).y, want.y, 1.0) << cell;
    }
    EXPECT_EQ(caption(waktu), "WAKTU");
    EXPECT_EQ(caption(musik), "MUSIK");
    EXPECT_NE(musik->transform().find("HudRapi_Ikon"), nullptr);
    H::TesLaci();  // closed again
    EXPECT_EQ(alpha(waktu), 0);
    EXPECT_FALSE(hud->bgLaci()->activeSelf());
    EXPECT_EQ(hud->btnTata(), nullptr) << "no layout-editor entry without the editor";
}

// The corner at 2400 - 81 = 2319 is the exit button's place while riding, so the camera button can
// have it once the fitment button is off.
TEST_F(HudRidingTest, TheDriverCameraButtonTakesTheCornerInAnOfflineRaceOnly) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    fitment->setActive(false);  // on foot or in a race
    GameObject* cam = control("kamerasupir", "Canvas");
    bool room = false;
    H::layanan().balapOffline = [] { return true; };
    // Captured by reference, so the test enters the room later by setting the local.
    H::layanan().dalamRoom = [&] { return room; };
    afterNameMemory();
    EXPECT_EQ(alpha(cam), 1);
    EXPECT_NEAR(centre(cam).x, 2400 - 0.075f * 1080, 1.0);
    EXPECT_EQ(caption(cam), "KAMERA\nSOPIR");
    // Both conditions are needed for the corner. With the room on, the button returns to the
    // drawer, which was never opened here, and so becomes invisible.
    room = true;  // a race in a room is not an offline race
    hud->Atur();
    EXPECT_EQ(alpha(cam), 0) << "an ordinary, closed drawer entry";
}

TEST_F(HudRidingTest, TheCameraButtonIsRewiredOncePerButton) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    GameObject* cam = control("PanelFiturMotor/ModeCinematic", "Canvas");
    Button* b = cam->addComponent<Button>();
    int scene = 0, cinema = 0;
    // Acts as the action the scene file wired to the button; it must stop firing once the HUD
    // takes the button over.
    b->onClick().addPersistentListener(cam, "Lama", [&](Object&) { ++scene; });
    H::layanan().bukaSinemaNaik = [&] { ++cinema; };
    // If each pass added its own listener, a single press would count three times.
    for (int i = 0; i < 3; ++i) hud->Atur();
    b->press();
    EXPECT_EQ(scene, 0) << "the scene's own action is off";
    EXPECT_EQ(cinema, 1) << "one listener however many passes";
    // The test hook runs the same cinema action as a press, which takes the count from 1 to 2, and
    // returns a status line.
    EXPECT_EQ(H::TesKameraNaik(), "[HudRapi] TesKameraNaik: sinema mati");
    EXPECT_EQ(cinema, 2);
}

TEST_F(HudRidingTest, MotorkuTakesTheSlotBelowTheGraphicsButtonAndSaysSoOnce) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    H::layanan().adaMotorku = [] { return true; };
    GameObject* motorku = control("ZupMotorku_UI/BtnMotorku", "ZupMotorku (otomatis)");
    // Capture starts after riding(), so the count covers these two passes and nothing logged
    // during set-up.
    LogCapture log;
    hud->Atur();
    hud->Atur();
    const Vector2 want = hud->TitikSlotKiri(1);
    EXPECT_NEAR(centre(motorku).x, want.x, 1.0);
    EXPECT_NEAR(centre(motorku).y, want.y, 1.0);
    int lines = 0;
    // The whole line is compared, so a change of slot or of the drawer flag in the message would
    // also fail the count.
    for (const auto& l : log.lines()) lines += l.text == "[HudRapi] MOTORKU \xE2\x86\x92 slot 1 (GRAFIK di laci: False)";
    EXPECT_EQ(lines, 1);
}

// The miss is stored at the first lookup, so an object created right afterwards stays unseen for a
// while. This spares a scene search on every pass.
TEST_F(HudRidingTest, AMissingNameIsNotSearchedAgainForThreeSeconds) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->CariNama("BtnFriendRequest"), nullptr);
    GameObject* late = control("BtnFriendRequest");
    EXPECT_EQ(hud->CariNama("BtnFriendRequest"), nullptr) << "remembered as missing";
    // At 50 frames a second, 150 frames are exactly 3 s; the extra one steps past the limit.
    frames(151);
    EXPECT_EQ(hud->CariNama("BtnFriendRequest"), &late->transform());
    EXPECT_TRUE(hud->AdaPermintaanTeman());
}

}  // namespace zup::game::test
