// Seats of other bikes: the menu's groups and labels, the garage's group choice, the mount table,
// the line-up of a foreign seat on the bike's seat mount and the position settings after shaping.
#include <gtest/gtest.h>

#include <cmath>

#include "../../support/GameTestRoot.h"
#include "game/catalogue/GameDatabaseManager.h"
#include "game/catalogue/ModPartData.h"
#include "game/catalogue/MotorModManager.h"
#include "game/seat/JokLintas.h"
#include "game/seat/JokPapasSetelan.h"
#include "platform/core/Core.h"
#include "platform/fs/AppFolders.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using T = MotorPartType;

namespace {

// Makes one table row for a test. The rotation is filled in even for identity, so a test that
// wants a row without one resets it afterwards.
JokLintas::Baris baris(const char* tipe, const char* motor, float skala = 1, Quaternion q = Quaternion::identity()) {
    JokLintas::Baris b;
    b.tipe = tipe;
    b.motor = motor;
    b.rot = JokLintas::Rot{q.x, q.y, q.z, q.w};
    b.skala = skala;
    return b;
}

// A part template: one box mesh of that size with its bottom at the origin, centred in x and z.
void templatKotak(const std::string& jalur, Vector3 ukuran, Vector3 geser = {}) {
    Resources::registerTemplate(jalur, [ukuran, geser](GameObject& root) {
        GameObject* go = GameObject::create("Jok", &root.transform());
        auto m = std::make_shared<Mesh>("Kotak");
        // Lowest and highest corner: a size of {0.3, 0.1, 0.6} shifted by {0, 0.02, 0.05} runs
        // from {-0.15, 0.02, -0.25} to {0.15, 0.12, 0.35}.
        const Vector3 a = geser + Vector3{-ukuran.x / 2, 0, -ukuran.z / 2}, b = a + ukuran;
        m->setVertices({a, b, {a.x, b.y, a.z}, {b.x, a.y, b.z}});
        m->setTriangles({0, 1, 2, 0, 3, 1});
        m->recalculateBounds();
        go->addComponent<MeshFilter>()->sharedMesh = m;
        go->addComponent<MeshRenderer>();
    });
}

// Makes a catalogue for one part type. An empty id adds a null entry, which gives a test a
// catalogue that has an item but no usable part.
std::shared_ptr<PartDatabase> db(T tipe, std::vector<std::string> ids) {
    auto d = std::make_shared<PartDatabase>();
    d->category = tipe;
    for (auto& id : ids) {
        if (id.empty()) {
            d->items.push_back(nullptr);
            continue;
        }
        auto p = std::make_shared<ModPartData>();
        p->id = id;
        p->partType = tipe;
        p->jalurPrefab = "Uji/" + id;
        d->items.push_back(p);
    }
    return d;
}

class JokLintasTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::startGameTest("seat-lintas");
        Resources::reset();
        JokLintas::Reset();
        // A static hook: a function set by an earlier test would otherwise place the seats of this
        // one.
        JokLintas::pasPart = nullptr;
        test::playEmptyScene();
        katalog = GameObject::create("Katalog")->addComponent<GameDatabaseManager>();
        katalog->allDatabases.clear();
    }
    void TearDown() override {
        JokLintas::Reset();
        JokSemua::Aktif = false;
        FrameLoop::reset();
        Resources::reset();
    }

    /// A bike named "Beat" (its object) with a BEAT seat slot holding the part, fitted at zero pose.
    GameObject* motor(const std::string& idPart, T slotTipe = T::JokBeat) {
        GameObject* root = GameObject::create("Beat(Clone)");
        mm = root->addComponent<MotorModManager>();
        mm->motorIDString = "BEAT";
        ModSlot s;
        s.partType = slotTipe;
        s.mountPoint = &GameObject::create("Mount_Jok", &root->transform())->transform();
        s.defaultPartID = "JOKBEAT_STD";
        s.currentPartID = idPart;
        s.currentObject = GameObject::create(idPart, s.mountPoint.get());
        mm->modSlots.push_back(std::move(s));
        return mm->modSlots[0].currentObject.get();
    }

    GameDatabaseManager* katalog = nullptr;
    // Points at the bike of the latest motor() call, so a second call in one test switches it to a
    // new bike.
    MotorModManager* mm = nullptr;
};

}  // namespace

