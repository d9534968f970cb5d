// The cargo position bar on a shipped BEAT carrying the standard cargo box:
// readouts, the seven- and eight-tab modes, stepping, cancelling, RESET and
// SIMPAN with the cloud mark, and the guard that closes it.
#include "BarangBoncengFixture.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/panel/KerangkaPanel.h"
#include "game/garage/controller/GarageManager.h"
#include "game/pillion/ZupAturBonceng.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using S = BoncengSetelan;
using A = ZupAturBonceng;

// Reduces the menu to one rail with one chip, so rail 0 and chip 0 are always the cargo box. The
// garage points at the test bike, the panel sits on the menu's own object, and cloud counts how
// often a save asks for the cloud mark.
class AturBoncengTest : public BarangTest {
protected:
    void SetUp() override {
        BarangTest::SetUp();
        // Starts from empty hooks; the one set next captures this fixture, so TearDown empties
        // them again.
        KerangkaKait::shared() = {};
        KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
        ui = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        ZupModifUI::RailEntry rail;
        rail.label = "Boncengan";
        rail.parts.push_back({T::BoncengBarang, "Bonceng Barang", 0});
        ui->railMotor = {rail};
        // Has to follow the change of railMotor, so that the menu's entries are built from the new
        // rail.
        ui->SusunEntri();
        GameObject* garasi = GameObject::create("Garasi");
        garasi->setActive(false);
        GarageManager::Instance = garasi->addComponent<GarageManager>();
        ASSERT_TRUE(bike());
        pasang(T::BoncengBarang, "BONCENGBARANG_STD");
        GarageManager::Instance->currentActiveMotor = mm();
        A::PasangDi();
        panel = ui->gameObject().getComponent<A>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        GarageManager::Instance.reset();
        KerangkaKait::shared() = {};
        BarangTest::TearDown();
    }
    // The panel opens only for a chip on show, so the menu, rail and chip come first. Nothing is
    // checked here; callers test Terbuka() themselves.
    void buka() {
        if (!ui->IsOpen()) ui->Buka();
        ui->PilihRail(0);
        ui->PilihChip(0);
        panel->Buka();
    }
    int tabTampil() const {
        int n = 0;
        for (const auto& t : panel->Tabs())
            if (t.go && t.go->activeSelf()) ++n;
        return n;
    }
    // The marker keeps a missing key apart from one that holds an empty text.
    std::string simpanan(const std::string& k) const { return prefs().hasKey(k) ? prefs().getString(k) : "<none>"; }

    ZupModifUI* ui = nullptr;
    A* panel = nullptr;
    int cloud = 0;
};

// Needs no fixture, since both functions are static. Lengths are in metres and shown in
// centimetres, so 0.015 reads "+1.5 cm", while 0.0004 is only 0.04 cm and reads as a plain zero
// without a sign. Near zero the seat tab shows a word instead of a number.
TEST(AturBoncengTeks, ReadoutsAndRanges) {
    struct Kasus {
        int tab;
        float v;
        const char* teks;
    } kasus[] = {{A::J_MAJU, 0.015f, "+1.5 cm"}, {A::J_SAMPING, 0.0004f, "0 cm"}, {A::J_TINGGI, -0.1f, "-10.0 cm"},
                 {A::J_UKURAN, 0.625f, "62%"},  {A::J_PUTAR, 0.4f, "0°"},       {A::J_CONDONG, -3, "-3°"},
                 {A::J_JOK, 0.04f, "Pas"},      {A::J_JOK, 5, "+5°"}};
    for (const Kasus& k : kasus) EXPECT_EQ(A::Teks(k.tab, k.v), k.teks) << k.tab << " " << k.v;
    float lo = 0, hi = 0;
    // The height range is lopsided: 10 cm down but 25 cm up.
    A::RentangTab(A::J_TINGGI, lo, hi);
    EXPECT_FLOAT_EQ(lo, -0.1f);
    EXPECT_FLOAT_EQ(hi, 0.25f);
    A::RentangTab(12, lo, hi);
    EXPECT_FLOAT_EQ(lo, -20);
    EXPECT_FLOAT_EQ(hi, 30);
}

TEST_F(AturBoncengTest, TheChipOffersAturOnlyForTheItemOnShow) {
    EXPECT_FALSE(panel->BolehAtur()) << "menu closed";
    ui->Buka();
    ui->PilihRail(0);
    ui->PilihChip(0);
    MotorPartType t{};
    ASSERT_TRUE(panel->BolehAtur(&t));
    EXPECT_EQ(t, T::BoncengBarang);
    // The button is not asked for right after the chip is chosen; it gets 12 frames to appear.
    frames(12);
    ASSERT_TRUE(panel->Pil());
    EXPECT_TRUE(panel->Pil()->activeSelf());
    EXPECT_EQ(panel->Pil()->name(), "ZUP_AturBonceng_Tombol");
    // An empty id takes the item off, and the answer has to change at once, without a frame.
    pasang(T::BoncengBarang, "");
    EXPECT_FALSE(panel->BolehAtur()) << "nothing carried";
}

