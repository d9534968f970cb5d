// The seat editor on the modification menu and the panel frame it is built on: installing, the
// chip button, opening and closing, the slider rows and their value texts, the models, the seat
// list and the skin's picture button.
#include <gtest/gtest.h>

#include "../../support/GameTestRoot.h"
#include "SeatMeshes.h"
#include "game/catalogue/MotorModManager.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/garage/controller/GarageManager.h"
#include "game/paint/GarageLiveryManager.h"
#include "game/paint/LiveryPart.h"
#include "game/seat/JokPapas.h"
#include "game/seat/JokPapasKatalog.h"
#include "game/seat/JokPapasLantai.h"
#include "game/seat/JokPapasModel.h"
#include "game/seat/JokPapasSimpan.h"
#include "game/seat/SumberJok.h"
#include "game/seat/ZupJokPapasUI.h"
#include "platform/anim/MeshAsset.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/fs/Files.h"
#include "platform/gallery/Gallery.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using T = MotorPartType;
using K = KerangkaPanel;

namespace {

// Fixture for the seat panel tests: one menu with the panel installed, one bike "UJI" on show, and
// a counter in place of the cloud save. Most of what it sets up is static (hooks, caches, the
// Instance pointers), so SetUp clears it before building anything and TearDown clears it again.
// Tests drive the panel through its public click methods and then read the record, the bike's seat
// component or the note text.
class PanelJokTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::startGameTest("seat-panel");
        // These caches and hooks are static and outlive a test, so they are emptied before the
        // menu and bike are built. A seat source or model list left by the previous test would
        // otherwise be used here.
        Resources::reset();
        SumberJok::LupakanCache();
        JokPapasLantai::LupakanCache();
        JokPapasKatalog::Lupakan();
        JokPapasKait::reset();
        JokPapasModel::Lupakan();
        KerangkaKait::shared() = {};
        test::playEmptyScene();
        // Seats and models saved by an earlier test lie in the data folder; without this removal a
        // test would start from a stored seat instead of the standard one.
        for (const auto& p : Files::listFiles(AppFolders::shared().folderPath(AppFolder::Data), "*")) Files::remove(p);
        ui = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        mm = motor("UJI");
        GameObject* garasi = GameObject::create("Garasi");
        // The garage object is switched off before GarageManager is added, and Instance and the
        // current bike are then set by hand.
        garasi->setActive(false);
        garasi->addComponent<GarageManager>();
        garasi->getComponent<GarageManager>()->currentActiveMotor = mm;
        GarageManager::Instance = garasi->getComponent<GarageManager>();
        // The bike is looked up at each call, not captured, so a test that replaces
        // currentActiveMotor changes what the menu sees from then on. Without a garage the answer
        // is null.
        ZupModifUI::motorSaatIni = [] {
            return GarageManager::Instance ? GarageManager::Instance->currentActiveMotor.get() : nullptr;
        };
        // Installing comes after the menu exists, and the panel is then fetched from the menu's
        // own object, since that is where the component is put.
        ZupJokPapasUI::PasangDi();
        panel = ui->gameObject().getComponent<ZupJokPapasUI>();
        // Has to follow the clearing of KerangkaKait above, which would drop it. The lambda holds
        // the fixture's pointer, so TearDown must clear the hook before the fixture is gone.
        KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
    }
    // Several static hooks capture the fixture or objects of its scene, so each is emptied here;
    // one left in place would be called with a dead pointer by the next test.
    void TearDown() override {
        FrameLoop::reset();
        ZupModifUI::motorSaatIni = nullptr;
        ZupModifUI::ChipJokTanpaSlot.reset();
        GarageManager::Instance.reset();
        GarageLiveryManager::motorDiLayar = nullptr;
        KerangkaKait::shared() = {};
        // One test turns the feature off; without this line no later test in the same run would
        // get a panel.
        ZupJokPapasUI::FITUR_AKTIF = true;
        Resources::reset();
        SumberJok::LupakanCache();
        JokPapasModel::Lupakan();
    }

    /// A bike with a shapeable seat in its seat slot, a handlebar slot, and its seat component.
    MotorModManager* motor(const std::string& id) {
        GameObject* root = GameObject::create("Motor" + id);
        auto* m = root->addComponent<MotorModManager>();
        m->motorIDString = id;
        // The order matters: the seat slot must be first, because the seat mesh below is hung on
        // modSlots[0].
        for (T t : {T::JokBeat, T::Stang}) {
            ModSlot s;
            s.slotName = std::string(NamaTipe(t));
            s.partType = t;
            s.mountPoint = &GameObject::create("Mount", &root->transform())->transform();
            // The standard part's ID is the type name plus "_STD". The seat slot thus gets
            // "JokBeat_STD", the idJok under which the tests save and load their records.
            s.defaultPartID = s.slotName + "_STD";
            s.currentObject = GameObject::create(s.defaultPartID, s.mountPoint.get());
            s.currentPartID = s.defaultPartID;
            // The slot is moved into the list and is not to be read afterwards; later code goes
            // through m->modSlots.
            m->modSlots.push_back(std::move(s));
        }
        GameObject* go = GameObject::create("Jok", &m->modSlots[0].currentObject->transform());
        auto mesh = test::awan(0.6f, "Awan" + id);
        go->addComponent<MeshFilter>()->sharedMesh = mesh;
        auto* r = go->addComponent<MeshRenderer>();
        auto mat = std::make_shared<Material>();
        mat->setMainTexture(std::make_shared<Texture2D>(2, 2));
        r->setSharedMaterial(mat);
        go->addComponent<LiveryPart>()->type = LiveryType::Jok;
        // The source asset is registered under the key SumberJok computes from the very mesh the
        // seat wears, and before JokPapas is added and refreshed. It holds its own copy of the
        // mesh, so changes to the worn one do not touch it.
        Resources::add("JokPapas/" + SumberJok::KunciMesh(mesh.get()), std::make_shared<MeshAsset>(std::make_shared<Mesh>(*mesh)));
        root->addComponent<JokPapas>()->Segarkan();
        return m;
    }

    // Reads the seat of the fixture's bike, even while the garage shows another one; the test that
    // swaps bikes depends on this.
    JokPapas* jp() { return mm->getComponent<JokPapas>(); }

    /// The menu open on the seat rail with the seat chip picked.
    void bukaMenuJok() {
        // The menu must be open before a rail is picked, and the rail before its chip. The seat
        // rail is found by its label, so the helper does not depend on the position of the rails.
        ui->Buka();
        for (int r = 0; r < static_cast<int>(ui->railMotor.size()); ++r)
            if (ui->railMotor[static_cast<size_t>(r)].label == "Jok") ui->PilihRail(r);
        ui->PilihChip(0);
    }

    // With the default step, 5 frames make 0.25 s, just over the 0.2 s between two checks of the
    // chip button.
    void frame(int n = 1, float dt = 0.05f) { FrameLoop::runFrames(n, dt); }

    ZupModifUI* ui = nullptr;
    MotorModManager* mm = nullptr;
    ZupJokPapasUI* panel = nullptr;
    int cloud = 0;
};