TEST_F(JokLintasTest, TheGroupPickAppliesOnlyToAnotherBikesSeatSlot) {
    T g;
    EXPECT_FALSE(JokLintas::PakaiGrup(T::JokBeat, g)) << "nothing picked";
    JokLintas::Pilih(true, T::JokJupiterZ);
    // With the JokJupiterZ group picked, a slot of that same type refuses it, and so do the
    // all-seats slot and a slot that holds no seat.
    struct {
        T slot;
        bool pakai;
    } kasus[] = {{T::JokBeat, true}, {T::JokJupiterZ, false}, {T::JokSemua, false}, {T::Stang, false}};
    for (const auto& k : kasus) {
        EXPECT_EQ(JokLintas::PakaiGrup(k.slot, g), k.pakai) << NamaTipe(k.slot);
        // The out parameter carries the picked type even when the answer is false.
        EXPECT_EQ(g, T::JokJupiterZ);
    }
    JokLintas::Pilih(false, T::JokBeat);
    EXPECT_FALSE(JokLintas::PakaiGrup(T::JokCbr250rr, g)) << "the own seat chip picks no group";
}

TEST_F(JokLintasTest, GroupsLeaveOutTheOwnAndEmptyTypesAndSortByLabelIgnoringCase) {
    // JokJupiterZ is the own type, JokVario has no items, JokPcx holds a null one, and JokSemua
    // and Stang are not another bike's seat. That leaves four types, with JokAerox expected once
    // although two catalogues have it.
    katalog->allDatabases = {db(T::JokNmaxOld, {"N1"}),        db(T::JokNinjaFrameDrag, {"D1"}),
                             db(T::JokBeat, {"B1"}),           db(T::JokAerox, {"A1"}),
                             db(T::JokVario, {}),              db(T::JokPcx, {""}),
                             db(T::JokSemua, {"S1"}),          db(T::Stang, {"ST1"}),
                             db(T::JokAerox, {"A2"}),          db(T::JokJupiterZ, {"J1"})};
    std::vector<T> grup;
    JokLintas::IsiGrup(T::JokJupiterZ, grup);
    EXPECT_EQ(grup, (std::vector<T>{T::JokAerox, T::JokBeat, T::JokNinjaFrameDrag, T::JokNmaxOld}));
    JokLintas::Aktif = false;
    // grup still holds the four types from the call above, so an empty result shows that the list
    // is cleared even while the feature is off.
    JokLintas::IsiGrup(T::JokJupiterZ, grup);
    JokLintas::Aktif = true;
    EXPECT_TRUE(grup.empty());
}

TEST_F(JokLintasTest, LabelsComeFromTheTableElseTheTypeNameWithoutJok) {
    EXPECT_EQ(JokLintas::Label(T::JokNinjaFrameDrag), "Ninja Drag");
    EXPECT_EQ(JokLintas::Label(T::JokZx25R), "ZX-25R");
    EXPECT_EQ(JokLintas::Label(T::JokSemua), "Semua");
    EXPECT_EQ(JokLintas::Label(T::Stang), "Stang");
}

TEST_F(JokLintasTest, ABikesOwnRowWinsOverTheFirstRowOfItsType) {
    const Quaternion miring = Quaternion::angleAxis(10, Vector3::right());
    JokLintas::Isi isi;
    // Two rows share type and bike, and the first of them (1.5) must win over the later one (3).
    // The zero scale in the Aerox row makes it unusable.
    isi.daftar = {baris("JokBeat", "Vario", 2), baris("JokBeat", "Beat", 1.5f, miring), baris("JokBeat", "Beat", 3),
                  baris("JokAerox", "Aerox", 0)};
    isi.daftar.push_back(baris("JokJupiterZ", "JupiterZ"));
    // A row without a rotation must count as no row at all.
    isi.daftar.back().rot.reset();
    JokLintas::Daftarkan(isi);
    // Scoopy has no row of its own and falls back to the first JokBeat row, the Vario one with 2.
    // Where nothing usable is found, the answer is false and the scale comes back as 1.
    struct {
        T tipe;
        std::string motor;
        bool ada;
        float skala;
    } kasus[] = {{T::JokBeat, "Beat", true, 1.5f},  {T::JokBeat, "Scoopy", true, 2},
                 {T::JokAerox, "Aerox", false, 1},  {T::JokJupiterZ, "JupiterZ", false, 1},
                 {T::JokCbr250rr, "Beat", false, 1}};
    for (const auto& k : kasus) {
        Quaternion q;
        float s = 0;
        EXPECT_EQ(JokLintas::AmbilMount(k.tipe, &k.motor, nullptr, q, s), k.ada) << NamaTipe(k.tipe) << " " << k.motor;
        EXPECT_FLOAT_EQ(s, k.skala) << NamaTipe(k.tipe) << " " << k.motor;
    }
    // The bike's id names its row too (the garage renames the bike's object).
    Quaternion q;
    float s;
    const std::string lobi = "MotorLobi", id = "Beat";
    // "MotorLobi" matches no row; without the id the answer would be the first JokBeat row's 2.
    ASSERT_TRUE(JokLintas::AmbilMount(T::JokBeat, &lobi, &id, q, s));
    EXPECT_FLOAT_EQ(s, 1.5f);
}

