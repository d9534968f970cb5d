#pragma once
// One query hit.

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

class Collider;
class RigidBody;

struct RaycastHit {
    Vector3 point;
    /// Surface normal at the hit, facing the query.
    Vector3 normal;
    /// From the query's origin along its direction.
    float distance = 0;
    Collider* collider = nullptr;
    /// The collider's body, or null for a static collider.
    RigidBody* body = nullptr;
    /// Triangle of a mesh collider; -1 on other shapes.
    int triangleIndex = -1;
    /// Barycentric weights of the triangle's three corners (mesh colliders).
    Vector3 barycentricCoordinate;
    /// Interpolated first texture coordinate (non-convex mesh colliders carrying one; zero otherwise).
    Vector2 textureCoord;
};

}  // namespace zup
