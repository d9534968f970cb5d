/*
 * Keeps a Bullet body whose transform sits at the centre of mass, while callers see a pose at the
 * body's own origin; setBulletPose and pose convert between the two through centerOfMass_.
 * rebuildShape turns the colliders into a compound, a centre and an inertia, and
 * applyMassProperties hands mass, inertia and frozen axes to Bullet. Forces and torques wait in
 * queued sums until integrate turns them into velocity together with gravity and drag. Outside
 * Discrete detection, integrate ends with limitFastMotion, which reads the velocity just written.
 */
#include "platform/physics/RigidBody.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zup {

using detail::compose;
using detail::fromBt;
using detail::toBt;

namespace {

bool finiteVector(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// Volume used to weigh a part's share of mass.
float volumeOf(const Collider& c, const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float box = static_cast<float>(size.x() * size.y() * size.z());
    switch (c.shape().kind) {
    // A sphere fills pi / 6 of its bounding cube: with radius 0.5 the box is 1 and the volume
    // about 0.524. Other kinds are weighed by their whole box, floored so that a flat shape still
    // has a volume to divide by.
    case ShapeKind::Sphere: return box * std::numbers::pi_v<float> / 6.0f;
    default: return std::max(box, 1e-9f);
    }
}

}  // namespace

RigidBody::RigidBody(PhysicsWorld& world, const PhysicsPose& pose) : world_(world) {
    compound_ = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, compound_.get(), toBt(inertia_));
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(detail::kBodyObject);
    body_->setUserPointer(this);
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // No gyroscopic term: it misbehaves with the zero inertia of frozen rotation axes.
    body_->setFlags(0);
    // integrate applies drag itself, so Bullet's own damping stays at zero; otherwise the body
    // would be slowed twice.
    body_->setDamping(0, 0);
    body_->setWorldTransform(toBt(pose));
    body_->setInterpolationWorldTransform(toBt(pose));
    previousPose_ = pose;
    world_.impl().bodies.push_back(this);
    world_.impl().addObject(body_.get());
    // Bullet gives a body the world's gravity when it joins a dynamics world. integrate adds
    // gravity by hand, so the body's own must be zero again after each add, here and in reAdd.
    body_->setGravity(btVector3(0, 0, 0));
    applyMassProperties();
}

RigidBody::~RigidBody() {
    detail::WorldImpl& w = world_.impl();
    // Colliders stay where they are, as static ones.
    const std::vector<Collider*> attached = colliders_;
    // The loop walks a copy because detachCollider erases from colliders_, which would invalidate
    // iterators into the member itself.
    for (Collider* c : attached) c->attachTo(nullptr);
    w.forgetBody(this);
    w.removeObject(body_.get());
}

// Lists a collider once, however often it is attached. The compound, centre and inertia stay as
// they were until the next rebuildShape, whereas detachCollider rebuilds at once.
void RigidBody::attachCollider(Collider* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) colliders_.push_back(collider);
}

void RigidBody::detachCollider(Collider* collider) {
    std::erase(colliders_, collider);
    rebuildShape();
}

// Reads the pose while centerOfMass_ still holds the old centre, so the origin is right even when
// the rebuild derives a new one.
void RigidBody::rebuildShape() { rebuildShape(pose()); }

