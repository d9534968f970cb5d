// The seat analysis: mesh keys, welding, floors, profiles and fitting another seat.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SeatMeshes.h"
#include "game/seat/SumberJok.h"
#include "platform/anim/MeshAsset.h"
#include "platform/core/Resources.h"

using namespace zup;
using namespace zup::game;
using zup::game::test::meshDari;

namespace {

// Checks the seat analysis on meshes small enough to work out by hand. Buat turns a mesh into
// positions, welded groups, neighbour lists and floors, and the smoothing, the profiles and the
// fitting of another seat build on that. Lookups and fitted seats are kept in a static cache by
// key, so the fixture clears it together with the resources before and after each test.
class SumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::reset();
        SumberJok::LupakanCache();
    }
    void TearDown() override {
        Resources::reset();
        SumberJok::LupakanCache();
    }
};

}  // namespace

TEST_F(SumberTest, TheMeshKeyIsNameVertexCountAndSizeInMillimetres) {
    std::vector<Vector3> v(812, Vector3{0, 0, 0});
    // All other vertices lie at the origin, so this one alone sets the bounds: 0.25, 0.08 and 0.6
    // become 250, 80 and 600. The space and the dot in the name turn into underscores, which keeps
    // the key usable as a resource name.
    v[1] = {0.25f, 0.08f, 0.6f};
    auto m = meshDari("Jok Beat.001", v);
    EXPECT_EQ(SumberJok::KunciMesh(m.get()), "Jok_Beat_001_812_250_80_600");
    EXPECT_EQ(SumberJok::KunciMesh(nullptr), "");
}

