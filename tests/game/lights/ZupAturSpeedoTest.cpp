// The garage's speedometer panel on the small test bike: the menu entry, one
// session at a time, cancelling, the stock card, reset and save, the slider
// bounds, leaving the bike, and the value texts of the sliders.
#include <algorithm>

#include "SpeedoFixture.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/garage/controller/GarageManager.h"
#include "game/lights/ZupAturSpeedo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

// Every test shares two globals with the code under test: the hooks in KerangkaKait::shared() and
// GarageManager::Instance. SetUp fills both and TearDown clears both, so no test sees the active
// bike or the hooks of the one before.
class AturSpeedoTest : public SpeedoTest {
protected:
    void SetUp() override {
        SpeedoTest::SetUp();
        KerangkaKait::shared() = {};
        // Each request to store in the cloud adds one to the counter. The lambda holds this
        // fixture's pointer, so TearDown has to empty the hooks before the fixture is gone.
        KerangkaKait::shared().simpanCloud = [this] { ++cloud; };
        ui = GameObject::create("ZupModifUI")->addComponent<ZupModifUI>();
        ZupModifUI::RailEntry rail;
        rail.label = "Tampilan";
        // Two tools, so that a new entry has a place between them: index 1 is right after "Warna
        // Lampu", and "Stiker" moves on to index 2.
        for (const char* l : {"Warna Lampu", "Stiker"}) {
            auto t = std::make_shared<ZupModifUI::ToolEntry>();
            t->label = l;
            rail.tools.push_back(t);
        }
        ui->railMotor.push_back(std::move(rail));
        GameObject* garasi = GameObject::create("Garasi");
        // The object is switched off before the manager is added, and Instance is then set by
        // hand, so the tests don't rely on the manager's own start to set it.
        garasi->setActive(false);
        GarageManager::Instance = garasi->addComponent<GarageManager>();
    }
    void TearDown() override {
        GarageManager::Instance.reset();
        KerangkaKait::shared() = {};
        SpeedoTest::TearDown();
    }
    /// A bike put on show before its dash starts, so the dash mounts.
    template <class F>
    Motor pajang(const std::string& id, F atur) {
        return motor(id, [&](SpeedoLCDBar& s) {
            GarageManager::Instance->currentActiveMotor = s.gameObject().getComponent<MotorModManager>();
            atur(s);
        });
    }
    Motor pajang(const std::string& id = "RXKING") {
        return pajang(id, [](SpeedoLCDBar&) {});
    }
    /// The bike on show, the menu open and the panel installed.
    ZupAturSpeedo* siapkan(const Motor& m) {
        // The bike is set here as well as in pajang, so a second call can move the same menu to
        // another bike. The panel sits on the menu's own object, which is why that second call
        // returns the same panel.
        GarageManager::Instance->currentActiveMotor = m.root->getComponent<MotorModManager>();
        ui->Buka();
        ZupAturSpeedo::PasangDi();
        frames(1);
        return ui->gameObject().getComponent<ZupAturSpeedo>();
    }
    ZupModifUI::RailEntry& rail() const {
        // The search result is used without a check for the end of the list, so this may only be
        // called while the "Tampilan" rail from SetUp is still there.
        return *std::find_if(ui->railMotor.begin(), ui->railMotor.end(), [](auto& r) { return r.label == "Tampilan"; });
    }
    int jumlahSpeedo() const {
        int n = 0;
        for (const auto& t : rail().tools) n += t->label == "Speedo" ? 1 : 0;
        return n;
    }
    static void klik(GameObject* go) {
        // A failed ASSERT leaves only this helper, not the test that called it: the failure is
        // recorded and the test goes on with nothing clicked.
        ASSERT_NE(go, nullptr);
        go->getComponent<Button>()->onClick().invoke();
    }
    GameObject* tombol(const std::string& jalur) const {
        // The path starts below the panel's root on the menu screen. A missing object gives null,
        // which klik reports as a failure.
        Transform* t = ui->screen->transform().find("ZUP_AturSpeedo/" + jalur);
        return t ? &t->gameObject() : nullptr;
    }

    ZupModifUI* ui = nullptr;
    int cloud = 0;
};