// For checks of the wording alone: the neutral flag is thrown away.
std::string nilaiTeks(int n, float v) {
    bool netral = false;
    return ZupJokPapasUI::TeksNilai(n, v, netral);
}

}  // namespace

// ------------------------------------------------------------------ the frame

TEST_F(PanelJokTest, OneComponentPerMenuAndOneSubscriptionHoweverOftenItInstalls) {
    ASSERT_TRUE(panel);
    // The count is taken after SetUp, which installs directly and not through PasangOtomatis. Two
    // calls below may add one listener between them, not two.
    const size_t awal = SceneManager::sceneLoaded().count();
    ZupJokPapasUI::PasangOtomatis();
    ZupJokPapasUI::PasangOtomatis();
    EXPECT_EQ(SceneManager::sceneLoaded().count(), awal + 1);
    test::playEmptyScene("Garasi2");  // a second garage load: the menu there gets one too
    GameObject* lagi = GameObject::create("ZupModifUI2");
    // This menu stays inactive, so the search below passes true to include inactive objects. The
    // event is raised by hand twice, and the second round must find the component already there.
    lagi->setActive(false);
    auto* ui2 = lagi->addComponent<ZupModifUI>();
    SceneManager::sceneLoaded()(SceneManager::activeScene(), LoadSceneMode::Single);
    SceneManager::sceneLoaded()(SceneManager::activeScene(), LoadSceneMode::Single);
    EXPECT_EQ(ui2->gameObject().getComponentsInChildren<ZupJokPapasUI>(true).size(), 1u);

    ZupJokPapasUI::FITUR_AKTIF = false;
    GameObject* mati = GameObject::create("ZupModifUI3");
    mati->setActive(false);
    auto* ui3 = mati->addComponent<ZupModifUI>();
    // Instance points at a fresh menu without a panel, so PasangDi does have a place to install.
    // Only the switched-off feature can keep the component away.
    ZupModifUI::Instance = ui3;
    ZupJokPapasUI::PasangDi();
    EXPECT_FALSE(ui3->gameObject().getComponent<ZupJokPapasUI>());
}

