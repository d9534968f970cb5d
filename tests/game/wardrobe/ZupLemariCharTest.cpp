#include "WardrobeFixture.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "game/avatar/LiveryPakaianUI.h"
#include "game/catalogue/PartPrefabLoader.h"
#include "game/garage/camera/GarageCamera.h"
#include "game/pillion/BoncenganChar.h"
#include "game/catalogue/ModItemUI.h"
#include "game/catalogue/ZupPanelBaru.h"
#include "game/pose/EkspresiWajah.h"
#include "game/pose/IkonEkspresi.h"
#include "game/shell/AreaBebasUI.h"
#include "game/shell/ShellUi.h"
#include "game/wardrobe/PosturPanelUI.h"
#include "game/wardrobe/WarnaPanelUI.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace zup::game::test {

using T = MotorPartType;
using L = ZupLemariChar;

// The wardrobe laid out under the menu, the menu open in rider mode.
class LemariTest : public WardrobeTest {
protected:
    void SetUp() override {
        WardrobeTest::SetUp();
        modif = ZupModifUI::Instance.get();
        ASSERT_NE(modif, nullptr);
        // These cases run as a scene without the tabbed screen, on the item screen.
        L::LAYAR_TAB = denganTab;
        lemari = L::Pasang(*modif, nullptr);
        L::LAYAR_TAB = true;
        ASSERT_NE(lemari, nullptr);
    }
    void buka() {
        modif->AturModeAvatar(true);
        modif->Buka();
        frames(2);
    }
    void tutup() {
        modif->Tutup();
        frames(2);
    }
    size_t hitung(const std::string& s) const {
        size_t n = 0;
        for (size_t i = log.find(s); i != std::string::npos; i = log.find(s, i + 1)) ++n;
        return n;
    }
    static bool sama(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f; }
    static std::string teksPertamaDi(Button* b) {
        auto t = b ? b->gameObject().getComponentsInChildren<Text>(true) : std::vector<Text*>{};
        return t.empty() ? std::string{} : t.front()->text();
    }
    static float alpha(Transform* t) {
        auto* g = t ? t->gameObject().getComponent<CanvasGroup>() : nullptr;
        return g ? g->alpha() : 1.f;
    }
    // A paid save's price item second among the shipped top colours, where a cap would reach it.
    static std::shared_ptr<ModPartData> sisipkanHarga(const char* id) {
        auto d = std::make_shared<ModPartData>();
        d->id = id;
        d->partType = T::Warna_Baju;
        for (auto& db : GameDatabaseManager::Instance->allDatabases)
            if (db && db->category == T::Warna_Baju) db->items.insert(db->items.begin() + 1, d);
        return d;
    }
    static void buangHarga(const std::shared_ptr<ModPartData>& d) {
        for (auto& db : GameDatabaseManager::Instance->allDatabases)
            if (db) std::erase(db->items, d);
    }

    ZupModifUI* modif = nullptr;
    L* lemari = nullptr;
    bool denganTab = false;
};

TEST_F(LemariTest, ANewPlayerStartsOnTheChooseScreenAndAChosenOneOnTheMenu) {
    struct Kasus {
        const char* badan;  // nullptr: never set
        L::Layar layar;
    };
    const Kasus kasus[] = {{nullptr, L::Layar::Pilih}, {"DEFAULT", L::Layar::Pilih}, {"Cewek", L::Layar::Menu}};
    for (const Kasus& k : kasus) {
        if (k.badan)
            prefs().setString("EQUIPPED_Badan", k.badan);
        else
            prefs().deleteKey("EQUIPPED_Badan");
        buka();
        ASSERT_TRUE(L::Aktif()) << log;
        EXPECT_EQ(lemari->LayarIni(), k.layar) << (k.badan ? k.badan : "unset");
        tutup();
        EXPECT_FALSE(L::Aktif());
    }
    // The menu screen again after leaving from the item screen.
    buka();
    lemari->KeGrup(L::Grup::Pakaian);
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Item);
    tutup();
    buka();
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
    EXPECT_EQ(hitung("[ZupLemariChar] Rujukan kosong"), 0u);  // the builder set every reference
}

TEST_F(LemariTest, AMissingListWarnsOnceAndLeavesTheGaragesOwnMenu) {
    ui->listContainer = nullptr;
    buka();
    EXPECT_FALSE(L::Aktif());
    EXPECT_TRUE(lemari->Rusak());
    tutup();
    buka();
    EXPECT_EQ(hitung("[ZupLemariChar] Daftar barang / objek lemari ga ketemu"), 1u) << log;
    // The menu's own rails and chips stay usable.
    EXPECT_FLOAT_EQ(alpha(modif->chipRow.get()), 1.f);
    modif->PilihKategoriChar(0, 2);
    MotorPartType t{};
    EXPECT_TRUE(modif->ChipBarangAktif(t));
    EXPECT_EQ(t, T::Atasan);
}

TEST_F(LemariTest, LeavingGivesTheScrolledGridItsExactLayoutBack) {
    // A list in a scroll view over a grid, as the garage scenes with a grid lay it out.
    Transform& kanvas = ui->listContainer->parent()->transform();
    for (int kolom : {0, 1, 2}) {
        RectTransform* tray = game::ui::kotak(kanvas, "Baki", {0.1f, 0.2f}, {0.5f, 0.7f});
        tray->setPivot({0.3f, 0.6f});
        RectTransform* gulir = game::ui::kotak(tray->transform(), "Gulir", {0.05f, 0.1f}, {0.9f, 0.8f});
        gulir->setOffsetMin({3, 4});
        auto* scroll = gulir->gameObject().addComponent<ScrollRect>();
        scroll->setHorizontal(true);
        scroll->setVertical(false);
        // Nothing of the scroll view's own moves the content: what is checked is the wardrobe's.
        scroll->setMovementType(ScrollRect::MovementType::Unrestricted);
        scroll->setInertia(false);
        RectTransform* isi = game::ui::kotak(gulir->transform(), "Isi", {0.2f, 0.3f}, {0.7f, 0.9f});
        isi->setAnchoredPosition({7, -9});
        isi->setSizeDelta({11, 333});
        scroll->setContent(isi);
        auto* grid = isi->gameObject().addComponent<GridLayoutGroup>();
        grid->setStartAxis(GridLayoutGroup::Axis::Vertical);
        grid->setConstraint(GridLayoutGroup::Constraint::FixedRowCount);
        grid->setConstraintCount(4);
        grid->setChildAlignment(TextAnchor::LowerRight);
        auto* fit = isi->gameObject().addComponent<ContentSizeFitter>();
        fit->setHorizontalFit(ContentSizeFitter::FitMode::MinSize);
        ui->listContainer = &isi->transform();
        frames(3);  // the scroll view and fitter settle first
        const L::Rt trayAsli = L::Rt::Dari(*tray), gulirAsli = L::Rt::Dari(*gulir), isiAsli = L::Rt::Dari(*isi);
        const Vector2 posAsli = isi->anchoredPosition(), ukuranAsli = isi->sizeDelta();

        lemari->kolomGrid = kolom;
        prefs().setString("EQUIPPED_Badan", "Cowok");
        buka();
        ASSERT_TRUE(L::Aktif()) << log;
        lemari->KeGrup(L::Grup::Pakaian);
        frames(2);
        EXPECT_TRUE(sama(tray->anchorMin(), {1, 0}) && sama(tray->anchorMax(), {1, 1}));
        EXPECT_TRUE(sama(tray->offsetMin(), {-lemari->lebarGrid, 0}));
        EXPECT_TRUE(sama(gulir->offsetMin(), {24, 168}) && sama(gulir->offsetMax(), {-24, -92}));
        EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
        EXPECT_EQ(grid->constraintCount(), kolom < 2 ? 1 : 2) << kolom;
        EXPECT_FALSE(scroll->horizontal());
        EXPECT_TRUE(scroll->vertical());
        // Leaving rider mode from the item screen.
        ui->currentMode = GarageMode::Motor;
        frames(1);
        EXPECT_FALSE(L::Aktif());
        for (auto [rt, asli] : {std::pair{tray, trayAsli}, std::pair{gulir, gulirAsli}, std::pair{isi, isiAsli}}) {
            const L::Rt kini = L::Rt::Dari(*rt);
            EXPECT_TRUE(sama(kini.aMin, asli.aMin) && sama(kini.aMax, asli.aMax) && sama(kini.piv, asli.piv) &&
                        sama(kini.oMin, asli.oMin) && sama(kini.oMax, asli.oMax))
                << rt->gameObject().name();
        }
        EXPECT_TRUE(sama(isi->anchoredPosition(), posAsli));
        EXPECT_TRUE(sama(isi->sizeDelta(), ukuranAsli));
        EXPECT_EQ(grid->startAxis(), GridLayoutGroup::Axis::Vertical);
        EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedRowCount);
        EXPECT_EQ(grid->constraintCount(), 4);
        EXPECT_EQ(grid->childAlignment(), TextAnchor::LowerRight);
        EXPECT_EQ(fit->horizontalFit(), ContentSizeFitter::FitMode::MinSize);
        EXPECT_EQ(fit->verticalFit(), ContentSizeFitter::FitMode::Unconstrained);
        EXPECT_TRUE(scroll->horizontal());
        EXPECT_FALSE(scroll->vertical());
        EXPECT_TRUE(sama(scroll->velocity(), {0, 0}));
        EXPECT_FLOAT_EQ(alpha(&tray->transform()), 1.f);
        EXPECT_FLOAT_EQ(alpha(modif->chipRow.get()), 1.f);
        ui->currentMode = GarageMode::Avatar;
        tutup();
        destroyImmediate(&tray->gameObject());
    }
}

