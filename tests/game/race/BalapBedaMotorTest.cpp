// Repeated AI bike models made different: the paint zones that count as body or rim, the
// palette pick, painting through property blocks, and the silencer and rims swapped on a clone
// without touching the player's saved parts.
#include <gtest/gtest.h>

#include "game/catalogue/BikeTemplates.h"
#include "game/catalogue/CatalogueInstall.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/MotorModManager.h"
#include "game/netsync/BalapKlonAman.h"
#include "game/paint/PaintablePart.h"
#include "game/race/BalapBedaMotor.h"
#include "platform/core/Core.h"
#include "platform/math/Random.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"
#include "support/GameTestRoot.h"
#include "support/ShippedContentTest.h"

namespace zup::game::test {
namespace {

// Squared distance over red, green and blue, with alpha left out. Black to white gives 3, and the
// limit of 0.5 used below is a distance of about 0.71.
float jarak2(const Color& a, const Color& b) {
    return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}
// Allows a channel to differ by just under 0.0001, which covers float rounding. As alpha is not
// compared, Color::clear() and opaque black count as the same.
bool sama(const Color& a, const Color& b) { return jarak2(a, b) < 1e-8f; }

TEST(BalapBedaMotorZona, BodyAndRimZonesByTheirRules) {
    struct Kasus {
        PaintType t;
        bool body, velg;
    };
    // The names alone do not decide: CoverTangki is body but CoverSpeedo and CoverKipas are not,
    // SpakborDepan is body but SpakborKasar is not, and Ring_Kanan is no rim although
    // RimFront_Ring is one. A new paint type needs its own row here.
    const Kasus kasus[] = {
        {PaintType::Body, true, false},           {PaintType::Tangki, true, false},
        {PaintType::TamengDasi, true, false},     {PaintType::Hugger, true, false},
        {PaintType::DekPijakan, false, false},    {PaintType::CoverSpeedo, false, false},
        {PaintType::CoverKipas, false, false},    {PaintType::SpakborKasar, false, false},
        {PaintType::BODYKASAR, false, false},     {PaintType::Cover_Radiator_Warna1, false, false},
        {PaintType::CoverTangki, true, false},    {PaintType::DekDepan, true, false},
        {PaintType::SiripSayap, true, false},     {PaintType::BatokDepan, true, false},
        {PaintType::SpakborDepan, true, false},   {PaintType::BodySamping, true, false},
        {PaintType::Rangka, false, false},        {PaintType::Jok, false, false},
        {PaintType::RimFront_Ring, false, true},  {PaintType::RimFront_Spoke, false, true},
        {PaintType::RimRear_Ring, false, true},   {PaintType::RimRear_Spoke, false, true},
        {PaintType::Ring_Kanan, false, false},    {PaintType::CVT, false, false},
    };
    for (const Kasus& k : kasus) {
        EXPECT_EQ(BalapBedaMotor::IsBody(k.t), k.body) << NamaPaintType(k.t);
        EXPECT_EQ(BalapBedaMotor::IsVelg(k.t), k.velg) << NamaPaintType(k.t);
    }
}

TEST(BalapBedaMotorWarna, ThePickStartsAtItsIndexAndKeepsAwayFromTheColoursToAvoid) {
    const auto& P = BalapBedaMotor::PALET;
    // An empty list must act like no list at all: there is nothing to keep away from, so the start
    // index decides.
    const std::vector<Color> kosong;
    const std::vector<Color> merah = {P[0]};
    for (int b = 0; b < 12; ++b) {
        EXPECT_TRUE(sama(BalapBedaMotor::PilihWarnaDari(nullptr, b), P[size_t(b)])) << b;
        EXPECT_TRUE(sama(BalapBedaMotor::PilihWarnaDari(&kosong, b), P[size_t(b)])) << b;
        EXPECT_FALSE(sama(BalapBedaMotor::PilihWarnaDari(&merah, b), P[0])) << b;
    }
    // Equally far colours: the first met from the start wins, a later one only when strictly better.
    const std::vector<Color> semua(P.begin(), P.end());
    // With the whole palette to avoid, each candidate is at distance 0 from its own copy in the
    // list. All tie, so the start index must win.
    for (int b = 0; b < 12; ++b) EXPECT_TRUE(sama(BalapBedaMotor::PilihWarnaDari(&semua, b), P[size_t(b)])) << b;
    // A fixed seed makes the 50 picks the same in each run, so a failure can be repeated.
    Random::shared().initState(7);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(sama(BalapBedaMotor::PilihWarna(&merah), P[0]));
}

class BalapBedaMotorCat : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-race-test-");
        playEmptyScene("SCENEGAMEPLAY");
    }
    void TearDown() override {
        // One case switches this static flag off; setting it here restores it even if that case
        // ends early.
        BalapBedaMotor::Aktif = true;
        FrameLoop::reset();
    }
    /// A painted piece of the bike with its own material.
    PaintablePart* bagian(GameObject& motor, PaintType t, const Color& warna) {
        // The material is made for this part alone, so a colour written to a material by mistake
        // would show up in bahan for exactly that part.
        GameObject* go = GameObject::create(std::string(NamaPaintType(t)), &motor.transform());
        auto m = std::make_shared<Material>("Lit");
        m->setColor("_BaseColor", warna);
        go->addComponent<MeshRenderer>()->setSharedMaterials({m});
        auto* p = go->addComponent<PaintablePart>();
        p->partType = t;
        return p;
    }
    // Reads the override in the renderer's property block for the part's own slot. Without one the
    // answer is Color::clear(), which is how the cases tell an unpainted part from a painted one.
    static Color blok(const PaintablePart& p) {
        MaterialPropertyBlock b;
        p.getComponent<MeshRenderer>()->getPropertyBlock(b, p.materialIndex);
        return b.hasProperty("_BaseColor") ? b.getColor("_BaseColor") : Color::clear();
    }
    // Reads the shared material itself, which painting must leave alone, as other renderers may
    // use the same one.
    static Color bahan(const PaintablePart& p) {
        return p.getComponent<MeshRenderer>()->sharedMaterials()[0]->getColor("_BaseColor");
    }
};

