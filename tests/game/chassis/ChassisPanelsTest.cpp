// The garage's ride-height and mounting panels, the fly panel and the pose
// drawer, on the hand-made bike.
#include <vector>

#include "ChassisFixture.h"
#include "game/chassis/AturPaddockKait.h"
#include "game/chassis/BodyFlyUI.h"
#include "game/chassis/ChassisUi.h"
#include "game/chassis/GarageHeightManager.h"
#include "game/chassis/GarageMountingManager.h"
#include "game/chassis/ZupAturTerbang.h"
#include "game/mount/BikeInteraction.h"
#include "game/shell/ShellUi.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

namespace {

// Fixture that puts a garage panel or the fly drawer on the hand-made bike and counts what leaves
// it. Its hooks raise three counters, for cloud uploads, resends and paddock saves, so a test can
// tell a stored edit from a mere preview. The tests drive sliders, steps and buttons directly,
// then read the bike, the label texts and the preference store.
class ChassisPanels : public ChassisTest {
protected:
    // The base setup runs first because it empties the MotorHeightNet hooks; the counting hooks
    // would be lost if they were set before it.
    void SetUp() override {
        ChassisTest::SetUp();
        AturPaddockKait::reset();
        BikeInteraction::kait = {};
        MotorHeightNet::kait().saveToCloud = [this] { ++cloud; };
        MotorHeightNet::kait().kirimUlangModifan = [this](GameObject&) { ++kirimUlang; };
        AturPaddockKait& k = AturPaddockKait::shared();
        // The save hook is wrapped, not replaced: it counts and then calls the one in place after
        // the reset, so the settings still reach the store and a test can look for their key.
        auto simpanAsli = k.simpan;
        k.simpan = [this, simpanAsli](const std::string& id, const std::string& s, const AturPaddockKait::Isi& i) {
            ++simpanPaddock;
            simpanAsli(id, s, i);
        };
    }
    // The hooks hold this fixture's address, so they are dropped before it goes away. The base
    // teardown empties the MotorHeightNet ones.
    void TearDown() override {
        AturPaddockKait::reset();
        BikeInteraction::kait = {};
        ChassisTest::TearDown();
    }

    /// A panel of the kind on a canvas, showing the bike.
    template <class P>
    P* panel(MotorUji& m) {
        Canvas* c = ui::kanvas("Uji", 1);
        auto* p = c->gameObject().addComponent<P>();
        p->Bangun(c->transform());
        // The hook copies the manager pointer instead of referring to the caller's MotorUji, so it
        // does not depend on that struct's lifetime.
        MotorModManager* mm = m.mm;
        p->motorDiPamer = [mm] { return mm; };
        frames(1);
        return p;
    }

    /// The fly panel of a riding scene over a parked bike, with its drawer.
    struct Terbang {
        BikeInteraction* bike = nullptr;
        BodyFlyUI* fly = nullptr;
        ZupAturTerbang* laci = nullptr;
    };
    // With kanvas false the root is a plain object without a canvas, which makes the drawer's
    // build fail. The child "Lama" stands for the content the panel had before the drawer.
    Terbang terbang(MotorUji& m, bool kanvas = true) {
        Terbang t;
        t.bike = m.root->addComponent<BikeInteraction>();
        GameObject* akar = kanvas ? &ui::kanvas("MobileUI_Basic", 1)->gameObject() : GameObject::create("TanpaKanvas");
        GameObject* p = GameObject::create("Panel_Terbang");
        p->transform().setParent(&akar->transform(), false);
        GameObject::create("Lama")->transform().setParent(&p->transform(), false);
        t.fly = akar->addComponent<BodyFlyUI>();
        t.fly->panel = p;
        frames(2);
        // The drawer is not added here but looked up after two frames, so a null laci means that
        // none was built.
        t.laci = akar->getComponent<ZupAturTerbang>();
        return t;
    }

