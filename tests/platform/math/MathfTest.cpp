#include "MathTestSupport.h"

#include <climits>
#include <cmath>

using namespace zup;
using zup::test::near3;

TEST(Mathf, RoundingHalvesToEvenInFloat) {
    // Expected values: Python's round() (half to even) applied to the float32 value of each input
    // (struct.pack('f', x) round trip).
    struct Case {
        float in;
        int out;
    };
    const Case cases[] = {
        {0.5f, 0},        {1.5f, 2},        {2.5f, 2},   {3.5f, 4},     {-0.5f, 0},    {-1.5f, -2},
        {-2.5f, -2},      {-7.5f, -8},      {0.49999997f, 0}, {2.4999998f, 2}, {1.0000001f, 1}, {10000001.0f, 10000001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::roundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::roundHalfEven(c.in), static_cast<float>(c.out)) << c.in;
    }
    // Labels depend on float arithmetic: 0.635f * 100 is exactly 63.5f and rounds to 64,
    // while the same product in double is 63.4999... and would round to 63.
    EXPECT_EQ(Mathf::roundToInt(0.635f * 100.0f), 64);
    EXPECT_EQ(static_cast<int>(std::nearbyint(static_cast<double>(0.635f) * 100.0)), 63);
    EXPECT_EQ(Mathf::roundHalfEven(0.15f * 10.0f) / 10.0f, 0.2f);
}

TEST(Mathf, OtherRoundingRulesAndSaturation) {
    struct Case {
        float in, awayFromZero;
        int floor, ceil;
    };
    const Case cases[] = {{2.5f, 3, 2, 3}, {-2.5f, -3, -3, -2}, {-1.2f, -1, -2, -1}, {0.0f, 0, 0, 0}, {7.0f, 7, 7, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::roundHalfAwayFromZero(c.in), c.awayFromZero) << c.in;
        EXPECT_EQ(Mathf::floorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::ceilToInt(c.in), c.ceil) << c.in;
    }
    // Out-of-range and NaN are defined instead of undefined behaviour.
    EXPECT_EQ(Mathf::roundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::roundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::roundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::floorToInt(Mathf::Infinity), INT_MAX);
}

TEST(Mathf, AnglesAndPeriodicValues) {
    struct Delta {
        float current, target, expected;
    };
    const Delta deltas[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180}, {0, -180, 180},
                            {0, 540, 180},  {720, 0, 0},    {0, 190, -170}, {-400, 400, 80}};
    for (const auto& d : deltas) EXPECT_NEAR(Mathf::deltaAngle(d.current, d.target), d.expected, 1e-4f) << d.target;

    struct Periodic {
        float t, length, repeat, pingPong;
    };
    const Periodic periodic[] = {{0, 2, 0, 0}, {1, 2, 1, 1}, {3, 2, 1, 1},     {4, 2, 0, 0},
                                 {5, 2, 1, 1}, {-1, 2, 1, 1}, {-0.5f, 3, 2.5f, 0.5f}, {7.5f, 2.5f, 0, 2.5f}};
    for (const auto& p : periodic) {
        EXPECT_NEAR(Mathf::repeat(p.t, p.length), p.repeat, 1e-5f) << p.t;
        EXPECT_NEAR(Mathf::pingPong(p.t, p.length), p.pingPong, 1e-5f) << p.t;
    }
    EXPECT_NEAR(Mathf::lerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::lerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::lerpAngle(10, 350, 2.0f), -10.0f, 1e-4f);
    EXPECT_NEAR(Mathf::moveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    EXPECT_NEAR(Mathf::moveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
}

TEST(Mathf, InterpolationAndStepping) {
    struct InvLerp {
        float a, b, v, expected;
    };
    const InvLerp inv[] = {{2, 4, 3, 0.5f}, {2, 4, 5, 1}, {2, 4, 1, 0}, {4, 2, 3, 0.5f}, {4, 2, 3.5f, 0.25f}, {3, 3, 3, 0}};
    for (const auto& c : inv) EXPECT_FLOAT_EQ(Mathf::inverseLerp(c.a, c.b, c.v), c.expected);

    struct Move {
        float current, target, delta, expected;
    };
    // A negative step moves away from the target.
    const Move moves[] = {{0, 10, 3, 3}, {0, -10, 3, -3}, {5, 6, 3, 6}, {0, 10, -1, -1}, {2, 2, 0, 2}};
    for (const auto& c : moves) EXPECT_FLOAT_EQ(Mathf::moveTowards(c.current, c.target, c.delta), c.expected);

    EXPECT_FLOAT_EQ(Mathf::lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::lerp(0, 10, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::lerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::clamp01(-0.1f), 0.0f);
    EXPECT_EQ(Mathf::clamp(7, 0, 5), 5);
    // Mixed types clamp in float, as the game's call sites expect.
    EXPECT_FLOAT_EQ(Mathf::clamp(7.5f, 0, 5), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::clamp(2.5f, 0, 5), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::clamp(0.25, 0.0f, 1.0f), 0.25f);
    // Hermite ease: 3t^2 - 2t^3.
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::smoothStep(0, 10, 2), 10.0f);
}

TEST(Mathf, ApproximatelyAndSign) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1, 1.0000001f, true},  {1, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false},
        {0, 1e-44f, true},      {0, 1e-30f, false},   {-3, -3, true},            {0.1f + 0.2f, 0.3f, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Mathf::approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-2.0f), -1.0f);
}