// Gathers the parts, settles the centre of mass, then places each child relative to that centre,
// so the centre must be final before the second loop. origin is the body pose to keep; it has to
// be taken before centerOfMass_ changes.
void RigidBody::rebuildShape(const PhysicsPose& origin) {
    while (compound_->getNumChildShapes() > 0) compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);

    struct Part {
        Collider* collider;
        PhysicsPose local;  // shape centre relative to the body origin
        float volume;
    };
    std::vector<Part> parts;
    for (Collider* c : colliders_) {
        if (!c->inWorld_ || !c->isBodyPart()) continue;
        const PhysicsPose local =
            compose(c->localPose_, {Vector3::scale(c->shape().center, c->scale()), Quaternion::identity()});
        if (c->shape().kind == ShapeKind::Mesh && !isKinematic()) {
            // Bullet has no triangle-mesh against triangle-mesh test and no mass for a
            // surface: such parts only ride along (as the engine refuses them on dynamic bodies).
            Log::warning("[Physics] non-convex mesh collider on a dynamic body: use a convex mesh");
        }
        parts.push_back({c, local, volumeOf(*c, *c->shapeBt_)});
    }
    if (!centerOfMassSet_) {
        Vector3 sum;
        float total = 0;
        for (const Part& p : parts) {
            sum += p.local.position * p.volume;
            total += p.volume;
        }
        // The centre is the volume-weighted mean of the part centres: volumes 1 and 3 at x = 0 and
        // x = 4 give x = 3. With no parts it falls back to the body's origin.
        centerOfMass_ = total > 0 ? sum / total : Vector3{};
    }
    // Inertia about the centre of mass: each part's own (by its share of mass) plus the parallel-axis term.
    float totalVolume = 0;
    for (const Part& p : parts) totalVolume += p.volume;
    Vector3 inertia;
    for (const Part& p : parts) {
        const PhysicsPose child{p.local.position - centerOfMass_, p.local.rotation};
        compound_->addChildShape(toBt(child), p.collider->shapeBt_.get());
        const float share = mass_ * p.volume / totalVolume;
        btVector3 own(0, 0, 0);
        // A concave part takes its share of the mass but has no inertia of its own here; it adds
        // just the parallel-axis term below.
        if (!p.collider->shapeBt_->isConcave()) p.collider->shapeBt_->calculateLocalInertia(share, own);
        const btMatrix3x3 r(toBt(child.rotation));
        // Turns the part's diagonal inertia into body axes as R * diag * R^T. A part with (1, 2,
        // 3) turned 90 degrees about z gives (2, 1, 3). The sums below keep the diagonal alone.
        const btMatrix3x3 local = r.scaled(own) * r.transpose();
        const Vector3 d = child.position;
        // Mass away from an axis resists turning about it by share * distance squared. Two unit
        // boxes of 1 kg at x = -1 and x = 1 give 1/6 + 1/6 about x, but 7/6 + 7/6 about y and z.
        inertia.x += static_cast<float>(local[0][0]) + share * (d.y * d.y + d.z * d.z);
        inertia.y += static_cast<float>(local[1][1]) + share * (d.x * d.x + d.z * d.z);
        inertia.z += static_cast<float>(local[2][2]) + share * (d.x * d.x + d.y * d.y);
    }
    // A body without solid parts turns like a 1 m sphere.
    inertia_ = parts.empty() ? Vector3{1, 1, 1} * (0.1f * mass_) : inertia;
    compound_->recalculateLocalAabb();
    // One convex part centred on the body needs no compound around it: Bullet then meets it directly.
    btCollisionShape* own = compound_.get();
    if (parts.size() == 1 && !parts[0].collider->shapeBt_->isConcave()) {
        const btTransform& child = compound_->getChildTransform(0);
        const bool centred = child.getOrigin().length2() < 1e-12f;
        // The quaternion's w is the cosine of half the turn, and q and -q are the same rotation,
        // hence the absolute value. The lone shape has no child transform to carry an offset or a
        // turn, so both tests must pass.
        const bool unturned = std::fabs(child.getRotation().getW()) > 1.0f - 1e-7f;
        if (centred && unturned) own = parts[0].collider->shapeBt_.get();
    }
    body_->setCollisionShape(own);
    // The origin stays; only the centre moved, which must not read as kinematic motion.
    setBulletPose(origin, true);
    applyMassProperties();
    reAdd();
    // The sweep sizes come from the compound's bounds, so they are worked out again for the new
    // shape.
    setCollisionDetectionMode(detection_);
    // Bullet's body frame has its origin at the centre of mass, which may just have moved, so
    // joints holding this body on either side have to renew their frames.
    for (Joint* j : world_.impl().joints) {
        if (j->body() == this || j->connectedBody() == this) j->refreshFrames();
    }
}

