/*
 * Checks Quaternion against reference rotations computed outside the library, then by round trips
 * through Euler angles, axis and angle, and look directions. Angles are in degrees. Most
 * comparisons accept q and -q alike, or compare rotated vectors, because both signs describe one
 * turn. The special cases are those without a unique answer: gimbal lock, parallel or zero
 * vectors, opposite directions and a zero axis.
 */
#include "MathTestSupport.h"

#include "platform/log/Log.h"

using namespace zup;
using zup::test::near3;
using zup::test::sameRotation;

namespace {

// Holds two expectations for one input: q tests the conversion, and rotated123 also tests applying
// the quaternion to a vector. In the first row a pitch of 90 keeps x and turns y = 2, z = 3 into
// -3, 2.
struct EulerCase {
    float x, y, z;
    Quaternion q;
    Vector3 rotated123; // the rotation applied to (1, 2, 3)
};

// Reference: python3 builds R = Ry(y) * Rx(x) * Rz(z) from explicit rotation matrices
// (Ry = [[c,0,s],[0,1,0],[-s,0,c]], Rx = [[1,0,0],[0,c,-s],[0,s,c]], Rz = [[c,-s,0],[s,c,0],[0,0,1]]),
// converts it to a quaternion with w >= 0 and multiplies R by (1, 2, 3).
const EulerCase kEulerCases[] = {
    {90, 0, 0, {0.7071068f, 0.0000000f, 0.0000000f, 0.7071068f}, {1.000000f, -3.000000f, 2.000000f}},
    {0, 90, 0, {0.0000000f, 0.7071068f, 0.0000000f, 0.7071068f}, {3.000000f, 2.000000f, -1.000000f}},
    {0, 0, 90, {0.0000000f, 0.0000000f, 0.7071068f, 0.7071068f}, {-2.000000f, 1.000000f, 3.000000f}},
    {30, 45, 60, {0.3919038f, 0.2005621f, 0.3604234f, 0.8223632f}, {1.625665f, 0.116025f, 3.368048f}},
    {-20, 170, 5, {0.0276732f, 0.9807867f, 0.1765667f, 0.0782044f}, {-0.443376f, 2.980194f, -2.218527f}},
    {10, -100, 250, {0.6572523f, -0.3918220f, -0.4862422f, 0.4219757f}, {-2.898825f, -2.120009f, 1.049940f}},
    {45, 45, 45, {0.4619398f, 0.1913417f, 0.1913417f, 0.8446232f}, {2.060660f, -0.621320f, 3.060660f}},
    {89, 10, -30, {0.6583609f, 0.2407640f, -0.2429071f, 0.6705146f}, {2.060679f, -2.978041f, 0.940678f}},
};

} // namespace

TEST(Quaternion, EulerMatchesRotationMatrixProducts) {
    for (const auto& c : kEulerCases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.x << ", " << c.y << ", " << c.z);
        const Quaternion q = Quaternion::euler(c.x, c.y, c.z);
        EXPECT_TRUE(sameRotation(q, c.q));
        // The three components differ in size, so a swapped axis or a wrong sign cannot go
        // unnoticed.
        EXPECT_TRUE(near3(q * Vector3{1, 2, 3}, c.rotated123, 2e-5f));
        // The order is z, then x, then y.
        const Quaternion composed = Quaternion::euler(0, c.y, 0) * Quaternion::euler(c.x, 0, 0) *
                                    Quaternion::euler(0, 0, c.z);
        // In a product the right factor acts first, so the z turn stands last.
        EXPECT_TRUE(sameRotation(q, composed));
    }
}

