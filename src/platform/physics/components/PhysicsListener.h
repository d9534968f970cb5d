#pragma once
// Contact, trigger and joint-break calls for game components. A component that
// wants them also derives from PhysicsListener; the calls reach every listener on
// the collider's object and on its rigidbody's object (disabled ones too).

#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"

#include <span>

namespace zup {

class ColliderComponent;
class Component;
class GameObject;
class Rigidbody;

/// One side of a contact pair, in component terms.
struct CollisionInfo {
    /// The collider of the object receiving the call.
    ColliderComponent* thisCollider = nullptr;
    /// The other side; its component may be null for colliders made outside components.
    ColliderComponent* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    /// Impulse applied to this side during the step.
    Vector3 impulse;
    /// The other body's velocity minus this one's, before the step.
    Vector3 relativeVelocity;
    /// Valid only during the call; empty on exit.
    std::span<const ContactPoint> contacts;
};

class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void onCollisionEnter(const CollisionInfo& collision) {}
    virtual void onCollisionStay(const CollisionInfo& collision) {}
    virtual void onCollisionExit(const CollisionInfo& collision) {}
    virtual void onTriggerEnter(ColliderComponent& other) {}
    virtual void onTriggerStay(ColliderComponent& other) {}
    virtual void onTriggerExit(ColliderComponent& other) {}
    /// A body whose colliders belong to another component (a vehicle body) entered this trigger.
    virtual void onTriggerEnterBody(Component& owner) {}
    /// A joint on this object broke under breakForce; the joint component is destroyed after.
    virtual void onJointBreak(float breakForce) {}
};

}  // namespace zup
