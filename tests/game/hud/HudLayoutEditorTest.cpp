// The layout editor: its widget kit, the panel over the edited layout, and the
// handles that select and drag the controls.
#include "HudFixture.h"

#include "game/hud/layout/ZupTataTombolUI.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Sprite.h"

namespace zup::game::test {

using UI = ZupTataTombolUI;

// Adds the editor's installation and lookup helpers to the fixture. A test calls riding() to get a
// HUD with three controls, then open() to start the editor over them, and reaches the editor's
// buttons through press().
class HudLayoutEditorTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        PreferenceStore::shared().deleteAll();
        // Installing happens once per process, in the first SetUp, however many tests follow.
        static const bool installed = [] {
            installTataTombol();
            return true;
        }();
        (void)installed;
    }
    void TearDown() override {
        PreferenceStore::shared().deleteAll();
        HudTest::TearDown();
    }
    // Riding with a small throttle, the wheelie button and a gear button its panel lines up.
    H* riding() {
        H* hud = hudIn("SCENEGAMEPLAY");
        control("PanelFiturMotor/Fitment", "Canvas");
        gas = control("Mobile Input Buttons RDL Pro/Accelerate", "Canvas");
        wheelie = control("Mobile Input Buttons RDL Pro/Wheelie", "Canvas");
        gigi = control("PANELOPERGIGI/Btn_GigiUp", "Canvas");
        // The layout group makes the gear button's position belong to its parent, which the editor
        // has to detect and refuse to drag. The control is made first because that call also
        // creates the parent object.
        GameObject::find("Canvas/PANELOPERGIGI")->addComponent<HorizontalLayoutGroup>();
        // At 40 x 40 the throttle is smaller than the smallest handle, and the wheelie button is
        // moved aside so the two do not share a centre.
        RectTransform::of(*gas).setSizeDelta({40, 40});
        RectTransform::of(*wheelie).setAnchoredPosition({-400, 0});
        hud->Atur();
        frames(1);
        return hud;
    }
    UI* open(H* hud) {
        hud->MulaiTataTombol();
        // The editor's object exists as soon as editing starts; the frame afterwards lets it build
        // and lay out before a test looks at it. The result is null when no editor was made.
        GameObject* go = GameObject::find("ZupHudRapi (otomatis)/ZUP_AturTombolEdit");
        frames(1);
        return go ? go->getComponent<UI>() : nullptr;
    }
    static const H::TataElemen* elemen(H* hud, const std::string& kunci) {
        // Iterating by reference matters: the returned address points into the HUD's own list and
        // serves as the key of the handle map, so the address of a copy would find nothing.
        for (const auto& e : hud->ElemenEdit())
            if (e.kunci == kunci) return &e;
        return nullptr;
    }
    static void press(const std::string& name) {
        GameObject* go = GameObject::find(name);
        // A failed ASSERT leaves only this helper, not the calling test, so the name is printed to
        // tell which button was absent.
        ASSERT_NE(go, nullptr) << name;
        go->getComponent<Button>()->press();
    }
    GameObject* gas = nullptr;
    GameObject* wheelie = nullptr;
    GameObject* gigi = nullptr;
};

