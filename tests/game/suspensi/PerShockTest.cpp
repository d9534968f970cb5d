// The coil spring rebuilt for a length change: gaps scale, whole coils come
// and go with hysteresis and a smoothed count, and the rest shape comes back.
#include "SuspensiFixture.h"

using namespace zup;
using namespace zup::game;
using namespace zup::game::test;

TEST_F(SuspensiTest, SpringOfOneSampleIgnoresEveryChange) {
    GameObject* g = GameObject::create("Per");
    auto* f = g->addComponent<MeshFilter>();
    auto* p = g->addComponent<PerShock>();
    auto mesh = std::make_shared<Mesh>("Satu");
    f->sharedMesh = mesh;
    p->meshDiam = mesh;
    // One sample has no gap to its neighbour, so there is no length to scale and the filter must
    // keep the rest mesh.
    p->zT = {0};
    p->rT = {0.02f};
    p->Atur(0.05f);
    EXPECT_FALSE(p->MeshHidup());
    EXPECT_EQ(f->sharedMesh, mesh);
}

TEST_F(SuspensiTest, WithoutWholeCoilsOnlyTheGapsScaleAndZeroGivesTheRestShape) {
    PerShock* p = per(GameObject::create("Akar")->transform());
    p->lilitIkutPanjang = false;
    const int titik = p->JumlahTitik();
    // Each sample gives a ring of 8 vertices, and each of the two caps adds a ring of its own plus
    // a centre.
    EXPECT_EQ(titik, (p->JumlahSampel() + 2) * 8 + 2);
    const std::vector<Vector3> diam = p->meshDiam->vertices();
    const float panjangDiam = p->zT.back() - p->zT.front();
    // Zero comes last on purpose: the comparison after the loop then shows that earlier stretching
    // left no trace.
    for (float g : {0.05f, -0.03f, 0.12f, 0.0f}) {
        p->Atur(g);
        ASSERT_TRUE(p->MeshHidup());
        EXPECT_EQ(p->MeshHidup()->vertexCount(), titik) << g;
        EXPECT_EQ(p->MeshHidup()->name(), "PerUji_hidup");
        // The end cap centre lies at the stretched length.
        const Vector3 ujung = p->MeshHidup()->vertices()[static_cast<size_t>(p->JumlahSampel() * 8 + 9)];
        EXPECT_NEAR(ujung.y, panjangDiam + g, 1e-4f) << g;
    }
    const auto& v = p->MeshHidup()->vertices();
    for (size_t i = 0; i < v.size(); ++i) dekat(v[i], diam[i], 1e-5f);
    // The rest mesh itself was never touched.
    EXPECT_EQ(p->meshDiam->vertices(), diam);
}

TEST_F(SuspensiTest, IdealExtraCoilsRoundWithHysteresis) {
    PerShock* p = per(GameObject::create("Akar")->transform(), 6, 0.02f, 14);
    p->Siapkan();
    ASSERT_TRUE(p->PakaiLilit());
    EXPECT_NEAR(p->PanjangLilit(), 0.02f, 1e-5f);
    EXPECT_NEAR(p->EIdeal(0.05f), 2.125f, 1e-3f);
    // The arguments are the ideal count, the present one and whether to round freely. Free
    // rounding takes halves to the even number, so 2.5 gives 2 and 3.5 gives 4. Otherwise the
    // count holds on near the half: from 2, an ideal 2.55 stays at 2 while 2.7 moves to 3.
    EXPECT_EQ(PerShock::Bulat(2.125f, 0, true), 2);
    EXPECT_EQ(PerShock::Bulat(2.55f, 2, false), 2);
    EXPECT_EQ(PerShock::Bulat(2.55f, 2, true), 3);
    EXPECT_EQ(PerShock::Bulat(2.5f, 0, true), 2);
    EXPECT_EQ(PerShock::Bulat(3.5f, 0, true), 4);
    EXPECT_EQ(PerShock::Bulat(2.7f, 2, false), 3);
    // Compression and stretch stop at the removable and addable counts.
    EXPECT_EQ(p->EIdeal(-10), -static_cast<float>(p->MaksKurang()));
    EXPECT_EQ(p->EIdeal(10), 12);
    EXPECT_GE(p->MaksKurang(), 1);
}

