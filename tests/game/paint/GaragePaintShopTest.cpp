// The garage paint shop on a small bike of cubes: highlighting and focus, tabs
// and cards, previews and payment, colour slots, and the panel's widgets.
#include <gtest/gtest.h>

#include <cmath>

#include "PaintFixture.h"
#include "game/catalogue/MotorModManager.h"
#include "game/economy/EconomyManager.h"
#include "game/economy/TokenManager.h"
#include "game/economy/ZupWallet.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/CatSlotWarna.h"
#include "game/paint/GaragePaintManager.h"
#include "game/paint/PaintFinishSelector.h"
#include "game/paint/PaintGroupConfig.h"
#include "game/paint/PresetFinishCat.h"
#include "game/paint/ZupKartuWarna.h"
#include "game/paint/ZupPaletCepat.h"
#include "game/paint/ZupWarnaPart.h"
#include "game/shell/GlobalUIManager.h"
#include "platform/log/Log.h"
#include "platform/text/TextFormat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// The buy popup: remembers the last request, answers when the test says so.
class PopupUji : public ZupPopupBeli {
public:
    // Keeps the accept callback and drops the picture and the cancel callback. Nothing is bought
    // until the test calls Jawab, so it can change coins, bike or menu while the question is open.
    void Show(const std::string& nama, std::int64_t harga, std::shared_ptr<Sprite>, const std::string&,
              std::function<void()> ok, std::function<void()>) override {
        judul = nama;
        this->harga = harga;
        ya = std::move(ok);
        // Counting the requests lets a test show that an action went through without asking.
        ++kali;
    }
    // A message leaves the kept callback alone, so it does not answer or cancel an open question.
    void ShowMessage(const std::string&, const std::string& p) override { pesan = p; }
    bool IsOpen() const override { return static_cast<bool>(ya); }
    void Jawab() {
        // The callback is moved out and the member cleared before the call. The shop may ask
        // something new from inside it, and clearing afterwards would wipe that new request. With
        // no question open, nothing happens.
        auto f = std::move(ya);
        ya = {};
        if (f) f();
    }
    std::string judul, pesan;
    std::int64_t harga = 0;
    int kali = 0;
    std::function<void()> ya;
};

// Builds a bike, a garage that points to it, and a panel with picker, card template and tab place,
// then starts the shop on them. Tests add the zones they need with zona before opening the menu.
class PaintShop : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        // The last chosen tab is remembered in static state, which would otherwise decide which
        // tab the next test opens on.
        GaragePaintManager::LupakanGrupTerakhir();
        motorGo = GameObject::create("BEAT(Clone)");
        motorGo->setActive(false);
        motor = motorGo->addComponent<MotorModManager>();
        motor->motorIDString = "BEAT";
        GameObject* garasi = GameObject::create("Garasi");
        garasi->setActive(false);
        garage = garasi->addComponent<GarageManager>();
        garage->currentActiveMotor = motor;

        Canvas* kanvas = GameObject::create("Kanvas")->addComponent<Canvas>();
        RectTransform* akar = RectTransform::create("Panel", &kanvas->transform());
        akar->setSizeDelta({1920, 1080});
        panel = &akar->gameObject();
        RectTransform* pickerRt = RectTransform::create("Picker", &akar->transform());
        picker = pickerRt->gameObject().addComponent<ColorPicker>();
        RectTransform* wadah = RectTransform::create("Isi", &akar->transform());
        RectTransform* templat = RectTransform::create("Templat", &akar->transform());
        templat->gameObject().addComponent<Image>();
        templat->gameObject().addComponent<Button>();
        RectTransform::create("Label", &templat->transform())->gameObject().addComponent<Text>();
        // The template is hidden so that it does not show as a card itself; the cards come from
        // it, with its image, button and label.
        templat->gameObject().setActive(false);
        tempat = RectTransform::create("TempatTabGrup", &akar->transform());
        tempat->setSizeDelta({600, 68});

        GameObject* go = GameObject::create("Toko");
        // The shop stays inactive until its references are filled in and is then switched on, so
        // its start-up finds the garage, the picker and the template in place.
        go->setActive(false);
        toko = go->addComponent<GaragePaintManager>();
        toko->garageManager = garage;
        toko->fcp = picker;
        toko->paintPanel = panel;
        toko->buttonContainer = &wadah->transform();
        toko->templatKartu = &templat->gameObject();
        go->setActive(true);
        FrameLoop::runFrames(1, 0.02f);
    }
    void TearDown() override {
        // The popup factory is static too; left set, it would hand this file's popup to later
        // tests.
        GlobalUIManager::BuatPopup = nullptr;
        PaintTest::TearDown();
    }

    // The newer layout with tabs from the given group table.
    void pakaiTab(const std::string& json) {
        // Call this before OpenPaintMenu, which builds the tabs from the table and the tab place.
        // Tests that skip it run the shop without tabs.
        toko->grupCat = PaintGroupConfig::DariTeks(json);
        toko->tempatTabGrup = tempat;
        toko->tombolResetKartu = GameObject::create("BtnReset")->addComponent<Button>();
    }
    // Adds a cube for one zone with a material of its own. The default colour is half transparent,
    // so a test can tell a colour that was made opaque from one passed on unchanged.
    MeshRenderer* zona(const std::string& nama, PaintType t, Color warna = {0.2f, 0.4f, 0.6f, 0.5f}) {
        auto m = bahan();
        m->setColor("_BaseColor", warna);
        return kubus(*motorGo, nama, t, false, m);
    }
    PopupUji* pasangPopup() {
        // Set before the UI manager is created, because the manager takes its popup from this
        // factory; the cast below then finds the test's own class.
        GlobalUIManager::BuatPopup = [](Transform& induk) -> ZupPopupBeli* {
            return GameObject::create("PopupUji", &induk)->addComponent<PopupUji>();
        };
        auto* g = GameObject::create("GlobalUIManager")->addComponent<GlobalUIManager>();
        return dynamic_cast<PopupUji*>(g->purchasePopup.get());
    }
    EconomyManager* uang(int64_t koin) {
        ZupWallet::SetKoin(koin);
        auto* e = GameObject::create("Ekonomi")->addComponent<EconomyManager>();
        FrameLoop::runFrames(1, 0.02f);
        // Set a second time after the manager's first frame, so the test starts from exactly this
        // balance whatever the start-up did to it.
        ZupWallet::SetKoin(koin);
        return e;
    }
    Color warnaBlok(const MeshRendererData& r, int slot = 0) { return blok(r, slot).getColor("_BaseColor"); }
    // The pointer leads into the shop's own list, so it must not be kept across a reopening of the
    // menu. Null means the bike has no tab of that name.
    const GaragePaintManager::GrupTampil* grup(const std::string& nama) {
        for (const auto& g : toko->Grup())
            if (g.nama == nama) return &g;
        return nullptr;
    }
    // A missing tab counts as one without a dot, so a test that depends on the tab being there has
    // to check that separately.
    bool titikTampil(const std::string& nama) {
        const auto* g = grup(nama);
        return g && g->titik && g->titik->activeSelf();
    }

    GameObject* motorGo = nullptr;
    MotorModManager* motor = nullptr;
    GarageManager* garage = nullptr;
    GameObject* panel = nullptr;
    ColorPicker* picker = nullptr;
    RectTransform* tempat = nullptr;
    GaragePaintManager* toko = nullptr;
};

