/*
 * Checks how parts are placed on a bike, from choosing a table row to the pose that ends up on the
 * fitted object. The plain tests build PasPartData or KnalpotLintas rows in code, register them
 * and query them; the FitmentTest ones spawn a bike and go through MotorModManager and the part
 * database; the last one reads the JSON tables in ZUP_CONTENT_DIR. Both tables are registered
 * globally, so the tests that register one end by clearing it with Daftarkan(nullptr) or Reset.
 */
#include "FitmentFixture.h"
#include "game/catalogue/MirrorPartLink.h"
#include "game/catalogue/ModPartData.h"

namespace zup::game::test {
namespace {

using T = MotorPartType;

// Compares squared lengths, so the bound 1e-8 means less than 1e-4 apart. Also used for scales.
bool dekat(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-8f; }
// q and -q are the same rotation, hence the absolute value of the dot product. Both inputs must be
// unit length. The bound of 1e-5 lets through rotations up to about half a degree apart.
bool dekatQ(const Quaternion& a, const Quaternion& b) {
    return std::fabs(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) - 1) < 1e-5f;
}

// Only the x of the offset is set, because the lookup test uses it as a tag to tell which row came
// back.
PasPartData::Isi baris(const char* motor, T slot, const char* part, float x) {
    PasPartData::Isi r;
    r.motorID = motor;
    r.slot = slot;
    r.partID = part;
    r.geser = {x, 0, 0};
    return r;
}

// Without euler angles the row keeps an unset rotation, which is different from an identity one:
// such a row must not count as a mount. The type is stored by its name, as in the JSON table.
KnalpotLintas::Baris mount(const char* motor, const char* id, T tipe, std::optional<Vector3> euler, float skala = 1) {
    KnalpotLintas::Baris b;
    b.motor = motor;
    b.id = id;
    b.tipe = std::string(NamaTipe(tipe));
    if (euler) {
        const Quaternion q = Quaternion::euler(*euler);
        b.rot = KnalpotLintas::Rot{q.x, q.y, q.z, q.w};
    }
    b.skala = skala;
    return b;
}

}  // namespace

// The cases pin the order: a row of the bike for any part comes before a wildcard row naming the
// part, and that one before the wildcard row for any part.
TEST(FitTable, LookupFollowsItsFallbackOrder) {
    PasPartData t;
    // Each x is the row's position in the list. Rows 4 and 5 share one key to show which duplicate
    // wins, and row 6 has no bike id, so no case may return it.
    t.daftar = {baris("*", T::Plat, "PLAT_X", 1),  baris("BEAT", T::Plat, "", 2),  baris("*", T::Plat, "", 3),
                baris("BEAT", T::Silencer, "S", 4), baris("BEAT", T::Silencer, "S", 5), baris("", T::Plat, "", 6)};
    struct Kasus {
        const char* motor;
        T slot;
        const char* part;
        float x;  // 0: none
    };
    const Kasus kasus[] = {
        {"BEAT", T::Plat, "PLAT_X", 2},   // the bike's any-part row beats the wildcard naming the part
        {"CBR", T::Plat, "PLAT_X", 1},
        {"CBR", T::Plat, "PLAT_Y", 3},
        {"BEAT", T::Plat, "", 2},         // an empty part id skips the part rows
        {"CBR", T::Plat, "", 3},
        {"", T::Plat, "PLAT_X", 1},       // an empty bike id reaches only wildcards
        {"BEAT", T::Silencer, "S", 5},    // the later of two equal rows
        {"BEAT", T::Silencer, "Z", 0},
    };
    for (const Kasus& k : kasus) {
        const PasPartData::Isi* r = t.Cari(k.motor, k.slot, k.part);
        SCOPED_TRACE(std::string(k.motor) + "|" + k.part);
        // Zero can stand for "no row" because the rows are tagged 1 to 6.
        if (k.x == 0) {
            EXPECT_EQ(r, nullptr);
        } else {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->geser.x, k.x);
        }
    }
    EXPECT_EQ(t.CariPersis("", T::Plat, ""), nullptr) << "rows without a bike id are ignored";
    // The key holds the slot's name rather than its number, and keeps the last separator when the
    // part id is empty.
    EXPECT_EQ(PasPartData::Kunci("BEAT", T::VerticalExhaustPipe, ""), "BEAT|VerticalExhaustPipe|");
}