TEST_F(LemariTest, GroupsListTheirCategoriesInOrder) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Rambut);
    EXPECT_EQ(lemari->KategoriGrup(), (std::vector<std::string>{"Rambut", "Warna Rambut"}));
    EXPECT_TRUE(lemari->KolomTampil());
    lemari->KeGrup(L::Grup::Wajah);  // the menu lists the expression after the face
    ASSERT_FALSE(lemari->KategoriGrup().empty());
    EXPECT_EQ(lemari->KategoriGrup().front(), modif->railChar[0].parts.back().label);
    lemari->KeGrup(L::Grup::Tubuh);  // without a tabbed screen the body too has its item screen
    EXPECT_EQ(lemari->KategoriGrup().size(), 1u);
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Item);
    // A colour-box category changes neither the group nor its column.
    lemari->KeGrup(L::Grup::Pakaian);
    frames(2);
    modif->PilihKategoriChar(1, 0);  // Warna_Kulit
    frames(2);
    EXPECT_EQ(lemari->GrupIni(), L::Grup::Pakaian);
    // An item chip of another group moves the column there.
    modif->PilihKategoriChar(0, 9);  // Rambut
    frames(2);
    EXPECT_EQ(lemari->GrupIni(), L::Grup::Rambut);
    tutup();
}

TEST_F(LemariTest, AGroupOfColourBoxTypesOnlyStillListsThem) {
    modif->railChar = {ZupModifUI::RailEntry{"Kulit", nullptr, {}, {}}};
    ZupModifUI::PartEntry e;
    e.type = T::Warna_Kulit;
    e.label = "Warna Kulit";
    modif->railChar[0].parts.push_back(e);
    e.type = T::Badan;
    e.label = "Badan";
    modif->railChar[0].parts.push_back(e);
    prefs().deleteKey("EQUIPPED_Badan");
    buka();
    lemari->KeGrup(L::Grup::Tubuh);
    EXPECT_EQ(lemari->KategoriGrup(), (std::vector<std::string>{"Warna Kulit"}));
    tutup();
    // Without a body category a new player opens on the menu.
    modif->railChar[0].parts.pop_back();
    buka();
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
}

TEST_F(LemariTest, TheCharacterBarWearsOwnedBodiesAndPreviewsOthersWrappingBothWays) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    ASSERT_EQ(lemari->LayarIni(), L::Layar::Menu);
    const std::vector<const ModPartData*> daftar = L::DaftarKarakter();
    ASSERT_EQ(daftar.size(), 3u);  // the passengers' special bodies are not for the rider
    EXPECT_EQ(daftar[2]->id, "PembalapJalanan");
    EXPECT_EQ(lemari->TeksPanah(), "Cowok");
    lemari->GeserKarakter(+1);  // owned: worn at once
    frames(2);
    EXPECT_EQ(AvatarCustomizer::BadanAktifID(), "Cewek");
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
    lemari->GeserKarakter(+1);  // for sale: previewed, the bar offers it
    frames(2);
    EXPECT_EQ(ui->BarangDipilih(), daftar[2]);
    EXPECT_FALSE(L::Dimiliki(daftar[2]));
    EXPECT_EQ(lemari->BadanPilih(), daftar[2]);
    EXPECT_NE(lemari->TeksPanah().find("Pembalap Jalanan  ·  BELI Rp "), std::string::npos) << lemari->TeksPanah();
    lemari->GeserKarakter(+1);  // wraps to the first
    frames(2);
    EXPECT_EQ(kunci("EQUIPPED_Badan"), "Cowok");
    lemari->GeserKarakter(-1);  // and back to the last
    frames(2);
    EXPECT_EQ(lemari->BadanPilih(), daftar[2]);
}

TEST_F(LemariTest, TheChooseScreenMarksItsCardsAndChoosingWritesTheFirstBody) {
    prefs().deleteKey("EQUIPPED_Badan");
    buka();
    ASSERT_EQ(lemari->LayarIni(), L::Layar::Pilih);
    frames(10);
    const auto& kartu = lemari->KartuBadanSemua();
    ASSERT_GE(kartu.size(), 3u);
    EXPECT_EQ(kartu[0].status->text(), "Dipakai");
    EXPECT_EQ(kartu[1].status->text(), "Dimiliki");
    EXPECT_EQ(kartu[2].status->text().rfind("Rp ", 0), 0u);
    kartu[1].b->onClick().invoke();
    frames(2);
    EXPECT_EQ(lemari->BadanPilih()->id, "Cewek");
    lemari->KlikPilih();
    frames(2);
    EXPECT_EQ(kunci("EQUIPPED_Badan"), "Cewek");
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
}

TEST_F(LemariTest, TheActionButtonMirrorsTheGaragesBuyOrWear) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Pakaian);
    frames(2);
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_RACING"));
    frames(10);
    EXPECT_EQ(lemari->TeksAksi().rfind("Beli  ·  ", 0), 0u) << lemari->TeksAksi();
    EXPECT_EQ(lemari->TeksAksi().find("<color"), std::string::npos);
    // The worn, owned top: the garage's locked button becomes the wardrobe's "Dipakai".
    pakai(T::Atasan, "ATASAN_STD");
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_STD"));
    frames(10);
    EXPECT_FALSE(ui->btnActionEquipOrBuy->interactable());
    EXPECT_EQ(lemari->TeksAksi(), "Dipakai");
    // A locked garage button keeps its own words unless the item is owned and worn.
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_CUSTOM"));
    ui->btnActionEquipOrBuy->setInteractable(false);
    lemari->MintaSegar();
    frames(1);
    EXPECT_FALSE(ui->btnActionText->text().empty());
    EXPECT_EQ(lemari->TeksAksi(), ui->btnActionText->text());
}

TEST_F(LemariTest, TwoQuickCardTapsPreviewOnlyTheSecond) {
    prefs().deleteKey("EQUIPPED_Badan");
    buka();
    ASSERT_EQ(lemari->LayarIni(), L::Layar::Pilih);
    const auto& kartu = lemari->KartuBadanSemua();
    ASSERT_GE(kartu.size(), 3u);
    kartu[1].b->onClick().invoke();  // Cewek, its model still loading
    kartu[2].b->onClick().invoke();  // then the body for sale
    std::vector<const ModPartData*> dilihat;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        if (const ModPartData* d = ui->BarangDipilih(); d && (dilihat.empty() || dilihat.back() != d)) dilihat.push_back(d);
    }
    ASSERT_EQ(dilihat.size(), 1u);
    EXPECT_EQ(dilihat[0]->id, "PembalapJalanan");
    EXPECT_EQ(lemari->BadanPilih()->id, "PembalapJalanan");
}

TEST_F(LemariTest, ColourCardsShowTheWornColourAndEmptyItemsFade) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Rambut);
    frames(2);
    const L::Kartu* warna = nullptr;
    for (const L::Kartu& k : lemari->KartuSemua())
        if (k.b && k.b->gameObject().activeSelf() && k.k.tipe == T::Warna_Rambut) warna = &k;
    ASSERT_NE(warna, nullptr);
    const ModPartData* dipakai = nullptr;
    for (const ModPartData* d : GameDatabaseManager::Instance->GetPartsByCategory(T::Warna_Rambut))
        if (d && (d->warna.r < 0.95f || d->warna.g < 0.95f || d->warna.b < 0.95f)) dipakai = d;
    ASSERT_NE(dipakai, nullptr);
    struct Kasus {
        std::string id;
        Color harap;
    };
    const Kasus kasus[] = {{dipakai->id, {dipakai->warna.r, dipakai->warna.g, dipakai->warna.b, 1}},
                           {"WARNA_TIDAK_ADA", {1, 1, 1, 1}}};
    for (const Kasus& k : kasus) {
        pakai(T::Warna_Rambut, k.id);
        frames(60);  // the icons refresh once a second
        const Color c = warna->ikon->color();
        EXPECT_NEAR(c.r, k.harap.r, 1e-4f) << k.id;
        EXPECT_NEAR(c.g, k.harap.g, 1e-4f) << k.id;
        EXPECT_NEAR(c.b, k.harap.b, 1e-4f) << k.id;
        EXPECT_FLOAT_EQ(c.a, 1.f) << k.id;
    }
    // An empty worn item: the category's first icon at 40 %.
    lemari->KeGrup(L::Grup::Pakaian);
    pakai(T::Helm, "TidakPakai_Helm");
    frames(60);
    int helm = 0;
    for (const L::Kartu& k : lemari->KartuSemua())
        if (k.b && k.b->gameObject().activeSelf() && !k.k.alat && k.k.tipe == T::Helm) {
            EXPECT_NEAR(k.ikon->color().a, 0.4f, 1e-4f);
            ++helm;
        }
    EXPECT_EQ(helm, 1);
}