TEST_F(BalapBedaMotorCat, BodyColourReadsTheBlockThenTheMaterialElseGrey) {
    // No bike and a bike with no painted parts both give the middle grey, so callers get a usable
    // colour in either case.
    EXPECT_TRUE(sama(BalapBedaMotor::WarnaBody(nullptr), {0.5f, 0.5f, 0.5f, 1}));
    GameObject* motor = GameObject::create("Motor");
    EXPECT_TRUE(sama(BalapBedaMotor::WarnaBody(motor), {0.5f, 0.5f, 0.5f, 1}));
    // The blue tank comes first and the green body names a slot that does not exist. Getting red
    // therefore shows both that a Body part goes before another body zone found earlier and that a
    // bad slot is passed over.
    bagian(*motor, PaintType::Tangki, {0, 0, 1, 1});
    PaintablePart* salah = bagian(*motor, PaintType::Body, {0, 1, 0, 1});
    salah->materialIndex = 3;  // no such slot: skipped
    PaintablePart* body = bagian(*motor, PaintType::Body, {1, 0, 0, 1});
    EXPECT_TRUE(sama(BalapBedaMotor::WarnaBody(motor), {1, 0, 0, 1}));
    // The material stays red, so the dark blue can only come from the block.
    body->UbahBlok([](MaterialPropertyBlock& b) { b.setColor("_BaseColor", {0, 0, 0.5f, 1}); });
    EXPECT_TRUE(sama(BalapBedaMotor::WarnaBody(motor), {0, 0, 0.5f, 1}));
}

TEST_F(BalapBedaMotorCat, PaintingGoesThroughBlocksSoTheMaterialsAndOtherZonesKeepTheirColour) {
    GameObject* motor = GameObject::create("Motor");
    const Color asli{0.3f, 0.3f, 0.3f, 1};
    PaintablePart* body = bagian(*motor, PaintType::Body, asli);
    PaintablePart* tangki = bagian(*motor, PaintType::Tangki, asli);
    PaintablePart* velg = bagian(*motor, PaintType::RimRear_Spoke, asli);
    PaintablePart* dek = bagian(*motor, PaintType::DekPijakan, asli);
    PaintablePart* rangka = bagian(*motor, PaintType::Rangka, asli);
    const Color merah = BalapBedaMotor::PALET[0];
    // Five parts start in the same grey: two body zones that must turn red, a rim that must get
    // some other colour, and two zones that must get no block at all.
    BalapBedaMotor::Bedakan(motor, merah);
    EXPECT_TRUE(sama(blok(*body), merah));
    EXPECT_TRUE(sama(blok(*tangki), merah));
    EXPECT_FALSE(sama(blok(*velg), merah));
    EXPECT_GT(jarak2(blok(*velg), merah), 0.5f) << "the rim colour keeps away from the body";
    EXPECT_TRUE(sama(blok(*dek), Color::clear()));
    EXPECT_TRUE(sama(blok(*rangka), Color::clear()));
    // Checked for the painted parts too: their new colour lives in the block, and the material
    // still holds the grey.
    for (PaintablePart* p : {body, tangki, velg, dek, rangka}) EXPECT_TRUE(sama(bahan(*p), asli));
    EXPECT_TRUE(sama(BalapBedaMotor::WarnaBody(motor), merah));

    BalapBedaMotor::Aktif = false;
    // A different palette colour is passed, so the body staying red shows that the call was
    // skipped and not merely repeated.
    BalapBedaMotor::Bedakan(motor, BalapBedaMotor::PALET[3]);
    EXPECT_TRUE(sama(blok(*body), merah)) << "switched off it does nothing";
}

