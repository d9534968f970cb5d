/*
 * Checks how a saved fitment entry is tied to the part it was made for through its `sumber` field,
 * and how the pieces of a whole item are gathered, named and centred. A test builds a small bike
 * from slots and named pieces, writes an entry file for it, runs the tagging step, then reads the
 * file back or applies it to the pieces. Tagging has to run while the slot still holds the
 * outgoing part, because that part's id is what gets written into the entries. `AKTIF` is a static
 * switch shared between tests, so the test that turns it off turns it back on.
 */
#include "FitmentFixture.h"
#include "game/fitment/FitmentItemUtuh.h"
#include "game/fitment/FitmentSumber.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

// Compares squared distance, so 1e-8 accepts points less than 1e-4 apart.
bool dekat(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-8f; }

// Goes through the singleton without a check, so a database manager must be live when this is
// called.
const ModPartData* part(const std::string& id) { return GameDatabaseManager::Instance->GetPartByID(id); }

}  // namespace

TEST_F(FitmentTest, SourceRuleMatchesWhenEitherSideHasNoneOrBothAgree) {
    MotorKecil b("UJI");
    // Both pieces are called "P", so a match or mismatch below can come from the source alone and
    // not from the name.
    FitmentPart* diSlot = MotorKecil::piece(*b.slot(MotorPartType::Plat, "PLAT_A"), "P");
    FitmentPart* luar = MotorKecil::piece(*b.root, "P");
    EXPECT_EQ(FitmentSumber::Dari(diSlot), "PLAT_A");
    EXPECT_EQ(FitmentSumber::Dari(luar), "");
    struct Kasus {
        const char* sumber;
        const FitmentPart* p;
        bool cocok;
    };
    // The third row is the one mismatch: both sides name a source and the names differ. "PLAT_B"
    // against the piece outside the slots matches because that piece has no source to disagree
    // with.
    const Kasus kasus[] = {{"", diSlot, true}, {"PLAT_A", diSlot, true}, {"PLAT_B", diSlot, false},
                           {"PLAT_B", luar, true}, {"", luar, true}};
    for (const Kasus& k : kasus) {
        // Filled by position, with the source as the fifth value. Reordering the struct's fields
        // would silently change what this case tests.
        PartData pd{"P", {}, {}, {1, 1, 1}, k.sumber, true};
        EXPECT_EQ(FitmentSumber::Cocok(&pd, k.p), k.cocok) << k.sumber;
    }
    EXPECT_TRUE(FitmentSumber::Cocok(nullptr, diSlot));
    PartData lain{"P", {}, {}, {1, 1, 1}, "PLAT_B", true};
    // With the rule switched off, the mismatch of PLAT_B against PLAT_A passes and a piece in a
    // slot reports no source. The checks before the switch goes back on are EXPECT, so a failure
    // here still reaches the line that restores it.
    FitmentSumber::AKTIF = false;
    EXPECT_TRUE(FitmentSumber::Cocok(&lain, diSlot));
    EXPECT_EQ(FitmentSumber::Dari(diSlot), "");
    FitmentSumber::AKTIF = true;
}

