// The speedometer box's lamp row (restyling, blink, reading the lights'
// intent, the driver-view fade), the readout's displayed number and the
// towing button's place beside the dismount button.
#include "HudFixture.h"

#include <cmath>

#include "game/hud/widgets/SpeedometerUI.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/shell/ZupTemaUI.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace zup::game::test {

namespace {

// The off grey every lamp button starts with. The HUD paints over the same Image that carries the
// lights' intent, so tests write this value again when they mean "switched off".
constexpr Color kMati{0.4f, 0.4f, 0.4f, 1};
// 153 / 255 is exactly 0.6, so this is the same amber as the Color{1, 0.6f, 0, 1} the tests write
// on a signal button.
constexpr Color kAmber{1, 153 / 255.0f, 0, 1};

// Compares channel by channel with a small tolerance because dimmed and themed colours come out of
// float arithmetic; the label says which lamp or phase failed.
void expectColor(const Color& got, const Color& want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

// Goes through the theme's Panel call instead of holding a fixed result, so the expected off look
// follows whatever the theme does to this base colour.
Color panel() { return ZupTemaUI::Panel(Color{27 / 255.0f, 30 / 255.0f, 35 / 255.0f, 179 / 255.0f}); }

// "Canvas/SpeedoUIFIX" with its three texts and the five lamp buttons under their scene names.
GameObject* speedoDenganLampu() {
    RectTransform* c = RectTransform::create("Canvas");
    c->gameObject().addComponent<Canvas>()->setRenderMode(RenderMode::ScreenSpaceOverlay);
    RectTransform* s = RectTransform::create("SpeedoUIFIX", &c->transform());
    s->gameObject().addComponent<Image>();
    for (const char* n : {"Text", "Text (1)", "Text (2)"})
        RectTransform::create(n, &s->transform())->gameObject().addComponent<Text>();
    // Created in a different order from the row's: SenKanan is second here but last on screen, so
    // the slot test can't pass on child order alone.
    for (const char* n : {"SenKiri", "SenKanan", "Hazard", "Kolong", "LampuUtama"}) {
        RectTransform* b = RectTransform::create(n, &s->transform());
        b->gameObject().addComponent<Image>()->setColor(kMati);
        b->gameObject().addComponent<Button>();
        RectTransform::create("Label", &b->transform())->gameObject().addComponent<Text>()->setText(n);
    }
    return &s->gameObject();
}

// Searches under the HUD's speedo box, so it needs a HUD that has already run Atur. A button that
// isn't there gives null, which callers assert on.
Image* lampu(H* hud, const char* nama) {
    Transform* t = hud->KotakSpeedoRt()->transform().find(nama);
    return t ? t->gameObject().getComponent<Image>() : nullptr;
}

// Seconds into the current blink period, found by taking off the whole periods. At 2.25 periods it
// returns a quarter of a period. It uses unscaled time, and must be read after the frame whose
// colour is being checked.
float fase() {
    const float t = Time::unscaledTime();
    return t - H::LampuKedip * std::floor(t / H::LampuKedip);
}

}  // namespace

class SpeedoLampuTest : public HudTest {
protected:
    // Builds the scene in a fixed order: screen size first, since the layout is measured in
    // pixels, then the HUD, then the speedometer, and Atur last so that it finds the buttons.
    H* siap() {
        UiScreen::setSize(2000, 1000);
        H* hud = hudIn("SCENEGAMEPLAY");
        asal = speedoDenganLampu();
        hud->Atur();
        return hud;
    }
    // Null until siap, or a test that builds its own scene, fills it.
    GameObject* asal = nullptr;
};

TEST_F(SpeedoLampuTest, TheFiveButtonsStandInTheirSlotsAboveTheBoxWithTheirFaces) {
    H* hud = siap();
    ASSERT_NE(hud->KotakSpeedoRt(), nullptr);
    ASSERT_EQ(hud->speedo().lampu.size(), 5u);
    // In these screen rectangles y grows upwards: the row's lower edge is compared with box.y +
    // box.height.
    const Rect box = H::KotakLayar(*hud->KotakSpeedoRt());
    const char* const urutan[] = {"SenKiri", "Hazard", "Kolong", "LampuUtama", "SenKanan"};
    // Worded buttons wide enough for their names, the arrows narrower, the row centred on the box.
    const float lebar[] = {0.16f, 0.45f, 0.45f, 0.45f, 0.16f};
    // ujungLalu carries the right edge of the previous button. The widths add up to 1.67 box
    // widths and the four gaps to 0.1, so the row is 1.77 boxes wide and overhangs the box by
    // 0.385 on both sides.
    float kiri = 0, kanan = 0, ujungLalu = 0;
    for (int i = 0; i < 5; ++i) {
        Image* img = lampu(hud, urutan[i]);
        ASSERT_NE(img, nullptr) << urutan[i];
        // The stored order must match the index in the list, because other checks address a lamp
        // by its slot, such as 3 for the headlight.
        EXPECT_EQ(hud->speedo().lampu[i].urutan, i);
        EXPECT_EQ(hud->speedo().lampu[i].img.get(), img);
        const Rect r = H::KotakLayar(img->rectTransform());
        EXPECT_NEAR(r.width, lebar[i] * box.width, 0.5) << urutan[i];
        if (i > 0) EXPECT_NEAR(r.x - ujungLalu, 0.025f * box.width, 0.5) << urutan[i] << ": the gap after the one before";
        if (i == 0) kiri = r.x;
        ujungLalu = r.x + r.width;
        kanan = ujungLalu;
        // Vertical sizes are shares of the screen height, not of the box: 8 pixels of gap and 42
        // of height on this 1000 pixel screen.
        EXPECT_NEAR(r.y - (box.y + box.height), 0.008f * 1000, 0.5) << "gap above the box";
        EXPECT_NEAR(r.height, 0.042f * 1000, 0.5);
        EXPECT_FALSE(img->transform().find("Label")->gameObject().getComponent<Text>()->enabled()) << "old label off";
        EXPECT_TRUE(img->enabled()) << "buttons keep their image";
    }
    EXPECT_NEAR((kiri + kanan) / 2, box.x + box.width / 2, 0.5) << "the row is centred on the box";
    // Without the arrow icons the signals show arrow characters; the others their labels.
    const auto face = [&](const char* n) {
        Transform* t = lampu(hud, n)->transform().find("HudRapi_Teks");
        return t ? t->gameObject().getComponent<Text>()->text() : std::string("<icon>");
    };
    // Whether the arrow icon can be loaded depends on the content at hand, so both outcomes are
    // accepted, each with its own check.
    if (!H::SpZup("ic_kiri")) EXPECT_EQ(face("SenKiri"), "<");
    else EXPECT_NE(lampu(hud, "SenKiri")->transform().find("HudRapi_Ikon"), nullptr);
    EXPECT_EQ(face("Hazard"), "HAZARD");
    EXPECT_EQ(face("Kolong"), "KOLONG");
    EXPECT_EQ(face("LampuUtama"), "LAMPU");
}

TEST_F(SpeedoLampuTest, ASignalBlinksAndTheHeadlightStaysSteadyAsTheLightsFeatureWritesThem) {
    H* hud = siap();
    Image* kiri = lampu(hud, "SenKiri");
    Image* utama = lampu(hud, "LampuUtama");
    Image* hazard = lampu(hud, "Hazard");
    ASSERT_TRUE(kiri && utama && hazard);
    // The HUD restyles during a frame, so the scene grey has to pass through one before the panel
    // colour shows.
    frames(1);
    expectColor(kiri->color(), panel(), "off shows the panel");

    // The lights feature writes its on colours once; the HUD keeps its inference after that.
    kiri->setColor(Color{1, 0.6f, 0, 1});
    utama->setColor(Color::white());
    bool terang = false, redup = false;
    // The buttons aren't written again in this loop. The HUD must tell its own paint from a new
    // write by the lights, or a dimmed or panel colour would be read back as intent.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // The first half second of a period is bright and the rest dim.
        const bool dim = fase() >= 0.5f;
        (dim ? redup : terang) = true;
        expectColor(kiri->color(), dim ? H::Redup(kAmber) : kAmber, "left signal at phase " + std::to_string(fase()));
        expectColor(utama->color(), H::WarnaLampu(3), "headlight steady");
    }
    EXPECT_TRUE(terang && redup) << "both halves of the blink were seen";
    // Dimming scales red, green and blue by 0.45 and gives alpha 0.9, so green goes from 0.6 to
    // 0.27.
    expectColor(H::Redup(kAmber), Color{0.45f, 0.45f * 153 / 255.0f, 0, 0.9f}, "dimmed amber");