TEST_F(BalapBedaMotorCat, TwoAiOnThePlayersModelGetColoursFarFromHisAndEachOthers) {
    std::vector<Color> pemain(BalapBedaMotor::PALET.begin(), BalapBedaMotor::PALET.end());
    // The grey that WarnaBody falls back on is tried as well, since it can stand for a player
    // whose bike has no readable body colour.
    pemain.push_back({0.5f, 0.5f, 0.5f, 1});
    Random::shared().initState(11);
    for (const Color& p : pemain) {
        // The list starts with the player's colour and grows by each AI's, so the second pick has
        // to keep away from two colours.
        std::vector<Color> dipakai = {p};
        std::vector<Color> ai;
        for (int i = 0; i < 2; ++i) {
            GameObject* motor = GameObject::create("AI");
            // Each AI bike starts in the player's own colour, so a step that painted nothing would
            // leave a distance of 0 and fail.
            bagian(*motor, PaintType::Body, p);
            const Color w = BalapBedaMotor::PilihWarna(&dipakai);
            BalapBedaMotor::Bedakan(motor, w);
            // The colour is read back from the bike and not taken from w, so the check covers the
            // painting as well as the pick.
            ai.push_back(BalapBedaMotor::WarnaBody(motor));
            dipakai.push_back(ai.back());
        }
        EXPECT_GT(jarak2(ai[0], p), 0.5f);
        EXPECT_GT(jarak2(ai[1], p), 0.5f);
        EXPECT_GT(jarak2(ai[0], ai[1]), 0.5f);
    }
}

// The shipped bikes and parts, with one more rear rim named like the racing front rim.
class BalapBedaMotorPart : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-race-test-");
        openShippedContent();
        installCatalogue();
        playEmptyScene("SCENEGAMEPLAY");
        GameDatabaseManager::Pastikan();
        BikeTemplates::DaftarkanSemua();
    }
    void TearDown() override {
        closeShippedContent();
        FrameLoop::reset();
    }
    static void frames(int n = 1) { FrameLoop::runFrames(n, 0.02f); }
    void kembar() {
        auto db = std::make_shared<PartDatabase>();
        db->name = "UjiVelgKembar";
        db->category = MotorPartType::VelgBelakang;
        // A full copy of the racing rear rim, so the twin fits the same bikes; only the id and the
        // name change. The name is taken from the racing front rim, because the name is what pairs
        // a rear rim with a front one.
        auto p = std::make_shared<ModPartData>(*GameDatabaseManager::Instance->GetPartByID("VELGBELAKANG_RACING"));
        p->id = "VELGBELAKANG_KEMBAR";
        p->partName = GameDatabaseManager::Instance->GetPartByID("VELGDEPAN_RACING")->partName;
        db->items.push_back(p);
        // A failed ASSERT leaves only this helper; the case that called it runs on.
        ASSERT_TRUE(GameDatabaseManager::Instance->Daftarkan(db));
    }
    /// An activated AI clone of the shipped bike.
    MotorModManager* klon(const std::string& nama) {
        GameObject* t = Resources::loadTemplate("MotorPrefabs/Beat");
        if (!t) return nullptr;
        BalapKlonAman::Hasil h = BalapKlonAman::Buat(*t, {}, Quaternion::identity(), nama);
        BalapKlonAman::Aktifkan(h);
        frames(2);
        return h.go ? h.go->getComponentInChildren<MotorModManager>(true) : nullptr;
    }
    // Gives "-" when the bike has no such slot, so a comparison fails with a readable value
    // instead of following a null pointer.
    static std::string terpasang(MotorModManager& mm, MotorPartType t) {
        const ModSlot* s = mm.SlotDari(t);
        return s ? s->currentPartID : "-";
    }
};