// Brings Bullet's flags, mass, inertia and linear factor in line with motion_, mass_, inertia_ and
// constraints_. Run it after any of these change, as nothing else here passes them on.
void RigidBody::applyMassProperties() {
    const bool kinematic = isKinematic();
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (kinematic) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        // Bullet's sleep timer must not stop a kinematic body, since its moves come from outside
        // the simulation.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A zero component gives Bullet a zero inverse, so nothing can turn the body about that
        // axis. The zeros go into a copy: inertia_ keeps its full values for when the axis is
        // released.
        Vector3 inertia = inertia_;
        if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationX)) inertia.x = 0;
        if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationY)) inertia.y = 0;
        if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ)) inertia.z = 0;
        body_->setMassProps(mass_, toBt(inertia));
        // A body that was kinematic gets its ability to sleep back. The forced call is needed
        // because setActivationState does not change a body marked DISABLE_DEACTIVATION.
        if (body_->getActivationState() == DISABLE_DEACTIVATION) body_->forceActivationState(ACTIVE_TAG);
    }
    // Frozen positions act along world axes, whereas the frozen rotations above act about the
    // body's own axes.
    body_->setLinearFactor(btVector3(hasFlag(constraints_, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                     hasFlag(constraints_, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                     hasFlag(constraints_, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body_->updateInertiaTensor();
}

void RigidBody::reAdd() {
    world_.impl().refreshObject(body_.get());
    body_->setGravity(btVector3(0, 0, 0));
}

// With the origin at (0, 5, 0), no rotation and a centre of mass at (0, -0.5, 0), Bullet's
// transform goes to (0, 4.5, 0). Resetting the interpolation transform makes the move a teleport;
// leaving it lets Bullet read the difference as a kinematic body's velocity.
void RigidBody::setBulletPose(const PhysicsPose& pose, bool resetInterpolation) {
    const btTransform t = toBt(compose(pose, {centerOfMass_, Quaternion::identity()}));
    body_->setWorldTransform(t);
    if (resetInterpolation) body_->setInterpolationWorldTransform(t);
}

void RigidBody::setMass(float mass) {
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::warning("[Physics] body mass must be above 0; kept " + std::to_string(mass_));
        return;
    }
    const float ratio = mass / mass_;
    mass_ = mass;
    // Inertia is proportional to mass, so scaling it spares a rebuild: going from 2 kg to 6 kg
    // triples it.
    inertia_ *= ratio;
    applyMassProperties();
}

void RigidBody::setDrag(float drag) { drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : drag_; }

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : angularDrag_;
}

void RigidBody::setMaxAngularVelocity(float limit) {
    if (std::isnan(limit)) return;
    maxAngularVelocity_ = std::max(0.0f, limit);
}

void RigidBody::setMotion(BodyMotion motion) {
    if (motion == motion_) return;
    motion_ = motion;
    applyMassProperties();
    reAdd();
    // Pushes queued while the body was dynamic must not come out later, when it turns dynamic
    // again.
    clearQueued();
    // Attached triggers and static parts pair differently with a kinematic body.
    for (Collider* c : colliders_) {
        if (c->object_) world_.impl().refreshObject(c->object_.get());
    }
}

Vector3 RigidBody::velocity() const { return fromBt(body_->getLinearVelocity()); }

void RigidBody::setVelocity(const Vector3& velocity) {
    if (isKinematic() || !finiteVector(velocity)) return;
    body_->setLinearVelocity(toBt(velocity) * body_->getLinearFactor());
    body_->activate(true);
}

Vector3 RigidBody::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void RigidBody::setAngularVelocity(const Vector3& angularVelocity) {
    if (isKinematic() || !finiteVector(angularVelocity)) return;
    body_->setAngularVelocity(toBt(lockAngular(angularVelocity)));
    body_->activate(true);
}

Vector3 RigidBody::getPointVelocity(const Vector3& worldPoint) const {
    const Vector3 r = worldPoint - worldCenterOfMass();
    return velocity() + Vector3::cross(angularVelocity(), r);
}

// Takes the vector into body axes, clears the frozen components and turns it back. The early
// return spares an unconstrained body the two rotations and their rounding.
Vector3 RigidBody::lockAngular(const Vector3& w) const {
    if (!hasFlag(constraints_, RigidbodyConstraints::FreezeRotationX) &&
        !hasFlag(constraints_, RigidbodyConstraints::FreezeRotationY) &&
        !hasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ)) {
        return w;
    }
    const Quaternion rot = rotation();
    Vector3 local = Quaternion::inverse(rot) * w;
    if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationX)) local.x = 0;
    if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationY)) local.y = 0;
    if (hasFlag(constraints_, RigidbodyConstraints::FreezeRotationZ)) local.z = 0;
    return rot * local;
}