TEST_F(WardrobeTest, AWholeBodyRiderWearsNothingByDefault) {
    Transform* wadah = avatar->Wadah(T::Badan);
    ASSERT_NE(wadah, nullptr);
    GameObject* utuh = GameObject::create("BadanUtuh");
    utuh->transform().setParent(wadah, false);
    GameObject::create("Mesh")->transform().setParent(&utuh->transform(), false);
    ASSERT_TRUE(AvatarCustomizer::BadanUtuhAktif(avatar));
    for (T t : {T::Helm, T::Atasan, T::Bawahan, T::Sepatu, T::Tas, T::Kacamata, T::Kopiah, T::Muka, T::Rambut, T::Topi,
                T::Jubah, T::AksesorisChar})
        EXPECT_EQ(ZupLemariChar::IdTerpasang(t), "KOSONG") << static_cast<int>(t);
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Stang), "DEFAULT");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Badan), AvatarCustomizer::BadanAktifID());
    pakai(T::Helm, "HELM_RACING");  // a stored item still counts
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Helm), "HELM_RACING");
}

TEST_F(LemariTest, TheTabbedScreenTakesTheGroupsWhenTheSceneHasIt) {
    // A scene hierarchy with a tabbed screen, found by name when the wardrobe is created.
    lemari->gameObject().setActive(false);
    Transform& a = lemari->transform();
    RectTransform* tubuh = game::ui::kotak(a, "Tubuh", {0, 0}, {1, 1});
    Button* menu = game::ui::tombol(tubuh->transform(), "BtnMenu", {0, 1}, {0, 1}, "", L::bgNormal(), [] {});
    menu->onClick().removeAllListeners();
    RectTransform* kolomKat = game::ui::kotak(tubuh->transform(), "KolomKat", {0, 0}, {0, 1});
    RectTransform* isi = game::ui::kotak(game::ui::kotak(kolomKat->transform(), "Viewport", {0, 0}, {1, 1})->transform(),
                                         "Isi", {0, 0}, {1, 1});
    for (const char* n : {"Warna", "Postur"}) {
        Button* b = game::ui::tombol(isi->transform(), n, {0, 0}, {1, 0}, "", L::bgNormal(), [] {});
        b->onClick().removeAllListeners();
    }
    GameObject* kanvas2 = GameObject::create("KanvasDua");
    kanvas2->addComponent<Canvas>();
    RectTransform* akar2 = game::ui::kotak(kanvas2->transform(), "LemariDua", {0, 0}, {1, 1});
    // The same tree under a second wardrobe whose references are all empty.
    GameObject* salin = instantiate(tubuh->gameObject(), &akar2->transform());
    salin->setName("Tubuh");
    for (const char* n : {"Pilih", "Menu", "Item"}) game::ui::kotak(akar2->transform(), n, {0, 0}, {1, 1});
    auto* dua = akar2->gameObject().addComponent<L>();
    EXPECT_EQ(hitung("[ZupLemariChar] Rujukan kosong disambung sendiri"), 1u) << log;
    ASSERT_TRUE(dua->layarTubuh && dua->btnMenuTubuh && dua->btnTabWarna && dua->btnTabPostur && dua->tabGrid);
    EXPECT_EQ(teksPertamaDi(dua->btnTabWarna.get()), "Warna");
    EXPECT_EQ(teksPertamaDi(dua->btnMenuTubuh.get()), "< Menu");
    destroyImmediate(kanvas2);
    L::_inst = lemari;

    lemari->layarTubuh = &tubuh->gameObject();
    lemari->btnMenuTubuh = menu;
    menu->onClick().addListener([this] { lemari->KeLayar(L::Layar::Menu); });
    lemari->gameObject().setActive(true);
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Tubuh);
    frames(2);
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Tubuh);
    EXPECT_TRUE(tubuh->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(alpha(ui->listContainer.get()), 0.f);  // the garage's list stays hidden here
    // The colour tab pressed twice: back to the empty tab, the editors closed.
    lemari->KeTab(L::TabTubuh::Warna);
    EXPECT_EQ(lemari->TabIni(), L::TabTubuh::Warna);
    MotorPartType t{};
    ASSERT_TRUE(modif->ChipBarangAktif(t));
    EXPECT_EQ(t, T::Warna_Kulit);
    lemari->KeTab(L::TabTubuh::Kosong);
    EXPECT_EQ(lemari->TabIni(), L::TabTubuh::Kosong);
    menu->onClick().invoke();
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
    EXPECT_FALSE(tubuh->gameObject().activeSelf());
    tutup();
}

// The tabbed screen as the builder lays it out.
class LemariTabTest : public LemariTest {
protected:
    LemariTabTest() { denganTab = true; }
    void bukaTubuh() {
        prefs().setString("EQUIPPED_Badan", "Cowok");
        buka();
        lemari->KeGrup(L::Grup::Tubuh);
        frames(2);
    }
    std::vector<std::string> namaBaris() const {
        std::vector<std::string> out;
        for (const L::Baris* b : lemari->BarisTampil()) out.push_back(b->data ? b->data->id : std::string{});
        return out;
    }
    void buang(MotorPartType t) {
        for (auto& rail : modif->railChar)
            std::erase_if(rail.parts, [t](const ZupModifUI::PartEntry& e) { return e.type == t; });
    }
    static bool tampak(Component* c) { return c && c->gameObject().activeSelf(); }
};

TEST_F(LemariTabTest, TheBodyTabsFollowTheMenusSkinAndPostureCategories) {
    struct Kasus {
        bool warna, postur;
    };
    for (const Kasus k : {Kasus{true, true}, Kasus{true, false}, Kasus{false, true}, Kasus{false, false}}) {
        const auto asli = modif->railChar;
        if (!k.warna) buang(T::Warna_Kulit);
        if (!k.postur) buang(T::Postur);
        bukaTubuh();
        ASSERT_EQ(lemari->LayarIni(), L::Layar::Tubuh);
        EXPECT_EQ(tampak(lemari->btnTabWarna.get()), k.warna);
        EXPECT_EQ(tampak(lemari->btnTabPostur.get()), k.postur);
        EXPECT_EQ(lemari->kolomKat->activeSelf(), k.warna || k.postur);
        EXPECT_FALSE(lemari->templateTab->activeSelf());
        tutup();
        modif->railChar = asli;
    }
}

