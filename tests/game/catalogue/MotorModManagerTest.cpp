/*
 * Checks how MotorModManager fills a bike's part slots and keeps them in step with saved keys,
 * previews, room messages and the riding controller. A typical test writes prefs, calls spawn(),
 * which fits saved or default parts in the first frame, then changes a slot and compares its id
 * and object with the stored key. Hooks and static callbacks record or steer the steps in between.
 * A replaced part object is hidden at once and leaves its mount with the next frame, so tests run
 * a frame before counting children.
 */
#include "CatalogueFixture.h"

#include <cmath>

#include "game/catalogue/ColliderPartAman.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/ride/RideBody.h"
#include "game/ride/RideTestContent.h"
#include "game/ride/RodalajuBikeController.h"
#include "platform/physics/components/MeshCollider.h"

namespace zup::game::test {

using T = MotorPartType;

class MotorModTest : public CatalogueTest {
protected:
    // Both helpers read through the slot unchecked, so use them for types the bike has. The id
    // comes back as a copy that survives a refit; the object is a bare pointer that goes stale
    // once the part is replaced and a frame has run.
    static std::string idDi(MotorModManager& m, T tipe) { return m.SlotDari(tipe)->currentPartID; }
    static GameObject* objekDi(MotorModManager& m, T tipe) { return m.SlotDari(tipe)->currentObject.get(); }
};

TEST_F(MotorModTest, ShippedBikesCarryTheNodeTreeSlotsAndControllerSettings) {
    for (const char* id : {"BEAT", "JUPITERZ", "CBR250RR"}) {
        SCOPED_TRACE(id);
        MotorModManager* m = spawn(id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->motorIDString, id);
        Transform& root = m->transform();
        for (const char* nama : {"Rotator", "WheelieTransform", "LeanTransform", "BikeModel", "BikeSteering",
                                 "FrontWheelParent", "RearWheelParent", "FrontWheel", "RearWheel", "LIGHTS", "Jok",
                                 "Mount_Silencer", "Mount_Barang", "Socket_Persneling"})
            EXPECT_NE(root.findDeep(nama), nullptr) << nama;
        auto* c = m->getComponent<RodalajuBikeController>();
        ASSERT_NE(c, nullptr);
        // The transmission setting has to agree with the id database, which other code asks by
        // bike id without having the bike itself.
        EXPECT_EQ(c->manualTransmission, MotorIDDatabase::IsManual(id));
        EXPECT_EQ(c->bikeReferences.FrontWheel.get(), root.findDeep("FrontWheel"));
        EXPECT_EQ(c->bikeReferences.Rotator.get(), root.findDeep("Rotator"));
        // Without this check the loop below would pass on a bike with no slots.
        ASSERT_FALSE(m->modSlots.empty());
        for (const ModSlot& s : m->modSlots) {
            SCOPED_TRACE(s.slotName);
            ASSERT_TRUE(s.mountPoint);
            // The mount's name follows from the slot type: a Silencer slot hangs on
            // Mount_Silencer. A slot wired to another type's mount fails here.
            EXPECT_EQ(s.mountPoint->gameObject().name(), "Mount_" + std::string(NamaTipe(s.partType)));
            // Every default part is in the catalogue and was fitted, or the slot is empty by design
            // (or its default comes with a feature catalogue this bare catalogue lacks: the bracket).
            if (s.defaultPartID == MotorModManager::TIDAK_PAKAI ||
                (s.partType == T::Breket_UnderBone && !part(s.defaultPartID))) {
                EXPECT_FALSE(s.currentObject);
            } else {
                ASSERT_TRUE(s.currentObject);
                EXPECT_EQ(s.currentPartID, s.defaultPartID);
                // The part sits directly under its mount, so moving the mount carries the part
                // along.
                EXPECT_EQ(s.currentObject->transform().parent(), s.mountPoint.get());
                EXPECT_TRUE(s.currentObject->getComponent<PrefabPartModif>());
            }
        }
        FrameLoop::reset();
    }
}

TEST_F(MotorModTest, SavedPartsAreFittedFromTheirKeys) {
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    prefs().setString("BEAT_SpionKiri", "TidakPakai");
    prefs().setString("BEAT_VelgDepan", "VELG_GAK_ADA");         // unknown: default part instead
    prefs().setString("BEAT_ShockBelakang", "");                 // empty: default part
    prefs().setString("BEAT_ExhaustPipe", "SILENCER_RACING_V1");  // a former id, but of another type
    prefs().setString("BEAT_Stang", "STANG_RACING");
    MotorModManager* m = spawn("BEAT");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_CUSTOM");
    EXPECT_EQ(objekDi(*m, T::Silencer)->name(), "SILENCER_CUSTOM");
    EXPECT_EQ(objekDi(*m, T::SpionKiri), nullptr);
    // TidakPakai is a choice of its own, unlike an empty string: the slot stays bare and keeps
    // that id, and no default steps in.
    EXPECT_EQ(idDi(*m, T::SpionKiri), "TidakPakai");
    EXPECT_EQ(idDi(*m, T::VelgDepan), "VELGDEPAN_STD");
    EXPECT_EQ(idDi(*m, T::ShockBelakang), "SHOCKBELAKANG_STD");
    EXPECT_EQ(idDi(*m, T::Stang), "STANG_RACING");
    EXPECT_EQ(permintaanSimpan, 0);  // loading writes nothing
    // The fallback changes the bike but not the store, so the unknown id is still there after
    // loading.
    EXPECT_EQ(prefs().getString("BEAT_VelgDepan"), "VELG_GAK_ADA");
}

TEST_F(MotorModTest, FormerIdsInSavedKeysFitTheCurrentPart) {
    prefs().setString("BEAT_Silencer", "SILENCER_RACING_V1");
    MotorModManager* m = spawn("BEAT");
    // The slot takes the current id and not the one in the key, so code that compares
    // currentPartID needs to know one name per part.
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_RACING");
}

TEST_F(MotorModTest, AiBikesFitDefaultsAndNeverSave) {
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    playScene();
    GameDatabaseManager::Pastikan();
    BikeTemplates::DaftarkanSemua();
    GameObject* tpl = Resources::loadTemplate("MotorPrefabs/Beat");
    ASSERT_NE(tpl, nullptr);
    // Built by hand because spawn() runs the first frame itself: by then the saved silencer would
    // be fitted and setting modeAI would come too late.
    GameObject* bike = instantiate(*tpl);
    auto* m = bike->getComponent<MotorModManager>();
    m->modeAI = true;  // set before its start
    frames();
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_STD");
    // Saving is requested here, yet only the slot changes: on an AI bike the flag is overruled,
    // and the player's SILENCER_CUSTOM stays in the key.
    m->EquipPart(T::Silencer, part("SILENCER_RACING"), true);
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_RACING");
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_CUSTOM");
    EXPECT_EQ(permintaanSimpan, 0);
}

TEST_F(MotorModTest, EquipPartReplacesTheSlotObjectAndSavesOnRequest) {
    MotorModManager* m = spawn("BEAT");
    GameObject* lama = objekDi(*m, T::Silencer);
    m->EquipPart(T::Silencer, part("SILENCER_RACING"), false);
    GameObject* baru = objekDi(*m, T::Silencer);
    ASSERT_NE(baru, nullptr);
    EXPECT_NE(baru, lama);
    // Old and new part share the mount until the next frame, so the old one is switched off right
    // away; otherwise both would show for that time.
    EXPECT_FALSE(lama->activeSelf());
    EXPECT_EQ(baru->transform().localPosition(), Vector3{});
    EXPECT_FALSE(prefs().hasKey("BEAT_Silencer"));
    frames();
    EXPECT_EQ(m->SlotDari(T::Silencer)->mountPoint->childCount(), 1u);  // the old object is gone

    m->EquipPart(T::Silencer, part("SILENCER_CUSTOM"), true);
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_CUSTOM");
    EXPECT_EQ(permintaanSimpan, 1);
    // Null means fit nothing. The key becomes TidakPakai and is not erased, because a missing key
    // would bring the default part back on the next load.
    m->EquipPart(T::Silencer, nullptr, true);
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "TidakPakai");
    EXPECT_EQ(objekDi(*m, T::Silencer), nullptr);
}

