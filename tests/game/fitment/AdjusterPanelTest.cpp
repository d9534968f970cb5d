// The garage's adjuster bars on the modification menu: the shared bar (opening, the guard, the
// slider and its steps, RESET, BATAL, SIMPAN and the cloud mark, the look's fallbacks, the width)
// and what the bushing, paddock-stand and underbone bars put into it.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PaddockSetelan.h"
#include "game/fitment/UnderBoneSetelan.h"
#include "game/fitment/ZupAturBushing.h"
#include "game/fitment/ZupAturPaddock.h"
#include "game/fitment/ZupAturUnderBone.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/garage/controller/GarageManager.h"
#include "game/mount/BikeInteraction.h"
#include "game/shell/GlobalUIManager.h"
#include "game/shell/ZupPopupBeli.h"
#include "platform/core/Core.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;

// A bare bike: slots holding hand-made parts, a rear bushing with its lock pieces and the swing
// arm it sits on, a stand, and an underbone with a renderer.
struct Motor {
    GameObject* root = nullptr;
    MotorModManager* mm = nullptr;

    // The id becomes part of the preference keys, so a bike "UJI" stores its rear bushing under
    // BUSHSET_UJI_B.
    explicit Motor(const std::string& id) {
        root = GameObject::create("Motor" + id);
        mm = root->addComponent<MotorModManager>();
        mm->motorIDString = id;
    }
    // Builds what fitting a part leaves behind: a mount under the bike, the part under the mount
    // and a slot entry pointing at both. The part object carries the part id as its name. Returns
    // the part, not the mount.
    GameObject* slot(T tipe, const std::string& partId, bool renderer = false) {
        GameObject* mount = GameObject::create("Mount_" + std::string(NamaTipe(tipe)), &root->transform());
        GameObject* obj = GameObject::create(partId, &mount->transform());
        // Only the underbone bar's tests ask for a renderer, since that bar refuses a part that
        // shows none.
        if (renderer) obj->addComponent<MeshRenderer>();
        ModSlot s;
        s.partType = tipe;
        s.slotName = std::string(NamaTipe(tipe));
        s.mountPoint = &mount->transform();
        s.currentObject = obj;
        s.currentPartID = partId;
        mm->modSlots.push_back(s);
        return obj;
    }
    // The rear bushing on its arm mount, with its bolt, nut and axle.
    GameObject* bushingBelakang() {
        GameObject* b = slot(T::Boshing, "BOSHING_UJI");
        // The fifth letter of these names, B, M or A, is what the lock test uses to tell which
        // pieces are showing.
        for (const char* n : {"UJI_Baut", "UJI_Mur", "UJI_As"}) GameObject::create(n, &b->transform());
        GameObject* asal = GameObject::create("AsalArm", &root->transform());
        // The marker sits on the bushing's mount, not on the bushing, and points to the place the
        // mount came from.
        auto* titik = mm->SlotDari(T::Boshing)->mountPoint->gameObject().addComponent<BoshingTitik>();
        titik->asal = &asal->transform();
        slot(T::Arm_Matic, "ARM_UJI");
        return b;
    }
};

// Keeps the last message the bars show.
class PopupUji : public ZupPopupBeli {
public:
    void Show(const std::string&, std::int64_t, std::shared_ptr<Sprite>, const std::string&, std::function<void()>,
              std::function<void()>) override {}
    // Keeps the body text and drops the title. IsOpen reports true from the first non-empty
    // message on, as nothing clears it.
    void ShowMessage(const std::string&, const std::string& isi) override { pesan = isi; }
    bool IsOpen() const override { return !pesan.empty(); }
    std::string pesan;
};

