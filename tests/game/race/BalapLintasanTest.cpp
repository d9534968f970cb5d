// The race's track path: lead-in and run-off, no wrapping, road re-centring with its limit,
// the median filter, curvature, projection with and without a hint, lane scaling, and the
// neutral answers of a path that could not be built.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/race/BalapLintasan.h"
#include "game/ride/WaypointCircuit.h"
#include "platform/core/Core.h"
#include "support/GameTestRoot.h"

namespace zup::game::test {
namespace {

// The circuits are components, so a scene must be playing before sirkuit makes one.
class BalapLintasanT : public ::testing::Test {
protected:
    void SetUp() override {
        startGameTest("zup-lintasan-test-");
        playEmptyScene("SCENEGAMEPLAY");
    }
    WaypointCircuit* sirkuit(std::vector<Vector3> nodes) {
        auto* c = GameObject::create("Circuit")->addComponent<WaypointCircuit>();
        c->nodes = std::move(nodes);
        return c;
    }
    // A hint of -1 asks for a search along the whole path. The answer is signed, positive to the
    // right of travel, and in metres here because the lane scale stays 1 until lajurTerjauh is
    // set.
    static float lateralDi(const BalapLintasan& l, const Vector3& p) {
        int h = -1;
        float lat = 0;
        l.Proyeksi(p, h, lat);
        return lat;
    }
};

TEST_F(BalapLintasanT, LeadInSkipsTheFirstWaypointAndTheRunOffMarksTheRouteEnd) {
    // The start at z = -10 gets a 25 m lead-in along its heading, to z = 15, which passes the
    // waypoint at 0. The route then goes on to 100, 110 m in total, and 144 m of run-off follow.
    auto l = BalapLintasan::Dari(sirkuit({{0, 0, 0}, {0, 0, 100}}), {0, 0, -10}, {0, 0, 1}, 5);
    ASSERT_TRUE(l->Sah());
    EXPECT_NEAR(l->Posisi(12.5f).z, 2.5f, 1e-3f);
    EXPECT_NEAR(l->Posisi(25).z, 15.0f, 1e-3f);
    // With the first waypoint kept the line would run 15 → 0 → 100 and be 30 m longer.
    EXPECT_NEAR(l->UjungWaypoint, 110.0f, 1e-2f);
    EXPECT_NEAR(l->Panjang(), 110.0f + 144.0f, 1e-2f);
    EXPECT_NEAR(l->Panjang() - l->UjungWaypoint, 144.0f, 1e-3f);
    EXPECT_NEAR(l->Posisi(l->Panjang()).z, 244.0f, 1e-2f);
    EXPECT_FLOAT_EQ(l->SetengahLebar(5), 5.0f) << "the lead-in keeps the start's half width";
    EXPECT_FLOAT_EQ(l->SetengahLebar(200), 6.0f) << "unmeasured nodes keep the default";
    for (size_t i = 1; i < l->titik.size(); ++i) {
        ASSERT_GE(l->jarak[i], l->jarak[i - 1]);
        EXPECT_LE(l->jarak[i] - l->jarak[i - 1], BalapLintasan::JARAK_CUPLIK * 1.25f) << "about 2 m apart";
    }
    // The arrays are parallel, with one entry per sample, so an index found in one must be valid
    // in the others.
    for (const std::vector<float>* v : {&l->jarak, &l->jariJari, &l->setengah}) EXPECT_EQ(v->size(), l->titik.size());
    EXPECT_EQ(l->arah.size(), l->titik.size());
}

TEST_F(BalapLintasanT, FollowsTheListFromTheNearestNodeAndNeverWrapsToTheFirst) {
    // A closed square; the start lies 5 m before its last corner.
    auto l = BalapLintasan::Dari(sirkuit({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}), {5, 0, 100},
                                 Vector3::zero(), 6);
    ASSERT_TRUE(l->Sah());
    // Without a heading there is no lead-in. The nearest node is the last one, 5 m on, so the path
    // is 5 + 144 = 149 m long and ends at x = 5 - 149 = -144.
    EXPECT_NEAR(l->UjungWaypoint, 5.0f, 1e-3f);
    EXPECT_NEAR(l->Panjang(), 149.0f, 1e-2f);
    const Vector3 ujung = l->Posisi(l->Panjang());
    EXPECT_NEAR(ujung.x, -144.0f, 1e-2f) << "runs straight on past the last corner, not back to the first";
    EXPECT_NEAR(ujung.z, 100.0f, 1e-2f);

    // Along a list behind the start: the nodes behind and inside the lead-in drop out.
    auto m = BalapLintasan::Dari(sirkuit({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {0, 0, 150}, {0, 0, 200}}), {0, 0, 120},
                                 {0, 0, 1}, 6);
    // The nearest node, z = 100, lies behind the start and must go too. Kept, it would send the
    // path from the lead-in's end at 145 back to 100 and on to 200, 170 m instead of 80.
    EXPECT_NEAR(m->UjungWaypoint, 80.0f, 1e-2f);
    EXPECT_NEAR(m->Posisi(0).z, 120.0f, 1e-3f);
}

TEST_F(BalapLintasanT, RoadCentreIsTakenUpToEightMetresAwayAlongTheRightVector) {
    // geser is where the road is reported, lateralNode where the old node then lies as seen from
    // the path. A shift of 9 m is over the limit, so the node stays on the path with the default
    // half width 6. Shifts of 7 m are taken: a path moved 7 m to the right leaves the node at -7.
    struct Kasus {
        Vector3 geser;
        float lateralNode;
        float setengah;
    };
    // Heading +x: right is -z. A shift with a forward part moves the node only sideways.
    for (const Kasus k : {Kasus{{0, 0, -9}, 0, 6}, Kasus{{0, 0, -7}, -7, 4}, Kasus{{3, 0, -7}, -7, 4},
                          Kasus{{0, 0, 7}, 7, 4}}) {
        SCOPED_TRACE(k.geser.z + k.geser.x);
        auto l = BalapLintasan::Dari(sirkuit({{0, 0, 0}, {50, 0, 0}, {100, 0, 0}, {150, 0, 0}}), {-40, 0, 0},
                                     {1, 0, 0}, 6, [&](const Vector3& p, const Vector3& d, Vector3& c, float& w) {
                                         // The measuring callback gets a node and the direction of
                                         // travel there, writes the road's centre and half width,
                                         // and returns false where it finds no road.
                                         EXPECT_NEAR(d.x, 1.0f, 1e-4f);
                                         c = p + k.geser;
                                         w = 4;
                                         return true;
                                     });
        ASSERT_TRUE(l->Sah());
        EXPECT_NEAR(lateralDi(*l, {50, 0, 0}), k.lateralNode, 0.05f);
        EXPECT_NEAR(lateralDi(*l, {100, 0, 0}), k.lateralNode, 0.05f);
        EXPECT_FLOAT_EQ(l->SetengahLebar(100), k.setengah);
    }
}

TEST_F(BalapLintasanT, OneOutlierOffsetIsRemovedAndUnmeasuredNodesBorrowTheNearest) {
    std::vector<Vector3> nodes;
    for (int i = 0; i < 7; ++i) nodes.push_back({0, 0, 50.0f * float(i)});
    // Heading +z: right is +x. Node 3 alone claims 5 m; node 5 finds no road.
    auto l = BalapLintasan::Dari(sirkuit(nodes), {0, 0, -40}, {0, 0, 1}, 6,
                                 [](const Vector3& p, const Vector3&, Vector3& c, float& w) {
                                     if (p.z == 250) return false;
                                     c = p + Vector3{p.z == 150 ? 5.0f : 1.0f, 0, 0};
                                     w = p.z == 200 ? 3.0f : 4.0f;
                                     return true;
                                 });
    // The centre line runs at x = 1, so a point at x = 0 lies at -1. Around node 3 the offsets are
    // 1, 5, 1, and the middle value is 1.
    EXPECT_NEAR(lateralDi(*l, {0, 0, 150}), -1.0f, 0.05f) << "the median drops the lone 5 m";
    EXPECT_NEAR(lateralDi(*l, {0, 0, 250}), -1.0f, 0.05f);
    int h = -1;
    float lat = 0;
    // Node 5 lies 50 m from node 4, with half width 3, and as far from node 6, with 4, so the 3
    // shows which side wins the tie.
    EXPECT_FLOAT_EQ(l->SetengahLebar(l->Proyeksi({1, 0, 250}, h, lat)), 3.0f) << "the earlier neighbour lends first";
}

TEST_F(BalapLintasanT, RadiusIsStraightOnALineAndCloseToTheBendRadiusInALongBend) {
    auto lurus = BalapLintasan::Dari(sirkuit({{0, 0, 0}, {0, 0, 300}}), {0, 0, -10}, {0, 0, 1}, 6);
    for (float r : lurus->jariJari) ASSERT_EQ(r, BalapLintasan::LURUS);
    float depan = -1;
    EXPECT_EQ(lurus->JariJariMin(10, 100, depan), BalapLintasan::LURUS);
    EXPECT_EQ(depan, 0.0f);

    constexpr float R = 60;
    std::vector<Vector3> busur;
    for (int i = 0; i <= 36; ++i) {
        const float a = float(i) * 5 * std::numbers::pi_v<float> / 180;
        // Steps of 5° from 0° to 180° make half a circle around (0, 0, 60). Its middle point is
        // (60, 0, 60), the {R, 0, R} projected below.
        busur.push_back({R * std::sin(a), 0, R - R * std::cos(a)});
    }
    auto l = BalapLintasan::Dari(sirkuit(busur), busur[0], Vector3::zero(), 6);
    ASSERT_TRUE(l->Sah());
    int h = -1;
    float lat = 0;
    const float sTengah = l->Proyeksi({R, 0, R}, h, lat);
    EXPECT_NEAR(l->jariJari[size_t(l->Indeks(sTengah))], R, R * 0.05f);
    // The window reaches 40 m to either side of the middle. The half circle is about 188 m long,
    // so the straight run-off stays outside it. depan is counted from the window's start, hence 0
    // to 80.
    const float terkecil = l->JariJariMin(sTengah - 40, 80, depan);
    EXPECT_NEAR(terkecil, R, R * 0.1f);
    EXPECT_GE(depan, 0.0f);
    EXPECT_LE(depan, 80.0f);
}

TEST_F(BalapLintasanT, ProjectionWithAHintFindsTheSameSegmentAndRoundTripsLanes) {
    std::vector<Vector3> nodes;
    for (int i = 0; i <= 20; ++i) nodes.push_back({40 * std::sin(float(i) * 0.3f), 0, 30.0f * float(i)});
    auto l = BalapLintasan::Dari(sirkuit(nodes), {0, 0, -10}, {0, 0, 1}, 3,
                                 [](const Vector3& p, const Vector3&, Vector3& c, float& w) {
                                     c = p;
                                     w = 3;
                                     return true;
                                 });
    ASSERT_TRUE(l->Sah());
    for (float s : {40.0f, 200.0f, 480.0f}) {
        const Vector3 p = l->Posisi(s, 1.5f);
        int h = -1;
        float lat = 0;
        // The first search covers the whole path and leaves its segment in h; the second starts
        // from that segment and must land on the same spot.
        const float s1 = l->Proyeksi(p, h, lat);
        const int h1 = h;
        const float s2 = l->Proyeksi(p, h, lat);
        EXPECT_EQ(h, h1);
        EXPECT_FLOAT_EQ(s2, s1);
        EXPECT_NEAR(s1, s, 0.3f);
        EXPECT_NEAR(lat, 1.5f, 0.1f);
    }
    // Lanes are pulled in on the 3 m half width: the world offset shrinks, the lane comes back.
    l->lajurTerjauh = 4.2f;
    // 0.8 m of the half width is kept free, and the outermost lane, 4.2, must fit in the remaining
    // 2.2 m. The scale is about 0.524, so lane 2 lies 1.05 m off the middle, and Proyeksi has to
    // undo the scale to give 2 back.
    const float skala = (3 - 0.8f) / 4.2f;
    EXPECT_NEAR(l->SkalaLajur(200), skala, 1e-4f);
    const Vector3 tengah = l->Posisi(200), p = l->Posisi(200, 2);
    Vector3 geser = p - tengah;
    geser.y = 0;
    EXPECT_NEAR(geser.magnitude(), 2 * skala, 0.02f);
    int h = -1;
    float lat = 0;
    EXPECT_NEAR(l->Proyeksi(p, h, lat), 200, 0.3f);
    EXPECT_NEAR(lat, 2, 0.1f);
    // A hint from another, longer path still finds the racer.
    h = 100000;
    EXPECT_NEAR(l->Proyeksi(p, h, lat), 200, 0.3f);
}

TEST_F(BalapLintasanT, LaneScaleFollowsTheHalfWidthWithinItsBounds) {
    auto l = BalapLintasan::DariTitik({{0, 0, 0}, {0, 0, 100}});
    EXPECT_EQ(l->SkalaLajur(50), 1.0f) << "no grid written yet";
    l->lajurTerjauh = 4.2f;
    struct Kasus {
        float setengah, skala;
    };
    // The scale is (half width - 0.8) / 4.2, held between 0.35 and 1: 3.95 gives 3.15 / 4.2 =
    // 0.75, 2 gives 0.286 and is raised to 0.35, 9 gives 1.95 and is cut to 1.
    for (const Kasus k : {Kasus{5, 1.0f}, Kasus{2, 0.35f}, Kasus{3.95f, 0.75f}, Kasus{9, 1.0f}}) {
        l->setengah.assign(l->titik.size(), k.setengah);
        EXPECT_NEAR(l->SkalaLajur(50), k.skala, 1e-4f) << k.setengah;
    }
}

TEST_F(BalapLintasanT, APathThatCannotBeBuiltAnswersNeutrally) {
    std::vector<std::shared_ptr<BalapLintasan>> kosong = {
        BalapLintasan::Dari(nullptr, {}, {0, 0, 1}, 6),
        BalapLintasan::Dari(sirkuit({{0, 0, 0}}), {}, {0, 0, 1}, 6),
        // The start on the only node left after the lead-in skip, without heading: one point.
        BalapLintasan::Dari(sirkuit({{0, 0, 0}, {0, 0, 0.2f}}), {0, 0, 0.1f}, Vector3::zero(), 6),
    };
    for (const auto& l : kosong) {
        // A failed build still returns an object; Sah tells the failure, not the pointer.
        ASSERT_TRUE(l);
        EXPECT_FALSE(l->Sah());
        EXPECT_EQ(l->Panjang(), 0.0f);
        EXPECT_EQ(l->Indeks(10), 0);
        EXPECT_EQ(l->Posisi(10, 2), Vector3::zero());
        EXPECT_EQ(l->Arah(10), Vector3::forward());
        EXPECT_EQ(l->SetengahLebar(10), 6.0f);
        EXPECT_EQ(l->SkalaLajur(10), 1.0f);
        // lat and depan start at other values, so the zeros below prove that the calls write them.
        // The hint 5 points at a segment this path does not have.
        int h = 5;
        float lat = 3, depan = 2;
        EXPECT_EQ(l->Proyeksi({1, 0, 1}, h, lat), 0.0f);
        EXPECT_EQ(lat, 0.0f);
        EXPECT_EQ(l->JariJariMin(0, 50, depan), BalapLintasan::LURUS);
        EXPECT_EQ(depan, 0.0f);
    }
    // Lookups clamp s to the path.
    auto l = BalapLintasan::DariTitik({{0, 0, 0}, {0, 0, 100}});
    EXPECT_EQ(l->Posisi(-50), Vector3(0, 0, 0));
    EXPECT_EQ(l->Posisi(500), Vector3(0, 0, 100));
    // The highest index is the start of the last segment, so index + 1 still names a sample.
    EXPECT_EQ(l->Indeks(500), int(l->titik.size()) - 2);
}

}  // namespace
}  // namespace zup::game::test
