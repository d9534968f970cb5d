// The seat map and the wedge solve on a hand-made bike: a box seat hinged at
// its front over a box body, and a standing item of known size.
#include <cmath>
#include <stdexcept>

#include "PillionFixture.h"
#include "game/pillion/GanjelJok.h"
#include "game/pillion/TitikJokData.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/MeshData.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::test {
namespace {

GameObject* anak(Transform& induk, const std::string& nama, const Vector3& pos) {
    GameObject* o = GameObject::create(nama);
    o->transform().setParent(&induk, false);
    o->transform().setLocalPosition(pos);
    return o;
}

GameObject* kotak(Transform& induk, const std::string& nama, const Vector3& pos, const Vector3& ukuran) {
    GameObject* o = anak(induk, nama, pos);
    o->transform().setLocalScale(ukuran);
    o->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    o->addComponent<MeshRenderer>();
    return o;
}

class GanjelJokPetaTest : public PillionTest {
protected:
    void SetUp() override {
        PillionTest::SetUp();
        GanjelJok::kaitGanjel() = {};
        GanjelJok::PasangSolusiJok();
        TitikJokData::Lupakan();
    }
    void TearDown() override {
        GanjelJok::kaitGanjel() = {};
        GanjelJok::PerbaikanCollider = true;
        PillionTest::TearDown();
    }

    // The seat's hinge is 0.8 m up at z 0.2; the seat runs 0.6 m back from it, its model
    // tipped 5 degrees so the rear-bottom edge is the single lowest line. It opens 60 degrees.
    // The body's top is at 0.5 m. The item stands 0.4 m high, 0.04 m thick, 0.2 m wide.
    void bangun(bool tepi) {
        akar = GameObject::create("MotorUji");
        hub = akar->addComponent<BikeInteraction>();
        g = akar->addComponent<GanjelJok>();
        jok = anak(akar->transform(), "Jok", {0, 0.8f, 0.2f});
        GameObject* m = kotak(jok->transform(), "JokModel", {0, 0, -0.3f}, {0.3f, 0.1f, 0.6f});
        m->transform().setLocalRotation(Quaternion::euler(-5, 0, 0));
        GameObject* body = kotak(akar->transform(), "Body", {0, 0.25f, -0.3f}, {0.4f, 0.5f, 0.8f});
        body->addComponent<BoxCollider>();
        hub->jokObject = jok;
        hub->jokStartRot = Quaternion::identity();
        hub->jokOpenRotation = {60, 0, 0};
        g->_acuan = &akar->transform();
        g->_iMin = 2;
        g->_iMax = 1;
        g->_iMid = 0;
        g->_ext = g->_extS = {0.1f, 0.2f, 0.02f};
        g->_pusat = g->_pusatS = {};
        g->_skala3 = g->_skala3Dasar = {1, 1, 1};
        if (tepi) {
            std::vector<Vector3> sudut;
            for (int i = 0; i < 8; ++i)
                sudut.push_back({(i & 1) ? 0.1f : -0.1f, (i & 2) ? 0.2f : -0.2f, (i & 4) ? 0.02f : -0.02f});
            g->_tepiLokal = sudut;
        }
        frames(1);
    }

