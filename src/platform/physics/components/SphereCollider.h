#pragma once
// A sphere collider: centre and radius in the object's frame.

#include "platform/physics/components/ColliderComponent.h"

namespace zup {

class SphereCollider final : public ColliderComponent {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center) { center_ = center; shapeChanged(); }
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; shapeChanged(); }

protected:
    ColliderShape makeShape() const override { return ColliderShape::sphere(radius_, center_); }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace zup