    int cloud = 0;
    int kirimUlang = 0;
    int simpanPaddock = 0;
};

TEST_F(ChassisPanels, LabelsOfTheTwoPanels) {
    struct Row {
        float v;
        const char* teks;
    };
    // A positive ratio reads as lowered and a negative one as raised. 0.004 is under half a
    // percent and reads as normal, and 0.125, which is 12.5 percent, shows 12.
    const Row tinggi[] = {{0.25f, "Ceper 25%"}, {-0.4f, "Tinggi 40%"}, {0.004f, "Normal"}, {0.125f, "Ceper 12%"}};
    for (const Row& r : tinggi) EXPECT_EQ(GarageHeightManager::Label(r.v), r.teks) << r.v;
    // The sign picks the word and the number loses it: -0.3 becomes "Tarik: 30%". Zero belongs to
    // the "Panjang" side.
    const Row mounting[] = {{-0.3f, "Tarik: 30%"}, {0, "Panjang: 0%"}, {1, "Panjang: 100%"}};
    for (const Row& r : mounting) EXPECT_EQ(GarageMountingManager::LabelMounting(r.v), r.teks) << r.v;
    const Row samping[] = {{0.0005f, "Samping: Normal"}, {-1.5f, "Kiri: 150%"}, {0.5f, "Kanan: 50%"}};
    for (const Row& r : samping) EXPECT_EQ(GarageMountingManager::LabelSide(r.v), r.teks) << r.v;
}

TEST_F(ChassisPanels, HeightPanelEasesSettlesAndSavesWithoutACloudUpload) {
    MotorUji m = motor();
    auto* p = panel<GarageHeightManager>(m);
    std::vector<bool> settle;
    p->settle = [&](bool final) { settle.push_back(final); };
    p->OpenMenu();
    frames(1);
    // Reports made while the panel opened are dropped, so the list holds only those of the slider
    // move below.
    settle.clear();
    p->sliderDepan->setValue(0.5f);
    EXPECT_EQ(p->textDepan->text(), "Depan: Ceper 50%");
    int n = 0;
    // The cap of 100 frames turns an easing that never ends into a failed check instead of a
    // hanging test. At 0.02 s a frame, 0.15 s takes about eight frames.
    while (p->Animasi() && n < 100) {
        frames(1);
        ++n;
    }
    EXPECT_GT(n, 3);   // eased over several frames (about 0.15 s)
    EXPECT_LT(n, 40);
    EXPECT_FLOAT_EQ(m.adj->DbgFront(), 0.5f);
    ASSERT_FALSE(settle.empty());
    EXPECT_TRUE(settle.back());
    // Only the last report may be final; the ones sent during the easing must all say false.
    for (size_t i = 0; i + 1 < settle.size(); ++i) EXPECT_FALSE(settle[i]) << i;
    frames(3);
    // Three idle frames later there is still a single final report, so a settled panel does not
    // repeat it.
    EXPECT_EQ(std::count(settle.begin(), settle.end(), true), 1);

    p->OnSaveButtonClicked();
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("HEIGHT_F_UJI"), 0.5f);
    EXPECT_EQ(cloud, 0);
    EXPECT_FALSE(p->heightPanel->activeSelf());

    // An empty bike id: refused, nothing written, the panel stays open.
    m.mm->motorIDString.clear();
    p->OpenMenu();
    p->OnSaveButtonClicked();
    EXPECT_TRUE(p->heightPanel->activeSelf());
}