Vector3 RigidBody::applyInverseInertia(const Vector3& v) const {
    const Quaternion rot = rotation();
    Vector3 local = Quaternion::inverse(rot) * v;
    // An axis without inertia gets 0 rather than an infinite response. inertia_ does not reflect
    // frozen axes, so lockAngular still has to clear those at the end.
    auto inv = [](float i) { return i > 0 ? 1.0f / i : 0.0f; };
    local = {local.x * inv(inertia_.x), local.y * inv(inertia_.y), local.z * inv(inertia_.z)};
    return lockAngular(rot * local);
}

// Mass is divided out here and time in integrate: 10 N on 2 kg queues 5 m/s², which a 0.02 s step
// turns into 0.1 m/s, while an impulse of 10 N s queues 5 m/s whole. A later setMass does not
// alter what is already queued. A zero force does not wake the body.
void RigidBody::addForce(const Vector3& force, ForceMode mode) {
    if (isKinematic() || !finiteVector(force)) return;
    switch (mode) {
    case ForceMode::Force: queuedAcceleration_ += force / mass_; break;
    case ForceMode::Acceleration: queuedAcceleration_ += force; break;
    case ForceMode::Impulse: queuedVelocityChange_ += force / mass_; break;
    case ForceMode::VelocityChange: queuedVelocityChange_ += force; break;
    }
    if (force.sqrMagnitude() > 0) body_->activate(true);
}

void RigidBody::addRelativeForce(const Vector3& force, ForceMode mode) { addForce(rotation() * force, mode); }

void RigidBody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    if (isKinematic() || !finiteVector(force) || !finiteVector(position)) return;
    addForce(force, mode);
    // As the engine does it: the torque takes the force's mode, so in the mass-independent
    // modes it also skips the inertia.
    addTorque(Vector3::cross(position - worldCenterOfMass(), force), mode);
}

void RigidBody::addTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic() || !finiteVector(torque)) return;
    switch (mode) {
    case ForceMode::Force: queuedAngularAcceleration_ += applyInverseInertia(torque); break;
    case ForceMode::Acceleration: queuedAngularAcceleration_ += lockAngular(torque); break;
    case ForceMode::Impulse: queuedAngularVelocityChange_ += applyInverseInertia(torque); break;
    case ForceMode::VelocityChange: queuedAngularVelocityChange_ += lockAngular(torque); break;
    }
    if (torque.sqrMagnitude() > 0) body_->activate(true);
}

void RigidBody::addRelativeTorque(const Vector3& torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

void RigidBody::setCenterOfMass(const Vector3& local) {
    if (!finiteVector(local)) return;
    // Must come before centerOfMass_ changes, because pose() subtracts it. With Bullet's centre at
    // (0, 5, 0) and a new local centre of (0, -0.5, 0), reading it afterwards would give an origin
    // at (0, 5.5, 0), and the body would jump up.
    const PhysicsPose origin = pose();
    centerOfMassSet_ = true;
    centerOfMass_ = local;
    rebuildShape(origin);
}

void RigidBody::resetCenterOfMass() {
    centerOfMassSet_ = false;
    rebuildShape();
}

Vector3 RigidBody::worldCenterOfMass() const { return fromBt(body_->getWorldTransform().getOrigin()); }

void RigidBody::setConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    // Goes first because it sets the linear factor that strips the frozen axes from the velocity
    // below.
    applyMassProperties();
    body_->setAngularVelocity(toBt(lockAngular(angularVelocity())));
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
}