// ---- Highlighting, blink and focus ----

TEST_F(PaintShop, ChoosingAZoneGhostsEveryOtherSlotAndNothingWhenNoPartCarriesIt) {
    // One renderer carries the body in slot 0 and the frame in slot 1; the tank has its own.
    MeshRenderer* dua = zona("BodiRangka", PaintType::Body);
    // The material pointers are kept because the checks below compare identity: the slots must get
    // these very objects back, not equal copies.
    auto m0 = dua->sharedMaterials()[0], m1 = bahan();
    dua->setSharedMaterials({m0, m1});
    auto* rangka = dua->gameObject().addComponent<PaintablePart>();
    rangka->partType = PaintType::Rangka;
    // A second part on the same object, for slot 1. Ghosting therefore has to work by slot, not by
    // renderer.
    rangka->materialIndex = 1;
    MeshRenderer* tangki = zona("Tangki", PaintType::Tangki);
    auto mt = tangki->sharedMaterials()[0];

    // Body owns slot 0 of the shared renderer, so only that slot keeps its material; slot 1 and
    // the tank turn to ghost.
    toko->HighlightPartsForType(PaintType::Body);
    ASSERT_TRUE(toko->GetGhostMaterial());
    const auto ghost = toko->GetGhostMaterial();
    EXPECT_EQ(ghost->name(), "ZUP_Ghost (runtime)");
    EXPECT_EQ(dua->sharedMaterials()[0], m0);
    EXPECT_EQ(dua->sharedMaterials()[1], ghost);
    EXPECT_EQ(tangki->sharedMaterials()[0], ghost);
    EXPECT_TRUE(toko->Berkedip());

    // Moving to another zone has to put the originals back before ghosting again. Otherwise slot 1
    // would stay a ghost, and the ghost could be taken for slot 0's own material.
    toko->HighlightPartsForType(PaintType::Rangka);
    EXPECT_EQ(dua->sharedMaterials()[0], ghost);
    EXPECT_EQ(dua->sharedMaterials()[1], m1);
    // The factory colour is read from the material the slot had before ghosting.
    EXPECT_TRUE(warnaSama(toko->GetWarnaBawaanMaterial(*dua->getComponent<PaintablePart>()), {0.2f, 0.4f, 0.6f, 0.5f}));

    // A zone the bike does not carry: nothing ghosted, no blink, no focus.
    toko->HighlightPartsForType(PaintType::Mesin);
    EXPECT_EQ(dua->sharedMaterials()[0], m0);
    EXPECT_EQ(dua->sharedMaterials()[1], m1);
    EXPECT_EQ(tangki->sharedMaterials()[0], mt);
    EXPECT_TRUE(toko->Highlighted().empty());
    EXPECT_FALSE(toko->Berkedip());
    EXPECT_FALSE(toko->FokusAktif());
}

TEST_F(PaintShop, TheBlinkRunsItsPulsesOnUnscaledTimeAndEndsOnTheZonesColour) {
    MeshRenderer* bodi = zona("Bodi", PaintType::Body, {0, 0, 1, 1});
    // With no pulses the zone is still highlighted, but no blink starts.
    toko->jumlahKedip = 0;
    toko->HighlightPartsForType(PaintType::Body);
    EXPECT_FALSE(toko->Berkedip());

    // Two pulses of at least 0.1 s: over after 0.2 s, whatever the game's time scale.
    toko->jumlahKedip = 2;
    toko->durasiKedip = 0.05f;
    // At scale 0 the game's clock stands still, so a blink that followed it would never end.
    Time::setTimeScale(0);
    toko->HighlightPartsForType(PaintType::Body);
    FrameLoop::runFrames(2, 0.02f);  // a quarter into the first pulse
    const Color tengah = warnaBlok(*bodi);
    // The zone is pure blue, so any red here can come only from the blink colour.
    EXPECT_GT(tengah.r, 0.3f);  // on its way to the blink colour
    EXPECT_FLOAT_EQ(tengah.a, 1);
    // The frames add up: 2 + 6 make 8 * 0.02 = 0.16 s, still inside the 0.2 s, and 4 more make
    // 0.24 s, past its end.
    FrameLoop::runFrames(6, 0.02f);  // 0.16 s
    EXPECT_TRUE(toko->Berkedip());
    FrameLoop::runFrames(4, 0.02f);  // 0.24 s
    EXPECT_FALSE(toko->Berkedip());
    // The time scale is global and has to be back at 1 for whatever runs next.
    Time::setTimeScale(1);
    // The end must set the zone's exact colour, not leave the last blend between the two.
    EXPECT_TRUE(warnaSama(warnaBlok(*bodi), {0, 0, 1, 1}));
}