TEST_F(MotorModTest, AMissingSlotOrTemplateLeavesTheBikeAsItWas) {
    MotorModManager* m = spawn("BEAT");
    int setelah = 0;
    // Registered under a listed step name, since other names are refused. It counts how often the
    // after-fit point is reached.
    MotorModHooks::SetelahPasang().Pasang("Boshing.SetelahPasangPart", [&](const KaitPasang&) { ++setelah; });
    GameObject* sebelum = objekDi(*m, T::Silencer);
    // A copy, so that the bad path does not end up in the shared catalogue entry.
    ModPartData tanpaTemplate = *part("SILENCER_RACING");
    tanpaTemplate.jalurPrefab = "Parts/Silencer/TIDAK_ADA";
    m->EquipPart(T::Silencer, &tanpaTemplate, true);
    // A template that cannot be loaded must not cost the bike its old part: object, id and key all
    // stay, although saving was requested.
    EXPECT_EQ(objekDi(*m, T::Silencer), sebelum);
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_STD");
    EXPECT_FALSE(prefs().hasKey("BEAT_Silencer"));
    m->EquipPart(T::Under_Bone, part("UNDER_BONE_RACING"), true);  // the scooter has no underbone slot
    EXPECT_FALSE(prefs().hasKey("BEAT_Under_Bone"));
    EXPECT_EQ(setelah, 2);  // the after-fit steps ran both times
}