TEST_F(ChassisPanels, MountingPanelAppliesAtOnceAndSavesUnderTheFitKeyWithACloudUpload) {
    // The row for "UJI" must be registered for the slider to be stored under MOUNTPAS_ instead of
    // MOUNTING_. The side value has one key in both cases.
    tabelPas();
    MotorUji m = motor();
    auto* p = panel<GarageMountingManager>(m);
    p->OpenMenu();
    p->sliderMounting->setValue(0.6f);
    p->sliderSide->setValue(-1.5f);
    // No frame runs between moving the slider and this check, unlike the height panel, which eases
    // towards its value.
    EXPECT_FLOAT_EQ(m.adj->DbgMount(), 0.6f);
    EXPECT_EQ(p->textSide->text(), "Kiri: 150%");
    p->OnSaveButtonClicked();
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("MOUNTPAS_UJI"), 0.6f);
    EXPECT_FALSE(PreferenceStore::shared().hasKey("MOUNTING_UJI"));
    EXPECT_FLOAT_EQ(PreferenceStore::shared().getFloat("MOUNTING_SIDE_UJI"), -1.5f);
    EXPECT_EQ(cloud, 1);
    // Back restores the opening values on the bike without saving.
    p->OpenMenu();
    p->sliderMounting->setValue(-0.3f);
    EXPECT_EQ(p->textMounting->text(), "Tarik: 30%");
    p->OnBackButtonClicked();
    EXPECT_FLOAT_EQ(m.adj->DbgMount(), 0.6f);
    EXPECT_EQ(cloud, 1);
}

TEST_F(ChassisPanels, StepButtonsLandOnHundredths) {
    // The helper gets ten times the value and its result is divided by ten again: 0.1 goes in as 1
    // and must come back as 0.1, the same as rounding to whole hundredths.
    for (float v : {0.1f, 0.30000001f, 0.6f}) EXPECT_FLOAT_EQ(chassisui::bulatkan(v * 10) / 10, std::round(v * 100) / 100);
}

TEST_F(ChassisPanels, DrawerViewsTitlesAndHints) {
    MotorUji m = motor();
    Terbang t = terbang(m);
    ASSERT_TRUE(t.laci);
    // A side stand has nothing to adjust, so the drawer opens on the fly tab, and the stand tab
    // shows a hint and a dash instead of a number.
    t.bike->isSideStandDown = true;
    t.laci->Buka();
    ASSERT_TRUE(t.laci->Terbuka());
    EXPECT_TRUE(t.laci->ModeTerbang());
    EXPECT_EQ(t.laci->Judul(), "ATUR TERBANG");
    EXPECT_EQ(t.laci->Petunjuk(), "Nyalakan ON dulu untuk atur terbang");
    t.laci->PilihMode(false);
    EXPECT_EQ(t.laci->Judul(), "ATUR STANDAR");
    EXPECT_EQ(t.laci->Keterangan(), "Std samping");
    EXPECT_EQ(t.laci->Petunjuk(), "Std samping tidak bisa diatur. Pasang paddock / std tengah");
    EXPECT_EQ(t.laci->NilaiTeks(0), "-");

    t.laci->PilihMode(true);
    t.laci->SaklarTerbang();
    EXPECT_TRUE(m.adj->IsFlyActive());
    EXPECT_FALSE(t.laci->PetunjukTampil());
    // Twenty steps up on row 0 must end at 1 m both on the bike and in the drawer's text.
    for (int i = 0; i < 20; ++i) t.laci->Langkah(0, 1);
    EXPECT_FLOAT_EQ(m.adj->BodyLiftY(), 1);
    EXPECT_EQ(t.laci->NilaiTeks(0), "1.00 m");
    t.laci->ResetTab();  // the height back to 0, the speed kept
    EXPECT_FLOAT_EQ(m.adj->BodyLiftY(), 0);
    EXPECT_FLOAT_EQ(m.adj->FlySpeed(), 8);
    t.laci->PilihMode(false);
    // The reset did not switch flying off, so on the same side stand the hint about flying now
    // takes the place of the side-stand one.
    EXPECT_EQ(t.laci->Petunjuk(), "Matikan terbang dulu untuk atur standar");
}

TEST_F(ChassisPanels, NumberTextsOfTheDrawer) {
    struct Row {
        float v;
        const char* teks;
    };
    // 0.005 is half a centimetre and goes to the even neighbour 0, which is shown without a plus
    // sign.
    const Row cm[] = {{0.05f, "+5 cm"}, {0, "0 cm"}, {-0.03f, "-3 cm"}, {0.005f, "0 cm"}};
    for (const Row& r : cm) EXPECT_EQ(ZupAturTerbang::Cm(r.v), r.teks) << r.v;
    // Half to even again: 2.5 gives 2, not 3.
    EXPECT_EQ(ZupAturTerbang::Derajat(2.5f), "2°");
    EXPECT_EQ(ZupAturTerbang::Kali(1.5f), "x1.50");
    EXPECT_EQ(ZupAturTerbang::Meter(-0.5f), "-0.50 m");
}

