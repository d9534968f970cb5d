/*
 * Keeps a collider's Bullet shape and its place in the physics world in step with its settings. A
 * collider is either part of its body's shape, where changes go through the body's rebuildShape,
 * or has a collision object of its own. Changes to shape, scale, body, trigger or layer follow one
 * pattern: leaveWorld, change, enterWorld, because what Bullet holds is set up on entry. The pose
 * is stored relative to the body, or as a world pose when there is none.
 */
#include "platform/physics/Collider.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace zup {

using detail::compose;
using detail::fromBt;
using detail::toBt;

namespace {

// Shared by all worlds; the atomic step gives colliders created on different threads different
// ids.
std::atomic<uint32_t> gNextColliderId{1};

Vector3 absolute(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// Engine-like margins: thin boxes keep a margin below their own half size.
void fitBoxMargin(btBoxShape& box, const btVector3& half) {
    // A smallest half size of 0.1 gives a margin of 0.02, while 0.5 would give 0.1 and is capped
    // at 0.04.
    const btScalar smallest = std::min(half.x(), std::min(half.y(), half.z()));
    box.setMargin(std::min<btScalar>(0.04f, smallest * 0.2f));
}

}  // namespace

Collider::Collider(PhysicsWorld& world, const ColliderShape& shape, const PhysicsPose& pose, RigidBody* body)
    : world_(world), id_(gNextColliderId.fetch_add(1)) {
    world_.impl().colliders.push_back(this);
    if (body && &body->world() != &world) {
        Log::error("[Physics] collider cannot join a body of another world; made static");
        body = nullptr;
    }
    if (body && shape.kind == ShapeKind::Plane) {
        Log::error("[Physics] a plane collider cannot ride a body; made static");
        body = nullptr;
    }
    body_ = body;
    // The given pose is in world space: with an unrotated body at x = 10, a collider at x = 12 is
    // stored as x = 2.
    localPose_ = body ? compose(detail::inverse(body->pose()), pose) : pose;
    // A rejected shape is still remembered, but shapeBt_ stays null, so enterWorld does nothing
    // until setShape succeeds.
    if (!buildShape(shape)) shape_ = shape;
    // Attach first, because enterWorld may ask the body to rebuild its shape and the collider must
    // be listed by then.
    if (body_) body_->attachCollider(this);
    enterWorld();
}

Collider::~Collider() {
    // Must run while body_ and the Bullet shape still exist, since the world or the body may refer
    // to them.
    leaveWorld();
    if (body_) {
        RigidBody* body = body_;
        // Cleared before the detach call, so the collider already counts as free when the body
        // handles it.
        body_ = nullptr;
        body->detachCollider(this);
    }
    world_.impl().forgetCollider(this);
}

// Builds into locals and swaps them in at the end, so a rejected shape leaves the current one
// untouched.
bool Collider::buildShape(const ColliderShape& shape) {
    const std::string problem = shape.problem();
    if (!problem.empty()) {
        Log::error("[Physics] collider shape rejected: " + problem);
        return false;
    }
    if (body_ && shape.kind == ShapeKind::Plane) {
        Log::error("[Physics] collider shape rejected: a plane cannot ride a body");
        return false;
    }
    const Vector3 s = absolute(scale_);
    std::unique_ptr<btCollisionShape> built;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    switch (shape.kind) {
    case ShapeKind::Box: {
        const btVector3 half = toBt(Vector3::scale(absolute(shape.size), s) * 0.5f);
        auto box = std::make_unique<btBoxShape>(half);
        fitBoxMargin(*box, half);
        built = std::move(box);
        break;
    }
    case ShapeKind::Sphere:
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 1) becomes
        // 1.
        built = std::make_unique<btSphereShape>(shape.radius * std::max(s.x, std::max(s.y, s.z)));
        break;
    case ShapeKind::Capsule: {
        const int axis = static_cast<int>(shape.axis);
        const float along = s[axis];
        const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        const float radius = shape.radius * across;
        // The height includes both caps, while Bullet wants only the part between them: height 2
        // with radius 0.5 leaves 1. A height below twice the radius gives 0, which is a sphere.
        const float cylinder = std::max(0.0f, shape.height * along - 2.0f * radius);
        if (shape.axis == CapsuleAxis::X) built = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (shape.axis == CapsuleAxis::Z) built = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        else built = std::make_unique<btCapsuleShape>(radius, cylinder);
        break;
    }
    case ShapeKind::Mesh: {
        const MeshData& data = *shape.mesh;
        // Bullet reads our arrays in place; the shape keeps the mesh alive.
        mesh = std::make_unique<btTriangleIndexVertexArray>(
            data.triangleCount(), reinterpret_cast<int*>(const_cast<uint32_t*>(data.indices.data())),
            static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(data.vertices.size()),
            reinterpret_cast<btScalar*>(const_cast<Vector3*>(data.vertices.data())),
            static_cast<int>(sizeof(Vector3)));
        auto tri = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
        // Scaling the shape leaves the MeshData arrays, which Bullet reads in place, unchanged.
        tri->setLocalScaling(toBt(s));
        built = std::move(tri);
        break;
    }
    case ShapeKind::ConvexMesh: {
        const MeshData& data = *shape.mesh;
        // The hull copies its points, so unlike the triangle mesh it needs no vertex array kept
        // beside it.
        auto hull = std::make_unique<btConvexHullShape>(reinterpret_cast<const btScalar*>(data.vertices.data()),
                                                        static_cast<int>(data.vertices.size()),
                                                        static_cast<int>(sizeof(Vector3)));
        hull->setMargin(0.01f);
        hull->setLocalScaling(toBt(s));
        built = std::move(hull);
        break;
    }
    // The plane is local y = 0 facing up; its height and tilt come from the collider's pose.
    case ShapeKind::Plane:
        // Bullet's own plane: far cheaper contacts than a wide box under everything.
        built = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        break;
    }
    // Leads from a Bullet shape back to its collider, which matters for a body part, as it gets no
    // collision object of its own.
    built->setUserPointer(this);
    const bool wasIn = inWorld_;
    // The collision object points at the old shape, so it has to go before that shape is
    // destroyed.
    if (wasIn) leaveWorld();
    // The shape is replaced before the vertex array and the mesh data, because an old triangle
    // shape refers to both.
    shapeBt_ = std::move(built);
    meshBt_ = std::move(mesh);
    shape_ = shape;
    if (wasIn) enterWorld();
    return true;
}