// Sets up a menu with one rail of seven part chips, the three bars, a garage and a message popup.
// A test builds a Motor, puts it on show with pamer, picks a chip with pilih and opens a bar. The
// bars' previews, the hooks and the Instance pointers are static, so TearDown has to clear them.
class AdjusterPanel : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("adjuster-panel");
        playEmptyScene();
        PreferenceStore::shared().deleteAll();
        KerangkaKait::shared() = {};
        // Counts the cloud marks. The tests use the number to tell a save that reaches the cloud
        // from one that is stored on the device alone.
        KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
        ui = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        ZupModifUI::RailEntry rail;
        rail.label = "Uji";
        for (T t : {T::Boshing, T::BushingDepan, T::Stand, T::Under_Bone, T::Breket_UnderBone, T::Persneling, T::Stang})
            rail.parts.push_back({t, std::string(NamaTipe(t)), 0});
        ui->railMotor = {rail};
        // Rebuilds the menu's entries from the rail that was just put in, so that pilih finds its
        // chips.
        ui->SusunEntri();
        GameObject* garasi = GameObject::create("Garasi");
        // The object is switched off before the manager is added, and Instance is set by hand.
        garasi->setActive(false);
        GarageManager::Instance = garasi->addComponent<GarageManager>();
        // The popup factory has to be in place before GlobalUIManager is added, because the popup
        // is made while the component is being added. The factory is static and is cleared
        // straight afterwards.
        GlobalUIManager::BuatPopup = [](Transform& induk) -> ZupPopupBeli* {
            return GameObject::create("PopupUji", &induk)->addComponent<PopupUji>();
        };
        GlobalUIManager* g = GameObject::create("Pesan")->addComponent<GlobalUIManager>();
        GlobalUIManager::BuatPopup = nullptr;
        GlobalUIManager::Instance = g;
        // The bars attach themselves to the menu, so the menu must exist by now. The pointers are
        // then looked up on the menu's own object.
        ZupAturBushing::PasangDi();
        ZupAturPaddock::PasangDi();
        ZupAturUnderBone::PasangDi();
        bushing = ui->gameObject().getComponent<ZupAturBushing>();
        paddock = ui->gameObject().getComponent<ZupAturPaddock>();
        ub = ui->gameObject().getComponent<ZupAturUnderBone>();
    }
    void TearDown() override {
        // The frame loop goes first, so that no component updates while the statics below are
        // being cleared.
        FrameLoop::reset();
        BushingSetelan::HapusPratinjau();
        PaddockSetelan::HapusPratinjau();
        UnderBoneSetelan::HapusPratinjau();
        // The body hooks may hold references to a test's local variables, so they must not outlive
        // the test.
        ZupAturUnderBone::body = {};
        GarageManager::Instance.reset();
        GlobalUIManager::Instance.reset();
        GameDatabaseManager::Instance.reset();
        KerangkaKait::shared() = {};
        PreferenceStore::shared().deleteAll();
    }

    void pamer(Motor& m) { GarageManager::Instance->currentActiveMotor = m.mm; }
    // The menu open with the item chip of the type picked, as a tap does.
    void pilih(T tipe) {
        // Opens the menu only when it is closed, so a test can call this again after a bar was
        // closed. A type that is not on the rail picks no chip.
        if (!ui->IsOpen()) ui->Buka();
        ui->PilihRail(0);
        const auto& parts = ui->railMotor[0].parts;
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].type == tipe) ui->PilihChip(static_cast<int>(i));
    }
    // A frame lasts 0.05 s, so six frames are 0.3 s of game time.
    static void frame(int n = 1) { FrameLoop::runFrames(n, 0.05f); }
    static std::string teks(Text* t) { return t ? t->text() : "<none>"; }
    // Returns a marker for a missing key, so a deleted record can be told from one stored as an
    // empty text.
    static std::string simpanan(const std::string& k) {
        return PreferenceStore::shared().hasKey(k) ? PreferenceStore::shared().getString(k) : "<none>";
    }
    static Slider* slider(PanelPenyetel* p) { return p->SliderNilai(); }
    // Reads the message back through the popup that GlobalUIManager holds, so it also covers the
    // way from the bar to that popup.
    static std::string pesan() {
        auto* p = dynamic_cast<PopupUji*>(GlobalUIManager::Instance->purchasePopup.get());
        return p ? p->pesan : "<no popup>";
    }

    ZupModifUI* ui = nullptr;
    ZupAturBushing* bushing = nullptr;
    ZupAturPaddock* paddock = nullptr;
    ZupAturUnderBone* ub = nullptr;
    int cloud = 0;
};

// ------------------------------------------------------------------ the shared bar

TEST_F(AdjusterPanel, OneBarOfEachKindOnTheMenuAndTheToolAnswersOnlyItsTypes) {
    ASSERT_TRUE(bushing && paddock && ub);
    // Installing a second time must find the existing bar and add none.
    ZupAturBushing::PasangDi();
    EXPECT_EQ(ui->gameObject().getComponents<ZupAturBushing>().size(), 1u);
    // Asks the registered tool predicates in the way the menu would: one yes is enough for a type
    // to have the tool.
    auto alat = [](T t) {
        for (const auto& f : ZupModifUI::AlatKananKhusus)
            if (f(t)) return true;
        return false;
    };
    for (T t : {T::Boshing, T::BushingDepan, T::Under_Bone, T::Breket_UnderBone, T::Persneling}) EXPECT_TRUE(alat(t));
    EXPECT_FALSE(alat(T::Stand)) << "the stand has its own chip";
    EXPECT_FALSE(alat(T::Stang));
    // The switch is static and shared with the other tests, so it is turned on again right after
    // the check.
    ZupAturBushing::FITUR_AKTIF = false;
    EXPECT_FALSE(alat(T::Boshing));
    ZupAturBushing::FITUR_AKTIF = true;
    // Only the bushing bar is destroyed. Its predicate has to go with it, or the menu would offer
    // a tool with no panel behind it.
    destroyImmediate(bushing);
    EXPECT_FALSE(alat(T::Boshing)) << "the tool leaves with its panel";
}