// The row gives only geser.x and putar.y, so the other components must come out as 0 and the
// absent scale as 1.
TEST(FitTable, ApplyingARowSetsTheWholePoseAndAnUnsetScaleIsOne) {
    startGameTest("zup-fitment-test-");
    std::string error;
    auto t = PasPartData::Baca(R"({"daftar":[{"motorID":"B","slot":"Plat","geser":{"x":0.1},"putar":{"y":90}},
                                             {"motorID":"B","slot":"Stoplamp","skala":{"x":2,"y":2,"z":2}}]})",
                               error);
    ASSERT_TRUE(t) << error;
    PasPartData::Daftarkan(t);
    GameObject* g = GameObject::create("Plat");
    // Starts from a scale of 3 so that the reset to 1 can be seen; from the default scale an
    // untouched transform would pass too.
    g->transform().setLocalScale({3, 3, 3});
    EXPECT_TRUE(PasPartData::Terapkan(&g->transform(), "B", T::Plat, "P"));
    EXPECT_TRUE(dekat(g->transform().localPosition(), {0.1f, 0, 0}));
    EXPECT_NEAR(g->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(dekat(g->transform().localScale(), {1, 1, 1}));
    g->transform().setLocalPosition({7, 7, 7});
    EXPECT_FALSE(PasPartData::Terapkan(&g->transform(), "B", T::Silencer, "P"));
    EXPECT_TRUE(dekat(g->transform().localPosition(), {7, 7, 7})) << "no row: the pose stays";
    // The flag is changed on the table that is already registered, so it switches off a row that
    // matched a moment ago without registering again.
    t->aktif = false;
    EXPECT_FALSE(PasPartData::Terapkan(&g->transform(), "B", T::Plat, "P"));
    EXPECT_FALSE(PasPartData::Terapkan(nullptr, "B", T::Plat, "P"));
    // One unknown slot name fails the whole parse instead of dropping just that row.
    EXPECT_FALSE(PasPartData::Baca(R"({"daftar":[{"motorID":"B","slot":"BukanTipe"}]})", error));
    PasPartData::Daftarkan(nullptr);
    FrameLoop::reset();
}

TEST(ExhaustMenu, TypesLabelsSlotsAndGroups) {
    KnalpotLintas::Reset();
    EXPECT_EQ(KnalpotLintas::Label(T::VerticalExhaustPipe), "Knalpot Tegak");
    EXPECT_EQ(KnalpotLintas::Label(T::Silencer), "Silencer");
    EXPECT_TRUE(KnalpotLintas::BebasMotor(T::Silencer));
    EXPECT_TRUE(KnalpotLintas::BebasMotor(T::VExhaustPipeTrail));
    EXPECT_FALSE(KnalpotLintas::BebasMotor(T::Plat));
    T t;
    // ExhaustPipe is chosen although VExhaustPipeTrail stands before it in the list, so the choice
    // does not follow list order.
    EXPECT_TRUE(KnalpotLintas::SlotPipa({T::Plat, T::VExhaustPipeTrail, T::ExhaustPipe}, t));
    EXPECT_EQ(t, T::ExhaustPipe);
    EXPECT_FALSE(KnalpotLintas::SlotPipa({T::Plat}, t));
    // A failed search leaves the output as it was, here still ExhaustPipe from the call before.
    EXPECT_EQ(t, T::ExhaustPipe);
    T g;
    EXPECT_FALSE(KnalpotLintas::PakaiGrup(T::ExhaustPipe, g)) << "nothing picked";
    KnalpotLintas::Pilih(true, T::ExhaustPipe);
    EXPECT_FALSE(KnalpotLintas::PakaiGrup(T::ExhaustPipe, g)) << "the slot's own type";
    // A picked type replaces the slot's group only when it differs from the slot's own type, and
    // only for the pipe slot: the Silencer slot still reports no group below.
    KnalpotLintas::Pilih(true, T::BelowExhaustPipe);
    EXPECT_TRUE(KnalpotLintas::PakaiGrup(T::ExhaustPipe, g));
    EXPECT_EQ(g, T::BelowExhaustPipe);
    EXPECT_FALSE(KnalpotLintas::PakaiGrup(T::Silencer, g));
    // The switch is static and outlasts the test, so it is turned on again before the end.
    KnalpotLintas::Aktif = false;
    EXPECT_FALSE(KnalpotLintas::PakaiGrup(T::ExhaustPipe, g));
    EXPECT_FALSE(KnalpotLintas::BebasMotor(T::ExhaustPipe));
    KnalpotLintas::Aktif = true;
    KnalpotLintas::Reset();
}

