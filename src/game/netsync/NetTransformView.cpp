/*
 * Streams an object's pose from its owner and moves the other players' copies toward it. Binding
 * registers a write and a read callback with the object's BikeNetView; the reader only stores a
 * target, and the per-frame update does the moving through ease. Writer and reader must keep the
 * same field order: position, rotation, then linear and angular velocity when a NetRigidbodyView
 * is present.
 */
#include "game/netsync/NetTransformView.h"

#include <algorithm>
#include <cmath>

#include "game/online/PenjagaRPC.h"
#include "game/ride/RideBody.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace zup::game {

void NetTransformView::awake() {
    awal_ = transform().position();
    ikat();
}

// Called on every update, so a view that appears after awake or is replaced later gets bound too;
// with the same view it returns at once.
void NetTransformView::ikat() {
    BikeNetView* v = BikeNetView::of(gameObject());
    if (v == view_) return;
    // An earlier view is gone or replaced: its token means nothing to the new one.
    view_ = v;
    token_ = 0;
    if (!v) return;
    // The callbacks hold a Ref and test it, so one that fires after this component is gone does
    // nothing.
    Ref<NetTransformView> self(this);
    token_ = v->addObserved(
        [self](NetStreamWriter& w) {
            if (NetTransformView* me = self.get()) me->onWriteStream(w);
        },
        [self](NetStreamReader& r, const NetMessageInfo& i) {
            if (NetTransformView* me = self.get()) me->onReadStream(r, i);
        });
}

void NetTransformView::onDestroy() {
    if (BikeNetView* v = BikeNetView::of(gameObject()); v && v == view_ && token_) v->removeObserved(token_);
    view_ = nullptr;
    token_ = 0;
}

void NetTransformView::onWriteStream(NetStreamWriter& stream) {
    const Transform& t = transform();
    Kelotok::writeVector(stream, t.position());
    Kelotok::writeRotation(stream, t.rotation());
    if (const auto* rb = getComponent<NetRigidbodyView>()) rb->tulis(stream);
}

void NetTransformView::onReadStream(NetStreamReader& stream, const NetMessageInfo& info) {
    Kelotok::StreamRecord rec(stream);
    const Vector3 pos = rec.vector();
    const Quaternion rot = rec.rotation();
    auto* rb = getComponent<NetRigidbodyView>();
    Vector3 vel, ang;
    if (rb) {
        vel = rec.vector();
        ang = rec.vector();
    }
    // All fields are read before this test and nothing is stored until it passes, so a broken
    // update cannot leave half a target.
    if (!rec.ok()) {
        PenjagaRPC::StreamRusak(BikeNetView::of(gameObject()), "NetTransformView");
        return;
    }
    // Just placed: updates from where the owner was before (still on their way) are passed over.
    if (Time::time() < tahanSampai_ && (pos - tahanDi_).magnitude() > kJarakTahan) return;
    const float now = Time::time();
    if (hasTarget_) {
        const float dt = now - receivedAt_;
        // Two metres in 0.1 s give 20 m/s. Updates a millisecond or less apart keep the former
        // speed, as the tiny divisor would blow it up.
        if (dt > 0.001f) seenVelocity_ = (pos - targetPos_) / dt;
    }
    if (rb) {
        rb->terima(vel, ang);
        // The owner's own body speed replaces the estimate from two positions.
        seenVelocity_ = vel;
    }
    if (!std::isfinite(seenVelocity_.x) || !std::isfinite(seenVelocity_.y) || !std::isfinite(seenVelocity_.z))
        seenVelocity_ = Vector3{};
    targetPos_ = pos;
    targetRot_ = rot;
    receivedAt_ = now;
    sinceUpdate_ = 0;
    hasTarget_ = true;
}

// Both the target and the hold are set, and snapNext_ makes the next ease jump there whatever the
// distance.
void NetTransformView::loncatKe(const Vector3& pos, const Quaternion& rot) {
    tahanDi_ = pos;
    tahanSampai_ = Time::time() + kLamaTahan;
    targetPos_ = pos;
    targetRot_ = rot;
    seenVelocity_ = Vector3{};
    receivedAt_ = Time::time();
    sinceUpdate_ = 0;
    hasTarget_ = true;
    snapNext_ = true;
}

void NetTransformView::update() {
    ikat();
    const BikeNetView* v = BikeNetView::of(gameObject());
    if (!v || v->viewId() == 0 || v->isMine() || !v->connectedInRoom() || !hasTarget_) return;
    ease(Time::deltaTime());
}

void NetTransformView::ease(float dt) {
    if (!hasTarget_) return;
    sinceUpdate_ += dt;
    Vector3 doel = targetPos_;
    // At 20 m/s with a limit of 0.5 s the goal runs at most 10 m ahead, then waits for the next
    // update.
    if (extrapolatePosition) doel = doel + seenVelocity_ * std::min(sinceUpdate_, extrapolateLimit);
    Transform& t = transform();
    Vector3 pos;
    Quaternion rot;
    if (snapNext_ || (doel - t.position()).magnitude() > teleportDistance) {
        pos = doel;
        rot = targetRot_;
        snapNext_ = false;
    } else {
        // The exponential makes the result independent of frame rate: sharpness 12 at 1/60 s
        // closes about 18% of the way, and two half frames close the same.
        const float kp = 1 - std::exp(-positionSharpness * dt);
        const float kr = 1 - std::exp(-rotationSharpness * dt);
        pos = t.position() + (doel - t.position()) * kp;
        rot = Quaternion::slerp(t.rotation(), targetRot_, kr);
    }
    if (auto* body = getComponent<RideBody>()) {
        body->setPose(pos, rot);
    } else {
        t.setPositionAndRotation(pos, rot);
    }
}

void NetRigidbodyView::tulis(NetStreamWriter& stream) const {
    const auto* body = getComponent<RideBody>();
    // Without a body zeros are written, so the reader still finds both vectors.
    Kelotok::writeVector(stream, body ? body->velocity() : Vector3{});
    Kelotok::writeVector(stream, body ? body->angularVelocity() : Vector3{});
}

// The values are kept even when they are not applied, so netVelocity stays current on a copy whose
// view is switched off.
void NetRigidbodyView::terima(const Vector3& velocity, const Vector3& angular) {
    velocity_ = velocity;
    angular_ = angular;
    if (!isActiveAndEnabled()) return;
    auto* body = getComponent<RideBody>();
    if (!body || body->isKinematic()) return;
    body->setVelocity(velocity);
    body->setAngularVelocity(angular);
}

}  // namespace zup::game
