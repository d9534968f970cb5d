// The bushing slots of a shipped bike and where each bushing sits: the swing arm's socket, the
// rim's measured hub faces or the table, its lock pieces, the player's settings; the menu chips
// and the catalogues.
#include <cstring>

#include "FitmentFixture.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ZupModifUI.h"
#include "game/fitment/Boshing.h"
#include "game/fitment/BushingDepan.h"
#include "game/fitment/BushingHub.h"
#include "game/fitment/BushingSetelan.h"
#include "game/fitment/PenyetelInstall.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/prefs/PreferenceStore.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;

// Each test starts without saved settings and without a preview, so a fit depends only on what
// that test sets itself. The helpers read the result from the scene: which lock pieces are active
// and where the mount stands.
class BushingFit : public FitmentTest {
protected:
    void SetUp() override {
        FitmentTest::SetUp();
        // Settings live in the shared preference store, so a BUSHSET_ key written by one test
        // would otherwise steer the fits of the next.
        PreferenceStore::shared().deleteAll();
        Boshing::Reset();
        BushingDepan::Reset();
        installPenyetel();
        BushingSetelan::HapusPratinjau();
    }
    void TearDown() override {
        // The preview and the stored settings go before the base fixture takes the scene down, the
        // reverse of the order in SetUp.
        BushingSetelan::HapusPratinjau();
        PreferenceStore::shared().deleteAll();
        FitmentTest::TearDown();
    }
    static const ModPartData* part(const char* id, T t) { return GameDatabaseManager::Instance->GetPartByID(id, t); }
    // Which lock pieces of a part are shown: "B" bolt, "M" nut, "A" axle.
    static std::string kunci(GameObject* part) {
        // The letters come in the order of the suffix list, whatever the order in the hierarchy,
        // so an active nut and axle read "MA" and never "AM". Each matching piece adds its letter,
        // so two active axles would give "AA".
        std::string out;
        for (const char* akhir : {"_Baut", "_Mur", "_As"}) {
            for (Transform* t : part->getComponentsInChildren<Transform>(true)) {
                const std::string& n = t->gameObject().name();
                // The name must be longer than the suffix, so an object called just "_As" does not
                // count. activeSelf looks at the piece's own switch, so a piece stays listed even
                // if a parent is hidden.
                if (n.size() > std::strlen(akhir) && n.ends_with(akhir) && t->gameObject().activeSelf())
                    out += akhir[1];
            }
        }
        return out;
    }
    // Gives the mount's x in the local frame of asal, not in metres, so offsets given in metres go
    // through MeterKeLokal before they are compared. The slot, its mount and the BoshingTitik on
    // it must exist, as nothing is checked here.
    static float xDiAsal(MotorModManager* mm) {
        ModSlot* s = mm->SlotDari(T::Boshing);
        auto* titik = s->mountPoint->gameObject().getComponent<BoshingTitik>();
        return titik->asal->inverseTransformPoint(s->mountPoint->position()).x;
    }
    // Parses the ten fields and sets them as the preview for one side of this bike, "B" for the
    // rear and "D" for the front. It moves nothing by itself: the next Atur applies it. A failed
    // ASSERT leaves only this helper, and the test then goes on without the preview.
    static void pratinjau(MotorModManager* mm, const char* sisi, const char* teks) {
        BushingSetelan::Isi s;
        ASSERT_TRUE(BushingSetelan::Baca(teks, s));
        BushingSetelan::SetPratinjau(&mm->transform(), sisi, s);
    }
};

