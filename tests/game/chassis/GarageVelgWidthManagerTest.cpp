// The garage rim and tyre panel: rim mode folds the stored ratios into one
// size per rim and unfolds them on saving; back puts the saved state back.
#include "VelgFixture.h"

#include "game/chassis/GarageVelgWidthManager.h"
#include "game/chassis/MotorHeightNet.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zup::game::test {
namespace {

using GVM = GarageVelgWidthManager;

// Fixture for the rim and tyre panel: it puts the panel on a canvas, binds it to a bike and gives
// it a menu object to return to. The tests move sliders, then save, reset or go back, and compare
// three places: the panel's values, the scales on the bike and the stored keys. Keys with VELGW_
// hold the tyre ratios and those with VELGWV_ the rim ratios, with F or R for the end and then the
// axis.
class PanelVelgTest : public VelgTest {
protected:
    void SetUp() override {
        VelgTest::SetUp();
        MotorHeightNet::kait().saveToCloud = [this] { ++awan; };
    }
    // The upload hook refers to this fixture, so it is emptied before the fixture goes away.
    void TearDown() override {
        MotorHeightNet::kait() = {};
        VelgTest::TearDown();
    }

    GVM* panel(MotorVelg& m) {
        Canvas* k = ui::kanvas("VelgPanel", 100);
        auto* p = k->gameObject().addComponent<GVM>();
        p->Bangun(k->transform());
        // The rim mode's second size label, as a scene may give it.
        p->textVelgDepanTinggiSamping = ui::teks(k->transform(), "Kedua", {0, 0}, {1, 0.1f}, "", 20, Color{1, 1, 1, 1});
        MotorModManager* mm = m.mm;
        p->motorDiPamer = [mm] { return mm; };
        kembali = GameObject::create("Menu");
        p->panelKembali = kembali;
        frames(1);
        return p;
    }
    // A missing label gives "(none)", so the comparison fails with a readable text instead of
    // reading through an empty reference.
    static std::string teks(const Ref<Text>& t) { return t ? t->text() : "(none)"; }
    static void geser(const Ref<Slider>& s, float v) { s->setValue(v); }