TEST_F(PaintShop, TheFocusPointKeepsARadiusOfAtLeastFiveCentimetresAndNeverPassesTheShopsView) {
    GameObject* kamGo = GameObject::create("KameraGarasi");
    kamGo->setActive(false);
    toko->garageCamera = kamGo->addComponent<GarageCamera>();
    GameObject* view = GameObject::create("PosisiCat");
    // The shop's view stands 10 from the bike at the origin, and that distance is the upper limit
    // for the focus point.
    view->transform().setPosition({0, 0, -10});
    toko->paintModeCameraPos = &view->transform();
    // Low enough not to hide the limit under test: the smallest radius alone already asks for
    // about 0.168.
    toko->jarakFokusMinimal = 0.05f;
    MeshRenderer* kecil = zona("Baut", PaintType::Baut);
    // A cube of one millimetre, far below the five-centimetre radius, so the minimum takes over.
    kecil->transform().setLocalScale({0.001f, 0.001f, 0.001f});
    MeshRenderer* besar = zona("Bodi", PaintType::Body);
    // A cube this large would ask for a distance far beyond 10, so the focus stays at the shop's
    // view distance.
    besar->transform().setLocalScale({100, 100, 100});
    struct Kasus {
        PaintType zona;
        float jarak;
    };
    // Without a camera the half angle is 20 degrees.
    for (const Kasus& k : {Kasus{PaintType::Baut, 0.05f / std::sin(0.34906584f) * 1.15f}, Kasus{PaintType::Body, 10.0f}}) {
        toko->HighlightPartsForType(k.zona);
        ASSERT_TRUE(toko->FokusAktif());
        ASSERT_TRUE(toko->TitikFokus());
        // 0.34906584 is 20 degrees in radians. For the bolt, 0.05 / sin(20°) is about 0.146, and
        // the margin of 1.15 makes it 0.168; for the body the limit of 10 applies.
        EXPECT_NEAR(Vector3::distance(toko->TitikFokus()->position(), Vector3{}), k.jarak, 1e-3f);
        EXPECT_EQ(toko->garageCamera->TargetSekarang(), toko->TitikFokus());
    }
    // The framing follows the bike.
    toko->HighlightPartsForType(PaintType::Baut);
    // The bike moves by 1 along z and the focus point must go with it, to about 1 - 0.168 = 0.832,
    // still on the side of the shop's view.
    motorGo->transform().setPosition({0, 0, 1});
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_NEAR(toko->TitikFokus()->position().z, 1 - 0.05f / std::sin(0.34906584f) * 1.15f, 1e-3f);
    toko->ResetPartHighlight();
    EXPECT_FALSE(toko->FokusAktif());
    // Once the highlight is gone, the camera is handed back to the shop's own view.
    EXPECT_EQ(toko->garageCamera->TargetSekarang(), &view->transform());
}

TEST_F(PaintShop, ClosingDropsPreviewsKeepsFinishesAndLeavesOffRenderersOff) {
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    MeshRenderer* bodi = zona("Bodi", PaintType::Body);
    auto tekstur = Texture2D::whiteTexture();
    // The frame gets a texture of its own, so the test can see it replaced during the preview and
    // returned on closing.
    auto bahanRangka = bahan(std::make_shared<Texture2D>(4, 4));
    bahanRangka->setColor("_BaseColor", {0.3f, 0.3f, 0.3f, 1});
    MeshRenderer* rangka = kubus(*motorGo, "Rangka", PaintType::Rangka, true, bahanRangka);
    GameObject* ban = GameObject::create("Ban", &motorGo->transform());
    ban->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
    // This renderer carries no paintable part, so opening the menu hides it and closing shows it
    // again.
    auto* banR = ban->addComponent<MeshRenderer>();
    GameObject* lampu = GameObject::create("Lampu", &motorGo->transform());
    auto* lampuR = lampu->addComponent<MeshRenderer>();
    // Off before the menu opens. The shop must bring back just the renderers it switched off
    // itself; turning on all of them would light this one.
    lampuR->enabled = false;
    GameObject* pilih = GameObject::create("Finish");
    auto* finish = pilih->addComponent<PaintFinishSelector>();
    finish->garageManager = garage;
    FrameLoop::runFrames(1, 0.02f);

    toko->OpenPaintMenu();
    EXPECT_FALSE(banR->enabled);
    EXPECT_FALSE(lampuR->enabled);
    toko->OnCategoryClicked(PaintType::Body);
    picker->setColor({0, 1, 0, 1});
    // A finish is stored at once, while the green picked above is a mere preview until it is paid
    // for.
    finish->TerapkanFinish(2);
    toko->OnCategoryClicked(PaintType::Rangka);
    picker->setColor({0, 0, 1, 1});
    // The base colour is multiplied with the texture, so the preview puts plain white in its place
    // to show the picked colour unaltered.
    EXPECT_EQ(blok(*rangka).getTexture("_BaseMap"), Texture2D::whiteTexture());
    toko->ClosePaintMenu();

    // Each zone goes back to what is stored: the body to its saved red, the frame, which has no
    // key, to its factory grey.
    EXPECT_TRUE(warnaSama(warnaBlok(*bodi), {1, 0, 0, 1}));
    EXPECT_TRUE(warnaSama(warnaBlok(*rangka), {0.3f, 0.3f, 0.3f, 1}));
    EXPECT_EQ(blok(*rangka).getTexture("_BaseMap"), bahanRangka->getTexture("_BaseMap"));
    EXPECT_EQ(prefs().getInt("FINISH_BEAT_Body", -1), 2);
    EXPECT_FLOAT_EQ(blok(*bodi).getFloat("_Metallic"), PresetFinishCat::Metallic(2));
    EXPECT_FALSE(prefs().hasKey("COLOR_BEAT_Rangka"));
    EXPECT_TRUE(banR->enabled);
    EXPECT_FALSE(lampuR->enabled);
    // The previews must be gone from the list as well, or a later payment would still buy them.
    EXPECT_TRUE(toko->PendingChanges().empty());
    EXPECT_FALSE(panel->activeSelf());
    (void)tekstur;
}