TEST_F(AturBoncengTest, ACarriedItemGetsSevenTabsAndTheSeatTabFallsBack) {
    buka();
    ASSERT_TRUE(panel->Terbuka());
    EXPECT_TRUE(panel->EditGanjel());
    EXPECT_EQ(tabTampil(), 8);
    // Picks the seat tab while all eight are shown. After the reopening in carried mode only seven
    // remain, so the panel has to land on J_MAJU instead.
    panel->PilihTab(A::J_JOK, false);
    panel->KlikBatal();
    g()->SetMode(false);
    buka();
    ASSERT_TRUE(panel->Terbuka());
    EXPECT_EQ(tabTampil(), 7);
    EXPECT_EQ(panel->TabAktif(), A::J_MAJU);
    // "-" at the minimum stays there.
    panel->SliderNilai()->setValue(-0.25f);
    panel->Langkah(-1);
    EXPECT_FLOAT_EQ(panel->SliderNilai()->value(), -0.25f);
    EXPECT_FLOAT_EQ(panel->IsiB().maju, -0.25f);
    EXPECT_EQ(panel->Readout()->text(), "-25.0 cm");
}

TEST_F(AturBoncengTest, SwitchingToTheWedgeAndCancellingGivesTheCarriedModeBack) {
    g()->SetMode(false);
    buka();
    // The mode change takes effect and is stored at once, before any save, so cancelling has to
    // undo the stored key as well as the live mode.
    panel->PilihMode(true, false);
    EXPECT_TRUE(g()->ModeGanjel());
    EXPECT_EQ(simpanan("BEAT_BoncengGanjel"), "1");
    EXPECT_EQ(tabTampil(), 8);
    panel->KlikBatal();
    EXPECT_FALSE(panel->Terbuka());
    EXPECT_FALSE(g()->ModeGanjel());
    EXPECT_EQ(simpanan("BEAT_BoncengGanjel"), "0");
    EXPECT_FALSE(g()->_adaPratinjau);
}

TEST_F(AturBoncengTest, ResetThenSaveDropsOnlyTheEditedRecordAndAPreviewedItemMarksNoCloud) {
    // Each mode has its own record: the first belongs to the wedge, the second to the carried
    // item. The leading field is the forward shift, so IsiG().maju reads 0.1 from the first one.
    prefs().setString("BEAT_BoncengAtur_BoncengBarang", "0.1,0,0,1,5,0,0,0");
    prefs().setString("BEAT_BoncengAturBiasa_BoncengBarang", "0,0.05,0,1,0,0,0,0");
    buka();
    EXPECT_FLOAT_EQ(panel->IsiG().maju, 0.1f);
    panel->KlikReset();
    EXPECT_TRUE(panel->IsiG().Bawaan());
    EXPECT_EQ(simpanan("BEAT_BoncengAtur_BoncengBarang"), "0.1,0,0,1,5,0,0,0") << "nothing stored before SIMPAN";
    // Saving an all-default record removes its key instead of writing defaults, and the other
    // mode's record stays untouched.
    panel->KlikSimpan();
    EXPECT_FALSE(panel->Terbuka());
    EXPECT_EQ(simpanan("BEAT_BoncengAtur_BoncengBarang"), "<none>");
    EXPECT_EQ(simpanan("BEAT_BoncengAturBiasa_BoncengBarang"), "0,0.05,0,1,0,0,0,0");
    EXPECT_EQ(cloud, 1);
    // This backup key marks the worn item as a preview. The save below still writes the record,
    // one height step of 0.005 from zero, but the cloud count stays at 1.
    prefs().setString("PREVIEW_BACKUP_MOTOR_BEAT_BoncengBarang", "BONCENGBARANG_STD");
    buka();
    panel->PilihTab(A::J_TINGGI, false);
    panel->Langkah(1);
    panel->KlikSimpan();
    EXPECT_EQ(simpanan("BEAT_BoncengAtur_BoncengBarang"), "0,0.005,0,1,0,0,0,0");
    EXPECT_EQ(cloud, 1) << "an only previewed item";
}

TEST_F(AturBoncengTest, AnotherBikeAClosedMenuOrItsMainViewClosesAndRestores) {
    for (int kasus = 0; kasus < 3; ++kasus) {
        SCOPED_TRACE(kasus);
        // Case 0 leaves the garage without a bike, so each pass sets it again.
        GarageManager::Instance->currentActiveMotor = mm();
        if (!tampil()) pasang(T::BoncengBarang, "BONCENGBARANG_STD");  // closing the menu drops unpaid parts
        g()->SetMode(false);
        buka();
        ASSERT_TRUE(panel->Terbuka());
        // The stored mode was carried, so switching to the wedge gives the guard something to
        // restore.
        panel->PilihMode(true, false);
        if (kasus == 0) GarageManager::Instance->currentActiveMotor = nullptr;
        if (kasus == 1) ui->Tutup();
        if (kasus == 2) ui->main->setActive(true);
        // The panel notices the change during a frame, not at the moment it is made.
        frames(1);
        EXPECT_FALSE(panel->Terbuka());
        EXPECT_FALSE(g()->ModeGanjel());
    }
}

}  // namespace
}  // namespace zup::game::test