TEST_F(AturSpeedoTest, TheEntryGoesAfterTheLampToolOnceAndAMenuWithoutTheRailGetsNone) {
    LogCapture log;
    ZupAturSpeedo* p = siapkan(pajang());
    ASSERT_NE(p, nullptr);
    // Two tools from SetUp plus the new one.
    ASSERT_EQ(rail().tools.size(), 3u);
    EXPECT_EQ(rail().tools[1]->label, "Speedo");
    EXPECT_TRUE(log.contains("[ZupAturSpeedo] chip Speedo dipasang di rail Tampilan urutan 1"));
    ZupAturSpeedo::PasangDi();  // another scene load with the same menu
    frames(1);
    EXPECT_EQ(jumlahSpeedo(), 1);

    rail().tools[1]->onBuka.invoke();
    EXPECT_TRUE(p->Terbuka());

    // This menu has no rails at all. The chip method is called on it directly, because PasangDi
    // takes no menu to work on.
    auto* lain = GameObject::create("Lain")->addComponent<ZupModifUI>();
    ZupAturSpeedo::TambahChipTampilan(*lain);
    EXPECT_TRUE(log.contains("[ZupAturSpeedo] Rail 'Tampilan' ga ketemu → chip Speedo tidak dipasang"));
}

TEST_F(AturSpeedoTest, OpeningTwiceIsOneSessionAndBatalReopensWithTheStoredValues) {
    SpeedoLCDBar::Setelan tersimpan;
    tersimpan.skala = 1.5f;
    SpeedoLCDBar::SimpanSetelan("RXKING", &tersimpan);
    ZupAturSpeedo* p = siapkan(pajang());
    p->Buka();
    ASSERT_TRUE(p->Terbuka());
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, 1.5f);
    p->PilihGaya(2);
    // One step up on slider 0 is 0.05, so 1.5 becomes 1.55. The check below allows a small
    // difference because the sum is not exact in float.
    p->LangkahSlider(0, 1);
    p->Buka();  // a second open keeps the edit
    EXPECT_EQ(p->Pilihan(), 2);
    EXPECT_NEAR(p->SetelanSunting().skala, 1.55f, 1e-5f);

    klik(tombol("Atas/Batal"));
    EXPECT_FALSE(p->Terbuka());
    EXPECT_EQ(cloud, 0);
    // No design was stored for this bike at the start, so the missing key shows that cancelling
    // did not write the design 2 picked above.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("SPEEDO_GAYA_RXKING"));
    p->Buka();
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, 1.5f);
    EXPECT_EQ(p->Pilihan(), 0);
}

TEST_F(AturSpeedoTest, TheStockCardShowsOnlyWhenTheTemplateHasIt) {
    SpeedoLCDBar::SimpanGaya("RXKING", 9);
    ZupAturSpeedo* p = siapkan(pajang());
    p->Buka();
    EXPECT_EQ(p->Pilihan(), 0) << "a stored Asli on a bike without one opens as the first design";
    EXPECT_FALSE(p->KartuTampil(9));
    EXPECT_TRUE(p->KartuTampil(8));
    // Closed before the bike changes: a second Buka during an open session keeps that session's
    // edit and would not read the new bike's design.
    p->Tutup(false);

    ZupAturSpeedo* q = siapkan(pajang("BEAT", [](SpeedoLCDBar& s) { asli(s); }));
    ASSERT_EQ(q, p);
    // Stored after the panel is installed but before it opens, so the 9 expected below can only be
    // right if the design is read at opening.
    SpeedoLCDBar::SimpanGaya("BEAT", 9);
    q->Buka();
    EXPECT_EQ(q->Pilihan(), 9);
    EXPECT_TRUE(q->KartuTampil(9));
}

TEST_F(AturSpeedoTest, ResetThenSimpanDeletesTheSettingsButStoresTheDesignAndAsksTheCloud) {
    SpeedoLCDBar::Setelan tersimpan;
    tersimpan.warna = 3;
    SpeedoLCDBar::SimpanSetelan("RXKING", &tersimpan);
    // Makes sure there is something to delete. Without it the missing key after saving would prove
    // nothing.
    ASSERT_TRUE(PreferenceStore::shared().hasKey("SPEEDO_SET_RXKING"));
    ZupAturSpeedo* p = siapkan(pajang());
    p->Buka();
    p->PilihGaya(4);
    klik(tombol("Atas/Reset"));
    EXPECT_EQ(p->Pilihan(), 4) << "reset leaves the design";
    klik(tombol("Atas/Simpan"));
    EXPECT_FALSE(p->Terbuka());
    // After a reset, saving removes the key instead of writing the default settings under it,
    // while the design, which reset left alone, is written as 4.
    EXPECT_FALSE(PreferenceStore::shared().hasKey("SPEEDO_SET_RXKING"));
    EXPECT_EQ(PreferenceStore::shared().getInt("SPEEDO_GAYA_RXKING", -1), 4);
    EXPECT_EQ(cloud, 1);
}