TEST_F(AdjusterPanel, OpeningTwiceOpensOnceWithThePlainLookAndTheSizeOfItsParent) {
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    RectTransform& layar = RectTransform::of(*ui->screen);
    // With both anchors at one point the size delta is the real size. The bar then comes out 32
    // narrower than its parent: 1380 - 32 = 1348.
    layar.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    layar.setSizeDelta({1380, 720});
    pilih(T::Boshing);
    bushing->Buka();
    ASSERT_TRUE(bushing->Terbuka());
    GameObject* p = bushing->Panel();
    // Opening an open bar keeps its panel. The loop below counts by name as well, since an equal
    // pointer alone would not reveal a second bar left on the screen.
    bushing->Buka();
    EXPECT_EQ(bushing->Panel(), p);
    size_t jumlah = 0;
    for (size_t i = 0; i < ui->screen->transform().childCount(); ++i)
        jumlah += ui->screen->transform().getChild(i)->gameObject().name() == "ZUP_AturBushing";
    EXPECT_EQ(jumlah, 1u);
    EXPECT_FALSE(ui->main->activeSelf()) << "the menu's main area makes way";
    EXPECT_FLOAT_EQ(RectTransform::of(*p).sizeDelta().x, 1348);
    EXPECT_FLOAT_EQ(RectTransform::of(*p).sizeDelta().y, 170);
    // Without the placement editor's panel: a plain slider and no frame.
    EXPECT_TRUE(p->transform().find("Kontrol/Slider/Slider/Rel"));
    EXPECT_FALSE(p->transform().find("Bingkai"));
    EXPECT_EQ(teks(bushing->Judul()), "Bushing Belakang");
}

// The bar finds its template by object name: SliderUkuran for the slider, Aksi for the background
// sprite and its child Garis for the frame. These must exist before the bar opens. The Isi child
// marks the template's slider and Rel the plain one, so the two looks can be told apart.
TEST_F(AdjusterPanel, ThePlacementEditorsPanelLendsItsSliderSpriteAndFrame) {
    GameObject* fit = GameObject::create("ZUP_Fitment");
    GameObject* tpl = GameObject::create("SliderUkuran", &fit->transform());
    RectTransform::create("Isi", &tpl->transform());
    auto* sl = tpl->addComponent<Slider>();
    int lama = 0;
    sl->onValueChanged().addListener([&](float) { ++lama; });
    auto sprite = Sprite::fromTexture(UiTexture::create(4, 4));
    GameObject* aksi = GameObject::create("Aksi", &fit->transform());
    aksi->addComponent<Image>()->setSprite(sprite);
    GameObject::create("Garis", &aksi->transform())->addComponent<Image>()->setSprite(sprite);
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    ASSERT_TRUE(bushing->Terbuka());
    GameObject* p = bushing->Panel();
    EXPECT_TRUE(p->transform().find("Bingkai")) << "the frame of the template's line";
    EXPECT_EQ(p->getComponent<Image>()->sprite(), sprite);
    Slider* s = slider(bushing);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->transform().find("Isi")) << "a copy of the template";
    EXPECT_FALSE(s->transform().find("Rel"));
    // The step moves the copied slider by 0.001, so a listener copied from the template would have
    // raised the counter.
    bushing->Langkah(1);
    EXPECT_EQ(lama, 0) << "the template's listeners stay behind";
    EXPECT_FLOAT_EQ(bushing->Isi().keluar, 0.001f);
}

TEST_F(AdjusterPanel, ChangingTheBikeOnShowClosesAndRefitsTheEarlierBikeFromItsRecord) {
    Motor a("A"), b("B");
    a.bushingBelakang();
    b.bushingBelakang();
    // In this record the second field is the outward shift and the eighth the size. One step adds
    // 0.001, so the preview reads 0.011 while the stored text stays at 0.01.
    PreferenceStore::shared().setString("BUSHSET_A_B", "1|0.01|0|0|0|0|0|1|0|0");
    pamer(a);
    pilih(T::Boshing);
    bushing->Buka();
    bushing->Langkah(1);
    EXPECT_FLOAT_EQ(BushingSetelan::Ambil(a.mm, "B").keluar, 0.011f) << "previewed";
    pamer(b);
    // The bar notices the change of bike while frames run, so one frame is needed before the
    // checks. Closing this way works like a cancel: the preview goes, nothing is written and the
    // cloud is not marked.
    frame();
    EXPECT_FALSE(bushing->Terbuka());
    EXPECT_FLOAT_EQ(BushingSetelan::Ambil(a.mm, "B").keluar, 0.01f) << "back to the stored record";
    EXPECT_EQ(simpanan("BUSHSET_A_B"), "1|0.01|0|0|0|0|0|1|0|0");
    EXPECT_TRUE(ui->main->activeSelf());
    EXPECT_EQ(cloud, 0);
}

