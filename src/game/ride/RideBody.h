#pragma once
// The bike's rigid body as a component, in the scene's physics world. It
// builds its body and colliders from settings kept across template copies
// (so a template never simulates) and writes the body's pose back into the
// object's transform after each step.
#include <memory>
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsTypes.h"
#include <vector>

namespace zup {

class Collider;
class PhysicsWorld;
class RigidBody;

/// The physics world bikes ride in: the scene's world.
class RidePhysics {
public:
    static PhysicsWorld& world();
    /// After FrameLoop::reset: a fresh world for the next use.
    static void reset();
    /// A box of scenery (ground, ramps) as a scene object with a box collider; returns the
    /// collider, or null for an unusable shape.
    static Collider* addStatic(const ColliderShape& shape, const PhysicsPose& pose, int layer = 0);
};

class RideBody : public Behaviour {
public:
    /// What the template sets; the body is built from it when the object wakes.
    struct Settings {
        float mass = 150;
        float drag = 0;
        float angularDrag = 0.05f;
        bool useGravity = true;
        BodyMotion motion = BodyMotion::Dynamic;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
    };
    Settings settings;

    RideBody();
    RideBody(const RideBody& other);
    ~RideBody() override;

    /// Adds a collider at a local pose; built with the body.
    void addCollider(const ColliderShape& shape, const PhysicsPose& local = {});
    /// The simulated body, built on first use at the object's pose.
    RigidBody& body();
    const RigidBody* bodyIfBuilt() const { return body_.get(); }
    /// True when a collider belongs to this body.
    bool owns(const Collider* collider) const;
    /// The body's own colliders (empty until it is built).
    const std::vector<std::unique_ptr<Collider>>& colliders() const { return colliders_; }

    /// @name Body state, shortcuts to the rigid body
    ///@{
    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);
    bool isKinematic() const;
    void setKinematic(bool kinematic);
    void setUseGravity(bool use);
    /// Adds an acceleration (mass-independent) for the next step.
    void addAcceleration(const Vector3& a);
    Vector3 position() const;
    /// Teleports the body and its object at once; ray casts see it there at once.
    void setPose(const Vector3& position, const Quaternion& rotation);
    ///@}

    /// Switches the body's shapes on or off (a hidden, crashed bike hits nothing).
    void setCollidersEnabled(bool enabled);
    bool collidersEnabled() const { return collidersOn_; }
    /// Box around the shapes in the object's own space; empty without shapes.
    Bounds localBounds() const;
    float mass() const;

    /// Copies the object's transform into the body when code moved the object.
    void pushTransform();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct ShapeDef {
        ColliderShape shape;
        PhysicsPose local;
    };
    void build();
    void writeBack();
    std::vector<ShapeDef> shapes_;
    std::unique_ptr<RigidBody> body_;
    std::vector<std::unique_ptr<Collider>> colliders_;
    PhysicsPose lastWritten_;
    bool collidersOn_ = true;
};

}  // namespace zup