TEST(ExhaustMounts, RowsCountOnlyWithARotationAndAScaleAndAreChosenByNameThenIdThenFirst) {
    KnalpotLintas::Isi isi;
    // The two unusable rows stand first on purpose: if either counted, the fallback to the first
    // row would return it instead of Pertama.
    isi.daftar = {mount("Nol", "NOL", T::VerticalExhaustPipe, Vector3{1, 0, 0}, 0),
                  mount("TanpaRot", "TR", T::VerticalExhaustPipe, std::nullopt),
                  mount("Pertama", "P1", T::VerticalExhaustPipe, Vector3{-30, 0, 0}, 1.2f),
                  mount("Beat", "BEAT", T::ExhaustPipe, Vector3{0, 0, 0}, 1),
                  mount("Kedua", "P2", T::VerticalExhaustPipe, Vector3{-40, 0, 0}, 0.8f),
                  mount("Rumah", "R", T::Plat, Vector3{0, 10, 0}, 0)};
    KnalpotLintas::Daftarkan(isi);
    // Returns the bike name of the chosen row, so that a wrong choice shows up by name in the
    // failure message.
    auto ambil = [](const char* nama, const char* id) {
        const KnalpotLintas::Baris* b = KnalpotLintas::AmbilMount(T::VerticalExhaustPipe, nama, id);
        return b ? b->motor : std::string("<none>");
    };
    // Name and id point at different rows here: the name gives Kedua, the id P1 would give
    // Pertama. The name wins.
    EXPECT_EQ(ambil("Kedua", "P1"), "Kedua");
    EXPECT_EQ(ambil("Lain", "P2"), "Kedua");
    EXPECT_EQ(ambil("Lain", "LAIN"), "Pertama");
    EXPECT_EQ(ambil("", ""), "Pertama");
    EXPECT_EQ(ambil("Nol", "NOL"), "Pertama") << "scale 0 never counts";
    EXPECT_EQ(ambil("TanpaRot", "TR"), "Pertama") << "no rotation never counts";
    // The fallback to the first row stays within the asked type; a type without rows gives null.
    EXPECT_EQ(KnalpotLintas::AmbilMount(T::BelowExhaustPipe, "", ""), nullptr);

    // A vertical pipe of P2 in Beat's normal slot: inverse(normal mount) × vertical mount, scale ratio.
    Quaternion rot;
    float skala = 0;
    // Beat's own mount is the identity at scale 1, so the result is the P2 row itself: -40 degrees
    // about x and 0.8 / 1 = 0.8.
    ASSERT_TRUE(KnalpotLintas::HitungPose("Beat", "BEAT", T::ExhaustPipe, T::VerticalExhaustPipe, "P2", rot, skala));
    EXPECT_TRUE(dekatQ(rot, Quaternion::euler(-40, 0, 0)));
    EXPECT_FLOAT_EQ(skala, 0.8f);
    EXPECT_FALSE(KnalpotLintas::HitungPose("Beat", "BEAT", T::ExhaustPipe, T::BelowExhaustPipe, "", rot, skala));
    // The home row needs only a rotation.
    ASSERT_TRUE(KnalpotLintas::PoseRumah("Beat", "BEAT", T::ExhaustPipe, "Rumah", 2, rot, skala));
    EXPECT_TRUE(dekatQ(rot, Quaternion::euler(0, 10, 0)));
    // The scale is the 2 passed in; the Rumah row's own scale is 0 and plays no part.
    EXPECT_FLOAT_EQ(skala, 2);
    EXPECT_FALSE(KnalpotLintas::PoseRumah("Beat", "BEAT", T::ExhaustPipe, "TanpaRot", 1, rot, skala));
    KnalpotLintas::Reset();
}