TEST_F(JokLintasTest, AMissingOrBrokenTableIsReportedOnceAndAlignsNothing) {
    const auto kosong = AppFolders::shared().folderPath(AppFolder::Temp) / "tanpa-isi";
    std::filesystem::create_directories(kosong);
    Resources::setContentRoot(kosong.string());
    LogCapture log;
    Quaternion q;
    float s;
    EXPECT_FALSE(JokLintas::AmbilMount(T::JokBeat, nullptr, nullptr, q, s));
    EXPECT_FALSE(JokLintas::AmbilMount(T::JokBeat, nullptr, nullptr, q, s));
    int n = 0;
    for (const auto& l : log.lines())
        n += l.text.find("[JokLintas] Resources/JokPapas/JokLintas.json tidak ada → jok motor lain tidak diratakan.") !=
             std::string::npos;
    EXPECT_EQ(n, 1) << "looked for once";
    std::string error;
    // Both inputs are valid JSON of the wrong shape: the root has to be an object and daftar a
    // list.
    EXPECT_FALSE(JokLintas::Baca("[1]", error));
    EXPECT_FALSE(JokLintas::Baca(R"({"daftar": 3})", error));
    auto isi = JokLintas::Baca(R"({"daftar": [{"tipe": "JokBeat", "rot": {"x": 0, "y": 0, "z": 0, "w": 0}}]})", error);
    ASSERT_TRUE(isi);
    // The row itself is kept and just its rotation is dropped, since a quaternion of length zero
    // describes no turn.
    EXPECT_FALSE(isi->daftar[0].rot) << "a zero rotation is no rotation";
}

TEST_F(JokLintasTest, AForeignSeatRestsCentredOnTheOwnSeatsLowestPoint) {
    templatKotak("Uji/JOKBEAT_STD", {0.3f, 0.1f, 0.6f}, {0, 0.02f, 0.05f});
    templatKotak("Uji/JOKJZ_1", {0.2f, 0.2f, 0.4f}, {0.01f, -0.03f, -0.1f});
    templatKotak("Uji/JOKBEAT_2", {0.2f, 0.2f, 0.4f});
    katalog->allDatabases = {db(T::JokBeat, {"JOKBEAT_STD", "JOKBEAT_2"}), db(T::JokJupiterZ, {"JOKJZ_1"})};
    JokLintas::Isi isi;
    isi.daftar = {baris("JokBeat", "Beat", 1), baris("JokJupiterZ", "JupiterZ", 2)};
    JokLintas::Daftarkan(isi);

    GameObject* jok = motor("JOKJZ_1");
    // The fitted object has no mesh and the own seat is not fitted at all, so both boxes have to
    // be measured on the registered templates.
    JokLintas::Ratakan(mm, &mm->modSlots[0], katalog->GetPartByID("JOKJZ_1"), jok);
    const Transform& t = jok->transform();
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-5f) << "the size it has on its home bike";
    // Its box, scaled by 2, centred on the own seat's box (centre x 0, z 0.05) and resting on its bottom (0.02).
    const Vector3 bawahTengah = t.localPosition() + Vector3{0.01f, -0.03f, -0.1f} * 2.0f;
    EXPECT_NEAR(bawahTengah.x, 0.0f, 1e-5f);
    EXPECT_NEAR(bawahTengah.y, 0.02f, 1e-5f);
    EXPECT_NEAR(bawahTengah.z, 0.05f, 1e-5f);

    // The bike's own seat type is left where it was fitted.
    GameObject* sendiri = motor("JOKBEAT_2");
    JokLintas::Ratakan(mm, &mm->modSlots[0], katalog->GetPartByID("JOKBEAT_2"), sendiri);
    EXPECT_EQ(sendiri->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(sendiri->transform().localScale(), Vector3::one());
}