TEST_F(MotorModTest, HooksRunInTheirFixedOrderWhateverTheRegistrationOrder) {
    std::vector<std::string> jejak;
    // The step name is captured by value because the parameter is gone when the hook runs; the
    // trace is captured by reference so that all hooks write to one list.
    auto catat = [&](std::string nama) { return [&jejak, nama](const KaitPasang&) { jejak.push_back(nama); }; };
    for (TitikKait* t : {&MotorModHooks::SetelahPasang(), &MotorModHooks::SetelahKembar(), &MotorModHooks::SetelahRekam(),
                         &MotorModHooks::Ratakan(), &MotorModHooks::SebelumGanti()}) {
        // Registers each point's names from last to first. If registration decided the order, the
        // trace would come out reversed within a point.
        for (auto it = t->Urutan().rbegin(); it != t->Urutan().rend(); ++it) t->Pasang(*it, catat(*it));
    }
    MotorModManager* m = spawn("BEAT");
    // The spawn has already fitted every default part and filled the trace, so it is emptied to
    // leave the single fit below.
    jejak.clear();
    m->EquipPart(T::Silencer, part("SILENCER_RACING"), true);
    // Sixteen steps, each once, for one EquipPart call. The order matters to the features behind
    // them: a step may rely on what an earlier one did to the part.
    const std::vector<std::string> harap = {
        "FitmentSumber.TandaiSebelumGanti", "JokLintas.Ratakan", "KnalpotLintas.Ratakan", "UnderBoneLintas.Ratakan",
        "PasPartData.Terapkan", "CaptureFitmentDefaults", "UnderBoneSetelan.Terapkan", "FitmentLoader.ApplyFitment",
        "JokPapas.SetelahPasangPart", "TrondolOtomatis.SetelahPasangPart", "UnderBoneBreket.SetelahPasangPart",
        "Boshing.SetelahPasangPart", "BushingDepan.SetelahPasangPart", "BenderaSpion.SetelahPasangPart",
        "BarangBonceng.SetelahPasangPart", "BikeHub.GantiStandar"};
    EXPECT_EQ(jejak, harap);
    // A name that is not in the point's fixed list is refused, so a new step needs a place in that
    // list before it can be registered.
    EXPECT_FALSE(MotorModHooks::SetelahPasang().Pasang("Tidak.Ada", catat("x")));
}

TEST_F(MotorModTest, CreationStepsRunBeforeTheSavedLoadAndMayAddSlots) {
    std::vector<std::string> jejak;
    MotorModHooks::SaatDibuat().Pasang("BenderaSpion.Siapkan", [&](const KaitPasang& k) {
        jejak.push_back("BenderaSpion");
        ModSlot s;
        s.slotName = "Bendera";
        s.partType = T::BenderaSpion;
        s.mountPoint = &k.motor->transform();
        // TidakPakai as default keeps the added slot empty, so the load that follows has nothing
        // to fit in it.
        s.defaultPartID = "TidakPakai";
        k.motor->TambahSlot(s);
    });
    MotorModHooks::SaatDibuat().Pasang("BarangBonceng.Siapkan", [&](const KaitPasang&) { jejak.push_back("Barang"); });
    bool muatAwalSaatMuat = false;
    MotorModHooks::SetelahMuat().Pasang("BarangBonceng.SetelahMuat", [&](const KaitPasang& k) {
        jejak.push_back("SetelahMuat");
        muatAwalSaatMuat = k.motor->muatAwal;
    });
    MotorModHooks::SetelahPasang().Pasang("BarangBonceng.SetelahPasangPart", [&](const KaitPasang& k) {
        // Traces one slot type only, as the hook runs for the other fitted parts too. The load
        // must carry muatAwal and must not pass for an action of the player.
        if (k.tipe == T::Silencer) jejak.push_back(k.muatAwal && !k.pemain ? "pasang(awal)" : "pasang");
    });
    MotorModManager* m = spawn("BEAT");
    // Barang comes before BenderaSpion although it was registered second. Both creation steps
    // precede the first fit, which is why a slot added there can still take part in the load.
    EXPECT_EQ(jejak, (std::vector<std::string>{"Barang", "BenderaSpion", "pasang(awal)", "SetelahMuat"}));
    // The loading flag is already down when the after-load step runs.
    EXPECT_FALSE(muatAwalSaatMuat);
    EXPECT_NE(m->SlotDari(T::BenderaSpion), nullptr);
    // A type has one slot at most. A second Silencer slot is refused, so that SlotDari has a
    // single answer.
    EXPECT_FALSE(m->TambahSlot(*m->SlotDari(T::Silencer)));
}