// Fits a vertical pipe into the bike's normal exhaust slot. The expected pose comes from
// HitungPose itself, so this checks that EquipPart applies that pose, while the arithmetic is
// covered by the mount test above.
TEST_F(FitmentTest, AForeignExhaustIsLinedUpInTheBikesOwnSlot) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    GameDatabaseManager& db = *GameDatabaseManager::Instance;
    const ModPartData* tegak = db.GetPartByID("VERTICALEXHAUSTPIPE_STD");
    ASSERT_TRUE(tegak);
    // The first compatible bike is used below as the pipe's source bike, so the list must not be
    // empty.
    ASSERT_FALSE(tegak->compatibleBikeIds.empty());
    T asal;
    ASSERT_TRUE(KnalpotLintas::TipeAsal(tegak, asal));
    EXPECT_EQ(asal, T::VerticalExhaustPipe);
    Quaternion harap;
    float skala = 0;
    ASSERT_TRUE(KnalpotLintas::HitungPose(KnalpotLintas::NamaMotor(m->gameObject().name()), "BEAT", T::ExhaustPipe,
                                          T::VerticalExhaustPipe, tegak->compatibleBikeIds.front(), harap, skala));
    // With a scale of 1 the checks below could not tell a lined-up pipe from an untouched one.
    EXPECT_NE(skala, 1) << "the shipped table gives the foreign pipes their own mount";
    m->EquipPart(T::ExhaustPipe, tegak, true);
    const ModSlot* slot = m->SlotDari(T::ExhaustPipe);
    ASSERT_TRUE(slot->currentObject);
    EXPECT_EQ(slot->currentPartID, "VERTICALEXHAUSTPIPE_STD");
    const Transform& t = slot->currentObject->transform();
    EXPECT_TRUE(dekatQ(t.localRotation(), harap));
    EXPECT_TRUE(dekat(t.localScale(), {skala, skala, skala}));
    EXPECT_TRUE(dekat(t.localPosition(), {}));
    // Its marker took the lined-up pose as its default.
    auto* fp = slot->currentObject->getComponent<FitmentPart>();
    ASSERT_TRUE(fp);
    EXPECT_TRUE(dekat(fp->defaultScale, {skala, skala, skala}));
    // The bike's own type is never lined up; a pipe the bent pipe takes is left to it.
    m->EquipPart(T::ExhaustPipe, db.GetPartByID("EXHAUSTPIPE_RACING"), true);
    EXPECT_TRUE(dekat(m->SlotDari(T::ExhaustPipe)->currentObject->transform().localScale(), {1, 1, 1}));
    int dibengkok = 0;
    // The hook returns true to claim the pipe, so the line-up is skipped and the scale stays 1. It
    // captures a local by reference and is static, so it has to be cleared before the test
    // returns.
    KnalpotLintas::pipaLenturCoba = [&](MotorModManager&, ModSlot&, const ModPartData&, GameObject&) {
        ++dibengkok;
        return true;
    };
    m->EquipPart(T::ExhaustPipe, tegak, true);
    KnalpotLintas::pipaLenturCoba = nullptr;
    EXPECT_EQ(dibengkok, 1);
    EXPECT_TRUE(dekat(m->SlotDari(T::ExhaustPipe)->currentObject->transform().localScale(), {1, 1, 1}));
}

