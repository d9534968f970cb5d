// Cinema mode in the HUD, driven through a stand-in show camera: the opacity
// switch, the sticks' flags, the settings drawer, the hide-UI button and the
// bottom row, the bubble and its saved place, and the play-view filter.
#include <cmath>
#include <limits>
#include <map>

#include "HudFixture.h"
#include "game/hud/cinema/ZupHudRapiSinema.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"

namespace zup::game::test {

namespace {

using S = ZupHudRapi::Sinema;
using Tahan = KameraSinema::Tahan;

// Settings that the service callbacks write and the fake camera reads. Both see the same object,
// so a step made in the drawer shows at once in the camera's fade factor.
struct Setelan {
    float tembus = 0.2f;
    bool joy = true, getar = true;
    // Counts the test buzzes asked for; it is not a strength.
    int getarHalus = 0;
};

// Keeps its state in public fields that tests set directly. Nothing is announced when a field
// changes, so a test has to call Atur() before it looks at the HUD again.
class KameraPalsu final : public KameraSinema {
public:
    explicit KameraPalsu(Setelan& s) : s_(s) {}
    bool aktif = false, main = false, rekam = false;
    // umpet runs from 0 (all shown) through 1 (see-through) to 2 (hidden). masukKeluar counts
    // toggles in both directions, so one entry gives 1 and entry plus exit gives 2.
    int umpet = 0, mode = 0, masukKeluar = 0;
    GameObject* ui = nullptr;
    GameObject* jalan = nullptr;
    std::map<Tahan, bool> bendera;

    bool ada() const override { return true; }
    int id() const override { return 1; }
    bool isActive() const override { return aktif; }
    // Tests write main directly, without going through SetMain, so the aktif check is repeated
    // here: a camera that is off never reports play mode.
    bool ModeMain() const override { return aktif && main; }
    // Reads 0 while the camera is off, but the field keeps its value and the level is back when
    // the camera is.
    int TingkatUmpet() const override { return aktif ? umpet : 0; }
    float FaktorTampil() const override { return umpet == 0 ? 1.0f : umpet == 1 ? s_.tembus : 0.0f; }
    bool rk() const override { return rekam; }
    int Mode() const override { return mode; }
    GameObject* uiGameplay() const override { return ui; }
    GameObject* mobileUIBasic() const override { return jalan; }
    void SetTahan(Tahan t, bool on) override { bendera[t] = on; }
    // A flag that was never set counts as released. find() keeps the lookup const, where
    // operator[] would insert an entry.
    bool Ditahan(Tahan t) const override {
        auto it = bendera.find(t);
        return it != bendera.end() && it->second;
    }
    float Yaw() const override { return 0; }
    // Only the on/off state changes; main, umpet, the mode and the held flags stay as they were.
    void ToggleCinematicMode() override {
        aktif = !aktif;
        ++masukKeluar;
    }
    // Nine modes, 0 to 8; after 8 comes 0.
    void ModeBerikut() override { mode = (mode + 1) % 9; }
    void SetMain(bool on) override { main = on && aktif; }
    void SetUmpet(int level) override { umpet = std::clamp(level, 0, 2); }
    void FotoHD() override {}