// A file from before sources: its entries apply by name until the part they sit on is
// replaced; the outgoing part's entries are then tagged and stay off the new part.
TEST_F(FitmentTest, ReplacingAPartTagsItsOldEntriesSoTheyStayOffTheNewOne) {
    MotorKecil b("TANDA");
    GameObject* lama = b.slot(MotorPartType::ExhaustPipe, "PIPA_A");
    MotorKecil::piece(*lama, "Ujung");
    MotorKecil::piece(*b.slot(MotorPartType::Plat, "PLAT_A"), "Plat");
    // Three entries for three outcomes: "Ujung" sits on the exhaust and has no source, "Plat" sits
    // on another slot and has none, and "Lain" already has one. No piece called "Lain" exists on
    // the bike yet.
    const std::string isi = "{\"parts\":[" + entri("Ujung", {1, 0, 0}, {}, {1, 1, 1}) + "," +
                            entri("Plat", {0, 1, 0}, {}, {1, 1, 1}) + "," +
                            entri("Lain", {0, 0, 1}, {}, {1, 1, 1}, "SIAPA") + "]}";
    tulis("TANDA", isi);
    b.loader->ApplyFitment();
    EXPECT_TRUE(dekat(lama->transform().findDeep("Ujung")->localPosition(), {1, 0, 0}));

    LogCapture log;
    // The slot still holds PIPA_A here. After the swap the outgoing id could no longer be taken
    // from it.
    FitmentSumber::TandaiSebelumGanti(b.mm, b.mm->SlotDari(MotorPartType::ExhaustPipe));
    // The count is 1 out of three entries: "Plat" belongs to another slot and "Lain" keeps the
    // source it had.
    EXPECT_TRUE(log.contains("🧩 [FitmentSumber] 1 setelan fitment lama ditandai milik 'PIPA_A' (motor TANDA) → tidak "
                             "nempel ke part pengganti"));
    std::string error;
    auto h = FitmentData::Baca(baca("TANDA"), error);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->data.parts[0].sumber, "PIPA_A");
    EXPECT_EQ(h->data.parts[1].sumber, "") << "another slot's entry stays as it was";
    EXPECT_EQ(h->data.parts[2].sumber, "SIAPA");

    // The new pipe has a piece of the same name: the tagged entry no longer lands on it.
    ModSlot* s = b.mm->SlotDari(MotorPartType::ExhaustPipe);
    // Removed at once, with no frame run before the next ApplyFitment, so the new "Ujung" is the
    // one piece of that name left to find.
    destroyImmediate(s->currentObject.get());
    GameObject* baru = GameObject::create("PIPA_B", s->mountPoint.get());
    FitmentPart* ujungBaru = MotorKecil::piece(*baru, "Ujung");
    // The swap is done by hand, so the object and the id must be changed together for the slot to
    // describe PIPA_B consistently.
    s->currentObject = baru;
    s->currentPartID = "PIPA_B";
    b.loader->ApplyFitment();
    EXPECT_TRUE(dekat(ujungBaru->transform().localPosition(), {}));

    // Every entry sourced now: read, not written again.
    MotorKecil::piece(*b.root, "Lain");
    // With this the sources are PIPA_A, PLAT_A and SIAPA, which leaves tagging nothing to fill in.
    h->data.parts[1].sumber = "PLAT_A";
    ASSERT_TRUE(FitmentData::Simpan("TANDA", h->data));
    // Taken after the save, so the later comparison is against the exact text that Simpan writes.
    const std::string semua = baca("TANDA");
    // A new capture is needed because the first one already holds a tagging line.
    LogCapture log2;
    FitmentSumber::TandaiSebelumGanti(b.mm, b.mm->SlotDari(MotorPartType::Plat));
    EXPECT_FALSE(log2.contains("[FitmentSumber]"));
    EXPECT_EQ(baca("TANDA"), semua);
}

TEST_F(FitmentTest, TaggingNeverRewritesAFileItCouldNotReadWhole) {
    MotorKecil b("RUSAK");
    MotorKecil::piece(*b.slot(MotorPartType::ExhaustPipe, "PIPA_A"), "Ujung");
    // 1e39 is beyond the largest float, about 3.4e38, so the second entry cannot be read. The
    // first one has no source and sits on the exhaust, so there is something to tag, and rewriting
    // from a partial read would lose the second entry.
    const std::string isi = R"({"parts":[{"id":"Ujung","pos":{"x":1},"sumber":""},{"id":"X","pos":{"x":1e39}}]})";
    tulis("RUSAK", isi);
    LogCapture log;
    FitmentSumber::TandaiSebelumGanti(b.mm, b.mm->SlotDari(MotorPartType::ExhaustPipe));
    EXPECT_TRUE(log.contains("[FitmentSumber] tandai gagal: "));
    EXPECT_EQ(baca("RUSAK"), isi);
    // The other kind of failure: the JSON itself breaks off, and the text must again stay byte for
    // byte as it was.
    tulis("RUSAK", "{\"parts\":");
    FitmentSumber::TandaiSebelumGanti(b.mm, b.mm->SlotDari(MotorPartType::ExhaustPipe));
    EXPECT_EQ(baca("RUSAK"), "{\"parts\":");
}