TEST_F(MotorModTest, PreviewBacksUpTheSavedKeyAndRestoresIt) {
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    MotorModManager* m = spawn("BEAT");
    // A preview writes the tried id to the normal key and keeps the old value under the backup
    // key. Here CUSTOM is saved, then RACING and STD are tried: the key ends as STD and the backup
    // stays CUSTOM. Were the backup renewed each time, cancelling would restore RACING, which was
    // never bought.
    m->PratinjauPart(T::Silencer, part("SILENCER_RACING"));
    m->PratinjauPart(T::Silencer, part("SILENCER_STD"));  // a second preview keeps the first backup
    EXPECT_EQ(prefs().getString("PREVIEW_BACKUP_MOTOR_BEAT_Silencer"), "SILENCER_CUSTOM");
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_STD");
    m->BatalkanPratinjau(T::Silencer);
    EXPECT_EQ(prefs().getString("BEAT_Silencer"), "SILENCER_CUSTOM");
    EXPECT_FALSE(prefs().hasKey("PREVIEW_BACKUP_MOTOR_BEAT_Silencer"));
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_CUSTOM");

    // Nothing saved before: cancelling leaves no key and the default part.
    m->PratinjauPart(T::Stang, part("STANG_CUSTOM"));
    // A preview counts as open even when there was no saved value to back up; otherwise cancelling
    // would leave the tried STANG_CUSTOM in the key.
    EXPECT_TRUE(m->AdaPratinjau(T::Stang));
    m->BatalkanSemuaPratinjau();
    EXPECT_FALSE(prefs().hasKey("BEAT_Stang"));
    EXPECT_EQ(idDi(*m, T::Stang), "STANG_STD");

    // Bought: the backup goes and the part stays.
    m->PratinjauPart(T::Stang, part("STANG_RACING"));
    m->KonfirmasiPratinjau(T::Stang);
    // Confirming has closed the preview, so this late cancel finds nothing to restore and must not
    // undo the purchase.
    m->BatalkanPratinjau(T::Stang);
    EXPECT_EQ(prefs().getString("BEAT_Stang"), "STANG_RACING");
    EXPECT_EQ(idDi(*m, T::Stang), "STANG_RACING");
}

TEST_F(MotorModTest, NetworkFittingNeverSavesAndIgnoresWhatItCannotFit) {
    MotorModManager* m = spawn("BEAT");
    int diterima = 0;
    MotorModHooks::SetelahTerima().Pasang("UnderBoneBreket.SetelahTerimaJaringan", [&](const KaitPasang& k) {
        // The flags tell a step that the change came from a room and not from this player.
        EXPECT_TRUE(k.dariJaringan);
        EXPECT_FALSE(k.pemain);
        ++diterima;
    });
    m->EquipPartByIDFromNetwork(T::Silencer, "SILENCER_RACING_V1");  // a former id finds the part
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_RACING");
    // None of these ids changes the slot, not even TidakPakai, which a saved key would accept: a
    // room message can swap the silencer but not take it off.
    for (const char* id : {"", "GAK_ADA", "TidakPakai"}) m->EquipPartByIDFromNetwork(T::Silencer, id);
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_RACING");
    // One call fitted a part, three were ignored, and the hook ran for the first alone.
    EXPECT_EQ(diterima, 1);
    EXPECT_FALSE(prefs().hasKey("BEAT_Silencer"));
    EXPECT_EQ(permintaanSimpan, 0);

    bool standar = false;
    // The manager reaches this step for a received stand but does not swap the slot's object
    // itself, so the object below must be the same one as before.
    MotorModHooks::SetelahTerima().Pasang("BikeHub.GantiStandar", [&](const KaitPasang&) { standar = true; });
    GameObject* standLama = objekDi(*m, T::Stand);
    m->EquipPartByIDFromNetwork(T::Stand, "STAND_RACING");
    EXPECT_TRUE(standar);
    EXPECT_EQ(objekDi(*m, T::Stand), standLama);  // the stand change belongs to the bike hub
}