    // Off comes back the frame the lights feature writes its off colour; almost-off counts as off.
    utama->setColor(kMati);
    // The differences from the off grey are 0.01 + 0.01 + 0.005 = 0.025, under the limit.
    hazard->setColor(Color{0.41f, 0.41f, 0.405f, 1});
    frames(1);
    expectColor(utama->color(), panel(), "headlight off");
    expectColor(hazard->color(), panel(), "a summed difference under 0.03 is off");
    // Now 0.02 + 0.01 + 0.01 = 0.04, over the limit. The check below merely rules out the panel
    // colour, so it doesn't depend on the blink phase.
    hazard->setColor(Color{0.42f, 0.41f, 0.41f, 1});
    frames(1);
    EXPECT_FALSE(hazard->color() == panel()) << "0.03 or more is on";
}

TEST_F(SpeedoLampuTest, TheSimilarityRuleIgnoresAlphaAndStopsJustUnder003) {
    // The second pair sums to 0.029 and still counts as similar; the third sums to 0.04 and
    // doesn't. The first differs in alpha alone.
    const struct {
        Color a, b;
        bool mirip;
    } cases[] = {
        {{0.4f, 0.4f, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 0}, true},
        {{0.4f, 0.4f, 0.4f, 1}, {0.41f, 0.41f, 0.409f, 1}, true},
        {{0.4f, 0.4f, 0.4f, 1}, {0.42f, 0.41f, 0.41f, 1}, false},
        {{1, 0.6f, 0, 1}, {0.4f, 0.4f, 0.4f, 1}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(H::Mirip(c.a, c.b), c.mirip) << c.b.r << " " << c.b.g << " " << c.b.b;
}

TEST_F(SpeedoLampuTest, TheDriverViewFadesTheLampRowOutOfReachAndBack) {
    bool fpv = false;
    // Captures fpv by reference, so flipping the local variable switches the view for the
    // following frames.
    H::layanan().kameraSopir = [&] { return fpv; };
    H* hud = siap();
    Image* kiri = lampu(hud, "SenKiri");
    ASSERT_NE(kiri, nullptr);
    fpv = true;
    frames(1);
    CanvasGroup* g = kiri->gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->alpha(), 0);
    // Alpha alone would leave an invisible button that still takes taps, so raycasts and
    // interaction must go off with it.
    EXPECT_FALSE(g->blocksRaycasts());
    EXPECT_FALSE(g->interactable());
    kiri->setColor(Color{1, 0.6f, 0, 1});
    frames(1);
    EXPECT_FALSE(kiri->color() == panel()) << "the restyling goes on while faded";
    fpv = false;
    frames(1);
    // Read through the same pointer as before: the group is kept and reset, not removed.
    EXPECT_EQ(g->alpha(), 1);
    EXPECT_TRUE(g->blocksRaycasts());
}

TEST_F(SpeedoLampuTest, TheLightsFeatureNamesItsButtonsAndItsOffColour) {
    // A lights component whose buttons are not under the scene names, with an off colour of its own.
    GameObject* lain = nullptr;
    const Color mati{0.1f, 0.1f, 0.1f, 1};
    // Names the headlight button and the off colour and leaves the other fields at their defaults.
    // It dereferences lain, which therefore has to be set before Atur runs.
    H::layanan().lampuUI = [&](GameObject&) -> std::optional<H::LampuUI> {
        H::LampuUI ui;
        ui.btnHeadlight = &lain->transform();
        ui.colorOff = mati;
        return ui;
    };
    UiScreen::setSize(2000, 1000);
    H* hud = hudIn("SCENEGAMEPLAY");
    asal = speedoDenganLampu();
    RectTransform* b = RectTransform::create("Sorot", &asal->transform());
    b->gameObject().addComponent<Image>()->setColor(mati);
    lain = &b->gameObject();
    hud->Atur();
    ASSERT_EQ(hud->speedo().lampu.size(), 5u);
    // The scene's LampuUtama also exists here, so this shows that the button named by the service
    // wins slot 3.
    EXPECT_EQ(hud->speedo().lampu[3].img.get(), b->gameObject().getComponent<Image>());
    Image* img = b->gameObject().getComponent<Image>();
    img->setColor(kMati);  // the default off grey is "on" against this feature's off colour
    frames(1);
    expectColor(img->color(), H::WarnaLampu(3), "lit against its own off colour");
}

TEST_F(HudTest, TheReadoutShowsTheBodySpeedTimesTheFactorRoundedHalfToEven) {
    GameObject* motor = GameObject::create("Motor");
    auto* rb = motor->addComponent<RideBody>();
    // Without gravity the body doesn't pick up falling speed during the frame, which would shift
    // the rounded number.
    rb->setUseGravity(false);
    auto* s = GameObject::create("Speedo")->addComponent<SpeedometerUI>();
    frames(1);
    s->targetRb = rb;
    const struct {
        float mps;
        const char* shown;
    } cases[] = {{10, "20"}, {11.25f, "22"}, {11.75f, "24"}, {0, "0"}};
    // The factor is 2. 11.25 gives 22.5 and shows 22, while 11.75 gives 23.5 and shows 24;
    // rounding halves upwards would show 23 for the first.
    for (const auto& c : cases) {
        rb->setVelocity({c.mps, 0, 0});
        // Starting the smoothed value at its target leaves no easing to wait for, so one frame is
        // enough.
        s->displaySpeed = c.mps * 2;  // settled
        frames(1);
        EXPECT_EQ(s->speedText->text(), c.shown) << c.mps;
    }

    // The controller's own speed, unmultiplied, against its unmultiplied top speed.
    GameObject* bikeObject = GameObject::create("Kontroler");
    // Kept inactive so the controller doesn't run and replace the velocity set by hand.
    bikeObject->setActive(false);
    auto* bike = bikeObject->addComponent<RodalajuBikeController>();
    bike->localBikeVelocity = {0, 0, 10};
    bike->bikeSettings.maxSpeed = 40;
    s->targetBike = bike;
    // The body was left at speed 0 by the last case, so a "10" must come from the bike, and a "20"
    // would mean the factor was still applied.
    s->matchDebugSpeed = true;
    s->displaySpeed = 10;
    frames(1);
    EXPECT_EQ(s->speedText->text(), "10");
    EXPECT_FLOAT_EQ(s->maxDisplaySpeed, 40);
}

TEST_F(HudTest, TowingStandsAboveTheDismountButtonOrToItsLeftNearTheTop) {
    H* hud = hudIn("SCENEGAMEPLAY");
    control("PanelFiturMotor/Fitment", "Canvas");  // riding
    GameObject* turun = control("PanelFiturMotor/TurunMotor", "Canvas");
    RectTransform* stut = &RectTransform::of(*control("ZupStut_UI"));
    hud->Atur();
    ASSERT_TRUE(hud->hudNaik());

    const struct {
        Vector2 turun;
        Vector2 stut;
    } cases[] = {{{2200, 200}, {2200, 315}}, {{2200, 900}, {2085, 900}}};
    // Both cases sit 115 pixels from the dismount button: its size of 100 plus a gap of 15. At y
    // 900 there is no room above, so the offset goes to the left and the height stays.
    for (const auto& c : cases) {
        hud->Taruh(&turun->transform(), c.turun, 100);
        ASSERT_TRUE(H::TaruhTombolStut(stut, false));
        EXPECT_NEAR(centre(&stut->gameObject()).x, c.stut.x, 1.0);
        EXPECT_NEAR(centre(&stut->gameObject()).y, c.stut.y, 1.0);
        // The towing button takes over the dismount button's size.
        EXPECT_NEAR(H::KotakLayar(*stut).width, 100, 1.0);
    }
    // The let-go face is red, its outline light red; back to the primary style.
    ASSERT_TRUE(H::TaruhTombolStut(stut, true));
    EXPECT_TRUE(stut->gameObject().getComponent<Image>()->color() == H::MerahLepas);
    // The outline child may be absent, so its colour is checked just when it is there.
    if (Transform* g = stut->transform().find("HudRapi_Garis")) {
        EXPECT_TRUE(g->gameObject().getComponent<Image>()->color() == H::MerahGaris);
    }
    ASSERT_TRUE(H::TaruhTombolStut(stut, false));
    EXPECT_TRUE(stut->gameObject().getComponent<Image>()->color() == H::Hijau());

    // Hidden with the dismount button, and off the walking HUD.
    hud->Umpet(&turun->transform(), true);
    // The false return tells the caller that the button has no place now; showing the dismount
    // button again brings it back without another Atur.
    EXPECT_FALSE(H::TaruhTombolStut(stut, false));
    hud->Umpet(&turun->transform(), false);
    EXPECT_TRUE(H::TaruhTombolStut(stut, false));
    // A missing towing button is reported as not placed and must not crash.
    EXPECT_FALSE(H::TaruhTombolStut(nullptr, false));
}

}  // namespace zup::game::test
