#include "platform/physics/RaycastWheel.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/WorldImpl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zup {

using detail::fromBt;
using detail::toBt;

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
/// Slips are measured against at least this ground speed, metres per second.
constexpr float kCrawlSpeed = 1.0f;

bool settable(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return true;
    Log::warning(std::string("[Physics] wheel ") + what + " must be finite and not negative; kept the old value");
    return false;
}

/// Nearest solid hit that is not part of the wheel's own body.
struct WheelRay : btCollisionWorld::RayResultCallback {
    WheelRay(const RigidBody& self, uint32_t mask) : self_(self), mask_(mask) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = detail::WorldImpl::colliderOfPart(r.m_collisionObject, part, index);
        if (!c || c->isTrigger() || c->attachedBody() == &self_ || (mask_ & PhysicsLayers::bit(c->layer())) == 0) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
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

float RaycastWheel::pointCompliance(const RigidBody& body, const Vector3& point, const Vector3& direction) {
    // Speed change at the point along direction per unit impulse there: 1/m + (r x d) . I^-1 (r x d).
    const Vector3 r = point - body.worldCenterOfMass();
    const Vector3 arm = Vector3::cross(r, direction);
    return 1.0f / body.mass() + Vector3::dot(arm, body.applyInverseInertia(arm));
}

float RaycastWheel::gripLimit(const WheelFrictionCurve& curve, float slip) {
    // Below the extremum the tyre sticks: it can give up to its peak grip, as static friction.
    return std::fabs(slip) <= curve.extremumSlip ? curve.extremumValue * curve.stiffness : curve.evaluate(slip);
}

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

RaycastWheel::RaycastWheel(RigidBody& body, const Vector3& localPosition)
    : body_(&body), localPosition_(localPosition) {
    body.world().impl().wheels.push_back(this);
    // A body on springs rocks slower than Bullet's sleep speeds while it settles: under them it
    // would freeze mid-bounce, so it sleeps only once nearly still.
    body.body_->setSleepingThresholds(0.1f, 0.1f);
}

RaycastWheel::~RaycastWheel() {
    if (body_) std::erase(body_->world().impl().wheels, this);
}

void RaycastWheel::forgetBody(const RigidBody* body) {
    if (body != body_) return;
    std::erase(body_->world().impl().wheels, this);
    body_ = nullptr;
    hit_.reset();
}

void RaycastWheel::setRadius(float radius) {
    if (settable(radius, "radius")) radius_ = radius;
}
void RaycastWheel::setSuspensionDistance(float distance) {
    if (settable(distance, "suspension distance")) suspensionDistance_ = distance;
}
void RaycastWheel::setSpring(float spring) {
    if (settable(spring, "spring")) spring_ = spring;
}
void RaycastWheel::setDamper(float damper) {
    if (settable(damper, "damper")) damper_ = damper;
}
void RaycastWheel::setTargetPosition(float target) {
    if (std::isfinite(target)) targetPosition_ = std::clamp(target, 0.0f, 1.0f);
}
void RaycastWheel::setMass(float mass) {
    if (settable(mass, "mass") && mass > 0) mass_ = mass;
}
void RaycastWheel::setDampingRate(float rate) {
    if (settable(rate, "damping rate")) dampingRate_ = rate;
}
void RaycastWheel::setBrakeTorque(float torque) {
    if (settable(torque, "brake torque")) brakeTorque_ = torque;
}
void RaycastWheel::setLayer(int layer) {
    if (layer >= 0 && layer < PhysicsLayers::kLayerCount) layer_ = layer;
    else Log::warning("[Physics] wheel layer ignored: layers are 0..31");
}

void RaycastWheel::applyForces() {
    if (!body_ || !hit_ || pendingImpulse_.sqrMagnitude() == 0) return;
    body_->body_->applyImpulse(toBt(pendingImpulse_), toBt(pendingPoint_ - body_->worldCenterOfMass()));
    if (RigidBody* other = hit_->collider ? hit_->collider->attachedBody() : nullptr; other && !other->isKinematic()) {
        other->body_->applyImpulse(toBt(-pendingImpulse_), toBt(pendingPoint_ - other->worldCenterOfMass()));
        other->wakeUp();
    }
    pendingImpulse_ = {};
}

float RaycastWheel::rpm() const { return angularVelocity_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

PhysicsPose RaycastWheel::worldPose() const {
    if (!body_) return {localPosition_, Quaternion::identity()};
    const PhysicsPose b = body_->pose();
    const Vector3 up = b.rotation * Vector3::up();
    const Vector3 mount = b.position + b.rotation * localPosition_;
    const float extension = suspensionDistance_ - compression_;
    const Quaternion steer = Quaternion::angleAxis(steerAngle_, Vector3::up());
    const Quaternion spin = Quaternion::angleAxis(spinAngle_ / kDegToRad, Vector3::right());
    return {mount - up * extension, b.rotation * steer * spin};
}

void RaycastWheel::update(float dt, float sprungMass, int wheelsOnBody, const Vector3& gravity) {
    sprungMass_ = sprungMass;
    steppedNow_ = true;
    RigidBody& body = *body_;
    const PhysicsPose b = body.pose();
    const Vector3 up = b.rotation * Vector3::up();
    const Vector3 mount = b.position + b.rotation * localPosition_;
    const float inertia = 0.5f * mass_ * radius_ * radius_;

    // Whether the tyre holds or slides this step is judged from how it left the last one,
    // before this step's drive: a wheel that held the road keeps its full grip.
    const float spinBefore = angularVelocity_;
    angularVelocity_ += motorTorque_ / inertia * dt;
    angularVelocity_ -= angularVelocity_ * std::min(1.0f, dampingRate_ / inertia * dt);

    detail::WorldImpl& w = body.world().impl();
    const btVector3 from = toBt(mount);
    const btVector3 to = toBt(mount - up * (suspensionDistance_ + radius_));
    WheelRay ray(body, w.layerMasks[layer_]);
    w.world.rayTest(from, to, ray);
    pendingImpulse_ = {};
    if (!ray.hasHit()) {
        hit_.reset();
        compression_ = 0;
        sideShare_ = 0;
        // In the air only the brake slows the spin; it never turns it back.
        const float brakeStep = brakeTorque_ / inertia * dt;
        if (std::fabs(angularVelocity_) <= brakeStep) angularVelocity_ = 0;
        else angularVelocity_ -= std::copysign(brakeStep, angularVelocity_);
        return;
    }

    const float distance = static_cast<float>(ray.m_closestHitFraction) * (suspensionDistance_ + radius_);
    compression_ = std::max(0.0f, suspensionDistance_ - (distance - radius_));
    const Vector3 point = fromBt(from.lerp(to, ray.m_closestHitFraction));
    const Vector3 normal = fromBt(ray.normal.normalized());

    // The spring works about the rest point; the sprung weight is carried at rest, so a
    // settled wheel sits at its target position whatever the spring rate.
    const float restCompression = targetPosition_ * suspensionDistance_;
    // The body's own speed along the travel (not a difference of past compressions, which lags
    // a step and rings with stiff dampers); the damping never more than stops it in one step.
    const float compressionSpeed = -Vector3::dot(body.getPointVelocity(mount), up);
    // Each wheel pushes a whole body that its other wheels push in the same step; sharing the
    // body's point compliance between them keeps the explicit forces from overshooting.
    const float shares = static_cast<float>(wheelsOnBody);
    const float upCompliance = pointCompliance(body, point, up) * shares;
    const float dampingLimit = std::fabs(compressionSpeed) / (upCompliance * dt);
    const float damping = std::clamp(damper_ * compressionSpeed, -dampingLimit, dampingLimit);
    const float load = sprungMass * gravity.magnitude() * std::max(0.0f, Vector3::dot(up, -gravity.normalized()));
    const float suspension = std::max(0.0f, load + spring_ * (compression_ - restCompression) + damping);

    // Tyre frame on the ground.
    const Vector3 steeredForward = b.rotation * (Quaternion::angleAxis(steerAngle_, Vector3::up()) * Vector3::forward());
    Vector3 forward = Vector3::projectOnPlane(steeredForward, normal).normalized();
    if (forward.sqrMagnitude() < 0.5f) forward = steeredForward;
    const Vector3 sideways = Vector3::cross(normal, forward);

    const Vector3 v = body.getPointVelocity(point);
    const float vf = Vector3::dot(v, forward);
    const float vs = Vector3::dot(v, sideways);
    const float forwardSlip = slipRatio(spinBefore * radius_, vf);
    const float sideSlip = slipAngle(vs, vf);

    pendingImpulse_ = up * (suspension * dt);
    pendingPoint_ = point;
    tyre_ = {};
    tyre_.forward = forward;
    tyre_.sideways = sideways;
    tyre_.point = point;
    tyre_.inertia = inertia;
    tyre_.shares = shares;
    tyre_.load = suspension * dt;
    // One tyre has one grip: what the side took last step, the length cannot have (the friction
    // circle). Last step's side force is the settled one; this step's passes still share it out.
    const float alongShare = std::sqrt(std::max(0.0f, 1.0f - sideShare_ * sideShare_));
    tyre_.forwardLimit = gripLimit(forwardFriction_, forwardSlip) * tyre_.load * alongShare;
    tyre_.sideLimit = gripLimit(sidewaysFriction_, sideSlip) * tyre_.load;
    tyre_.brakeLimit = brakeTorque_ * dt;

    WheelHit hit;
    hit.point = point;
    hit.normal = normal;
    hit.forwardDir = forward;
    hit.sidewaysDir = sideways;
    hit.force = suspension;
    hit.forwardSlip = forwardSlip;
    hit.sidewaysSlip = sideSlip;
    hit.collider = ray.collider;
    hit_ = hit;
}

float RaycastWheel::slipRatio(float surfaceSpeed, float groundSpeed) {
    // Below walking pace the ratio is taken against walking pace: at a stand it would divide
    // by nothing.
    return (surfaceSpeed - groundSpeed) / std::max(std::fabs(groundSpeed), kCrawlSpeed);
}

float RaycastWheel::slipAngle(float sideSpeed, float groundSpeed) {
    return std::atan2(sideSpeed, std::max(std::fabs(groundSpeed), kCrawlSpeed));
}

float RaycastWheel::holdingSlip(const WheelFrictionCurve& curve, float share) {
    const float peak = curve.extremumValue * curve.stiffness;
    return peak > 0 ? curve.extremumSlip * share / peak : 0;
}

void RaycastWheel::solveRolling(float forwardLimit, float compliance) {
    TyreState& t = tyre_;
    const Vector3 v = body_->getPointVelocity(t.point);
    const float ground = Vector3::dot(v, t.forward);
    const float r = radius_;
    // First as if the brake held the spin still: the road then only has the body to stop.
    float road = std::clamp(t.forwardImpulse - ground / compliance, -forwardLimit, forwardLimit);
    float brake = t.brakeImpulse + (road - t.forwardImpulse) * r - angularVelocity_ * t.inertia;
    if (std::fabs(brake) > t.brakeLimit) {
        // The brake gives way (or there is none): the wheel turns against its full torque and
        // the road brings tread and ground together.
        brake = std::clamp(brake, -t.brakeLimit, t.brakeLimit);
        const float spin = angularVelocity_ + (brake - t.brakeImpulse) / t.inertia;
        const float rollingMass = 1.0f / (r * r / t.inertia + compliance);
        road = std::clamp(t.forwardImpulse + (spin * r - ground) * rollingMass, -forwardLimit, forwardLimit);
    }
    angularVelocity_ += ((brake - t.brakeImpulse) - (road - t.forwardImpulse) * r) / t.inertia;
    t.brakeImpulse = brake;
    t.forwardImpulse = road;
}

void RaycastWheel::solveTyre() {
    if (!body_ || !hit_ || !steppedNow_) return;
    RigidBody& body = *body_;
    TyreState& t = tyre_;
    const float forwardBefore = t.forwardImpulse, sideBefore = t.sideImpulse;

    // Sideways: stop the sliding, up to the grip.
    const float sideSpeed = Vector3::dot(body.getPointVelocity(t.point), t.sideways);
    // Each tyre takes only its share of the body's sideways motion per pass, so the side load
    // spreads over the tyres as their slip angles would spread it, instead of falling on the
    // first one solved (which then, by the friction circle, would have no grip left to drive).
    const float sideMass = 1.0f / (pointCompliance(body, t.point, t.sideways) * t.shares);
    t.sideImpulse = std::clamp(t.sideImpulse - sideSpeed * sideMass, -t.sideLimit, t.sideLimit);
    solveRolling(t.forwardLimit, pointCompliance(body, t.point, t.forward));

    const Vector3 impulse = t.forward * (t.forwardImpulse - forwardBefore) + t.sideways * (t.sideImpulse - sideBefore);
    body.body_->applyImpulse(toBt(impulse), toBt(t.point - body.worldCenterOfMass()));
    if (RigidBody* other = hit_->collider ? hit_->collider->attachedBody() : nullptr; other && !other->isKinematic()) {
        other->body_->applyImpulse(toBt(-impulse), toBt(t.point - other->worldCenterOfMass()));
    }
}

void RaycastWheel::finishStep(float dt) {
    if (!steppedNow_) return;
    steppedNow_ = false;
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, 2.0f * std::numbers::pi_v<float>);
    if (!body_ || !hit_) return;
    // The slips the tyre ends the step with: what it slides by, or while it holds, what its
    // force takes on the curve's rising side.
    const TyreState& t = tyre_;
    sideShare_ = t.sideLimit > 0 ? std::min(1.0f, std::fabs(t.sideImpulse) / t.sideLimit) : 0;
    const Vector3 v = body_->getPointVelocity(t.point);
    const float vf = Vector3::dot(v, t.forward);
    const float sliding = slipRatio(angularVelocity_ * radius_, vf);
    const float slideAngle = slipAngle(Vector3::dot(v, t.sideways), vf);
    const float holding = t.load > 0 ? holdingSlip(forwardFriction_, t.forwardImpulse / t.load) : 0;
    const float holdAngle = t.load > 0 ? holdingSlip(sidewaysFriction_, -t.sideImpulse / t.load) : 0;
    hit_->forwardSlip = std::fabs(sliding) > std::fabs(holding) ? sliding : holding;
    hit_->sidewaysSlip = std::fabs(slideAngle) > std::fabs(holdAngle) ? slideAngle : holdAngle;
}

}  // namespace zup