// The stages build on each other: the rim id cleared in the second one stays empty to the end,
// which is why the last stage can fall through to the table.
TEST_F(BushingFit, TheRearBushingSitsBySocketHubFaceOrTable) {
    MotorModManager* mm = spawn();
    ASSERT_TRUE(mm);
    ModSlot* slot = mm->SlotDari(T::Boshing);
    ASSERT_TRUE(slot && slot->mountPoint);
    EXPECT_EQ(slot->slotName, "Bushing Belakang");
    EXPECT_EQ(slot->defaultPartID, "Boshing_TidakPakai");
    auto* titik = slot->mountPoint->gameObject().getComponent<BoshingTitik>();
    ASSERT_TRUE(titik && titik->asal);
    // Equipping fits the bushing at once; the first position is read without a call to Atur or a
    // frame.
    mm->EquipPart(T::Boshing, part("BOSHING_STD", T::Boshing), false);
    GameObject* bushing = slot->currentObject.get();
    ASSERT_TRUE(bushing);
    ModSlot* arm = mm->SlotDari(T::Arm_Matic);
    ModSlot* velg = mm->SlotDari(T::VelgBelakang);

    // The shipped rim has measured faces: the outer one, less 2.2 mm, automatic nut and axle.
    Vector3 a, b;
    ASSERT_TRUE(BushingHub::MukaHub(mm, T::VelgBelakang, a, b));
    // The faces come back as world points. Taking the larger x in the asal frame finds the outer
    // one whichever of the two is returned first.
    const float muka = std::max(titik->asal->inverseTransformPoint(a).x, titik->asal->inverseTransformPoint(b).x);
    EXPECT_NEAR(xDiAsal(mm), muka + Boshing::MeterKeLokal(titik->asal.get(), -0.0022f), 1e-5);
    EXPECT_EQ(kunci(bushing), "MA");

    // An unlisted arm without socket on a rim without hub data: the wheel centre + 0.07, mode 2.
    velg->currentPartID.clear();
    Boshing::Atur(mm);
    // The 0.07 is added directly in asal's local units, without the metre conversion used for the
    // hub and socket offsets.
    EXPECT_NEAR(xDiAsal(mm), titik->asLokal.x + 0.07f, 1e-5);
    EXPECT_EQ(kunci(bushing), "MA");

    // A listed arm: its face, the bolt while the arm is on, nut and axle with it off.
    arm->currentPartID = "ArmVario";
    Boshing::Atur(mm);
    // A listed arm gives an x in the asal frame itself, not an offset from the wheel centre as in
    // the stage before.
    EXPECT_NEAR(xDiAsal(mm), 0.00252f, 1e-5);
    EXPECT_EQ(kunci(bushing), "B");
    // The last field, 1, takes the arm off; the ninth, 0, leaves the lock automatic. That is why
    // the pieces change from bolt to nut and axle without a lock being chosen.
    pratinjau(mm, "B", "1|0|0|0|0|0|0|1|0|1");
    Boshing::Atur(mm);
    EXPECT_EQ(kunci(bushing), "MA");
    // The arm is switched off, not destroyed, so currentObject can still be read and shown again.
    EXPECT_FALSE(arm->currentObject->activeSelf());
    BushingSetelan::HapusPratinjau();
    // Dropping the preview is not enough; this refit is what switches the arm on again.
    Boshing::Atur(mm);
    EXPECT_TRUE(arm->currentObject->activeSelf()) << "the arm comes back";

    // An arm with a socket: 7.3 mm inside it, the bolt; taking the arm off skips the socket.
    mm->EquipPart(T::Arm_Matic, part("ARM_MATIC_RACING", T::Arm_Matic), false);
    Transform* soket = Boshing::CariAnak(&arm->currentObject->transform(), "Socket_Boshing");
    ASSERT_TRUE(soket);
    const float xSoket = titik->asal->inverseTransformPoint(soket->position()).x;
    EXPECT_NEAR(xDiAsal(mm), xSoket + Boshing::MeterKeLokal(titik->asal.get(), -0.0073f), 1e-5);
    // The bushing is taken from the slot again, so the check does not depend on the earlier
    // pointer surviving the change of arm.
    EXPECT_EQ(kunci(slot->currentObject.get()), "B");
    pratinjau(mm, "B", "1|0|0|0|0|0|0|1|0|1");
    Boshing::Atur(mm);
    EXPECT_FALSE(arm->currentObject->activeSelf());
    EXPECT_NEAR(xDiAsal(mm), titik->asLokal.x + 0.07f, 1e-5) << "no socket, no hub data, unlisted: the table";
}

