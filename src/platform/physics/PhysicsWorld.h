#pragma once
// The physics scene: bodies, colliders, joints and wheels stepped together, a
// 32x32 layer collision matrix, queries, and contact events after each step.
// Everything runs on the caller's thread.

#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RaycastHit.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace zup {

class Collider;
class Joint;
namespace detail { struct WorldImpl; }

/// What every query takes besides its shape.
struct QueryFilter {
    uint32_t layerMask = PhysicsLayers::kDefaultRaycastLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
};

inline constexpr QueryFilter kAllLayersFilter{PhysicsLayers::kAllLayers, QueryTriggerInteraction::UseGlobal};

class PhysicsWorld {
public:
    using CollisionHandler = std::function<void(const Collision&)>;
    using TriggerHandler = std::function<void(const TriggerContact&)>;
    /// Receives a joint that broke in the last step and the force it carried.
    using JointBreakHandler = std::function<void(Joint&, float force)>;

    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    /// Bodies, colliders, joints and wheels must be destroyed before their world.
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// @name Stepping
    ///@{
    /// One fixed step of dt seconds: transforms sync, forces, wheels, simulation, pose
    /// write-back, then events. A dt not above 0 or not finite is logged and does nothing.
    void step(float dt);
    /// Gravity for bodies that use it; (0, -9.81, 0) by default.
    void setGravity(const Vector3& gravity);
    Vector3 gravity() const;
    /// Runs the transform sync hook now (also run at the start of every step).
    void syncTransforms();
    /// Called to push changed object transforms into physics.
    void setTransformSyncHook(std::function<void()> hook);
    ///@}

    /// @name Filtering
    ///@{
    /// Whether layers a and b collide (all pairs collide by default). Out-of-range layers are logged.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;
    /// The layers that collide with layer.
    uint32_t layerCollisionMask(int layer) const;
    /// Stops (or restores) collisions between two colliders.
    void setCollisionIgnored(Collider& a, Collider& b, bool ignored);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;
    /// What UseGlobal means in queries; true by default.
    void setQueriesHitTriggers(bool hit);
    bool queriesHitTriggers() const;
    ///@}

    /// @name Ray and shape casts
    ///@{
    /// Nearest hit along the ray within maxDistance, or nothing.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                      const QueryFilter& filter = {}) const;
    /// Hits along the ray, one per collider, nearest first, into out; returns how many were
    /// written. With more hits than room, the nearest ones are kept.
    int raycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> out,
                   const QueryFilter& filter = {}) const;
    /// Nearest hit on the segment from start to end.
    std::optional<RaycastHit> linecast(const Vector3& start, const Vector3& end, const QueryFilter& filter = {}) const;
    /// A sphere swept along the ray; colliders it starts inside are not reported.
    std::optional<RaycastHit> sphereCast(const Ray& ray, float radius, float maxDistance = kInfinity,
                                         const QueryFilter& filter = {}) const;
    int sphereCastAll(const Ray& ray, float radius, float maxDistance, std::span<RaycastHit> out,
                      const QueryFilter& filter = {}) const;
    /// A capsule with cap centres point1 and point2 swept along direction.
    std::optional<RaycastHit> capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                          const Vector3& direction, float maxDistance = kInfinity,
                                          const QueryFilter& filter = {}) const;
    int capsuleCastAll(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                       float maxDistance, std::span<RaycastHit> out, const QueryFilter& filter = {}) const;
    ///@}

    /// @name Overlaps (each collider once, into out; return how many were written; all layers by default)
    ///@{
    int overlapSphere(const Vector3& center, float radius, std::span<Collider*> out,
                      const QueryFilter& filter = kAllLayersFilter) const;
    int overlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                   std::span<Collider*> out, const QueryFilter& filter = kAllLayersFilter) const;
    int overlapCapsule(const Vector3& point0, const Vector3& point1, float radius, std::span<Collider*> out,
                       const QueryFilter& filter = kAllLayersFilter) const;
    ///@}

    /// @name Events (delivered after each step, once per collider of a pair)
    ///@{
    void setCollisionHandler(CollisionHandler handler);
    void setTriggerHandler(TriggerHandler handler);
    void setJointBreakHandler(JointBreakHandler handler);
    ///@}

    /// True when no body, collider, joint or wheel lives in the world.
    bool isEmpty() const;

    detail::WorldImpl& impl() const { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace zup