TEST_F(PanelJokTest, TheToolVariantAnswersForItsTypeWhileOnAndLeavesWithItsHandle) {
    bool aktif = true;
    int dibuka = 0;
    const size_t awal = ZupModifUI::AlatKananKhusus.size();
    auto h = K::DaftarAlat(T::BungkusLakban, aktif, [&] { ++dibuka; });
    // The entry is a function from part type to action: an empty result means the tool does not
    // serve that type, a filled one is what the button runs. The reference points into the list,
    // so it must not be used once LepasAlat has removed the entry.
    auto& f = ZupModifUI::AlatKananKhusus.back();
    EXPECT_FALSE(f(T::Stang));
    ASSERT_TRUE(f(T::BungkusLakban));
    f(T::BungkusLakban)();
    EXPECT_EQ(dibuka, 1);
    // Only the local variable changes, yet the registered function answers differently: the switch
    // is read at each question. The variable therefore has to live as long as the registration.
    aktif = false;
    EXPECT_FALSE(f(T::BungkusLakban)) << "switched off: no tool";
    K::LepasAlat(h);
    EXPECT_EQ(ZupModifUI::AlatKananKhusus.size(), awal);
}

TEST_F(PanelJokTest, WidthSteppingSearchAndStyleFallbacks) {
    // A parent 1000 wide leaves 968, that is 32 less. 2000 would leave 1968 and is capped at 1400,
    // and a zero or negative width falls back to 1400 as well.
    struct {
        float induk, lebar;
    } kasus[] = {{1000, 968}, {0, 1400}, {2000, 1400}, {-10, 1400}};
    for (const auto& k : kasus) EXPECT_FLOAT_EQ(K::LebarBuka(k.induk), k.lebar) << k.induk;
    RectTransform* induk = RectTransform::create("Induk");
    induk->setSizeDelta({1000, 500});
    RectTransform* p = K::Obj("Panel", &induk->transform());
    K::AturLebar(*p);
    EXPECT_FLOAT_EQ(p->sizeDelta().x, 968);
    EXPECT_EQ(p->gameObject().layer(), induk->gameObject().layer());
    EXPECT_EQ(K::Obj("Lepas", nullptr)->gameObject().layer(), K::LAYER_UI);

    // "+" at the top leaves the value and raises nothing; a step inside raises one change.
    GayaPanel g;
    Slider* s = K::SliderPolos(g, induk->transform());
    s->setMinValue(0);
    s->setMaxValue(1);
    // Set without notifying, and before the listener is added, so that the count below holds only
    // changes made by Langkah.
    s->setValueWithoutNotify(1);
    int berubah = 0;
    s->onValueChanged().addListener([&](float) { ++berubah; });
    K::Langkah(s, 0.1f, +1);
    EXPECT_FLOAT_EQ(s->value(), 1);
    EXPECT_EQ(berubah, 0);
    K::Langkah(s, 0.25f, -1);
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    EXPECT_EQ(berubah, 1);
    // The source slider has a listener at this point, so a count of 0 on the copy shows that
    // listeners are dropped and not that there were none to copy.
    Slider* salinan = K::SalinSlider(*s, induk->transform());
    ASSERT_TRUE(salinan);
    EXPECT_EQ(salinan->gameObject().name(), "Slider");
    EXPECT_EQ(salinan->onValueChanged().listenerCount(), 0) << "no listener of the template survives";

    // Depth first, the node itself first, each child searched whole before the next.
    RectTransform* a = K::Obj("A", &induk->transform());
    K::Obj("X", &K::Obj("A1", &a->transform())->transform());
    // This X is nearer to the root than the one under A1. A search level by level would return it
    // first; the depth-first one goes through A and A1 before it gets here.
    RectTransform* x2 = K::Obj("X", &induk->transform());
    EXPECT_EQ(K::CariNama(&induk->transform(), "Induk"), &induk->transform());
    EXPECT_NE(K::CariNama(&induk->transform(), "X"), &x2->transform());
    EXPECT_EQ(K::CariNama(&induk->transform(), "X")->parent()->gameObject().name(), "A1");
    EXPECT_FALSE(K::CariNama(nullptr, "X"));

    // Without the placement editor's panel: the menu's name font, no sprite, no slider template.
    GayaPanel gaya;
    K::SiapkanGaya(gaya, *ui, true);
    EXPECT_TRUE(gaya.gayaSiap);
    EXPECT_FALSE(gaya.tplSlider);
    EXPECT_FALSE(gaya.spKotak);
    EXPECT_EQ(gaya.font, ui->txtNamaMotor->font() ? ui->txtNamaMotor->font() : Font::defaultFont());
    // 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 3.5 gives 4. Rounding halves up would give 1 and 3
    // for the first and third.
    for (int v : {0, 1, 2, 3}) EXPECT_EQ(K::Bulat(static_cast<float>(v) + 0.5f), (v % 2 == 0) ? v : v + 1) << "halves to even";
}

