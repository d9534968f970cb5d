// Carried goods: the slots and menu rail, the main item and its preview
// backup, the placement records, the item's measurement and the seat rule.
#include <cmath>

#include "BarangBoncengFixture.h"
#include "game/catalogue/ZupModifUI.h"

namespace zup::game::test {
namespace {

using S = BoncengSetelan;

TEST_F(BarangTest, EveryBikeGetsFiveCarriedSlotsBesideItsPillionMount) {
    ASSERT_TRUE(bike());
    ASSERT_TRUE(g());
    // The order matters as well as the content: this list is compared element by element.
    EXPECT_EQ(g()->_slot, (std::vector<T>{T::BoncengVelg, T::BoncengSilincer, T::BoncengShock, T::BoncengCakram,
                                          T::BoncengBarang}));
    for (T t : BarangBonceng::SemuaTipe()) {
        const ModSlot* s = mm()->SlotDari(t);
        ASSERT_TRUE(s) << NamaTipe(t);
        EXPECT_EQ(s->slotName, BarangBonceng::NamaSlot(t));
        EXPECT_EQ(s->mountPoint->gameObject().name(), "Mount_Barang" + std::string(NamaTipe(t)));
        EXPECT_EQ(s->mountPoint->parent(), g()->Acuan());
        // Compares the pointers: the carried slots reuse the deflector slot's camera angle object
        // instead of having their own.
        EXPECT_EQ(s->cameraAngle.get(), mm()->SlotDari(T::BoncengAngin)->cameraAngle.get());
    }
    EXPECT_EQ(g()->Acuan()->gameObject().name(), "Acuan_BarangBonceng");
    for (T t : {T::BoncengVelg, T::BoncengSilincer, T::BoncengShock, T::BoncengCakram, T::BoncengBarang})
        EXPECT_TRUE(GameDatabaseManager::Instance->GetPartsByCategory(t).size() >= 3) << NamaTipe(t);
    EXPECT_EQ(GameDatabaseManager::Instance->GetPartByID("JERIGEN", T::BoncengBarang)->partType, T::BoncengBarang);
}

TEST_F(BarangTest, ATemplatesOwnCarriedSlotStaysUnmanaged) {
    GameObject* root = GameObject::create("Templat");
    // The root stays inactive while it is put together, so the manager starts up only when the
    // pillion mount and the template's own slot are already there.
    root->setActive(false);
    GameObject* titik = GameObject::create("Mount_BoncengAngin");
    titik->transform().setParent(&root->transform(), false);
    auto* m = root->addComponent<MotorModManager>();
    ModSlot sendiri;
    sendiri.slotName = "Velg Sendiri";
    sendiri.partType = T::BoncengVelg;
    m->modSlots.push_back(sendiri);
    root->setActive(true);  // created: the carried slots join
    // The template already has a slot for this type, so no mount is made for it, while the types
    // it lacks still get theirs.
    EXPECT_FALSE(BarangBonceng::CariAnak(&root->transform(), "Mount_BarangBoncengVelg"));
    EXPECT_TRUE(BarangBonceng::CariAnak(&root->transform(), "Mount_BarangBoncengShock"));
    auto* k = root->getComponent<GanjelJok>();
    ASSERT_TRUE(k);
    // The type stays out of the component's managed list, and the slot found for it is still the
    // template's, with its own name.
    EXPECT_EQ(std::count(k->_slot.begin(), k->_slot.end(), T::BoncengVelg), 0);
    EXPECT_EQ(m->SlotDari(T::BoncengVelg)->slotName, "Velg Sendiri");
    // No pillion mount: no slots at all.
    GameObject* tanpa = GameObject::create("Tanpa");
    // Without a Mount_BoncengAngin child, Siapkan must leave the slot list as it was and add no
    // cargo component.
    auto* m2 = tanpa->addComponent<MotorModManager>();
    const size_t n = m2->modSlots.size();
    BarangBonceng::Siapkan(m2);
    EXPECT_EQ(m2->modSlots.size(), n);
    EXPECT_FALSE(tanpa->getComponent<GanjelJok>());
}

TEST_F(BarangTest, TheRailComesOnceAfterAccessoriesWithThePillionChipsFirst) {
    GameObject* u = GameObject::create("ZupModifUI");
    auto* ui = u->addComponent<ZupModifUI>();
    // Carried types are planted in the body and accessory rails on purpose; they must be gone from
    // there afterwards. The accessory label has spaces and capitals around it to show that the
    // rail is still recognised.
    ZupModifUI::RailEntry body, aks, setelan;
    body.label = "Body";
    body.parts = {{T::ModifBody, "Body"}, {T::BoncengAngin, "Angin lama"}};
    aks.label = "  AKSESORIS ";
    aks.parts = {{T::Stang, "Stang"}, {T::BoncengVelg, "Velg?"}};
    setelan.label = "Setelan";
    ZupModifUI::RailEntry bonceng;
    bonceng.label = "Boncengan";
    bonceng.parts = {{T::Plat, "Plat"}, {T::BoncengHelm, "Helm Saya"}};
    bonceng.tools.push_back(std::make_shared<ZupModifUI::ToolEntry>());
    bonceng.tools.back()->label = "Pilih Boncengan";
    for (bool adaRail : {false, true}) {
        ui->railMotor = {body, aks, setelan};
        if (adaRail) ui->railMotor.push_back(bonceng);
        // Called twice because the work must be repeatable: a second pass may add neither another
        // rail nor duplicate chips.
        BarangBonceng::SaatSceneDimuat();
        BarangBonceng::SaatSceneDimuat();
        std::vector<std::string> label;
        for (const auto& r : ui->railMotor) label.push_back(r.label);
        if (!adaRail) {
            EXPECT_EQ(label, (std::vector<std::string>{"Body", "  AKSESORIS ", "Boncengan", "Setelan"}));
        }
        auto r = std::find_if(ui->railMotor.begin(), ui->railMotor.end(), [](const auto& x) { return x.label == "Boncengan"; });
        ASSERT_NE(r, ui->railMotor.end());
        EXPECT_EQ(std::count(label.begin(), label.end(), "Boncengan"), 1);
        ASSERT_GE(r->parts.size(), 8u);
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(r->parts[i].type, BarangBonceng::TipeKategori()[i]);
        EXPECT_EQ(r->parts[0].label, "Bonceng Barang");
        // The eight categories come first. A rail that already existed also keeps its foreign Plat
        // entry behind them, which makes nine, while its helmet entry is moved into place and not
        // doubled.
        EXPECT_EQ(r->parts.size(), adaRail ? 9u : 8u);
        if (adaRail) {
            EXPECT_EQ(r->parts[2].label, "Helm Saya") << "the rail's own entry of a category stays";
            EXPECT_EQ(r->parts[8].type, T::Plat);
            EXPECT_TRUE(r->tools.empty());
        }
        for (const auto& o : ui->railMotor) {
            if (o.label == "Boncengan") continue;
            for (const auto& p : o.parts) EXPECT_FALSE(BarangBonceng::TipeKategoriBonceng(p.type)) << o.label;
        }
    }
    // Without accessories, before the settings rail; without either, last.
    ui->railMotor = {body, setelan};
    BarangBonceng::PastikanChip();
    EXPECT_EQ(ui->railMotor[1].label, "Boncengan");
    ui->railMotor = {body};
    BarangBonceng::PastikanChip();
    EXPECT_EQ(ui->railMotor.back().label, "Boncengan");
}

TEST_F(BarangTest, TheLastFittedOfDeflectorAndItemShowsAndARestartShowsTheStoredOne) {
    ASSERT_TRUE(bike());
    pasang(T::BoncengAngin, "BONCENGANGIN_STD");
    EXPECT_EQ(utama(), "BoncengAngin");
    // The deflector can be the main item, but it is not a carried item, so tampil stays empty for
    // it.
    EXPECT_FALSE(tampil());
    pasang(T::BoncengBarang, "BONCENGBARANG_STD");
    EXPECT_EQ(tampil(), T::BoncengBarang);
    EXPECT_EQ(utama(), "BoncengBarang");
    EXPECT_FALSE(objek(T::BoncengAngin)->activeSelf()) << "the deflector hides while an item shows";
    EXPECT_TRUE(mountNyala(T::BoncengBarang));
    pasang(T::BoncengAngin, "BONCENGANGIN_STD");
    EXPECT_FALSE(tampil());
    EXPECT_FALSE(mountNyala(T::BoncengBarang));
    EXPECT_TRUE(objek(T::BoncengAngin)->activeSelf());

    // After a restart the stored main item decides, whatever the load order.
    for (const char* u : {"BoncengAngin", "BoncengBarang", "BoncengHelm"}) {
        // The old bike is destroyed and a frame runs before the key is changed, so the new bike
        // starts from the stored parts and from this main item alone.
        destroy(go);
        frames(1);
        prefs().setString("BEAT_BoncengUtama", u);
        ASSERT_TRUE(bike());
        if (std::string(u) == "BoncengAngin") {
            EXPECT_FALSE(tampil()) << u;
            EXPECT_TRUE(objek(T::BoncengAngin)->activeSelf());
        } else {
            // BoncengHelm is not a type that can be the main item, so the stored name is passed
            // over and the fitted carried item shows.
            EXPECT_EQ(tampil(), T::BoncengBarang) << u;
            EXPECT_FALSE(objek(T::BoncengAngin)->activeSelf());
        }
    }
}

TEST_F(BarangTest, RemovingTheMainItemShowsTheNextInTypeOrderOrNothing) {
    ASSERT_TRUE(bike());
    pasang(T::BoncengShock, "BONCENGSHOCK_STD");
    pasang(T::BoncengVelg, "BONCENGVELG_STD");
    pasang(T::BoncengBarang, "BONCENGBARANG_RACING");
    EXPECT_EQ(tampil(), T::BoncengBarang);
    // This id is a real catalogue entry that stands for wearing nothing, so it must act like the
    // null part used below: the slot no longer counts as filled.
    pasang(T::BoncengBarang, "BoncengBarang_TidakPakai");
    // The order is Velg, Silincer, Shock, Cakram, Barang. With Barang gone, Velg comes before
    // Shock; with Velg gone too, Shock is left.
    EXPECT_EQ(tampil(), T::BoncengVelg);
    pasang(T::BoncengVelg, "");
    EXPECT_EQ(tampil(), T::BoncengShock);
    EXPECT_TRUE(mountNyala(T::BoncengShock));
    EXPECT_FALSE(mountNyala(T::BoncengVelg));
    pasang(T::BoncengShock, "");
    EXPECT_FALSE(tampil());
    for (T t : BarangBonceng::SemuaTipe()) EXPECT_FALSE(mountNyala(t)) << NamaTipe(t);
}

TEST_F(BarangTest, APreviewBackupRestoresTheMainItemAndABuyKeepsTheBoughtOne) {
    ASSERT_TRUE(bike());
    for (const std::string awal : {"", "BoncengAngin"}) {
        // The first round starts with no key at all, which is a different state from a key holding
        // an empty text; the restore must bring back the absence.
        if (awal.empty()) prefs().deleteKey("BEAT_BoncengUtama");
        else prefs().setString("BEAT_BoncengUtama", awal);
        // The backup has to come before the fitting, because fitting with saving overwrites the
        // stored main item.
        BarangBonceng::CadangkanUtama("BEAT", T::BoncengVelg);
        pasang(T::BoncengVelg, "BONCENGVELG_STD");
        // A second backup during the same preview must not replace the first. If it did, the
        // restore would bring back BoncengVelg, a previewed item, instead of the value from before
        // the preview.
        BarangBonceng::CadangkanUtama("BEAT", T::BoncengShock);
        pasang(T::BoncengShock, "BONCENGSHOCK_STD");
        EXPECT_EQ(utama(), "BoncengShock");
        BarangBonceng::KembalikanUtama(mm());
        EXPECT_EQ(prefs().hasKey("BEAT_BoncengUtama"), !awal.empty());
        EXPECT_EQ(utama(), awal);
        EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_UTAMA_BEAT"));
    }
    BarangBonceng::CadangkanUtama("BEAT", T::Stang);
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_UTAMA_BEAT")) << "only the main-item types back up";
    BarangBonceng::CadangkanUtama("BEAT", T::BoncengCakram);
    pasang(T::BoncengCakram, "BONCENGCAKRAM_STD");
    // Buying drops the backup without restoring it, so the main item written by the last fitting
    // stays.
    BarangBonceng::HapusCadanganUtama("BEAT");
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_UTAMA_BEAT"));
    EXPECT_EQ(utama(), "BoncengCakram");
    EXPECT_EQ(tampil(), T::BoncengCakram);
}

TEST(BoncengSetelanText, WritesRoundedFieldsAndParsesFiveToEightPieces) {
    S::Isi a;
    a.maju = 0.123456f;
    a.jok = 12.346f;
    a.putar = 90.04f;
    // Fields are rounded to different precision and lose trailing zeros: 0.123456 becomes 0.1235,
    // 12.346 becomes 12.35 and 90.04 becomes 90. The scale is the fourth field and is 1 when
    // neutral.
    EXPECT_EQ(S::Teks(a), "0.1235,0,0,1,12.35,90,0,0");
    S::Isi b;
    b.naik = 0.05f;
    b.skala = 1.2f;
    EXPECT_EQ(S::Teks(b), "0,0.05,0,1.2,0,0,0,0");
    EXPECT_EQ(S::Teks(S::Polos()), "0,0,0,1,0,0,0,0");
    struct Kasus {
        const char* teks;
        bool ok;
        float maju, skala, putar;
    };
    // Fewer than five pieces, an empty piece, nan or inf reject the whole text, while pieces after
    // the eighth are ignored, even an unreadable one. Accepted values are clamped: 0.3 becomes
    // 0.25, a scale of 2 becomes 1.6 and a turn of 400 becomes 180.
    for (const Kasus& k : std::vector<Kasus>{{"0.3,0,0,1,0", true, 0.25f, 1, 0},
                                             {"0,0,0,1", false, 0, 1, 0},
                                             {"0,,0,1,0", false, 0, 1, 0},
                                             {"0,0,0,1,0,0,0,0,9,x", true, 0, 1, 0},
                                             {" -0.1 , 0,0, 2 ,0, 400", true, -0.1f, 1.6f, 180},
                                             {"0,0,0,1,0,nan", false, 0, 1, 0},
                                             {"0,0,0,1,0,inf", false, 0, 1, 0},
                                             {"1e-1,0,0,1,0", true, 0.1f, 1, 0},
                                             {"", false, 0, 1, 0}}) {
        S::Isi i;
        // Starts from a value no case expects, so a rejected text must reset the record to neutral
        // and not just leave it as it was.
        i.maju = 9;
        EXPECT_EQ(S::Urai(k.teks, i), k.ok) << k.teks;
        EXPECT_FLOAT_EQ(i.maju, k.maju) << k.teks;
        EXPECT_FLOAT_EQ(i.skala, k.skala) << k.teks;
        EXPECT_FLOAT_EQ(i.putar, k.putar) << k.teks;
    }
    S::Isi c;
    // A lean of 0.01 is within the tolerance and counts as no turn, so the rotation is exactly the
    // identity; 0.02 is already a turn.
    c.condong = 0.01f;
    EXPECT_TRUE(c.Bawaan());
    EXPECT_FALSE(c.AdaPutar());
    EXPECT_EQ(S::Putaran(c), Quaternion::identity());
    c.condong = 0.02f;
    EXPECT_TRUE(c.AdaPutar());
    // The last argument picks the pose: true is the wedge record, false the riding one, and each
    // has its own key.
    EXPECT_EQ(S::Kunci("BEAT", MotorPartType::BoncengBarang, true), "BEAT_BoncengAtur_BoncengBarang");
    EXPECT_EQ(S::Kunci("BEAT", MotorPartType::BoncengVelg, false), "BEAT_BoncengAturBiasa_BoncengVelg");
}

TEST_F(BarangTest, ANeutralRecordIsNeverStored) {
    S::Isi i;
    // A scale of 1.004 is close enough to 1 to count as neutral, so saving it removes the older
    // record instead of writing a new one.
    i.skala = 1.004f;
    prefs().setString("BEAT_BoncengAtur_BoncengBarang", "0,0,0,1.5,0");
    S::Simpan("BEAT", T::BoncengBarang, true, i);
    EXPECT_FALSE(prefs().hasKey("BEAT_BoncengAtur_BoncengBarang"));
    i.maju = 1;
    S::Simpan("BEAT", T::BoncengBarang, true, i);
    EXPECT_FLOAT_EQ(i.maju, 0.25f) << "the caller's record takes the clamped values";
    // Once another field differs, the record is stored with its scale of 1.004 unchanged: the
    // tolerance decides whether to store and does not round the value.
    EXPECT_EQ(prefs().getString("BEAT_BoncengAtur_BoncengBarang"), "0.25,0,0,1.004,0,0,0,0");
    EXPECT_FLOAT_EQ(S::Baca("BEAT", T::BoncengBarang, true).maju, 0.25f);
    prefs().setString("BEAT_BoncengAtur_BoncengBarang", "rusak");
    // Unreadable text and an empty bike id both read as the neutral record, so callers get a
    // usable placement in either case.
    EXPECT_TRUE(S::Baca("BEAT", T::BoncengBarang, true).Bawaan());
    EXPECT_TRUE(S::Baca("", T::BoncengBarang, true).Bawaan());
}

TEST_F(BarangTest, APreviewOfOnePoseLeavesTheOtherPoseAlone) {
    // Without this hook the seat would not count as ready and the wedge pose could not be reached.
    GanjelJok::kaitGanjel().jokSiap = [](GanjelJok&) { return true; };
    // A stand-in solve that, like the real one, raises the base by the wedge record's rise.
    GanjelJok::kaitGanjel().hitungGanjel = [](GanjelJok& k, const Vector3& P) {
        return P + Vector3{0, -0.2f + k._atur.naik, -0.1f};
    };
    ASSERT_TRUE(bike());
    pasang(T::BoncengBarang, "BONCENGBARANG_STD");
    Transform* m = mm()->SlotDari(T::BoncengBarang)->mountPoint.get();
    S::Isi geser;
    geser.naik = 0.2f;
    for (bool buka : {true, false}) {
        // The open seat gives the wedge pose and the closed one the riding pose, so the loop
        // covers both directions.
        hub()->AturJok(buka, false);
        ASSERT_EQ(g()->PoseGanjel(), buka);
        const Vector3 sebelum = m->position();
        g()->SetPratinjau(T::BoncengBarang, !buka, geser);
        EXPECT_LT(Vector3::distance(m->position(), sebelum), 1e-5f) << buka;
        g()->SetPratinjau(T::BoncengBarang, buka, geser);
        // In the wedge pose the solver already adds the rise, so it must not be applied again
        // afterwards: the mount moves by 0.2, not 0.4.
        EXPECT_NEAR(m->position().y - sebelum.y, 0.2f, 1e-3f) << buka;
        g()->HapusPratinjau();
        EXPECT_LT(Vector3::distance(m->position(), sebelum), 1e-5f) << buka;
    }
}

TEST_F(BarangTest, ARimTakesTheTyresTargetScaleThenAtMostEightCentimetresThick) {
    ASSERT_TRUE(bike());
    ModSlot* ban = mm()->SlotDari(T::BanBelakang);
    // The part is changed in the shared catalogue, so its scale is set back to 1 at the end for
    // the tests that follow.
    auto* pb = const_cast<ModPartData*>(GameDatabaseManager::Instance->GetPartByID(ban->defaultPartID, T::BanBelakang));
    ASSERT_TRUE(pb);
    pb->targetDependentScale = {1.2f, 1.2f, 1.2f};
    // With the rim mount at scale 1, the factor of 1.2 can only come from the tyre's target scale.
    mm()->SlotDari(T::VelgBelakang)->mountPoint->setLocalScale({1, 1, 1});
    pasang(T::BoncengVelg, "BONCENGVELG_STD");
    ASSERT_EQ(tampil(), T::BoncengVelg);
    const GanjelJok& k = *g();
    const Vector3 ws = mm()->SlotDari(T::VelgBelakang)->mountPoint->lossyScale();
    ASSERT_NEAR(ws.x, g()->Acuan()->lossyScale().x, 1e-4f) << "the rim mount has the frame's scale";
    for (int i = 0; i < 3; ++i) {
        // Extents are half sizes, so twice the value is the thickness. Only the thinnest axis is
        // squeezed, to 0.08, which puts its factor below 1.2; the other two keep the full 1.2.
        if (i == k._iMin) {
            EXPECT_NEAR(2 * k._extS[i], 0.08f, 1e-4f);
            EXPECT_LT(k._skala3[i], 1.2f);
        } else {
            EXPECT_NEAR(k._skala3[i], 1.2f, 1e-4f) << i;
        }
    }
    pb->targetDependentScale = {1, 1, 1};
}

TEST_F(BarangTest, MeasurementAxesFaceAndAScaleOnlyChange) {
    ASSERT_TRUE(bike());
    ModSlot& s = *mm()->SlotDari(T::BoncengBarang);
    kubus(s, {0.3f, 0.3f, 0.3f});
    mm()->EquipPart(T::BoncengBarang, nullptr, false);  // no record: the slot empties
    // The cube goes into the slot behind the manager's back, so SetelahPasang is called by hand to
    // have it measured.
    GameObject* o = kubus(s, {0.3f, 0.3f, 0.3f});
    g()->SetelahPasang(T::BoncengBarang, false);
    GanjelJok& k = *g();
    ASSERT_EQ(k._objDiukur.get(), o);
    // All three sides are equal, so this fixes how ties are settled: the first axis counts as
    // thinnest, the second as longest and the third as the middle one.
    EXPECT_EQ(k._iMin, 0);
    EXPECT_EQ(k._iMax, 1);
    EXPECT_EQ(k._iMid, 2);
    ASSERT_TRUE(k._pakaiArahLogo);
    for (const Quaternion& r : {k.RotBerdiri(), k.RotTidur()}) {
        // The logo direction must end up along positive x in both the standing and the lying pose.
        const Vector3 muka = r * k._arahLogo;
        EXPECT_NEAR(muka.x, 1, 1e-4f);
    }
    // A flat box: the longest axis lies forward, the thinnest up.
    GameObject* papan = kubus(s, {0.1f, 0.4f, 0.2f});
    (void)papan;
    // On the 0.1 by 0.4 by 0.2 box, x is thinnest and y longest, so the lying rotation must turn y
    // onto the forward axis z.
    k.UkurBarang();
    EXPECT_EQ(k._iMin, 0);
    EXPECT_EQ(k._iMax, 1);
    const Vector3 maju = k.RotTidur() * k._sumbu[k._iMax];
    EXPECT_NEAR(maju.z, 1, 1e-4f);
    // Only the settings scale changes: the box is not measured again.
    const Vector3 ext = k._ext;
    // Halving the model would halve a fresh measurement. The unchanged extents show that a preview
    // scale only multiplies the box already measured, here by 1.5 and the base scale.
    papan->transform().getChild(0)->setLocalScale({0.5f, 0.5f, 0.5f});
    S::Isi besar;
    besar.skala = 1.5f;
    k.SetPratinjau(T::BoncengBarang, false, besar);
    EXPECT_EQ(k._ext, ext);
    EXPECT_NEAR(k._extS.y, ext.y * 1.5f * k._skala3Dasar.y, 1e-4f);
    k.HapusPratinjau();
}

TEST_F(BarangTest, AnUnmeasurableReferenceRimBecomesTheFallbackSize) {
    ASSERT_TRUE(bike());
    GameObject* velg = objek(T::VelgBelakang);
    ASSERT_TRUE(velg);
    const Vector3 asli = velg->transform().localScale();
    const float d = g()->UkurVelgBawaan();
    EXPECT_GT(d, 0.2f);
    EXPECT_LT(d, 1.0f);
    // The two factors bring the measured rim to 3 and to 0.03. Both are implausible sizes for a
    // rim, so each yields the fallback of 0.45 instead.
    for (float k : {3.0f / d, 0.03f / d}) {
        velg->transform().setLocalScale(asli * k);
        EXPECT_NEAR(g()->UkurVelgBawaan(), 0.45f, 1e-4f) << k;
    }
    velg->transform().setLocalScale(asli);
}

TEST_F(BarangTest, AParkedBikeHoldsItsSeatOpenForItsItemUntilWedgeModeGoesOff) {
    ASSERT_TRUE(bike());
    ASSERT_TRUE(hub()->jokObject);
    ASSERT_FALSE(hub()->isPlayerRiding);
    EXPECT_FALSE(hub()->isJokOpen);
    pasang(T::BoncengBarang, "BONCENGBARANG_STD");
    EXPECT_TRUE(hub()->isJokOpen);
    EXPECT_EQ(suaraJok(), 0) << "opened without sound";
    hub()->ToggleJok();
    EXPECT_TRUE(hub()->isJokOpen) << "the seat button cannot close it";
    // Not measured for the wedge: the item lies on the seat and rides up with it.
    Transform* m = mm()->SlotDari(T::BoncengBarang)->mountPoint.get();
    // No solver hooks are set in this test, so the item takes the seat object as its parent and
    // moves with it.
    EXPECT_EQ(m->parent(), &hub()->jokObject->transform());
    EXPECT_TRUE(mountNyala(T::BoncengBarang));
    g()->SetMode(false);
    // The seat was opened for the item and not by the player, so leaving wedge mode closes it
    // again.
    EXPECT_FALSE(hub()->isJokOpen);
    EXPECT_EQ(prefs().getString("BEAT_BoncengGanjel"), "0");
    EXPECT_TRUE(mountNyala(T::BoncengBarang));
    // A seat the player opened stays open when wedge mode goes off.
    g()->SetMode(true);
    EXPECT_TRUE(hub()->isJokOpen);
    // Closing and reopening the seat here turns the automatic opening into the player's own, which
    // SetMode(false) then has to respect.
    hub()->AturJok(false, true);
    hub()->AturJok(true, true);
    g()->SetMode(false);
    EXPECT_TRUE(hub()->isJokOpen);
    // Seat-riding mode off, seat closed: nothing shows, but a riding preview does.
    hub()->AturJok(false, true);
    g()->SetModeBonceng(false);
    EXPECT_EQ(prefs().getString("BEAT_BoncengTidur"), "0");
    EXPECT_FALSE(mountNyala(T::BoncengBarang));
    // A preview of the riding pose overrides the switched-off mode so that the placement can be
    // seen while it is adjusted; dropping the preview hides the mount again.
    g()->SetPratinjau(T::BoncengBarang, false, S::Polos());
    EXPECT_TRUE(mountNyala(T::BoncengBarang));
    g()->HapusPratinjau();
    EXPECT_FALSE(mountNyala(T::BoncengBarang));
    // With seat-riding off and the seat closed, the deflector does not return while the item is main.
    pasang(T::BoncengAngin, "BONCENGANGIN_STD");
    pasang(T::BoncengBarang, "BONCENGBARANG_STD");
    // Being hidden by the mode does not give up the main place: the item still holds it, so the
    // deflector stays off until the item itself is removed.
    EXPECT_FALSE(objek(T::BoncengAngin)->activeSelf());
    pasang(T::BoncengBarang, "");
    EXPECT_TRUE(objek(T::BoncengAngin)->activeSelf()) << "the deflector returns when the item goes";
}

TEST_F(BarangTest, TheWedgeSettingsOpenTheRestingSeatFurtherOrLess) {
    GanjelJok::kaitGanjel().jokSiap = [](GanjelJok&) { return true; };
    GanjelJok::kaitGanjel().hitungGanjel = [](GanjelJok& k, const Vector3& P) {
        // The solver reports how far the seat must open as a fraction of the full angle, here
        // half.
        k._tJok = 0.5f;
        return P;
    };
    ASSERT_TRUE(bike());
    pasang(T::BoncengBarang, "BONCENGBARANG_STD");
    ASSERT_TRUE(hub()->isJokOpen);
    ASSERT_TRUE(g()->PoseGanjel());
    const Quaternion C = hub()->jokStartRot;
    // The open rotation is relative to the closed one, so the two are multiplied to get the fully
    // open pose.
    const Quaternion O = C * Quaternion::euler(hub()->jokOpenRotation);
    const float penuh = Quaternion::angle(C, O);
    auto sudut = [&] { return Quaternion::angle(C, hub()->jokObject->transform().localRotation()); };
    EXPECT_NEAR(sudut(), penuh * 0.5f, 0.05f);
    struct Kasus {
        float jok, harap;
    };
    // The setting is added in degrees to the solved angle and held between closed and fully open.
    // With a full angle of 50, half is 25: +30 stops at 50 and -20 gives 5.
    for (const Kasus& c : {Kasus{30, std::min(penuh, penuh * 0.5f + 30)}, Kasus{-20, std::max(0.0f, penuh * 0.5f - 20)}}) {
        S::Isi i;
        i.jok = c.jok;
        S::Simpan("BEAT", T::BoncengBarang, true, i);
        // Saving writes only the store; this call makes the component read the record again and
        // move the seat.
        g()->SetelanBerubah();
        EXPECT_NEAR(sudut(), c.harap, 0.05f) << c.jok;
    }
}

TEST_F(BarangTest, ARemoteCopyNeverOpensItsSeat) {
    // The view is attached before the bike is made, so the bike is a copy from its first frame.
    ViewUji& v = pasangView(false);
    v.pengendali = 2;
    ASSERT_TRUE(bike());
    ASSERT_FALSE(g()->MilikKita());
    // The u piece carries the main item as a number, 130 for BoncengBarang, so the owner's choice
    // is known before the item is fitted.
    g()->TerapkanData("m=1|t=1|u=130", true);
    mm()->EquipPartByIDFromNetwork(T::BoncengBarang, "BONCENGBARANG_STD");
    frames(3);
    EXPECT_EQ(tampil(), T::BoncengBarang);
    EXPECT_FALSE(hub()->isJokOpen);
    g()->PastikanGanjel();
    EXPECT_FALSE(hub()->isJokOpen);
    EXPECT_FALSE(prefs().hasKey("BEAT_BoncengUtama")) << "a copy never records a main item";
    // The owner's choice shows whatever the copy fits last.
    mm()->EquipPartByIDFromNetwork(T::BoncengVelg, "BONCENGVELG_STD");
    // On an own bike the rim fitted last would become the main item; on a copy the received choice
    // outranks the fitting order.
    EXPECT_EQ(tampil(), T::BoncengBarang);
}

}  // namespace
}  // namespace zup::game::test