// On a shipped bike through the part manager: a saved replacement tags, the same id refitted
// does not, and the start-up load never does.
TEST_F(FitmentTest, ThePartManagerTagsOnlyOnAPlayersReplacement) {
    const std::string isi = "{\"parts\":[" + entri("EXHAUSTPIPE_STD", {0, 0.01f, 0}, {}, {1, 1, 1}) + "]}";
    tulis("BEAT", isi);
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    // Gives the start-up load time to run. The unchanged-file check further down therefore covers
    // that load as well as the refit of the same id.
    frames(4);
    m->EquipPart(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_STD"), true);
    EXPECT_EQ(baca("BEAT"), isi) << "same id: no tagging";
    // The id written is that of the part going out, EXHAUSTPIPE_STD, not that of the racing pipe
    // coming in.
    m->EquipPart(MotorPartType::ExhaustPipe, part("EXHAUSTPIPE_RACING"), true);
    EXPECT_NE(baca("BEAT").find("\"sumber\":\"EXHAUSTPIPE_STD\""), std::string::npos) << baca("BEAT");
}

TEST_F(FitmentTest, WholeItemsGatherTheirTopPiecesCentreAndName) {
    MotorKecil b("ITEM");
    // The clone suffix and the trailing spaces are there for NamaItem, which must cut both to give
    // "PIPA_A".
    GameObject* akar = b.slot(MotorPartType::ExhaustPipe, "PIPA_A(Clone)  ");
    FitmentPart* atas = MotorKecil::piece(*akar, "Atas");
    FitmentPart* dalam = MotorKecil::piece(atas->gameObject(), "Dalam");
    // A plain object with no FitmentPart, so the piece below it still counts as a top piece.
    GameObject* antara = GameObject::create("Antara", &akar->transform());
    FitmentPart* atas2 = MotorKecil::piece(*antara, "Atas2");
    EXPECT_EQ(FitmentItemUtuh::AkarItem(dalam), akar);
    EXPECT_EQ(FitmentItemUtuh::AkarItem(MotorKecil::piece(*b.root, "Luar")), nullptr);
    std::vector<FitmentPart*> hasil;
    // An empty list sets no restriction. The vector is reused for the later calls, and their exact
    // results show that its old contents are replaced rather than added to.
    FitmentItemUtuh::KumpulkanAtas(akar, {}, hasil);
    EXPECT_EQ(hasil, (std::vector<FitmentPart*>{atas, atas2}));
    // A nested piece stays out even when its outer piece is not the bike's.
    FitmentItemUtuh::KumpulkanAtas(akar, {dalam, atas2}, hasil);
    EXPECT_EQ(hasil, std::vector<FitmentPart*>{atas2});
    // Once the root is itself a piece, the others are nested inside it and it is the whole answer.
    FitmentPart* diAkar = akar->addComponent<FitmentPart>();
    FitmentItemUtuh::KumpulkanAtas(akar, {}, hasil);
    EXPECT_EQ(hasil, std::vector<FitmentPart*>{diAkar});
    EXPECT_EQ(FitmentItemUtuh::NamaItem(akar), "PIPA_A");
    EXPECT_EQ(FitmentItemUtuh::NamaItem(nullptr), "");

    // Starts away from zero to show that the output is reset even when the call returns false.
    Vector3 pusat{9, 9, 9};
    EXPECT_FALSE(FitmentItemUtuh::Pusat({atas, atas2}, pusat));
    EXPECT_TRUE(dekat(pusat, {}));
    // A hidden renderer does not count; a shown one does.
    auto kotak = [](FitmentPart* p, Vector3 pos) {
        GameObject* g = GameObject::create("Kotak", &p->transform());
        g->transform().setLocalPosition(pos);
        g->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::create(PrimitiveType::Cube);
        return g->addComponent<MeshRenderer>();
    };
    kotak(atas, {4, 0, 0})->gameObject().setActive(false);
    kotak(atas2, {0, 0, 0})->enabled = false;
    EXPECT_FALSE(FitmentItemUtuh::Pusat({atas, atas2}, pusat));
    kotak(atas2, {0, 2, 0});
    kotak(atas, {2, 2, 0});
    ASSERT_TRUE(FitmentItemUtuh::Pusat({atas, atas2}, pusat));
    // Unit cubes at (0, 2, 0) and (2, 2, 0) span x from -0.5 to 2.5 and y from 1.5 to 2.5, which
    // centres on (1, 2, 0). Counting the hidden cube at x = 4 as well would move the centre to (2,
    // 1, 0).
    EXPECT_TRUE(dekat(pusat, {1, 2, 0})) << pusat.x << "," << pusat.y << "," << pusat.z;
}

}  // namespace zup::game::test