// ------------------------------------------------------------------ chip button, opening, closing

TEST_F(PanelJokTest, TheChipButtonFollowsTheSeatChipWithinAFifthOfASecond) {
    bukaMenuJok();
    frame(5);
    ASSERT_TRUE(panel->Pil());
    EXPECT_TRUE(panel->Pil()->activeSelf());
    EXPECT_EQ(panel->Pil()->name(), "ZUP_JokPapas_Tombol");
    EXPECT_EQ(RectTransform::of(*panel->Pil()).sizeDelta(), Vector2(190, 60));
    // Another item chip of the same bike.
    for (int r = 0; r < static_cast<int>(ui->railMotor.size()); ++r)
        if (ui->railMotor[static_cast<size_t>(r)].label == "Aksesoris") ui->PilihRail(r);
    // The asserts after this pick make sure a chip is really active and is the handlebar's.
    // Otherwise the button could be hidden merely because nothing was picked.
    ui->PilihChip(0);
    MotorPartType t;
    ASSERT_TRUE(ui->ChipBarangAktif(t));
    ASSERT_EQ(t, T::Stang);
    // 11 frames of 0.02 s make 0.22 s: one check interval of 0.2 s plus a frame.
    frame(11, 0.02f);
    EXPECT_FALSE(panel->Pil()->activeSelf()) << "hidden at the next check, 0.2 s (and a frame) on at most";
    // The chip button opens on the last tab; the "Jok" tool always on MODEL.
    bukaMenuJok();
    frame(5);
    panel->Buka();
    ASSERT_TRUE(panel->TerBuka());
    EXPECT_EQ(panel->TabAktif(), ZupJokPapasUI::T_MODEL) << "MODEL the first time";
    EXPECT_FALSE(panel->TabTampil(ZupJokPapasUI::T_JOK));
    EXPECT_TRUE(panel->TabTampil(ZupJokPapasUI::T_POSISI));
    EXPECT_FALSE(ui->main->activeSelf());
    // The tab is changed and the panel cancelled, so reopening on POSISI shows that the last tab
    // outlives a cancel, although the seat values do not.
    panel->PilihTab(ZupJokPapasUI::T_POSISI, false);
    panel->KlikBatal();
    EXPECT_TRUE(ui->main->activeSelf());
    panel->Buka();
    EXPECT_EQ(panel->TabAktif(), ZupJokPapasUI::T_POSISI);
    panel->KlikBatal();
    ASSERT_TRUE(ZupModifUI::ChipJokTanpaSlot);
    EXPECT_EQ(ZupModifUI::ChipJokTanpaSlot->label, "Jok");
    ZupModifUI::ChipJokTanpaSlot->onBuka.invoke();
    EXPECT_TRUE(panel->TerBuka());
    EXPECT_EQ(panel->TabAktif(), ZupJokPapasUI::T_MODEL);
}

