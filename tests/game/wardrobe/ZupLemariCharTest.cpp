#include "WardrobeFixture.h"
#include "game/wardrobe/ZupLemariChar.h"
#include "game/shell/ShellUi.h"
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
        lemari = L::Pasang(*modif, nullptr);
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
    static float alpha(Transform* t) {
        auto* g = t ? t->gameObject().getComponent<CanvasGroup>() : nullptr;
        return g ? g->alpha() : 1.f;
    }

    ZupModifUI* modif = nullptr;
    L* lemari = nullptr;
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
    lemari->KeGrup(L::Grup::Tubuh);  // only the posture has a card of its own: no column
    EXPECT_EQ(lemari->KategoriGrup().size(), 1u);
    EXPECT_FALSE(lemari->KolomTampil());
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