bool Collider::setShape(const ColliderShape& shape) {
    const bool wasIn = inWorld_;
    leaveWorld();
    const bool ok = buildShape(shape);
    // After a rejection the old shape goes back in if it was in before; a valid shape also brings
    // in a collider that had none until now.
    if (wasIn || ok) enterWorld();
    return ok;
}

void Collider::setScale(const Vector3& scale) {
    if (!std::isfinite(scale.x) || !std::isfinite(scale.y) || !std::isfinite(scale.z)) {
        Log::warning("[Physics] collider scale must be finite; kept the old one");
        return;
    }
    if (scale.exactlyEquals(scale_)) return;
    // Without a built shape the scale is just stored, and the next buildShape applies it.
    scale_ = scale;
    if (shapeBt_) {
        leaveWorld();
        buildShape(shape_);
        enterWorld();
    }
}

void Collider::enterWorld() {
    // These tests let callers ask for entry freely: a second call, a disabled collider or a
    // missing shape changes nothing.
    if (inWorld_ || !enabled_ || !shapeBt_) return;
    inWorld_ = true;
    detail::WorldImpl& w = world_.impl();
    if (isBodyPart()) {
        body_->rebuildShape();
        return;
    }
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shapeBt_.get());
    object_->setUserIndex(detail::kColliderObject);
    object_->setUserPointer(this);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // An object that rides a body is moved along with it, so Bullet must treat it as kinematic
    // rather than static.
    flags |= body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object_->setCollisionFlags(flags);
    // Static colliders need no per-step refresh; triggers riding a body must stay awake.
    object_->forceActivationState(body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const PhysicsPose origin = pose();
    // The centre is scaled before the pose applies: a centre of (0, 1, 0) at scale 2 sits 2 above
    // the origin along the collider's own up axis.
    object_->setWorldTransform(toBt(compose(origin, {Vector3::scale(shape_.center, scale_), Quaternion::identity()})));
    w.addObject(object_.get());
    if (shape_.kind == ShapeKind::Plane) w.planes.push_back(this);
}