TEST_F(MotorModTest, NetworkFittingRefusesPartsOfAnotherTypeAndAiBikes) {
    MotorModManager* m = spawn("BEAT");
    int diterima = 0;
    MotorModHooks::SetelahTerima().Pasang("UnderBoneBreket.SetelahTerimaJaringan", [&](const KaitPasang&) { ++diterima; });
    const std::string sebelum = idDi(*m, T::Silencer);
    GameObject* objek = objekDi(*m, T::Silencer);
    struct Kasus {
        T tipe;
        const char* id;
    } kasus[] = {{T::Silencer, "VELGDEPAN_RACING"}, {T::Silencer, "SHOCKBELAKANG_RACING"}, {T::Stand, "SILENCER_RACING"}};
    // Each id names a part of another type than the slot it is sent for. The type has to match
    // before anything is fitted, or a front rim could land on the silencer mount.
    for (const auto& k : kasus) m->EquipPartByIDFromNetwork(k.tipe, k.id);
    EXPECT_EQ(idDi(*m, T::Silencer), sebelum);
    EXPECT_EQ(objekDi(*m, T::Silencer), objek);
    EXPECT_EQ(diterima, 0);

    // A computer rider's bike keeps its own parts whatever a room sends.
    m->modeAI = true;
    m->EquipPartByIDFromNetwork(T::Silencer, "SILENCER_RACING");
    EXPECT_EQ(idDi(*m, T::Silencer), sebelum);
    EXPECT_EQ(diterima, 0);
    m->modeAI = false;
    // The same message goes through once the flag is off, which proves that modeAI refused it and
    // not the id.
    m->EquipPartByIDFromNetwork(T::Silencer, "SILENCER_RACING");
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_RACING");
    EXPECT_EQ(diterima, 1);
}

// Another bike's fork only fits where the front-shock feature stretches it to this bike.
TEST_F(MotorModTest, AReceivedFrontShockFallsBackToTheDefaultWithoutTheFrontShockFeature) {
    struct Kasus {
        bool fitur;
        const char* diterima;
        std::string bawaan;  // the slot's default part
        const char* harap;
    };
    // Without the feature, an id that is not empty ends in the default fork, even an unknown one.
    // With the feature, a known fork is fitted as sent and an unknown id leaves the slot alone.
    const Kasus kasus[] = {
        {false, "SHOCKDEPAN_RACING", "SHOCKDEPAN_STD", "SHOCKDEPAN_STD"},
        {false, "GAK_ADA", "SHOCKDEPAN_STD", "SHOCKDEPAN_STD"},
        {false, "", "SHOCKDEPAN_STD", "SHOCKDEPAN_CUSTOM"},          // nothing received: nothing fitted
        {false, "SHOCKDEPAN_RACING", "", "SHOCKDEPAN_CUSTOM"},       // no default to fall back to
        {false, "SHOCKDEPAN_RACING", "TidakPakai", "SHOCKDEPAN_CUSTOM"},
        {true, "SHOCKDEPAN_RACING", "SHOCKDEPAN_STD", "SHOCKDEPAN_RACING"},
        {true, "GAK_ADA", "SHOCKDEPAN_STD", "SHOCKDEPAN_CUSTOM"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.diterima) + (k.fitur ? " with the feature" : " without") + ", default " + k.bawaan);
        MotorModManager* m = spawn("BEAT");
        // The callback refers to this pass's case, so it is replaced in each pass and cleared
        // after the loop.
        MotorModManager::punyaFiturShockDepan = [&](const MotorModManager&) { return k.fitur; };
        // Starts from CUSTOM, which is neither the id sent nor the default. That keeps three
        // outcomes apart: RACING means fitted, STD means fallen back, CUSTOM means left alone.
        m->EquipPart(T::ShockDepan, part("SHOCKDEPAN_CUSTOM"), false);
        // Changed after the bike has loaded, so the altered default matters to the network call
        // and not to the first fit.
        m->SlotDari(T::ShockDepan)->defaultPartID = k.bawaan;
        m->EquipPartByIDFromNetwork(T::ShockDepan, k.diterima);
        EXPECT_EQ(idDi(*m, T::ShockDepan), k.harap);
        EXPECT_EQ(objekDi(*m, T::ShockDepan)->name(), k.harap);
        EXPECT_FALSE(prefs().hasKey("BEAT_ShockDepan"));
        FrameLoop::reset();
    }
    // Unset, no bike has the feature; other types are fitted as received.
    MotorModManager::punyaFiturShockDepan = nullptr;
    MotorModManager* m = spawn("BEAT");
    m->EquipPartByIDFromNetwork(T::ShockDepan, "SHOCKDEPAN_RACING");
    EXPECT_EQ(idDi(*m, T::ShockDepan), "SHOCKDEPAN_STD");
    m->EquipPartByIDFromNetwork(T::ShockBelakang, "SHOCKBELAKANG_RACING");
    EXPECT_EQ(idDi(*m, T::ShockBelakang), "SHOCKBELAKANG_RACING");
}

