#pragma once
// 4x4 matrix, column-major (m[col * 4 + row]), acting on column vectors:
// (a * b) * v == a * (b * v), so trs() applies scale, then rotation, then translation.

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace zup {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// @name Elements
    ///@{
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr Vector4 getColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 getRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void setColumn(int c, const Vector4& v) { m[c * 4] = v.x; m[c * 4 + 1] = v.y; m[c * 4 + 2] = v.z; m[c * 4 + 3] = v.w; }
    constexpr void setRow(int r, const Vector4& v) { m[r] = v.x; m[4 + r] = v.y; m[8 + r] = v.z; m[12 + r] = v.w; }
    ///@}

    /// @name Building
    ///@{
    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() { return {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}; }
    /// Translation * rotation * scale.
    static Matrix4x4 trs(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
    static Matrix4x4 translate(const Vector3& v);
    static Matrix4x4 rotate(const Quaternion& q);
    static Matrix4x4 scale(const Vector3& v);
    /// OpenGL-style projection to clip space -1..1 in x, y and z. It expects a view
    /// space looking down -z (right-handed), as the world-to-camera matrix of a camera
    /// produces: that matrix negates z so the camera's +z forward maps onto -z.
    static Matrix4x4 perspective(float fovDeg, float aspect, float zNear, float zFar);
    /// Orthographic projection to clip space -1..1, same view-space convention as perspective.
    static Matrix4x4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Placement (object to world) at from whose +z looks at to with +y towards up; not a view matrix.
    static Matrix4x4 lookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    ///@}

    /// @name Algebra
    ///@{
    Matrix4x4 operator*(const Matrix4x4& b) const;
    constexpr Vector4 operator*(const Vector4& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    /// Exact element comparison.
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
    /// Inverse; the zero matrix when singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isIdentity() const { return *this == identity(); }
    ///@}

    /// @name Transforming
    ///@{
    /// Full transform with the perspective divide by w (w == 0 leaves the point undivided).
    Vector3 multiplyPoint(const Vector3& p) const;
    /// Affine transform (rotation, scale, translation), ignoring the bottom row.
    constexpr Vector3 multiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Direction transform (upper 3x3, no translation).
    constexpr Vector3 multiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    ///@}

    /// @name Decomposing a TRS matrix
    ///@{
    /// Rotation part with scale removed; identity when a column is zero.
    Quaternion rotation() const;
    /// Column lengths of the upper 3x3 (x negated when the matrix mirrors).
    Vector3 lossyScale() const;
    ///@}
};

} // namespace zup