// A plain TEST is enough, since the sprites and the percentage text need neither a scene nor a
// HUD.
TEST(HudLayoutEditorKit, SpritesButtonsTextsAndPercentages) {
    // Painted once, shared; a box filled inside, a frame hollow, a disc round.
    auto kotak = UI::SprKotak(), bingkai = UI::SprBingkai(), bulat = UI::SprBulat();
    ASSERT_TRUE(kotak && bingkai && bulat);
    EXPECT_EQ(UI::SprKotak(), kotak);
    EXPECT_EQ(kotak->rect().width, 64);
    // Borders of 31 on both sides of a 64 pixel sprite leave a strip of two pixels to stretch, so
    // the corners keep their shape at any button size.
    EXPECT_EQ(kotak->border().x, 31);
    EXPECT_EQ(bingkai->border().w, 31);
    EXPECT_FALSE(bulat->hasBorder());
    // Alpha is read straight from the texture: pixel (32, 32) is the middle, (1, 32) lies on a
    // straight side and (0, 0) is in a corner.
    const auto alpha = [](const std::shared_ptr<Sprite>& s, int x, int y) { return s->texture()->pixel(x, y).a; };
    EXPECT_EQ(alpha(kotak, 32, 32), 255);
    EXPECT_EQ(alpha(kotak, 0, 0), 0);
    EXPECT_EQ(alpha(kotak, 1, 32), 255) << "the box's straight edge runs to the border";
    EXPECT_EQ(alpha(bingkai, 32, 32), 0);
    EXPECT_EQ(alpha(bingkai, 1, 32), 255);
    EXPECT_EQ(alpha(bingkai, 7, 32), 0) << "a ring about five pixels wide";
    EXPECT_EQ(alpha(bulat, 32, 32), 255);
    // Pixel (3, 3) is about 41 pixels from the middle, beyond the disc's radius of at most 32.
    EXPECT_EQ(alpha(bulat, 3, 3), 0);

    struct Kasus { float persen; const char* teks; };
    // Halves go to the even number: 0.125 gives 12.5 and reads "12%", while 0.375 gives 37.5 and
    // reads "38%".
    for (const Kasus& k : {Kasus{0, "0%"}, {0.8f, "80%"}, {1, "100%"}, {2, "200%"}, {0.125f, "12%"}, {0.375f, "38%"}})
        EXPECT_EQ(UI::Persen(k.persen), k.teks) << k.persen;
}

TEST_F(HudLayoutEditorTest, TheKitMakesButtonsAndTextsInOneStyle) {
    H* hud = riding();
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    Transform* induk = &ui->transform();
    Text* label = reinterpret_cast<Text*>(1);
    Button* b0 = ui->Tombol(induk, "X", &label, 30, UI::Kartu(), UI::TeksH(), 0, 150, 0);
    EXPECT_EQ(b0->gameObject().name(), "Tombol_X");
    // The multiplier is 31 divided by the wanted corner radius. A radius of 0 is treated as 1,
    // which avoids dividing by zero and gives 31; a radius of 12 gives about 2.58.
    EXPECT_FLOAT_EQ(b0->gameObject().getComponent<Image>()->pixelsPerUnitMultiplier(), 31) << "corner 0 as corner 1";
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "X");
    auto* le = b0->gameObject().getComponent<LayoutElement>();
    EXPECT_EQ(le->preferredWidth(), 150);
    EXPECT_EQ(le->minWidth(), 150);
    // The height was passed as 0, which selects the default of 64. A width of 150 becomes both
    // minimum and preferred width, so a layout group cannot squeeze the button.
    EXPECT_EQ(le->preferredHeight(), 64);
    Button* b12 = ui->Tombol(induk, "", &label, 30, UI::Kartu(), UI::TeksH(), 12, 0, 72);
    EXPECT_EQ(label, nullptr) << "no text, no label";
    EXPECT_FLOAT_EQ(b12->gameObject().getComponent<Image>()->pixelsPerUnitMultiplier(), 31.0f / 12);
    // A negative preferred width is how a LayoutElement says that it sets none, leaving the width
    // to the content or the parent.
    EXPECT_LT(b12->gameObject().getComponent<LayoutElement>()->preferredWidth(), 0) << "no fixed width";

    struct Kasus { float ukuran, min, max; };
    // The smallest font size is 0.7 of the asked size but not below 28: 30 would give 21 and is
    // raised to 28, 40 gives exactly 28, and 56 gives 39.2.
    for (const Kasus& k : {Kasus{30, 28, 30}, {40, 28, 40}, {56, 39.2f, 56}}) {
        Text* t = ui->Teks(induk, "A", k.ukuran, UI::TeksH(), TextAlignment::Left);
        EXPECT_TRUE(t->autoSize());
        EXPECT_FLOAT_EQ(t->fontSizeMin(), k.min) << k.ukuran;
        EXPECT_FLOAT_EQ(t->fontSizeMax(), k.max) << k.ukuran;
        // Texts do not take part in raycasts, so a tap on a label reaches the button beneath it.
        EXPECT_FALSE(t->raycastTarget());
    }
}