TEST_F(BushingFit, TheRearBushingTakesTheStoredSettingsOverItsBasePose) {
    // The text has to be stored before the bushing is equipped, since that fit reads it. Here
    // 0.012 is the shift along x, 1.1 the scale and 4 the axle-only lock.
    PreferenceStore::shared().setString("BUSHSET_BEAT_B", "1|0.012|0|0|0|0|0|1.1|4|0");
    MotorModManager* mm = spawn();
    ASSERT_TRUE(mm);
    mm->EquipPart(T::Boshing, part("BOSHING_STD", T::Boshing), false);
    ModSlot* slot = mm->SlotDari(T::Boshing);
    GameObject* bushing = slot->currentObject.get();
    ASSERT_TRUE(bushing);
    // BushingDasar keeps the part's own position and scale, the base that the settings are applied
    // to and measured from here.
    auto* dasar = bushing->getComponent<BushingDasar>();
    ASSERT_TRUE(dasar);
    // Both points are taken from the mount's space to world space before subtracting, so the
    // length is in metres even under a scaled mount.
    const Vector3 geser = slot->mountPoint->transformPoint(bushing->transform().localPosition()) -
                          slot->mountPoint->transformPoint(dasar->pos);
    EXPECT_NEAR(geser.magnitude(), 0.012f, 1e-5) << "12 mm along the mount's x, in metres";
    // Back in the mount's frame and normalised, an x near 1 shows that the shift has the right
    // sign and no part in y or z.
    EXPECT_NEAR(slot->mountPoint->inverseTransformVector(geser).normalized().x, 1, 1e-4);
    EXPECT_NEAR(bushing->transform().localScale().x, 1.1f * dasar->skala.x, 1e-5);
    EXPECT_EQ(kunci(bushing), "A") << "axle only";
    // Fitted again, the part keeps its base: the settings never pile up.
    Boshing::Atur(mm);
    Boshing::Atur(mm);
    EXPECT_NEAR(bushing->transform().localScale().x, 1.1f * dasar->skala.x, 1e-5);
    // Choosing "none" hides every piece even where the automatic choice shows the bolt.
    pratinjau(mm, "B", "1|0|0|0|0|0|0|1|3|0");
    mm->SlotDari(T::Arm_Matic)->currentPartID = "ArmVario";
    Boshing::Atur(mm);
    EXPECT_EQ(kunci(bushing), "");
}