TEST_F(PanelJokTest, SaveStoresAndMarksTheCloudWhileEveryOtherEndPutsTheStoredSeatBack) {
    // The stored seat differs from the standard in papasDepan only. A restore must bring back 0.3,
    // which tells it apart from a plain reset to zeros, while posMaju must return to 0.
    JokPapasSetelan tersimpan;
    tersimpan.idJok = "JokBeat_STD";
    tersimpan.papasDepan = 0.3f;
    ASSERT_TRUE(JokPapasSimpan::Simpan("UJI", tersimpan));
    jp()->Segarkan();
    // One full edit from a closed panel: open, move the first position slider, and see 0.8 on the
    // bike before anything is saved. It runs anew before each way of ending, so every end has a
    // change to undo or keep.
    auto ubah = [&] {
        bukaMenuJok();
        panel->BukaDariChip();
        panel->PilihTab(ZupJokPapasUI::T_POSISI, false);
        panel->DaftarBaris()[0].slider->setValue(0.8f);  // "Maju-mundur"
        EXPECT_FLOAT_EQ(jp()->SetelanAktif()->posMaju, 0.8f) << "previewed at once";
    };
    // Checked on the bike itself: the panel is closed, the stored values are back and the seat has
    // left its editing state.
    auto kembali = [&](const char* cara) {
        EXPECT_FALSE(panel->TerBuka()) << cara;
        ASSERT_TRUE(jp()->SetelanAktif()) << cara;
        EXPECT_FLOAT_EQ(jp()->SetelanAktif()->posMaju, 0) << cara;
        EXPECT_FLOAT_EQ(jp()->SetelanAktif()->papasDepan, 0.3f) << cara;
        EXPECT_FALSE(jp()->SedangSunting()) << cara;
    };
    ubah();
    panel->KlikBatal();
    kembali("BATAL");
    ubah();
    ui->Tutup();
    // Closing the menu does not go through the panel's own buttons; the check is made after a
    // frame has run, and the same holds for the change of bike below.
    frame();
    kembali("the menu closed");
    ubah();
    MotorModManager* lain = motor("LAIN");
    // The garage now shows the other bike, but the edited seat belongs to the first one, so that
    // is where the stored values must return.
    GarageManager::Instance->currentActiveMotor = lain;
    frame();
    kembali("another bike on show");
    // The first bike is put back on show for the save below. Up to here three edits have ended
    // without saving, so the cloud counter is still 0.
    GarageManager::Instance->currentActiveMotor = mm;
    EXPECT_EQ(cloud, 0);

    ubah();
    panel->KlikSimpan();
    EXPECT_FALSE(panel->TerBuka());
    EXPECT_EQ(cloud, 1);
    // Loaded from the store, not read from the panel: the changed value and the untouched 0.3 must
    // both be in the saved record.
    auto baca = JokPapasSimpan::Muat("UJI", "JokBeat_STD");
    ASSERT_TRUE(baca);
    EXPECT_FLOAT_EQ(baca->posMaju, 0.8f);
    EXPECT_FLOAT_EQ(baca->papasDepan, 0.3f);
}

// ------------------------------------------------------------------ rows and values

