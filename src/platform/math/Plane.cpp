/*
 * Builds a plane through three points and finds where a ray meets it.
 */
#include "platform/math/Plane.h"

#include "platform/math/Mathf.h"

namespace zup {

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::cross(b - a, c - a).normalized()), distance(-Vector3::dot(normal, a)) {}

bool Plane::raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::dot(ray.direction, normal);
    const float toPlane = -Vector3::dot(ray.origin, normal) - distance;
    if (Mathf::approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // An origin exactly on the plane gives 0 and so counts as a miss, like a parallel ray.
    return enter > 0.0f;
}

} // namespace zup