void RigidBody::setCollisionDetectionMode(CollisionDetectionMode mode) {
    detection_ = mode;
    if (mode == CollisionDetectionMode::Discrete) {
        sweepThreshold_ = 0;
        sweepRadius_ = 0;
        return;
    }
    btVector3 lo, hi;
    compound_->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // The thinnest side decides: a 1 x 1 x 0.2 body sweeps once a step moves it more than 0.1,
    // with a probe of radius 0.08. The 0.01 floor keeps both above zero for a flat or empty body.
    const btScalar smallest = std::max<btScalar>(0.01f, std::min(size.x(), std::min(size.y(), size.z())));
    sweepThreshold_ = static_cast<float>(smallest * 0.5f);
    sweepRadius_ = static_cast<float>(smallest * 0.4f);
}

bool RigidBody::isSleeping() const { return !isKinematic() && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::sleep() {
    if (isKinematic()) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
    clearQueued();
}

void RigidBody::wakeUp() {
    if (!isKinematic()) body_->activate(true);
}

PhysicsPose RigidBody::pose() const {
    const PhysicsPose com = fromBt(body_->getWorldTransform());
    return {com.position - com.rotation * centerOfMass_, com.rotation};
}

void RigidBody::setPose(const PhysicsPose& pose) {
    if (!finiteVector(pose.position)) {
        Log::warning("[Physics] body pose must be finite; kept the old one");
        return;
    }
    PhysicsPose p = pose;
    p.rotation = Quaternion::normalize(p.rotation);
    setBulletPose(p, true);
    // Both poses are now the same, so interpolation does not draw the body gliding across the
    // jump. Dropping the targets keeps an earlier movePosition or moveRotation from undoing the
    // teleport at the next step.
    previousPose_ = p;
    targetPosition_.reset();
    targetRotation_.reset();
    world_.impl().world.updateSingleAabb(body_.get());
    syncTriggers();
    wakeUp();
}

void RigidBody::movePosition(const Vector3& position) {
    if (finiteVector(position)) targetPosition_ = position;
}

void RigidBody::moveRotation(const Quaternion& rotation) { targetRotation_ = Quaternion::normalize(rotation); }

// For x going from 1.0 to 1.2 with alpha 0.5, interpolation gives 1.1 and extrapolation 1.3.
// Extrapolation does not clamp alpha and keeps the last rotation.
PhysicsPose RigidBody::interpolatedPose(float alpha) const {
    const PhysicsPose now = pose();
    if (interpolation_ == RigidbodyInterpolation::None) return now;
    if (interpolation_ == RigidbodyInterpolation::Extrapolate) {
        // Ahead of the last step by the fraction of a step already rendered.
        return {now.position + (now.position - previousPose_.position) * alpha, now.rotation};
    }
    const float t = std::clamp(alpha, 0.0f, 1.0f);
    return {Vector3::lerp(previousPose_.position, now.position, t),
            Quaternion::slerp(previousPose_.rotation, now.rotation, t)};
}

void RigidBody::clearQueued() {
    queuedAcceleration_ = {};
    queuedVelocityChange_ = {};
    queuedAngularAcceleration_ = {};
    queuedAngularVelocityChange_ = {};
}

void RigidBody::integrate(float dt, const Vector3& gravity) {
    previousPose_ = pose();
    if (isKinematic()) {
        if (targetPosition_ || targetRotation_) {
            // Bullet derives the kinematic velocity from the last pose to this one.
            setBulletPose({targetPosition_.value_or(previousPose_.position),
                           targetRotation_.value_or(previousPose_.rotation)},
                          false);
        }
        return;
    }
    // Handled before the sleep test, so that a target wakes a sleeping body and the step goes on.
    // A target that is not set falls back to the current position or rotation.
    if (targetPosition_ || targetRotation_) {
        setBulletPose({targetPosition_.value_or(previousPose_.position),
                       targetRotation_.value_or(previousPose_.rotation)},
                      true);
        body_->activate(true);
    }
    if (isSleeping()) {
        clearQueued();
        return;
    }
    Vector3 v = velocity();
    v += (queuedAcceleration_ + (useGravity_ ? gravity : Vector3{})) * dt + queuedVelocityChange_;
    // Dividing by 1 + dt * drag can slow the body but never reverse it, however large the drag: a
    // drag of 5 over 0.02 s leaves 1 / 1.1, about 91 %.
    v = v * (1.0f / (1.0f + dt * drag_));
    Vector3 w = angularVelocity();
    w += queuedAngularAcceleration_ * dt + queuedAngularVelocityChange_;
    w = lockAngular(w) * (1.0f / (1.0f + dt * angularDrag_));
    const float speed = w.magnitude();
    // Keeps the axis and shortens the vector: 14 rad/s against a limit of 7 is halved. A speed of
    // 0 never gets here, so the division is sound even with a limit of 0.
    if (speed > maxAngularVelocity_) w = w * (maxAngularVelocity_ / speed);
    body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
    body_->setAngularVelocity(toBt(w));
    clearQueued();
    if (detection_ != CollisionDetectionMode::Discrete) limitFastMotion(dt);
}

namespace {

/// Nearest solid surface in the way of a body's sweep, skipping the body itself.
struct SweepAhead : btCollisionWorld::ClosestConvexResultCallback {
    SweepAhead(const detail::WorldImpl& w, const btCollisionObject* self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), world(w), self_(self) {}

    // Replaces Bullet's own group and mask test: objectsInteract decides instead, and objects
    // without contact response, such as triggers, do not stop the sweep.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return other != self_ && other->hasContactResponse() && world.objectsInteract(self_, other);
    }

    const detail::WorldImpl& world;
    const btCollisionObject* self_;
};

}  // namespace

