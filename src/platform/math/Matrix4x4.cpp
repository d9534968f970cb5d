/*
 * Builds transform and projection matrices, multiplies and inverts them, and splits a transform
 * back into rotation and scale. trs() and rotate() fill the upper 3x3 so that its columns are the
 * images of the x, y and z axes, and rotation() and lossyScale() read those columns back. Builders
 * that start from a default matrix rely on it being the identity and leave the bottom row
 * untouched. determinant() and inverse() work from the same 2x2 minors.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/math/Mathf.h"

namespace zup {

Matrix4x4 Matrix4x4::trs(const Vector3& pos, const Quaternion& rot, const Vector3& s) {
    const Matrix4x4 r = rotate(rot);
    Matrix4x4 out;
    // Each scale factor multiplies a whole column, which equals rotation * scale; multiplying rows
    // instead would scale after rotating and skew the result for non-uniform scales.
    for (int row = 0; row < 3; ++row) {
        out(row, 0) = r(row, 0) * s.x;
        out(row, 1) = r(row, 1) * s.y;
        out(row, 2) = r(row, 2) * s.z;
    }
    out(0, 3) = pos.x;
    out(1, 3) = pos.y;
    out(2, 3) = pos.z;
    return out;
}

Matrix4x4 Matrix4x4::translate(const Vector3& v) {
    Matrix4x4 out;
    out(0, 3) = v.x;
    out(1, 3) = v.y;
    out(2, 3) = v.z;
    return out;
}

// Needs a unit quaternion, since the diagonal terms assume length 1. A 90 degree turn about y is
// (0, 0.7071, 0, 0.7071): yy and wy are both 1, so m00 = 0, m02 = 1 and m20 = -1, and +z lands on
// +x.
Matrix4x4 Matrix4x4::rotate(const Quaternion& q) {
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 out;
    out(0, 0) = 1 - (yy + zz); out(0, 1) = xy - wz;       out(0, 2) = xz + wy;
    out(1, 0) = xy + wz;       out(1, 1) = 1 - (xx + zz); out(1, 2) = yz - wx;
    out(2, 0) = xz - wy;       out(2, 1) = yz + wx;       out(2, 2) = 1 - (xx + yy);
    return out;
}

Matrix4x4 Matrix4x4::scale(const Vector3& v) {
    Matrix4x4 out;
    out(0, 0) = v.x;
    out(1, 1) = v.y;
    out(2, 2) = v.z;
    return out;
}

Matrix4x4 Matrix4x4::perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float cot = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    // Starts from zero because element (3, 3) must be 0: w then becomes -z, the distance in front
    // of the camera. A point at z = -zNear gets clip z = -zNear and w = zNear, so it divides to
    // -1; one at -zFar divides to +1.
    Matrix4x4 out = zero();
    out(0, 0) = cot / aspect;
    out(1, 1) = cot;
    out(2, 2) = (zFar + zNear) / depth;
    out(2, 3) = 2.0f * zFar * zNear / depth;
    out(3, 2) = -1.0f;
    return out;
}

Matrix4x4 Matrix4x4::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row keeps w at 1, so there is no perspective. With left 0 and right
    // 800, x is scaled by 0.0025 and shifted by -1, taking 800 to 1.
    Matrix4x4 out;
    out(0, 0) = 2.0f / (right - left);
    out(1, 1) = 2.0f / (top - bottom);
    out(2, 2) = -2.0f / (zFar - zNear);
    out(0, 3) = -(right + left) / (right - left);
    out(1, 3) = -(top + bottom) / (top - bottom);
    out(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return out;
}

Matrix4x4 Matrix4x4::lookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return trs(from, Quaternion::lookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 out = zero();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
            out(row, col) = sum;
        }
    return out;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) out(row, col) = (*this)(col, row);
    return out;
}

namespace {

// Cofactor expansion over 2x2 minors of the top and bottom row pairs, in double for stable pivots.
struct Minors {
    // s holds the minors of rows 0 and 1, c those of rows 2 and 3. In both, indices 0 to 5 stand
    // for the column pairs 01, 02, 03, 12, 13 and 23.
    double s[6], c[6];
};

Minors minorsOf(const Matrix4x4& a) {
    auto e = [&](int r, int c) { return static_cast<double>(a(r, c)); };
    Minors m{};
    m.s[0] = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    m.s[1] = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    m.s[2] = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    m.s[3] = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    m.s[4] = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    m.s[5] = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    m.c[5] = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    m.c[4] = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    m.c[3] = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    m.c[2] = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    m.c[1] = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    m.c[0] = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    return m;
}

// Each s[i] is paired with c[5 - i], the minor over the two columns it leaves out; changing the
// index order in minorsOf() breaks this sum and the inverse.
double determinantOf(const Minors& m) {
    return m.s[0] * m.c[5] - m.s[1] * m.c[4] + m.s[2] * m.c[3] + m.s[3] * m.c[2] - m.s[4] * m.c[1] +
           m.s[5] * m.c[0];
}

} // namespace

float Matrix4x4::determinant() const {
    return static_cast<float>(determinantOf(minorsOf(*this)));
}

Matrix4x4 Matrix4x4::inverse() const {
    const Minors mn = minorsOf(*this);
    const double det = determinantOf(mn);
    // Only an exact zero counts as singular, so a nearly flat matrix still inverts, with very
    // large elements. Overflowed or NaN input also ends here.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double inv = 1.0 / det;
    auto e = [&](int r, int c) { return static_cast<double>((*this)(r, c)); };
    const double* s = mn.s;
    const double* c = mn.c;
    // The adjugate, already transposed, times 1 / det. It stays in double until the final copy, so
    // rounding to float happens once per element.
    double out[4][4];
    out[0][0] = (e(1, 1) * c[5] - e(1, 2) * c[4] + e(1, 3) * c[3]) * inv;
    out[0][1] = (-e(0, 1) * c[5] + e(0, 2) * c[4] - e(0, 3) * c[3]) * inv;
    out[0][2] = (e(3, 1) * s[5] - e(3, 2) * s[4] + e(3, 3) * s[3]) * inv;
    out[0][3] = (-e(2, 1) * s[5] + e(2, 2) * s[4] - e(2, 3) * s[3]) * inv;
    out[1][0] = (-e(1, 0) * c[5] + e(1, 2) * c[2] - e(1, 3) * c[1]) * inv;
    out[1][1] = (e(0, 0) * c[5] - e(0, 2) * c[2] + e(0, 3) * c[1]) * inv;
    out[1][2] = (-e(3, 0) * s[5] + e(3, 2) * s[2] - e(3, 3) * s[1]) * inv;
    out[1][3] = (e(2, 0) * s[5] - e(2, 2) * s[2] + e(2, 3) * s[1]) * inv;
    out[2][0] = (e(1, 0) * c[4] - e(1, 1) * c[2] + e(1, 3) * c[0]) * inv;
    out[2][1] = (-e(0, 0) * c[4] + e(0, 1) * c[2] - e(0, 3) * c[0]) * inv;
    out[2][2] = (e(3, 0) * s[4] - e(3, 1) * s[2] + e(3, 3) * s[0]) * inv;
    out[2][3] = (-e(2, 0) * s[4] + e(2, 1) * s[2] - e(2, 3) * s[0]) * inv;
    out[3][0] = (-e(1, 0) * c[3] + e(1, 1) * c[1] - e(1, 2) * c[0]) * inv;
    out[3][1] = (e(0, 0) * c[3] - e(0, 1) * c[1] + e(0, 2) * c[0]) * inv;
    out[3][2] = (-e(3, 0) * s[3] + e(3, 1) * s[1] - e(3, 2) * s[0]) * inv;
    out[3][3] = (e(2, 0) * s[3] - e(2, 1) * s[1] + e(2, 2) * s[0]) * inv;
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(out[row][col]);
    return result;
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
    const Vector4 h = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // Affine matrices give w = 1 and pass through the divide unchanged.
    if (h.w == 0.0f) return h.toVector3();
    return Vector3{h.x, h.y, h.z} / h.w;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 right = getColumn(0).toVector3().normalized();
    Vector3 up = getColumn(1).toVector3().normalized();
    const Vector3 fwd = getColumn(2).toVector3().normalized();
    // A column of zero length gives no axis direction, so no basis can be formed from it.
    if (right.sqrMagnitude() == 0.0f || up.sqrMagnitude() == 0.0f || fwd.sqrMagnitude() == 0.0f)
        return Quaternion::identity();
    // A mirrored matrix has no pure rotation; fold the mirror into x as lossyScale does.
    if (Vector3::dot(Vector3::cross(right, up), fwd) < 0.0f) right = -right;
    return Quaternion::fromBasis(right, up, fwd);
}

// Lengths lose their sign, so the triple product restores one mirror, and it goes to x whichever
// axis was negative: scale (2, -3, 4) reads back as (-2, 3, 4), while (-2, -3, 4) reads as (2, 3,
// 4). rotation() flips the same axis, so the two results must be used together to rebuild the
// matrix with trs().
Vector3 Matrix4x4::lossyScale() const {
    Vector3 s{getColumn(0).toVector3().magnitude(), getColumn(1).toVector3().magnitude(),
              getColumn(2).toVector3().magnitude()};
    const Vector3 c0 = getColumn(0).toVector3(), c1 = getColumn(1).toVector3(), c2 = getColumn(2).toVector3();
    if (Vector3::dot(Vector3::cross(c0, c1), c2) < 0.0f) s.x = -s.x;
    return s;
}

} // namespace zup
