#pragma once
// A mesh collider: the triangles as they are (static and kinematic objects), or
// their convex hull. Hits on a non-convex one report triangle and texture coordinate.

#include "platform/physics/components/ColliderComponent.h"

#include <memory>

namespace zup {

class MeshCollider final : public ColliderComponent {
public:
    const std::shared_ptr<const MeshData>& sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<const MeshData> mesh) { mesh_ = std::move(mesh); shapeChanged(); }
    bool convex() const { return convex_; }
    void setConvex(bool convex) { convex_ = convex; shapeChanged(); }

protected:
    ColliderShape makeShape() const override {
        return convex_ ? ColliderShape::convexMesh(mesh_) : ColliderShape::triangleMesh(mesh_);
    }
    bool hasShapeData() const override { return mesh_ != nullptr; }

private:
    std::shared_ptr<const MeshData> mesh_;
    bool convex_ = false;
};

}  // namespace zup