    // Number of flags held now. Each true adds one, so 0 means that no direction is stuck on.
    int nyala() const {
        int n = 0;
        for (auto& [t, on] : bendera) n += on;
        return n;
    }

private:
    // Refers to the fixture's settings, which are declared before the camera pointer and so are
    // destroyed after it.
    Setelan& s_;
};

// An object without a group reads as fully opaque, so a check for 1 passes whether a group was
// restored or never added. Only the object's own group is read: a control under a faded parent
// still gives its own value.
float alphaDari(GameObject* go) {
    CanvasGroup* g = go->getComponent<CanvasGroup>();
    return g ? g->alpha() : 1.0f;
}

// A touch known only by its finger id; the position stays at its default, so it suits handlers
// tested by who pressed, not where.
PointerEventData jari(int id) {
    PointerEventData e;
    e.pointerId = id;
    return e;
}

}  // namespace

class HudCinemaTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // The bubble's place and the hint flag live in the shared store. Clearing it before and
        // after keeps one test's drag from moving the bubble in the next.
        PreferenceStore::shared().deleteAll();
        kamera = std::make_shared<KameraPalsu>(setelan);
        KameraSinema::Layanan& l = KameraSinema::layanan();
        // Starts from empty callbacks, so that what a test doesn't install stays unset.
        l = {};
        // Hands out the camera whether it is on or off; entering depends on finding one that is
        // still off.
        l.semua = [this] { return std::vector<std::shared_ptr<KameraSinema>>{kamera}; };
        l.tembus = [this] { return setelan.tembus; };
        // Limits the value to 0.05 to 0.6, so a test that needs another value has to write
        // setelan.tembus itself.
        l.setTembus = [this](float t) { setelan.tembus = std::clamp(t, 0.05f, 0.6f); };
        l.getarHantu = [this] { return setelan.getar; };
        l.setGetarHantu = [this](bool on) { setelan.getar = on; };
        l.getarHalus = [this] { ++setelan.getarHalus; };
        l.pakaiJoystik = [this] { return setelan.joy; };
        l.setPakaiJoystik = [this](bool on) { setelan.joy = on; };
    }
    void TearDown() override {
        // The callbacks capture this fixture, and in one test a local variable, so they must not
        // outlive the test.
        KameraSinema::layanan() = {};
        PreferenceStore::shared().deleteAll();
        HudTest::TearDown();
    }
    // A riding scene whose show camera is on, with the camera's panel and hide button.
    H* sinema() {
        // hud, panel and hideUI are null until this runs. The panel and button are in place before
        // the camera is turned on, and the closing Atur() builds the cinema controls around them.
        hud = hudIn("SCENEGAMEPLAY");
        panel = control("PanelControls", "CanvasCinem");
        hideUI = control("TombolHideUI", "CanvasCinem");
        hud->sinema().BukaSinemaNaik();  // the camera starts off; the button turns it on
        hud->Atur();
        return hud;
    }
    // Needs hud to be set, so call sinema() or assign hud first.
    S& s() { return hud->sinema(); }
    GameObject* panelAnak(const std::string& nama) { return control("PanelControls/" + nama, "CanvasCinem"); }
    void tekan(GameObject* b) { b->getComponent<Button>()->press(); }

    Setelan setelan;
    std::shared_ptr<KameraPalsu> kamera;
    H* hud = nullptr;
    GameObject* panel = nullptr;
    GameObject* hideUI = nullptr;
};