TEST(Quaternion, EulerAxesFollowLeftHandedConventions) {
    // Yaw right turns forward to +x, pitch down turns forward to -y, roll turns +x to +y.
    EXPECT_TRUE(near3(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(near3(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(near3(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(near3(Quaternion::identity() * Vector3{1, 2, 3}, Vector3{1, 2, 3}));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Angles wrap into one turn: -10 reads as 350, and 725 - 2 * 360 as 5. The pitches all lie
    // within 90 degrees of level, so the same triple comes back rather than an equivalent one.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 370, 725}, {10, 10, 5}},
        {{-89, 180, 90}, {271, 180, 90}},
        {{45, 200, 300}, {45, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.in.x << ", " << c.in.y << ", " << c.in.z);
        const Vector3 e = Quaternion::euler(c.in).eulerAngles();
        EXPECT_TRUE(near3(e, c.out, 2e-3f));
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The limit is strict: a tiny negative angle plus 360 can round to exactly 360 in
            // float, and that has to read as 0.
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Quaternion, EulerRoundTripsIncludingPitchBeyond90AndGimbalLock) {
    // Readback may pick the other Euler triple (pitch 100 reads as 80 with yaw and roll flipped),
    // but rebuilding from it must turn every axis the same way.
    auto sameTurn = [](const Quaternion& a, const Quaternion& b, float tol) {
        // Comparing the three turned axes is much stricter than sameRotation, whose default lets
        // about half a degree through. For unit vectors a small tolerance here is roughly an angle
        // in radians.
        return near3(a * Vector3::forward(), b * Vector3::forward(), tol) && near3(a * Vector3::up(), b * Vector3::up(), tol) &&
               near3(a * Vector3::right(), b * Vector3::right(), tol);
    };
    // Includes the locked pitches -90, 90 and 270, as well as pitches past vertical, where the
    // readback may be a different triple.
    for (float x : {-135.0f, -90.0f, -45.0f, 0.0f, 30.0f, 90.0f, 100.0f, 179.0f, 270.0f})
        for (float y : {-170.0f, 0.0f, 60.0f, 181.0f})
            for (float z : {-60.0f, 0.0f, 15.0f, 270.0f}) {
                const Quaternion q = Quaternion::euler(x, y, z);
                EXPECT_TRUE(sameTurn(q, Quaternion::euler(q.eulerAngles()), 2e-5f)) << x << ", " << y << ", " << z;
            }
    // Close to the lock the error stays below a tenth of a degree (1.7e-3 rad).
    for (float x : {89.9f, 89.97f, 90.01f, 90.05f, -89.96f, 269.98f})
        for (float z : {-100.0f, 15.0f}) {
            const Quaternion q = Quaternion::euler(x, 37, z);
            // A tenth of a degree is 0.1 * pi / 180, about 1.745e-3 radians, just above the
            // tolerance.
            EXPECT_TRUE(sameTurn(q, Quaternion::euler(q.eulerAngles()), 1.7e-3f)) << x << ", " << z;
        }
    // At pitch +-90 the roll folds into yaw.
    const Vector3 e = Quaternion::euler(90, 30, 20).eulerAngles();
    // Yaw and roll now turn about the same line, so only their difference counts: 30 - 20 = 10 is
    // read as yaw, with roll 0.
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_NEAR(e.y, 10.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

TEST(Quaternion, LookRotationForwardAndUp) {
    // The directions at and next to -z need about half a turn when up is +y. There w is close to
    // 0, and a conversion that divides by w would lose its accuracy.
    const Vector3 forwards[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {-1, -2, 0.5f}, {0.001f, 0, -1}};
    const Vector3 ups[] = {Vector3::up(), {0.2f, 1, -0.3f}, {1, 0, 0}};
    for (const auto& f : forwards)
        for (const auto& u : ups) {
            // A hint parallel to forward, such as (1, 0, 0) for both, defines no plane, so the
            // checks on up below would mean nothing.
            if (Vector3::cross(u, f).sqrMagnitude() < 1e-6f) continue;
            SCOPED_TRACE(::testing::Message() << "forward " << f.x << ", " << f.y << ", " << f.z);
            const Quaternion q = Quaternion::lookRotation(f, u);
            // Forward need not have unit length: (3, 4, 5) works as its normalized direction.
            EXPECT_TRUE(near3(q * Vector3::forward(), f.normalized()));
            const Vector3 up = q * Vector3::up();
            // Up stays in the plane of forward and the hint, on the hint's side.
            EXPECT_NEAR(Vector3::dot(up, Vector3::cross(f, u).normalized()), 0.0f, 1e-5f);
            // The zero dot product above also holds for an upside-down result; this check rules
            // that out.
            EXPECT_GT(Vector3::dot(up, u), 0.0f);
            // Unless w is 0, it survives normalizing unchanged only if the quaternion already has
            // unit length.
            EXPECT_NEAR(q.normalized().w, q.w, 1e-6f);
        }
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation({1, 0, 0}), Quaternion::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation({0, 0, -1}), Quaternion::euler(0, 180, 0)));
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    Log::setConsoleEnabled(false);
    // The capture has to exist before the call that logs. A zero forward returns identity and
    // leaves a line tagged [Math].
    LogCapture capture;
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(capture.contains("[Math]"));
    // Up parallel to forward: still faces forward.
    for (const Vector3& f : {Vector3::up(), Vector3::down(), Vector3{0, 5, 0}}) {
        const Quaternion q = Quaternion::lookRotation(f, Vector3::up());
        // Only forward is checked, because a parallel hint says nothing about the roll.
        EXPECT_TRUE(near3(q * Vector3::forward(), f.normalized()));
    }
}

TEST(Quaternion, FromToRotationTurnsFromOntoTo) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite vectors have a zero cross product and many possible half turns, so an axis has to
    // be picked. Rows such as (0, 1, 0) to (0, -3, 0) show that lengths do not matter.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, -3, 0}}, {{1, 2, 3}, {-2, 0.5f, 4}}, {{2, 0, 0}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_TRUE(near3(q * c.from.normalized(), c.to.normalized())) << c.to.x << c.to.y << c.to.z;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    }
    // The turn is the shortest one: its angle is the angle between the vectors.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::fromToRotation({1, 0, 0}, {1, 1, 0})), 45.0f,
                1e-3f);
    // A zero vector has no direction to turn from, so the result is identity.
    EXPECT_TRUE(sameRotation(Quaternion::fromToRotation(Vector3::zero(), {1, 0, 0}), Quaternion::identity()));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    struct Case {
        float deg;
        Vector3 axis;
    };
    // The axis may have any nonzero length, and its sign is kept: 5 about (0, 0, -2) reads back as
    // 5 about (0, 0, -1). Likewise 270 stays 270 instead of becoming 90 about the opposite axis.
    const Case cases[] = {{90, {0, 1, 0}}, {30, {1, 1, 0}}, {179, {-1, 2, 3}}, {270, {0, 0, 1}}, {5, {0, 0, -2}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::angleAxis(c.deg, c.axis);
        float deg = 0;
        Vector3 axis;
        q.toAngleAxis(deg, axis);
        EXPECT_NEAR(deg, c.deg, 1e-3f);
        EXPECT_TRUE(near3(axis, c.axis.normalized(), 1e-4f));
    }
    // Rotating +z by 90 about +y gives +x (left-handed yaw).
    EXPECT_TRUE(near3(Quaternion::angleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    // Starting at -1 proves that the call writes the 0. Identity has no axis of its own, so +x is
    // reported.
    float deg = -1;
    Vector3 axis;
    Quaternion::identity().toAngleAxis(deg, axis);
    EXPECT_EQ(deg, 0.0f);
    EXPECT_TRUE(near3(axis, Vector3::right()));
    // A zero axis gives identity whatever the angle.
    EXPECT_TRUE(sameRotation(Quaternion::angleAxis(40, Vector3::zero()), Quaternion::identity()));
}

TEST(Quaternion, AlgebraInverseAngleAndEquality) {
    const Quaternion a = Quaternion::euler(20, 130, -40);
    const Quaternion b = Quaternion::euler(-5, 10, 70);
    EXPECT_TRUE(sameRotation(a * Quaternion::inverse(a), Quaternion::identity()));
    EXPECT_TRUE(near3(Quaternion::inverse(a) * (a * Vector3{1, -2, 5}), Vector3{1, -2, 5}));
    // (a * b) v == a (b v).
    EXPECT_TRUE(near3((a * b) * Vector3{0.5f, 3, -1}, a * (b * Vector3{0.5f, 3, -1})));
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90.0f, 1e-3f);
    // From 10 to 350 the short way is 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 10, 0), Quaternion::euler(0, 350, 0)), 20.0f, 1e-3f);
    // Must be exactly 0. A float dot product of 0.99999994 put through 2 * acos would give about
    // 0.04 degrees.
    EXPECT_EQ(Quaternion::angle(a, a), 0.0f);
    // q and -q are the same rotation.
    EXPECT_TRUE(a == (Quaternion{-a.x, -a.y, -a.z, -a.w}));
    EXPECT_FALSE(a == b);
    // A zero quaternion cannot be scaled to unit length, so identity takes its place.
    EXPECT_TRUE(sameRotation(Quaternion::normalize({0, 0, 0, 0}), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(Quaternion::normalize({0, 2, 0, 0}), Quaternion{0, 1, 0, 0}));
}

TEST(Quaternion, SlerpAndLerpClampedAndUnclamped) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::euler(0, 90, 0);
    struct Case {
        float t, expectedYaw;
    };
    // The clamped forms hold t within 0 to 1, so 1.5 stops at 90 degrees and -1 stays at 0.
    const Case clamped[] = {{0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {1.5f, 90}, {-1, 0}};
    for (const auto& c : clamped) {
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, c.t), Quaternion::euler(0, c.expectedYaw, 0))) << c.t;
        // lerp blends components and normalizes, so its speed is uneven: at t = 0.25 the yaw is
        // about 21.6 instead of 22.5. The wider tolerance allows for that.
        EXPECT_TRUE(sameRotation(Quaternion::lerp(a, b, c.t), Quaternion::euler(0, c.expectedYaw, 0), 2e-3f)) << c.t;
    }
    // Without clamping, 1.5 * 90 continues to 135, and -0.5 goes back to -45.
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 1.5f), Quaternion::euler(0, 135, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, -0.5f), Quaternion::euler(0, -45, 0)));
    // Shorter arc: from yaw 170 to yaw -170 passes 180, not 0.
    const Quaternion mid = Quaternion::slerp(Quaternion::euler(0, 170, 0), Quaternion::euler(0, -170, 0), 0.5f);
    EXPECT_TRUE(sameRotation(mid, Quaternion::euler(0, 180, 0)));
    // Same rotation as b, but its dot product with a is negative. Without flipping one sign, the
    // halfway point would lie on the long arc, at yaw -135 instead of 45.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0)));
    // Nearly equal rotations do not blow up.
    const Quaternion tiny = Quaternion::euler(0, 0.001f, 0);
    // The cosine of such a small angle is exactly 1 in float, so plain slerp would divide by a
    // sine of 0.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, tiny, 0.5f), Quaternion::euler(0, 0.0005f, 0)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheDelta) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::euler(0, 90, 0);
    // 30 of the 90 degrees are covered, a third of the way.
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 30), Quaternion::euler(0, 30, 0)));
    // A step larger than the remaining angle stops at the target.
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 500), to));
    // The remaining angle is 0 here, so a fraction computed as step over angle would be 5 / 0.
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(to, to, 5), to));
}