    GameObject* akar = nullptr;
    GameObject* jok = nullptr;
    BikeInteraction* hub = nullptr;
    GanjelJok* g = nullptr;
};

// Worked out from the hinge and the 5-degree tip: the rear-bottom point sits at
// (0.8 - 0.07596, 0.2 - 0.59450), so the base is at z -0.41450 on the body top (0.5);
// the rear end first stands 0.4 m clear of it at step 34 of 120, leaning the item
// atan2(0.02377, 0.40118) = 3.39 degrees forward, which lifts its base by 0.02 x sin.
TEST_F(GanjelJokPetaTest, SolveOnABoxSeatOverABoxBody) {
    for (bool tepi : {true, false}) {
        SCOPED_TRACE(tepi ? "map sweep" : "point sweep");
        bangun(tepi);
        g->log = true;
        ASSERT_TRUE(g->JokSiap());
        EXPECT_NEAR(g->_bawahUjungJok.y, -0.07596f, 1e-4f);
        EXPECT_NEAR(g->_bawahUjungJok.z, -0.59450f, 1e-4f);
        EXPECT_FALSE(g->_petaMin.empty());
        const Vector3 B = g->HitungGanjelInti({0.03f, 0.7f, -0.2f});
        EXPECT_NEAR(B.x, 0.03f, 1e-5f);
        EXPECT_NEAR(B.z, -0.41450f, 1e-4f);
        EXPECT_NEAR(B.y, 0.50118f, 1e-3f);
        EXPECT_NEAR(g->_condong, 3.3907f, 0.02f);
        const float k = g->KontakJok(jok->transform(), jok->transform().parent(), Quaternion::identity(),
                                     Quaternion::euler(60, 0, 0), B);
        EXPECT_GT(k, 0.15f) << "the seat comes to rest on the item";
        EXPECT_LT(k, 0.6f);
        EXPECT_FLOAT_EQ(g->_tJok, std::max(k, g->bukaMin));
        destroyImmediate(akar);
    }
}

TEST_F(GanjelJokPetaTest, RestingOpeningAndLeanLimits) {
    bangun(false);
    ASSERT_TRUE(g->JokSiap());
    const Vector3 P{0, 0.7f, -0.2f};
    // Leans: the base moved under the seat leans back past -10, far behind it forward past 40.
    struct Kasus {
        float maju, condong;
    } kasus[] = {{0.45f, -10}, {-1.5f, 40}};
    for (const Kasus& c : kasus) {
        g->_atur = {};
        g->_atur.maju = c.maju;
        g->HitungGanjelInti(P);
        EXPECT_FLOAT_EQ(g->_condong, c.condong) << c.maju;
        EXPECT_GE(g->_tJok, 0.15f) << "also after the sweep";
    }
    g->_atur = {};
    // Without seat points the sweep finds nothing and the estimate stands.
    g->_titikJokSemua.clear();
    g->_petaMin.clear();
    g->_extS = {0.1f, 3.0f, 0.02f};
    g->HitungGanjelInti(P);
    EXPECT_FLOAT_EQ(g->_tJok, 1.0f) << "an item too tall ever to clear";
    g->_extS = {0.01f, 0.01f, 0.01f};
    g->HitungGanjelInti(P);
    EXPECT_FLOAT_EQ(g->_tJok, 0.15f) << "a short item clears at once";
}

TEST_F(GanjelJokPetaTest, CargoUnderTheSeatIsNotSeatSurfaceAndAnOpenSeatIsNotMeasured) {
    bangun(false);
    GameObject* mount = anak(jok->transform(), "Mount_BarangBoncengBarang", {0, -0.5f, -1});
    kotak(mount->transform(), "Kardus", {}, {0.3f, 0.3f, 0.3f});
    GameObject* p = anak(jok->transform(), "Mount_Bonceng1", {0, 2, 0});
    kotak(p->transform(), "Penumpang", {}, {0.3f, 0.3f, 0.3f});
    EXPECT_TRUE(GanjelJok::DiBawahMountBonceng(&mount->transform().getChild(0)->gameObject(), jok));
    EXPECT_FALSE(GanjelJok::DiBawahMountBonceng(jok, jok));
    jok->transform().setLocalRotation(Quaternion::euler(5, 0, 0));
    EXPECT_FALSE(g->JokSiap()) << "open by 5 degrees";
    jok->transform().setLocalRotation(Quaternion::euler(0.5f, 0, 0));
    ASSERT_TRUE(g->JokSiap());
    for (const Vector3& q : g->_titikJokSemua) {
        EXPECT_GT(q.y, -0.2f);
        EXPECT_LT(q.y, 0.2f);
    }
    g->LupakanJok();
    EXPECT_FALSE(g->_jokSiap);
}

TEST_F(GanjelJokPetaTest, HolesFillOnlyBetweenCompletePairsAndEmptyCellsNeverTouch) {
    bangun(false);
    GanjelJok& k = *g;
    // Points along forward (u = -back = +z), side s = back x up = +x, in 2.5 cm cells.
    k._titikJokSemua = {{0, 0, 0}, {0, 0.1f, 0}, {0, 0.2f, 0.075f}, {0, 0.05f, 0.2f}, {0.05f, 0.0f, 0.3f}};
    k.BangunPetaJok(jok, {0, 0, -1}, {0, 1, 0});
    ASSERT_EQ(k._petaNs, 3);
    ASSERT_EQ(k._petaNu, 13);
    auto sel = [&](int iu, int is) { return size_t(is) + size_t(iu) * size_t(k._petaNs); };
    // Filled: (0,0) 0…0.1, (3,0) 0.2, (8,0) 0.05, (12,2) 0.
    EXPECT_FLOAT_EQ(k._petaMin[sel(1, 0)], 0.0f) << "between u 0 and u 3";
    EXPECT_FLOAT_EQ(k._petaMaks[sel(2, 0)], 0.2f);
    EXPECT_FLOAT_EQ(k._petaMin[sel(5, 0)], 0.05f) << "u 3 and u 8, each within 3";
    EXPECT_FLOAT_EQ(k._petaMaks[sel(5, 0)], 0.2f);
    EXPECT_TRUE(std::isnan(k._petaMin[sel(4, 0)])) << "u 8 is 4 cells away";
    EXPECT_TRUE(std::isnan(k._petaMin[sel(12, 1)])) << "a filled neighbour on one side only";
    EXPECT_TRUE(std::isnan(k._petaMin[sel(8, 1)])) << "beside a filled cell on one side";
    int c = -2;
    EXPECT_EQ(k.PosisiDiJok(0.1f, 0, 0.1f, 0.01f, c), 1);
    EXPECT_GE(c, 0);
    EXPECT_EQ(k.PosisiDiJok(0, 0, -0.5f, 0.01f, c), 2);
    EXPECT_EQ(k.PosisiDiJok(0, 0, 0.05f, 0.01f, c), 3);
    EXPECT_EQ(k.PosisiDiJok(0, 0, 0.5f, 0.01f, c), 4);
    EXPECT_EQ(k.PosisiDiJok(-1, 0, 0, 0.01f, c), 0);
    EXPECT_EQ(c, -1);
}

TEST_F(GanjelJokPetaTest, SwitchedOffBodyCollidersGoBackOffEvenWhenTheSolveThrows) {
    bangun(false);
    GameObject* o = anak(akar->transform(), "BodyMesh", {});
    auto* mc = o->addComponent<MeshCollider>();
    auto data = std::make_shared<MeshData>();
    data->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    data->indices = {0, 1, 2};
    mc->setSharedMesh(data);
    mc->setEnabled(false);
    bool nyalaDiDalam = false;
    EXPECT_THROW(g->DenganColliderBody([&]() -> int {
        nyalaDiDalam = mc->enabled();
        throw std::runtime_error("gagal");
    }),
                 std::runtime_error);
    EXPECT_TRUE(nyalaDiDalam);
    EXPECT_FALSE(mc->enabled());
    EXPECT_TRUE(g->_nyalaSementara.empty());
    // A body still rolling keeps them off and marks the solve for a repeat.
    auto* rb = akar->addComponent<Rigidbody>();
    (void)rb;
    g->HitungGanjel({0, 0.7f, -0.2f});
    EXPECT_FALSE(mc->enabled());
    EXPECT_TRUE(g->_hitungTanpaCollider);
}

}  // namespace
}  // namespace zup::game::test