TEST_F(AdjusterPanel, TabsRefillWithoutPreviewAndStepsStopAtTheEnds) {
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    // Clears whatever preview opening the bar may have left, so one found after the tab change
    // could only come from PilihTab.
    BushingSetelan::HapusPratinjau();
    bushing->PilihTab(ZupAturBushing::J_PUTAR, true);
    EXPECT_FLOAT_EQ(BushingSetelan::Ambil(m.mm, "B").skala, 1);
    // Ambil prefers a preview to the store, so reading the freshly stored 1.5 proves that none is
    // set. The key is removed again before the step cases.
    PreferenceStore::shared().setString("BUSHSET_UJI_B", "1|0|0|0|0|0|0|1.5|0|0");
    EXPECT_FLOAT_EQ(BushingSetelan::Ambil(m.mm, "B").skala, 1.5f) << "a tab change set no preview over the store";
    PreferenceStore::shared().deleteKey("BUSHSET_UJI_B");

    struct Kasus {
        int tab;
        float dari;
        int arah;
        float jadi;
        const char* baca;
    };
    // One step is 1 mm for a shift, 5 degrees for a turn and 2 % for the size. The last two rows
    // start at an end, -0.05 m and 2.0, and must stay there instead of running past it.
    const Kasus kasus[] = {
        {ZupAturBushing::J_KELUAR, 0, -1, -0.001f, "-1.0 mm"}, {ZupAturBushing::J_PUTAR, 0, 1, 5, "5°"},
        {ZupAturBushing::J_UKURAN, 1, 1, 1.02f, "102%"},       {ZupAturBushing::J_KELUAR, -0.05f, -1, -0.05f, "-50.0 mm"},
        {ZupAturBushing::J_UKURAN, 2, 1, 2, "200%"},
    };
    for (const auto& k : kasus) {
        bushing->PilihTab(k.tab, false);
        slider(bushing)->setValue(k.dari);
        bushing->Langkah(k.arah);
        EXPECT_NEAR(slider(bushing)->value(), k.jadi, 1e-5f) << k.tab << " from " << k.dari;
        EXPECT_EQ(teks(bushing->Readout()), k.baca);
    }
}

// RESET by itself only previews the defaults. What follows decides: BATAL returns to the stored
// record, and SIMPAN removes the key, because default values are not stored.
TEST_F(AdjusterPanel, ResetThenCancelKeepsTheRecordAndResetThenSaveDeletesTheKey) {
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    const char* rekam = "1|0.02|0|0|10|0|0|1.2|1|0";
    PreferenceStore::shared().setString("BUSHSET_UJI_B", rekam);
    pilih(T::Boshing);
    bushing->Buka();
    bushing->KlikReset();
    EXPECT_TRUE(BushingSetelan::Ambil(m.mm, "B").Bawaan()) << "the defaults previewed";
    bushing->KlikBatal();
    EXPECT_EQ(simpanan("BUSHSET_UJI_B"), rekam);
    EXPECT_FLOAT_EQ(BushingSetelan::Ambil(m.mm, "B").keluar, 0.02f);
    EXPECT_EQ(cloud, 0);

    pilih(T::Boshing);
    bushing->Buka();
    bushing->KlikReset();
    bushing->KlikSimpan();
    EXPECT_EQ(simpanan("BUSHSET_UJI_B"), "<none>");
    // Deleting the record counts as a change too, so the cloud is marked.
    EXPECT_EQ(cloud, 1);
    EXPECT_FALSE(bushing->Terbuka());

    // While the garage previews an unpaid part of that type, the cloud waits for the payment.
    PreferenceStore::shared().setString("PREVIEW_BACKUP_MOTOR_UJI_Boshing", "BOSHING_LAMA");
    pilih(T::Boshing);
    bushing->Buka();
    bushing->Langkah(1);
    bushing->KlikSimpan();
    EXPECT_EQ(simpanan("BUSHSET_UJI_B"), "1|0.001|0|0|0|0|0|1|0|0");
    EXPECT_EQ(cloud, 1);
}

TEST_F(AdjusterPanel, ACloudMarkThatFailsLeavesTheSavedSettingAndClosesThePanel) {
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    // Stands for a cloud step that fails in the middle of a save. The local record must be written
    // already and the panel must still close, so the exception may not leave KlikSimpan.
    KerangkaKait::shared().simpanCloud = [] { throw std::runtime_error("penyimpanan penuh"); };
    pilih(T::Boshing);
    bushing->Buka();
    bushing->Langkah(1);
    // The capture has to begin before the save, or the logged failure would be missed.
    LogCapture log;
    bushing->KlikSimpan();
    EXPECT_EQ(simpanan("BUSHSET_UJI_B"), "1|0.001|0|0|0|0|0|1|0|0");
    EXPECT_FALSE(bushing->Terbuka());
    EXPECT_TRUE(log.contains("[KerangkaPanel] tanda upload cloud gagal: penyimpanan penuh"));
    // SimpanCloud reports false both when the hook throws and when there is no hook, and true once
    // a hook has run through.
    EXPECT_FALSE(KerangkaPanel::SimpanCloud());
    KerangkaKait::shared().simpanCloud = nullptr;
    EXPECT_FALSE(KerangkaPanel::SimpanCloud());
    KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
    EXPECT_TRUE(KerangkaPanel::SimpanCloud());
    EXPECT_EQ(cloud, 1);
}

