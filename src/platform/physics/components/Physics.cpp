/*
 * Keeps one shared physics world and the lists of components that take part in it, and drives both
 * from the frame loop. In the physics step the world pulls in changed Transforms and simulates,
 * then simulated bodies dragged along by a parent are put back; after the update, interpolated
 * poses go onto the Transforms. Contacts, triggers and joint breaks come back from the world as
 * low-level objects and are turned into listener calls on components. Queries and steps reach the
 * world through world(), which creates it and its hooks on demand.
 */
#include "platform/physics/components/Physics.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/JointComponent.h"
#include "platform/physics/components/PhysicsListener.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/WheelCollider.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zup {

namespace {

// State shared by all of Physics. The vectors hold plain pointers that they do not own, and the
// loops below walk them directly, so nothing called from such a loop may track or untrack.
struct Registry {
    std::unique_ptr<PhysicsWorld> world;
    // A negative id means no hook is registered. Both ids are set and cleared together, so world()
    // tests only this one.
    int hookId = -1;
    int interpolationHookId = -1;
    std::vector<Rigidbody*> bodies;
    std::vector<ColliderComponent*> colliders;
    std::vector<WheelCollider*> wheels;
};

// Created on first use. The initializer of the second static runs its lambda once, so the reset
// callback is registered a single time however often this is called.
Registry& registry() {
    static Registry r;
    static const bool hooked = [] {
        FrameLoop::resetDone().add([] { Physics::reset(); });
        return true;
    }();
    (void)hooked;
    return r;
}

/// The listeners on the collider's object and, when elsewhere, on its rigidbody's object.
/// A copy of the list is called, since a listener may add or remove components.
template <typename Fn>
void forEachListener(ColliderComponent& collider, Fn&& fn) {
    const std::vector<PhysicsListener*>& found = collider.listeners();
    if (found.empty()) return;
    constexpr size_t kInline = 8;
    // Up to 8 pointers are copied to the stack, which needs no heap allocation; with 9 or more the
    // vector copy below takes over.
    if (found.size() <= kInline) {
        PhysicsListener* copy[kInline];
        const size_t n = found.size();
        std::copy(found.begin(), found.end(), copy);
        for (size_t i = 0; i < n; ++i) fn(*copy[i]);
        return;
    }
    const std::vector<PhysicsListener*> copy = found;
    for (PhysicsListener* l : copy) fn(*l);
}

}  // namespace

PhysicsWorld& Physics::world() {
    Registry& r = registry();
    if (!r.world) {
        r.world = std::make_unique<PhysicsWorld>();
        // The callbacks belong to the world object, so a world made after a reset gets them again
        // here.
        r.world->setTransformSyncHook([] { syncTransforms(); });
        r.world->setCollisionHandler(routeCollision);
        r.world->setTriggerHandler(routeTrigger);
        r.world->setJointBreakHandler(routeJointBreak);
    }
    // Checked apart from the world, since reset can keep the world and still clear the ids; the
    // next call then adds just the hooks.
    if (r.hookId < 0) {
        r.hookId = FrameLoop::addHook(FrameHook::PhysicsStep, step);
        r.interpolationHookId = FrameLoop::addHook(FrameHook::AfterUpdate, interpolate);
    }
    return *r.world;
}

// The ids are dropped without removing the hooks, so this is right only after the frame loop has
// cleared its own; otherwise the next world() call would register a second step.
void Physics::reset() {
    Registry& r = registry();
    r.hookId = -1;
    r.interpolationHookId = -1;
    // A fresh world (default gravity, layers and ignores) once nothing lives in the old one.
    if (r.world && r.world->isEmpty()) r.world.reset();
    else if (r.world) Log::warning("[Physics] reset kept the world: objects still live in it");
}

void Physics::step() {
    world().step(Time::fixedDeltaTime());
    keepDynamicChildrenInPlace();
}

// A body counts as dragged when its Transform's world version no longer matches the one stamped at
// its last write or sync. Putting it back stamps the new version, so the next sync does not push
// the dragged pose into physics.
void Physics::keepDynamicChildrenInPlace() {
    // A body writing its pose back moves the Transforms below it; a simulated body among them
    // (a ragdoll bone under a riding bike) keeps the pose its own simulation gave it. Shallow
    // ones first, since putting one back moves those below it again.
    auto depth = [](const Rigidbody* b) {
        // A root has depth 0, its child 1, a grandchild 2.
        int d = 0;
        for (const Transform* t = b->transform().parent(); t; t = t->parent()) ++d;
        return d;
    };
    // The second pass catches bodies that were in place at the first look but were moved by a
    // write-back of the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::pair<int, Rigidbody*>> dragged;
        for (Rigidbody* b : registry().bodies) {
            // Kinematic bodies keep the motion of their parent: the version mismatch stays, and
            // the next sync pushes the new pose into them. A body without a parent has nothing
            // above it to drag it.
            if (!b->body_ || b->body_->isKinematic() || !b->transform().parent()) continue;
            if (b->transform().worldVersion() == b->syncedVersion_) continue;
            dragged.emplace_back(depth(b), b);
        }
        if (dragged.empty()) return;
        std::stable_sort(dragged.begin(), dragged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : dragged) entry.second->writeBack(entry.second->body_->pose());
    }
}