// Follows the whole path a player takes: the drawer button starts the editing, the editor builds
// its parts, and SIMPAN stores the layout and ends it.
TEST_F(HudLayoutEditorTest, TheDrawerButtonOpensTheScreenAndSaveClosesIt) {
    H* hud = riding();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->hudNaik());
    H::TesLaci();
    ASSERT_NE(hud->btnTata(), nullptr);
    ASSERT_TRUE(hud->btnTata()->activeSelf()) << "the riding drawer offers the editor";
    hud->btnTata()->getComponent<Button>()->press();
    ASSERT_TRUE(hud->lagiTata());
    frames(1);
    // While the editor is open its own entry in the drawer is hidden, so it cannot be started from
    // there again.
    EXPECT_FALSE(hud->btnTata()->activeSelf());
    GameObject* go = GameObject::find("ZupHudRapi (otomatis)/ZUP_AturTombolEdit");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->getComponent<UI>(), nullptr);
    EXPECT_EQ(go->getComponent<Canvas>()->sortingOrder(), 30000);
    for (const char* anak : {"Redup", "Pegangan", "Panel", "Panel/Judul", "Panel/Pilihan", "Panel/Baris_UKURAN",
                             "Panel/Baris_TRANSPARAN SEMUA", "Panel/Bawah/Tombol_SIMPAN"})
        EXPECT_NE(go->transform().find(anak), nullptr) << anak;
    EXPECT_EQ(RectTransform::of(*GameObject::find("ZUP_AturTombolEdit/Panel")).sizeDelta().x, 860);
    EXPECT_NE(GameObject::find("Pegangan/P_GAS"), nullptr);

    hud->Ambil("WHEELIE", false).tampil = false;
    press("ZUP_AturTombolEdit/Panel/Bawah/Tombol_SIMPAN");
    EXPECT_FALSE(hud->lagiTata());
    // Of the whole layout one line is written, because the wheelie button is the only control that
    // differs from the default.
    EXPECT_EQ(PreferenceStore::shared().getString("ZUP_TATATOMBOL_NAIK"), "WHEELIE\t0\t0\t0\t1");
    // Editing ends at once with the press, but the editor's object is looked up a frame later,
    // when its removal has taken effect.
    frames(1);
    EXPECT_EQ(GameObject::find("ZupHudRapi (otomatis)/ZUP_AturTombolEdit"), nullptr);
}