TEST_F(AdjusterPanel, TheTabChosenLastComesBackWithItsRow) {
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    // The lock tab swaps the slider for a row of buttons. The chosen tab is kept even though the
    // bar is closed with cancel, and on reopening the row must match it, not just the tab's
    // highlight.
    bushing->PilihTab(ZupAturBushing::J_KUNCI, true);
    bushing->KlikBatal();
    pilih(T::Boshing);
    bushing->Buka();
    EXPECT_EQ(bushing->TabAktif(), ZupAturBushing::J_KUNCI);
    EXPECT_TRUE(bushing->GrupKunci()->activeSelf());
    EXPECT_FALSE(slider(bushing)->gameObject().activeInHierarchy());
}

// ------------------------------------------------------------------ bushings

TEST_F(AdjusterPanel, AnEmptyBushingSlotOnlyShowsTheMessage) {
    Motor m("UJI");
    // The slot does hold an object, but its id stands for "no part", so the bar treats it as
    // empty. It must refuse before it builds a panel or hides the menu.
    m.slot(T::Boshing, "Boshing_TidakPakai");
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    EXPECT_FALSE(bushing->Terbuka());
    EXPECT_FALSE(bushing->Panel());
    EXPECT_TRUE(ui->main->activeSelf());
    EXPECT_EQ(pesan(), "Pasang bushing dulu, baru bisa diatur.");
}

TEST_F(AdjusterPanel, OnlyTheRearBarCarriesTheArmButton) {
    Motor m("UJI");
    m.bushingBelakang();
    m.slot(T::BushingDepan, "BUSHINGDEPAN_UJI");
    pamer(m);
    // The second round opens the front bar after the rear one has shown the arm button, which
    // catches a button that stays visible.
    for (int i = 0; i < 2; ++i) {
        pilih(T::BushingDepan);
        bushing->Buka();
        ASSERT_TRUE(bushing->Terbuka());
        EXPECT_EQ(teks(bushing->Judul()), "Bushing Depan");
        EXPECT_FALSE(bushing->TombolArm()->activeSelf());
        bushing->KlikBatal();
        pilih(T::Boshing);
        bushing->Buka();
        EXPECT_TRUE(bushing->TombolArm()->activeSelf());
        bushing->KlikBatal();
    }
}

TEST_F(AdjusterPanel, ReadoutsOfLengthsAnglesAndSizes) {
    struct Kasus {
        int tab;
        float v;
        const char* baca;
    };
    // Shifts are in metres and shown as signed millimetres with one decimal. 0.00004 m is 0.04 mm
    // and rounds to a plain 0 without a sign. Half degrees go to the even number, so 2.5 reads 2
    // and 3.5 reads 4.
    const Kasus kasus[] = {{ZupAturBushing::J_KELUAR, 0.0123f, "+12.3 mm"}, {ZupAturBushing::J_KELUAR, 0.00004f, "0 mm"},
                           {ZupAturBushing::J_PUTAR, 2.5f, "2°"},           {ZupAturBushing::J_PUTAR, 3.5f, "4°"},
                           {ZupAturBushing::J_UKURAN, 1, "100%"},           {ZupAturBushing::J_NAIK, -0.0201f, "-20.1 mm"}};
    Motor m("UJI");
    m.bushingBelakang();
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    for (const auto& k : kasus) {
        bushing->PilihTab(k.tab, false);
        slider(bushing)->setValue(k.v);
        EXPECT_EQ(teks(bushing->Readout()), k.baca) << k.v;
    }
}

TEST_F(AdjusterPanel, LocksAndTheArmPreviewOnTheBikeAndCancelBringsThemBack) {
    Motor m("UJI");
    GameObject* b = m.bushingBelakang();
    GameObject* arm = m.mm->SlotDari(T::Arm_Matic)->currentObject.get();
    pamer(m);
    pilih(T::Boshing);
    bushing->Buka();
    // Collects one letter for each lock piece that is switched on. The search includes hidden
    // objects and the bushing itself, so the bushing is skipped and the active flag is checked by
    // hand.
    auto nyala = [&] {
        std::string out;
        for (Transform* t : b->getComponentsInChildren<Transform>(true))
            if (t != &b->transform() && t->gameObject().activeSelf()) out += t->gameObject().name().substr(4, 1);
        return out;
    };
    EXPECT_FALSE(nyala().empty()) << "the automatic lock shows some piece";
    bushing->PilihKunci(3);
    EXPECT_EQ(nyala(), "") << "Tanpa hides every lock piece";
    // Lock number 3 lights the button at index 4, so button positions and lock numbers must not be
    // mixed up.
    EXPECT_EQ(bushing->TombolKunci()[4]->color(), KerangkaPanel::EmasH()) << "Tanpa is the row's last button";

    // Taking the arm away gives a free view of the bushing. The label then names what the next
    // press does, which is to fit the arm again.
    bushing->KlikArm();
    EXPECT_EQ(teks(bushing->TeksArm()), "PASANG ARM");
    EXPECT_EQ(bushing->LatarArm()->color(), KerangkaPanel::EmasH());
    EXPECT_EQ(bushing->TeksArm()->color(), KerangkaPanel::GelapH());
    EXPECT_FALSE(arm->activeSelf());
    // The hidden arm belongs to the preview, so cancel brings it back and no record is written.
    bushing->KlikBatal();
    EXPECT_TRUE(arm->activeSelf());
    EXPECT_EQ(simpanan("BUSHSET_UJI_B"), "<none>");
}