    int awan = 0;
    GameObject* kembali = nullptr;
};

TEST_F(PanelVelgTest, RimModeFoldsTyreTimesRimIntoOneSizePerRim) {
    PreferenceStore& p = PreferenceStore::shared();
    // Height folds to 1.5 x 1.2 = 1.8, shown as 180%. Width would be 2 x 2 = 4 but is held at 2,
    // shown as 200%.
    p.setFloat("VELGW_FY_UJI", 1.5f);
    p.setFloat("VELGWV_FY_UJI", 1.2f);
    p.setFloat("VELGWV_FZ_UJI", 0.7f);  // the stored Z takes no part
    p.setFloat("VELGW_FX_UJI", 2);
    p.setFloat("VELGWV_FX_UJI", 2);
    MotorVelg m = motor();
    GVM* v = panel(m);
    v->OpenMenu();
    EXPECT_EQ(teks(v->textVelgDepanTinggiAtas), "Velg Depan Besar: 180%");
    EXPECT_EQ(teks(v->textVelgDepanTinggiSamping), "Velg Depan Besar: 180%");
    EXPECT_EQ(teks(v->textVelgDepanSamping), "Velg Depan Lebar: 200%");
    // The tyre ratio becomes 1 once it has been folded into the rim size; otherwise it would count
    // twice.
    EXPECT_EQ(v->valDepanY, 1.0f);
    EXPECT_FLOAT_EQ(v->sliderVelgDepanTinggiAtas->value(), 1.8f);
    // Shown on the line-up bike: the rim carries the size, the tyre ratios are 1.
    EXPECT_FLOAT_EQ(m.adj->Velg(true).y, 1.8f);
    EXPECT_FLOAT_EQ(m.adj->Ban(true).y, 1);
    v->OnSaveButtonClicked();
    EXPECT_FLOAT_EQ(p.getFloat("VELGWV_FX_UJI"), 2);
    EXPECT_FLOAT_EQ(p.getFloat("VELGW_FX_UJI"), 1);
    // Saving writes the single size to both Y and Z, so the stored 0.7 is replaced by 1.8.
    EXPECT_FLOAT_EQ(p.getFloat("VELGWV_FZ_UJI"), 1.8f);
}

TEST_F(PanelVelgTest, SavingWritesTheRimSizeToTheKeysTheBikeScalesBy) {
    struct Kasus {
        bool rodaRapi;
        float ban, velg;
    };
    // The same size of 1.2 goes to the rim keys when the bike has the wheel line-up, and to the
    // tyre keys when it has none. The other pair is written as 1, so that the product stays 1.2.
    for (const Kasus k : {Kasus{true, 1, 1.2f}, Kasus{false, 1.2f, 1}}) {
        SCOPED_TRACE(k.rodaRapi);
        // Both rounds use the same bike id, so values saved by the first would otherwise be loaded
        // by the second.
        PreferenceStore::shared().deleteAll();
        MotorVelg m = motor(k.rodaRapi);
        GVM* v = panel(m);
        v->OpenMenu();
        geser(v->sliderVelgDepanTinggiAtas, 1.2f);
        geser(v->sliderBanTebalBelakang, 1.5f);
        frames(1);
        // Without the line-up the tyre scales with the rim.
        EXPECT_NEAR(m.depan.mountBan->localScale().y, k.rodaRapi ? 1 : 1.2f, 1e-6f);
        EXPECT_NEAR(m.depan.mountVelg->localScale().z, 1.2f, 1e-6f);
        v->OnSaveButtonClicked();
        const PreferenceStore& p = PreferenceStore::shared();
        for (const char* s : {"FY", "FZ"}) {
            // The default of -1 tells a key that was never written from one stored as 1.
            EXPECT_FLOAT_EQ(p.getFloat(std::string("VELGW_") + s + "_UJI", -1), k.ban) << s;
            EXPECT_FLOAT_EQ(p.getFloat(std::string("VELGWV_") + s + "_UJI", -1), k.velg) << s;
        }
        // The rear rim was not moved, yet its ratio is written as well, as 1.
        EXPECT_FLOAT_EQ(p.getFloat("VELGW_RX_UJI", -1), 1);
        EXPECT_FLOAT_EQ(p.getFloat("BANTEBAL_R_UJI", -1), 1.5f);
        EXPECT_FALSE(v->Terbuka());
        EXPECT_TRUE(kembali->activeSelf());
        // The panel and the bike go at once, so the next round does not run beside the old ones.
        destroyImmediate(&v->gameObject());
        destroyImmediate(m.root);
    }
    EXPECT_EQ(awan, 0);  // the rim panel marks no cloud upload
}

TEST_F(PanelVelgTest, LabelsShowHundredthsRoundedHalfToEvenAndTheOrientation) {
    struct Persen {
        float v;
        int n;
    };
    // Halves go to the even neighbour: 62.5 gives 62, 63.5 gives 64 and 100.5 gives 100.
    for (const Persen k : {Persen{0.625f, 62}, Persen{0.635f, 64}, Persen{1.8f, 180}, Persen{0.5f, 50},
                           Persen{1.005f, 100}})
        EXPECT_EQ(GVM::Persen(k.v), k.n) << k.v;
    MotorVelg m = motor();
    GVM* v = panel(m);
    v->OpenMenu();
    EXPECT_EQ(teks(v->textBalikDepan), "Normal");
    geser(v->sliderPutarDepan, 359);
    geser(v->sliderBalikDepan, 1);
    EXPECT_EQ(teks(v->textPutarDepan), "359°");
    EXPECT_EQ(teks(v->textBalikDepan), "Dibalik");
    EXPECT_EQ(teks(v->textBanTebalDepan), "Ban Depan Tebal: 100%");
    // The preview turns this bike's rim at once.
    EXPECT_NEAR(m.depan.velg->transform().transformDirection({1, 0, 0}).x, -1, 1e-5f);
}

TEST_F(PanelVelgTest, BackPutsTheSavedStateBackExactly) {
    LogCapture log;
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_FY_UJI", 1.2f);
    p.setFloat("VELGWV_FZ_UJI", 1.2f);
    p.setFloat("BANTEBAL_F_UJI", 1.4f);
    // The fields are the wheel end, the rim part, the flip as 0 or 1 and the turn in degrees: an
    // unflipped front rim turned by 30.
    p.setString("VELGORI_UJI", "F,VELG_UJI,0,30");
    MotorVelg m = motor();
    Transform& rim = m.depan.velg->transform();
    // Rotation and tyre radius are taken before the panel opens, as the state that Back has to
    // reach again.
    const Quaternion putarAsli = rim.localRotation();
    const float luarAsli = m.depan.ban->getComponent<BanIkutVelg>()->RLuarAktif();
    GVM* v = panel(m);
    v->OpenMenu();
    geser(v->sliderVelgDepanTinggiAtas, 1.6f);
    geser(v->sliderBanTebalDepan, 0.6f);
    geser(v->sliderBalikDepan, 1);
    geser(v->sliderPutarDepan, 90);
    frames(2);
    // Proves that the preview really turned the rim; without it the check after Back could pass on
    // a rim that never moved.
    ASSERT_GT(Quaternion::angle(rim.localRotation(), putarAsli), 1.0f);
    v->OnBackButtonClicked();
    frames(2);
    EXPECT_FLOAT_EQ(m.adj->Velg(true).y, 1.2f);
    EXPECT_FLOAT_EQ(m.adj->Velg(true).z, 1.2f);
    EXPECT_FLOAT_EQ(m.adj->BanTebalDepan(), 1.4f);
    EXPECT_NEAR(m.depan.mountVelg->localScale().y, 1.2f, 1e-6f);
    EXPECT_LT(Quaternion::angle(rim.localRotation(), putarAsli), 0.01f);
    EXPECT_FLOAT_EQ(m.depan.ban->getComponent<BanIkutVelg>()->RLuarAktif(), luarAsli);
    EXPECT_FALSE(VelgOrientasi::AdaPratinjau(&m.root->transform()));
    // The preview never reached the store, so the text is the same as before opening.
    EXPECT_EQ(p.getString("VELGORI_UJI"), "F,VELG_UJI,0,30");
    EXPECT_TRUE(log.contains("[VelgWidth] Batal ubah."));
}

TEST_F(PanelVelgTest, ResetThenBackStoresNothingAndAMissingReturnPanelIsReported) {
    LogCapture log;
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_RX_UJI", 1.3f);
    p.setString("VELGORI_UJI", "R,VELG_UJI_B,1,0");
    MotorVelg m = motor();
    GVM* v = panel(m);
    // The helper has set a return panel, so it is taken away before opening to reach the case
    // where Back has nothing to show.
    v->panelKembali = nullptr;
    v->OpenMenu();
    v->OnResetButtonClicked();
    EXPECT_FLOAT_EQ(m.adj->Velg(false).x, 1);  // shown at once
    // The reset is only a preview: the bike's rim reads as default here while the store still
    // holds the flipped one.
    EXPECT_TRUE(VelgOrientasi::Ambil(m.mm, false, "VELG_UJI_B").Bawaan());
    v->OnBackButtonClicked();
    EXPECT_FLOAT_EQ(p.getFloat("VELGWV_RX_UJI"), 1.3f);
    EXPECT_EQ(p.getString("VELGORI_UJI"), "R,VELG_UJI_B,1,0");
    EXPECT_FLOAT_EQ(m.adj->Velg(false).x, 1.3f);
    // With the preview gone the lookup gives the stored flip again.
    EXPECT_TRUE(VelgOrientasi::Ambil(m.mm, false, "VELG_UJI_B").balik);
    EXPECT_TRUE(log.contains("[VelgWidth] 'panelKembali' di Inspector belum diisi!"));
}

TEST_F(PanelVelgTest, ABikeChangeReloadsOnlyWhileThePanelIsOpen) {
    PreferenceStore& p = PreferenceStore::shared();
    p.setFloat("VELGWV_FX_LAIN", 1.7f);
    MotorVelg a = motor(true, true, "UJI");
    MotorVelg b = motor(true, true, "LAIN");
    MotorModManager* tampil = a.mm;
    GVM* v = panel(a);
    // This hook refers to the local variable, so assigning tampil changes the bike on show without
    // rebuilding the panel.
    v->motorDiPamer = [&tampil] { return tampil; };
    tampil = b.mm;
    v->OnMotorChanged();  // closed: nothing
    // The bike now on show has 1.7 stored, so a value of 1 proves that the closed panel loaded
    // nothing.
    EXPECT_FLOAT_EQ(v->valVelgDepanX, 1);
    v->OpenMenu();
    EXPECT_FLOAT_EQ(v->valVelgDepanX, 1.7f);
    // An unsaved turn on the second bike, which the change of bike below has to discard.
    geser(v->sliderPutarDepan, 45);
    tampil = a.mm;
    v->OnMotorChanged();
    EXPECT_FLOAT_EQ(v->valVelgDepanX, 1);
    // The kept opening value must change with the bike too, or Back would put the other bike's 1.7
    // on this one.
    EXPECT_FLOAT_EQ(v->origVelgDepanX, 1);
    EXPECT_FALSE(VelgOrientasi::AdaPratinjau(&b.root->transform()));
    // The panel's own copy of the turn is cleared as well, so the 45 degrees do not pass to the
    // next bike.
    EXPECT_FLOAT_EQ(v->_oriF.putar, 0);
}

}  // namespace
}  // namespace zup::game::test