void Collider::leaveWorld() {
    if (!inWorld_) return;
    // Cleared before the body rebuilds, so the collider no longer counts as present during that
    // call.
    inWorld_ = false;
    if (object_) {
        world_.impl().removeObject(object_.get());
        std::erase(world_.impl().planes, this);
        object_.reset();
    } else if (body_) {
        body_->rebuildShape();
    }
}

void Collider::rebuild() {
    leaveWorld();
    enterWorld();
}

// Computed from the shape and pose, not from the world, so a disabled collider has bounds too.
// Without a shape only the centre is set.
Bounds Collider::bounds() const {
    Bounds b;
    if (!shapeBt_) {
        b.center = pose().position;
        return b;
    }
    const btTransform t =
        toBt(compose(pose(), {Vector3::scale(shape_.center, scale_), Quaternion::identity()}));
    btVector3 lo, hi;
    shapeBt_->getAabb(t, lo, hi);
    b.setMinMax(fromBt(lo), fromBt(hi));
    return b;
}

void Collider::setPose(const PhysicsPose& pose) {
    setLocalPose(body_ ? compose(detail::inverse(body_->pose()), pose) : pose);
}

void Collider::setLocalPose(const PhysicsPose& local) {
    // An unchanged pose returns early, which spares a body part the cost of rebuilding the body's
    // shape.
    if (local.position.exactlyEquals(localPose_.position) && local.rotation.exactlyEquals(localPose_.rotation)) return;
    localPose_ = local;
    if (!inWorld_) return;
    if (object_) {
        object_->setWorldTransform(
            toBt(compose(this->pose(), {Vector3::scale(shape_.center, scale_), Quaternion::identity()})));
        // Refreshes the broadphase box at once, so queries made before the next step find the
        // collider in its new place.
        world_.impl().world.updateSingleAabb(object_.get());
    } else if (body_) {
        body_->rebuildShape();
    }
}

PhysicsPose Collider::pose() const { return body_ ? compose(body_->pose(), localPose_) : localPose_; }

void Collider::attachTo(RigidBody* body) {
    if (body == body_) return;
    if (body && shape_.kind == ShapeKind::Plane) {
        Log::error("[Physics] a plane collider cannot ride a body");
        return;
    }
    if (body && &body->world() != &world_) {
        Log::error("[Physics] collider cannot join a body of another world");
        return;
    }
    // Taken before body_ changes, so the collider keeps its place in the world: at x = 12, joining
    // an unrotated body at x = 10 stores x = 2.
    const PhysicsPose world = pose();
    leaveWorld();
    if (body_) {
        RigidBody* old = body_;
        body_ = nullptr;
        old->detachCollider(this);
    }
    body_ = body;
    localPose_ = body ? compose(detail::inverse(body->pose()), world) : world;
    if (body_) body_->attachCollider(this);
    enterWorld();
}

void Collider::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Set before entering, because enterWorld refuses a disabled collider.
    enabled_ = enabled;
    if (enabled) enterWorld();
    else leaveWorld();
}

void Collider::setTrigger(bool trigger) {
    if (trigger == trigger_) return;
    // Leaves under the old flag and enters under the new one, since entry turns the flag into
    // Bullet's collision flags.
    leaveWorld();
    trigger_ = trigger;
    enterWorld();
}

void Collider::setLayer(int layer) {
    if (layer < 0 || layer >= PhysicsLayers::kLayerCount) {
        Log::warning("[Physics] collider layer " + std::to_string(layer) + " ignored: layers are 0..31");
        return;
    }
    if (layer == layer_) return;
    layer_ = layer;
    // Entering again registers the collider anew under its changed layer.
    rebuild();
}

}  // namespace zup