TEST_F(LemariTabTest, APressedTabOpensItsEditorHiddenAndPressedAgainClosesBoth) {
    bukaTubuh();
    EXPECT_EQ(lemari->TabIni(), L::TabTubuh::Kosong);
    EXPECT_FALSE(lemari->panelKiri->activeSelf());
    lemari->btnTabWarna->onClick().invoke();
    frames(2);
    ASSERT_NE(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_FLOAT_EQ(alpha(&WarnaPanelUI::Terbuka()->transform()), 0.f);  // the wardrobe shows its own controls
    EXPECT_TRUE(lemari->panelKiri->activeSelf() && lemari->kananWarna->activeSelf());
    EXPECT_FALSE(lemari->kananPostur->activeSelf());
    EXPECT_EQ(lemari->txtJudulKiri->text(), "Warna Kulit");
    lemari->btnTabPostur->onClick().invoke();
    frames(2);
    EXPECT_EQ(WarnaPanelUI::Terbuka(), nullptr);
    ASSERT_NE(PosturPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(lemari->txtJudulKiri->text(), "Preset");
    EXPECT_TRUE(lemari->kananPostur->activeSelf());
    EXPECT_EQ(lemari->BarisTampil().size(), PosturPanelUI::Terbuka()->DaftarPreset().size());
    lemari->btnTabPostur->onClick().invoke();
    frames(2);
    EXPECT_EQ(lemari->TabIni(), L::TabTubuh::Kosong);
    EXPECT_EQ(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(PosturPanelUI::Terbuka(), nullptr);
    EXPECT_FALSE(lemari->panelKiri->activeSelf());
    MotorPartType t{};
    ASSERT_TRUE(modif->ChipBarangAktif(t));
    EXPECT_EQ(t, T::Badan);
    // The tab left open is open again on the next visit.
    lemari->KeTab(L::TabTubuh::Warna);
    lemari->btnMenuTubuh->onClick().invoke();
    lemari->KeGrup(L::Grup::Tubuh);
    frames(2);
    EXPECT_EQ(lemari->TabIni(), L::TabTubuh::Warna);
    EXPECT_NE(WarnaPanelUI::Terbuka(), nullptr);
    tutup();
}

TEST_F(LemariTabTest, SkinRowsLeaveOutThePriceItemAndBuyThroughTheLeftAction) {
    bukaTubuh();
    lemari->KeTab(L::TabTubuh::Warna);
    frames(10);
    EXPECT_EQ(namaBaris(), (std::vector<std::string>{"WARNA_KULIT_STD", "WARNA_KULIT_RACING", "WARNA_KULIT_CUSTOM"}));
    const auto baris = lemari->BarisTampil();
    ASSERT_EQ(baris.size(), 3u);
    EXPECT_EQ(baris[1]->harga->text(), L::TeksHarga(baris[1]->data));
    EXPECT_EQ(baris[2]->harga->text(), "15 DM");
    // Nothing previewed: no left action, the list reaching down to the panel's edge.
    EXPECT_FALSE(tampak(lemari->btnAksiKiri.get()));
    RectTransform* daftar = RectTransform::find(lemari->scrollKiri->gameObject());
    EXPECT_FLOAT_EQ(daftar->offsetMin().y, 16);
    baris[1]->b->onClick().invoke();
    frames(10);
    ASSERT_TRUE(tampak(lemari->btnAksiKiri.get()));
    EXPECT_EQ(lemari->TeksAksiKiri().rfind("Beli  ·  ", 0), 0u) << lemari->TeksAksiKiri();
    RectTransform* aksi = RectTransform::find(lemari->btnAksiKiri->gameObject());
    EXPECT_FLOAT_EQ(daftar->offsetMin().y, aksi->offsetMax().y - aksi->offsetMin().y + 28);
    EXPECT_EQ(baris[1]->bg->color(), L::bgPilih());  // the previewed row is marked
    EXPECT_EQ(baris[1]->status->text(), "");           // and not worn while only previewed
    // Bought (the confirmation popup is the game's own): the left action wears it.
    ui->CancelPreview();
    GameDatabaseManager::PurchaseItem("WARNA_KULIT_RACING", "");
    lemari->KeTab(L::TabTubuh::Warna);
    baris[1]->b->onClick().invoke();
    frames(10);
    EXPECT_EQ(lemari->TeksAksiKiri(), "Pakai");
    lemari->btnAksiKiri->onClick().invoke();
    frames(10);
    EXPECT_EQ(kunci("EQUIPPED_Warna_Kulit"), "WARNA_KULIT_RACING") << log;
    EXPECT_FALSE(ui->isPreviewing);
    ASSERT_NE(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(baris[1]->status->text(), "Dipakai");
    EXPECT_EQ(lemari->TeksAksiKiri(), "Dipakai");
    EXPECT_FALSE(lemari->btnAksiKiri->interactable());
    tutup();
}

TEST_F(LemariTabTest, TheHueSliderEditsTheColourAndSaveStoresACustomCode) {
    bukaTubuh();
    lemari->KeTab(L::TabTubuh::Warna);
    frames(5);
    WarnaPanelUI* w = WarnaPanelUI::Terbuka();
    ASSERT_NE(w, nullptr);
    const Color awal = lemari->contohWarna->color();
    lemari->geserWarna[0]->setValue(0.6f);
    lemari->geserWarna[1]->setValue(0.8f);
    frames(10);
    EXPECT_FLOAT_EQ(w->H(), 0.6f);
    EXPECT_FLOAT_EQ(w->S(), 0.8f);
    EXPECT_NE(lemari->contohWarna->color(), awal);
    EXPECT_EQ(lemari->contohWarna->color(), w->WarnaSekarang());
    EXPECT_EQ(teksPertamaDi(lemari->btnSimpanWarna.get()).find("<color"), std::string::npos);
    lemari->btnSimpanWarna->onClick().invoke();
    frames(2);
    if (iklanTertunda) iklanTertunda(true);  // the save is paid by an advert
    frames(2);
    EXPECT_EQ(kunci("EQUIPPED_Warna_Kulit").rfind("C|", 0), 0u) << kunci("EQUIPPED_Warna_Kulit");
    tutup();
}

TEST_F(LemariTabTest, ThePostureTabWearsAPresetAndItsSlidersMoveThePartsInSteps) {
    bukaTubuh();
    lemari->KeTab(L::TabTubuh::Postur);
    frames(5);
    PosturPanelUI* p = PosturPanelUI::Terbuka();
    ASSERT_NE(p, nullptr);
    // No preset chosen yet: no left action.
    EXPECT_FALSE(tampak(lemari->btnAksiKiri.get()));
    const auto baris = lemari->BarisTampil();
    ASSERT_GE(baris.size(), 2u);
    EXPECT_FLOAT_EQ(RectTransform::find(baris[0]->nama->gameObject())->offsetMin().x, 22);  // no dot: inset 22
    baris[1]->b->onClick().invoke();
    frames(10);
    ASSERT_TRUE(tampak(lemari->btnAksiKiri.get()));
    // The editor's two-line label: the word over the price.
    EXPECT_EQ(lemari->TeksAksiKiri(), "<b>Beli</b>\n<size=75%>" + L::TanpaWarna(PosturPanelUI::TeksHarga(baris[1]->data)) + "</size>");
    EXPECT_TRUE(lemari->btnAksiKiri->interactable());
    lemari->btnAksiKiri->onClick().invoke();
    frames(10);
    const std::string kode = AvatarCustomizer::KodePostur(AvatarCustomizer::PosturDariItem(*baris[1]->data));
    EXPECT_EQ(kunci("EQUIPPED_Postur"), kode) << log;
    // Worn now: shown, not pressable.
    EXPECT_EQ(lemari->TeksAksiKiri(), "<b>Dipakai</b>\n<size=75%>tersimpan</size>");
    EXPECT_FALSE(lemari->btnAksiKiri->interactable());
    // A free preset other than the worn one is worn at no cost.
    ASSERT_TRUE(GameDatabaseManager::IsItemOwned(baris[0]->data, ""));
    baris[0]->b->onClick().invoke();
    frames(10);
    EXPECT_EQ(lemari->TeksAksiKiri(), "<b>Pakai</b>\n<size=75%>gratis</size>");
    EXPECT_TRUE(lemari->btnAksiKiri->interactable());
    // The sliders run in whole steps over the part's range.
    Slider* tinggi = lemari->geserPostur[0].get();
    EXPECT_TRUE(tinggi->wholeNumbers());
    EXPECT_FLOAT_EQ(tinggi->maxValue(), AvatarCustomizer::POSTUR_MAKS[0] / PosturPanelUI::Langkah(0));
    lemari->geserPostur[2]->setValue(7);
    frames(2);
    EXPECT_FLOAT_EQ(p->Nilai(2), 7 * PosturPanelUI::Langkah(2));
    EXPECT_EQ(lemari->nilaiPostur[2]->text(), PosturPanelUI::TeksNilai(2, p->Nilai(2)));
    tutup();
}

// The item screen's colour box: one block per colour type of the group or the open item.
TEST_F(LemariTest, TheColourBoxShowsTheGroupsColourBlocksCappedAndRingsOnlyTheWorn) {
    // The nine shipped top colours with a price item among them.
    const auto harga = sisipkanHarga("Atur_Simpan");
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Pakaian);
    frames(2);
    modif->PilihKategoriChar(0, 2);  // Atasan
    frames(2);
    auto blok = lemari->BlokTampil();
    ASSERT_EQ(blok.size(), 1u);
    EXPECT_EQ(blok[0]->tipe, T::Warna_Baju);
    EXPECT_TRUE(lemari->kotakWarna->activeSelf());
    std::vector<std::string> ids;
    for (const L::Bulat& d : blok[0]->bulat)
        if (d.b->gameObject().activeSelf()) ids.push_back(d.data->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"WARNA_BAJU_STD", "WARNA_BAJU_RACING", "WARNA_BAJU_CUSTOM", "WARNA_BAJU_PUTIH",
                                             "WARNA_BAJU_KUNING", "WARNA_BAJU_HIJAU", "WARNA_BAJU_UNGU"}));
    // The worn colour gets the ring; a previewed one does not until it is worn; a custom code none.
    auto cincin = [&](size_t i) { return blok[0]->bulat[i].cincin->gameObject().activeSelf(); };
    prefs().setString("EQUIPPED_Warna_Baju", "WARNA_BAJU_RACING");
    lemari->MintaSegar();
    frames(1);
    EXPECT_TRUE(cincin(1));
    EXPECT_FALSE(cincin(0));
    blok[0]->bulat[2].b->onClick().invoke();
    frames(2);
    EXPECT_TRUE(cincin(1));
    EXPECT_FALSE(cincin(2));
    ui->CancelPreview();
    prefs().setString("EQUIPPED_Warna_Baju", "C|FF0000|1");
    lemari->MintaSegar();
    frames(1);
    for (size_t i = 0; i < 7; ++i) EXPECT_FALSE(cincin(i)) << i;
    // A bag has no colour: no box.
    modif->PilihKategoriChar(0, 5);
    frames(2);
    MotorPartType t{};
    ASSERT_TRUE(modif->ChipBarangAktif(t));
    ASSERT_EQ(t, T::Tas);
    EXPECT_TRUE(lemari->BlokTampil().empty());
    EXPECT_FALSE(lemari->kotakWarna->activeSelf());
    // The face: eyes, then brows; without an eye category the brows move up.
    lemari->KeGrup(L::Grup::Wajah);
    frames(2);
    blok = lemari->BlokTampil();
    ASSERT_EQ(blok.size(), 2u);
    EXPECT_EQ(blok[0]->tipe, T::Warna_Mata);
    EXPECT_EQ(blok[1]->tipe, T::Warna_Alis);
    // The plus opens the free editor for its type, in the box's place.
    blok[1]->plus->onClick().invoke();
    frames(2);
    ASSERT_NE(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(WarnaPanelUI::Terbuka()->Tipe(), T::Warna_Alis);
    EXPECT_FALSE(lemari->kotakWarna->activeSelf());
    tutup();
    for (auto& rail : modif->railChar)
        std::erase_if(rail.parts, [](const ZupModifUI::PartEntry& e) { return e.type == T::Warna_Mata; });
    buka();
    lemari->KeGrup(L::Grup::Wajah);
    frames(2);
    blok = lemari->BlokTampil();
    ASSERT_EQ(blok.size(), 1u);
    EXPECT_EQ(blok[0]->tipe, T::Warna_Alis);
    tutup();
    buangHarga(harga);
}

TEST_F(LemariTest, TheLiveryPanelFollowsAPreviewedTopOrBottomOnTheTabbedScreen) {
    Canvas* kanvas = lemari->getComponentInParent<Canvas>(true);
    ASSERT_NE(kanvas, nullptr);
    Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
    auto* atas = GameObject::create("AtasanLiveryManagerUI")->addComponent<AtasanLiveryManagerUI>();
    atas->Bangun(akar->transform());
    auto* bawah = GameObject::create("BawahanLiveryManagerUI")->addComponent<BawahanLiveryManagerUI>();
    bawah->Bangun(akar->transform());
    ASSERT_TRUE(atas->panel && bawah->panel);
    RectTransform* tubuh = game::ui::kotak(lemari->transform(), "Tubuh", {0, 0}, {1, 1});
    lemari->layarTubuh = &tubuh->gameObject();
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    // Elsewhere than the tabbed screen a previewed top opens nothing.
    lemari->KeGrup(L::Grup::Pakaian);
    lemari->KeLayar(L::Layar::Item);
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_RACING"));
    frames(2);
    EXPECT_FALSE(atas->panel->activeSelf());
    lemari->KeLayar(L::Layar::Tubuh);
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_RACING"));
    frames(2);
    EXPECT_TRUE(atas->panel->activeSelf());
    EXPECT_FALSE(bawah->panel->activeSelf());
    ui->OnItemClickedLangsung(T::Bawahan, part("BAWAHAN_RACING"));
    frames(2);
    EXPECT_FALSE(atas->panel->activeSelf());
    EXPECT_TRUE(bawah->panel->activeSelf());
    // The open popup is scaled into the free middle, never below 0.3 nor above 0.8.
    frames(30);
    const float s = bawah->panel->transform().localScale().x;
    EXPECT_GE(s, 0.3f);
    EXPECT_LE(s, 0.8f);
    ui->CancelPreview();
    frames(2);
    EXPECT_FALSE(bawah->panel->activeSelf());
    tutup();
}

TEST_F(LemariTest, MovedAsidePanelsArePlacedAgainWhenMovedAndPutBackOnLeaving) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    lemari->KeGrup(L::Grup::Pakaian);  // the item screen moves an open editor aside
    frames(2);
    PosturPanelUI::Buka(ui, avatar);
    ASSERT_NE(PosturPanelUI::Terbuka(), nullptr);
    RectTransform* panel = RectTransform::find(PosturPanelUI::Terbuka()->gameObject());
    ASSERT_EQ(panel->gameObject().name(), "PanelPostur");
    PosturPanelUI::Tutup();
    PosturPanelUI::Buka(ui, avatar);
    const L::Rt dibuka = L::Rt::Dari(*panel);
    frames(40);  // found within half a second
    const L::PanelGeser& p = lemari->PanelLain()[1];
    ASSERT_TRUE(p.digeser);
    EXPECT_TRUE(sama(panel->anchorMin(), {0.5f, 0.5f}) && sama(panel->anchorMax(), {0.5f, 0.5f}));
    EXPECT_GE(panel->sizeDelta().x, 300.f);
    EXPECT_GE(panel->sizeDelta().y, 120.f);
    EXPECT_TRUE(sama(panel->anchoredPosition(), p.posLalu));
    // Another feature moves it: placed again on the next frame, then left alone.
    panel->setSizeDelta({77, 55});
    frames(1);
    EXPECT_TRUE(sama(panel->sizeDelta(), p.ukLalu));
    EXPECT_GE(panel->sizeDelta().x, 300.f);
    // On the tabbed screen the editor's own panel is hidden, not placed.
    RectTransform* tubuh = game::ui::kotak(lemari->transform(), "Tubuh", {0, 0}, {1, 1});
    lemari->layarTubuh = &tubuh->gameObject();
    lemari->KeLayar(L::Layar::Tubuh);
    PosturPanelUI::Buka(ui, avatar);
    frames(2);
    EXPECT_TRUE(p.diumpet);
    EXPECT_FLOAT_EQ(alpha(&panel->transform()), 0.f);
    lemari->KeLayar(L::Layar::Item);
    PosturPanelUI::Buka(ui, avatar);
    frames(2);
    EXPECT_FLOAT_EQ(alpha(&panel->transform()), 1.f);
    tutup();
    // Given back as the editor laid itself out.
    const L::Rt kini = L::Rt::Dari(*panel);
    EXPECT_TRUE(sama(kini.aMin, dibuka.aMin) && sama(kini.aMax, dibuka.aMax) && sama(kini.piv, dibuka.piv) &&
                sama(kini.oMin, dibuka.oMin) && sama(kini.oMax, dibuka.oMax));
    EXPECT_FALSE(p.digeser);
}

TEST_F(LemariTest, PanelPlacementsKeepTheirLimitsAndMarkers) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    RectTransform* aku = RectTransform::find(lemari->gameObject());
    Transform& induk = lemari->transform().parent()->transform();
    struct Kasus {
        L::JenisGeser jenis;
        Vector2 ukuran;
        bool punyaPenanda;  // the panel carries its own camera-ignore marker
        float skalaMin, skalaMaks;
    };
    const Kasus kasus[] = {
        {L::JenisGeser::Pita, {10, 10}, false, 1, 1},     {L::JenisGeser::Kanan, {10, 10}, false, 1, 1},
        {L::JenisGeser::Kanan, {10, 10}, true, 1, 1},     {L::JenisGeser::Tengah, {200, 100}, false, 0.8f, 0.8f},
        {L::JenisGeser::Tengah, {9000, 9000}, false, 0.3f, 0.3f},
    };
    for (const Kasus& k : kasus) {
        RectTransform* r = game::ui::kotak(induk, "Geser", {0.1f, 0.1f}, {0.1f, 0.1f});
        r->setSizeDelta(k.ukuran);
        r->setAnchoredPosition({5, 6});
        if (k.punyaPenanda) r->gameObject().addComponent<ZupAbaikanKameraChar>();
        const L::Rt asli = L::Rt::Dari(*r);
        L::PanelGeser p;
        p.jenis = k.jenis;
        p.rt = r;
        lemari->TerapkanGeser(*aku, p);
        EXPECT_TRUE(p.digeser);
        const float s = r->transform().localScale().x;
        EXPECT_NEAR(s, k.skalaMin, 1e-4f);
        EXPECT_LE(s, k.skalaMaks + 1e-4f);
        if (k.jenis != L::JenisGeser::Tengah) {
            EXPECT_GE(r->sizeDelta().x, 300.f);
            EXPECT_GE(r->sizeDelta().y, 120.f);
        } else {
            EXPECT_TRUE(sama(r->sizeDelta(), k.ukuran));
            EXPECT_TRUE(sama(r->pivot(), {1, 0}));
        }
        EXPECT_EQ(r->gameObject().getComponent<ZupAbaikanKameraChar>() != nullptr,
                  k.jenis == L::JenisGeser::Kanan || k.punyaPenanda);
        p.Balikin();
        frames(1);  // a removed marker goes at the end of the frame
        const L::Rt kini = L::Rt::Dari(*r);
        EXPECT_TRUE(sama(kini.oMin, asli.oMin) && sama(kini.oMax, asli.oMax) && sama(kini.aMin, asli.aMin));
        EXPECT_FLOAT_EQ(r->transform().localScale().x, 1.f);
        EXPECT_EQ(r->gameObject().getComponent<ZupAbaikanKameraChar>() != nullptr, k.punyaPenanda);
        destroyImmediate(&r->gameObject());
    }
    // A panel only hidden keeps its layout and is shown again.
    RectTransform* r = game::ui::kotak(induk, "Umpet", {0.2f, 0.2f}, {0.4f, 0.4f});
    const L::Rt asli = L::Rt::Dari(*r);
    L::PanelGeser p;
    p.rt = r;
    p.Umpet(true);
    EXPECT_FLOAT_EQ(alpha(&r->transform()), 0.f);
    p.Balikin();
    EXPECT_FLOAT_EQ(alpha(&r->transform()), 1.f);
    EXPECT_TRUE(sama(L::Rt::Dari(*r).oMin, asli.oMin));
    tutup();
}

