#pragma once
// A capsule collider: centre, radius, whole height and the axis it runs along
// (0 = x, 1 = y, 2 = z) in the object's frame.

#include "platform/physics/components/ColliderComponent.h"

namespace zup {

class CapsuleCollider final : public ColliderComponent {
public:
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& center) { center_ = center; shapeChanged(); }
    float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; shapeChanged(); }
    float height() const { return height_; }
    void setHeight(float height) { height_ = height; shapeChanged(); }
    /// 0, 1 or 2; other values are ignored.
    int direction() const { return static_cast<int>(axis_); }
    void setDirection(int axis) {
        if (axis < 0 || axis > 2) return;
        axis_ = static_cast<CapsuleAxis>(axis);
        shapeChanged();
    }

protected:
    ColliderShape makeShape() const override { return ColliderShape::capsule(radius_, height_, axis_, center_); }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleAxis axis_ = CapsuleAxis::Y;
};

}  // namespace zup
