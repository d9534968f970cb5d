// The tape settings' ranges and wrinkle factor, and the surfaces' geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/decor/BungkusLakbanSetelan.h"
#include "game/decor/Permukaan.h"

namespace zup::game::test {
namespace {

using lakban::Lantai;
using lakban::LantaiIrisan;
using lakban::Kotak;

constexpr float kPi = 3.14159265358979f;

TEST(BungkusLakbanSetelanTest, RapikanHoldsEveryRange) {
    BungkusLakbanSetelan s;
    s.jumlahLilitan = 0;
    s.tarikLantai = {{0.1f, 0, 0}, {0, 0.2f, 0}, {0, 0, 0.3f}};
    s.geserKantong = {0.4f, 0, 0.3f};
    s.Rapikan();
    EXPECT_EQ(s.jumlahLilitan, 1);
    // The list is always brought to five entries: the three given keep their places and the added
    // ones are zero.
    ASSERT_EQ(s.tarikLantai.size(), 5u);
    EXPECT_FLOAT_EQ(s.tarikLantai[1].y, 0.2f);
    EXPECT_FLOAT_EQ(s.tarikLantai[2].z, 0.3f);
    EXPECT_EQ(s.tarikLantai[3].sqrMagnitude(), 0);
    EXPECT_EQ(s.tarikLantai[4].sqrMagnitude(), 0);
    // The offset is limited by its length, not per axis: (0.4, 0, 0.3) is 0.5 long and is scaled
    // by 0.6 to 0.3, which keeps its direction.
    EXPECT_NEAR(s.geserKantong.x, 0.24f, 1e-6f);
    EXPECT_NEAR(s.geserKantong.z, 0.18f, 1e-6f);
    EXPECT_FLOAT_EQ(s.kerutLantai, -9);  // not set stays not set

    struct Kasus {
        float kerutLantai, hasil;
    };
    // -9 stands for "not set". -1.5 still counts as not set and passes unchanged, while -1.2
    // counts as a real value and is raised to -1; the upper limit is 5.
    for (Kasus k : {Kasus{-9, -9}, Kasus{-1.5f, -1.5f}, Kasus{-1.2f, -1}, Kasus{7, 5}, Kasus{2, 2}}) {
        BungkusLakbanSetelan x;
        x.kerutLantai = k.kerutLantai;
        x.jumlahLilitan = 25;
        x.Rapikan();
        EXPECT_FLOAT_EQ(x.kerutLantai, k.hasil) << k.kerutLantai;
        EXPECT_EQ(x.jumlahLilitan, 10);
    }
}

TEST(BungkusLakbanSetelanTest, NonFiniteValuesTakeTheirDefaults) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    BungkusLakbanSetelan s;
    s.skalaKantong = nan;
    s.lebarPita = inf;
    s.kerutLantai = nan;
    s.geserLantai = {inf, 0, 0};  // infinite length counts as zero, not NaN
    // Only the bad component may be replaced; the 0.1 beside it has to survive.
    s.tarikAtas = {nan, 0.1f, 0};
    s.miringKantong = {nan, 50};
    s.lekuk = {nan, 0.02f};
    s.Rapikan();
    EXPECT_FLOAT_EQ(s.skalaKantong, 1);
    EXPECT_FLOAT_EQ(s.lebarPita, 0.07f);
    EXPECT_FLOAT_EQ(s.kerutLantai, -9);
    EXPECT_EQ(s.geserLantai.sqrMagnitude(), 0);
    EXPECT_FLOAT_EQ(s.tarikAtas.y, 0.1f);
    EXPECT_FALSE(std::isnan(s.tarikAtas.x));
    EXPECT_FLOAT_EQ(s.miringKantong.x, 0);
    // The finite half is still clamped, from 50 to 35, although its partner was NaN.
    EXPECT_FLOAT_EQ(s.miringKantong.y, 35);
    EXPECT_FLOAT_EQ(s.lekuk[0], 0);
}

TEST(BungkusLakbanSetelanTest, KerutBlendsTheEndsOverHeight) {
    BungkusLakbanSetelan s;
    s.kerut = 2;
    // The pair holds the top factor first and the bottom one second. The result is the wrinkle
    // times the blended factor: 2 * 1.5 = 3 at height 0 and 2 * 0.5 = 1 at height 1.
    s.kerutUjungLantai = {0.5f, 1.5f};
    // The floor without its own factor uses kerut: 3 at the bottom, 2 midway, 1 at the top.
    EXPECT_NEAR(s.Kerut(1, 0), 3, 1e-5f);
    EXPECT_NEAR(s.Kerut(1, 0.5f), 2, 1e-5f);
    EXPECT_NEAR(s.Kerut(1, 1), 1, 1e-5f);
    // Once set, the floor's own value replaces kerut, so the top gives 4 * 0.5 = 2. The pocket
    // still uses kerut.
    s.kerutLantai = 4;
    EXPECT_NEAR(s.Kerut(1, 1), 2, 1e-5f);
    EXPECT_NEAR(s.Kerut(0, 0.3f), 2, 1e-5f);  // the pocket's ends are (1, 1)
    // Part numbers other than 0 (pocket) and 1 (floor) get plain kerut with no blend over height.
    EXPECT_FLOAT_EQ(s.Kerut(2, 0), 2);
    EXPECT_FLOAT_EQ(s.Kerut(-1, 0), 2);
    s.kerut = -1;
    s.kerutUjungKantong = {5, 5};
    EXPECT_FLOAT_EQ(s.Kerut(0, 0.5f), -1);  // never below -1
}

TEST(BungkusLakbanSetelanTest, TextRoundTripsAndBadTextReadsAsNothing) {
    BungkusLakbanSetelan s;
    s.jenis = 2;
    s.gaya = 1;
    s.objekLilit = {"Body/Tangki"};
    s.Rapikan();
    const std::string teks = s.KeTeks();
    // Pins the order of the first keys as well as their values, since the text is compared as a
    // plain string.
    EXPECT_EQ(teks.rfind("{\"jenis\":2,\"gaya\":1,\"kantong\":true", 0), 0u) << teks;
    auto balik = BungkusLakbanSetelan::DariTeks(teks);
    ASSERT_TRUE(balik);
    EXPECT_EQ(balik->KeTeks(), teks);
    // Keys left out take their defaults, and what is read is clamped: 40 windings become 10.
    auto sebagian = BungkusLakbanSetelan::DariTeks(R"({"jumlahLilitan": 40})");
    ASSERT_TRUE(sebagian);
    EXPECT_EQ(sebagian->jumlahLilitan, 10);
    EXPECT_FLOAT_EQ(sebagian->lebarPita, 0.07f);
    // Empty text, a list instead of an object, a cut-off object and a value of the wrong type each
    // give no settings at all, not partly filled ones.
    for (const char* buruk : {"", "[1,2]", "{\"jenis\":", "{\"jenis\":\"dua\"}"})
        EXPECT_FALSE(BungkusLakbanSetelan::DariTeks(buruk)) << buruk;
}

BungkusLakbanSetelan rapi() {
    BungkusLakbanSetelan s;
    s.Rapikan();
    return s;
}

// A straight tube of exact sizes, for the caps.
struct Tabung : lakban::Permukaan {
    // The body runs from s = 0 to 1, with a cap of 0.25 beyond each end, so s is meaningful from
    // -0.25 to 1.25.
    Tabung() {
        Panjang = 1;
        Tutup = 0.25f;
    }
    // Susut returns the radius factor and fills sb with the nearest body position and lb with the
    // signed way into the cap. The ring shrinks from 0.1 to nothing at the tip.
    Vector3 Titik(float a, float s) const override {
        float sb, lb;
        const float k = Susut(s, sb, lb);
        return Tengah(s) + Vector3{std::cos(a), std::sin(a), 0} * (0.1f * k);
    }
    Vector2 Separuh(float) const override { return {0.1f, 0.1f}; }
    Vector3 Tengah(float s) const override {
        float sb, lb;
        Susut(s, sb, lb);
        return {0, 0, sb + lb / 2};
    }
};

TEST(PermukaanTest, SusutClosesTheCaps) {
    Tabung t;
    float sb, lb;
    EXPECT_FLOAT_EQ(t.Susut(t.Panjang + t.Tutup, sb, lb), 0);
    EXPECT_FLOAT_EQ(lb, t.Tutup);
    // The centre moves only half as far as s does inside a cap: 1 + 0.25 / 2 = 1.125.
    EXPECT_FLOAT_EQ(t.Tengah(t.Panjang + t.Tutup).z, t.Panjang + t.Tutup / 2);  // the tip
    // The cap is rounded, not a cone: halfway in, the factor is sqrt(1 - 0.5 * 0.5), about 0.87,
    // where a cone would give 0.5.
    EXPECT_FLOAT_EQ(t.Susut(-t.Tutup / 2, sb, lb), std::sqrt(0.75f));
    EXPECT_FLOAT_EQ(sb, 0);
    EXPECT_FLOAT_EQ(t.Susut(0.5f, sb, lb), 1);
    EXPECT_FLOAT_EQ(t.Susut(-2, sb, lb), 0);  // beyond the cap stays closed
    // Normals point outward on the body and the caps alike.
    EXPECT_GT(t.Normal(0, 0.5f).x, 0.99f);
    EXPECT_GT(t.Normal(0, 1.2f).z, 0);
}

TEST(PermukaanTest, TwoPointRailIsStraightAndAnXOnlyRailFacesForward) {
    BungkusLakbanPas p;
    p.jalurRel = {{0.1f, 0.2f, 0}, {0.1f, 0.6f, 0.4f}};
    Lantai l(p, rapi(), 1);
    ASSERT_EQ(l.P.size(), 41u);
    // Height and z rise equally along this rail, so y - 0.2 equals z at each sample unless the
    // spline bulges.
    for (const Vector3& q : l.P) EXPECT_NEAR(q.y - 0.2f, q.z, 1e-5f);
    // The repeated end points make the spline slow at both ends.
    EXPECT_LT(l.S[1] - l.S[0], l.S[21] - l.S[20]);
    EXPECT_LT(l.S[40] - l.S[39], l.S[21] - l.S[20]);

    BungkusLakbanPas px;
    px.jalurRel = {{0, 0, 0}, {1, 0, 0}};
    Lantai lx(px, rapi(), 1);
    Vector3 c, T;
    // The direction is taken from y and z alone. This rail changes in neither, so the tangent
    // falls back to straight ahead instead of dividing by a zero length.
    lx.Ambil(0, c, T);
    EXPECT_EQ(T.z, 1);
    EXPECT_EQ(T.y, 0);
}

TEST(PermukaanTest, LongerFactorRunsPastTheRailButTheSlicedFloorStops) {
    BungkusLakbanSetelan s = rapi();
    // The rail is 1 long, so the plain floor grows to 1.3 and continues past the last point. The
    // sliced floor has measured radii only from z = 0 to 1 and stays within them.
    s.panjangLantai = 1.3f;
    s.Rapikan();
    BungkusLakbanPas p;
    p.jalurRel = {{0.1f, 0, 0}, {0.1f, 0, 1}};
    p.lantaiIrisan = {{{0, 0, 0}, {0.1f, 0.1f, 0.1f, 0.1f}}, {{0, 0, 1}, {0.1f, 0.1f, 0.1f, 0.1f}}};
    Lantai l(p, s, 1);
    EXPECT_NEAR(l.Panjang, 1.3f, 1e-4f);
    EXPECT_NEAR(l.Tengah(l.Panjang).z, 1.3f, 1e-4f);
    LantaiIrisan li(p, s, 1);
    EXPECT_NEAR(li.Panjang, 1, 1e-5f);
    EXPECT_NEAR(li.Tengah(li.Panjang).z, 1, 1e-5f);
}

TEST(PermukaanTest, MirroredJariReadsTheOppositeSide) {
    IrisanSelubung i;
    // The radii sit at equal angles and are blended in between: pi/4 lies midway between 1 and 2,
    // giving 1.5. 7pi/4 lies between the last and the first, giving (4 + 1) / 2 = 2.5. With no
    // radii the answer is 0.
    i.r = {1, 2, 3, 4};  // 0, pi/2, pi, 3pi/2
    EXPECT_FLOAT_EQ(i.Jari(0, false), 1);
    EXPECT_FLOAT_EQ(i.Jari(0, true), 3);
    EXPECT_FLOAT_EQ(i.Jari(kPi / 4, false), 1.5f);
    EXPECT_FLOAT_EQ(i.Jari(2 * kPi, false), 1);  // wraps
    EXPECT_FLOAT_EQ(i.Jari(7 * kPi / 4, false), 2.5f);
    EXPECT_EQ(IrisanSelubung{}.Jari(1, false), 0);
}

TEST(PermukaanTest, BoxRunsAlongItsLongestAxis) {
    // The sizes are half extents, so y is the longest axis and the length is 2 * 0.3 plus 0.008 of
    // clearance at each end. C is the starting end of the box, not its middle, hence minus half
    // the length.
    Kotak tinggi(Matrix4x4::identity(), {0, 0, 0}, {0.1f, 0.3f, 0.05f}, 1);
    EXPECT_NEAR(tinggi.U.y, 1, 1e-6f);
    EXPECT_NEAR(tinggi.Panjang, 0.016f + 0.6f, 1e-5f);
    EXPECT_NEAR(tinggi.hx, 0.008f + 1.08f * 0.05f, 1e-5f);  // next axis after y is z
    EXPECT_NEAR(tinggi.C.y, -tinggi.Panjang / 2, 1e-5f);
    // With all sides equal the first axis, x, wins.
    Kotak kubus(Matrix4x4::identity(), {0, 0, 0}, {0.1f, 0.1f, 0.1f}, 1);
    EXPECT_NEAR(kubus.U.x, 1, 1e-6f);
}

TEST(PermukaanTest, PocketWithEqualPullsMovesWithoutStretching) {
    BungkusLakbanPas p;
    BungkusLakbanSetelan s = rapi();
    s.tinggiKantong = 1.2f;
    lakban::Kantong k(p, s, 1);
    EXPECT_NEAR(k.Panjang, 0.54f * 1.2f, 1e-5f);
    EXPECT_NEAR(k.U.y, 1, 1e-6f);
    // Pulling top and bottom by the same amount shifts the pocket's base by that 0.1 and leaves
    // its length alone; only a difference between the two could stretch or tilt it.
    s.tarikAtas = s.tarikBawah = {0.1f, 0, 0};
    lakban::Kantong g(p, s, 1);
    EXPECT_NEAR(g.Panjang, k.Panjang, 1e-5f);
    EXPECT_NEAR(g.C.x - k.C.x, 0.1f, 1e-5f);
    // Normals point outward.
    const Vector3 n = k.Normal(0, k.Panjang / 2);
    EXPECT_GT(n.x, 0.9f);
}

}  // namespace
}  // namespace zup::game::test