TEST_F(JokLintasTest, TiltTurnsAboutTheBottomCentreAndLengthGrowsKeepingIt) {
    // The box's bottom centre sits off the mount, so a turn about the mount would move it.
    const Vector3 K{0, 0.02f, 0.05f};
    templatKotak("Uji/JOKBEAT_STD", {0.3f, 0.1f, 0.6f}, K);
    katalog->allDatabases = {db(T::JokBeat, {"JOKBEAT_STD"})};
    JokLintas::Isi isi;
    isi.daftar = {baris("JokBeat", "Beat", 1)};
    JokLintas::Daftarkan(isi);
    GameObject* jok = motor("JOKBEAT_STD");
    Transform& t = jok->transform();
    // Maps a point of the seat to the mount's space in the order a transform works: scale, turn,
    // shift.
    auto titik = [&](const Vector3& p) {
        const Vector3 s = t.localScale();
        return t.localPosition() + t.localRotation() * Vector3{p.x * s.x, p.y * s.y, p.z * s.z};
    };

    JokPapasSetelan s;
    // A full 1 tilts by 20 degrees. The angle about the right axis is negative because that lifts
    // the front: forward then has y = sin 20° = 0.34.
    s.posMiring = 1;
    JokLintas::TerapkanPosisi(mm, &s);
    EXPECT_NEAR(Quaternion::angle(t.localRotation(), Quaternion::angleAxis(-20, Vector3::right())), 0.0f, 0.01f);
    EXPECT_GT((t.localRotation() * Vector3::forward()).y, 0.3f) << "the front goes up";
    EXPECT_NEAR(Vector3::distance(titik(K), K), 0.0f, 1e-5f) << "the bottom centre stays";
    // Turning K by 20 degrees about the mount would move it by about 0.019, and the position has
    // to make up for that.
    EXPECT_GT(Vector3::distance(t.localPosition(), Vector3::zero()), 0.005f);

    s = {};
    // A full 1 stretches the length by 40 %. K.z grows from 0.05 to 0.07, so the seat moves back
    // 0.02 to keep its bottom centre.
    s.ukPanjang = 1;
    JokLintas::TerapkanPosisi(mm, &s);
    EXPECT_EQ(t.localRotation(), Quaternion::identity()) << "placed afresh from zero each time";
    EXPECT_NEAR(t.localScale().z, 1.4f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::distance(titik(K), K), 0.0f, 1e-5f) << "the bottom centre stays";
    EXPECT_NEAR(titik(K + Vector3{0, 0, 0.3f}).z - K.z, 0.42f, 1e-5f) << "the front end moves out 40 %";

    s = {};
    s.posMaju = 1;
    s.posSamping = -1;
    JokLintas::TerapkanPosisi(mm, &s);
    EXPECT_NEAR(Vector3::distance(t.localPosition(), {-0.1f, 0, 0.25f}), 0.0f, 1e-5f);

    // The fitting table places it first; a default position changes nothing after that.
    JokLintas::pasPart = [](Transform& o, const std::string& id, T, const std::string&) {
        o.setLocalPosition({0, 0.1f, 0});
        return id == "BEAT";
    };
    JokLintas::TerapkanPosisi(mm, nullptr);
    EXPECT_NEAR(t.localPosition().y, 0.1f, 1e-6f) << "back from the position it was moved to";
    EXPECT_EQ(t.localScale(), Vector3::one());
    // Once back, the own seat keeps whatever pose it is given (the placement editor's).
    t.setLocalPosition({0.3f, 0, 0});
    // With nothing left to undo, neither the reset nor the hook may run: the hook would put the
    // seat back at {0, 0.1, 0}.
    JokLintas::TerapkanPosisi(mm, nullptr);
    EXPECT_EQ(t.localPosition(), Vector3(0.3f, 0, 0));
}

TEST_F(JokLintasTest, TheAllSeatsKeyIsNullWhileOffAndEmptyForTheOwnOrDefaultPart) {
    motor("JOKBEAT_STD");
    EXPECT_FALSE(JokSemua::KunciTerpasang(mm));
    JokSemua::Aktif = true;
    // Null and an empty key differ: null says the feature is off or the slot is missing, while
    // empty says the slot is there but holds no foreign seat.
    EXPECT_FALSE(JokSemua::KunciTerpasang(mm)) << "no all-seats slot yet";
    JokSemua::Siapkan(mm);
    // The second call must find the slot and add nothing, which the size of 2 checks.
    JokSemua::Siapkan(mm);
    ASSERT_EQ(mm->modSlots.size(), 2u);
    // The reference holds just as long as modSlots does not grow, so both Siapkan calls come
    // first.
    ModSlot& semua = mm->modSlots[1];
    EXPECT_EQ(semua.mountPoint->parent(), mm->modSlots[0].mountPoint.get()) << "beside the seat";
    EXPECT_EQ(semua.defaultPartID, "JokSemua_Bawaan");
    // Nothing fitted, the default, the seat that is the bike's own and an id without the JokSemua_
    // prefix give the empty key alike.
    for (const char* id : {"", "JokSemua_Bawaan", "JokSemua_Beat", "LAIN"}) {
        semua.currentPartID = id;
        EXPECT_EQ(JokSemua::KunciTerpasang(mm), std::optional<std::string>("")) << id;
    }
}