// ------------------------------------------------------------------ the paddock stand

class PaddockPanel : public AdjusterPanel {
protected:
    // The bike has no Stand slot here: the bar works on the stand model of BikeInteraction. That
    // model's object name ends up in the key, as in PADDOCKSET_UJI_Paddock1.
    void SetUp() override {
        AdjusterPanel::SetUp();
        m = std::make_unique<Motor>("UJI");
        hub = m->root->addComponent<BikeInteraction>();
        hub->standModel = GameObject::create("Paddock1", &m->root->transform());
        hub->isPaddockActive = true;
        pamer(*m);
    }
    // Waits 0.3 s so that the ATUR chip has had time to appear, then opens the bar. An ASSERT in
    // here leaves only this helper, so the calling test goes on after a failure.
    void buka() {
        pilih(T::Stand);
        frame(6);
        ASSERT_TRUE(paddock->Pil() && paddock->Pil()->activeSelf());
        paddock->Buka();
        ASSERT_TRUE(paddock->Terbuka());
    }
    std::unique_ptr<Motor> m;
    BikeInteraction* hub = nullptr;
};

TEST_F(PaddockPanel, TheChipFollowsTheStandChipAndThePaddock) {
    pilih(T::Stand);
    frame(6);
    ASSERT_TRUE(paddock->Pil());
    EXPECT_TRUE(paddock->Pil()->activeSelf());
    EXPECT_EQ(teks(paddock->Pil()->transform().find("Teks")->gameObject().getComponent<Text>()), "ATUR");
    pilih(T::Stang);
    frame(5);  // 0.25 s
    EXPECT_FALSE(paddock->Pil()->activeSelf()) << "another chip hides it within 0.2 s";
    // The chip needs both conditions: the Stand chip picked and the bike on its paddock.
    hub->isPaddockActive = false;
    pilih(T::Stand);
    frame(6);
    EXPECT_FALSE(paddock->Pil()->activeSelf()) << "off the paddock: no chip";
}

TEST_F(PaddockPanel, SwappingTheStandCloses) {
    buka();
    // Records are kept per stand, so a bar opened for Paddock1 may not go on once another model is
    // in place. One frame is enough for it to close.
    hub->standModel = GameObject::create("Paddock2", &m->root->transform());
    frame();
    EXPECT_FALSE(paddock->Terbuka());
}

TEST_F(PaddockPanel, SavingUntouchedDeletesAndTintsStoreAsHex) {
    // A record that cannot be read counts as defaults, and saving those unchanged removes the
    // broken text.
    PreferenceStore::shared().setString("PADDOCKSET_UJI_Paddock1", "garbage");
    buka();
    EXPECT_TRUE(paddock->Bawaan());
    paddock->KlikSimpan();
    EXPECT_EQ(simpanan("PADDOCKSET_UJI_Paddock1"), "<none>");

    buka();
    paddock->PilihTab(ZupAturPaddock::J_WARNA, false);
    // The second palette colour is stored as six hex digits in the eighth field. Colour 0 stores a
    // dash there, and the key stays.
    paddock->PilihWarna(1);
    EXPECT_EQ(paddock->WarnaDitandai(), 1);
    paddock->KlikSimpan();
    EXPECT_EQ(simpanan("PADDOCKSET_UJI_Paddock1"), "1|0|0|0|0|1|0|E53935|1");
    buka();
    paddock->PilihWarna(0);
    paddock->KlikSimpan();
    EXPECT_EQ(simpanan("PADDOCKSET_UJI_Paddock1"), "1|0|0|0|0|1|0|-|1");

    // 123456 is a well-formed tint that the palette does not contain. The bar opens with it but
    // marks no swatch.
    PreferenceStore::shared().setString("PADDOCKSET_UJI_Paddock1", "1|0|0|0|0|1|0|123456|1");
    buka();
    EXPECT_EQ(paddock->WarnaDitandai(), -1) << "a tint outside the palette marks none";
    paddock->KlikBatal();
}

