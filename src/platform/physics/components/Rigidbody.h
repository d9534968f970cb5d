#pragma once
// The component that makes an object simulated: owns a RigidBody posed from the
// object's Transform, writes the body's pose back after each step and picks up
// Transform changes at the next sync.

#include "platform/core/Component.h"
#include "platform/physics/RigidBody.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace zup {

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    /// Copies the settings (for templates), not the motion.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// The simulated body, created at the object's pose on first use.
    RigidBody& body();

    void awake() override;
    /// An inactive object's body sleeps (its colliders are off) until it is active again.
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;

    struct Settings {
        float mass = 1, drag = 0, angularDrag = 0.05f, maxAngularVelocity = 7;
        bool useGravity = true;
        BodyMotion motion = BodyMotion::Dynamic;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
        CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
        std::optional<Vector3> centerOfMass;
    };

    /// Pushes a Transform changed by game code into the body.
    void syncFromTransform();
    void writeBack(const PhysicsPose& pose);
    /// Shows the pose between the last two steps on the Transform (interpolating bodies only),
    /// unless game code moved the Transform since.
    void showInterpolated(float alpha);

    std::optional<Settings> copied_;
    std::unique_ptr<RigidBody> body_;
    uint64_t syncedVersion_ = 0;
};

}  // namespace zup