TEST(Mathf, SmoothDampFollowsTheCriticallyDampedStep) {
    // Expected values: the engine's critically damped step written out in python3 (double precision):
    // omega = 2/T, x = omega dt, e = 1/(1 + x + 0.48x^2 + 0.235x^3), change clamped to maxSpeed T,
    // temp = (v + omega change) dt, v' = (v - omega temp) e, out = target + (change + temp) e.
    float v = 0;
    EXPECT_NEAR(Mathf::smoothDamp(0, 10, v, 0.3f, Mathf::Infinity, 0.02f), 0.0795709f, 1e-5f);
    EXPECT_NEAR(v, 7.7807287f, 1e-4f);

    float x = 0;
    v = 0;
    for (int i = 0; i < 10; ++i) x = Mathf::smoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(x, 3.8382407f, 1e-4f);
    EXPECT_NEAR(v, 23.473369f, 1e-3f);
    // Independent check: the exact spring 10 + (-10 - 10 omega t) exp(-omega t) at t = 0.2 is 3.8494.
    EXPECT_NEAR(x, 3.8494001f, 0.02f);

    v = 0;
    EXPECT_NEAR(Mathf::smoothDamp(0, 100, v, 1, 5, 0.1f), 0.0863170f, 1e-5f);
    EXPECT_NEAR(v, 1.6378943f, 1e-4f);
}