TEST_F(PanelJokTest, TheSeatRowsShowTheirPartsControlsAndStandarResetsOnlyThem) {
    bukaMenuJok();
    panel->BukaDariChip();
    panel->PilihTab(ZupJokPapasUI::T_BENTUK, false);
    panel->PilihBagian(2);
    std::vector<std::string> label;
    for (const auto& b : panel->DaftarBaris())
        if (b.field >= 0) label.push_back(b.nama->text());
    EXPECT_EQ(label, (std::vector<std::string>{"Papas dudukan", "Lebar", "Cekung dudukan"}));
    EXPECT_EQ(panel->TeksCatatan(), "Tempat duduk pengendara. Papas = busa dipangkas.");
    // The three fields of this part get values, then one field of another part and one of the
    // position. STANDAR is pressed with this part open again, so the last two must survive it.
    for (int i = 0; i < 3; ++i) panel->DaftarBaris()[static_cast<size_t>(i)].slider->setValue(0.5f);
    panel->PilihBagian(0);
    panel->DaftarBaris()[0].slider->setValue(0.4f);  // "Tebal busa"
    panel->PilihTab(ZupJokPapasUI::T_POSISI, false);
    panel->DaftarBaris()[0].slider->setValue(0.2f);
    panel->PilihTab(ZupJokPapasUI::T_BENTUK, false);
    panel->PilihBagian(2);
    panel->KlikStandar();
    const JokPapasSetelan& s = *panel->Setelan();
    EXPECT_EQ(s.papasDepan, 0);
    EXPECT_EQ(s.lebarDudukan, 0);
    EXPECT_EQ(s.cekung, 0);
    EXPECT_FLOAT_EQ(s.tebal, 0.4f) << "another part keeps its value";
    EXPECT_FLOAT_EQ(s.posMaju, 0.2f);
    // On this tab STANDAR reaches further than on BENTUK: the foam thickness of another part goes
    // back to 0 too, yet the position stays at 0.2.
    panel->PilihTab(ZupJokPapasUI::T_MODEL, false);
    panel->KlikStandar();
    EXPECT_EQ(panel->Setelan()->tebal, 0) << "STANDAR on MODEL resets the whole shape";
    EXPECT_FLOAT_EQ(panel->Setelan()->posMaju, 0.2f);
}

TEST_F(PanelJokTest, ValueTextsRoundHalfToEvenAndNameTheirDirection) {
    // The flag follows the rounded value, not the raw one: 0.5 degrees on field 14 rounds to 0 and
    // reads "lurus", and -0.005 on field 33 is half a percent and reads "standar". 0.125 on field
    // 32 is 12.5 and becomes 12. For field 0 the sign picks the word: positive is "papas",
    // negative "tebal". Number 99 gets plain degrees.
    struct {
        int n;
        float v;
        const char* teks;
        bool netral;
    } kasus[] = {
        {0, 0.6f, "papas 60", false},   {0, -0.25f, "tebal 25", false}, {0, 0, "standar", true},
        {6, 0.5f, "50%", false},        {10, 0.12f, "+12", false},      {10, -0.07f, "-7", false},
        {10, 0, "tengah", true},        {12, 1, "100%", true},          {13, 0.5f, "50%", false},
        {14, 45.4f, "45°", false},      {14, 0, "lurus", true},         {14, 0.5f, "lurus", true},
        {32, 0.125f, "depan naik 12", false}, {33, -0.005f, "standar", true}, {99, 3, "3°", false},
    };
    for (const auto& k : kasus) {
        // Starts as the opposite of the expected flag, so a case passes only if TeksNilai writes
        // it.
        bool netral = !k.netral;
        EXPECT_EQ(ZupJokPapasUI::TeksNilai(k.n, k.v, netral), k.teks) << k.n << " " << k.v;
        EXPECT_EQ(netral, k.netral) << k.n << " " << k.v;
    }
    // The row paints a neutral value in the dimmed colour, a changed one in the accent.
    bukaMenuJok();
    panel->BukaDariChip();
    panel->KlikJenisKulit(1);
    panel->PilihTab(ZupJokPapasUI::T_GAMBAR, false);
    const auto& b = panel->DaftarBaris()[2];
    // The tabs share the same row objects, so an index means a different field on each tab. The
    // assert stops the test if the third row is not the picture width.
    ASSERT_EQ(b.field, ZupJokPapasUI::F_SKALA_U);
    EXPECT_EQ(b.nilai->text(), "100%");
    EXPECT_EQ(b.nilai->color(), K::SubH());
    b.slider->setValue(1.5f);
    EXPECT_EQ(b.nilai->text(), "150%");
    EXPECT_EQ(b.nilai->color(), K::EmasH());
    EXPECT_EQ(nilaiTeks(0, 1), "papas 100");
}