// ---- Groups, tabs and cards ----

TEST_F(PaintShop, TabsFollowTheGroupTableAndTheLastChosenName) {
    pakaiTab(R"({"grup": [{"nama": "Bodi", "part": ["Tangki", "Body"]}, {"nama": "", "part": ["Rangka"]},
                          {"nama": "", "part": ["Mesin"]}], "namaLainnya": "Lainnya"})");
    // The bike has no Rangka, so the second group gets no tab. Baut is in none of the groups and
    // goes to the extra tab, which makes three.
    zona("Bodi", PaintType::Body);
    zona("Tangki", PaintType::Tangki);
    zona("Mesin", PaintType::Mesin);
    zona("Baut", PaintType::Baut);
    toko->OpenPaintMenu();
    ASSERT_EQ(toko->Grup().size(), 3u);
    EXPECT_EQ(toko->Grup()[0].nama, "Bodi");
    // The order inside a tab is that of the table, not the order in which the parts were added to
    // the bike.
    EXPECT_EQ(toko->Grup()[0].tipe, (std::vector<PaintType>{PaintType::Tangki, PaintType::Body}));
    // The empty name reads by its place in the table, though the second group is absent here.
    EXPECT_EQ(toko->Grup()[1].nama, "Grup 3");
    EXPECT_EQ(toko->Grup()[2].nama, "Lainnya");
    // The label is the name followed by the number of zones the bike has in that group; the alpha
    // tag dims the number.
    EXPECT_EQ(toko->Grup()[0].label->text(), "Bodi  <alpha=#88>2");
    EXPECT_TRUE(toko->BarTab()->transform().find("Viewport/Isi/Tab_Bodi"));
    EXPECT_EQ(toko->IndeksGrupAktif(), 0);

    // A one-zone group keeps the group button hidden; a two-zone group shows it once a zone is chosen.
    toko->PilihGrup(1, true);
    toko->OnCategoryClicked(PaintType::Mesin);
    EXPECT_FALSE(toko->TombolSeGrup()->gameObject().activeSelf());
    toko->PilihGrup(0, true);
    toko->OnCategoryClicked(PaintType::Body);
    EXPECT_TRUE(toko->TombolSeGrup()->gameObject().activeSelf());

    // Reopening chooses the tab of the same name.
    toko->PilihGrup(2, true);
    toko->ClosePaintMenu();
    toko->OpenPaintMenu();
    // The tabs are built anew on opening, so the choice is found again by its name and not by a
    // kept index.
    EXPECT_EQ(toko->IndeksGrupAktif(), 2);
    toko->ClosePaintMenu();

    // A bike without that group opens on the first tab; zones outside every group make one "Lainnya" tab.
    for (PaintablePart* p : motorGo->getComponentsInChildren<PaintablePart>(true))
        if (p->partType != PaintType::Baut) destroyImmediate(&p->gameObject());
    // Renamed so that the remembered "Lainnya" matches no tab, which sends the shop to the first
    // one.
    toko->grupCat->namaLainnya = "Sisa";
    toko->OpenPaintMenu();
    ASSERT_EQ(toko->Grup().size(), 1u);
    EXPECT_EQ(toko->Grup()[0].nama, "Sisa");
    EXPECT_EQ(toko->IndeksGrupAktif(), 0);
}

TEST_F(PaintShop, CardsPopInWithAStepThatShrinksForLongRowsAndShowTheZonesColour) {
    struct Kasus {
        int jumlah;
        float langkah;
    };
    // Up to 12 cards the step is 0.05 s. For 40 cards it is 0.015 s, so the row still takes 40 *
    // 0.015 = 0.6 s, the same as 12 * 0.05. A count of 0 must give the normal step and not divide
    // by zero.
    for (const Kasus& k : {Kasus{40, 0.015f}, Kasus{3, 0.05f}, Kasus{12, 0.05f}, Kasus{0, 0.05f}})
        EXPECT_FLOAT_EQ(GaragePaintManager::LangkahTundaKartu(k.jumlah), k.langkah) << k.jumlah;

    pakaiTab(R"({"grup": [{"nama": "Bodi", "part": ["Body", "Tangki", "Rangka"]}]})");
    // Saved half transparent, yet the card's swatch must show it opaque. The body has no saved
    // colour, so its swatch shows the factory red, also opaque.
    prefs().setString("COLOR_BEAT_Tangki", "#00FF0080");
    zona("Bodi", PaintType::Body, {1, 0, 0, 0.5f});
    zona("Tangki", PaintType::Tangki);
    zona("Rangka", PaintType::Rangka);
    toko->OpenPaintMenu();
    ASSERT_EQ(toko->TundaKartu().size(), 3u);
    // The delay is the card's index times the step: 2 * 0.05 = 0.1 s for the third card.
    EXPECT_FLOAT_EQ(toko->TundaKartu()[2], 0.1f);
    Transform* kartu = toko->buttonContainer->find("Kartu_Tangki");
    ASSERT_TRUE(kartu);
    EXPECT_EQ(kartu->gameObject().getComponentInChildren<Text>(true)->text(), "Tangki");
    Transform* isi = kartu->find("ContohWarna/Isi");
    ASSERT_TRUE(isi);
    EXPECT_TRUE(warnaSama(isi->gameObject().getComponent<Image>()->color(), {0, 1, 0, 1}));
    const Image* bodi = toko->buttonContainer->find("Kartu_Body/ContohWarna/Isi")->gameObject().getComponent<Image>();
    EXPECT_TRUE(warnaSama(bodi->color(), {1, 0, 0, 1}));
}

