/*
 * Pins the arithmetic and the edge-case rules of the 2D, 3D and 4D vectors. Results that involve
 * rounding are compared with a tolerance, while exactlyEquals marks the places where a value must
 * come back untouched or as a true zero. The motion tests feed each result and its velocity into
 * the next step, as a per-frame caller would, and the scalar Mathf::smoothDamp serves as the
 * reference for the vector forms.
 */
#include "MathTestSupport.h"

using namespace zup;
using zup::test::near3;

TEST(Vector3, EqualityIsApproximateAndNormalizeHasAFloor) {
    // A difference of 5e-6 counts as equal and 2e-5 does not, so == can hold between vectors that
    // exactlyEquals tells apart.
    EXPECT_TRUE((Vector3{1, 2, 3} == Vector3{1, 2, 3.000005f}));
    EXPECT_FALSE((Vector3{1, 2, 3} == Vector3{1, 2, 3.00002f}));
    EXPECT_FALSE((Vector3{1, 2, 3}.exactlyEquals(Vector3{1, 2, 3.000005f})));
    EXPECT_TRUE((Vector3{1, 2, 3} != Vector3{1, 2, 4}));
    EXPECT_TRUE(near3(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}));
    // Below 1e-5 long the engine gives zero rather than a blown-up direction.
    EXPECT_TRUE((Vector3{5e-6f, 0, 0}.normalized().exactlyEquals(Vector3::zero())));
    EXPECT_TRUE(near3(Vector3{2e-5f, 0, 0}.normalized(), {1, 0, 0}));
    Vector3 v{0, 0, -7};
    v.normalize();
    EXPECT_TRUE(near3(v, Vector3::back()));
    Vector3 w{1, 2, 3};
    // Indexing must return a reference into the vector, since the write has to show up in y.
    w[1] = 5;
    EXPECT_EQ(w[1], 5.0f);
    EXPECT_EQ(w.y, 5.0f);
    EXPECT_TRUE(near3(Vector3::cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_TRUE(near3(2.0f * Vector3{1, 2, 3} - Vector3{1, 1, 1} / 1.0f, {1, 3, 5}));
}

TEST(Vector3, AnglesProjectionsAndReflection) {
    struct Angle {
        Vector3 a, b;
        float expected;
    };
    // acos of the normalised dot, in degrees (python3 math.degrees(math.acos(...))).
    const Angle angles[] = {{{1, 0, 0}, {0, 1, 0}, 90},      {{1, 0, 0}, {1, 1, 0}, 45},
                            {{1, 2, 3}, {-2, 1, 0.5f}, 79.9234629f}, {{1, 0, 0}, {-3, 0, 0}, 180},
                            {{0, 0, 0}, {1, 0, 0}, 0},       {{1e-9f, 0, 0}, {1e-9f, 1e-9f, 0}, 0}};
    // The last row spans 45 degrees geometrically, yet vectors this short are treated like zero
    // ones and give 0.
    for (const auto& c : angles) EXPECT_NEAR(Vector3::angle(c.a, c.b), c.expected, 1e-3f);
    // Signed about +y: +z to +x is a clockwise turn seen from above, positive in a left-handed frame.
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f, 1e-4f);

    // The axis need not be unit length: dot is 8, divided by the squared length 4 gives 2, times
    // {0, 2, 0} is {0, 4, 0}.
    EXPECT_TRUE(near3(Vector3::project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(near3(Vector3::projectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // With a zero axis there is no direction to project on, so nothing is projected and
    // projectOnPlane returns its input unchanged.
    EXPECT_TRUE(Vector3::project({3, 4, 5}, Vector3::zero()).exactlyEquals(Vector3::zero()));
    EXPECT_TRUE(Vector3::projectOnPlane({3, 4, 5}, Vector3::zero()).exactlyEquals({3, 4, 5}));
    EXPECT_TRUE(near3(Vector3::reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    EXPECT_TRUE(near3(Vector3::clampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    // A length exactly at the limit is returned bit for bit, without a rescale that could round
    // it.
    EXPECT_TRUE(Vector3::clampMagnitude({3, 4, 0}, 5).exactlyEquals({3, 4, 0}));
    EXPECT_TRUE(near3(Vector3::scale({1, 2, 3}, {2, -1, 0}), {2, -2, 0}));
    EXPECT_TRUE(near3(Vector3::min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
    EXPECT_TRUE(near3(Vector3::max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
    EXPECT_NEAR(Vector3::distance({1, 1, 1}, {4, 5, 1}), 5.0f, 1e-6f);
}

TEST(Vector3, MotionHelpers) {
    EXPECT_TRUE(near3(Vector3::lerp({0, 0, 0}, {10, 20, 30}, 1.5f), {10, 20, 30}));
    EXPECT_TRUE(near3(Vector3::lerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), {15, 30, 45}));
    EXPECT_TRUE(near3(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
    // The distance is 5, so a step of 5 lands on the target exactly, letting callers test for
    // arrival.
    EXPECT_TRUE(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, 5).exactlyEquals({3, 4, 0}));
    // A negative step moves away from the target.
    EXPECT_TRUE(near3(Vector3::moveTowards({0, 0, 0}, {3, 4, 0}, -1), {-0.6f, -0.8f, 0}));

    // Slerp turns the direction and blends the length: 45 degrees and length 1.5 halfway.
    EXPECT_TRUE(near3(Vector3::slerp({1, 0, 0}, {0, 0, 2}, 0.5f), {1.0606602f, 0, 1.0606602f}));
    EXPECT_TRUE(near3(Vector3::slerp({1, 0, 0}, {0, 0, 2}, 2), {0, 0, 2}));
    // Unclamped, t = 2 doubles the 90 degree turn to 180.
    EXPECT_TRUE(near3(Vector3::slerpUnclamped({1, 0, 0}, {0, 0, 1}, 2), {-1, 0, 0}));
    // Opposite directions define no unique turning plane, so only the length and the right angle
    // to the start are checked, not which perpendicular is chosen.
    const Vector3 opposite = Vector3::slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(opposite.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(opposite.x, 0.0f, 1e-5f);

    // The two limits work separately: the angle, in radians, stops at 45 degrees of the 90, and
    // the length grows by at most 1, from 1 to 2.
    EXPECT_TRUE(near3(Vector3::rotateTowards({1, 0, 0}, {0, 0, 3}, Mathf::PI / 4, 1),
                      Vector3{0.7071068f, 0, 0.7071068f} * 2.0f));
    // Limits larger than needed must stop at the target, not pass it.
    EXPECT_TRUE(near3(Vector3::rotateTowards({1, 0, 0}, {0, 0, 3}, 10, 10), {0, 0, 3}));
}

TEST(Vector3, SmoothDampConvergesWithoutOvershootAndHonoursMaxSpeed) {
    Vector3 v;
    Vector3 x;
    const Vector3 target{10, -5, 2};
    // 300 steps of 0.02 cover 6 time units. The target is about 11.4 away, at least 2.8 units at
    // speed 4, which leaves room to settle.
    for (int i = 0; i < 300; ++i) {
        const Vector3 before = x;
        // v carries the velocity between calls and must be the same variable throughout the
        // motion.
        x = Vector3::smoothDamp(x, target, v, 0.3f, 4, 0.02f);
        EXPECT_LE((x - before).magnitude(), 4 * 0.02f + 1e-4f);
        // Along the line to the target, never past it.
        EXPECT_LE(Vector3::dot(x - target, target), 1e-4f);
    }
    EXPECT_TRUE(near3(x, target, 1e-3f));
    // Matches the scalar form on each axis when there is no speed limit.
    Vector3 vv;
    float vs = 0;
    const Vector3 r = Vector3::smoothDamp({0, 0, 0}, {10, 0, 0}, vv, 0.3f, Mathf::Infinity, 0.02f);
    EXPECT_NEAR(r.x, Mathf::smoothDamp(0, 10, vs, 0.3f, Mathf::Infinity, 0.02f), 1e-6f);
    EXPECT_NEAR(vv.x, vs, 1e-5f);
    vv = {1, 2, 3};
    // A zero time step, as in a paused game, must leave both position and velocity alone; a
    // velocity computed by dividing by the step would break here.
    const Vector3 paused = Vector3::smoothDamp({1, 1, 1}, {1, 1, 1}, vv, 0.3f, Mathf::Infinity, 0);
    EXPECT_TRUE(paused.exactlyEquals(Vector3{1, 1, 1}));
    EXPECT_TRUE(vv.exactlyEquals({1, 2, 3}));
}

TEST(Vector2And4, ConversionsAndHelpers) {
    EXPECT_TRUE((Vector2{1, 2}.toVector3().exactlyEquals({1, 2, 0})));
    EXPECT_TRUE(Vector2::fromXY({1, 2, 3}).exactlyEquals({1, 2}));
    // A quarter turn from +x towards +y, the same sense that signedAngle counts as positive below.
    EXPECT_TRUE(Vector2::perpendicular({1, 0}).exactlyEquals({0, 1}));
    EXPECT_NEAR(Vector2::signedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::signedAngle({1, 0}, {0, -1}), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
    EXPECT_TRUE((Vector2{3, 4}.normalized() == Vector2{0.6f, 0.8f}));
    EXPECT_TRUE((Vector2::moveTowards({0, 0}, {3, 4}, 2.5f) == Vector2{1.5f, 2}));
    EXPECT_TRUE((Vector2::clampMagnitude({3, 4}, 1) == Vector2{0.6f, 0.8f}));
    Vector2 v2;
    // Movement is on y alone, so that axis must equal the scalar result.
    const Vector2 r2 = Vector2::smoothDamp({0, 0}, {0, 10}, v2, 0.3f, Mathf::Infinity, 0.02f);
    float vs = 0;
    EXPECT_NEAR(r2.y, Mathf::smoothDamp(0, 10, vs, 0.3f, Mathf::Infinity, 0.02f), 1e-6f);

    const Vector4 a{1, 2, 3, 4};
    EXPECT_EQ(Vector4::dot(a, a), 30.0f);
    EXPECT_TRUE(Vector4::fromVector3({1, 2, 3}, 1).exactlyEquals({1, 2, 3, 1}));
    EXPECT_TRUE(a.toVector3().exactlyEquals({1, 2, 3}));
    // t is clamped to 1, so 2 still ends at a.
    EXPECT_TRUE((Vector4::lerp(Vector4::zero(), a, 2) == a));
    EXPECT_TRUE((Vector4::moveTowards(Vector4::zero(), {0, 0, 0, 10}, 4) == Vector4{0, 0, 0, 4}));
    EXPECT_NEAR(a.normalized().magnitude(), 1.0f, 1e-6f);
}
