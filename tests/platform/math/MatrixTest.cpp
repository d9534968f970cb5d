/*
 * Checks Matrix4x4 by comparing it with results reached another way: quaternion arithmetic,
 * composed matrices, hand-worked points and reference numbers. Points take in the translation
 * column, while vectors leave it out. View space for the projections looks down -z, whereas lookAt
 * turns an object's +z towards its target.
 */
#include "MathTestSupport.h"

using namespace zup;
using zup::test::near3;
using zup::test::nearMatrix;
using zup::test::sameRotation;

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
        {{-5, 0.5f, 10}, {30, -45, 60}, {1, 3, 0.5f}},
        {{0, -1, 0}, {-80, 200, 10}, {-1, 2, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::euler(c.euler);
        const Matrix4x4 m = Matrix4x4::trs(c.pos, q, c.scale);
        for (const auto& p : points) {
            // Works the answer out without a matrix, so an error in trs cannot cancel itself out.
            const Vector3 expected = q * Vector3::scale(p, c.scale) + c.pos;
            EXPECT_TRUE(near3(m.multiplyPoint3x4(p), expected, 1e-4f));
            // The bottom row of a TRS matrix is 0, 0, 0, 1, so dividing by w changes nothing and
            // both point functions agree.
            EXPECT_TRUE(near3(m.multiplyPoint(p), expected, 1e-4f));
            EXPECT_TRUE(near3(m.multiplyVector(p), q * Vector3::scale(p, c.scale), 1e-4f));
        }
        // Same as composing the three pieces.
        EXPECT_TRUE(nearMatrix(m, Matrix4x4::translate(c.pos) * Matrix4x4::rotate(q) * Matrix4x4::scale(c.scale)));
    }
}

TEST(Matrix4x4, InverseRoundTripsAndSingularGivesZero) {
    // The negative scale mirrors space, and the perspective matrix has a bottom row other than 0,
    // 0, 0, 1, so an inverse that only handles rigid or affine matrices would fail.
    const Matrix4x4 mats[] = {
        Matrix4x4::identity(),
        Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 0.5f, 4}),
        Matrix4x4::trs({-7, 0, 2}, Quaternion::euler(-100, 45, 170), {-1, 1, 3}),
        Matrix4x4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
    };
    for (const auto& m : mats) {
        EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
    }
    // The inverse of a TRS undoes it point by point.
    const Matrix4x4 trs = mats[2];
    const Vector3 p{3, -1, 8};
    EXPECT_TRUE(near3(trs.inverse().multiplyPoint3x4(trs.multiplyPoint3x4(p)), p, 1e-4f));
    // Scaling y by 0 flattens space and cannot be undone; the inverse is then the zero matrix, not
    // infinities.
    Matrix4x4 singular = Matrix4x4::scale({1, 0, 1});
    EXPECT_TRUE(singular.inverse() == Matrix4x4::zero());
    EXPECT_EQ(singular.determinant(), 0.0f);
}