TEST_F(PaddockPanel, ReadoutsAndTheGapsLowerEnd) {
    buka();
    struct Kasus {
        int tab;
        float v;
        const char* baca;
    };
    // Heights are metres shown in centimetres. The sign of the tilt becomes a word, Belakang below
    // zero and Depan above, and 0.04 degrees rounds to level. Halves go to the even number: 112.5
    // reads 112 and -92.5 reads -92.
    const Kasus kasus[] = {{ZupAturPaddock::J_TINGGI, 0.123f, "+12.3 cm"}, {ZupAturPaddock::J_MIRING, -7.5f, "Belakang 7.5°"},
                           {ZupAturPaddock::J_MIRING, 0.04f, "Rata"},      {ZupAturPaddock::J_MIRING, 3, "Depan 3.0°"},
                           {ZupAturPaddock::J_UKURAN, 1.125f, "112%"},     {ZupAturPaddock::J_PUTAR, -92.5f, "-92°"}};
    for (const auto& k : kasus) {
        paddock->PilihTab(k.tab, false);
        slider(paddock)->setValue(k.v);
        EXPECT_EQ(teks(paddock->Readout()), k.baca) << k.v;
    }
    EXPECT_FALSE(paddock->Bawaan()) << "a slider change leaves the defaults";
    paddock->PilihTab(ZupAturPaddock::J_RAPAT, false);
    // 0.5 is the gap's lowest value, so a step down from it changes nothing.
    slider(paddock)->setValue(0.5f);
    paddock->Langkah(-1);
    EXPECT_FLOAT_EQ(paddock->Isi().rapat, 0.5f);
}

TEST_F(PaddockPanel, AStandNotOwnedStoresWithoutTheCloud) {
    // Without a catalogue list of the type the stand counts as owned.
    EXPECT_TRUE(ZupAturPaddock::SudahDibeli(T::Stand, "Paddock1", "UJI"));
    buka();
    EXPECT_FALSE(paddock->BelumDibeli());
    paddock->KlikBatal();

    GameObject* katalog = GameObject::create("Katalog");
    auto* db = katalog->addComponent<GameDatabaseManager>();
    auto daftar = std::make_shared<PartDatabase>();
    daftar->category = T::Stand;
    // Paddock1 is listed with a price and has not been bought, so it counts as not owned. A stand
    // that the list does not contain counts as owned.
    for (const char* id : {"Paddock2", "Paddock1"}) {
        auto p = std::make_shared<ModPartData>();
        p->id = id;
        p->partType = T::Stand;
        p->price = 2500;
        daftar->items.push_back(p);
    }
    db->Daftarkan(daftar);
    GameDatabaseManager::Instance = db;
    EXPECT_FALSE(ZupAturPaddock::SudahDibeli(T::Stand, "Paddock1", "UJI"));
    EXPECT_TRUE(ZupAturPaddock::SudahDibeli(T::Stand, "Paddock9", "UJI")) << "a stand the list lacks";
    buka();
    EXPECT_TRUE(paddock->BelumDibeli());
    paddock->PilihTab(ZupAturPaddock::J_MAJU, false);
    // One step forward is 0.005. The setting is stored even for an unpaid stand, so it is there
    // after the purchase.
    paddock->Langkah(1);
    paddock->KlikSimpan();
    EXPECT_EQ(simpanan("PADDOCKSET_UJI_Paddock1"), "1|0|0.005|0|0|1|0|-|1");
    EXPECT_EQ(cloud, 0) << "not owned: stored, no cloud";

    GameDatabaseManager::PurchaseItem("Paddock1", "UJI");
    buka();
    // No tab is picked this time: the bar reopens on the forward tab and on the stored 0.005, so
    // one step gives 0.01. The stand is bought now, and this save is the first to mark the cloud.
    paddock->Langkah(1);
    paddock->KlikSimpan();
    EXPECT_EQ(simpanan("PADDOCKSET_UJI_Paddock1"), "1|0|0.01|0|0|1|0|-|1");
    EXPECT_EQ(cloud, 1);
    GameDatabaseManager::Instance.reset();
}

// ------------------------------------------------------------------ the underbone

TEST_F(AdjusterPanel, AnUnderbonePartWithoutAShownRendererOnlyShowsTheMessage) {
    Motor m("UJI");
    m.slot(T::Breket_UnderBone, "TanpaBreket_UnderBone");
    GameObject* tuas = m.slot(T::Persneling, "PERSNELING_UJI", true);
    // The lever is in its slot and has a renderer, but a disabled one, so nothing of it is
    // visible. That counts as not fitted, just like the bracket without a renderer.
    tuas->getComponent<MeshRenderer>()->enabled = false;
    pamer(m);
    pilih(T::Breket_UnderBone);
    ub->Buka();
    EXPECT_FALSE(ub->Terbuka());
    EXPECT_EQ(pesan(), "Pasang breket dulu, baru bisa diatur.");
    pilih(T::Persneling);
    ub->Buka();
    EXPECT_EQ(pesan(), "Pasang persneling dulu, baru bisa diatur.");
}