TEST_F(LemariTest, APillionRequestOpensTheWardrobesMenuInRiderMode) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    modif->AturModeAvatar(false);
    modif->Buka();
    ui->currentMode = GarageMode::Motor;
    frames(2);
    ASSERT_FALSE(L::Aktif());
    L::MintaBukaBonceng();
    EXPECT_EQ(ui->currentMode, GarageMode::Avatar);
    EXPECT_TRUE(L::AdaMintaBonceng());
    modif->AturModeAvatar(true);
    frames(3);
    ASSERT_TRUE(L::Aktif()) << log;
    EXPECT_FALSE(L::AdaMintaBonceng());
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
    EXPECT_EQ(hitung("[ZupLemariChar] boncengan diminta"), 1u) << log;
    // From the item screen too; while a slot is being edited the request is dropped.
    lemari->KeGrup(L::Grup::Pakaian);
    BoncenganChar::SlotDiedit = 2;
    L::MintaBukaBonceng();
    frames(2);
    EXPECT_FALSE(L::AdaMintaBonceng());
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Item);
    BoncenganChar::SlotDiedit = 0;
    L::MintaBukaBonceng();
    frames(2);
    EXPECT_EQ(lemari->LayarIni(), L::Layar::Menu);
    EXPECT_EQ(hitung("[ZupLemariChar] boncengan diminta"), 2u) << log;
    tutup();
}

