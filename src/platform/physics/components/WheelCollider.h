#pragma once
// The wheel component: a RaycastWheel on the nearest Rigidbody above, mounted where
// this object sits relative to that body.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/RaycastWheel.h"
#include "platform/physics/components/RelativePoseStamp.h"

#include <cstdint>
#include <memory>

namespace zup {

class Rigidbody;

class WheelCollider final : public Component {
public:
    WheelCollider() = default;
    /// Copies the wheel's settings, not its spin or contact.
    WheelCollider(const WheelCollider& other);
    ~WheelCollider() override;

    /// The wheel, made on first use; null without a Rigidbody on this object or above.
    RaycastWheel* wheel();

    /// @name Shortcuts to the wheel (no effect without one)
    ///@{
    void setMotorTorque(float torque);
    void setBrakeTorque(float torque);
    void setSteerAngle(float degrees);
    float rpm();
    bool isGrounded();
    /// Wheel centre and rotation; this object's pose without a wheel.
    PhysicsPose worldPose();
    ///@}

    void awake() override;

private:
    friend class Physics;

    struct Settings {
        float radius, suspensionDistance, spring, damper, targetPosition, mass, dampingRate;
        WheelFrictionCurve forward, sideways;
    };
    void sync();

    std::unique_ptr<Settings> copied_;
    std::unique_ptr<RaycastWheel> wheel_;
    Ref<Rigidbody> body_;
    RelativePoseStamp mount_;
};

}  // namespace zup