TEST_F(BushingFit, TheFrontPairSpansTheHubFacesOrSixtyMillimetresAroundTheirMiddle) {
    auto db = std::make_shared<PartDatabase>();
    db->name = "VelgUji";
    db->category = T::VelgDepan;
    // Two rims with measured hubs: one with faces 0.01 apart and off centre, one with faces 0.1
    // apart around zero, both along the rim's own x.
    for (auto [id, min, max] : {std::tuple{"VELG_10", 0.01f, 0.02f}, std::tuple{"VELG_100", -0.05f, 0.05f}}) {
        auto p = std::make_shared<ModPartData>();
        p->id = id;
        p->partType = T::VelgDepan;
        p->hubTerukur = true;
        p->hubMin = min;
        p->hubMax = max;
        db->items.push_back(p);
    }
    GameDatabaseManager::Pastikan().Daftarkan(db);
    MotorModManager* mm = spawn();
    ASSERT_TRUE(mm);
    ModSlot* slot = mm->SlotDari(T::BushingDepan);
    ASSERT_TRUE(slot && slot->mountPoint && slot->bidangMirror);
    EXPECT_EQ(slot->slotName, "Bushing Depan");
    EXPECT_TRUE(slot->mirrorKiriKanan);
    mm->EquipPart(T::BushingDepan, part("BUSHINGDEPAN_STD", T::BushingDepan), false);
    ASSERT_TRUE(slot->mirrorLink && slot->mirrorLink->MirrorPart);
    Transform* P = slot->bidangMirror.get();
    ModSlot* velg = mm->SlotDari(T::VelgDepan);
    GameObject* rim = velg->currentObject.get();
    ASSERT_TRUE(rim);
    // Carries a point on the rim's axle line into the mirror plane's frame, where the mount
    // position and offsetTengah are given.
    auto xDiP = [&](float sumbu) { return P->inverseTransformPoint(rim->transform().transformPoint({sumbu, 0, 0})).x; };
    // This is 60 mm in the plane's local units, so the expected values also hold if the plane is
    // scaled.
    const float h = 0.06f * BushingDepan::Bagi(P->lossyScale().x);

    // The rim object stays the same for each case; the new id only changes which hub data Atur
    // looks up.
    velg->currentPartID = "VELG_10";
    BushingDepan::Atur(mm);
    const float tengah = (xDiP(0.01f) + xDiP(0.02f)) * 0.5f;
    EXPECT_NEAR(slot->mountPoint->localPosition().x, tengah - h, 1e-5);
    // offsetTengah is the middle the twin is mirrored about: with the mount at tengah - h the twin
    // lands at tengah + h.
    EXPECT_NEAR(slot->offsetTengah, tengah, 1e-5);

    velg->currentPartID = "VELG_100";
    BushingDepan::Atur(mm);
    // The transform into the plane's frame may turn the axis round, so the lower face is found by
    // value and not by its sign on the rim. These faces are used as measured, not replaced by the
    // 60 mm span.
    const float a = std::min(xDiP(-0.05f), xDiP(0.05f)), b = std::max(xDiP(-0.05f), xDiP(0.05f));
    EXPECT_NEAR(slot->mountPoint->localPosition().x, a, 1e-5);
    EXPECT_NEAR(slot->offsetTengah, (a + b) * 0.5f, 1e-5);
    // The twin sits on the other face, mirrored.
    FrameLoop::runFrames(1, 0.02f);
    const Vector3 kembar = P->inverseTransformPoint(slot->mirrorLink->MirrorPart->transform().position());
    EXPECT_NEAR(kembar.x, b, 1e-4);

    // Without hub data the wheel centre: 60 mm either side.
    velg->currentPartID.clear();
    BushingDepan::Atur(mm);
    auto* c = mm->getComponent<RodalajuBikeController>();
    const float w = P->inverseTransformPoint(c->bikeReferences.FrontWheel->position()).x;
    EXPECT_NEAR(slot->mountPoint->localPosition().x, w - h, 1e-5);
    EXPECT_NEAR(slot->offsetTengah, w, 1e-5);
}

TEST_F(BushingFit, TheFrontLockIsNoneByItselfAndAxleOnlyShowsTheAxles) {
    MotorModManager* mm = spawn();
    ASSERT_TRUE(mm);
    mm->EquipPart(T::BushingDepan, part("BUSHINGDEPAN_STD", T::BushingDepan), false);
    ModSlot* slot = mm->SlotDari(T::BushingDepan);
    ASSERT_TRUE(slot->currentObject && slot->mirrorLink);
    // The twin's pieces follow the original in a frame, so one has to run before the twin is read,
    // here and after the refit below.
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(kunci(slot->currentObject.get()), "");
    EXPECT_EQ(kunci(slot->mirrorLink->MirrorPart.get()), "");
    pratinjau(mm, "D", "1|0|0|0|0|0|0|1|4|0");
    BushingDepan::Atur(mm);
    FrameLoop::runFrames(1, 0.02f);
    EXPECT_EQ(kunci(slot->currentObject.get()), "A");
    EXPECT_EQ(kunci(slot->mirrorLink->MirrorPart.get()), "A");
    // The rear side's preview is another side: the front is not touched by it.
    pratinjau(mm, "B", "1|0|0|0|0|0|0|1|1|0");
    BushingDepan::Atur(mm);
    EXPECT_EQ(kunci(slot->currentObject.get()), "");
}