TEST_F(MotorModTest, RemoteCopiesFitDefaultsOnly) {
    prefs().setString("BEAT_Silencer", "SILENCER_CUSTOM");
    // Set before the spawn, because the load asks it. The saved keys describe this player's own
    // bike and would dress another rider's copy in the wrong parts.
    CatalogueServices::salinanJarak = [](const MotorModManager&) { return true; };
    MotorModManager* m = spawn("BEAT");
    EXPECT_EQ(idDi(*m, T::Silencer), "SILENCER_STD");
}

TEST_F(MotorModTest, MirroredTwinReflectsAndFollowsItsPart) {
    MotorModManager* m = spawn("JUPITERZ");
    ModSlot* s = m->SlotDari(T::ShockBelakang);
    ASSERT_TRUE(s && s->mirrorKiriKanan);
    ASSERT_TRUE(s->mirrorLink);
    GameObject* kembar = s->mirrorLink->MirrorPart.get();
    ASSERT_NE(kembar, nullptr);
    const Vector3 asal = s->currentObject->transform().position();
    Vector3 k = kembar->transform().position();
    // The bike stands at the origin, so reflecting across its middle only flips the sign of x.
    EXPECT_NEAR(k.x, -asal.x, 1e-4f);
    EXPECT_NEAR(k.y, asal.y, 1e-4f);
    EXPECT_NEAR(k.z, asal.z, 1e-4f);
    // With x at 0 a twin lying right on top of its original would pass the checks above.
    EXPECT_NE(asal.x, 0.0f);

    // A piece of the original moves and hides: the twin follows after the frame.
    // (The shock's model sits inside the wrappers its follower turns it with.)
    Transform* model = s->currentObject->transform().findDeep("Shock");
    ASSERT_NE(model, nullptr);
    model->setLocalPosition({0.05f, 0.1f, 0});
    frames();
    Transform* modelKembar = kembar->transform().findDeep("Shock");
    ASSERT_NE(modelKembar, nullptr);
    EXPECT_NEAR(modelKembar->position().x, -model->position().x, 1e-4f);
    model->gameObject().setActive(false);
    frames();
    EXPECT_FALSE(modelKembar->gameObject().activeSelf());
    // Leads from a piece of the twin back to the piece it copies, and gives null for a piece that
    // is no twin.
    EXPECT_EQ(MirrorPartLink::FindOriginal(&modelKembar->gameObject()), &model->gameObject());
    EXPECT_EQ(MirrorPartLink::FindOriginal(&model->gameObject()), nullptr);

    // A centre offset moves the twin by twice the offset.
    s->mirrorLink->SetCenterOffset(0.1f);
    frames();
    // Reflecting about x = 0.1 gives 2 * 0.1 - x: a part at 0.15 would have its twin at 0.05.
    EXPECT_NEAR(kembar->transform().position().x, 0.2f - asal.x, 1e-4f);

    // A new part replaces the twin.
    const Ref<MirrorPartLink> lama = s->mirrorLink;  // a weak handle: it reads as none once the twin is gone
    m->EquipPart(T::ShockBelakang, part("SHOCKBELAKANG_RACING"), false);
    frames();
    EXPECT_FALSE(lama);
    ASSERT_TRUE(s->mirrorLink);
    EXPECT_EQ(s->mirrorLink->MirrorPart->name(), "SHOCKBELAKANG_RACING_Mirror");
    // Removal empties the link, the object and the id together and needs no frame, unlike the
    // twin's replacement above.
    m->RemovePartRuntime(T::ShockBelakang);
    EXPECT_FALSE(s->mirrorLink);
    EXPECT_FALSE(s->currentObject);
    EXPECT_TRUE(s->currentPartID.empty());  // never names a part that is gone
}