TEST_F(AturSpeedoTest, TheStepButtonsStopAtTheSliderBoundsAndPreviewOnTheDash) {
    Motor m = pajang();
    ZupAturSpeedo* p = siapkan(m);
    p->Buka();
    // At 0.05 a step, twelve clicks can take 0.6 off the scale. The label below shows the lower
    // bound as 60%.
    for (int i = 0; i < 12; ++i) klik(tombol("Isi_UKURAN/Ukuran/Kurang"));
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, SpeedoLCDBar::SKALA_MIN);
    klik(tombol("Isi_UKURAN/Ukuran/Kurang"));
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, SpeedoLCDBar::SKALA_MIN);
    EXPECT_EQ(tombol("Isi_UKURAN/Ukuran/Nilai")->getComponent<Text>()->text(), "60%");
    // From 0.6, 45 steps of 0.05 cover 2.25, so the loop reaches an upper bound of up to 2.85. It
    // calls the step directly; the click after it tries the real button at the bound.
    for (int i = 0; i < 45; ++i) p->LangkahSlider(0, 1);
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, SpeedoLCDBar::SKALA_MAKS);
    klik(tombol("Isi_UKURAN/Ukuran/Tambah"));
    EXPECT_FLOAT_EQ(p->SetelanSunting().skala, SpeedoLCDBar::SKALA_MAKS);
    EXPECT_FLOAT_EQ(m.dash->SetelanSaya().skala, SpeedoLCDBar::SKALA_MAKS) << "the dash previews the edit";
    EXPECT_FALSE(PreferenceStore::shared().hasKey("SPEEDO_SET_RXKING"));
}

TEST_F(AturSpeedoTest, ShowingAnotherBikeClosesWithoutSavingAndDropsThePreviews) {
    Motor m = pajang();
    ZupAturSpeedo* p = siapkan(m);
    p->Buka();
    // A design and a colour are both changed, because the dash previews them separately and both
    // have to be dropped later.
    p->PilihGaya(3);
    p->PilihWarna(1);
    frames(1);
    EXPECT_EQ(m.dash->GayaEfektif(), 3);
    Motor lain = motor("BEAT");
    GarageManager::Instance->currentActiveMotor = lain.root->getComponent<MotorModManager>();
    // The panel is not told about the change of bike. It finds out by itself during this frame.
    frames(1);
    EXPECT_FALSE(p->Terbuka());
    // Design 0 and colour -1 are what the dash shows with nothing stored, so both previews are
    // gone from the old bike although it is no longer the active one.
    EXPECT_EQ(m.dash->GayaEfektif(), 0);
    EXPECT_EQ(m.dash->SetelanSaya().warna, -1);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("SPEEDO_GAYA_RXKING"));
    EXPECT_EQ(cloud, 0);
    EXPECT_TRUE(ui->main->activeSelf()) << "the menu's main area comes back";
}

TEST_F(AturSpeedoTest, ABikeWithoutALitDashGetsTheHintInsteadOfThePanel) {
    GameObject* polos = GameObject::create("Polos");
    // The bike has an ID and a manager but no dash. It is opened through BukaDariChip, the call
    // that answers with the hint.
    polos->addComponent<MotorModManager>()->motorIDString = "POLOS";
    GarageManager::Instance->currentActiveMotor = polos->getComponent<MotorModManager>();
    ui->Buka();
    ZupAturSpeedo::PasangDi();
    frames(1);
    ZupAturSpeedo* p = ui->gameObject().getComponent<ZupAturSpeedo>();
    p->BukaDariChip();
    EXPECT_FALSE(p->Terbuka());
    EXPECT_EQ(ui->txtHint->text(), "Batok motor ini belum punya speedo menyala.");
}

TEST(AturSpeedoTeks, SliderValuesReadAsTheRowsShowThem) {
    using P = ZupAturSpeedo;
    // Each row pairs a formatter with a value and its text. Shifts and heights are multiplied by
    // 100, so 0.12 reads "+12" and 0.015 reads "+1.5 cm". Zero is a case of its own: it has no
    // sign, and the height drops its decimal too.
    const struct {
        std::string (*f)(float);
        float v;
        const char* teks;
    } kasus[] = {{P::TeksPersen, 1, "100%"},       {P::TeksPersen, 0.35f, "35%"},   {P::TeksGeser, 0.12f, "+12"},
                 {P::TeksGeser, -0.05f, "-5"},     {P::TeksGeser, 0, "0"},           {P::TeksTinggi, 0.015f, "+1.5 cm"},
                 {P::TeksTinggi, -0.03f, "-3.0 cm"}, {P::TeksTinggi, 0, "0 cm"},     {P::TeksKali, 1, "1.0x"},
                 {P::TeksKali, 2.5f, "2.5x"}};
    for (const auto& k : kasus) EXPECT_EQ(k.f(k.v), k.teks) << k.v;
}

}  // namespace
}  // namespace zup::game::test
