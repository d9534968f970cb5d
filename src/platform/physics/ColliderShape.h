#pragma once
// What a collider is shaped like, in its own local frame (before scale).

#include "platform/math/Vector3.h"
#include "platform/physics/MeshData.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <string>

namespace zup {

enum class ShapeKind { Box, Sphere, Capsule, Mesh, ConvexMesh, Plane };

struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    /// Offset of the shape from the collider's origin.
    Vector3 center;
    /// Box: full size.
    Vector3 size{1, 1, 1};
    /// Sphere and capsule.
    float radius = 0.5f;
    /// Capsule: whole length including both caps.
    float height = 2.0f;
    CapsuleAxis axis = CapsuleAxis::Y;
    /// Mesh and convex mesh.
    std::shared_ptr<const MeshData> mesh;

    static ColliderShape box(const Vector3& size, const Vector3& center = {});
    static ColliderShape sphere(float radius, const Vector3& center = {});
    static ColliderShape capsule(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y,
                                 const Vector3& center = {});
    /// A static, non-convex triangle mesh (only on static or kinematic colliders).
    static ColliderShape triangleMesh(std::shared_ptr<const MeshData> mesh);
    /// The convex hull of the mesh's vertices.
    static ColliderShape convexMesh(std::shared_ptr<const MeshData> mesh);
    /// Endless flat ground through the centre, facing the collider's up (static colliders only).
    static ColliderShape plane(const Vector3& center = {});

    /// Empty when usable; otherwise what is wrong with it.
    std::string problem() const;
};

}  // namespace zup