TEST(Matrix4x4, DeterminantAndTransposeOfAGeneralMatrix) {
    // Rows of a general matrix; determinant 118 by Laplace expansion in python3.
    const float rows[4][4] = {{2, -1, 0, 3}, {1, 3, 2, -2}, {0, 1, 4, 1}, {-1, 2, 1, 2}};
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r) m.setRow(r, {rows[r][0], rows[r][1], rows[r][2], rows[r][3]});
    EXPECT_FLOAT_EQ(m.determinant(), 118.0f);
    EXPECT_FLOAT_EQ(m.transpose().determinant(), 118.0f);
    // The row index comes first. Storage position is column * 4 + row, here 3 * 4 + 1 = 13.
    EXPECT_EQ(m(1, 3), -2.0f);
    EXPECT_EQ(m.transpose()(3, 1), -2.0f);
    // Column-major storage: element (row 1, col 3) lives at m[13].
    EXPECT_EQ(m.m[13], -2.0f);
    EXPECT_TRUE(m.getColumn(3).exactlyEquals(Vector4{3, -2, 1, 2}));
    EXPECT_TRUE(m.getRow(0).exactlyEquals(Vector4{2, -1, 0, 3}));
    EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(m.isIdentity());
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
    struct Case {
        Vector3 euler, scale;
    };
    const Case cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{30, 60, -20}, {2, 3, 4}}, {{-70, 10, 100}, {-2, 1, 0.5f}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::euler(c.euler);
        const Matrix4x4 m = Matrix4x4::trs({4, 5, 6}, q, c.scale);
        // Column lengths alone would give 2 for the scale of -2. The sign shows in the mirrored
        // determinant, and the expected result assigns it to x.
        EXPECT_TRUE(near3(m.lossyScale(), c.scale, 1e-4f));
        EXPECT_TRUE(sameRotation(m.rotation(), q, 1e-5f));
    }
    // A zero matrix has no axes to read a rotation from, so identity is returned.
    EXPECT_TRUE(sameRotation(Matrix4x4::zero().rotation(), Quaternion::identity()));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToClipEnds) {
    // View space looks down -z; near maps to -1, far to +1, the frustum edge to x = 1.
    const float fov = 60, aspect = 16.0f / 9.0f, zn = 0.3f, zf = 1000;
    const Matrix4x4 p = Matrix4x4::perspective(fov, aspect, zn, zf);
    // The -1 at row 3, column 2 makes w equal to -z, and multiplyPoint divides by it. At the near
    // plane w is 0.3.
    EXPECT_NEAR(p.multiplyPoint({0, 0, -zn}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -zf}).z, 1.0f, 1e-3f);
    // At distance 10 the view reaches 10 * tan(30 degrees), about 5.77, above the centre; that
    // height and its width must both land on 1.
    const float halfHeight = 10 * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    EXPECT_NEAR(p.multiplyPoint({halfHeight * aspect, halfHeight, -10}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({halfHeight * aspect, halfHeight, -10}).y, 1.0f, 1e-5f);
    // Values of the OpenGL formula from python3: 1/tan(30 deg)/(16/9), -(f+n)/(f-n), -2fn/(f-n).
    EXPECT_NEAR(p(0, 0), 0.9742786f, 1e-6f);
    EXPECT_NEAR(p(2, 2), -1.0006002f, 1e-6f);
    EXPECT_NEAR(p(2, 3), -0.6001800f, 1e-6f);
    EXPECT_EQ(p(3, 2), -1.0f);

    const Matrix4x4 o = Matrix4x4::ortho(-4, 4, -2, 2, 1, 11);
    // This is the upper right corner of the box on the near plane, and the next check takes the
    // opposite corner on the far plane.
    EXPECT_TRUE(near3(o.multiplyPoint({4, 2, -1}), {1, 1, -1}));
    EXPECT_TRUE(near3(o.multiplyPoint({-4, -2, -11}), {-1, -1, 1}));
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from{1, 2, 3}, to{4, 2, -1};
    const Matrix4x4 m = Matrix4x4::lookAt(from, to, Vector3::up());
    EXPECT_TRUE(near3(m.multiplyPoint3x4(Vector3::zero()), from));
    // The offset is (3, 0, -4) with length 5, so forward becomes (0.6, 0, -0.8). It is level,
    // which is why the up axis must stay almost vertical below.
    EXPECT_TRUE(near3(m.multiplyVector(Vector3::forward()), (to - from).normalized()));
    EXPECT_GT(m.multiplyVector(Vector3::up()).y, 0.99f);
}

TEST(Matrix4x4, VectorProductAndColumnsAgree) {
    Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {1, 1, 1});
    // The yaw turns (0, 0, 1) into (1, 0, 0), and w = 1 lets the translation add (1, 2, 3), giving
    // (2, 2, 3).
    const Vector4 v = m * Vector4{0, 0, 1, 1};
    EXPECT_TRUE(near3(v.toVector3(), {2, 2, 3}));
    EXPECT_FLOAT_EQ(v.w, 1.0f);
    // Column 3 holds the translation, so replacing it moves the image of the origin.
    m.setColumn(3, {9, 8, 7, 1});
    EXPECT_TRUE(near3(m.multiplyPoint3x4(Vector3::zero()), {9, 8, 7}));
}