namespace zup::game::test {
namespace {

TEST_F(BarangTest, TheCargoStringFromTheStoreAndLive) {
    ASSERT_TRUE(bike());
    // The stored form leaves out the seat state, which only a live bike can report as its j piece.
    // An empty bike id gives no string at all.
    EXPECT_EQ(GanjelJok::DataJaringanPrefs("BEAT").value_or("?"), "m=1|t=1");
    EXPECT_EQ(g()->DataJaringan().value_or("?"), "m=1|t=1|j=0");
    EXPECT_FALSE(GanjelJok::DataJaringanPrefs(""));
    prefs().setString("BEAT_BoncengUtama", "BoncengHelm");
    // A main item outside the allowed types is left out of the string, while the number 130 is
    // accepted in the store as well as a type name.
    EXPECT_EQ(GanjelJok::DataJaringanPrefs("BEAT").value_or("?"), "m=1|t=1");
    prefs().setString("BEAT_BoncengUtama", "130");
    EXPECT_EQ(GanjelJok::DataJaringanPrefs("BEAT").value_or("?"), "m=1|t=1|u=130");
    prefs().setString("BEAT_BoncengGanjel", "0");
    // Only 0 switches a mode off, so this other text still counts as on and is sent as t=1.
    prefs().setString("BEAT_BoncengTidur", "ya");
    S::Isi r;
    r.naik = 0.05f;
    r.skala = 1.2f;
    r.jok = 5;
    S::Simpan("BEAT", T::BoncengBarang, true, r);
    S::Isi v;
    v.maju = 0.1f;
    S::Simpan("BEAT", T::BoncengVelg, false, v);
    // The letter names the pose, b for riding and g for wedge, and the number is the type: b58 is
    // the rim's riding record, g130 the item's wedge record with a rise of 0.05 in the second
    // field.
    EXPECT_EQ(GanjelJok::DataJaringanPrefs("BEAT").value_or("?"),
              "m=0|t=1|u=130|b58=0.1,0,0,1,0,0,0,0|g130=0,0.05,0,1.2,5,0,0,0");
}

TEST_F(BarangTest, AReceivedStringIsRepairedPieceByPiece) {
    pasangView(false).pengendali = 2;
    ASSERT_TRUE(bike());
    GanjelJok& k = *g();
    // Each bad piece is dropped alone: an unaccepted type, an unknown letter, too few numbers, an
    // empty record, a main item that is not allowed and a loose word. The valid b130 record and
    // the earlier u=130 survive.
    k.TerapkanData("m=0|t=0|u=130|g59=0,0,0,1,0|x130=0,0,0,1,0|g130=0,0,0|g130=|b130=0.1,0,0,1,0|u=37|zz", true);
    EXPECT_FALSE(k.ModeGanjel());
    EXPECT_FALSE(k.ModeBonceng());
    EXPECT_EQ(k._utamaRemote, T::BoncengBarang);
    ASSERT_EQ(k._setelanRemote.size(), 1u);
    EXPECT_FLOAT_EQ(k._setelanRemote.at(GanjelJok::KunciKamus(T::BoncengBarang, false)).maju, 0.1f);
    // "m=" alone is wedge mode on; a second string's records replace the first's, its main item stays.
    k.TerapkanData("m=|b58=0,0,0,1.5,0", true);
    EXPECT_TRUE(k.ModeGanjel());
    EXPECT_EQ(k._utamaRemote, T::BoncengBarang);
    ASSERT_EQ(k._setelanRemote.size(), 1u);
    EXPECT_TRUE(k._setelanRemote.count(GanjelJok::KunciKamus(T::BoncengVelg, false)));
    // Over 2048 characters: dropped whole.
    k.TerapkanData("m=0|" + std::string(2050, 'x'), true);
    EXPECT_TRUE(k.ModeGanjel());
    // "j=1" opens a closed seat only while the owner's own seat state has not arrived.
    k.TerapkanData("m=1|j=1", false);
    EXPECT_FALSE(hub()->isJokOpen) << "the call's string never moves the seat";
    // Once the owner's own seat state has arrived it is newer than the string, so j=1 may no
    // longer move the seat.
    hub()->jokDariPemilik = true;
    k.TerapkanData("m=1|j=1", true);
    EXPECT_FALSE(hub()->isJokOpen);
    hub()->jokDariPemilik = false;
    k.TerapkanData("m=1|j=1", true);
    EXPECT_TRUE(hub()->isJokOpen);
    EXPECT_EQ(suaraJok(), 0);
    // Repeating the string must leave the seat open; a toggle would close it here.
    k.TerapkanData("m=1|j=1", true);
    EXPECT_TRUE(hub()->isJokOpen);
}

TEST_F(BarangTest, TheExampleLiveStringRoundTripsAndThePythonReaderAgrees) {
    const std::string contoh = "m=1|t=0|u=130|g130=0,0.05,0,1.2,5,0,0,0|b130=0,0,0,1,0,90,0,0|j=1";
    ASSERT_TRUE(bike());
    GanjelJok::TerimaJaringan(go, contoh);
    EXPECT_FALSE(g()->_adaUtamaRemote) << "the own bike ignores a received string";
    // From here on the bike belongs to another player, so the same string is now accepted.
    pasangView(false).pengendali = 2;
    GanjelJok& k = *g();
    k.TerapkanData(contoh, true);
    // Stored back as the owner would: the same string.
    view_.reset();
    BikeNetView::setLookup({});
    prefs().setString("BEAT_BoncengGanjel", k.ModeGanjel() ? "1" : "0");
    prefs().setString("BEAT_BoncengTidur", k.ModeBonceng() ? "1" : "0");
    prefs().setString("BEAT_BoncengUtama", std::string(NamaTipe(k._utamaRemote)));
    // The key packs type and pose into one number: 261 is type 130 in the wedge pose, 260 the same
    // type in the riding pose. The pair is copied because Simpan may change the record it is
    // given.
    for (auto [kunci, isi] : k._setelanRemote) S::Simpan("BEAT", T(kunci / 2), kunci % 2 == 1, isi);
    ASSERT_TRUE(hub()->isJokOpen);
    EXPECT_EQ(k.DataJaringan().value_or("?"), contoh);

    const std::string skrip = std::string(ZUP_CONTENT_DIR) + "/../scripts/cargo_string.py";
    // The quotes keep the shell from reading the bars as pipes. The three pieces added at the end
    // are invalid, so the script must drop them and still report the records and u of 130.
    const std::string perintah = "python3 '" + skrip + "' '" + contoh + "|g59=0,0,0,1,0|g130=|u=x'";
    FILE* f = popen(perintah.c_str(), "r");
    ASSERT_TRUE(f);
    std::string keluar;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, f)) keluar.append(buf, n);
    // The output is read to its end before closing, and a nonzero exit status of the script fails
    // the test with that output as the message.
    ASSERT_EQ(pclose(f), 0) << keluar;
    EXPECT_EQ(keluar,
              "{\"j\": true, \"m\": true, \"records\": {\"b130\": [0.0, 0.0, 0.0, 1.0, 0.0, 90.0, 0.0, 0.0], "
              "\"g130\": [0.0, 0.05, 0.0, 1.2, 5.0, 0.0, 0.0, 0.0]}, \"t\": false, \"u\": 130}\n");
}

}  // namespace
}  // namespace zup::game::test