void RigidBody::limitFastMotion(float dt) {
    // Sweep a sphere ahead and take away the speed that would carry it through a surface.
    const btScalar radius = sweepRadius_;
    const btVector3 v = body_->getLinearVelocity();
    const btVector3 motion = v * dt;
    if (radius <= 0 || motion.length2() <= btScalar(sweepThreshold_) * sweepThreshold_) return;
    const btTransform from = body_->getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + motion);
    SweepAhead sweep(world_.impl(), body_.get(), from.getOrigin(), to.getOrigin());
    btSphereShape probe(radius);
    world_.impl().world.convexSweepTest(&probe, from, to, sweep);
    if (!sweep.hasHit()) return;
    const btVector3 normal = sweep.m_hitNormalWorld.normalized();
    const btScalar approach = -v.dot(normal);
    // The highest speed towards the surface that ends the step at the contact. At 100 m/s over
    // 0.02 s the motion is 2 m; a hit at fraction 0.25 allows 25 m/s, so a head-on approach loses
    // 75. Motion along the surface is kept.
    const btScalar allowed = sweep.m_closestHitFraction * motion.length() / dt;
    if (approach > allowed) body_->setLinearVelocity(v + normal * (approach - allowed));
}

// Colliders with a Bullet object of their own are not moved by the body's transform, so each is
// placed from its collider's pose and its bounds are renewed for queries.
void RigidBody::syncTriggers() {
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        c->object_->setWorldTransform(
            toBt(compose(c->pose(), {Vector3::scale(c->shape().center, c->scale()), Quaternion::identity()})));
        world_.impl().world.updateSingleAabb(c->object_.get());
    }
}

}  // namespace zup
