/*
 * Runs a physics step on Bullet and turns its contact manifolds into enter, stay and exit events.
 * Bullet objects lead back to colliders through user pointers, and one rule, collidersInteract,
 * answers both the broadphase filter and the check between compound parts. A step puts wheel
 * forces and gravity into the bodies first, lets Bullet solve, then writes poses back, gathers
 * contacts and calls handlers last. The touching map carries the pairs of one step into the next.
 * Destroyed colliders and bodies are struck out of the lists and queued events, since a handler
 * may destroy them.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/RaycastWheel.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace zup {

namespace detail {

namespace {

/// Per-child filtering inside compound bodies (ignored pairs, layers between parts).
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    // Two objects get past the broadphase as a whole when any two of their colliders interact, so
    // parts that must not touch are refused here. Shapes with no collider behind them are allowed.
    const Collider* ca = WorldImpl::colliderOfShape(a);
    const Collider* cb = WorldImpl::colliderOfShape(b);
    if (!ca || !cb) return true;
    return ca->world().impl().collidersInteract(*ca, *cb);
}

/// Friction and bounce from the two colliders' materials, whichever parts touch.
bool combineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                      const btCollisionObjectWrapper* wrap1, int, int) {
    // Bullet has already filled in its own combined values when this runs, and an early return
    // leaves them in place. It is called only for objects that carry Bullet's custom material
    // flag.
    const Collider* a = WorldImpl::colliderOfWrapper(wrap0);
    const Collider* b = WorldImpl::colliderOfWrapper(wrap1);
    if (!a || !b) return true;
    const PhysicsMaterial& ma = a->material();
    const PhysicsMaterial& mb = b->material();
    point.m_combinedFriction =
        PhysicsMaterial::combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicsMaterial::combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

/// Sequential passes of the wheels' tyre friction per step.
constexpr int kTyrePasses = 4;

bool validLayer(int layer) { return layer >= 0 && layer < PhysicsLayers::kLayerCount; }

}  // namespace

// As the overlap filter callback this replaces Bullet's group and mask test, so whether two
// objects pair up depends on their colliders alone.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return world->objectsInteract(static_cast<const btCollisionObject*>(a->m_clientObject),
                                  static_cast<const btCollisionObject*>(b->m_clientObject));
}

WorldImpl::WorldImpl(PhysicsWorld& inOwner)
    : owner(inOwner),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    // Bit n of entry m says that layers m and n collide, so full masks let each layer collide with
    // each other one.
    layerMasks.fill(PhysicsLayers::kAllLayers);
    filter.world = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Our layer integrates gravity itself (per-body use-gravity, the engine's drag).
    world.setGravity(btVector3(0, 0, 0));
    // Static objects only change when moved, and then we update them ourselves.
    world.setForceUpdateAllAabbs(false);
    // Both callbacks are Bullet globals shared by the whole process. Each world stores the same
    // two functions, so creating a second world changes nothing for the first.
    gContactAddedCallback = combineMaterials;
    gCompoundChildShapePairCallback = childPairAllowed;
}

WorldImpl::~WorldImpl() {
    if (!bodies.empty() || !colliders.empty() || !joints.empty() || !wheels.empty()) {
        Log::error("[Physics] world destroyed before its bodies, colliders, joints or wheels");
    }
}

uint64_t WorldImpl::pairKey(const Collider& a, const Collider& b) {
    // Ordering the ids gives one key whichever way round the pair comes: ids 7 and 3 put 3 in the
    // high half and 7 in the low half. Ids must fit in 32 bits, and forgetCollider relies on the
    // same layout.
    const uint64_t lo = std::min(a.id(), b.id());
    const uint64_t hi = std::max(a.id(), b.id());
    return (lo << 32) | hi;
}

Collider* WorldImpl::colliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

const btCollisionObject* WorldImpl::objectOf(const Collider& collider) { return collider.object_.get(); }

Collider* WorldImpl::colliderOfWrapper(const btCollisionObjectWrapper* wrap) {
    // The innermost wrapper may hold a bare triangle or a child shape, so the walk goes outward
    // until a shape names its collider. This finds the touched part before the compound around it.
    for (const btCollisionObjectWrapper* w = wrap; w; w = w->m_parent) {
        if (Collider* c = colliderOfShape(w->getCollisionShape())) return c;
    }
    if (wrap && wrap->getCollisionObject()->getUserIndex() == kColliderObject) {
        return static_cast<Collider*>(wrap->getCollisionObject()->getUserPointer());
    }
    return nullptr;
}

Collider* WorldImpl::colliderOfPart(const btCollisionObject* object, int partId, int index) {
    // The user index tells two kinds of object apart: one that stands for a single collider, and a
    // body whose shapes name the colliders.
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    if (!object->getCollisionShape()->isCompound()) return colliderOfShape(object->getCollisionShape());
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    const int count = compound->getNumChildShapes();
    // Bullet marks a child of a compound with part -1 and the child's place as index, so part -1
    // with index 1 is the second child. With other parts the index counts triangles.
    if (partId == -1 && index >= 0 && index < count) return colliderOfShape(compound->getChildShape(index));
    // A triangle of a mesh part: parts do not carry their index down to triangles.
    for (int i = 0; i < count; ++i) {
        if (compound->getChildShape(i)->isConcave()) return colliderOfShape(compound->getChildShape(i));
    }
    return count > 0 ? colliderOfShape(compound->getChildShape(0)) : nullptr;
}

void WorldImpl::collidersOfObject(const btCollisionObject* object, std::vector<Collider*>& out) {
    out.clear();
    if (object->getUserIndex() == kColliderObject) {
        out.push_back(static_cast<Collider*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject && !object->getCollisionShape()->isCompound()) {
        if (Collider* c = colliderOfShape(object->getCollisionShape())) out.push_back(c);
    } else if (object->getUserIndex() == kBodyObject) {
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            if (Collider* c = colliderOfShape(compound->getChildShape(i))) out.push_back(c);
        }
    }
}

bool WorldImpl::collidersInteract(const Collider& a, const Collider& b) const {
    if (&a == &b) return false;
    if (a.attachedBody() && a.attachedBody() == b.attachedBody()) return false;
    // Looking at one side is enough because setLayerCollision writes both masks. The layer is used
    // as an index, so it must lie in 0..31.
    if ((layerMasks[a.layer()] & PhysicsLayers::bit(b.layer())) == 0) return false;
    if (ignoredPairs.count(pairKey(a, b)) != 0) return false;
    // Kinematic bodies do not count as dynamic: one against a static collider reports nothing
    // unless either of the two is a trigger.
    const bool dynamicA = a.attachedBody() && !a.attachedBody()->isKinematic();
    const bool dynamicB = b.attachedBody() && !b.attachedBody()->isKinematic();
    if (dynamicA || dynamicB) return true;
    // Without a dynamic body only a trigger on or against some body reports anything.
    return (a.isTrigger() || b.isTrigger()) && (a.attachedBody() || b.attachedBody());
}

bool WorldImpl::objectsInteract(const btCollisionObject* a, const btCollisionObject* b) const {
    // The scratch lists are members that each call overwrites, so two calls must not overlap. One
    // interacting pair lets the whole objects through, and childPairAllowed sorts out the parts
    // later.
    collidersOfObject(a, scratchA);
    collidersOfObject(b, scratchB);
    for (Collider* ca : scratchA) {
        for (Collider* cb : scratchB) {
            if (collidersInteract(*ca, *cb)) return true;
        }
    }
    return false;
}

bool WorldImpl::acceptsForQuery(const Collider& c, const QueryFilter& f) const {
    if (!c.enabled() || !c.hasShape()) return false;
    if ((f.layerMask & PhysicsLayers::bit(c.layer())) == 0) return false;
    if (c.isTrigger()) {
        switch (f.triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: return hitTriggers;
        }
    }
    return true;
}

void WorldImpl::addObject(btCollisionObject* object) {
    // Objects share one group and mask, so the collider rules decide instead. Naming them also
    // avoids the group Bullet would otherwise pick for static bodies.
    const int group = btBroadphaseProxy::DefaultFilter;
    const int mask = btBroadphaseProxy::AllFilter;
    if (auto* body = btRigidBody::upcast(object)) {
        world.addRigidBody(body, group, mask);
    } else {
        world.addCollisionObject(object, group, mask);
    }
}

void WorldImpl::removeObject(btCollisionObject* object) {
    // Whatever rested on it must not sleep on in the air.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        // The walk must come before the removal below, which throws away the object's manifolds
        // and with them the record of what touched it.
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == object) other = manifold->getBody1();
        else if (manifold->getBody1() == object) other = manifold->getBody0();
        if (other && other->getUserIndex() == kBodyObject) {
            static_cast<RigidBody*>(other->getUserPointer())->wakeUp();
        }
    }
    if (auto* body = btRigidBody::upcast(object)) {
        world.removeRigidBody(body);
    } else {
        world.removeCollisionObject(object);
    }
}

void WorldImpl::refreshObject(btCollisionObject* object) {
    // No broadphase handle means that the object is not in the world, and a refresh must not add
    // it.
    if (!object || !object->getBroadphaseHandle()) return;
    // Bullet keeps pairs it has already accepted, so leaving and entering again is what makes
    // changed rules apply.
    removeObject(object);
    addObject(object);
}

void WorldImpl::refreshAll() {
    // Removing an object reorders Bullet's live array, so the walk uses a copy and meets each
    // object once.
    btCollisionObjectArray objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) refreshObject(objects[i]);
}

void WorldImpl::forgetCollider(Collider* collider) {
    std::erase(colliders, collider);
    // With its pairs gone from both maps, a destroyed collider causes no exit event, and no dead
    // pointer is left for collectContacts.
    std::erase_if(touching, [&](const auto& kv) { return kv.second.a == collider || kv.second.b == collider; });
    std::erase_if(touchingNext, [&](const auto& kv) { return kv.second.a == collider || kv.second.b == collider; });
    std::erase_if(ignoredPairs, [&](uint64_t key) {
        return (key >> 32) == collider->id() || (key & 0xFFFFFFFFu) == collider->id();
    });
    // Events already queued for this step skip it.
    for (PendingEvent& e : pending) {
        // Entries are blanked rather than erased, because dispatchEvents may be walking the list
        // by index at this moment.
        if (e.a == collider || e.b == collider) e.a = e.b = nullptr;
    }
}

void WorldImpl::forgetBody(RigidBody* body) {
    std::erase(bodies, body);
    // Forgetting drops them from their lists: walk copies.
    const std::vector<Joint*> jointsNow = joints;
    for (Joint* j : jointsNow) j->forgetBody(body);
    const std::vector<RaycastWheel*> wheelsNow = wheels;
    for (RaycastWheel* w : wheelsNow) w->forgetBody(body);
    for (PendingEvent& e : pending) {
        // The colliders can live on without the body, so the event is still delivered, with a null
        // body.
        if (e.bodyA == body) e.bodyA = nullptr;
        if (e.bodyB == body) e.bodyB = nullptr;
    }
}

float WorldImpl::reach(const Vector3& origin, const Vector3& direction) const {
    btVector3 lo, hi;
    const btVector3 o = toBt(origin);
    btScalar far = 0;
    if (planes.empty()) {
        broadphase.getBroadphaseAabb(lo, hi);
    } else {
        // An endless plane would stretch the bounds without end: bound the rest, then reach the planes.
        lo = hi = o;
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* object = objects[i];
            const btBroadphaseProxy* proxy = object->getBroadphaseHandle();
            if (!proxy) continue;
            if (object->getCollisionShape()->getShapeType() == STATIC_PLANE_PROXYTYPE) {
                const auto* plane = static_cast<const btStaticPlaneShape*>(object->getCollisionShape());
                const btTransform& t = object->getWorldTransform();
                const btVector3 normal = t.getBasis() * plane->getPlaneNormal();
                const btScalar along = normal.dot(toBt(direction));
                // Distance along the ray to the plane: from height 10 straight down onto a level
                // plane at height 0, along is -1 and (0 - 10) / -1 gives 10. Planes behind the
                // origin give a negative distance and lose to far; nearly parallel ones are
                // skipped, as the division would blow up.
                if (std::fabs(along) > 1e-6f) far = std::max(far, (normal.dot(t.getOrigin()) - normal.dot(o)) / along);
                continue;
            }
            lo.setMin(proxy->m_aabbMin);
            hi.setMax(proxy->m_aabbMax);
        }
    }
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick low or high per axis, so i = 5 takes high x, low y and high z. No
        // point of a box is farther away than its farthest corner.
        const btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        far = std::max(far, (corner - o).length());
    }
    return static_cast<float>(far) + 1.0f;
}

void WorldImpl::step(float dt) {
    // The negated comparison also catches NaN, for which dt > 0 is false.
    if (!(dt > 0) || !std::isfinite(dt)) {
        Log::warning("[Physics] step ignored: time step " + std::to_string(dt) + " is not a positive number");
        return;
    }
    if (stepping) {
        Log::error("[Physics] step called from inside a step's callback; ignored");
        return;
    }
    stepping = true;
    if (syncHook) syncHook();
    lastDt = dt;

    // Wheels first: their damping must see the body's speed before this step's gravity,
    // which their load term already carries. The sprung mass is the body's weight shared
    // over its wheels.
    for (RaycastWheel* w : wheels) {
        RigidBody* body = w->body();
        if (!body || body->isKinematic()) continue;
        // Sleeping bodies are skipped, but motor torque must be able to start a parked one, so the
        // body is woken before the sleep test.
        if (w->motorTorque() != 0) body->wakeUp();
        if (body->isSleeping()) continue;
        int count = 0;
        // A body of 1200 on four wheels gives 300 to each. The count includes the wheel itself, so
        // the division is never by zero.
        for (RaycastWheel* other : wheels) count += other->body() == body ? 1 : 0;
        w->update(dt, body->mass() / static_cast<float>(count), count, body->useGravity() ? gravity : Vector3{});
    }
    for (RaycastWheel* w : wheels) w->applyForces();

    // Bullet's own gravity is zero, so this is where bodies get theirs. The tyre passes come after
    // it and work on speeds that already include it.
    for (RigidBody* b : bodies) b->integrate(dt, gravity);
    for (int pass = 0; pass < kTyrePasses; ++pass) {
        for (RaycastWheel* w : wheels) w->solveTyre();
    }
    for (RaycastWheel* w : wheels) w->finishStep(dt);

    // Taken before Bullet solves the contacts, since the solver takes away the approach speed that
    // collision events report.
    for (RigidBody* b : bodies) b->velocityBeforeStep_ = b->velocity();
    for (Joint* j : joints) j->updateBreakThreshold(dt);

    // With zero substeps Bullet takes one step of exactly dt instead of saving time up and cutting
    // it into fixed slices.
    world.stepSimulation(dt, 0, dt);

    for (Joint* j : joints) {
        // Bullet disables a constraint whose impulse went past its breaking threshold, and that is
        // how a break shows here. The force is read before the joint is marked broken; the handler
        // hears of it later, from dispatchEvents.
        if (!j->broken_ && j->constraint_ && !j->constraint_->isEnabled()) {
            const float force = j->currentForce().magnitude();
            j->markBroken();
            brokenJoints.emplace_back(j, force);
        }
    }
    for (Joint* j : joints) j->project();
    for (RigidBody* b : bodies) {
        // Must be worked out before the targets are reset below, since a target is what marks a
        // kinematic body as moved. Sleeping bodies without a target are not written back.
        const bool moved = b->targetPosition_ || b->targetRotation_ || (!b->isKinematic() && !b->isSleeping());
        b->targetPosition_.reset();
        b->targetRotation_.reset();
        b->syncTriggers();
        if (moved && b->poseWriter_) b->poseWriter_(b->pose());
    }
    if (collisionHandler || triggerHandler) {
        collectContacts();
    } else {
        // Nobody hears contacts: none are gathered, and a handler set later meets them as new.
        touching.clear();
        pending.clear();
    }
    // Still stepping while handlers run: a step from inside one is refused.
    dispatchEvents();
    stepping = false;
}

void WorldImpl::collectContacts() {
    touchingNext.clear();
    contacts.clear();
    // Points are gathered per pair first, then laid out contiguously.
    std::vector<RawContact>& raw = rawContacts;
    raw.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* objA = manifold->getBody0();
        const btCollisionObject* objB = manifold->getBody1();
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            // Bullet keeps points in a manifold while the surfaces are still slightly apart, so
            // only those within kTouchDistance count as touching.
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* a = colliderOfPart(objA, pt.m_partId0, pt.m_index0);
            Collider* b = colliderOfPart(objB, pt.m_partId1, pt.m_index1);
            if (!a || !b || a == b) continue;
            Vector3 normal = fromBt(pt.m_normalWorldOnB);  // from b toward a
            // The collider with the lower id becomes a, whatever order Bullet used, so a pair
            // keeps its sides from step to step. The normal turns with the swap to go on pointing
            // from b toward a.
            if (b->id() < a->id()) {
                std::swap(a, b);
                normal = -normal;
            }
            const Vector3 mid = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            const uint64_t key = pairKey(*a, *b);
            TouchingPair& pair = touchingNext[key];
            pair.a = a;
            pair.b = b;
            pair.trigger = a->isTrigger() || b->isTrigger();
            raw.push_back({key, {mid, normal, static_cast<float>(pt.getDistance()), a, b},
                           normal * static_cast<float>(pt.getAppliedImpulse())});
        }
    }
    // Brings the points of a pair together, so a start and a count describe them. With 2 points
    // for the first pair and 3 for the second, they get start 0, count 2 and start 2, count 3.
    std::stable_sort(raw.begin(), raw.end(), [](const RawContact& x, const RawContact& y) { return x.key < y.key; });
    for (size_t i = 0; i < raw.size(); ++i) {
        TouchingPair& pair = touchingNext[raw[i].key];
        if (pair.contactCount == 0) pair.firstContact = contacts.size();
        ++pair.contactCount;
        pair.impulse += raw[i].impulse;
        contacts.push_back(raw[i].point);
    }

    pending.clear();
    auto asleep = [](const Collider* c) { return !c->attachedBody() || c->attachedBody()->isSleeping(); };
    for (const auto& [key, pair] : touchingNext) {
        const bool known = touching.count(key) != 0;
        // A known pair sends no more stay events once both sides sleep or have no body. It is
        // still in touchingNext, so falling asleep is not taken for an exit.
        if (known && asleep(pair.a) && asleep(pair.b)) continue;
        RigidBody* ba = pair.a->attachedBody();
        RigidBody* bb = pair.b->attachedBody();
        const Vector3 va = ba ? ba->velocityBeforeStep_ : Vector3{};
        const Vector3 vb = bb ? bb->velocityBeforeStep_ : Vector3{};
        // The velocity is b's as seen from a: if a falls at 5 onto a still b, it is 5 upward.
        // dispatchEvents negates it for the other side.
        pending.push_back({known ? ContactPhase::Stay : ContactPhase::Enter, pair.trigger, pair.a, pair.b, ba, bb,
                           pair.firstContact, pair.contactCount, pair.impulse, vb - va});
    }
    // Pairs of the last step that are missing now have parted. Exit events carry no contacts,
    // impulse or velocity.
    for (const auto& [key, pair] : touching) {
        if (touchingNext.count(key) != 0) continue;
        pending.push_back({ContactPhase::Exit, pair.trigger, pair.a, pair.b, pair.a->attachedBody(),
                           pair.b->attachedBody(), 0, 0, {}, {}});
    }
    touching.swap(touchingNext);
    // Enter before stay before exit, as a caller reading them in order expects.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingEvent& x, const PendingEvent& y) { return x.phase < y.phase; });
}

void WorldImpl::dispatchEvents() {
    for (size_t i = 0; i < pending.size(); ++i) {
        // Copy: a handler may destroy colliders, which edits pending.
        const PendingEvent e = pending[i];
        for (int side = 0; side < 2; ++side) {
            // Reads the live entry, not the copy, because the handler for the first side may have
            // destroyed a collider; then the second side is not told.
            if (!pending[i].a || !pending[i].b) break;
            Collider* self = side == 0 ? e.a : e.b;
            Collider* other = side == 0 ? e.b : e.a;
            if (e.trigger) {
                if (triggerHandler) triggerHandler(TriggerContact{e.phase, self, other});
                continue;
            }
            if (!collisionHandler) continue;
            std::span<const ContactPoint> points(contacts.data() + e.firstContact, e.contactCount);
            if (side == 1) {
                // The second collider gets its own view of the points, with normals and colliders
                // swapped. The buffer is reused, so the span in a Collision holds only during the
                // handler call.
                flipped.assign(points.begin(), points.end());
                for (ContactPoint& p : flipped) {
                    p.normal = -p.normal;
                    std::swap(p.thisCollider, p.otherCollider);
                }
                points = flipped;
            }
            Collision c;
            c.phase = e.phase;
            c.collider = self;
            c.otherCollider = other;
            c.body = side == 0 ? pending[i].bodyA : pending[i].bodyB;
            c.otherBody = side == 0 ? pending[i].bodyB : pending[i].bodyA;
            c.impulse = side == 0 ? e.impulse : -e.impulse;
            c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
            c.contacts = points;
            collisionHandler(c);
        }
    }
    pending.clear();
    auto broken = std::move(brokenJoints);
    brokenJoints.clear();
    for (auto& [joint, force] : broken) {
        // An earlier handler may have destroyed the joint, so its pointer is looked up in the live
        // list before it is used.
        if (jointBreakHandler && std::find(joints.begin(), joints.end(), joint) != joints.end()) {
            jointBreakHandler(*joint, force);
        }
    }
}

}  // namespace detail

using detail::fromBt;
using detail::toBt;
using detail::WorldImpl;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<WorldImpl>(*this)) {}

// Defined here because unique_ptr needs the full WorldImpl type to delete it, and the header only
// declares that type.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) { impl_->step(dt); }

bool PhysicsWorld::isEmpty() const {
    return impl_->bodies.empty() && impl_->colliders.empty() && impl_->joints.empty() && impl_->wheels.empty();
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::warning("[Physics] gravity must be finite; kept the old value");
        return;
    }
    impl_->gravity = gravity;
    // Sleeping bodies would otherwise hang where they are under the new gravity.
    for (RigidBody* b : impl_->bodies) b->wakeUp();
}

Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::syncTransforms() {
    // Queries do not run the hook themselves, so transforms waiting for it reach a query only
    // after this call or a step.
    if (impl_->syncHook) impl_->syncHook();
}

void PhysicsWorld::setTransformSyncHook(std::function<void()> hook) { impl_->syncHook = std::move(hook); }

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!detail::validLayer(a) || !detail::validLayer(b)) {
        Log::warning("[Physics] layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                     " ignored: layers are 0..31");
        return;
    }
    const bool was = layersCollide(a, b);
    if (collide) {
        // Both masks change together to keep the matrix symmetric: for layers 3 and 5, entry 3
        // gets bit 5 and entry 5 gets bit 3.
        impl_->layerMasks[a] |= PhysicsLayers::bit(b);
        impl_->layerMasks[b] |= PhysicsLayers::bit(a);
    } else {
        impl_->layerMasks[a] &= ~PhysicsLayers::bit(b);
        impl_->layerMasks[b] &= ~PhysicsLayers::bit(a);
    }
    // A refresh takes objects out and puts them back across the whole world, waking bodies in
    // contact, so it runs only when the answer changes.
    if (was != collide) impl_->refreshAll();
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (!detail::validLayer(a) || !detail::validLayer(b)) return false;
    return (impl_->layerMasks[a] & PhysicsLayers::bit(b)) != 0;
}

uint32_t PhysicsWorld::layerCollisionMask(int layer) const {
    return detail::validLayer(layer) ? impl_->layerMasks[layer] : 0u;
}

void PhysicsWorld::setCollisionIgnored(Collider& a, Collider& b, bool ignored) {
    if (&a == &b) return;
    const uint64_t key = WorldImpl::pairKey(a, b);
    const bool was = impl_->ignoredPairs.count(key) != 0;
    if (was == ignored) return;
    if (ignored) {
        impl_->ignoredPairs.insert(key);
    } else {
        impl_->ignoredPairs.erase(key);
    }
    // Rebuilt only after the set has changed, so that filtering done from here on sees the new
    // answer.
    a.rebuild();
    b.rebuild();
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
    return impl_->ignoredPairs.count(WorldImpl::pairKey(a, b)) != 0;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) { impl_->hitTriggers = hit; }

bool PhysicsWorld::queriesHitTriggers() const { return impl_->hitTriggers; }

void PhysicsWorld::setCollisionHandler(CollisionHandler handler) { impl_->collisionHandler = std::move(handler); }

void PhysicsWorld::setTriggerHandler(TriggerHandler handler) { impl_->triggerHandler = std::move(handler); }

void PhysicsWorld::setJointBreakHandler(JointBreakHandler handler) { impl_->jointBreakHandler = std::move(handler); }

}  // namespace zup
