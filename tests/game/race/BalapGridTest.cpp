// The director's road sense on small physics scenes: road width and the start row across it,
// marking shifts, open squares, refused slots, the fallback pattern, and the track path's
// re-centred nodes and finish distance.
#include "BalapFixture.h"

#include <memory>

#include "game/race/FinishLineTrigger.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/components/BoxCollider.h"
#include "platform/physics/components/MeshCollider.h"
#include "platform/physics/components/Physics.h"

namespace zup::game::test {
namespace {

// Builds small roads out of box and mesh colliders and checks where the director seats the start
// row and how it lays the track path. A case lays the road, calls mulai, moves the player, syncs
// the physics and only then calls RencanaBaris, since the probes read the physics scene. Results
// are read from slotAI, Grid and alasanGrid, and from the log lines, whose exact wording is part
// of what is checked.
class BalapGridT : public BalapTest {
protected:
    void SetUp() override {
        BalapTest::SetUp();
        // The trigger list is static and outlives a case, so it is emptied here; the finish line
        // can then only come from triggers the case makes itself.
        FinishLineTrigger::Semua().clear();
    }
    // The box is centred on pusat, so its top lies half its height above: centre y -0.5 with
    // height 1 gives a surface at y 0. The object is returned so that a case can go on to change
    // its collider.
    static GameObject* kotak(const std::string& nama, const Vector3& pusat, const Vector3& ukuran) {
        GameObject* go = GameObject::create(nama);
        go->transform().setPosition(pusat);
        go->addComponent<BoxCollider>()->setSize(ukuran);
        return go;
    }
    /// A road of the width along z with pavements (other colliders at the same height) beside it.
    static void jalan(float lebar, float trotoar = 4) {
        // Centre z 50 and length 200 make the road run from z -50 to z 150; points beyond that
        // have no ground.
        kotak("Aspal", {0, -0.5f, 50}, {lebar, 1, 200});
        // The centre offset makes the pavement touch the road without a gap. For a 7 m road it is
        // 3.5 + 2 = 5.5, so the pavement spans x 3.5 to 7.5. With no step in height, only the
        // change of collider marks the road's edge.
        kotak("TrotoarKanan", {lebar / 2 + trotoar / 2, -0.5f, 50}, {trotoar, 1, 200});
        kotak("TrotoarKiri", {-lebar / 2 - trotoar / 2, -0.5f, 50}, {trotoar, 1, 200});
    }
    /// Racers stand a little off the centre so no probe lands on a collider seam.
    void mulai(int lawan, bool satuLawan) {
        // Replaces the free ride mode from SetUp, and does so before siapkan creates the manager
        // and the director. satuLawan picks the mode only; the number of bodies comes from lawan,
        // so the two arguments have to agree.
        RaceSessionData::CurrentMode = satuLawan ? GameMode::Race1v1 : GameMode::Race1v4;
        siapkan(lawan);
        Physics::syncTransforms();
        // Drops the lines of the set-up, so later searches match only what the case itself
        // triggers.
        log.clear();
    }
    Vector3 posPemain() const { return d->pembalap[0].T()->position(); }
};

TEST_F(BalapGridT, ASevenMetreRoadSeatsFiveBikesAcrossItWithThePlayerInTheMiddle) {
    jalan(7);
    mulai(4, false);
    // From x 0.1 the readings fit steps of 0.25 m: 3.50 to the left reaches -3.40 and 3.25 to the
    // right reaches 3.35, while one more step either way would pass the edges at ±3.5.
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    Physics::syncTransforms();
    d->RencanaBaris(4);
    EXPECT_NE(log.find("🛣 pindai jalan: kiri 3.50 · kanan 3.25 · collider Aspal"), std::string::npos) << log;
    EXPECT_NE(log.find("🛣 baris tengah jalan: jalan 7.0 m, 5 motor, jarak 1.40 m"), std::string::npos) << log;
    ASSERT_EQ(d->slotAI().size(), 4u);
    // The middle between the two readings: 0.1 + (3.25 - 3.5) / 2 = -0.025. The slots therefore
    // lie at about 1.375, -1.425, 2.775 and -2.825, spaced 7.0 / 5 = 1.40 m.
    const float tengah = 0.1f + (3.25f - 3.5f) * 0.5f;
    // Right of the player, left, far right, far left.
    const float harap[] = {1.4f, -1.4f, 2.8f, -2.8f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(d->slotAI()[i].x, tengah + harap[i], 1e-3f) << i;
        EXPECT_NEAR(d->slotAI()[i].y, 0.0f, 1e-3f);
    }
    // RencanaBaris moves the player as well, from 0.1 to the row's middle, but keeps the height of
    // 0.3.
    EXPECT_NEAR(posPemain().x, tengah, 1e-3f);
    EXPECT_NEAR(posPemain().y, 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(d->setengahBaris(), 3.5f);
    // Grid turns a slot into a start pose: same x, half a metre above the slot's ground height,
    // facing along the road.
    const auto [pos, rot] = d->Grid(0);
    EXPECT_NEAR(pos.x, tengah + 1.4f, 1e-3f);
    EXPECT_NEAR(pos.y, 0.5f, 1e-3f);
    EXPECT_NEAR((rot * Vector3::forward()).z, 1.0f, 1e-4f);
}

TEST_F(BalapGridT, ARoadLevelWithTheGroundUnderItIsMeasuredAgainstTheGround) {
    // The maps lay their road mesh level with the flat ground; every probe must read the road.
    kotak("Tanah", {0, -0.5f, 0}, {200, 1, 200});
    // Centre y -0.05 with height 0.1 puts the top at 0, exactly level with the ground box. Height
    // can't tell the two apart, so the log has to name Jalur.
    kotak("Jalur", {0, -0.05f, 0}, {9, 0.1f, 200});
    mulai(4, false);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    Physics::syncTransforms();
    d->RencanaBaris(4);
    EXPECT_NE(log.find("🛣 pindai jalan: kiri 4.50 · kanan 4.25 · collider Jalur"), std::string::npos) << log;
    EXPECT_NE(log.find("🛣 baris tengah jalan: jalan 9.0 m, 5 motor"), std::string::npos) << log;
}

TEST_F(BalapGridT, OneRiderOnATenMetreRoadTakesTheRightSlotAtTheWidestSpacing) {
    jalan(10);
    mulai(1, true);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    Physics::syncTransforms();
    d->RencanaBaris(1);
    EXPECT_NE(log.find("2 motor, jarak 1.60 m"), std::string::npos) << log;
    ASSERT_EQ(d->slotAI().size(), 1u);
    // The middle is again -0.025, which puts the rival at 0.775 and the player at -0.825. An even
    // share would be 10 / 2 = 5 m, but the spacing stays at 1.60.
    const float tengah = 0.1f + (4.75f - 5.0f) * 0.5f;
    EXPECT_NEAR(d->slotAI()[0].x, tengah + 0.8f, 1e-3f);
    EXPECT_NEAR(posPemain().x, tengah - 0.8f, 1e-3f);
}

TEST_F(BalapGridT, ANarrowAlleyTriesEveryShiftThenTheFallbackPatternFindsRoom) {
    // 3.5 m between 1 m high walls.
    kotak("Gang", {0, -0.5f, 50}, {3.5f, 1, 200});
    // The inner faces stand at x ±1.75 and the tops at y 1, which is the height given in the
    // refusal of the -2.5 m slot.
    kotak("TembokKanan", {1.75f + 1, 0, 50}, {2, 2, 200});
    kotak("TembokKiri", {-1.75f - 1, 0, 50}, {2, 2, 200});
    mulai(4, false);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    // siapkan leaves the rivals at x 2, 4, 6 and 8 beside the player. Moved to z -45 and further
    // back, their bodies can't refuse a grid point, so the walls alone decide.
    for (size_t i = 1; i < d->pembalap.size(); ++i) d->pembalap[i].T()->setPosition({0, 0.3f, -40 - 5.0f * float(i)});
    Physics::syncTransforms();
    d->RencanaBaris(4);
    EXPECT_NE(log.find("🛣 slot -2.5 m ditolak: tinggi 1.00"), std::string::npos) << log;
    EXPECT_NE(log.find("🛣 baris tengah jalan gagal (lebar 3.5 m) → pola grid lama"), std::string::npos) << log;
    EXPECT_TRUE(d->slotAI().empty());
    // (±1.7, 0) would scrape the walls; (0.85, -3) clears them.
    const auto [pos, rot] = d->Grid(0);
    // The pattern is counted from the player's x: 0.1 + 0.85 = 0.95 is 0.8 m short of the wall,
    // while 0.1 + 1.7 = 1.80 would be past its face at 1.75.
    EXPECT_NEAR(pos.x, 0.1f + 0.85f, 1e-3f);
    EXPECT_NEAR(pos.z, -3.0f, 1e-3f);
    // The reason of an earlier refusal can still be read after Grid has found a place.
    EXPECT_NE(d->alasanGrid(), "");
}

TEST_F(BalapGridT, APaintedMarkingUnderTheStartIsSteppedOffByTheFirstShift) {
    // One mesh road whose 0.5 m centre strip maps to another cell of the texture atlas.
    auto m = std::make_shared<MeshData>();
    // Each strip gets four vertices of its own with one constant uv, so the texture cell changes
    // sharply at a seam instead of blending across it.
    auto strip = [&](float x0, float x1, float u) {
        const uint32_t b = uint32_t(m->vertices.size());
        for (const Vector3& v : {Vector3{x0, 0, -50}, Vector3{x1, 0, -50}, Vector3{x1, 0, 150}, Vector3{x0, 0, 150}}) {
            m->vertices.push_back(v);
            m->uv0.push_back({u, 0.1f});
        }
        // In this order both triangles face up (+y), towards a ray from above. b shifts the
        // indices past the strips already added.
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m->indices.push_back(b + i);
    };
    strip(-4, -0.25f, 0.1f);
    strip(-0.25f, 0.25f, 0.6f);
    strip(0.25f, 4, 0.1f);
    GameObject* go = GameObject::create("JalanMesh");
    go->addComponent<MeshCollider>()->setSharedMesh(m);
    kotak("TrotoarKanan", {6, -0.05f, 50}, {4, 0.1f, 200});
    kotak("TrotoarKiri", {-6, -0.05f, 50}, {4, 0.1f, 200});
    mulai(4, false);
    d->pembalap[0].T()->setPosition({0.05f, 0.3f, 0});
    Physics::syncTransforms();
    d->RencanaBaris(4);
    // From x 0.05 one step left, -0.20, is still on the strip, but one step right, 0.30, is off
    // it. The collider is the same on both sides, so the uv alone ends the scan.
    EXPECT_NE(log.find("🛣 pindai jalan: kiri 0.25 · kanan 0.00 · collider JalanMesh · uv (0.60, 0.10)"), std::string::npos)
        << log;
    EXPECT_NE(log.find("uv (0.10, 0.10)"), std::string::npos) << "the 0.75 m shift measures the asphalt: " << log;
    EXPECT_NE(log.find("🛣 baris tengah jalan: jalan "), std::string::npos) << log;
}

TEST_F(BalapGridT, AnOpenSquareStopsAtOnceAndSeatsTheRowAtThePlayerAtTheWidestSpacing) {
    kotak("Alun", {0, -0.5f, 0}, {120, 1, 120});
    mulai(4, false);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    Physics::syncTransforms();
    d->RencanaBaris(4);
    size_t n = 0;
    // Counts the scans in the log, one line for each measured position.
    for (size_t p = log.find("pindai jalan"); p != std::string::npos; p = log.find("pindai jalan", p + 1)) ++n;
    EXPECT_EQ(n, 1u) << "no shift helps on an open square";
    EXPECT_NE(log.find("🛣 baris tengah jalan: lebar jalan tidak terbaca → di posisi pemain, 5 motor, jarak 1.60 m"),
              std::string::npos)
        << log;
    // 1.6 * 4 / 2 + 1.5 = 4.7, which is above the floor of 4.
    EXPECT_FLOAT_EQ(d->setengahBaris(), std::max(1.6f * 4 * 0.5f + 1.5f, 4.0f));
    ASSERT_EQ(d->slotAI().size(), 4u);
    // Without a readable width there is no middle to move to, so the row stays centred on the
    // player's 0.1 and the first slot is at 1.7.
    EXPECT_NEAR(d->slotAI()[0].x, 0.1f + 1.6f, 1e-3f);
}

TEST_F(BalapGridT, GridPointsUnderAParkedCarOrOnAWallAreRefusedWithTheReason) {
    jalan(7);
    kotak("MobilParkir", {2.5f, 0.8f, 0}, {1.8f, 1.6f, 4});
    kotak("Tembok", {-2.5f, 0.5f, 20}, {1, 1, 1});
    mulai(1, true);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    Physics::syncTransforms();
    Vector3 g;
    // The car's side is at x 1.6, only 0.3 m from the point.
    EXPECT_FALSE(d->TitikGridSah({1.3f, 0, 0}, false, g)) << "beside the car: the ray finds the road, the body the car";
    EXPECT_EQ(d->alasanGrid(), "nabrak MobilParkir");
    EXPECT_FALSE(d->TitikGridSah({-2.5f, 0, 20}, false, g));
    EXPECT_EQ(d->alasanGrid(), "tinggi 1.00");
    // The flag adds the check against the racers: this point is about 0.64 m from the player. With
    // false, even the point right under the player passes below.
    EXPECT_FALSE(d->TitikGridSah({0.5f, 0, 0.5f}, true, g));
    EXPECT_EQ(d->alasanGrid(), "motor");
    EXPECT_FALSE(d->TitikGridSah({40, 0, 0}, false, g));
    EXPECT_EQ(d->alasanGrid(), "tanpa tanah");
    EXPECT_TRUE(d->TitikGridSah({-1.5f, 0, 0}, false, g));
    EXPECT_NEAR(g.y, 0.0f, 1e-4f);
    // The player's own body under a point is no obstacle and no ground.
    EXPECT_TRUE(d->TitikGridSah({0.1f, 0, 0}, false, g));
    EXPECT_NEAR(g.y, 0.0f, 1e-4f);
}

TEST_F(BalapGridT, TheTrackPathCentresNodesOnTheRoadAndTakesTheFinishLineBeyondFiftyMetres) {
    jalan(8);
    mulai(1, true);
    d->pembalap[0].T()->setPosition({0.1f, 0.3f, 0});
    auto* c = GameObject::create("Circuit")->addComponent<WaypointCircuit>();
    // Nodes laid 2 m off the road centre; the last beyond the road's end finds no road.
    c->nodes = {{2.1f, 0, 40}, {2.1f, 0, 80}, {2.1f, 0, 120}, {2.1f, 0, 170}};
    rm->mainCircuit = c;
    for (float z : {30.0f, 130.0f, 140.0f}) {
        GameObject* g = kotak("GarisFinish" + std::to_string(int(z)), {0, 1, z}, {8, 2, 1});
        g->getComponent<BoxCollider>()->setTrigger(true);
        g->addComponent<FinishLineTrigger>();
    }
    Physics::syncTransforms();
    d->RencanaBaris(1);
    // The rival is put on its slot by hand before the path is built, because the lanes logged and
    // lajurTerjauh below come from where the racers stand.
    d->pembalap[1].T()->setPosition(d->Grid(0).first);
    d->SiapkanLintasan();
    ASSERT_TRUE(d->Lintasan && d->Lintasan->Sah()) << log;
    EXPECT_NE(log.find("🏁 garis finish GarisFinish30 di (0.00, 1.00, 30.00) → s 30 m"), std::string::npos) << log;
    // The start is near z 0, so a gate's z is about its distance along the path; the gate at 140
    // loses to the nearer one at 130.
    EXPECT_NEAR(d->JarakFinish, 130, 1.0f) << "30 m is too close to the start; 130 m is the nearest beyond";
    EXPECT_NE(log.find("node dipusatkan 3/4"), std::string::npos) << log;
    EXPECT_NE(log.find("🛣 node (2.10, 0.00, 40.00) → tengah geser 2.1 m, lebar 8.0 · tanah Aspal Δy 0.0 uv (0.00, 0.00)"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("🛣 node (2.10, 0.00, 170.00) → GAGAL lebar 0.0 · tanah TIDAK ADA"), std::string::npos) << log;
    int h = -1;
    float lat = 0;
    d->Lintasan->Proyeksi({0, 0, 100}, h, lat);
    EXPECT_NEAR(lat, 0.0f, 0.1f) << "the path runs down the road centre";
    EXPECT_NE(log.find("· lajur: P -0.8  AI 0.8  "), std::string::npos) << log;
    EXPECT_NEAR(d->Lintasan->lajurTerjauh, 0.8f, 0.05f);
}

TEST_F(BalapGridT, WithoutACircuitThePathIsEmptyAndTheFinishDistanceStaysOne) {
    jalan(7);
    mulai(1, true);
    d->SiapkanLintasan();
    // The path object exists even without a circuit, so a null check alone doesn't tell whether it
    // can be used; Sah does.
    EXPECT_FALSE(d->Lintasan->Sah());
    EXPECT_EQ(d->JarakFinish, 1.0f);
    EXPECT_NE(log.find("[BalapDirektur] WaypointCircuit kosong → progres/AI baru tidak jalan"), std::string::npos);
}

}  // namespace
}  // namespace zup::game::test