TEST_F(FitmentTest, AnExhaustInTwoCataloguesTakesTheFirstsType) {
    MotorModManager* m = spawn();
    ASSERT_TRUE(m);
    GameDatabaseManager& db = *GameDatabaseManager::Instance;
    const ModPartData* trail = db.GetPartByID("VEXHAUSTPIPETRAIL_STD");
    ASSERT_TRUE(trail);
    T asal;
    ASSERT_TRUE(KnalpotLintas::TipeAsal(trail, asal));
    EXPECT_EQ(asal, T::VExhaustPipeTrail);
    // A later catalogue also listing it: the first registered one still names its type; the
    // map is rebuilt for the new count.
    auto tambahan = std::make_shared<PartDatabase>();
    tambahan->category = T::BelowExhaustPipe;
    auto salinan = std::make_shared<ModPartData>(*trail);
    tambahan->items.push_back(salinan);
    // This part is listed only in the added catalogue, so finding its type proves that the map was
    // rebuilt after the first lookup.
    auto baru = std::make_shared<ModPartData>();
    baru->id = "PIPA_BARU";
    tambahan->items.push_back(baru);
    db.allDatabases.push_back(tambahan);
    ASSERT_TRUE(KnalpotLintas::TipeAsal(trail, asal));
    EXPECT_EQ(asal, T::VExhaustPipeTrail);
    ASSERT_TRUE(KnalpotLintas::TipeAsal(baru.get(), asal));
    EXPECT_EQ(asal, T::BelowExhaustPipe);
    // Taking the catalogue out changes the count again, so the new part loses its type. It also
    // leaves the database as the test found it.
    db.allDatabases.pop_back();
    EXPECT_FALSE(KnalpotLintas::TipeAsal(baru.get(), asal));
    EXPECT_FALSE(KnalpotLintas::TipeAsal(nullptr, asal));
}

TEST_F(FitmentTest, TwinsDropTheirMarkersAndTapsReachTheOriginal) {
    MotorModManager* m = spawn("JUPITERZ");
    ASSERT_TRUE(m);
    ModSlot* s = m->SlotDari(T::ShockBelakang);
    ASSERT_TRUE(s && s->mirrorKiriKanan);
    // Shocks carry no marker in the shipped content: give the part one and refit it.
    GameObject* asli = s->currentObject.get();
    ASSERT_TRUE(asli && s->mirrorLink && s->mirrorLink->MirrorPart);
    auto* fp = asli->addComponent<FitmentPart>();
    // The twin was tied before the marker was added, so the hook is run by hand.
    MirrorPartLink::saatDiikat(*s->mirrorLink->MirrorPart);  // as a new twin would be
    EXPECT_TRUE(s->mirrorLink->MirrorPart->getComponentsInChildren<FitmentPart>(true).empty());
    // The twin has no marker of its own, so the search has to go through its link to the marker on
    // the original.
    EXPECT_EQ(MirrorPartLink::FindOriginalFitment(s->mirrorLink->MirrorPart.get()), fp);
}

}  // namespace zup::game::test

namespace zup::game::test {

// The shipped tables: a bike row and a wildcard row in the fit table; every bike template's own
// exhaust mount and a mount for each foreign type's source bike.
TEST(ShippedTables, FitTableAndExhaustMountsCoverTheShippedBikes) {
    std::string error;
    auto pas = PasPartData::Baca(Files::readAll(std::string(ZUP_CONTENT_DIR) + "/DataPasPart.json").value_or(""), error);
    ASSERT_TRUE(pas) << error;
    // CariPersis accepts only a row for this very bike and part, while Cari on the next line may
    // fall back to a wildcard row.
    EXPECT_TRUE(pas->CariPersis("BEAT", MotorPartType::SpionKiri, "SPIONKIRI_RACING"));
    EXPECT_TRUE(pas->Cari("JUPITERZ", MotorPartType::Silencer, "SILENCER_RACING"));
    auto isi = KnalpotLintas::Baca(Files::readAll(std::string(ZUP_CONTENT_DIR) + "/KnalpotLintas.json").value_or(""), error);
    ASSERT_TRUE(isi) << error;
    KnalpotLintas::Daftarkan(*isi);
    for (const char* motor : {"Beat", "JupiterZ", "Cbr250rr", "RxKing"}) {
        const KnalpotLintas::Baris* b = KnalpotLintas::AmbilMount(MotorPartType::ExhaustPipe, motor, "");
        ASSERT_TRUE(b) << motor;
        // AmbilMount falls back to the first row of the type, so a result alone proves nothing;
        // the name shows that the bike has a row of its own.
        EXPECT_EQ(b->motor, motor);
    }
    for (MotorPartType t : {MotorPartType::VerticalExhaustPipe, MotorPartType::BelowExhaustPipe,
                            MotorPartType::VExhaustPipeTrail})
        EXPECT_TRUE(KnalpotLintas::AmbilMount(t, "", "")) << NamaTipe(t);
    KnalpotLintas::Reset();
}

}  // namespace zup::game::test
