#pragma once
// A box collider: centre and full size in the object's frame.

#include "platform/physics/components/ColliderComponent.h"

namespace zup {

class BoxCollider final : public ColliderComponent {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center) { center_ = center; shapeChanged(); }
    Vector3 size() const { return size_; }
    void setSize(const Vector3& size) { size_ = size; shapeChanged(); }

protected:
    ColliderShape makeShape() const override { return ColliderShape::box(size_, center_); }

private:
    Vector3 center_;
    Vector3 size_{1, 1, 1};
};

}  // namespace zup