TEST_F(SumberTest, VerticesWeldByPlaceAndNormalButNotAcrossAHardEdge) {
    // Bounds of size 1: the grid step is 1/4000.
    const float step = 1.0f / 4000.0f;
    // The first two points only stretch the bounds to 1. Places are rounded to the grid, not
    // compared by distance: 1200 and 1200.3 steps both round to 1200 and weld, while 400.49 and
    // 400.51 round to 400 and 401 and stay apart though they are closer.
    auto m = meshDari("Las",
                      {{0, 0, 0}, {1, 1, 1},
                       {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f},                               // same place, same normal
                       {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f},                               // same place, hard edge
                       {0.3f, 0.3f, 0.3f}, {0.3f + 0.3f * step, 0.3f, 0.3f},               // one grid point
                       {(400.5f - 0.01f) * step, 0.7f, 0.7f}, {(400.5f + 0.01f) * step, 0.7f, 0.7f}},  // either side
                      {}, {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0.99f, 0.14f, 0}, {0, 1, 0}, {0, 1, 0},
                           {0, 1, 0}, {0, 1, 0}});
    m->setUv(0, {{0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    auto q = SumberJok::Buat("Las", m);
    EXPECT_EQ(q->grup[2], q->grup[3]) << "a texture seam only";
    EXPECT_NE(q->grup[4], q->grup[5]) << "normals apart";
    EXPECT_EQ(q->grup[6], q->grup[7]);
    EXPECT_NE(q->grup[8], q->grup[9]);
    // Ten points less the two welded pairs, 2 with 3 and 6 with 7.
    EXPECT_EQ(q->jumlahGrup, 8);
}

TEST_F(SumberTest, NeighbourGroupsComeFromTheTrianglesEdges) {
    // Two triangles sharing an edge whose ends are split by a texture seam (welded).
    auto m = meshDari("Dua", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 2, 1, 3, 4, 5});
    auto q = SumberJok::Buat("Dua", m);
    // Vertices 1 and 3 weld, and so do 2 and 4, which leaves four groups for six vertices.
    ASSERT_EQ(q->jumlahGrup, 4);
    const auto& awal = q->TetanggaAwal();
    // TetanggaAwal holds running start offsets into one neighbour list, with one entry more than
    // there are groups, so the difference of two entries is a group's number of neighbours.
    const auto derajat = [&](int g) { return awal[static_cast<size_t>(g) + 1] - awal[static_cast<size_t>(g)]; };
    EXPECT_EQ(derajat(q->grup[0]), 2);
    EXPECT_EQ(derajat(q->grup[1]), 3) << "the shared edge counts once";
    EXPECT_EQ(derajat(q->grup[5]), 2);
}

TEST_F(SumberTest, TheFloorComesFromTextureChannelTwo) {
    auto m = meshDari("Lantai", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // y above 0.5 marks a vertex with a floor at height x. So 0.51 keeps its -0.3, while 0.4 drops
    // the 0.5 and gives minus infinity, a limit that holds nothing back.
    m->setUv(2, {{0.012f, 1}, {0.5f, 0.4f}, {-0.3f, 0.51f}});
    auto q = SumberJok::Buat("Lantai", m);
    ASSERT_TRUE(q->AdaLantai());
    EXPECT_EQ(q->lantai[0], 0.012f);
    EXPECT_EQ(q->lantai[1], -std::numeric_limits<float>::infinity());
    EXPECT_EQ(q->lantai[2], -0.3f);
    // A mesh cannot hold a channel of another length than its vertices: without one, no floor.
    auto tanpa = meshDari("Tanpa", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    EXPECT_FALSE(tanpa->setUv(2, {{0.01f, 1}}));
    EXPECT_FALSE(SumberJok::Buat("Tanpa", tanpa)->AdaLantai());
}

TEST_F(SumberTest, SmoothingMovesAGroupHalfWayToItsStillNeighboursAtHalfStrength) {
    // A fan: the centre moves up, its four neighbours stay; a lone point moves too.
    auto m = meshDari("Kipas", {{0.5f, 0, 0.5f}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {3, 0, 3}},
                      {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1});
    auto q = SumberJok::Buat("Kipas", m);
    std::vector<Vector3> baru = q->pos;
    baru[0].y += 1;
    baru[5].y += 1;
    // One pass at strength 0.5 moves each displacement half way to the mean of its neighbours: the
    // centre goes from 1 towards 0 and ends at 0.5.
    q->HalusDelta(baru, {1, 1, 1, 1, 1, 1}, 1, 0.5f);
    EXPECT_FLOAT_EQ(baru[0].y, 0.5f);
    EXPECT_FLOAT_EQ(baru[5].y, 1.0f) << "no neighbours: its own displacement";
    // Its neighbours are the centre and two still points, a mean of 1/3, of which half is 1/6. The
    // pass must read the displacements as they were before it: with the centre's new 0.5 this
    // would be 1/12.
    EXPECT_FLOAT_EQ(baru[1].y, 0.5f / 3) << "a neighbour of three takes half a third of the centre's";
    std::vector<Vector3> tetap = q->pos;
    tetap[0].y += 1;
    q->HalusDelta(tetap, {0, 1, 1, 1, 1, 1}, 1, 0.5f);
    EXPECT_FLOAT_EQ(tetap[0].y, 1.0f) << "weight 0 keeps the exact new position";
}

TEST_F(SumberTest, AProfileReadsItsEndBinsAndBlendsBetweenCentres) {
    SumberJok::Profil24 p{};
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<float>(i);
    EXPECT_EQ(SumberJok::BacaProfil(p, 0), 0.0f);
    EXPECT_EQ(SumberJok::BacaProfil(p, -2), 0.0f);
    EXPECT_EQ(SumberJok::BacaProfil(p, 1), 23.0f);
    // Bin centres lie at (i + 0.5) / 24, so 0.5 reads position 0.5 x 24 - 0.5 = 11.5, half way
    // between bins 11 and 12. Past the outer centres the end bin is held.
    EXPECT_EQ(SumberJok::BacaProfil(p, 0.5f), 11.5f);
}

TEST_F(SumberTest, FewTargetPositionsFitTheBoxAndMoreFitTheProfile) {
    std::vector<Vector3> v;
    for (int i = 0; i < 20; ++i) {
        const float z = static_cast<float>(i) / 19.0f;
        v.push_back({-0.2f, 0, z});
        v.push_back({0.2f, 0.1f + 0.1f * z, z});
    }
    auto lain = SumberJok::Buat("Lain", meshDari("Lain", v));
    const Vector3 r{1, 0, 0}, a{0, 1, 0}, f{0, 0, 1};
    const Vector3 minT{-0.1f, 0, 0}, maxT{0.1f, 0.05f, 0.5f};
    // Eight and nine points stand on either side of the switch: up to eight are too few for a
    // profile and the box is used, as it is with no points at all.
    std::vector<Vector3> delapan(8, Vector3{0, 0, 0}), sembilan;
    for (int i = 0; i < 9; ++i) sembilan.push_back({i % 2 ? 0.15f : -0.15f, (i % 2) * 0.2f, static_cast<float>(i) / 8.0f});
    // Each fit gets a key of its own because results are cached by key, as the CobaCache check
    // below shows for k3.
    auto kotak = SumberJok::Pinjam("k1", *lain, r, a, f, r, a, f, minT, maxT, nullptr);
    auto kotak8 = SumberJok::Pinjam("k2", *lain, r, a, f, r, a, f, minT, maxT, &delapan);
    auto profil = SumberJok::Pinjam("k3", *lain, r, a, f, r, a, f, minT, maxT, &sembilan);
    auto profilLangsung = SumberJok::PinjamProfil("k4", *lain, r, a, f, r, a, f, sembilan);
    EXPECT_EQ(kotak->pos, kotak8->pos);
    EXPECT_EQ(profil->pos, profilLangsung->pos);
    EXPECT_NE(profil->pos, kotak->pos);
    // The box fit fills the target box exactly.
    const Bounds b = kotak->mesh->bounds();
    // The source seat is 1 long and 0.4 wide. Fitted to the box it is 0.5 long and 0.2 wide, so
    // each axis is scaled by itself.
    EXPECT_NEAR(b.min().z, 0, 1e-6);
    EXPECT_NEAR(b.max().z, 0.5f, 1e-6);
    EXPECT_NEAR(b.size().x, 0.2f, 1e-6);
    EXPECT_FALSE(kotak->AdaLantai());
    EXPECT_EQ(kotak->mesh->name(), "JokPinjam_Lain");
    std::shared_ptr<SumberJok> dariCache;
    EXPECT_TRUE(SumberJok::CobaCache("k3", dariCache));
    EXPECT_EQ(dariCache, profil);
}

TEST_F(SumberTest, AMissingSeatResourceIsLookedForOnce) {
    // The null result is cached too, so a resource has to be registered before the first lookup of
    // its key.
    EXPECT_EQ(SumberJok::AmbilKunci("Hilang"), nullptr);
    Resources::add("JokPapas/Hilang", std::make_shared<MeshAsset>(meshDari("Hilang", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})));
    EXPECT_EQ(SumberJok::AmbilKunci("Hilang"), nullptr) << "the failed attempt is remembered";
    auto ada = meshDari("Ada", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    Resources::add("JokPapas/" + SumberJok::KunciMesh(ada.get()), std::make_shared<MeshAsset>(ada));
    auto q = SumberJok::Ambil(ada.get());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q, SumberJok::Ambil(ada.get())) << "one analysis per mesh key";
    // The buffer for shaped positions already has its full length, one entry per vertex.
    EXPECT_EQ(q->posBaru.size(), 3u);
}