TEST_F(PaintShop, ChoosingATabScrollsItInsideTheBarButNeverPastItsEnds) {
    struct Kasus {
        const char* apa;
        float left, lebar, cur, V, C, x;
    };
    // The result is the bar's offset, 0 or negative, and the view V shows the span from -cur to
    // -cur + V. A cut-off tab is brought in with 20 to spare: 300 - 600 - 20 = -320 at the right,
    // -400 + 20 = -380 at the left. The last tab would reach -720 but is held at 300 - 1000 =
    // -700. A tab inside the view leaves the offset alone, and a bar shorter than the view goes to
    // 0.
    for (const Kasus& k : {
             Kasus{"cut off at the right", 500, 100, 0, 300, 1000, -320},
             Kasus{"the last tab ends at the bar's end", 900, 100, 0, 300, 1000, -700},
             Kasus{"cut off at the left", 400, 100, -500, 300, 1000, -380},
             Kasus{"already inside", 100, 100, -50, 300, 1000, -50},
             Kasus{"a short bar never scrolls", 200, 100, -40, 300, 280, 0},
         })
        EXPECT_FLOAT_EQ(GaragePaintManager::HitungGeserTab(k.left, k.lebar, k.cur, k.V, k.C), k.x) << k.apa;
}

// ---- Preview, payment, reset ----