TEST_F(LemariTest, TheBlockerCameraAndStyleStripAreBorrowedAndGivenBack) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    Canvas* kanvas = lemari->getComponentInParent<Canvas>(true);
    ASSERT_NE(kanvas, nullptr);
    Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
    Image* mulai = game::ui::gambar(akar->transform(), "Panel_Mulai", {0, 0}, {1, 1}, {0, 0, 0, 0.005f});
    mulai->setRaycastTarget(true);
    auto* kamera = GameObject::create("GarageCamera")->addComponent<GarageCamera>();
    kamera->smoothSpeed = 5;
    ui->garageCamera = kamera;
    // The style strip in the chip row, third of three.
    Transform& baris = *modif->chipRow;
    for (const char* n : {"SatuA", "SatuB"}) game::ui::kotak(baris, n, {0, 0}, {0, 0});
    RectTransform* gaya = game::ui::kotak(baris, "SlotGaya", {0, 0}, {0, 0});
    const int urut = gaya->transform().getSiblingIndex();

    buka();
    ASSERT_TRUE(L::Aktif());
    EXPECT_FALSE(mulai->raycastTarget());  // a see-through blocker lets taps through while open
    EXPECT_EQ(gaya->transform().parent(), &lemari->wadahGaya->transform());
    EXPECT_FLOAT_EQ(kamera->smoothSpeed, 10.f);
    kamera->smoothSpeed = 3;  // another feature changes it meanwhile
    frames(1);
    EXPECT_FLOAT_EQ(kamera->smoothSpeed, 10.f);
    // Hidden while open: the list comes back at once, the strip the next frame the wardrobe runs.
    lemari->gameObject().setActive(false);
    EXPECT_FALSE(L::Aktif());
    EXPECT_TRUE(mulai->raycastTarget());
    EXPECT_FLOAT_EQ(kamera->smoothSpeed, 5.f);  // the value saved first
    EXPECT_EQ(gaya->transform().parent(), &lemari->wadahGaya->transform());
    modif->Tutup();
    // The row shrank meanwhile: the strip goes to its last place.
    for (const char* n : {"SatuA", "SatuB"}) destroyImmediate(baris.find(n) ? &baris.find(n)->gameObject() : nullptr);
    lemari->gameObject().setActive(true);
    ui->currentMode = GarageMode::Motor;  // the menu opened again, in bike mode: the wardrobe runs, idle
    modif->AturModeAvatar(false);
    modif->Buka();
    frames(1);
    EXPECT_FALSE(L::Aktif());
    EXPECT_EQ(gaya->transform().parent(), &baris);
    EXPECT_EQ(gaya->transform().getSiblingIndex(), std::min(urut, static_cast<int>(baris.childCount()) - 1));

    // A blocker that is not see-through enough is left alone.
    modif->Tutup();
    frames(1);
    ui->currentMode = GarageMode::Avatar;
    mulai->setColor({0, 0, 0, 0.01f});
    buka();
    ASSERT_TRUE(L::Aktif());
    EXPECT_TRUE(mulai->raycastTarget());
    tutup();
}

TEST_F(LemariTest, APressWhileAModelLoadsHappensTheFrameAfterUnlessTheScreenChanged) {
    prefs().setString("EQUIPPED_Badan", "Cowok");
    buka();
    for (bool gantiLayar : {false, true}) {
        lemari->KeGrup(L::Grup::Pakaian);
        frames(2);
        pakai(T::Atasan, "ATASAN_STD");
        const ModPartData* racing = part("ATASAN_RACING");
        ASSERT_NE(racing, nullptr);
        prefs().setInt(GameDatabaseManager::KunciMilik(racing->id, ""), 1);
        ui->OnItemClickedLangsung(T::Atasan, racing);
        frames(10);
        ASSERT_TRUE(ui->btnActionEquipOrBuy->interactable());
        PartPrefabLoader::MuatDulu(racing->jalurPrefab.empty() ? "Atasan/ATASAN_RACING" : racing->jalurPrefab, {});
        ASSERT_TRUE(PartPrefabLoader::LagiMuat());
        lemari->KlikAksi();
        EXPECT_TRUE(ui->btnActionEquipOrBuy->interactable());  // not pressed yet
        if (gantiLayar) lemari->KeLayar(L::Layar::Menu);
        frames(4);
        EXPECT_FALSE(PartPrefabLoader::LagiMuat());
        // Worn when the press was replayed; a dropped press leaves only the preview, undone here.
        ui->CancelPreview();
        frames(1);
        EXPECT_EQ(kunci("EQUIPPED_Atasan"), gantiLayar ? "ATASAN_STD" : "ATASAN_RACING") << gantiLayar;
    }
    tutup();
}

TEST(LemariTeks, NamesPricesAndColourTags) {
    ModPartData d;
    const std::pair<const char*, const char*> nama[] = {
        {"AnakSekolah", "Anak Sekolah"}, {"Cewek", "Cewek"}, {"ABCdef", "ABCdef"}, {"anakSMA", "anak SMA"}};
    for (auto [id, harap] : nama) {
        d.id = id;
        EXPECT_EQ(L::NamaBadan(&d), harap);
    }
    EXPECT_EQ(L::TanpaWarna("<color=#6EE7A0>tersimpan</color>"), "tersimpan");
    EXPECT_EQ(L::TanpaWarna("  <color=red>Rp 2.500</color> "), "Rp 2.500");
    d.caraBayar = CaraBayar::Diamond;
    d.hargaDiamond = 15;
    EXPECT_EQ(L::TeksHarga(&d), "15 DM");
    d.hargaDiamond = 12500;
    EXPECT_EQ(L::TeksHarga(&d), "12,500 DM");  // grouped like coin prices
    d.caraBayar = CaraBayar::Koin;
    d.price = 0;
    EXPECT_EQ(L::TeksHarga(&d), "Gratis");
    d.caraBayar = CaraBayar::Gratis;
    EXPECT_EQ(L::TeksHarga(&d), "Gratis");
    d.caraBayar = CaraBayar::Iklan;
    EXPECT_EQ(L::TeksHarga(&d), "Iklan");
}

TEST(LemariTeks, SlotTypesFallIntoTheirGroups) {
    EXPECT_EQ(L::GrupUntuk(T::Rambut), L::Grup::Rambut);
    EXPECT_EQ(L::GrupUntuk(T::Warna_Rambut), L::Grup::Rambut);
    EXPECT_FALSE(L::KotakSaja(T::Warna_Rambut));
    EXPECT_EQ(L::GrupUntuk(T::Ekspresi), L::Grup::Wajah);
    EXPECT_EQ(L::GrupUntuk(T::Postur), L::Grup::Tubuh);
    EXPECT_EQ(L::GrupUntuk(T::Topi), L::Grup::Pakaian);
    EXPECT_TRUE(L::KotakSaja(T::Warna_Baju));
    ModPartData d;
    for (const char* kosong : {"", "KOSONG", "TidakPakai_Helm"}) {
        d.id = kosong;
        EXPECT_TRUE(L::BarangKosong(&d)) << kosong;
    }
    d.id = "HELM_STD";
    EXPECT_FALSE(L::BarangKosong(&d));
    d.icon = "Ikon/Ikon_TidakPakai";
    EXPECT_TRUE(L::BarangKosong(&d));
}

TEST_F(WardrobeTest, WornIdsFallBackToEachTypesDefault) {
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Helm), "HelmDefault");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Kacamata), "KopiahDefault");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Jubah), "KOSONG");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Stang), "DEFAULT");
    pakai(T::Helm, "DEFAULT");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Helm), "HelmDefault");
    pakai(T::Helm, "HELM_RACING");
    EXPECT_EQ(ZupLemariChar::IdTerpasang(T::Helm), "HELM_RACING");
}

}  // namespace zup::game::test