void Physics::interpolate() {
    // How far this frame's time has run past the last physics step, as a share of a step.
    const float step = Time::fixedDeltaTime();
    // With a step of 0.02, a time of 1.015 and the last step at 1.0, alpha is 0.75. A step of zero
    // or less cannot be divided by and gives 1.
    const float alpha = step > 0 ? (Time::time() - Time::fixedTime()) / step : 1.0f;
    for (Rigidbody* b : registry().bodies) b->showInterpolated(alpha);
}

// Bodies come first, so their poses are current by the time colliders and wheels sync. An
// unchanged body costs one version comparison.
void Physics::syncTransforms() {
    Registry& r = registry();
    for (Rigidbody* b : r.bodies) b->syncFromTransform();
    for (ColliderComponent* c : r.colliders) c->sync();
    for (WheelCollider* w : r.wheels) w->sync();
}

// Does nothing unless both low-level colliders exist, and the request is not kept for later, so
// call it once both are made.
void Physics::ignoreCollision(ColliderComponent& a, ColliderComponent& b, bool ignore) {
    Collider* ca = a.collider();
    Collider* cb = b.collider();
    if (ca && cb) world().setCollisionIgnored(*ca, *cb, ignore);
}

namespace {
QueryFilter filterOf(uint32_t mask, QueryTriggerInteraction triggers) { return {mask, triggers}; }
}  // namespace

// The queries from here on only forward to the world, so the first one made can also create the
// world and its hooks.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return world().raycast(ray, maxDistance, filterOf(layerMask, triggers));
}

// The output span moves behind the distance in the world's call. The same holds for sphereCastAll,
// while overlapBox passes the rotation ahead of the span.
int Physics::raycastAll(const Ray& ray, std::span<RaycastHit> out, float maxDistance, uint32_t layerMask,
                        QueryTriggerInteraction triggers) {
    return world().raycastAll(ray, maxDistance, out, filterOf(layerMask, triggers));
}

std::optional<RaycastHit> Physics::linecast(const Vector3& start, const Vector3& end, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return world().linecast(start, end, filterOf(layerMask, triggers));
}

std::optional<RaycastHit> Physics::sphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return world().sphereCast(ray, radius, maxDistance, filterOf(layerMask, triggers));
}

int Physics::sphereCastAll(const Ray& ray, float radius, std::span<RaycastHit> out, float maxDistance,
                           uint32_t layerMask, QueryTriggerInteraction triggers) {
    return world().sphereCastAll(ray, radius, maxDistance, out, filterOf(layerMask, triggers));
}

std::optional<RaycastHit> Physics::capsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                                               const Vector3& direction, float maxDistance, uint32_t layerMask,
                                               QueryTriggerInteraction triggers) {
    return world().capsuleCast(point1, point2, radius, direction, maxDistance, filterOf(layerMask, triggers));
}

int Physics::overlapSphere(const Vector3& center, float radius, std::span<Collider*> out, uint32_t layerMask,
                           QueryTriggerInteraction triggers) {
    return world().overlapSphere(center, radius, out, filterOf(layerMask, triggers));
}

int Physics::overlapBox(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> out,
                        const Quaternion& rotation, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return world().overlapBox(center, halfExtents, rotation, out, filterOf(layerMask, triggers));
}

int Physics::overlapCapsule(const Vector3& point0, const Vector3& point1, float radius, std::span<Collider*> out,
                            uint32_t layerMask, QueryTriggerInteraction triggers) {
    return world().overlapCapsule(point0, point1, radius, out, filterOf(layerMask, triggers));
}

// Rigidbody::body() calls this once the simulated body exists. The list keeps that order, which is
// also the order of syncing and interpolation.
void Physics::track(Rigidbody* body) { registry().bodies.push_back(body); }
// Removes all equal entries and does nothing when the pointer is absent. A destroyed component
// must not stay listed, since the next sync would call through it.
void Physics::untrack(Rigidbody* body) { std::erase(registry().bodies, body); }
void Physics::track(ColliderComponent* collider) { registry().colliders.push_back(collider); }
void Physics::untrack(ColliderComponent* collider) { std::erase(registry().colliders, collider); }
void Physics::track(WheelCollider* wheel) { registry().wheels.push_back(wheel); }
void Physics::untrack(WheelCollider* wheel) { std::erase(registry().wheels, wheel); }