TEST_F(MotorModTest, SavedTemplatePathsAndGaragePrices) {
    prefs().setString("JUPITERZ_Silencer", "SILENCER_RACING");
    prefs().setString("JUPITERZ_Stang", "TidakPakai");
    MotorModManager* m = spawn("JUPITERZ");
    // Starts with one path already listed, to show that it is not added twice. The handlebar set
    // to TidakPakai adds no path, and the frame, which has no key, adds its default part's path.
    std::vector<std::string> jalur = {"Parts/Silencer/SILENCER_RACING"};
    m->KumpulJalurTersimpan(jalur);
    EXPECT_EQ(std::count(jalur.begin(), jalur.end(), "Parts/Silencer/SILENCER_RACING"), 1);
    EXPECT_EQ(std::count(jalur.begin(), jalur.end(), "Parts/Stang/STANG_STD"), 0);
    EXPECT_EQ(std::count(jalur.begin(), jalur.end(), "Parts/Rangka/RANGKA_STD"), 1);

    EXPECT_EQ(m->HargaPartDiGarasi(nullptr), 0);
    EXPECT_EQ(m->HargaPartDiGarasi(part("SILENCER_RACING")), 2500);
    EXPECT_EQ(m->HargaPartDiGarasi(part("SHOCKBELAKANG_RACING")), 5000);  // mirrored slot: both sides
    CatalogueServices::modeMotorDiGarasi = [] { return false; };
    CatalogueServices::hargaRebase = [](std::int64_t h) { return h * 10; };
    // Away from the garage the hook works on the price of one side: 2500 * 10 = 25000. The
    // doubling for the mirrored slot, which made 5000 above, does not apply.
    EXPECT_EQ(m->HargaPartDiGarasi(part("SHOCKBELAKANG_RACING")), 25000);
}

TEST_F(MotorModTest, TyreBottomAndRimScaleFollowTheFittedTyre) {
    MotorModManager* m = spawn("BEAT");
    float tinggi = -1;
    ASSERT_TRUE(m->BawahBanDunia(true, tinggi));
    const Vector3 pusat = objekDi(*m, T::BanDepan)->transform().position();
    // The lowest point of the tyre is the wheel's centre height less its outer radius.
    EXPECT_NEAR(tinggi, pusat.y - part("BANDEPAN_STD")->jariLuar, 1e-4f);
    // A tyre reshaped to a larger rim stands on its live tread.
    MotorModManager::jariLuarAktifBan = [](GameObject&) { return 0.28f; };
    ASSERT_TRUE(m->BawahBanDunia(true, tinggi));
    EXPECT_NEAR(tinggi, pusat.y - 0.28f, 1e-4f);
    MotorModManager::jariLuarAktifBan = nullptr;
    m->EquipPart(T::BanDepan, part("BANDEPAN_CUSTOM"), false);
    m->RescaleRimsFromEquippedTires();
    // The rim is sized from the tyre around it, so the larger custom tyre stretches it to 1.1 and
    // leaves no gap.
    EXPECT_NEAR(objekDi(*m, T::VelgDepan)->transform().localScale().y, 1.1f, 1e-5f);
    m->rodaRapi = false;
    EXPECT_FALSE(m->BawahBanDunia(true, tinggi));
    // With the wheels not lined up there is no height to give: the call fails and sets the output
    // to 0, so the earlier reading does not linger.
    EXPECT_EQ(tinggi, 0.0f);
}

// The controller takes the fitted tyre's contact radius; a radius it refuses keeps its own wheel,
// and the tyre's growth over its measured radius then shows as a lift.
TEST_F(MotorModTest, TheLinedUpTyreGivesTheControllerItsRadiusOrItsLift) {
    MotorModManager* m = spawn("BEAT");
    auto* c = m->getComponent<RodalajuBikeController>();
    ASSERT_NE(c, nullptr);
    const float asli = 0.23f;  // the template's own wheel
    // Noted before any case runs, to show that lining up the front leaves the rear radius
    // untouched.
    const float belakang = c->bikeGeometry.RearWheelRadius;
    // The shipped tyre as measured from its model; the start-up load lined the wheels up already.
    const float j = part("BANDEPAN_STD")->jariLuar;
    ASSERT_NEAR(j, 0.24f, 1e-6f);
    ASSERT_NEAR(c->bikeGeometry.FrontWheelRadius, j, 1e-6f);
    struct Kasus {
        const char* nama;
        Vector3 skala;
        float jariAktif;  // the tyre following its rim; 0 for none
        bool ikutBan;     // the controller takes tyre radii
        float harapJari, harapAngkat;
    };
    const Kasus kasus[] = {
        {"measured tyre", {1, 1, 1}, 0, true, j, 0},
        // Mean scale across the wheel axis (x): (1.2 + 1.4) / 2 = 1.3.
        {"scaled tyre", {5, 1.2f, 1.4f}, 0, true, 1.3f * j, 0},
        {"live radius", {1, 1, 1}, 0.33f, true, 0.33f, 0},
        {"refused radius", {1, 1, 1}, 0.33f, false, asli, 0.33f - j},
        {"refused, scaled", {1, 2, 2}, 0.33f, false, asli, 2 * (0.33f - j)},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        objekDi(*m, T::BanDepan)->transform().setLocalScale(k.skala);
        MotorModManager::jariLuarAktifBan = [&](GameObject&) { return k.jariAktif; };
        c->radiusIkutBan = k.ikutBan;
        // The cases share one bike, so this call has to overwrite the radius and lift left by the
        // case before.
        m->RapikanSisi(T::VelgDepan, T::BanDepan, c->bikeReferences.FrontWheel.get());
        EXPECT_NEAR(c->bikeGeometry.FrontWheelRadius, k.harapJari, 1e-5f);
        EXPECT_NEAR(c->AngkatBanDepan(), k.harapAngkat, 1e-5f);
        EXPECT_NEAR(c->bikeGeometry.RearWheelRadius, belakang, 1e-6f);  // the other side is left alone
    }
    // No tyre: the template's wheel, no lift.
    m->RemovePartRuntime(T::BanDepan);
    c->radiusIkutBan = true;
    m->RapikanSisi(T::VelgDepan, T::BanDepan, c->bikeReferences.FrontWheel.get());
    EXPECT_NEAR(c->bikeGeometry.FrontWheelRadius, asli, 1e-6f);
    EXPECT_EQ(c->AngkatBanDepan(), 0.0f);
    MotorModManager::jariLuarAktifBan = nullptr;
}