namespace zup::game::test {

// Face, hair and clothes on the tabbed screen: one tab per category, the garage's cards as rows.
class LemariKatTest : public LemariTabTest {
protected:
    void SetUp() override {
        LemariTabTest::SetUp();
        IkonEkspresi::LupakanTampil();
        // The menu's chips open the garage's list, and its cards pass their taps on, as in the game.
        ZupModifUI::bukaKategori = [](MotorPartType t) { GarageUIManager::Instance->OpenCategory(t); };
        ModItemUI::OnItemClicked = [](MotorPartType t, const ModPartData* d) { GarageUIManager::Instance->OnItemClicked(t, d); };
    }
    void TearDown() override {
        ZupModifUI::bukaKategori = nullptr;
        ModItemUI::OnItemClicked = nullptr;
        LemariTabTest::TearDown();
    }
    void bukaGrup(L::Grup g) {
        prefs().setString("EQUIPPED_Badan", "Cowok");
        buka();
        lemari->KeGrup(g);
        frames(5);
    }
    void keGrup(L::Grup g) {
        lemari->btnMenuTubuh->onClick().invoke();
        frames(1);
        lemari->KeGrup(g);
        frames(5);
    }
    MotorPartType chip() const {
        MotorPartType t = T::ExhaustPipe;
        modif->ChipBarangAktif(t);
        return t;
    }
    const L::TabKat* tabDari(MotorPartType t) const {
        for (const L::TabKat* k : lemari->TabTampil())
            if (!k->alat && k->tipe == t) return k;
        return nullptr;
    }
    // The garage's own shown cards, in its order.
    std::vector<ModItemUI*> kartuGarasi() const {
        std::vector<ModItemUI*> out;
        for (size_t i = 0; i < ui->listContainer->childCount(); ++i) {
            GameObject& c = ui->listContainer->getChild(i)->gameObject();
            if (auto* m = c.getComponent<ModItemUI>(); m && c.activeSelf() && m->myData) out.push_back(m);
        }
        return out;
    }
    std::string labelKat(MotorPartType t) const {
        for (const auto& r : modif->railChar)
            for (const auto& p : r.parts)
                if (p.type == t) return p.label;
        return {};
    }
    static RectTransform* rt(GameObject* g) { return g ? RectTransform::find(*g) : nullptr; }
    void pilihChip(MotorPartType t) {
        for (size_t r = 0; r < modif->railChar.size(); ++r)
            for (size_t c = 0; c < modif->railChar[r].parts.size(); ++c)
                if (modif->railChar[r].parts[c].type == t) {
                    modif->PilihKategoriChar(static_cast<int>(r), static_cast<int>(c));
                    return;
                }
    }
};

TEST_F(LemariKatTest, ClothesGetOneTabPerCategoryAndTheRowsMirrorTheGaragesCards) {
    auto alat = std::make_shared<ZupModifUI::ToolEntry>();
    alat->label = "Alat Uji";
    modif->railChar[0].tools.push_back(alat);
    pakai(T::Helm, "TidakPakai_Helm");
    bukaGrup(L::Grup::Pakaian);
    ASSERT_EQ(lemari->LayarIni(), L::Layar::Tubuh);
    std::vector<std::string> label;
    for (const L::TabKat* k : lemari->TabTampil()) label.push_back(k->label->text());
    EXPECT_EQ(label, lemari->KategoriGrup());  // clothes have no colour categories of their own; the tool has one
    EXPECT_NE(std::find(label.begin(), label.end(), "Alat Uji"), label.end());
    EXPECT_FALSE(lemari->btnTabWarna->gameObject().activeSelf());
    // Several tabs: the column at the left, the list at the right edge, the colour block beside the column.
    EXPECT_TRUE(lemari->kolomKat->activeSelf());
    EXPECT_FLOAT_EQ(rt(lemari->panelKiri.get())->anchorMin().x, 1);
    EXPECT_FLOAT_EQ(rt(lemari->panelKiri.get())->offsetMin().x, -(lemari->pad + 440));
    EXPECT_FLOAT_EQ(rt(lemari->kananWarna.get())->anchoredPosition().x, lemari->pad + lemari->lebarKat + 12);
    // The first tab is open: its rows are the garage's cards with their own names and price texts.
    EXPECT_EQ(chip(), T::Helm);
    frames(60);  // the tab icons refresh once a second
    const auto kartu = kartuGarasi();
    const auto baris = lemari->BarisTampil();
    ASSERT_EQ(baris.size(), kartu.size());
    ASSERT_GE(baris.size(), 2u);
    for (size_t i = 0; i < baris.size(); ++i) {
        EXPECT_EQ(baris[i]->data, kartu[i]->myData) << i;
        EXPECT_EQ(baris[i]->nama->text(), kartu[i]->nameText->text()) << i;
        EXPECT_EQ(baris[i]->status->text(), kartu[i]->priceText->text()) << i;
        EXPECT_EQ(baris[i]->b->gameObject().name(), kartu[i]->gameObject().name()) << i;
        // A row with its card's icon starts its texts after it; one without at 22.
        const bool ikon = baris[i]->bulat->gameObject().activeSelf();
        EXPECT_FLOAT_EQ(RectTransform::find(baris[i]->nama->gameObject())->offsetMin().x, ikon ? 102.f : 22.f) << i;
    }
    // Helmets have no colour; an empty worn helmet dims its tab's icon.
    EXPECT_FALSE(lemari->kananWarna->activeSelf());
    const L::TabKat* helm = tabDari(T::Helm);
    ASSERT_NE(helm, nullptr);
    EXPECT_NEAR(helm->ikon->color().a, 0.4f, 1e-4f);
    EXPECT_EQ(dynamic_cast<Image*>(helm->b->targetGraphic())->color(), L::bgPilih());
    // A row's tap is the card's own: the garage previews it and the left action offers it.
    EXPECT_FALSE(lemari->btnAksiKiri->gameObject().activeSelf());
    const ModPartData* dipilih = baris[1]->data;
    baris[1]->b->onClick().invoke();
    frames(10);  // the model loads first, then the quick refresh falls due
    ASSERT_NE(dipilih, nullptr);
    EXPECT_EQ(ui->BarangDipilih(), dipilih) << (ui->BarangDipilih() ? ui->BarangDipilih()->id : "-") << " " << dipilih->id << log;
    EXPECT_EQ(baris[1]->bg->color(), L::bgPilih());
    ASSERT_TRUE(lemari->btnAksiKiri->gameObject().activeSelf());
    EXPECT_FALSE(lemari->TeksAksiKiri().empty());
    tutup();
}

TEST_F(LemariKatTest, ReenteringOpensTheLastTabStillShownElseTheFirst) {
    bukaGrup(L::Grup::Pakaian);
    ASSERT_NE(tabDari(T::Atasan), nullptr);
    tabDari(T::Atasan)->b->onClick().invoke();
    frames(3);
    EXPECT_EQ(chip(), T::Atasan);
    keGrup(L::Grup::Pakaian);
    EXPECT_EQ(chip(), T::Atasan);
    // A colour chip or another group's chip from elsewhere changes neither the group nor what it remembers.
    for (MotorPartType lain : {T::Warna_Baju, T::Rambut}) {
        pilihChip(lain);
        frames(2);
        EXPECT_EQ(chip(), lain);
        EXPECT_EQ(lemari->GrupIni(), L::Grup::Pakaian);
    }
    keGrup(L::Grup::Pakaian);
    EXPECT_EQ(chip(), T::Atasan);
    // Without a top category: the first tab.
    tutup();
    buang(T::Atasan);
    bukaGrup(L::Grup::Pakaian);
    EXPECT_EQ(chip(), T::Helm);
    tutup();
}

TEST_F(LemariKatTest, ATopsPaletteShowsEightColoursAndItsRingFollowsTheTapUntilASliderMoves) {
    const auto harga = sisipkanHarga("Warna_Kulit_Simpan");  // among the nine shipped top colours
    const auto kosong = sisipkanHarga("TidakPakai_Warna_Baju");  // the category's empty entry is no colour either
    bukaGrup(L::Grup::Pakaian);
    // Opening the top's tab opens its colour editor without recolouring the rider.
    const auto sebelum = avatar->WarnaAktif(T::Warna_Baju);
    tabDari(T::Atasan)->b->onClick().invoke();
    frames(10);
    EXPECT_EQ(avatar->WarnaAktif(T::Warna_Baju).has_value(), sebelum.has_value());
    if (sebelum && avatar->WarnaAktif(T::Warna_Baju)) EXPECT_EQ(avatar->WarnaAktif(T::Warna_Baju)->first, sebelum->first);
    pakai(T::Warna_Baju, "WARNA_BAJU_RACING");
    lemari->MintaSegar();
    frames(2);
    ASSERT_TRUE(lemari->kananWarna->activeSelf());
    EXPECT_FALSE(lemari->barisJenis->activeSelf());  // one kind: no kind row
    EXPECT_EQ(lemari->JenisWarna(), (std::vector<MotorPartType>{T::Warna_Baju}));
    EXPECT_EQ(lemari->txtPalet->text(), labelKat(T::Warna_Baju));
    std::vector<std::string> ids;
    for (const L::Bulat* d : lemari->PaletTampil()) ids.push_back(d->data->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"WARNA_BAJU_STD", "WARNA_BAJU_RACING", "WARNA_BAJU_CUSTOM", "WARNA_BAJU_PUTIH",
                                             "WARNA_BAJU_KUNING", "WARNA_BAJU_HIJAU", "WARNA_BAJU_UNGU", "WARNA_BAJU_ORANYE"}));
    // The colour editor drives the sliders with its own panel hidden.
    ASSERT_NE(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(WarnaPanelUI::Terbuka()->Tipe(), T::Warna_Baju);
    EXPECT_FLOAT_EQ(alpha(&WarnaPanelUI::Terbuka()->transform()), 0.f);
    const auto palet = lemari->PaletTampil();
    auto cincin = [&] {
        std::vector<bool> on;
        for (const L::Bulat* d : palet) on.push_back(d->cincin->gameObject().activeSelf());
        return on;
    };
    auto hanya = [](size_t i) {
        std::vector<bool> on(8, false);
        on[i] = true;
        return on;
    };
    EXPECT_EQ(cincin(), hanya(1));  // the worn colour
    palet[3]->b->onClick().invoke();
    frames(3);
    EXPECT_EQ(ui->BarangDipilih(), palet[3]->data);
    EXPECT_EQ(cincin(), hanya(3));  // the tapped one
    const auto baris = lemari->BarisTampil();
    // A slider edits a free colour: the previewed palette colour is let go.
    lemari->geserWarna[0]->setValue(0.3f);
    frames(3);
    EXPECT_EQ(ui->BarangDipilih(), nullptr);
    EXPECT_FLOAT_EQ(WarnaPanelUI::Terbuka()->H(), 0.3f);
    EXPECT_EQ(cincin(), hanya(1));
    EXPECT_EQ(lemari->BarisTampil(), baris);
    tutup();
    buangHarga(harga);
    buangHarga(kosong);
}

