// The room's fitting and camera rules, by the numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/dyno/DynoHitung.h"

namespace zup::game::test {
namespace H = DynoHitung;

TEST(DynoHitung, TheClampFollowsTheFrontTyresRadiusAndWidth) {
    struct Kasus {
        float radius, lebar;
        float geserDepan, skalaPelat, geserSisi;
    };
    const Kasus kasus[] = {
        {0.12f, 0.12f, -0.1015f, 0.45f, 0.006f},    // below the range: treated as 0.16, the bar at the tyre's height
        {0.16f, 0.12f, -0.1015f, 0.45f, 0.006f},
        {0.28f, 0.12f, 0.0f, 0.5345f, 0.006f},      // the modelled tyre: bar stays, 6 mm play each side
        {0.45f, 0.12f, 0.0985f, 0.859f, 0.006f},
        {0.28f, 0.05f, 0.0f, 0.5345f, -0.019f},     // a thin tyre: plates move in
        {0.28f, 0.30f, 0.0f, 0.5345f, 0.056f},      // a wide one: half clamped to 0.11, plates move out
    };
    for (const Kasus& k : kasus) {
        const H::Penjepit p = H::HitungPenjepit(k.radius, k.lebar);
        EXPECT_NEAR(p.geserDepan, k.geserDepan, 5e-4f) << k.radius << " " << k.lebar;
        EXPECT_NEAR(p.skalaPelat, k.skalaPelat, 5e-4f) << k.radius << " " << k.lebar;
        EXPECT_NEAR(p.geserSisi, k.geserSisi, 5e-4f) << k.radius << " " << k.lebar;
    }
    EXPECT_NEAR(H::KontakPalang(0.28f), 0.2615f, 5e-4f);
}

TEST(DynoHitung, TheFirstOrbitComesFromTheStartPoint) {
    const Vector3 maju{0, 0, 1};
    // No start marker: 1.5 back, 2.8 to the right, 1 up.
    H::Orbit o = H::OrbitAwal(Vector3{2.8f, 1, -1.5f}, maju);
    EXPECT_NEAR(o.jarak, 3.33f, 0.005f);
    EXPECT_NEAR(o.yaw, -61.8f, 0.1f);
    EXPECT_NEAR(o.pitch, 17.5f, 0.1f);
    // The orbit gives the start point back.
    const Vector3 balik = H::ArahOrbit(maju, o.yaw, o.pitch) * o.jarak;
    EXPECT_NEAR(balik.x, 2.8f, 0.01f);
    EXPECT_NEAR(balik.y, 1.0f, 0.01f);
    EXPECT_NEAR(balik.z, -1.5f, 0.01f);
    // The same offset against a bike facing +x turns with it.
    o = H::OrbitAwal(Vector3{-1.5f, 1, -2.8f}, Vector3{1, 0, 0});
    EXPECT_NEAR(o.yaw, -61.8f, 0.1f);
    EXPECT_NEAR(H::OrbitAwal(Vector3{0, 2, 5.6f}, maju).jarak, 4.6f, 1e-4f);
    EXPECT_NEAR(H::OrbitAwal(Vector3{0, 0.2f, 0.46f}, maju).jarak, 1.6f, 1e-4f);
    // Straight above or below the centre: the pitch stays within 4..45.
    EXPECT_EQ(H::OrbitAwal(Vector3{0, 3, 0.01f}, maju).pitch, 45);
    EXPECT_EQ(H::OrbitAwal(Vector3{0, -3, 0.01f}, maju).pitch, 4);
}

TEST(DynoHitung, DragTapAndCloseUp) {
    EXPECT_NEAR(H::LajuPutar(1080) * 100 * 0.6f, 10.0f, 1e-4f);  // 100 px up lowers the pitch by 10
    EXPECT_NEAR(H::LajuPutar(300), 0.45f, 1e-6f);
    EXPECT_TRUE(H::Ketukan(0.2f, 19 * 19));
    EXPECT_FALSE(H::Ketukan(0.4f, 0));
    EXPECT_FALSE(H::Ketukan(0.1f, 25 * 25));
    EXPECT_NEAR(H::JarakFokus(0.6f, 0.34f, 50, 2), 0.506f, 0.001f);
    EXPECT_EQ(H::JarakFokus(10, 10, 50, 2), 2.5f);
    EXPECT_EQ(H::JarakFokus(0.01f, 0.01f, 50, 2), 0.18f);
}

TEST(DynoHitung, TheStripWidensTheViewOnlyAsFarAsItMay) {
    H::Strip s = H::HitungStrip(50, 0.3f, 0.8f, 1);
    EXPECT_NEAR(s.fov, 72, 1e-3f);  // 77.5 computed, capped at 50 + 22
    EXPECT_NEAR(s.geser, -0.04f, 1e-4f);
    s = H::HitungStrip(50, 0.05f, 0.95f, 1);
    EXPECT_NEAR(s.fov, 50, 1e-4f);  // F = 48: the lens only shifts
    EXPECT_NEAR(s.geser, 0.108f, 1e-4f);
    s = H::HitungStrip(50, 0.3f, 0.8f, 0);
    EXPECT_EQ(s.fov, 50);
    EXPECT_EQ(s.geser, 0);
}

TEST(DynoHitung, TheRoomsKeptStripLowersThePictureInsideIt) {
    // The room keeps the free strip as its centre T + B - 1 and height T - B.
    struct Kasus {
        float B, T, geser;
    };
    for (const Kasus& k : {Kasus{0.3759f, 0.8981f, -0.2114f}, Kasus{0.3f, 0.8f, -0.04f}, Kasus{0.05f, 0.95f, 0.108f}}) {
        const H::Strip s = H::HitungStripPusat(50, k.T + k.B - 1, k.T - k.B, 1);
        EXPECT_NEAR(s.geser, k.geser, 1e-4f) << k.B << " to " << k.T;
        EXPECT_NEAR(s.fov, H::HitungStrip(50, k.B, k.T, 1).fov, 1e-4f);
    }
    EXPECT_NEAR(H::HitungStripPusat(50, 0.274f, 0.5222f, 0.5f).geser, -0.5f * 0.2114f, 1e-4f) << "half blended";
}

TEST(DynoHitung, AtIdleTheBikeTremblesAndTheCameraHoldsStill) {
    EXPECT_NEAR(H::AmplitudoGetar(0), 0.0006f, 1e-7f);
    EXPECT_EQ(H::Guncang(0, false), 0);
    EXPECT_NEAR(H::AmplitudoGetar(1), 0.0041f, 1e-7f);
    EXPECT_GT(H::Guncang(1, false), H::Guncang(1, true));
}

}  // namespace zup::game::test