TEST(Mathf, SmoothDampLimitsSpeedNeverOvershootsAndPausesSafely) {
    float x = 0, v = 0;
    for (int i = 0; i < 400; ++i) {
        const float before = x;
        x = Mathf::smoothDamp(x, 100, v, 1, 5, 0.05f);
        EXPECT_LE(x - before, 5 * 0.05f + 1e-4f);
        EXPECT_LE(x, 100.0f);
    }
    // Overshoot guard: arriving fast lands on the target with zero velocity.
    v = 50;
    EXPECT_EQ(Mathf::smoothDamp(9.99f, 10, v, 0.3f, Mathf::Infinity, 0.02f), 10.0f);
    EXPECT_EQ(v, 0.0f);
    v = -50;
    EXPECT_EQ(Mathf::smoothDamp(-9.99f, -10, v, 0.3f, Mathf::Infinity, 0.02f), -10.0f);
    // A paused frame (time scale 0) leaves value and velocity alone, even at the target.
    v = 3;
    EXPECT_EQ(Mathf::smoothDamp(4, 10, v, 0.3f, Mathf::Infinity, 0), 4.0f);
    EXPECT_EQ(v, 3.0f);
    v = 0;
    EXPECT_EQ(Mathf::smoothDamp(10, 10, v, 0.3f, Mathf::Infinity, 0), 10.0f);
    EXPECT_FALSE(std::isnan(v));
    // Angles go the short way round through 360.
    v = 0;
    float a = 350;
    for (int i = 0; i < 200; ++i) a = Mathf::smoothDampAngle(a, 10, v, 0.2f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(Mathf::deltaAngle(a, 10), 0.0f, 1e-2f);
    EXPECT_GT(a, 359.0f);
}

TEST(Mathf, PowersOfTwoAndColourSpace) {
    struct Pow {
        int v, closest, next;
        bool isPow;
    };
    // Ties (3 between 2 and 4, 6 between 4 and 8) go up.
    const Pow pows[] = {{0, 0, 0, false},  {1, 1, 1, true},  {3, 4, 4, false},        {5, 4, 8, false},
                        {6, 8, 8, false},  {7, 8, 8, false}, {1000, 1024, 1024, false}, {1024, 1024, 1024, true},
                        {-8, 0, 0, false}};
    for (const auto& p : pows) {
        EXPECT_EQ(Mathf::closestPowerOfTwo(p.v), p.closest) << p.v;
        EXPECT_EQ(Mathf::nextPowerOfTwo(p.v), p.next) << p.v;
        EXPECT_EQ(Mathf::isPowerOfTwo(p.v), p.isPow) << p.v;
    }
    // sRGB decoding, values from the IEC formula in python3.
    struct Srgb {
        float gamma, linear;
    };
    const Srgb srgb[] = {{0, 0}, {0.04f, 0.0030960f}, {0.5f, 0.2140411f}, {0.9f, 0.7874123f}, {1, 1}};
    for (const auto& s : srgb) {
        EXPECT_NEAR(Mathf::gammaToLinearSpace(s.gamma), s.linear, 1e-6f);
        EXPECT_NEAR(Mathf::linearToGammaSpace(s.linear), s.gamma, 1e-5f);
    }
}

TEST(Mathf, PerlinNoiseIsSmoothBoundedAndDeterministic) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 50; ++j) {
            const float x = i * 0.173f - 17.0f, y = j * 0.291f + 1000.5f;
            const float n = Mathf::perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // Smooth: a tiny step changes the value a little.
            EXPECT_LT(std::fabs(Mathf::perlinNoise(x + 1e-3f, y) - n), 5e-3f);
            EXPECT_EQ(Mathf::perlinNoise(x, y), n);
        }
    // Spreads over most of the range rather than hovering at 0.5.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
    // Lattice points are 0.5; large and non-finite inputs stay defined.
    EXPECT_FLOAT_EQ(Mathf::perlinNoise(3, -7), 0.5f);
    const float big = Mathf::perlinNoise(1e9f, 0.5f);
    EXPECT_TRUE(big >= 0.0f && big <= 1.0f);
    EXPECT_EQ(Mathf::perlinNoise(std::nanf(""), 1), 0.5f);
    // Different rows differ (the two inputs are not mixed into one).
    EXPECT_NE(Mathf::perlinNoise(0.3f, 0.7f), Mathf::perlinNoise(0.7f, 0.3f));
}

TEST(Mathf, CatmullRomPassesThroughInnerPoints) {
    const Vector3 p0{0, 0, 0}, p1{1, 0, 0}, p2{2, 1, 0}, p3{3, 3, 1};
    EXPECT_TRUE(near3(Mathf::catmullRom(p0, p1, p2, p3, 0), p1));
    EXPECT_TRUE(near3(Mathf::catmullRom(p0, p1, p2, p3, 1), p2));
    // 0.5 (2p1 + (p2-p0)t + (2p0-5p1+4p2-p3)t^2 + (3p1-p0-3p2+p3)t^3) at t = 0.5, by hand.
    EXPECT_TRUE(near3(Mathf::catmullRom(p0, p1, p2, p3, 0.5f), {1.5f, 0.375f, -0.0625f}));
}