TEST(HudCinemaPieces, TheOpacityStepsInSinglePrecisionAndLabelsItsPercentage) {
    struct Case {
        float dari, ke;
    };
    // Values between the steps 0.05, 0.1, 0.2, 0.3 and 0.4 count as one of them and move to the
    // next. The midpoints go both ways: 0.15 acts as 0.1 and gives 0.2, while 0.25 acts as 0.3 and
    // gives 0.4. A change of precision could tip them. From 0.35 upward the result wraps to 0.05.
    const Case cases[] = {{0.15f, 0.2f}, {0.25f, 0.4f}, {0.05f, 0.1f}, {0.074f, 0.1f}, {0.35f, 0.05f}, {0.6f, 0.05f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(S::LangkahTembus(c.dari), c.ke) << c.dari;
    float t = 0.2f;
    std::vector<float> lingkar;
    for (int i = 0; i < 5; ++i) lingkar.push_back(t = S::LangkahTembus(t));
    // Vector equality compares the floats exactly, unlike EXPECT_FLOAT_EQ above, so a full round
    // must return the very same step values without drift.
    EXPECT_EQ(lingkar, (std::vector<float>{0.3f, 0.4f, 0.05f, 0.1f, 0.2f}));
    EXPECT_EQ(S::LabelTembus(0.05f), "TIPIS\n5%");
    EXPECT_EQ(S::LabelTembus(0.2f), "TIPIS\n20%");
    // The two escaped bytes are the UTF-8 middle dot; what follows the dot and its space is kept,
    // and a name without a dot comes back whole. The space also ends the hex escape, which would
    // otherwise swallow a following hex digit.
    EXPECT_EQ(S::NamaModePendek("SINEMA \xC2\xB7 IKUT JALAN"), "IKUT JALAN");
    EXPECT_EQ(S::NamaModePendek("TANPA TITIK"), "TANPA TITIK");
}

TEST_F(HudCinemaTest, EnteringFindsTheInactiveCameraAndBuildsTheControls) {
    sinema();
    // Exactly one toggle: a second one during entry would switch the camera off again.
    EXPECT_EQ(kamera->masukKeluar, 1);
    ASSERT_TRUE(s().kanvasSinema);
    EXPECT_TRUE(s().kanvasSinema->activeSelf());
    for (auto* b : {&s().btnSetelanS, &s().btnMainS, &s().btnJoyS, &s().btnTembusS, &s().btnGetarS}) EXPECT_TRUE(*b);
    EXPECT_FALSE(s().pitaS->activeSelf());
    EXPECT_FALSE(s().petunjukS->activeSelf());
    // SetUp emptied the store, so this entry itself wrote the mark.
    EXPECT_EQ(PreferenceStore::shared().getInt(S::KunciPetunjuk), 1);
    // Leaving and coming back through the button finds the camera again.
    kamera->ToggleCinematicMode();
    // The toggle went straight to the camera, so the canvas only follows on this pass.
    hud->Atur();
    EXPECT_FALSE(s().kanvasSinema->activeSelf());
    s().BukaSinemaNaik();
    EXPECT_TRUE(kamera->aktif);
}

TEST_F(HudCinemaTest, StickDeflectionPadsAndReleaseDriveTheFlags) {
    sinema();
    ZupHudRapi::Joystik* putar = s().putar.get();
    ASSERT_NE(putar, nullptr);
    const Vector2 c = centre(&putar->gameObject());
    const float r = ZupHudRapi::KotakLayar(RectTransform::of(putar->gameObject())).width / 2;
    struct Case {
        Vector2 ke;
        bool kiri, kanan, atas;
    };
    // Offsets are fractions of the ring's radius. With a radius of 100 px, -0.4 is 40 px to the
    // left and sets Kiri, and -0.34 is 34 px and clears it. The stick is not released between
    // cases, so each one also proves that the flags of the previous one are dropped.
    const Case cases[] = {
        {{-0.3f, 0}, false, false, false},       // inside the dead zone
        {{-0.4f, 0}, true, false, false},        // past it
        {{-0.34f, 0}, false, false, false},      // back below 35 %
        {{0.707f, 0.707f}, false, true, true},   // diagonal
        {{3, 0}, false, true, false},            // beyond the ring is full deflection
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(putar->Seret(c + k.ke * r, nullptr));
        EXPECT_EQ(kamera->Ditahan(Tahan::Kiri), k.kiri) << k.ke.x;
        EXPECT_EQ(kamera->Ditahan(Tahan::Kanan), k.kanan) << k.ke.x;
        EXPECT_EQ(kamera->Ditahan(Tahan::Atas), k.atas) << k.ke.x;
    }
    // The last case pulled three radii out, yet the direction has length 1.
    EXPECT_NEAR(putar->arah().magnitude(), 1, 1e-4);

    // A held left pad plus a drag to the right turns both on; another finger's lift keeps the pad.
    auto* pad = putar->transform().find("Panah0")->gameObject().getComponent<ZupHudRapi::PanahJoy>();
    // The stick is still pulled fully right by the last case, which is why Kanan is on together
    // with the pad's Kiri. The pad belongs to finger 3, so finger 5 lifting must not release it.
    PointerEventData turun = jari(3), lain = jari(5);
    pad->onPointerDown(turun);
    EXPECT_TRUE(kamera->Ditahan(Tahan::Kiri));
    EXPECT_TRUE(kamera->Ditahan(Tahan::Kanan));
    pad->onPointerUp(lain);
    EXPECT_TRUE(kamera->Ditahan(Tahan::Kiri));
    // The move stick holds the offset flags, not the turn flags.
    ZupHudRapi::Joystik* geser = s().geser.get();
    // Screen y grows upward, so a negative offset pulls the stick down.
    geser->Seret(centre(&geser->gameObject()) + Vector2{0, -r}, nullptr);
    EXPECT_TRUE(kamera->Ditahan(Tahan::GeserBawah));
    EXPECT_FALSE(kamera->Ditahan(Tahan::Bawah));

    // Play mode hides the cinema canvas: every held flag goes off.
    kamera->main = true;
    hud->Atur();
    EXPECT_FALSE(s().kanvasSinema->activeSelf());
    // The pad and both sticks were never released here; hiding the canvas has to clear them, or
    // the camera would go on moving with no control left to stop it.
    EXPECT_EQ(kamera->nyala(), 0);
}

TEST_F(HudCinemaTest, ARingOf200PixelsHasA60PixelKnobAtMost22PixelsOut) {
    sinema();
    ZupHudRapi::Joystik* j = s().geser.get();
    RectTransform::of(j->gameObject()).setSizeDelta({200, 200});
    // Far beyond the ring on purpose, so the knob sits at its limit. The two checks below pin that
    // limit to 22 px, 11 % of the ring's width, as the 60 px knob is 30 % of it.
    j->Seret(centre(&j->gameObject()) + Vector2{500, 500}, nullptr);
    const RectTransform* k = j->kenop.get();
    EXPECT_NEAR(k->sizeDelta().x, 60, 1e-3);
    EXPECT_NEAR(k->sizeDelta().y, 60, 1e-3);
    EXPECT_LE(k->anchoredPosition().magnitude(), 22 + 1e-3);
    EXPECT_GT(k->anchoredPosition().magnitude(), 21.9);
}

TEST_F(HudCinemaTest, TheDrawerShowsTheRowsAndSwitchesAndHidesTheSticks) {
    GameObject* baris[4];
    sinema();
    const char* nama[4] = {"INFO1 (1)", "KecepatanPov", "INFO1", "SliderKecepatan"};
    for (int i = 0; i < 4; ++i) baris[i] = panelAnak(nama[i]);
    // The rows were added after the pass inside sinema(), so another one is needed before the
    // closed drawer hides them.
    hud->Atur();
    for (GameObject* b : baris) EXPECT_TRUE(hud->Diumpet(&b->transform())) << b->name();
    EXPECT_FALSE(s().btnTembusS->activeSelf());
    EXPECT_TRUE(s().putar->gameObject().activeSelf());

    // No Atur() follows the press: the button has to refresh the layout itself, and the checks
    // below rely on that.
    tekan(s().btnSetelanS.get());
    EXPECT_TRUE(s().laciSinema);
    for (GameObject* b : baris) EXPECT_FALSE(hud->Diumpet(&b->transform())) << b->name();
    for (auto* b : {&s().btnJoyS, &s().btnTembusS, &s().btnGetarS}) EXPECT_TRUE((*b)->activeSelf());
    EXPECT_TRUE(s().bgSlider->activeSelf());
    EXPECT_FALSE(s().putar->gameObject().activeSelf());
    const Rect a = hud->LayarAman();
    const float u = hud->U();
    // Places are measured from the edges of the safe area; the top edge is a.y + a.height because
    // y grows upward.
    EXPECT_NEAR(centre(baris[1]).y, a.y + a.height - 0.29f * u, 0.5);
    EXPECT_NEAR(centre(s().btnTembusS.get()).x, a.x + 0.46f * u, 0.5);
    auto teks = [](GameObject* b) { return b->transform().find("HudRapi_Teks")->gameObject().getComponent<Text>()->text(); };
    EXPECT_EQ(teks(s().btnTembusS.get()), "TIPIS\n20%");

    tekan(s().btnTembusS.get());
    EXPECT_FLOAT_EQ(setelan.tembus, 0.3f);
    EXPECT_EQ(teks(s().btnTembusS.get()), "TIPIS\n30%");
    tekan(s().btnGetarS.get());
    EXPECT_FALSE(setelan.getar);
    // Switching the vibration off gives no buzz; only switching it on gives one, as a sample.
    EXPECT_EQ(setelan.getarHalus, 0);
    tekan(s().btnGetarS.get());
    EXPECT_EQ(setelan.getarHalus, 1);
    tekan(s().btnJoyS.get());
    EXPECT_FALSE(setelan.joy);
    EXPECT_EQ(teks(s().btnJoyS.get()), "JOYSTICK\nOFF");

    // A hide level closes the drawer; the sticks stay off while the switch is off.
    kamera->umpet = 1;
    hud->Atur();
    EXPECT_FALSE(s().laciSinema);
    EXPECT_FALSE(s().bgSlider->activeSelf());
    EXPECT_FALSE(s().putar->gameObject().activeSelf());
    // Both conditions are needed for the sticks: the drawer closed and the switch on. Their alpha
    // is then 0.3, the value left by the press on the opacity button above.
    setelan.joy = true;
    hud->Atur();
    EXPECT_TRUE(s().putar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alphaDari(&s().putar->gameObject()), setelan.tembus);
}

TEST_F(HudCinemaTest, TheHideButtonFollowsTheLevelAndTheBottomRowRisesOnNarrowScreens) {
    sinema();
    struct Case {
        int level;
        float tembus;
        bool rekam, main;
        float alpha;
    };
    // At level 1 the button follows the opacity but never drops below 0.35, so 0.05 gives 0.35 and
    // 0.6 stays 0.6. Level 2, recording and play mode each bring it to 0.
    const Case cases[] = {{0, 0.2f, false, false, 1},  {1, 0.05f, false, false, 0.35f}, {1, 0.6f, false, false, 0.6f},
                          {2, 0.2f, false, false, 0}, {0, 0.2f, true, false, 0},      {0, 0.2f, false, true, 0}};
    for (const Case& c : cases) {
        kamera->umpet = c.level;
        kamera->rekam = c.rekam;
        kamera->main = c.main;
        setelan.tembus = c.tembus;
        hud->Atur();
        CanvasGroup* g = hideUI->getComponent<CanvasGroup>();
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->alpha(), c.alpha) << c.level << " " << c.rekam;
        // At level 2 the button is invisible but still takes presses; only recording and play mode
        // make it inert.
        EXPECT_EQ(g->interactable(), !c.rekam && !c.main);
    }
    // The last case left play mode on, which would hide the panel's row.
    kamera->umpet = 0;
    kamera->rekam = kamera->main = false;
    GameObject* deket = panelAnak("BtnLeft (3)");
    // The height depends on the screen's shape: at 2400 wide the row sits at 0.11 * 1080 = 118.8
    // px, at 1600 wide it rises to 432 px. The distance from the middle stays 0.3 * 1080 = 324 px,
    // so x is 876 and then 476.
    for (auto [w, t] : {std::pair{2400, 0.11f}, std::pair{1600, 0.4f}}) {
        UiScreen::setSize(w, 1080);
        hud->Atur();
        EXPECT_NEAR(centre(deket).y, t * 1080, 0.5) << w;
        EXPECT_NEAR(centre(deket).x, w / 2.0f - 0.3f * 1080, 0.5) << w;
    }
}

TEST_F(HudCinemaTest, TheBubbleTellsATapFromADragAndItsTrayGrowsInward) {
    sinema();
    kamera->main = true;
    hud->Atur();
    GameObject* b = s().gelembung.get();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(s().kanvasMainS->activeSelf());
    const Rect a = hud->LayarAman();
    const float u = hud->U(), uk = 0.15f * u;
    EXPECT_NEAR(centre(b).x, a.x + a.width - 0.1f * u, 0.5);
    EXPECT_NEAR(centre(b).y, a.y + a.height - 0.3f * u, 0.5);

    auto* seret = b->getComponent<ZupHudRapi::GelembungSeret>();
    const Vector2 p = centre(b);
    seret->Tekan(p);
    seret->Gerak(p + Vector2{18, 0});
    seret->Angkat();  // 18 px is still a tap
    EXPECT_TRUE(s().bakiBuka);
    // A hard stop, since the buttons are reached by index from here on.
    ASSERT_EQ(s().bakiTombol.size(), 5u);
    EXPECT_TRUE(s().bakiTombol[0]->activeSelf());
    EXPECT_LT(centre(s().bakiTombol[4].get()).x, centre(s().bakiTombol[0].get()).x) << "right half: tray to the left";

    // A drag into the bottom-left corner stops inside the bounds, closes the tray and saves the place.
    seret->Tekan(p);
    // One pixel more than the tap above turns the press into a drag, which then shuts the open
    // tray.
    seret->Gerak(p + Vector2{19, 0});
    seret->Gerak({-500, -500});
    EXPECT_FALSE(s().bakiBuka);
    EXPECT_FALSE(s().bakiTombol[0]->activeSelf());
    seret->Angkat();
    // The bottom margin, 0.85 of uk, is larger than the side margin of half of uk.
    EXPECT_NEAR(centre(b).x, a.x + uk / 2, 0.5);
    EXPECT_NEAR(centre(b).y, a.y + 0.85f * uk, 0.5);
    const PreferenceStore& pref = PreferenceStore::shared();
    // Saved as a fraction of the safe area, not in pixels, so the place carries over to another
    // screen size.
    EXPECT_NEAR(pref.getFloat(S::KunciGelembungX), uk / 2 / a.width, 1e-4);
    EXPECT_NEAR(pref.getFloat(S::KunciGelembungY), 0.85f * uk / a.height, 1e-4);
    EXPECT_FALSE(s().bakiBuka) << "a drag's release saves instead of opening the tray";

    s().KlikGelembung();
    EXPECT_GT(centre(s().bakiTombol[4].get()).x, centre(b).x) << "left half: tray to the right";
    tekan(s().bakiTombol[0].get());  // the mode button keeps the tray open
    EXPECT_EQ(kamera->mode, 1);
    EXPECT_TRUE(s().bakiBuka);
    tekan(s().bakiTombol[4].get());
    EXPECT_FALSE(kamera->aktif);
}

TEST_F(HudCinemaTest, AtAHideLevelTheBubbleFadesAndATapBringsTheControlsBack) {
    sinema();
    kamera->main = true;
    kamera->umpet = 1;
    setelan.tembus = 0.3f;
    hud->Atur();
    EXPECT_FLOAT_EQ(s().cgMainS->alpha(), 0.3f);
    // At a hide level the first tap only brings the controls back to level 0; the tray stays shut.
    s().KlikGelembung();
    EXPECT_EQ(kamera->umpet, 0);
    EXPECT_FALSE(s().bakiBuka);
}

TEST_F(HudCinemaTest, TheSavedPlaceIsRelativeClampedAndNeverNaN) {
    sinema();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float uk = 0.15f * 1080;
    struct Case {
        Rect aman;
        float fx, fy;
        Vector2 mau;
    };
    const Rect lebar{0, 0, 2400, 1080}, tegak{0, 0, 1080, 2400};
    // The default place for a 1080 px short side: 0.1 * 1080 = 108 px from the right and 0.3 *
    // 1080 = 324 px from the top.
    const Vector2 bawaanLebar{2400 - 108, 1080 - 324};
    // An ordinary fraction is multiplied out: 0.25 * 2400 = 600. Then it is clamped: 0.999 * 2400
    // = 2397.6 becomes 2400 - 81 = 2319, and 0.001 * 1080 = 1.08 becomes 137.7. NaN on either
    // axis, or minus infinity in x, drops both coordinates for the default place, while plus
    // infinity is only clamped on its own axis.
    const Case cases[] = {
        {lebar, 0.25f, 0.5f, {600, 540}},
        {tegak, 0.25f, 0.5f, {270, 1200}},               // the same fractions after a rotation
        {lebar, 0.999f, 0.001f, {2400 - uk / 2, 0.85f * uk}},  // from a wider screen: clamped in
        {lebar, nan, 0.5f, bawaanLebar},
        {lebar, 0.5f, nan, bawaanLebar},
        {lebar, -inf, 0.5f, bawaanLebar},
        {lebar, inf, 0.5f, {2400 - uk / 2, 540}},
        {lebar, 0.5f, inf, {1200, 1080 - uk / 2}},
    };
    PreferenceStore& p = PreferenceStore::shared();
    for (const Case& c : cases) {
        // Written straight to the store, since no drag could save values such as NaN.
        p.setFloat(S::KunciGelembungX, c.fx);
        p.setFloat(S::KunciGelembungY, c.fy);
        hud->setAman(c.aman);
        const Vector2 at = s().PosisiGelembung(uk);
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.fx << " " << c.fy;
        EXPECT_NEAR(at.x, c.mau.x, 0.01) << c.fx << " " << c.fy;
        EXPECT_NEAR(at.y, c.mau.y, 0.01) << c.fx << " " << c.fy;
    }
}

TEST_F(HudCinemaTest, TheFilterKeepsTheBranchOfAnAllowedControlAndRestoresEveryGroup) {
    sinema();
    // Three parents deep, because a group faded on A, B or C would take Gas with it; the filter
    // has to spare the whole chain.
    GameObject* gas = control("A/B/C/Gas", "Akar");
    GameObject* sisa = control("Sisa", "Akar");
    GameObject* setengah = control("Setengah", "Akar");
    GameObject* diumpet = control("Diumpet", "Akar");
    GameObject* akar = &gas->transform().root().gameObject();
    GameObject* a = &akar->transform().find("A")->gameObject();
    CanvasGroup* g = setengah->addComponent<CanvasGroup>();
    // Values unlike a new group's defaults, so a restore that simply set 1 and true would be
    // caught.
    g->setAlpha(0.5f);
    g->setInteractable(false);
    // Hidden by the HUD before the filter runs. The filter must not remember this group, or its
    // release would interfere with a hiding that isn't its own.
    hud->Umpet(&diumpet->transform(), true);

    s().putihS = {&RectTransform::of(*gas)};
    s().SaringAkar(akar);
    // By now the groups already stand at 0. Remembering them again would make 0 the state to
    // restore, and the controls would never come back.
    s().SaringAkar(akar);  // twice in one pass still remembers the first state
    EXPECT_FLOAT_EQ(alphaDari(a), 1);
    EXPECT_FLOAT_EQ(alphaDari(sisa), 0);
    EXPECT_FLOAT_EQ(alphaDari(setengah), 0);
    EXPECT_EQ(s().saringId.count(diumpet->getComponent<CanvasGroup>()->instanceId()), 0u);
    s().LepasSaringMain();
    EXPECT_FLOAT_EQ(alphaDari(sisa), 1);
    EXPECT_FLOAT_EQ(g->alpha(), 0.5f);
    EXPECT_FALSE(g->interactable());
    EXPECT_FLOAT_EQ(alphaDari(diumpet), 0) << "the HUD's own hiding is left alone";
    // An empty list lets the next filter pass record fresh states.
    EXPECT_TRUE(s().saringS.empty());
}

TEST_F(HudCinemaTest, PlayModeFadesAllButTheRidingControlsAndLeavingRestoresThem) {
    sinema();
    GameObject* gas = control("Mobile Input Buttons RDL Pro/Accelerate", "Canvas");
    GameObject* fitur = control("PanelFiturMotor/Fitment", "Canvas");
    GameObject* kanvas = &gas->transform().root().gameObject();
    // The filter reaches this canvas through the camera, so the pointer is set before play mode
    // starts.
    kamera->ui = kanvas;
    hud->Atur();
    kamera->main = true;
    hud->Atur();
    GameObject* panelFitur = &fitur->transform().parent()->gameObject();
    EXPECT_TRUE(hud->sinemaMain);
    // The parent of an allowed control keeps its alpha, while the neighbouring panel, which holds
    // none, is faded as a whole.
    EXPECT_FLOAT_EQ(alphaDari(&gas->transform().parent()->gameObject()), 1);
    EXPECT_FLOAT_EQ(alphaDari(panelFitur), 0);
    EXPECT_FLOAT_EQ(alphaDari(hud->kanvasDepan()), 0);
    kamera->main = false;
    hud->Atur();
    EXPECT_FLOAT_EQ(alphaDari(panelFitur), 1);
    EXPECT_FLOAT_EQ(alphaDari(hud->kanvasDepan()), 1);
}

TEST_F(HudCinemaTest, WalkingPlayAllowsOnlyTheStickRunAndJump) {
    hud = hudIn("SCENEGAMEPLAY");
    control("Joystick", "MobileUI_Basic");
    H::Segarkan();  // forgets that the walking root was missing
    hud->Atur();
    // Without the walking layout the set below would say nothing about walking, so the test stops
    // here.
    ASSERT_EQ(hud->modeTata(), 1) << "walking layout in force";
    std::set<std::string> boleh;
    for (const auto& e : hud->tataJalan())
        if (hud->sinema().BolehTampilMain(e)) boleh.insert(e.kunci);
    EXPECT_EQ(boleh, (std::set<std::string>{"JOYSTICK", "LARI", "LONCAT"}));
    // Only the key is filled in, so the refusal rests on the key and not on a place or a target.
    ZupHudRapi::TataElemen gas;
    gas.kunci = "GAS";
    EXPECT_FALSE(hud->sinema().BolehTampilMain(gas));
}

TEST_F(HudCinemaTest, LeftoverButtonsFollowTheSeeThroughLevelAndComeBack) {
    sinema();
    struct Case {
        float f, alpha;
        bool bisa;
    };
    // A factor as small as 0.005 counts as hidden: alpha becomes exactly 0 and the control stops
    // taking touches. At 0.2 it is see-through but still works.
    const Case cases[] = {{0.005f, 0, false}, {0.2f, 0.2f, true}};
    GameObject* x = control("X", "Lain");
    for (const Case& c : cases) {
        s().SisaUmpet(&x->transform(), c.f);
        EXPECT_FLOAT_EQ(alphaDari(x), c.alpha) << c.f;
        EXPECT_EQ(x->getComponent<CanvasGroup>()->interactable(), c.bisa) << c.f;
        EXPECT_EQ(x->getComponent<CanvasGroup>()->blocksRaycasts(), c.bisa) << c.f;
    }
    GameObject* motorku = control("ZupMotorku_UI", "ZupMotorku (otomatis)");
    kamera->umpet = 1;
    hud->Atur();
    EXPECT_FLOAT_EQ(alphaDari(motorku), setelan.tembus);
    // umpet stays at 1 in the field, so the return to full alpha comes from leaving the camera. X
    // was faded by a direct call and must still be restored with the rest.
    kamera->ToggleCinematicMode();
    hud->Atur();
    EXPECT_FLOAT_EQ(alphaDari(motorku), 1);
    EXPECT_FLOAT_EQ(alphaDari(x), 1);
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST_F(HudCinemaTest, TheButtonSwitchesTheFreeCameraOffAndWithoutACameraChangesNothing) {
    bool bebas = true;
    // Installed before sinema(), because the entry in there is what has to switch the free camera
    // off.
    KameraSinema::layanan().freeCamNyala = [&] { return bebas; };
    KameraSinema::layanan().toggleFreeCam = [&] { bebas = !bebas; };
    sinema();
    EXPECT_FALSE(bebas);
    EXPECT_TRUE(kamera->aktif);

    kamera->ToggleCinematicMode();
    // Drops the camera found earlier, otherwise the button could still reach it without asking the
    // now empty list.
    hud->sinema().cine.reset();
    KameraSinema::layanan().semua = [] { return std::vector<std::shared_ptr<KameraSinema>>{}; };
    hud->sinema().BukaSinemaNaik();
    EXPECT_FALSE(hud->sinema().cine);
    EXPECT_FALSE(kamera->aktif);
}

TEST_F(HudCinemaTest, EveryTrayButtonButModeClosesTheTray) {
    sinema();
    kamera->main = true;
    hud->Atur();
    struct Case {
        int tombol;
        bool main;
        int umpet;
    };
    // Buttons 1 and 2 end play mode; button 3 stays in it and raises the hide level to 1. The
    // buttons at 0 and 4 are covered by the bubble test.
    const Case cases[] = {{1, false, 0}, {2, false, 0}, {3, true, 1}};
    for (const Case& c : cases) {
        // The previous case may have left play mode or raised the level. Both are reset, since a
        // tap at a hide level would not open the tray.
        kamera->main = true;
        kamera->umpet = 0;
        hud->Atur();
        s().KlikGelembung();
        ASSERT_TRUE(s().bakiBuka);
        tekan(s().bakiTombol[static_cast<size_t>(c.tombol)].get());
        EXPECT_FALSE(s().bakiBuka) << c.tombol;
        EXPECT_EQ(kamera->main, c.main) << c.tombol;
        EXPECT_EQ(kamera->umpet, c.umpet) << c.tombol;
    }
}

TEST_F(HudCinemaTest, TheOlderArrangementNeverPlaysAndKeepsHiddenSticksUnderTheFinger) {
    // The switch is static and shared by all tests. The destructor puts it back even when a failed
    // ASSERT returns early.
    struct Pulih {
        ~Pulih() { S::SINEMA_TATA_BARU = true; }
    } pulih;
    // Set before sinema(), since the controls are built in there according to this switch.
    S::SINEMA_TATA_BARU = false;
    sinema();
    kamera->main = true;
    hud->Atur();
    EXPECT_FALSE(hud->sinemaMain);
    ASSERT_TRUE(s().kanvasSinema);
    EXPECT_TRUE(s().kanvasSinema->activeSelf());
    EXPECT_FALSE(s().btnSetelanS);
    EXPECT_FALSE(s().kanvasMainS);

    CanvasGroup* g = panel->addComponent<CanvasGroup>();
    // The camera's own level is still 0, so the fading checked below comes from the panel's group
    // alone.
    g->setAlpha(0);  // the scene's own hide button hid the panel's controls
    hud->Atur();
    EXPECT_FLOAT_EQ(hideUI->getComponent<CanvasGroup>()->alpha(), 0.18f);
    CanvasGroup* joy = s().putar->gameObject().getComponent<CanvasGroup>();
    ASSERT_NE(joy, nullptr);
    EXPECT_FLOAT_EQ(joy->alpha(), 0);
    // Invisible but still catching touches, so a finger on the stick keeps steering.
    EXPECT_TRUE(joy->blocksRaycasts());
}

}  // namespace zup::game::test
