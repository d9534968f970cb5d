/*
 * Checks curve evaluation against hand-worked values and a separately written Bezier form, then
 * the ready-made curves, key editing and tangent helpers. Keys are written as time, value, in
 * tangent, out tangent. Editing relies on keys staying sorted with unique times, which the
 * returned indices reflect.
 */
#include "MathTestSupport.h"

#include <cmath>

using namespace zup;

namespace {
// Independent form of one cubic Hermite segment: the equivalent Bezier curve with control values
// v0, v0 + m0 dt / 3, v1 - m1 dt / 3, v1, evaluated by de Casteljau.
float bezierSegment(const Keyframe& a, const Keyframe& b, float t) {
    // s runs from 0 at a to 1 at b, so the two keys must differ in time.
    const float dt = b.time - a.time, s = (t - a.time) / dt;
    float p[4] = {a.value, a.value + a.outTangent * dt / 3, b.value - b.inTangent * dt / 3, b.value};
    // Each pass leaves one point fewer, from four down to one. Going upward in place works because
    // p[i + 1] still holds the previous pass's value when p[i] is computed.
    for (int level = 3; level > 0; --level)
        for (int i = 0; i < level; ++i) p[i] = p[i] + (p[i + 1] - p[i]) * s;
    return p[0];
}
} // namespace

TEST(AnimationCurve, HermiteBetweenKeysAndHeldEnds) {
    // A curve of flat keys: (0, 0) (0.3, 1) (0.75, 0).
    const AnimationCurve flat({{0, 0, 0, 0}, {0.3f, 1, 0, 0}, {0.75f, 0, 0, 0}});
    EXPECT_NEAR(flat.evaluate(0.15f), 0.5f, 1e-6f);
    EXPECT_NEAR(flat.evaluate(0.075f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3 at s = 0.25
    EXPECT_EQ(flat.evaluate(-1), 0.0f);
    EXPECT_EQ(flat.evaluate(0.3f), 1.0f);
    EXPECT_EQ(flat.evaluate(5), 0.0f);

    // Uneven gaps and differing in and out tangents make a swapped tangent or a missing dt factor
    // visible.
    const std::vector<Keyframe> keys = {{0, 1, 0, 2}, {1, 3, -1, 0.5f}, {2.5f, -2, 4, -3}, {4, 0, 1, 1}};
    const AnimationCurve curve(keys);
    for (size_t k = 0; k + 1 < keys.size(); ++k)
        for (float s : {0.1f, 0.37f, 0.5f, 0.9f}) {
            const float t = keys[k].time + s * (keys[k + 1].time - keys[k].time);
            EXPECT_NEAR(curve.evaluate(t), bezierSegment(keys[k], keys[k + 1], t), 1e-5f) << t;
        }
    EXPECT_EQ(curve.evaluate(-3), 1.0f);
    EXPECT_EQ(curve.evaluate(10), 0.0f);
    // No keys evaluates to 0, and a single key holds its value at any time.
    EXPECT_EQ(AnimationCurve().evaluate(1), 0.0f);
    EXPECT_EQ(AnimationCurve({{2, 7, 0, 0}}).evaluate(-5), 7.0f);
    // An infinite tangent makes a step.
    const AnimationCurve step({{0, 1, 0, Mathf::Infinity}, {1, 5, 0, 0}});
    // The left value holds right up to the next key, whose own value applies at its exact time.
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1), 5.0f);
    EXPECT_EQ(flat.evaluate(std::nanf("")), 0.0f);
}

TEST(AnimationCurve, ReadyMadeCurves) {
    const AnimationCurve line = AnimationCurve::linear(1, 10, 3, 20);
    // The slope is (20 - 10) / (3 - 1) = 5 per unit of time.
    for (float t : {1.0f, 1.5f, 2.0f, 2.9f}) EXPECT_NEAR(line.evaluate(t), 10 + (t - 1) * 5, 1e-5f);
    EXPECT_EQ(line.evaluate(0), 10.0f);
    EXPECT_EQ(AnimationCurve::constant(0, 1, 4).evaluate(0.5f), 4.0f);
    const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 2, 10);
    EXPECT_NEAR(ease.evaluate(1), 5.0f, 1e-5f);
    EXPECT_NEAR(ease.evaluate(0.5f), 10 * 0.15625f, 1e-5f);
    // Both ends fall on time 1, and times are unique, so one key remains.
    EXPECT_EQ(AnimationCurve::linear(1, 2, 1, 3).length(), 1);
}

TEST(AnimationCurve, KeyEditingKeepsOrder) {
    AnimationCurve c;
    EXPECT_EQ(c.addKey(1, 10), 0);
    // The index is the sorted position: time 0 goes in front of time 1.
    EXPECT_EQ(c.addKey(0, 0), 0);
    EXPECT_EQ(c.addKey(2, 20), 2);
    EXPECT_EQ(c.addKey(1, 99), -1);  // time taken
    EXPECT_EQ(c.keys()[1].value, 10.0f);
    // Times 0, 1, 2 become 1, 2, 3, so the moved key ends up last, at index 2.
    EXPECT_EQ(c.moveKey(0, {3, 30, 0, 0}), 2);
    EXPECT_EQ(c.keys()[0].time, 1.0f);
    EXPECT_EQ(c.moveKey(0, {2, 0, 0, 0}), -1);  // onto another key: unchanged
    EXPECT_EQ(c.length(), 3);
    EXPECT_EQ(c.moveKey(7, {5, 0, 0, 0}), -1);
    EXPECT_TRUE(c.removeKey(1));
    EXPECT_FALSE(c.removeKey(5));
    EXPECT_EQ(c.length(), 2);
    // Unsorted keys with a duplicate time are sorted, the first of the pair kept.
    const AnimationCurve sorted({{2, 1, 0, 0}, {0, 5, 0, 0}, {2, 9, 0, 0}});
    ASSERT_EQ(sorted.length(), 2);
    EXPECT_EQ(sorted.keys()[1].value, 1.0f);
}

TEST(AnimationCurve, Tangents) {
    AnimationCurve c({{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 3, 0, 0}});
    // Slopes: 2 to the left, 0.5 to the right.
    ASSERT_TRUE(c.smoothTangents(1, 0));
    // Weight 0 averages the two slopes: (2 + 0.5) / 2 = 1.25. Weight -1 takes the left slope alone
    // and 1 the right.
    EXPECT_FLOAT_EQ(c.keys()[1].inTangent, 1.25f);
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 1.25f);
    c.smoothTangents(1, -1);
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 2.0f);
    c.smoothTangents(1, 1);
    EXPECT_FLOAT_EQ(c.keys()[1].outTangent, 0.5f);
    c.smoothTangents(0, 0);
    // An end key has one neighbour, so that single slope, 2, is used.
    EXPECT_FLOAT_EQ(c.keys()[0].outTangent, 2.0f);
    EXPECT_TRUE(c.flatTangents(1));
    EXPECT_EQ(c.keys()[1].inTangent, 0.0f);
    EXPECT_FALSE(c.flatTangents(-1));
    EXPECT_FALSE(c.smoothTangents(3, 0));
}