// Parts carry mesh colliders (for tapping them in the garage); on a moving bike they must not
// push the bike's own body or each other.
TEST_F(MotorModTest, ABikeWithItsPartsRidesInAPhysicsWorld) {
    // Starts listening before the bike is built, so errors logged while loading count in the final
    // check too.
    LogCapture log;
    playScene();
    RideTestContent::buildGround();
    GameDatabaseManager::Pastikan();
    BikeTemplates::DaftarkanSemua();
    prefs().setString("BEAT_Rangka", "RANGKA_STD");
    GameObject* bike = BikeTemplates::Spawn("BEAT", {0, 0.5f, 0}, Quaternion::identity());
    ASSERT_NE(bike, nullptr);
    auto* m = bike->getComponent<MotorModManager>();
    auto* c = bike->getComponent<RodalajuBikeController>();
    auto* body = bike->getComponent<RideBody>();
    ASSERT_TRUE(m && c && body);
    // Collects them afresh on each call, as fitting a part brings new colliders. Convex ones are
    // left out because the rule tested here concerns the others.
    auto meshColliders = [&] {
        std::vector<MeshCollider*> out;
        for (MeshCollider* mc : bike->getComponentsInChildren<MeshCollider>(true))
            if (!mc->convex()) out.push_back(mc);
        return out;
    };
    // 100 frames of 0.02 s give the bike two seconds to drop from 0.5 and come to rest.
    frames(100);
    ASSERT_TRUE(objekDi(*m, T::Rangka));
    ASSERT_TRUE(objekDi(*m, T::ModifBody));
    // Makes sure there is something to test: on an empty list the loop below would pass without
    // checking anything.
    EXPECT_GE(meshColliders().size(), 2u);
    for (MeshCollider* mc : meshColliders()) EXPECT_FALSE(mc->enabled()) << mc->gameObject().name();
    // Settled where it was put, upright, on both wheels.
    const Vector3 diam = bike->transform().position();
    EXPECT_NEAR(diam.x, 0.0f, 0.01f);
    EXPECT_NEAR(diam.z, 0.0f, 0.01f);
    // A dot product of 0.98 allows a tilt of about 11 degrees; the 0.95 used after riding allows
    // about 18.
    EXPECT_GT(Vector3::dot(bike->transform().up(), Vector3{0, 1, 0}), 0.98f);
    EXPECT_TRUE(c->frontWheelIsGrounded && c->rearWheelIsGrounded);

    // A part fitted on the way is made safe at once; the bike rides off.
    m->EquipPart(T::ModifBody, part("MODIFBODY_RACING"), false);
    for (MeshCollider* mc : meshColliders()) EXPECT_FALSE(mc->enabled()) << mc->gameObject().name();
    for (int i = 0; i < 100; ++i) {
        // Input is given again before every frame of the two-second ride.
        c->provideInput(1, 0, 0, 0, 0, 0);
        frames(1);
    }
    EXPECT_GT(c->localBikeVelocity.z, 1.0f);
    EXPECT_GT(Vector3::dot(bike->transform().up(), Vector3{0, 1, 0}), 0.95f);
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // Parked (kinematic) again, the colliders come back for tapping.
    body->setKinematic(true);
    // Called after the body has turned kinematic, since the colliders may only return once the
    // body no longer moves under physics.
    ColliderPartAman::SesudahKinematic(body);
    for (MeshCollider* mc : meshColliders()) EXPECT_TRUE(mc->enabled()) << mc->gameObject().name();
    ColliderPartAman::Reset();
}

}  // namespace zup::game::test