TEST_F(ChassisPanels, CentreStandControlsStayInRangeAndResetAsksFiveDegrees) {
    MotorUji m = motor();
    Terbang t = terbang(m);
    ASSERT_TRUE(t.laci);
    // With the centre stand down the drawer opens on the stand tab, not on the fly tab as it does
    // with a side stand.
    t.bike->isCenterStandDown = true;
    t.bike->standTiltSpeed = 300;
    t.laci->Buka();
    EXPECT_FALSE(t.laci->ModeTerbang());
    EXPECT_EQ(t.laci->Judul(), "ATUR STD TENGAH");
    // Row 1 is the tilt speed. It starts at 300, the top of its range, so a step up must leave it
    // there.
    t.laci->Langkah(1, 1);
    EXPECT_FLOAT_EQ(t.bike->standTiltSpeed, 300);
    t.laci->Langkah(0, 1);
    EXPECT_FLOAT_EQ(t.bike->centerStandRearLiftAngle, 4);
    t.laci->ResetTab();
    // The step left 4 degrees, so the 5 must come from the reset itself.
    EXPECT_FLOAT_EQ(t.bike->centerStandRearLiftAngle, 5);
}

TEST_F(ChassisPanels, APaddockEditStoresOnlyAChangeOnceAndSendsIt) {
    MotorUji m = motor();
    Terbang t = terbang(m);
    ASSERT_TRUE(t.laci);
    // The name carries the suffix of an instantiated copy. The key checked further down ends in
    // "PaddockSport", so the suffix has to be cut or each stand would be stored under the wrong
    // name.
    GameObject* stand = GameObject::create("PaddockSport(Clone)");
    t.bike->standModel = stand;
    t.bike->isPaddockActive = true;
    t.laci->Buka();
    EXPECT_TRUE(t.laci->PaddockJalan());
    EXPECT_EQ(t.laci->Judul(), "ATUR PADDOCK");
    // Closing without an edit must neither save, upload nor resend.
    t.laci->Tutup();
    EXPECT_EQ(simpanPaddock, 0);
    EXPECT_EQ(cloud, 0);
    EXPECT_EQ(kirimUlang, 0);

    t.laci->Buka();
    // One step on row 0 is 1 cm, kept as 0.01 m in geserZ. It is stored when the drawer closes,
    // and each of the three hooks then runs once.
    t.laci->Langkah(0, 1);
    EXPECT_EQ(t.laci->NilaiTeks(0), "+1 cm");
    t.laci->Tutup();
    EXPECT_EQ(simpanPaddock, 1);
    EXPECT_EQ(cloud, 1);
    EXPECT_EQ(kirimUlang, 1);
    EXPECT_TRUE(PreferenceStore::shared().hasKey("PADDOCKSET_UJI_PaddockSport"));
    // Opened again: the stored settings are what it edits.
    t.laci->Buka();
    EXPECT_NEAR(t.laci->PaddockIsi().geserZ, 0.01f, 1e-6);
}

TEST_F(ChassisPanels, AFailedBuildLeavesTheFlyPanelAsItWas) {
    MotorUji m = motor();
    // The capture has to exist before the drawer is tried, because the message is logged during
    // the frames that terbang runs.
    LogCapture log;
    Terbang t = terbang(m, false);
    EXPECT_EQ(t.laci, nullptr);
    EXPECT_TRUE(log.contains("[ZupAturTerbang] gagal dibikin, panel lama dipakai: canvas tidak ketemu"));
    EXPECT_TRUE(t.fly->panel->transform().find("Lama")->gameObject().activeSelf());
}

}  // namespace