TEST_F(SuspensiTest, AddedCoilsChangeTheTopologyAndTheLengthStillFits) {
    PerShock* p = per(GameObject::create("Akar")->transform(), 6, 0.02f, 14);
    p->Atur(0.05f);
    ASSERT_TRUE(p->MeshHidup());
    // The first call takes over both coils at once, without the smoothing that applies later.
    EXPECT_EQ(p->ESekarang(), 2);
    // A coil has 14 samples, so two extra coils add 28 rings to the tube.
    const int k = p->JumlahSampel() + 2 * 14;
    EXPECT_EQ(p->MeshHidup()->vertexCount(), (k + 2) * 8 + 2);
    // Between neighbouring rings lie 8 quads of 6 indices each, and each cap is a fan of 8
    // triangles.
    EXPECT_EQ(p->MeshHidup()->triangles().size(), static_cast<size_t>((k - 1) * 8 * 6 + 2 * 8 * 3));
    const Vector3 ujung = p->MeshHidup()->vertices()[static_cast<size_t>(k * 8 + 9)];
    EXPECT_NEAR(ujung.y, p->zT.back() + 0.05f, 1e-4f);
    // Compressed by one coil it closes up in place; by two, one whole coil goes.
    const int diam = (p->JumlahSampel() + 2) * 8 + 2;
    for (auto [g, hilang] : {std::pair{-0.03f, 0}, std::pair{-0.05f, 1}}) {
        p->Atur(g);
        EXPECT_EQ(p->MeshHidup()->vertexCount(), diam - hilang * 14 * 8) << g;
        const int kk = p->JumlahSampel() - hilang * 14;
        EXPECT_NEAR(p->MeshHidup()->vertices()[static_cast<size_t>(kk * 8 + 9)].y, p->zT.back() + g, 1e-4f) << g;
    }
}

TEST_F(SuspensiTest, AJumpOfTwoCoilsAfterTheFirstSecondTakesEightTenths) {
    PerShock* p = per(GameObject::create("Akar")->transform(), 6, 0.02f, 14);
    p->waktuRata = 0.01f;
    // 60 frames of 0.02 s make 1.2 s, which takes the spring past its first second while the count
    // rests at 0.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        p->Atur(0);
    }
    ASSERT_EQ(p->ESekarang(), 0);
    int frame = 0;
    bool selaluPerlu = true;
    // The frame limit ends the loop if the count never gets there.
    while (p->ESekarang() < 2 && frame < 200) {
        frames(1);
        p->Atur(0.05f);
        ++frame;
        // Until the count arrives the spring must keep asking for updates, even though the
        // requested length no longer changes; a caller that relied on `PerluUpdate` would
        // otherwise stop halfway.
        if (p->ESekarang() < 2) selaluPerlu = selaluPerlu && p->PerluUpdate();
    }
    EXPECT_EQ(p->ETarget(), 2);
    // Allows three frames either way.
    EXPECT_NEAR(frame * 0.02f, 0.8f, 0.061f);
    EXPECT_TRUE(selaluPerlu);
    frames(1);
    p->Atur(0.05f);
    EXPECT_FALSE(p->PerluUpdate());
}

TEST_F(SuspensiTest, ReleasingTheSpringGivesTheRestMeshBack) {
    PerShock* p = per(GameObject::create("Akar")->transform());
    auto diam = p->meshDiam;
    p->Atur(0.04f);
    MeshFilter* f = p->_mf.get();
    // Makes sure the live mesh was in use, otherwise the final check would prove nothing.
    ASSERT_NE(f->sharedMesh, diam);
    // The filter outlives the spring, so the spring has to hand back the rest mesh when it is
    // destroyed.
    destroyImmediate(p);
    EXPECT_EQ(f->sharedMesh, diam);
}
