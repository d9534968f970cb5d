/*
 * Converts vectors, quaternions and poses to and from Bullet's types, and combines poses in our
 * own types. The pose overloads build on the vector and quaternion ones, so component order is
 * settled in one place. Results coming back are cast to float because btScalar is double in a
 * double-precision Bullet build.
 */
#pragma once
// Conversions between our math types and Bullet's (private to the physics layer).

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <LinearMath/btTransform.h>

namespace zup::detail {

inline btVector3 toBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 fromBt(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion fromBt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform toBt(const PhysicsPose& p) { return btTransform(toBt(p.rotation), toBt(p.position)); }
inline PhysicsPose fromBt(const btTransform& t) { return {fromBt(t.getOrigin()), fromBt(t.getRotation())}; }

/// a then b: b expressed in a's frame.
inline PhysicsPose compose(const PhysicsPose& a, const PhysicsPose& b) {
    return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}
inline PhysicsPose inverse(const PhysicsPose& p) {
    const Quaternion inv = Quaternion::inverse(p.rotation);
    // Undoing x = R * y + t gives y = inv(R) * x + inv(R) * -t, so the negated position must be
    // rotated too. Without rotation, position (3, 0, 0) inverts to (-3, 0, 0).
    return {inv * -p.position, inv};
}

}  // namespace zup::detail