TEST_F(AdjusterPanel, AMirroredPairSpreadsAndCentresASingleGearLeverShifts) {
    Motor m("UJI");
    GameObject* u = m.slot(T::Under_Bone, "UB_UJI", true);
    ModSlot* s = m.mm->SlotDari(T::Under_Bone);
    // A pair takes the slot's flag and a link that names the source part and its mirror image. The
    // slot pointer is used up before the next slot() call, which appends to modSlots and could
    // move the entry.
    s->mirrorKiriKanan = true;
    auto* link = m.root->addComponent<MirrorPartLink>();
    link->MirrorPart = GameObject::create("UB_UJI_Cermin", &m.root->transform());
    link->Sumber = u;
    s->mirrorLink = link;
    m.slot(T::Persneling, "PERSNELING_UJI", true);
    pamer(m);
    pilih(T::Under_Bone);
    ub->Buka();
    ASSERT_TRUE(ub->Terbuka());
    EXPECT_EQ(teks(ub->Judul()), "Under Bone");
    // Reads the tabs in the order of the row's children, which is the order on screen and not that
    // of the Tabs() indices. Hidden tabs are left out.
    Transform& barisTab = ub->Tabs()[0].go->transform().parent()->transform();
    std::vector<std::string> urut;
    for (size_t i = 0; i < barisTab.childCount(); ++i)
        if (GameObject& g = barisTab.getChild(i)->gameObject(); g.activeSelf() && g.name().starts_with("Tab_"))
            urut.push_back(teks(g.transform().find("Teks")->gameObject().getComponent<Text>()));
    EXPECT_EQ(urut, (std::vector<std::string>{"Lebar", "Tengah", "Naik", "Maju", "Putar", "Miring", "Belok", "Ukuran"}));
    // Leaves the centre tab as the last one chosen. The single gear lever has no such tab, so its
    // bar has to fall back to the first one instead of opening on a hidden tab.
    ub->PilihTab(ZupAturUnderBone::J_TENGAH, true);
    ub->KlikBatal();

    pilih(T::Persneling);
    ub->Buka();
    EXPECT_EQ(ub->TabAktif(), ZupAturUnderBone::J_KELUAR) << "no centre for a single part";
    // The same first tab is called Lebar for a pair, where it spreads both sides, and Samping for
    // a single part, which it shifts sideways.
    EXPECT_EQ(teks(ub->Tabs()[0].teks.get()), "Samping");
    EXPECT_FALSE(ub->Tabs()[ZupAturUnderBone::J_TENGAH].go->activeSelf());
    EXPECT_FALSE(ub->TombolBody()->activeSelf()) << "never on the gear lever";
    struct Kasus {
        int tab;
        float dari;
        int arah;
        const char* baca;
    };
    // The size is at its upper end at 150 %, so the step up has no effect. One step in height is 2
    // mm. The last row takes no step and sets a value too small for the readout.
    const Kasus kasus[] = {{ZupAturUnderBone::J_UKURAN, 1.5f, 1, "150%"},
                           {ZupAturUnderBone::J_NAIK, 0, -1, "-2.0 mm"},
                           {ZupAturUnderBone::J_KELUAR, 0.00004f, 0, "0 mm"}};
    for (const auto& k : kasus) {
        ub->PilihTab(k.tab, false);
        slider(ub)->setValue(k.dari);
        if (k.arah) ub->Langkah(k.arah);
        EXPECT_EQ(teks(ub->Readout()), k.baca);
    }
    EXPECT_FLOAT_EQ(ub->Isi().skala, 1.5f);
    ub->KlikSimpan();
    // The values set on the three tabs are saved together in one record. The shift of 0.00004 is
    // kept in full although the bar showed 0 mm.
    EXPECT_EQ(simpanan("UBSET_UJI_P"), "1|0.00004|-0.002|0|0|0|0|1.5|0") << "the readout rounds, the record does not";
}

TEST_F(AdjusterPanel, TheBodyButtonsChangeOutlivesCancel) {
    Motor m("UJI");
    m.slot(T::Under_Bone, "UB_UJI", true);
    pamer(m);
    std::vector<std::string> tersembunyi;
    // The hooks stand in for the bike's body: one names the parts in the way, one tells whether
    // they are hidden and one hides or shows them. The last two share the local list by reference.
    ZupAturUnderBone::body.penghalang = [](MotorModManager&) { return std::vector<std::string>{"Sayap"}; };
    ZupAturUnderBone::body.semuaTersembunyi = [&](MotorModManager&, const std::vector<std::string>& ids) {
        // An empty list means that nothing is hidden, so the button starts with the label TAMPIL.
        return !tersembunyi.empty() && tersembunyi == ids;
    };
    ZupAturUnderBone::body.aturBody = [&](MotorModManager&, const std::vector<std::string>& ids, bool sembunyi) {
        tersembunyi = sembunyi ? ids : std::vector<std::string>{};
        return true;
    };
    pilih(T::Under_Bone);
    ub->Buka();
    ASSERT_TRUE(ub->TombolBody()->activeSelf());
    EXPECT_EQ(teks(ub->TeksBody()), "BODY: TAMPIL");
    ub->KlikBody();
    EXPECT_EQ(teks(ub->TeksBody()), "BODY: SEMBUNYI");
    // Unlike the bushing bar's arm, the body is not part of the preview: it was changed when the
    // button was pressed, and cancel leaves it hidden.
    ub->KlikBatal();
    EXPECT_EQ(tersembunyi, std::vector<std::string>{"Sayap"});
}

}  // namespace
}  // namespace zup::game::test