TEST_F(BushingFit, TheWheelRailEndsWithTheWheelsThenFrontThenRearBushing) {
    playEmptyScene();
    GameObject* go = GameObject::create("ZupModifUI");
    ZupModifUI* menu = go->addComponent<ZupModifUI>();
    ASSERT_TRUE(menu);
    // Collects the names in the "Kaki-kaki" rail in their order, using the type's name for a chip
    // without a label.
    auto rodaRail = [&]() -> std::vector<std::string> {
        std::vector<std::string> out;
        for (const auto& r : menu->railMotor)
            if (r.label == "Kaki-kaki")
                for (const auto& p : r.parts) out.push_back(p.label.empty() ? std::string(NamaTipe(p.type)) : p.label);
        return out;
    };
    // Whatever the order and however often (a scene load runs both again).
    Boshing::PastikanChip();
    BushingDepan::PastikanChip();
    Boshing::SaatSceneDimuat({}, LoadSceneMode::Single);
    BushingDepan::SaatSceneDimuat({}, LoadSceneMode::Single);
    Boshing::PastikanChip();
    const auto l = rodaRail();
    ASSERT_GE(l.size(), 6u);
    const auto depan = std::find(l.begin(), l.end(), "Bushing Depan");
    // The iterator has to be valid before its neighbours are read below.
    ASSERT_NE(depan, l.end());
    ASSERT_NE(depan + 1, l.end());
    EXPECT_EQ(*(depan + 1), "Bushing Belakang");
    EXPECT_EQ(std::count(l.begin(), l.end(), "Bushing Depan"), 1);
    EXPECT_EQ(std::count(l.begin(), l.end(), "Bushing Belakang"), 1);
    EXPECT_EQ(*(depan - 1), "BanBelakang") << "right after the wheels";
    for (const auto& r : menu->railMotor) {
        if (r.label == "Kaki-kaki") continue;
        for (const auto& p : r.parts) EXPECT_NE(p.type, T::Boshing) << r.label;
    }
}

TEST_F(BushingFit, AListedDatabaseOfTheCategoryKeepsTheBuiltInOneOut) {
    GameDatabaseManager& gdm = GameDatabaseManager::Pastikan();
    auto& semua = gdm.allDatabases;
    // The count starts from zero whatever was registered before. The null test is needed because
    // the list holds pointers that may be empty.
    std::erase_if(semua, [](const auto& d) { return d && d->category == T::Boshing; });
    // An empty database is enough: it is the category that keeps the built-in one out, not the
    // parts in it.
    auto lain = std::make_shared<PartDatabase>();
    lain->name = "BoshingLain";
    lain->category = T::Boshing;
    semua.push_back(lain);
    Boshing::Reset();
    Boshing::PastikanDatabase();
    EXPECT_EQ(std::count_if(semua.begin(), semua.end(), [](const auto& d) { return d && d->category == T::Boshing; }), 1);
    std::erase_if(semua, [&](const auto& d) { return d == lain; });
    // There is no Reset in between: the call must notice by itself that the category is free
    // again. The second call must not add another.
    Boshing::PastikanDatabase();
    Boshing::PastikanDatabase();
    ASSERT_EQ(std::count_if(semua.begin(), semua.end(), [](const auto& d) { return d && d->category == T::Boshing; }), 1);
    EXPECT_TRUE(gdm.GetPartByID("Boshing_TidakPakai", T::Boshing));
    EXPECT_TRUE(gdm.GetPartByID("BOSHING_STD", T::Boshing));
}

TEST_F(BushingFit, ReceivedSettingsRefitARemoteCopyAndEmptyReturnsTheDefaults) {
    MotorModManager* mm = spawn();
    ASSERT_TRUE(mm);
    mm->EquipPart(T::Boshing, part("BOSHING_STD", T::Boshing), false);
    GameObject* bushing = mm->SlotDari(T::Boshing)->currentObject.get();
    ASSERT_TRUE(bushing);
    // Taken while no settings are stored or previewed, so this is the unscaled size both messages
    // are measured against.
    const Vector3 skala = bushing->transform().localScale();
    // Double bars part the entries and single bars the fields inside one, so the ten fields pass
    // whole. Receiving the text refits the part at once; no Atur call follows.
    TerimaDataPenyetel(mm->gameObject(), "Boshing:BOSHING_STD||BUSHSET:B=1|0|0|0|0|0|0|1.5|0|0||COLOR_Body:#FFFFFFFF");
    EXPECT_NEAR(bushing->transform().localScale().x, skala.x * 1.5f, 1e-5);
    // An entry with no sides clears the received settings. The message names no bushing, and the
    // fitted one stays in its slot.
    TerimaDataPenyetel(mm->gameObject(), "BUSHSET:");
    EXPECT_NEAR(bushing->transform().localScale().x, skala.x, 1e-5);
}

}  // namespace
}  // namespace zup::game::test
