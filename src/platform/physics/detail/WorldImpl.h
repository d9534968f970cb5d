#pragma once
// The world's Bullet side, shared by the physics layer's sources.

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletConvert.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zup {
class Collider;
class Joint;
class RigidBody;
class RaycastWheel;
}  // namespace zup

namespace zup::detail {

/// btCollisionObject user index: what its user pointer is.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

/// Contacts closer than this count as touching.
constexpr btScalar kTouchDistance = 0.01f;

struct WorldImpl;

struct PairFilter : btOverlapFilterCallback {
    WorldImpl* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct TouchingPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    size_t firstContact = 0;
    size_t contactCount = 0;
    Vector3 impulse;  // on a
};

struct RawContact {
    uint64_t key;
    ContactPoint point;
    Vector3 impulse;
};

struct PendingEvent {
    ContactPhase phase;
    bool trigger;
    Collider* a;
    Collider* b;
    RigidBody* bodyA;
    RigidBody* bodyB;
    size_t firstContact;
    size_t contactCount;
    Vector3 impulse;
    Vector3 relativeVelocity;  // b minus a
};

struct WorldImpl {
    explicit WorldImpl(PhysicsWorld& owner);
    ~WorldImpl();

    static uint64_t pairKey(const Collider& a, const Collider& b);
    static Collider* colliderOfShape(const btCollisionShape* shape);
    /// A static collider's own object (null for body parts or colliders out of the world).
    static const btCollisionObject* objectOf(const Collider& collider);
    /// The collider a narrow-phase leaf belongs to.
    static Collider* colliderOfWrapper(const btCollisionObjectWrapper* wrap);
    /// The collider of an object's part (compound child index when partId is -1).
    static Collider* colliderOfPart(const btCollisionObject* object, int partId, int index);
    /// The solid colliders living in an object (one, or a body's parts).
    static void collidersOfObject(const btCollisionObject* object, std::vector<Collider*>& out);

    bool collidersInteract(const Collider& a, const Collider& b) const;
    bool objectsInteract(const btCollisionObject* a, const btCollisionObject* b) const;
    bool acceptsForQuery(const Collider& c, const QueryFilter& filter) const;

    /// Adds or re-adds an object so cached pairs are rebuilt through the filter.
    void addObject(btCollisionObject* object);
    void removeObject(btCollisionObject* object);
    void refreshObject(btCollisionObject* object);
    void refreshAll();

    void forgetCollider(Collider* collider);
    void forgetBody(RigidBody* body);

    void step(float dt);
    void collectContacts();
    void dispatchEvents();
    /// Longest useful ray from origin along direction: past every object in the world.
    float reach(const Vector3& origin, const Vector3& direction) const;

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    Vector3 gravity{0, -9.81f, 0};
    std::array<uint32_t, PhysicsLayers::kLayerCount> layerMasks;
    std::unordered_set<uint64_t> ignoredPairs;
    bool hitTriggers = true;
    std::vector<Collider*> planes;  // static planes in the world: endless bounds, met by rays analytically
    float lastDt = 0.02f;
    bool stepping = false;

    std::function<void()> syncHook;
    PhysicsWorld::CollisionHandler collisionHandler;
    PhysicsWorld::TriggerHandler triggerHandler;
    PhysicsWorld::JointBreakHandler jointBreakHandler;

    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    std::vector<RaycastWheel*> wheels;

    std::unordered_map<uint64_t, TouchingPair> touching;
    std::unordered_map<uint64_t, TouchingPair> touchingNext;
    std::vector<RawContact> rawContacts;     // scratch of collectContacts
    std::vector<ContactPoint> contacts;      // of touchingNext, seen from a
    std::vector<ContactPoint> flipped;       // scratch for the b side
    std::vector<PendingEvent> pending;
    std::vector<std::pair<Joint*, float>> brokenJoints;

    mutable std::vector<RaycastHit> scratchHits;
    mutable std::vector<Collider*> scratchColliders;
    mutable std::vector<Collider*> scratchA;
    mutable std::vector<Collider*> scratchB;
};

}  // namespace zup::detail