TEST_F(BalapBedaMotorPart, AClonesNewSilencerAndRimsLeaveThePlayersSavedPartsOfThatModelAlone) {
    auto& prefs = PreferenceStore::shared();
    // The player rides this model with his own racing parts saved.
    const std::vector<std::pair<MotorPartType, std::string>> simpanan = {{MotorPartType::Silencer, "SILENCER_RACING"},
                                                                        {MotorPartType::VelgDepan, "VELGDEPAN_RACING"},
                                                                        {MotorPartType::VelgBelakang, "VELGBELAKANG_RACING"}};
    // Saved before the clone is made, so a clone that loaded the player's parts would show them in
    // the first loop of checks.
    for (const auto& [t, id] : simpanan) prefs.setString("BEAT_" + std::string(NamaTipe(t)), id);
    MotorModManager* mm = klon("Bima");
    ASSERT_TRUE(mm);
    ASSERT_EQ(mm->motorIDString, "BEAT");
    for (const auto& [t, id] : simpanan) {
        // Proves that the clone's key is the very key written above; otherwise the last check
        // could read some other entry and say nothing about the player's parts.
        ASSERT_EQ(mm->KunciPart(t), "BEAT_" + std::string(NamaTipe(t)));
        EXPECT_EQ(terpasang(*mm, t), mm->SlotDari(t)->defaultPartID) << "a clone fits the stock parts";
    }
    BalapBedaMotor::Bedakan(&mm->gameObject(), BalapBedaMotor::PALET[1]);
    for (const auto& [t, id] : simpanan) {
        // Both halves are needed: the clone must really have left its stock part, and the saved id
        // must still be the player's. An unchanged save means little if no part was swapped.
        EXPECT_NE(terpasang(*mm, t), mm->SlotDari(t)->defaultPartID) << NamaTipe(t);
        EXPECT_EQ(prefs.getString(mm->KunciPart(t)), id) << NamaTipe(t);
    }
}

TEST_F(BalapBedaMotorPart, ARearRimNamedLikeTheNewFrontRimIsFittedWhenThereIsOne) {
    MotorModManager* polos = klon("Polos");
    ASSERT_TRUE(polos);
    // Run before the twin is registered: the front gets the racing rim, and the rear has to make
    // do with a rim of another name.
    BalapBedaMotor::GantiPart(*polos);
    EXPECT_EQ(terpasang(*polos, MotorPartType::VelgDepan), "VELGDEPAN_RACING");
    EXPECT_NE(terpasang(*polos, MotorPartType::VelgBelakang), "VELGBELAKANG_KEMBAR");

    kembar();
    // Repeated on five fresh clones, so that the matching rear rim is not merely a lucky pick
    // among several candidates.
    for (int i = 0; i < 5; ++i) {
        MotorModManager* mm = klon("Kembar" + std::to_string(i));
        ASSERT_TRUE(mm);
        BalapBedaMotor::GantiPart(*mm);
        EXPECT_EQ(terpasang(*mm, MotorPartType::VelgBelakang), "VELGBELAKANG_KEMBAR");
    }
}

TEST_F(BalapBedaMotorPart, CandidatesSkipWorldCupOnlyCurrentDefaultNoneAndOtherBikesParts) {
    MotorModManager* mm = klon("Saring");
    ASSERT_TRUE(mm);
    // The shipped front rims: standard (fitted, default) and world-cup custom never come.
    for (int i = 0; i < 10; ++i) {
        const ModPartData* p = BalapBedaMotor::Pasang(*mm, MotorPartType::VelgDepan);
        if (i == 0) {
            ASSERT_TRUE(p);
            EXPECT_EQ(p->id, "VELGDEPAN_RACING");
        } else {
            EXPECT_EQ(p, nullptr) << "the racing rim is fitted now: nothing else fits";
        }
    }
    GameDatabaseManager::Instance->GetPartByID("VELGBELAKANG_RACING");
    // The cast allows the database's own entry to be edited in place, so the lists set below are
    // the ones Pasang will read.
    auto* custom = const_cast<ModPartData*>(GameDatabaseManager::Instance->GetPartByID("VELGBELAKANG_CUSTOM"));
    auto* racing = const_cast<ModPartData*>(GameDatabaseManager::Instance->GetPartByID("VELGBELAKANG_RACING"));
    ASSERT_TRUE(custom && racing);
    // The custom rim is now for another bike only, while the racing rim lists this bike second. A
    // match anywhere in the list must be enough, and the racing rim must be picked each time.
    custom->compatibleBikeIds = {"RXKING"};
    racing->compatibleBikeIds = {"RXKING", mm->motorIDString};
    for (int i = 0; i < 5; ++i) {
        // Back to the default before each try: the racing rim fitted in the round before would
        // otherwise be skipped as the current part, and Pasang would find nothing.
        mm->SlotDari(MotorPartType::VelgBelakang)->currentPartID = mm->SlotDari(MotorPartType::VelgBelakang)->defaultPartID;
        const ModPartData* p = BalapBedaMotor::Pasang(*mm, MotorPartType::VelgBelakang);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->id, "VELGBELAKANG_RACING");
    }
    // A type the bike has no slot for fits nothing.
    EXPECT_EQ(BalapBedaMotor::Pasang(*mm, MotorPartType::Topi), nullptr);
}

}  // namespace
}  // namespace zup::game::test