TEST_F(PanelJokTest, AValueRaisedWhileTheRowsFillNeverReachesTheRecord) {
    bukaMenuJok();
    panel->BukaDariChip();
    panel->KlikJenisKulit(1);
    panel->PilihTab(ZupJokPapasUI::T_GAMBAR, false);
    panel->DaftarBaris()[2].slider->setValue(2);  // "Lebar gambar" at its top
    // Row 2 becomes "Kiri-kanan" (-1..1): narrowing the range clamps the old value and the slider
    // reports it while the rows are being filled.
    panel->PilihTab(ZupJokPapasUI::T_POSISI, false);
    EXPECT_EQ(panel->DaftarBaris()[2].field, 31);
    // Clamping 2 into -1..1 makes the slider report 1. Had that report been taken as user input,
    // posSamping would now be 1, and the seat would have moved merely by switching tabs.
    EXPECT_EQ(panel->Setelan()->posSamping, 0);
    EXPECT_FLOAT_EQ(panel->DaftarBaris()[2].slider->value(), 0);
    EXPECT_FLOAT_EQ(panel->Setelan()->skalaU, 2);
}

// ------------------------------------------------------------------ models, seats, skin

TEST_F(PanelJokTest, ModelsAreMarkedKeptAndDeletedWithASecondPress) {
    JokPapasSetelan papas;
    papas.idJok = "JokBeat_STD";
    JokPapasModel::Isi(1, &papas);  // "Papas"
    // The position is changed after the model filled the record. Papas is still marked on opening,
    // so the position does not count when a record is compared with the models.
    papas.posNaik = 0.5f;
    ASSERT_TRUE(JokPapasSimpan::Simpan("UJI", papas));
    jp()->Segarkan();
    bukaMenuJok();
    panel->BukaDariChip();
    EXPECT_EQ(panel->ModelPilih(), 1) << "Papas marked on opening";
    panel->PilihTab(ZupJokPapasUI::T_BENTUK, false);
    panel->PilihBagian(2);
    panel->DaftarBaris()[1].slider->setValue(0.7f);
    EXPECT_EQ(panel->ModelPilih(), 1) << "kept while nothing matches";
    panel->KlikModel(3);  // "Roadrace"
    EXPECT_EQ(panel->ModelPilih(), 3);
    EXPECT_FLOAT_EQ(panel->Setelan()->papasDepan, 0.55f);
    EXPECT_FLOAT_EQ(panel->Setelan()->posNaik, 0.5f) << "a model keeps the position";

    // The first press only arms the deletion. Overwriting disarms it, so the next press arms it
    // again and the count is still n; only the press directly after that removes the model and
    // leaves n - 1.
    const size_t n = JokPapasModel::Daftar().size();
    panel->KlikModelHapus();
    EXPECT_TRUE(panel->HapusSiap());
    EXPECT_EQ(panel->TeksCatatan(), "Tekan HAPUS sekali lagi untuk menghapus model ini.");
    panel->KlikModelTimpa();
    EXPECT_FALSE(panel->HapusSiap()) << "another action cancels";
    panel->KlikModelHapus();
    EXPECT_EQ(JokPapasModel::Daftar().size(), n);
    panel->KlikModelHapus();
    EXPECT_EQ(JokPapasModel::Daftar().size(), n - 1);
    EXPECT_EQ(panel->ModelPilih(), -1);
    EXPECT_EQ(panel->TeksCatatan(), "Model dihapus.");
    panel->KlikModelNama();
    EXPECT_EQ(panel->TeksCatatan(), "Pilih satu model dulu.");

    // A new model named with blanks only is "Jok"; the field takes at most 14 characters.
    panel->KlikModelBaru();
    const int baru = panel->ModelPilih();
    // The deletion left n - 1 models, with n - 2 as the last index. The new one is appended at n -
    // 1 and is picked at once, which the renaming below needs.
    ASSERT_EQ(baru, static_cast<int>(n - 1));
    panel->KlikModelNama();
    ASSERT_TRUE(panel->PopupNama());
    EXPECT_TRUE(panel->PopupNama()->activeSelf());
    EXPECT_EQ(panel->PopupNama()->name(), "ZUP_JokPapas_Nama");
    EXPECT_EQ(panel->IsianNama()->characterLimit(), 14);
    panel->IsianNama()->setText("    ");
    panel->KlikNamaOke();
    EXPECT_FALSE(panel->PopupNama()->activeSelf());
    EXPECT_EQ(JokPapasModel::Daftar()[static_cast<size_t>(baru)].nama, "Jok");
    // A full list adds nothing.
    while (JokPapasModel::Daftar().size() < static_cast<size_t>(JokPapasModel::BATAS)) panel->KlikModelBaru();
    panel->KlikModelBaru();
    EXPECT_EQ(JokPapasModel::Daftar().size(), static_cast<size_t>(JokPapasModel::BATAS));
    EXPECT_EQ(panel->TeksCatatan(), "Daftar model penuh. Hapus satu model dulu.");
}