TEST_F(PaintShop, OnePaymentBuysEveryPendingZoneInEveryTab) {
    pakaiTab(R"({"grup": [{"nama": "Bodi", "part": ["Body", "Tangki"]}, {"nama": "Rangka", "part": ["Rangka"]}]})");
    PopupUji* popup = pasangPopup();
    EconomyManager* e = uang(50'000);
    zona("Bodi", PaintType::Body);
    zona("Tangki", PaintType::Tangki);
    zona("Rangka", PaintType::Rangka);
    toko->OpenPaintMenu();

    toko->OnCategoryClicked(PaintType::Body);
    // The picked transparency is kept in what is saved: 0.5 * 255 rounds to 128, hence the 80 at
    // the end of the stored colour.
    picker->setColor({1, 0, 0, 0.5f});
    toko->OnCategoryClicked(PaintType::Tangki);
    picker->setColor({0, 1, 0, 1});
    // Changing tabs must not drop the previews. The dot tells the player that the tab out of sight
    // still has unpaid colours.
    toko->PilihGrup(1, true);
    EXPECT_TRUE(titikTampil("Bodi"));
    toko->OnCategoryClicked(PaintType::Rangka);
    picker->setColor({0, 0, 1, 1});
    EXPECT_TRUE(titikTampil("Bodi"));
    EXPECT_TRUE(titikTampil("Rangka"));
    EXPECT_EQ(toko->PendingChanges().size(), 3u);

    // This only asks; coins and keys change when the popup is accepted.
    toko->ConfirmPurchaseAndSave();
    EXPECT_EQ(popup->judul, "Paket Cat Custom");
    // One price for the whole package, not per zone: three zones in two tabs cost 4000, and 50000
    // - 4000 leaves 46000.
    EXPECT_EQ(popup->harga, 4000);
    popup->Jawab();
    EXPECT_EQ(e->GetMoney(), 46'000);
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#FF000080");
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Tangki"), "#00FF00FF");
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Rangka"), "#0000FFFF");
    EXPECT_TRUE(toko->PendingChanges().empty());
    EXPECT_FALSE(titikTampil("Bodi"));
    EXPECT_FALSE(titikTampil("Rangka"));

    // Nothing pending: the message, no charge.
    toko->ConfirmPurchaseAndSave();
    EXPECT_EQ(popup->pesan, "Gak ada warna yang diubah bro!");
    // Too few coins: the shortfall, and the preview stays.
    ZupWallet::SetKoin(3000);
    // The frame is still the chosen zone after the payment, so this makes exactly one new preview.
    picker->setColor({1, 1, 0, 1});
    toko->ConfirmPurchaseAndSave();
    LogCapture log;
    // The balance is checked on accepting, not on asking, so the question opens even with too few
    // coins.
    popup->Jawab();
    EXPECT_NE(popup->pesan.find("Duit kurang Rp "), std::string::npos) << popup->pesan;
    // The shortfall is 4000 - 3000 = 1000. The text is checked in two pieces, which leaves the
    // thousands separator open.
    EXPECT_NE(popup->pesan.find("000 buat ngecat!"), std::string::npos) << popup->pesan;
    EXPECT_TRUE(log.contains("❌ Gagal Ngecat: Duit Kurang."));
    // The preview survives the failed payment, so the player can get coins and try again, while
    // the stored blue stays as it was.
    EXPECT_EQ(toko->PendingChanges().size(), 1u);
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Rangka"), "#0000FFFF");
}

TEST_F(PaintShop, GroupPaintingColoursTheWholeTabAndItsColoursStayPendingWhenSwitchedOff) {
    pakaiTab(R"({"grup": [{"nama": "Bodi", "part": ["Body", "Tangki", "Visor", "Hugger"]}]})");
    for (PaintType t : {PaintType::Body, PaintType::Tangki, PaintType::Visor, PaintType::Hugger})
        zona(std::string(NamaPaintType(t)), t);
    toko->OpenPaintMenu();
    toko->OnCategoryClicked(PaintType::Body);
    // In this mode the highlight covers the whole tab, and one change of the picker becomes a
    // preview for each of its four zones.
    toko->ToggleCatSeGrup();
    EXPECT_TRUE(toko->ModeSeGrup());
    EXPECT_EQ(toko->Highlighted().size(), 4u);
    picker->setColor({0.5f, 0, 1, 1});
    ASSERT_EQ(toko->PendingChanges().size(), 4u);
    for (const auto& [t, c] : toko->PendingChanges()) EXPECT_TRUE(warnaSama(c, {0.5f, 0, 1, 1})) << NamaPaintType(t);
    toko->ToggleCatSeGrup();
    EXPECT_FALSE(toko->ModeSeGrup());
    // Leaving the mode narrows the highlight to the chosen zone but takes back none of the
    // colours, so all four remain to be paid for.
    EXPECT_EQ(toko->PendingChanges().size(), 4u);
    EXPECT_EQ(toko->Highlighted().size(), 1u);
}

TEST_F(PaintShop, ThePickerOpensOnThePendingElseSavedElseFactoryColourAlwaysOpaque) {
    zona("Bodi", PaintType::Body, {0.2f, 0.4f, 0.6f, 0.5f});
    toko->OpenPaintMenu();
    toko->OnCategoryClicked(PaintType::Body);
    EXPECT_TRUE(warnaSama(picker->color(), {0.2f, 0.4f, 0.6f, 1}));
    // Opening a zone sets the picker from code. That must not count as a choice by the player, or
    // just looking at a zone would give him something to pay for.
    EXPECT_TRUE(toko->PendingChanges().empty());
    prefs().setString("COLOR_BEAT_Body", "#00FF0080");
    // The colour is looked up anew on each click, so the same zone now opens on the saved green
    // instead of the factory colour.
    toko->OnCategoryClicked(PaintType::Body);
    EXPECT_TRUE(warnaSama(picker->color(), {0, 1, 0, 1}));
    // Set past the picker, so the next click has to find the preview and prefer it to the saved
    // green.
    toko->ApplyPreviewColor(PaintType::Body, {1, 0, 0, 0.25f});
    toko->OnCategoryClicked(PaintType::Body);
    EXPECT_TRUE(warnaSama(picker->color(), {1, 0, 0, 1}));
    // Four hex digits are not a colour the shop reads.
    prefs().setString("COLOR_BEAT_Rangka", "#0F0F");
    Color c;
    EXPECT_FALSE(toko->TryGetWarnaTersimpan(PaintType::Rangka, c));
}

TEST_F(PaintShop, AResetForAnotherZoneLeavesTheSelectionAndThePickerAlone) {
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    prefs().setInt("FINISH_BEAT_Body", 1);
    MeshRenderer* bodi = zona("Bodi", PaintType::Body, {0.2f, 0.4f, 0.6f, 1});
    zona("Rangka", PaintType::Rangka);
    toko->OpenPaintMenu();
    toko->OnCategoryClicked(PaintType::Rangka);
    picker->setColor({0, 1, 1, 1});
    // The reset names its zone and its bike, because by the time it is applied the player may have
    // moved on to another zone or another bike.
    toko->TerapkanReset(PaintType::Body, "BEAT");
    EXPECT_FALSE(prefs().hasKey("COLOR_BEAT_Body"));
    // A reset takes away the colour alone; the finish has a key of its own and stays.
    EXPECT_EQ(prefs().getInt("FINISH_BEAT_Body"), 1);
    EXPECT_TRUE(warnaSama(warnaBlok(*bodi), {0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(toko->TipeTerpilih(), PaintType::Rangka);
    EXPECT_TRUE(warnaSama(picker->color(), {0, 1, 1, 1}));
    // The unpaid colour of the zone being worked on is not part of the reset either.
    EXPECT_EQ(toko->PendingChanges().count(PaintType::Rangka), 1u);
    // Another bike on show by the time the advert ends: dropped.
    prefs().setString("COLOR_BEAT_Body", "#FF0000FF");
    // The id does not match the bike on show, so the reset is dropped and the saved colour
    // remains.
    toko->TerapkanReset(PaintType::Body, "VARIO");
    EXPECT_TRUE(prefs().hasKey("COLOR_BEAT_Body"));
}

TEST_F(PaintShop, AcceptingBuysTheColoursOfTheBikeTheConfirmationWasOpenedFor) {
    PopupUji* popup = pasangPopup();
    EconomyManager* e = uang(50'000);
    zona("Bodi", PaintType::Body);
    GameObject* lain = GameObject::create("VARIO(Clone)");
    lain->setActive(false);
    auto* vario = lain->addComponent<MotorModManager>();
    vario->motorIDString = "VARIO";
    // The second bike has the same zone, so a purchase that went by the bike now on show would
    // leave a key for VARIO.
    kubus(*lain, "Bodi", PaintType::Body);

    toko->OpenPaintMenu();
    toko->OnCategoryClicked(PaintType::Body);
    picker->setColor({1, 0, 0, 1});
    toko->ConfirmPurchaseAndSave();
    // The garage switches bikes while the confirmation is open.
    garage->currentActiveMotor = vario;
    popup->Jawab();
    // The purchase belongs to the bike whose previews were on the list when the question opened,
    // so the keys are written under BEAT.
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#FF0000FF");
    EXPECT_FALSE(prefs().hasKey("COLOR_VARIO_Body"));
    EXPECT_EQ(e->GetMoney(), 46'000);

    // Nothing left pending by the time the player accepts: nothing is charged.
    garage->currentActiveMotor = motor;
    toko->OnCategoryClicked(PaintType::Body);
    picker->setColor({0, 1, 0, 1});
    toko->ConfirmPurchaseAndSave();
    // Closing drops the previews while the question is still open. Accepting must look at the list
    // again before it takes the price.
    toko->ClosePaintMenu();
    popup->Jawab();
    EXPECT_EQ(e->GetMoney(), 46'000);
    // The dropped green must not be stored either; the red bought before is still there.
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#FF0000FF");
}

// ---- Colour slots ----

TEST_F(PaintShop, SlotsAreBoughtOnceWithDiamondsAndSavedAndAppliedPerBike) {
    toko->popupSlot = GameObject::create("PopupSlotWarna");
    // Both the popup and its content are set before the menu opens, because the slot cards are
    // built into them.
    toko->isiPopupSlot = RectTransform::create("IsiSlot", &toko->popupSlot->transform());
    PopupUji* popup = pasangPopup();
    auto* token = GameObject::create("TokenManager")->addComponent<TokenManager>();
    ZupWallet::SetDiamond(1500);
    for (PaintType t : {PaintType::Body, PaintType::Tangki, PaintType::Rangka, PaintType::Mesin, PaintType::Visor})
        zona(std::string(NamaPaintType(t)), t);
    toko->OpenPaintMenu();
    ASSERT_EQ(toko->Slot().size(), 3u);
    // The expected price goes through the same formatting as the label, so the separator matches
    // whatever the formatter uses.
    EXPECT_EQ(toko->Slot()[2].lblBeli->text(), "BELI  " + TextFormat::format("{0:N0}", 1500) + " DM");

    // Slot 3 first, with exactly its price.
    toko->BeliSlot(3);
    EXPECT_EQ(popup->judul, "BELI SLOT WARNA 3");
    popup->Jawab();
    // A balance equal to the price is enough: 1500 - 1500 = 0.
    EXPECT_EQ(token->GetTokens(), 0);
    EXPECT_TRUE(CatSlotWarna::SudahDibeli(3));
    // Slots can be bought in any order; owning the third does not unlock the first two.
    EXPECT_TRUE(toko->Slot()[0].tombolBeli->activeSelf());
    EXPECT_TRUE(toko->Slot()[1].tombolBeli->activeSelf());
    // This reference into the shop's list is read until the end of the test, so buying and saving
    // must update the cards in place and not rebuild the list.
    const auto& s3 = toko->Slot()[2];
    EXPECT_NE(s3.judul->text().find("KOSONG"), std::string::npos);
    // An empty slot cannot be applied, so its button stays disabled until something has been saved
    // into it.
    EXPECT_FALSE(s3.pakai->interactable());
    for (const auto& c : s3.contoh) EXPECT_FALSE(c->gameObject().activeSelf());
    // Short of diamonds: the shortfall.
    toko->BeliSlot(1);
    popup->Jawab();
    // The balance is 0 after the first purchase, so the shortfall is the full price of slot 1,
    // 500.
    EXPECT_EQ(popup->pesan, "Diamond kurang 500 DM!");

    // Saving into the empty slot does not ask; five colours show four swatches.
    const char* warna[] = {"#FF0000FF", "#00FF00FF", "#0000FFFF", "#FFFF00FF", "#FF00FFFF"};
    const PaintType zonaSlot[] = {PaintType::Body, PaintType::Tangki, PaintType::Rangka, PaintType::Mesin, PaintType::Visor};
    // Written straight to the saved keys, because a slot records what is stored for the bike and
    // not what the picker shows.
    for (int i = 0; i < 5; ++i) prefs().setString(std::string("COLOR_BEAT_") + std::string(NamaPaintType(zonaSlot[i])), warna[i]);
    const int kali = popup->kali;
    toko->SimpanKeSlot(3);
    EXPECT_EQ(popup->kali, kali);
    EXPECT_TRUE(CatSlotWarna::AdaIsi("BEAT", 3));
    int tampil = 0;
    for (const auto& c : s3.contoh) tampil += c->gameObject().activeSelf();
    // A card has room for four swatches, so the fifth colour is recorded but not shown.
    EXPECT_EQ(tampil, 4);
    EXPECT_TRUE(s3.pakai->interactable());

    // Into a filled one it asks; two colours show two swatches.
    for (int i = 2; i < 5; ++i) prefs().deleteKey(std::string("COLOR_BEAT_") + std::string(NamaPaintType(zonaSlot[i])));
    toko->SimpanKeSlot(3);
    EXPECT_EQ(popup->judul, "TIMPA SLOT 3?");
    // The old record is replaced only on accepting. Body and Tangki are the two colours still
    // saved, hence two swatches.
    popup->Jawab();
    tampil = 0;
    for (const auto& c : s3.contoh) tampil += c->gameObject().activeSelf();
    EXPECT_EQ(tampil, 2);

    // Applying drops the previews and shows the slot's colours.
    prefs().setString("COLOR_BEAT_Body", "#123456FF");
    toko->ApplyPreviewColor(PaintType::Tangki, {0.5f, 0.5f, 0.5f, 1});
    // Refused while a preview is unpaid, so no colour gets into a slot without having been bought.
    // The slot keeps its red and green, and the #123456FF just stored does not reach it, as the
    // check after applying shows.
    toko->SimpanKeSlot(3);
    EXPECT_NE(popup->pesan.find("Bayar dulu"), std::string::npos);
    toko->PakaiSlot(3);
    EXPECT_EQ(popup->judul, "PAKAI SLOT 3?");
    popup->Jawab();
    // A preview left on the list would cover the slot's colour and could still be charged for.
    EXPECT_TRUE(toko->PendingChanges().empty());
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Body"), "#FF0000FF");
    EXPECT_EQ(prefs().getString("COLOR_BEAT_Tangki"), "#00FF00FF");
    const MeshRenderer* tangki = motorGo->transform().find("Tangki")->gameObject().getComponent<MeshRenderer>();
    // The bike is repainted at once; the keys alone would show only at the next loading.
    EXPECT_TRUE(warnaSama(warnaBlok(*tangki), {0, 1, 0, 1}));
}

TEST_F(PaintShop, WithSlotsOffThereAreNoSlotCardsAndNoSaveButton) {
    // Set before the menu opens, since opening is when the cards are made and the save button is
    // hidden.
    toko->slotWarnaAktif = false;
    toko->popupSlot = GameObject::create("PopupSlotWarna");
    toko->isiPopupSlot = RectTransform::create("IsiSlot", &toko->popupSlot->transform());
    toko->tombolWarnaSimpan = GameObject::create("BtnWarnaSimpan")->addComponent<Button>();
    zona("Bodi", PaintType::Body);
    toko->OpenPaintMenu();
    EXPECT_TRUE(toko->Slot().empty());
    EXPECT_FALSE(toko->tombolWarnaSimpan->gameObject().activeSelf());
    // The price can still be asked for with the feature off; it does not depend on the cards.
    EXPECT_EQ(toko->GaragePaintManager::HargaSlot(2), 1000);
}

// ---- Widgets ----

TEST_F(PaintShop, ACardTidiesItsLabelOnceAndTakesAnAlias) {
    GameObject* go = GameObject::create("Kartu");
    auto* label = RectTransform::create("Label", &go->transform())->gameObject().addComponent<Text>();
    auto* kartu = go->addComponent<ZupKartuWarna>();
    kartu->label = label;
    // Written with spaces and small letters on purpose of the match: an alias is compared without
    // regard to case or outer spaces.
    kartu->alias.push_back({"  body kiri ", "Bodi Kiri Depan"});
    struct Kasus {
        const char* dari;
        const char* jadi;
    };
    // Underscores become spaces, and a space goes in where a capital follows a small letter, so
    // "CVTCover", which has no such place, stays whole. The alias is compared with the label as it
    // was written: " Body Kiri" matches, while "Body_Kiri" is merely tidied.
    for (const Kasus& k : {Kasus{"Body_Kiri", "Body Kiri"}, Kasus{"FrontFender", "Front Fender"},
                           Kasus{"CVTCover", "CVTCover"}, Kasus{" Body Kiri", "Bodi Kiri Depan"}}) {
        label->setText(k.dari);
        // The card tidies its label as frames run, so the text must not be read straight after it
        // is set.
        FrameLoop::runFrames(2, 0.02f);
        EXPECT_EQ(label->text(), k.jadi) << k.dari;
    }
    // What the alias wrote is not tidied again.
    FrameLoop::runFrames(2, 0.02f);
    EXPECT_EQ(label->text(), "Bodi Kiri Depan");
    kartu->Pilih();
    // The chosen name is the one the player reads on the card, alias included, and it is kept in
    // static state.
    EXPECT_EQ(ZupKartuWarna::NamaTerpilih, "Bodi Kiri Depan");
}

TEST_F(PaintShop, ThePaletteReadsItsChildrenAndTheReadoutRoundsHalvesToEven) {
    GameObject* go = GameObject::create("Picker");
    auto* p = go->addComponent<ColorPicker>();
    GameObject* palet = GameObject::create("Palet", &go->transform());
    const Color warna[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 5; ++i) {
        // The third child is an empty place among the colours, known by its name although it has a
        // button and an image like the rest.
        GameObject* w = GameObject::create(i == 2 ? "Kosong" : "Warna" + std::to_string(i), &palet->transform());
        w->addComponent<Button>();
        GameObject::create("Isi", &w->transform())->addComponent<Image>()->setColor(warna[i]);
        GameObject::create("Cincin", &w->transform())->setActive(false);
    }
    // Added last, because the palette reads its children when it is added and would miss any
    // created later.
    auto* cepat = go->addComponent<ZupPaletCepat>();
    // The empty place keeps its index with no button, no ring and a clear colour. Without it the
    // entries behind would move up and Pilih(3) would give yellow instead of blue.
    ASSERT_EQ(cepat->warna.size(), 5u);
    EXPECT_FALSE(cepat->tombolWarna[2]);
    EXPECT_FALSE(cepat->cincin[2]);
    EXPECT_TRUE(warnaSama(cepat->warna[2], {0, 0, 0, 0}));
    cepat->Pilih(3);
    EXPECT_TRUE(warnaSama(p->color(), {0, 0, 1, 1}));
    // The rings are updated in the frame after the choice, not inside Pilih.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_TRUE(cepat->cincin[3]->activeSelf());
    EXPECT_FALSE(cepat->cincin[0]->activeSelf());

    struct Kasus {
        float kanal;
        int tulis;
    };
    // The channel is limited to 0 to 1, then scaled by 255 and rounded: 0.5 gives 127.5, which
    // goes to the even 128, while 1.5 and -1 end at 255 and 0.
    for (const Kasus& k : {Kasus{1.0f, 255}, Kasus{0.5f, 128}, Kasus{0.0f, 0}, Kasus{1.5f, 255}, Kasus{-1.0f, 0}})
        EXPECT_EQ(ZupWarnaPart::Tulis(k.kanal), k.tulis) << k.kanal;
}

}  // namespace
}  // namespace zup::game::test
