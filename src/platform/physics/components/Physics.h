#pragma once
// The scene-level face of physics: one world for the loaded scenes, stepped in
// the frame loop's physics step, with the query calls game code makes. Hits and
// contacts name low-level colliders; ColliderComponent::of finds their component.

#include "platform/physics/PhysicsWorld.h"

#include <optional>
#include <span>

namespace zup {

class ColliderComponent;
class JointComponent;
class Rigidbody;
class WheelCollider;

class Physics {
public:
    /// The world, made and hooked into the frame loop on first use.
    static PhysicsWorld& world();
    /// After FrameLoop::reset: forgets the frame-loop hook so the next use adds it again, and
    /// drops the world for a fresh one when nothing lives in it any more.
    static void reset();

    /// @name World settings
    ///@{
    static void setGravity(const Vector3& gravity) { world().setGravity(gravity); }
    static Vector3 gravity() { return world().gravity(); }
    static void setQueriesHitTriggers(bool hit) { world().setQueriesHitTriggers(hit); }
    /// Pushes Transform changes made since the last step into physics now.
    static void syncTransforms();
    static void ignoreCollision(ColliderComponent& a, ColliderComponent& b, bool ignore = true);
    static void ignoreLayerCollision(int a, int b, bool ignore = true) { world().setLayerCollision(a, b, !ignore); }
    static bool getIgnoreLayerCollision(int a, int b) { return !world().layersCollide(a, b); }
    ///@}

    /// @name Queries (they see Transform changes after the next step or syncTransforms)
    ///@{
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                                             uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest first into out; returns the count.
    static int raycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance = PhysicsWorld::kInfinity,
                          uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> linecast(const Vector3& start, const Vector3& end,
                                              uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> sphereCast(const Ray& ray, float radius,
                                                float maxDistance = PhysicsWorld::kInfinity,
                                                uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int sphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> out,
                             float maxDistance = PhysicsWorld::kInfinity,
                             uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                                 const Vector3& direction,
                                                 float maxDistance = PhysicsWorld::kInfinity,
                                                 uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int overlapSphere(const Vector3& center, float radius, std::span<Collider*> out,
                             uint32_t layerMask = PhysicsLayers::kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int overlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> out,
                          const Quaternion& rotation = Quaternion::identity(),
                          uint32_t layerMask = PhysicsLayers::kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int overlapCapsule(const Vector3& point0, const Vector3& point1, float radius, std::span<Collider*> out,
                              uint32_t layerMask = PhysicsLayers::kAllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    ///@}

    /// @name Bookkeeping of the components (called by them)
    ///@{
    static void track(Rigidbody* body);
    static void untrack(Rigidbody* body);
    static void track(ColliderComponent* collider);
    static void untrack(ColliderComponent* collider);
    static void track(WheelCollider* wheel);
    static void untrack(WheelCollider* wheel);
    ///@}

private:
    static void step();
    static void keepDynamicChildrenInPlace();
    static void interpolate();
    static void routeCollision(const Collision& c);
    static void routeToOwner(const Collision& c);
    static void routeTrigger(const TriggerContact& t);
    static void routeJointBreak(Joint& joint, float force);
};

}  // namespace zup