// Serves the c.collider side only. When the other collider has no component, info names no
// collider, rigidbody or object, so listeners have to check for null.
void Physics::routeCollision(const Collision& c) {
    ColliderComponent* self = ColliderComponent::of(c.collider);
    if (!self) {
        routeToOwner(c);
        return;
    }
    CollisionInfo info;
    info.thisCollider = self;
    info.collider = ColliderComponent::of(c.otherCollider);
    info.rigidbody = info.collider ? info.collider->attachedRigidbody() : nullptr;
    info.gameObject = info.collider ? &info.collider->gameObject() : nullptr;
    info.impulse = c.impulse;
    info.relativeVelocity = c.relativeVelocity;
    info.contacts = c.contacts;
    forEachListener(*self, [&](PhysicsListener& l) {
        switch (c.phase) {
        case ContactPhase::Enter: l.onCollisionEnter(info); break;
        case ContactPhase::Stay: l.onCollisionStay(info); break;
        case ContactPhase::Exit: l.onCollisionExit(info); break;
        }
    });
}

// thisCollider stays null here. userData comes back as a void pointer, so it must have been stored
// as a Component pointer; a derived pointer could give a wrong address under multiple inheritance.
void Physics::routeToOwner(const Collision& c) {
    // A collider another component made (a vehicle body with its own shapes): its owner's
    // object hears the contact, with no collider component on this side.
    auto* owner = c.collider ? static_cast<Component*>(c.collider->userData()) : nullptr;
    // A collider without an owner has no object to tell, so its contact is dropped.
    if (!owner) return;
    CollisionInfo info;
    info.collider = ColliderComponent::of(c.otherCollider);
    info.rigidbody = info.collider ? info.collider->attachedRigidbody() : nullptr;
    info.gameObject = info.collider ? &info.collider->gameObject() : nullptr;
    info.impulse = c.impulse;
    info.relativeVelocity = c.relativeVelocity;
    info.contacts = c.contacts;
    GameObject& object = owner->gameObject();
    // Gathered before the first call, since a callback that adds or removes components would shift
    // the indices of the walk. Only the owner's own object is searched.
    std::vector<PhysicsListener*> listeners;
    for (size_t i = 0; i < object.componentCount(); ++i)
        if (auto* l = dynamic_cast<PhysicsListener*>(object.componentAt(i))) listeners.push_back(l);
    for (PhysicsListener* l : listeners) {
        switch (c.phase) {
        case ContactPhase::Enter: l->onCollisionEnter(info); break;
        case ContactPhase::Stay: l->onCollisionStay(info); break;
        case ContactPhase::Exit: l->onCollisionExit(info); break;
        }
    }
}

void Physics::routeTrigger(const TriggerContact& t) {
    ColliderComponent* self = ColliderComponent::of(t.collider);
    ColliderComponent* other = ColliderComponent::of(t.otherCollider);
    // For an other collider without a component only Enter is passed on; Stay and Exit fall
    // through to the null check below and are dropped.
    if (self && !other && t.phase == ContactPhase::Enter && t.otherCollider) {
        // A collider another component made (a vehicle body): the trigger hears its owner.
        if (auto* owner = static_cast<Component*>(t.otherCollider->userData()))
            forEachListener(*self, [&](PhysicsListener& l) { l.onTriggerEnterBody(*owner); });
        return;
    }
    // Both sides need a component from here on, because the listener calls take the other one by
    // reference.
    if (!self || !other) return;
    forEachListener(*self, [&](PhysicsListener& l) {
        switch (t.phase) {
        case ContactPhase::Enter: l.onTriggerEnter(*other); break;
        case ContactPhase::Stay: l.onTriggerStay(*other); break;
        case ContactPhase::Exit: l.onTriggerExit(*other); break;
        }
    });
}

// userData is read as a Component pointer and then tested for being a joint component. A joint
// with no owner, or owned by another kind of component, is ignored.
void Physics::routeJointBreak(Joint& joint, float force) {
    auto* component = dynamic_cast<JointComponent*>(static_cast<Component*>(joint.userData()));
    if (!component) return;
    GameObject& object = component->gameObject();
    for (size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* l = dynamic_cast<PhysicsListener*>(object.componentAt(i))) l->onJointBreak(force);
    }
    // Comes after the calls, so listeners can still read the joint component's settings while they
    // run.
    destroy(component);
}

}  // namespace zup
