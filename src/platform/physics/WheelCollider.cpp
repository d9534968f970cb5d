/*
 * Simulates a wheel as one downward ray plus spring, damper and tyre forces applied to its rigid
 * body. A wheel registers itself in the world's wheel list on construction and leaves it on
 * destruction or when its body is forgotten. Each update first changes the spin from motor,
 * damping and brake, then casts the ray; with ground under it, it turns compression into a load,
 * lets the friction curves cap the tyre forces by that load, and pushes body and ground apart.
 * Compression and spin carry over between updates, and worldPose reads them to place the wheel.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zup {

using detail::fromBt;
using detail::toBt;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// Zero passes; NaN, infinity and negatives are logged and refused, so the setters calling this
// keep their old value.
bool settable(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return true;
    Log::warning(std::string("[Physics] wheel ") + what + " must be finite and not negative; kept the old value");
    return false;
}

/// Nearest solid hit that is not part of the wheel's own body.
struct WheelRay : btCollisionWorld::RayResultCallback {
    WheelRay(const RigidBody& self, uint32_t mask) : self_(self), mask_(mask) {}

    // Bullet clips the rest of the ray to the returned fraction. Returning the unchanged fraction
    // for a rejected hit therefore keeps solid ground behind a trigger or the wheel's own body
    // reachable.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = detail::WorldImpl::colliderOfPart(r.m_collisionObject, part, index);
        if (!c || c->isTrigger() || c->attachedBody() == &self_ || (mask_ & LayerMask::bit(c->layer())) == 0) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        // hasHit() tests this pointer, so without it update would treat the wheel as airborne.
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    const RigidBody& self_;
    uint32_t mask_;
    Collider* collider = nullptr;
    btVector3 normal{0, 1, 0};
};

}  // namespace

// Rises linearly to the extremum, blends to the asymptote, then stays flat; the sign of the slip
// is dropped. With extremum (0.4, 1) and asymptote (0.8, 0.5), a slip of 0.6 gives t = 0.5 and
// 0.75 before stiffness.
float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        value = extremumSlip > 0 ? extremumValue * s / extremumSlip : extremumValue;
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

WheelCollider::WheelCollider(RigidBody& body, const Vector3& localPosition)
    : body_(&body), localPosition_(localPosition) {
    body.world().impl().wheels.push_back(this);
}

WheelCollider::~WheelCollider() {
    if (body_) std::erase(body_->world().impl().wheels, this);
}

// Drops the body pointer so the destructor no longer reaches through it to the world. A call for
// some other body changes nothing.
void WheelCollider::forgetBody(const RigidBody* body) {
    if (body != body_) return;
    std::erase(body_->world().impl().wheels, this);
    body_ = nullptr;
    hit_.reset();
}

void WheelCollider::setRadius(float radius) {
    if (settable(radius, "radius")) radius_ = radius;
}
void WheelCollider::setSuspensionDistance(float distance) {
    if (settable(distance, "suspension distance")) suspensionDistance_ = distance;
}
void WheelCollider::setSpring(float spring) {
    if (settable(spring, "spring")) spring_ = spring;
}
void WheelCollider::setDamper(float damper) {
    if (settable(damper, "damper")) damper_ = damper;
}
// A fraction of the suspension travel, counted as compression: 0.5 with a travel of 0.2 rests at
// 0.1 compressed. Non-finite values are dropped without a log.
void WheelCollider::setTargetPosition(float target) {
    if (std::isfinite(target)) targetPosition_ = std::clamp(target, 0.0f, 1.0f);
}
// Zero is refused as well, because update divides by the inertia derived from the mass.
void WheelCollider::setMass(float mass) {
    if (settable(mass, "mass") && mass > 0) mass_ = mass;
}
void WheelCollider::setDampingRate(float rate) {
    if (settable(rate, "damping rate")) dampingRate_ = rate;
}
void WheelCollider::setBrakeTorque(float torque) {
    if (settable(torque, "brake torque")) brakeTorque_ = torque;
}
// The range check matters because update uses the layer to index the world's layer masks.
void WheelCollider::setLayer(int layer) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) layer_ = layer;
    else Log::warning("[Physics] wheel layer ignored: layers are 0..31");
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

PhysicsPose WheelCollider::worldPose() const {
    if (!body_) return {localPosition_, Quaternion::identity()};
    const PhysicsPose b = body_->pose();
    const Vector3 up = b.rotation * Vector3::up();
    const Vector3 mount = b.position + b.rotation * localPosition_;
    const float extension = suspensionDistance_ - compression_;
    const Quaternion steer = Quaternion::angleAxis(steerAngle_, Vector3::up());
    // The spin is kept in radians while angleAxis takes degrees, as the steer angle already is.
    // Spin stands rightmost so that it turns about the axle before steering swings that axle
    // round.
    const Quaternion spin = Quaternion::angleAxis(spinAngle_ / kDegToRad, Vector3::right());
    return {mount - up * extension, b.rotation * steer * spin};
}

// Needs a body and a dt above zero, since the damper and both grip forces divide by dt.
void WheelCollider::update(float dt, float sprungMass, const Vector3& gravity) {
    sprungMass_ = sprungMass;
    RigidBody& body = *body_;
    const PhysicsPose b = body.pose();
    const Vector3 up = b.rotation * Vector3::up();
    const Vector3 mount = b.position + b.rotation * localPosition_;
    const float inertia = 0.5f * mass_ * radius_ * radius_;

    // Wheel spin from the drive, the brake and the bearing's damping.
    angularVelocity_ += motorTorque_ / inertia * dt;
    // The cap at 1 lets damping stop the wheel within a long step but not reverse it.
    angularVelocity_ -= angularVelocity_ * std::min(1.0f, dampingRate_ / inertia * dt);
    const float brakeStep = brakeTorque_ / inertia * dt;
    // A brake step larger than the remaining speed stops the wheel instead of driving it
    // backwards: with a step of 2 rad/s, a speed of 1.5 becomes 0 and 5 becomes 3.
    if (std::fabs(angularVelocity_) <= brakeStep) angularVelocity_ = 0;
    else angularVelocity_ -= std::copysign(brakeStep, angularVelocity_);

    detail::WorldImpl& w = body.world().impl();
    const btVector3 from = toBt(mount);
    // The ray reaches the bottom of the fully extended wheel, hence travel plus radius.
    const btVector3 to = toBt(mount - up * (suspensionDistance_ + radius_));
    WheelRay ray(body, w.layerMasks[layer_]);
    w.world.rayTest(from, to, ray);
    const float previousCompression = compression_;
    // In the air the wheel hangs at full extension and keeps spinning, but no force is applied.
    // The zero compression also becomes the starting point for the damper on landing.
    if (!ray.hasHit()) {
        hit_.reset();
        compression_ = 0;
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * std::numbers::pi_v<float>);
        return;
    }

    const float distance = static_cast<float>(ray.m_closestHitFraction) * (suspensionDistance_ + radius_);
    // With travel 0.3 and radius 0.35 the ray is 0.65 long; a hit at fraction 0.8 is 0.52 away,
    // leaving the wheel centre 0.17 below the mount and the spring compressed by 0.13.
    compression_ = std::max(0.0f, suspensionDistance_ - (distance - radius_));
    const Vector3 point = fromBt(from.lerp(to, ray.m_closestHitFraction));
    const Vector3 normal = fromBt(ray.normal.normalized());

    // The spring works about the rest point; the sprung weight is carried at rest, so a
    // settled wheel sits at its target position whatever the spring rate.
    const float restCompression = targetPosition_ * suspensionDistance_;
    const float compressionSpeed = (compression_ - previousCompression) / dt;
    const float load = sprungMass * gravity.magnitude() * std::max(0.0f, Vector3::dot(up, -gravity.normalized()));
    // Clamped at zero so that a fast rebound cannot make the spring pull the body towards the
    // ground.
    const float suspension =
        std::max(0.0f, load + spring_ * (compression_ - restCompression) + damper_ * compressionSpeed);

    // Tyre frame on the ground.
    const Vector3 steeredForward = b.rotation * (Quaternion::angleAxis(steerAngle_, Vector3::up()) * Vector3::forward());
    Vector3 forward = Vector3::projectOnPlane(steeredForward, normal).normalized();
    // A steered direction along the normal leaves nothing after projection, so the unprojected one
    // is used.
    if (forward.sqrMagnitude() < 0.5f) forward = steeredForward;
    const Vector3 sideways = Vector3::cross(normal, forward);

    const Vector3 v = body.getPointVelocity(point);
    const float vf = Vector3::dot(v, forward);
    const float vs = Vector3::dot(v, sideways);
    const float effectiveMass = std::max(sprungMass, 1e-3f);

    // Longitudinal: the force that would match wheel and ground speed in one step, held to the curve.
    const float surfaceSpeed = angularVelocity_ * radius_;
    // The floor of 1 keeps the ratio finite near standstill. A tread at 12 over ground at 10 slips
    // by 0.2.
    const float forwardSlip = (surfaceSpeed - vf) / std::max(std::fabs(vf), 1.0f);
    // A force F changes the tread speed by F * r² / inertia * dt and the body's by F / mass * dt
    // in the opposite sense; solving for a closed gap gives this divisor.
    const float matchForce = (surfaceSpeed - vf) / (dt * (radius_ * radius_ / inertia + 1.0f / effectiveMass));
    const float forwardLimit = forwardFriction_.evaluate(forwardSlip) * suspension;
    const float fx = std::clamp(matchForce, -forwardLimit, forwardLimit);
    // The ground's reaction slows a driven wheel or spins up a dragged one. When the curve limits
    // fx, part of the speed gap remains as wheelspin or lock.
    angularVelocity_ -= fx * radius_ / inertia * dt;

    // Sideways: cancel the sliding speed within one step, held to the curve.
    const float sideSlip = std::atan2(vs, std::max(std::fabs(vf), 0.1f));
    const float sideLimit = sidewaysFriction_.evaluate(sideSlip) * suspension;
    const float fs = std::clamp(-vs * effectiveMass / dt, -sideLimit, sideLimit);

    const Vector3 force = up * suspension + forward * fx + sideways * fs;
    // Bullet takes the application point relative to the centre of mass, not in world coordinates.
    body.body_->applyImpulse(toBt(force * dt), toBt(point - body.worldCenterOfMass()));
    // A dynamic body under the wheel takes the opposite impulse; it is woken because applying an
    // impulse does not rouse a sleeping body in Bullet.
    if (RigidBody* other = ray.collider->attachedBody(); other && !other->isKinematic()) {
        other->body_->applyImpulse(toBt(-force * dt), toBt(point - other->worldCenterOfMass()));
        other->wakeUp();
    }
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * std::numbers::pi_v<float>);

    WheelHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.forwardDir = forward;
    hit.sidewaysDir = sideways;
    // Only the suspension load is reported here, without the tyre forces.
    hit.force = suspension;
    hit.forwardSlip = forwardSlip;
    hit.sidewaysSlip = sideSlip;
    hit.collider = ray.collider;
    hit_ = hit;
}

}  // namespace zup