TEST_F(LemariKatTest, TheFaceOffersEyesAndBrowsAndItsExpressionIconSwitch) {
    bukaGrup(L::Grup::Wajah);
    const MotorPartType t = chip();
    ASSERT_TRUE(t == T::Muka || t == T::Ekspresi) << static_cast<int>(t);
    EXPECT_EQ(lemari->JenisWarna(), (std::vector<MotorPartType>{T::Warna_Mata, T::Warna_Alis}));
    ASSERT_TRUE(lemari->barisJenis->activeSelf());
    EXPECT_EQ(teksPertamaDi(lemari->tombolJenis[0].get()), labelKat(T::Warna_Mata));
    EXPECT_EQ(teksPertamaDi(lemari->tombolJenis[1].get()), labelKat(T::Warna_Alis));
    ASSERT_FALSE(lemari->PaletTampil().empty());
    EXPECT_EQ(lemari->PaletTampil()[0]->tipe, T::Warna_Mata);
    const auto baris = lemari->BarisTampil();
    std::vector<const ModPartData*> data;
    for (const L::Baris* b : baris) data.push_back(b->data);
    // Another kind: the palette and the editor follow, the rows stay as they are.
    lemari->tombolJenis[1]->onClick().invoke();
    frames(3);
    EXPECT_EQ(lemari->IJenis(), 1);
    EXPECT_EQ(lemari->PaletTampil()[0]->tipe, T::Warna_Alis);
    ASSERT_NE(WarnaPanelUI::Terbuka(), nullptr);
    EXPECT_EQ(WarnaPanelUI::Terbuka()->Tipe(), T::Warna_Alis);
    EXPECT_EQ(lemari->BarisTampil(), baris);
    for (size_t i = 0; i < baris.size(); ++i) EXPECT_EQ(baris[i]->data, data[i]);
    // The expression-icon switch: stored at once, its icon dimmed while off.
    Button* eks = lemari->TombolIkonEkspresi();
    ASSERT_NE(eks, nullptr);
    ASSERT_TRUE(eks->gameObject().activeSelf());
    EXPECT_EQ(eks->gameObject().name(), "TabIkonEkspresi");
    Image* ikon = eks->transform().find("Ikon")->gameObject().getComponent<Image>();
    EXPECT_EQ(teksPertamaDi(eks), "Ikon: Nyala");
    EXPECT_FLOAT_EQ(ikon->color().a, 1.f);
    eks->onClick().invoke();
    EXPECT_EQ(teksPertamaDi(eks), "Ikon: Mati");
    EXPECT_FLOAT_EQ(ikon->color().a, 0.35f);
    EXPECT_EQ(prefs().getInt(IkonEkspresi::KUNCI, 1), 0);
    EXPECT_FALSE(IkonEkspresi::Tampil());
    eks->onClick().invoke();
    EXPECT_EQ(prefs().getInt(IkonEkspresi::KUNCI, 0), 1);
    // Only for the face, and only while both the icons and the face expressions are on.
    keGrup(L::Grup::Rambut);
    EXPECT_FALSE(eks->gameObject().activeSelf());
    for (bool* saklar : {&IkonEkspresi::FITUR_AKTIF, &EkspresiWajah::FITUR_AKTIF}) {
        *saklar = false;
        keGrup(L::Grup::Wajah);
        EXPECT_FALSE(eks->gameObject().activeSelf());
        *saklar = true;
    }
    keGrup(L::Grup::Wajah);
    EXPECT_TRUE(eks->gameObject().activeSelf());
    tutup();
}

TEST_F(LemariKatTest, OneCategoryPutsTheListLeftAboveTheMenuButtonAndTheBandsFollowThePanels) {
    bukaGrup(L::Grup::Rambut);
    // The hair colour is reached through the colour block: one tab, no column.
    ASSERT_EQ(lemari->TabTampil().size(), 1u);
    EXPECT_EQ(lemari->TabTampil()[0]->tipe, T::Rambut);
    EXPECT_FALSE(lemari->kolomKat->activeSelf());
    RectTransform* kiri = rt(lemari->panelKiri.get());
    const float menu = RectTransform::find(lemari->btnMenuTubuh->gameObject())->rect().height;
    EXPECT_FLOAT_EQ(kiri->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(kiri->offsetMin().x, lemari->pad);
    EXPECT_FLOAT_EQ(kiri->offsetMin().y, menu + lemari->pad + 16);
    EXPECT_FLOAT_EQ(kiri->offsetMax().x - kiri->offsetMin().x, 440);
    EXPECT_FLOAT_EQ(rt(lemari->kananWarna.get())->anchorMin().x, 1);
    EXPECT_FLOAT_EQ(rt(lemari->kananWarna.get())->anchoredPosition().x, -lemari->pad);
    EXPECT_EQ(lemari->JenisWarna(), (std::vector<MotorPartType>{T::Warna_Rambut}));
    EXPECT_EQ(lemari->PaletTampil().size(), 8u);  // all eight shipped hair colours
    // Transparent bands behind everything take the touches beside the panels.
    Image* hKiri = lemari->Halang(true);
    Image* hKanan = lemari->Halang(false);
    ASSERT_TRUE(hKiri && hKanan);
    EXPECT_EQ(hKiri->gameObject().name(), "HalangKiri");
    EXPECT_TRUE(hKiri->gameObject().activeSelf() && hKanan->gameObject().activeSelf());
    EXPECT_TRUE(hKiri->raycastTarget());
    EXPECT_FLOAT_EQ(hKiri->color().a, 0);
    EXPECT_LT(hKiri->transform().getSiblingIndex(), lemari->panelKiri->transform().getSiblingIndex());
    // The left band ends where the list ends.
    RectTransform* layar = rt(lemari->layarTubuh.get());
    const float ujung = layar->transform().inverseTransformPoint(kiri->worldCorners()[2]).x;
    const auto pita = RectTransform::find(hKiri->gameObject())->worldCorners();
    EXPECT_NEAR(layar->transform().inverseTransformPoint(pita[2]).x, ujung, 0.01f);
    EXPECT_NEAR(layar->transform().inverseTransformPoint(pita[0]).x, layar->rect().x, 0.01f);
    // A left band under one unit wide shows no blocker.
    lemari->panelKiri->setActive(false);
    RectTransform* tombol = RectTransform::find(lemari->btnMenuTubuh->gameObject());
    tombol->setOffsetMin({-10, tombol->offsetMin().y});
    tombol->setOffsetMax({0.5f, tombol->offsetMax().y});
    lemari->MintaSegar();
    frames(2);
    EXPECT_FALSE(hKiri->gameObject().activeSelf());
    tombol->setOffsetMax({5, tombol->offsetMax().y});
    lemari->MintaSegar();
    frames(2);
    EXPECT_TRUE(hKiri->gameObject().activeSelf());
    tutup();
}

TEST_F(LemariKatTest, ThePreviewedTopsNewLookCardHangsBesideTheListBottomsAligned) {
    Canvas* kanvas = lemari->getComponentInParent<Canvas>(true);
    ASSERT_NE(kanvas, nullptr);
    Canvas* akar = kanvas->rootCanvas() ? kanvas->rootCanvas() : kanvas;
    auto* atas = GameObject::create("AtasanLiveryManagerUI")->addComponent<AtasanLiveryManagerUI>();
    atas->Bangun(akar->transform());
    // The new-look overlay standing in for the old livery panel: its card is what moves.
    RectTransform* lapis = game::ui::kotak(akar->transform(), "PanelBaru", {0, 0}, {1, 1});
    auto* baru = lapis->gameObject().addComponent<ZupPanelBaru>();
    RectTransform* panel = game::ui::kotak(lapis->transform(), "BaruAtasan", {0, 0}, {1, 1});
    RectTransform* kartu = game::ui::kotak(panel->transform(), "Kartu", {0.4f, 0.4f}, {0.6f, 0.6f});
    baru->daftar.push_back({atas->panel.get(), &panel->gameObject()});
    bukaGrup(L::Grup::Pakaian);
    ui->OnItemClickedLangsung(T::Atasan, part("ATASAN_RACING"));
    frames(3);
    ASSERT_TRUE(atas->panel->activeSelf());
    // The list stands at the right edge: the card hangs left of it, 16 units (scaled) apart.
    const auto kiri = RectTransform::find(*lemari->panelKiri)->worldCorners();
    const auto k = kartu->worldCorners();
    const float jarak = 16 * lemari->panelKiri->transform().lossyScale().x;
    EXPECT_TRUE(sama(kartu->pivot(), {1, 0}));
    EXPECT_NEAR(k[3].x, kiri[0].x - jarak, 1e-3f);
    EXPECT_NEAR(k[3].y, kiri[0].y, 1e-3f);
    tutup();
}

}  // namespace zup::game::test
