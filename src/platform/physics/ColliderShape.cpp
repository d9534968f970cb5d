/*
 * Describes collider shapes as plain values: a factory tags the kind and fills in the fields that
 * kind uses, leaving the rest at their defaults. No factory checks its arguments, so a negative
 * size or a missing mesh is stored as given and only shows up when problem() is called. problem()
 * tests the centre first, then just the fields that belong to the kind.
 */
#include "platform/physics/ColliderShape.h"

#include <cmath>

namespace zup {

namespace {
bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

ColliderShape ColliderShape::box(const Vector3& size, const Vector3& center) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.size = size;
    s.center = center;
    return s;
}

ColliderShape ColliderShape::sphere(float radius, const Vector3& center) {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderShape ColliderShape::capsule(float radius, float height, CapsuleAxis axis, const Vector3& center) {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

// Shares ownership of the mesh instead of copying its triangles, so several shapes can use one
// MeshData.
ColliderShape ColliderShape::triangleMesh(std::shared_ptr<const MeshData> mesh) {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    s.mesh = std::move(mesh);
    return s;
}

ColliderShape ColliderShape::convexMesh(std::shared_ptr<const MeshData> mesh) {
    ColliderShape s;
    s.kind = ShapeKind::ConvexMesh;
    s.mesh = std::move(mesh);
    return s;
}

ColliderShape ColliderShape::plane(const Vector3& center) {
    ColliderShape s;
    s.kind = ShapeKind::Plane;
    s.center = center;
    return s;
}

std::string ColliderShape::problem() const {
    if (!finite(center)) return "center is not finite";
    switch (kind) {
    case ShapeKind::Box:
        // The finite test must stay beside the sign tests, because NaN < 0 is false. Zero passes,
        // so a flat box of (2, 0, 2) is usable.
        if (!finite(size) || size.x < 0 || size.y < 0 || size.z < 0) return "box size must be finite and not negative";
        return {};
    case ShapeKind::Sphere:
        if (!std::isfinite(radius) || radius < 0) return "sphere radius must be finite and not negative";
        return {};
    case ShapeKind::Capsule:
        if (!std::isfinite(radius) || radius < 0 || !std::isfinite(height) || height < 0)
            return "capsule radius and height must be finite and not negative";
        return {};
    case ShapeKind::Plane:
        return {};
    case ShapeKind::Mesh:
    case ShapeKind::ConvexMesh:
        if (!mesh) return "mesh shape without a mesh";
        return mesh->problem();
    }
    // Reached only when kind holds a value outside the enumerators.
    return "unknown shape kind";
}

}  // namespace zup
