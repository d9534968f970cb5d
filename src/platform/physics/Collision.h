#pragma once
// What contact and trigger events carry. Each event is delivered once for each
// collider of the pair, seen from that collider ("this") toward the other.

#include "platform/math/Vector3.h"
#include "platform/physics/PhysicsTypes.h"

#include <span>

namespace zup {

class Collider;
class RigidBody;

struct ContactPoint {
    Vector3 point;
    /// Points from the other collider toward this one.
    Vector3 normal;
    /// Negative while penetrating.
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    ContactPhase phase = ContactPhase::Enter;
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    RigidBody* body = nullptr;
    RigidBody* otherBody = nullptr;
    /// Total impulse the step applied to this collider's side (empty on exit).
    Vector3 impulse;
    /// The other body's velocity minus this body's, before the step.
    Vector3 relativeVelocity;
    /// Empty on exit; valid only during the callback.
    std::span<const ContactPoint> contacts;
};

struct TriggerContact {
    ContactPhase phase = ContactPhase::Enter;
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace zup