namespace zup::game::test {

TEST(DynoHitungLayar, AScreensCanvasCoversItsFaceAtEightHundredUnitsAcross) {
    // 0.6 x 0.34 m: 800 x 453.3 units, Q 1.007, 0.75 mm a unit in an unscaled set.
    const float H = H::TinggiKanvas(0.6f, 0.34f);
    EXPECT_NEAR(H, 453.33f, 0.01f);
    EXPECT_NEAR(H / 450, 1.007f, 0.001f);
    EXPECT_NEAR(H::SkalaKanvas(0.6f, 1), 0.00075f, 1e-7f);
    // A set scaled 2x halves the local scale; a degenerate width still gives a finite height.
    EXPECT_NEAR(H::SkalaKanvas(0.6f, 2), 0.000375f, 1e-7f);
    EXPECT_NEAR(H::TinggiKanvas(0.005f, 0.1f), 8000, 0.1f);
    EXPECT_NEAR(H::TinggiKanvas(0, 0.1f), 8000, 0.1f);
}

TEST(DynoHitungLayar, TheThinnestSpanIsDepthAndTheMoreVerticalOfTheOthersIsHeight) {
    struct Kasus {
        Vector3 bentang, naik;
        int tebal, tinggi, lebar;
    };
    const Kasus kasus[] = {
        {{0.02f, 0.68f, 1.2f}, {0, 1, 0}, 0, 1, 2},           // the wall monitor: thin in x, y up
        {{0.24f, 0.12f, 0.01f}, {0, 1, 0}, 2, 1, 0},          // the rider's screen: thin in z
        {{0.4f, 0.01f, 0.3f}, {0, 1, 0}, 1, 0, 2},            // lying flat: x and z both level, the first wins
        {{0.3f, 0.3f, 0.3f}, {0, 0, 1}, 0, 2, 1},             // a tie in spans: x is the depth
        {{0.5f, 0.02f, 0.4f}, {0.1f, 0.9f, -0.8f}, 1, 2, 0},  // the more vertical by absolute value
    };
    for (const Kasus& k : kasus) {
        const H::SumbuLayar s = H::PilihSumbu(k.bentang, k.naik);
        EXPECT_EQ(s.tebal, k.tebal) << k.bentang.x << " " << k.bentang.y << " " << k.bentang.z;
        EXPECT_EQ(s.tinggi, k.tinggi) << k.bentang.x << " " << k.bentang.y << " " << k.bentang.z;
        EXPECT_EQ(s.lebar, k.lebar) << k.bentang.x << " " << k.bentang.y << " " << k.bentang.z;
    }
}

TEST(DynoHitungLayar, TheTapBoxIsAtLeastThreeCentimetresInTheWorld) {
    // A 1 mm deep mesh at unit scale gets 3 cm, with 8 % spare: 0.0324 m.
    const Vector3 a = H::UkuranKlik({1, 1, 0.001f}, {1, 1, 1});
    EXPECT_NEAR(a.z, 0.0324f, 1e-5f);
    EXPECT_NEAR(a.x, 1.08f, 1e-5f);
    // The smallest scale sets the floor in local units: scale 0.02 needs 1.5 local units.
    const Vector3 b = H::UkuranKlik({1, 1, 1}, {0.02f, 0.68f, 1.2f});
    EXPECT_NEAR(b.x, 1.62f, 1e-4f);
    EXPECT_NEAR(b.y, 1.62f, 1e-4f);
    // A zero scale does not divide by zero.
    EXPECT_TRUE(std::isfinite(H::UkuranKlik({1, 1, 1}, {0, 1, 1}).x));
}

TEST(DynoHitungLayar, ChartPointsAndValuesLandOnTheirPixels) {
    struct Kasus {
        float v, min, max;
        int y;
    };
    const Kasus kasus[] = {
        {9, 10, 16, 6},      // below the scale: the bottom
        {16.5f, 10, 16, 138},  // above: the top
        {13.0f, 10, 16, 72},   // 66 exactly
        {12.8f, 10, 16, 68},   // the ideal band's lower row
        {13.2f, 10, 16, 76},   // and its upper one
        {2.5f, 0, 20, 22},     // 16.5 rounds half to even: 16
        {std::nanf(""), 0, 20, 6},
    };
    for (const Kasus& k : kasus) EXPECT_EQ(H::YNilai(k.v, k.min, k.max), k.y) << k.v;
    EXPECT_EQ(H::XTitik(0), 6);
    EXPECT_EQ(H::XTitik(62), 246);
    EXPECT_EQ(H::XTitik(63), 250);
}

}  // namespace zup::game::test