TEST_F(HudLayoutEditorTest, ThePanelFollowsTheSelection) {
    H* hud = riding();
    hud->SetUntuk(false).clear();
    // The slider shows transparency, the reverse of the stored opacity: 0.75 opacity must appear
    // as 0.25 and "25%". The value is set before opening because the panel reads it when it is
    // built.
    hud->AlphaUntuk(false) = 0.75f;
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->nama()->text(), "Belum ada tombol dipilih") << "opens with nothing selected";
    EXPECT_EQ(ui->teksTampil()->text(), "-");
    EXPECT_FALSE(ui->tombolTampil()->interactable());
    EXPECT_FALSE(ui->sliderUkuran()->interactable());
    EXPECT_FALSE(ui->tombolResetSatu()->interactable());
    EXPECT_EQ(ui->nilaiUkuran()->text(), "100%");
    EXPECT_FLOAT_EQ(ui->sliderTransparan()->value(), 0.25f);
    EXPECT_EQ(ui->nilaiTransparan()->text(), "25%");
    EXPECT_EQ(ui->petunjuk()->text(), "Ketuk tombol buat pilih \xC2\xB7 seret buat geser");
    EXPECT_NE(GameObject::find("Panel/Judul/Teks")->getComponent<Text>()->text().find("NAIK MOTOR"), std::string::npos);

    // A locked control: "DIKUNCI", the toggle does nothing, the size still moves; plus at 2 stays 2.
    ui->Pilih(elemen(hud, "GAS"));
    EXPECT_EQ(ui->nama()->text(), "GAS");
    EXPECT_EQ(ui->teksTampil()->text(), "DIKUNCI");
    EXPECT_FALSE(ui->tombolTampil()->interactable());
    // The toggle is called directly, past the disabled button, to show that the method itself also
    // refuses a locked control.
    ui->SaklarTampil();
    EXPECT_TRUE(hud->SetUntuk(false).at("GAS").tampil);
    ASSERT_TRUE(ui->sliderUkuran()->interactable());
    // From 1.95 the first plus reaches the limit of 2 and the second one is pressed at the limit,
    // where it must change nothing.
    ui->sliderUkuran()->setValue(1.95f);
    ASSERT_EQ(ui->langkahUkuran().size(), 2u);
    ui->langkahUkuran()[1]->press();
    ui->langkahUkuran()[1]->press();
    EXPECT_FLOAT_EQ(hud->SetUntuk(false).at("GAS").skala, 2);
    EXPECT_EQ(ui->nilaiUkuran()->text(), "200%");

    // Transparency: 0.8 is the lowest opacity; minus at 0 stays 0.
    ui->sliderTransparan()->setValue(0.8f);
    // Opacity is 1 minus the slider value. In float arithmetic 1 - 0.8 is 0.19999999, the same
    // value as the lowest opacity, so the top of the slider meets the limit without being cut.
    EXPECT_FLOAT_EQ(hud->AlphaEdit(), H::AlphaMin());
    EXPECT_EQ(ui->nilaiTransparan()->text(), "80%");
    ui->sliderTransparan()->setValue(0);
    // The button's name ends in the UTF-8 minus sign, not an ASCII hyphen, so a lookup typed with
    // a hyphen would not find it.
    press("Baris_TRANSPARAN SEMUA/Tombol_\xE2\x88\x92");
    EXPECT_FLOAT_EQ(ui->sliderTransparan()->value(), 0);
    EXPECT_FLOAT_EQ(hud->AlphaEdit(), 1);

    // An ordinary control toggles; its reset puts it back.
    ui->Pilih(elemen(hud, "WHEELIE"));
    EXPECT_EQ(ui->teksTampil()->text(), "TAMPIL");
    EXPECT_EQ(ui->petunjuk()->text(), "Seret kotaknya buat geser posisi");
    press("Panel/Pilihan/Tombol_TAMPIL");
    EXPECT_FALSE(hud->SetUntuk(false).at("WHEELIE").tampil);
    EXPECT_EQ(ui->teksTampil()->text(), "SEMBUNYI");
    EXPECT_EQ(ui->latarTampil()->color(), UI::Merah());
    press("Panel/Bawah/Tombol_RESET");
    // The entry may stay in the map after a reset; what counts is that it equals the default, for
    // which nothing is stored on saving.
    EXPECT_TRUE(hud->SetUntuk(false).at("WHEELIE").Bawaan());
    EXPECT_EQ(ui->teksTampil()->text(), "TAMPIL");

    // A control its parent lines up can only be resized.
    ui->Pilih(elemen(hud, "GIGIUP"));
    EXPECT_EQ(ui->petunjuk()->text(), "Posisi tombol ini diatur otomatis, cuma bisa ganti ukuran");

    // Tapping the dim layer selects nothing.
    press("ZUP_AturTombolEdit/Redup");
    EXPECT_EQ(ui->pilihan(), nullptr);
    EXPECT_EQ(ui->teksTampil()->text(), "-");
}