TEST_F(PanelJokTest, TheSeatListStartsWithBawaanAndPasangGambarTurnsToThePictureFirst) {
    // An existing but empty folder as content root gives a catalogue without entries. It is set
    // before the panel opens, so the list holds only "Bawaan", whose choice is stored as an empty
    // jokLain.
    const auto kosong = AppFolders::shared().folderPath(AppFolder::Temp) / "tanpa-isi";
    std::filesystem::create_directories(kosong);
    Resources::setContentRoot(kosong.string());
    bukaMenuJok();
    panel->BukaDariChip();
    EXPECT_EQ(panel->LabelJok(), std::vector<std::string>{"Bawaan"}) << "a catalogue without entries";
    panel->KlikJok(0);
    EXPECT_EQ(panel->Setelan()->jokLain, "");

    // Without the livery shop nothing changes but the note.
    panel->PilihTab(ZupJokPapasUI::T_GAMBAR, false);
    panel->KlikPasang();
    EXPECT_EQ(panel->Setelan()->motif, 0);
    EXPECT_EQ(panel->TeksCatatan(), "Menu livery belum siap. Pasang lewat menu LIVERY bagian Jok.");

    // With it, the skin turns to the picture before the picker opens, even when it is cancelled.
    Gallery::shared().settings().pickReply = PickReply::Cancel;
    GarageLiveryManager::motorDiLayar = [this] { return mm; };
    GameObject* toko = GameObject::create("Livery");
    auto* glm = toko->addComponent<GarageLiveryManager>();
    // The shop gets a status text of its own first, so that the test can tell when the panel swaps
    // it for its note and whether the very same object is given back.
    Text* statusSendiri = RectTransform::create("Status")->gameObject().addComponent<Text>();
    glm->statusText = statusSendiri;
    panel->KlikPasang();
    EXPECT_EQ(panel->Setelan()->motif, 5);
    EXPECT_EQ(jp()->SetelanAktif()->motif, 5) << "previewed";
    EXPECT_NE(glm->statusText.get(), statusSendiri) << "the shop reports in the panel's note";
    EXPECT_EQ(panel->DaftarBaris()[0].field, -1) << "the tab is switched by the tab switch only";
    // 20 frames of 0.05 s let one second pass between the cancelled pick and the closing of the
    // panel.
    frame(20);
    panel->KlikBatal();
    EXPECT_EQ(glm->statusText.get(), statusSendiri) << "given back on closing";
}
