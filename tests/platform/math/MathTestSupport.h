/*
 * Returns a gtest AssertionResult from each comparison, so a failed EXPECT_TRUE prints the
 * operands involved. Tolerances are absolute, so larger values may need a wider one.
 */
#pragma once
// Shared matchers for the maths tests.

#include "platform/math/Math.h"

#include <gtest/gtest.h>

namespace zup::test {

inline ::testing::AssertionResult near3(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

/// Same rotation: q and -q are equal.
inline ::testing::AssertionResult sameRotation(const Quaternion& a, const Quaternion& b, float tol = 1e-5f) {
    // For unit quaternions this is the cosine of half the angle between them. The cosine is flat
    // near 1, so the default tolerance admits about half a degree.
    const float d = std::fabs(Quaternion::dot(a, b));
    if (d >= 1.0f - tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| " << d;
}

inline ::testing::AssertionResult nearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tol = 1e-5f) {
    // Stops at the first difference. The index is column-major: element 13 is row 1, column 3.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

} // namespace zup::test