TEST_F(HudLayoutEditorTest, PindahMovesThePanelBetweenTheEdgesAndResetAllThenCancelRestores) {
    H* hud = riding();
    // Size and opacity are changed before the editor opens, so they belong to the state that
    // cancelling has to return to.
    hud->Ambil("WHEELIE", false).skala = 1.5f;
    hud->AlphaUntuk(false) = 0.6f;
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    RectTransform* p = ui->panel();
    // Each edge's middle; the panel may step sideways off a handle under it.
    EXPECT_EQ(p->anchorMin(), Vector2(0.5f, 1));
    EXPECT_FLOAT_EQ(p->anchoredPosition().y, -16);
    press("Panel/Judul/Tombol_PINDAH");
    EXPECT_TRUE(ui->panelBawah());
    EXPECT_EQ(p->anchorMin(), Vector2(0.5f, 0));
    EXPECT_EQ(p->pivot(), Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(p->anchoredPosition().y, 16);
    press("Panel/Judul/Tombol_PINDAH");
    EXPECT_FLOAT_EQ(p->anchoredPosition().y, -16);

    press("Panel/Bawah/Tombol_RESET SEMUA");
    // Either outcome counts as reset: no entries at all, or an entry that holds default values.
    EXPECT_TRUE(hud->SetUntuk(false).empty() || hud->SetUntuk(false).at("WHEELIE").Bawaan());
    EXPECT_FLOAT_EQ(ui->sliderTransparan()->value(), 0);
    EXPECT_EQ(ui->petunjuk()->text(),
              "Semua tombol balik ke bawaan. Tekan SIMPAN biar kepakai, BATAL buat membatalkan.");
    press("Panel/Bawah/Tombol_BATAL");
    EXPECT_FALSE(hud->lagiTata());
    EXPECT_FLOAT_EQ(hud->SetUntuk(false).at("WHEELIE").skala, 1.5f);
    EXPECT_FLOAT_EQ(hud->AlphaUntuk(false), 0.6f);
    // The 1.5 size and 0.6 opacity lived in memory only, so the store was empty before and must be
    // empty after cancelling.
    EXPECT_EQ(PreferenceStore::shared().getString("ZUP_TATATOMBOL_NAIK"), "") << "cancel writes nothing";
}

TEST_F(HudLayoutEditorTest, HandlesCoverTheirControlsAndShowTheirState) {
    H* hud = riding();
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    // Both the map and the lookup refer to the editor's live handles, so each later call of
    // handle() sees the current colours, labels and positions without being fetched again.
    const auto& hs = ui->pegangan();
    const auto handle = [&](const std::string& kunci) -> const UI::Pegangan* {
        auto it = hs.find(elemen(hud, kunci));
        return it == hs.end() ? nullptr : &it->second;
    };
    ASSERT_NE(handle("GAS"), nullptr);
    ASSERT_NE(handle("WHEELIE"), nullptr);
    // The brake has a row in the control table, but this scene holds no such control, and handles
    // are made only for controls that are present.
    EXPECT_EQ(handle("REM"), nullptr) << "no control, no handle";
    // A 40 x 40 control gets an 80 x 80 handle centred on it.
    RectTransform* h = handle("GAS")->rt.get();
    // Handles are at least 80 on a side so that small controls can still be grabbed; the 200 wide
    // wheelie button keeps its own size.
    EXPECT_NEAR(h->sizeDelta().x, 80, 1e-3);
    EXPECT_NEAR(h->sizeDelta().y, 80, 1e-3);
    const Rect r = UI::KotakLayar(*h);
    EXPECT_NEAR(r.x + r.width / 2, centre(gas).x, 0.5);
    EXPECT_NEAR(r.y + r.height / 2, centre(gas).y, 0.5);
    EXPECT_NEAR(handle("WHEELIE")->rt->sizeDelta().x, 200, 1e-3);
    EXPECT_EQ(handle("WHEELIE")->label->text(), "WHEELIE");
    EXPECT_EQ(handle("WHEELIE")->bingkai->color(), UI::Biru());

    // Hidden: red, labelled so; selected: gold label, stronger fill, in front.
    hud->Ambil("WHEELIE", false).tampil = false;
    // Repainting is asked for directly, so the new colours can be checked without running a frame.
    ui->WarnaiPegangan();
    EXPECT_EQ(handle("WHEELIE")->bingkai->color(), UI::Merah());
    EXPECT_EQ(handle("WHEELIE")->label->text(), "WHEELIE \xC2\xB7 SEMBUNYI");
    EXPECT_EQ(handle("WHEELIE")->label->color(), UI::Merah());
    EXPECT_NEAR(handle("WHEELIE")->isi->color().a, 0.1f, 1e-6);
    PointerEventData tekan;
    handle("WHEELIE")->rt->gameObject().getComponent<ZupTataTombolSeret>()->onPointerDown(tekan);
    EXPECT_EQ(ui->pilihan(), elemen(hud, "WHEELIE"));
    // Selection outranks hiding for the label, which turns from red to gold although the control
    // is still hidden, while the fill rises from 0.1 to 0.25.
    EXPECT_EQ(handle("WHEELIE")->label->color(), UI::Emas());
    EXPECT_NEAR(handle("WHEELIE")->isi->color().a, 0.25f, 1e-6);
    const Transform* lapisan = handle("WHEELIE")->rt->transform().parent();
    // Siblings are drawn in order, so being the last child puts the selected handle above those it
    // overlaps.
    EXPECT_EQ(lapisan->getChild(lapisan->childCount() - 1), &handle("WHEELIE")->rt->transform());

    // The handle follows its control after the frame's updates.
    hud->Ambil("WHEELIE", false).tampil = true;
    RectTransform::of(*wheelie).setAnchoredPosition({-300, 100});
    frames(1);
    const Rect w = UI::KotakLayar(*handle("WHEELIE")->rt);
    EXPECT_NEAR(w.x + w.width / 2, centre(wheelie).x, 0.5);
    EXPECT_NEAR(w.y + w.height / 2, centre(wheelie).y, 0.5);

    // A control that leaves the screen loses its handle within half a second, and the selection.
    hud->Umpet(&wheelie->transform(), true);
    // 26 frames of 0.02 s make 0.52 s, just past the half second within which the editor notices
    // that a control has gone or come back.
    frames(26);
    // The handle is switched off rather than destroyed, which is why it can still be read here and
    // be shown again afterwards.
    EXPECT_FALSE(handle("WHEELIE")->rt->gameObject().activeSelf());
    EXPECT_EQ(ui->pilihan(), nullptr);
    hud->Umpet(&wheelie->transform(), false);
    frames(26);
    EXPECT_TRUE(handle("WHEELIE")->rt->gameObject().activeSelf()) << "the handle stays for the editor's life";
}

TEST_F(HudLayoutEditorTest, DraggingMovesTheOffsetSlidesAlongAnEdgeAndSparesLinedUpControls) {
    H* hud = riding();
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    const float u = hud->SatuanU();
    ASSERT_EQ(u, 1080);
    const H::TataElemen* e = elemen(hud, "GAS");
    // A drag is given in pixels and stored as a fraction of 1080: -108 becomes -0.1 and 54 becomes
    // 0.05.
    ui->Geser(e, {-108, 54});
    EXPECT_NEAR(hud->SetUntuk(false).at("GAS").geser.x, -0.1f, 1e-6);
    EXPECT_NEAR(hud->SetUntuk(false).at("GAS").geser.y, 0.05f, 1e-6);
    // The drag has changed only the stored offset so far; the control itself moves in the
    // following frame, so this centre is still the old one.
    const Vector2 sebelum = centre(gas);
    frames(1);
    EXPECT_NEAR(centre(gas).x, sebelum.x - 108, 0.5) << "the layout pass moves it";
    const Rect h = UI::KotakLayar(*ui->pegangan().at(e).rt);
    EXPECT_NEAR(h.x + h.width / 2, centre(gas).x, 0.5) << "and its handle follows in the same frame";

    // At the right edge a push outwards stops horizontally and goes on vertically.
    hud->SetUntuk(false).erase("GAS");
    RectTransform::of(*gas).setAnchoredPosition({1170, 0});
    frames(1);
    ui->Geser(e, {50, 30});
    // Each axis is judged by itself: the 50 to the right is refused and x stays exactly 0, while
    // the 30 upwards is kept as 30 / 1080, about 0.028.
    EXPECT_EQ(hud->SetUntuk(false).at("GAS").geser.x, 0);
    EXPECT_NEAR(hud->SetUntuk(false).at("GAS").geser.y, 30 / u, 1e-6);

    // Drag events reach the same step through the handle's receiver.
    auto* seret = ui->pegangan().at(e).rt->gameObject().getComponent<ZupTataTombolSeret>();
    ASSERT_NE(seret, nullptr);
    PointerEventData ev;
    ev.delta = {-54, 0};
    seret->onDrag(ev);
    // The refused push left x at 0, so a drag event of -54 alone gives -0.05.
    EXPECT_NEAR(hud->SetUntuk(false).at("GAS").geser.x, -0.05f, 1e-6);

    // A control its parent's layout group places does not move and says why.
    const H::TataElemen* g = elemen(hud, "GIGIUP");
    ASSERT_TRUE(g->posisiTerkunci);
    ui->Geser(g, {-100, 0});
    // A refused drag may or may not create an entry; if there is one, its offset has to be zero.
    EXPECT_TRUE(hud->SetUntuk(false).count("GIGIUP") == 0 || hud->SetUntuk(false).at("GIGIUP").geser == Vector2(0, 0));
    EXPECT_EQ(ui->petunjuk()->text(), "Posisi tombol ini diatur otomatis, cuma bisa ganti ukuran");
}

// No riding control is placed in this scene, so the HUD is on foot and the editor has to open the
// walking layout and save under that layout's key.
TEST_F(HudLayoutEditorTest, OnFootTheEditorArrangesTheWalkingLayout) {
    H* hud = hudIn("SCENEGAMEPLAY");
    ASSERT_NE(hud, nullptr);
    GameObject* lari = control("MobileUI_Basic/SprintButton", "KanvasJalan");
    H::Segarkan();  // the walking canvas came after the HUD looked for it
    frames(2);
    UI* ui = open(hud);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(hud->EditJalan());
    EXPECT_NE(GameObject::find("Panel/Judul/Teks")->getComponent<Text>()->text().find("JALAN KAKI"), std::string::npos);
    ASSERT_NE(GameObject::find("Pegangan/P_LARI"), nullptr);
    ui->Pilih(elemen(hud, "LARI"));
    press("Panel/Pilihan/Tombol_TAMPIL");
    press("Panel/Bawah/Tombol_SIMPAN");
    EXPECT_EQ(PreferenceStore::shared().getString("ZUP_TATATOMBOL_JALAN"), "LARI\t0\t0\t0\t1");
    // Saving from the walking editor must leave the riding key absent, since the two layouts are
    // stored apart.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("ZUP_TATATOMBOL_NAIK"));
    frames(1);
    ASSERT_NE(lari->getComponent<CanvasGroup>(), nullptr);
    // After the editor has closed, the normal pass takes over and hides the button through its
    // CanvasGroup; during editing it would show faintly instead.
    EXPECT_EQ(lari->getComponent<CanvasGroup>()->alpha(), 0);
}

}  // namespace zup::game::test
