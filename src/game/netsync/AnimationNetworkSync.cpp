/*
 * Carries the riding pose of the owner's bike to the copies on other screens. The owner's side
 * writes numbers and flags into the view's stream; the copy's side reads them into the net fields,
 * and update eases those into the smooth fields that drive the rider animation and the bike's lean
 * and stoppie pose. Each writer and its reader share one fixed order of values, so both have to
 * change together. The stream binding is refreshed every frame, and its view decides which side an
 * instance plays.
 */
#include "game/netsync/AnimationNetworkSync.h"

#include <cmath>

#include "game/online/PenjagaRPC.h"
#include "game/pose/BikerAnimationController.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/net/NetClient.h"
#include "platform/text/Culture.h"
#include "platform/text/TextFormat.h"

namespace zup::game {

void AnimationNetworkSync::awake() {
    bike_ = getComponentInParent<RodalajuBikeController>(true);
    rider_ = getComponent<BikerAnimationController>();
    binding_.refresh(gameObject(), this);
}

// The rider animation is switched to network control only on a copy; the owner's rider keeps
// reading its own bike.
void AnimationNetworkSync::start() {
    binding_.refresh(gameObject(), this);
    if (binding_.remote())
        if (BikerAnimationController* r = rider_.get()) r->isNetworkControlled = true;
}

void AnimationNetworkSync::onDestroy() { binding_.release(this); }

bool AnimationNetworkSync::siap() const { return binding_.view() && bike_; }

// Nine values go out in the order onReadStream takes them. A missing rider still writes 0 for yaw
// and pitch, so the record keeps its length and the stoppie angle stays ninth.
void AnimationNetworkSync::onWriteStream(NetStreamWriter& w) {
    if (!siap()) return;
    const RodalajuBikeController& c = *bike_;
    const BikerAnimationController* r = rider_.get();
    using Kelotok::sendable;
    w.sendNext(sendable(c.localBikeVelocity.z));
    w.sendNext(sendable(c.currentLeanAngle));
    w.sendNext(sendable(c.bikeInput.Accelerate));
    w.sendNext(c.bikeIsGrounded);
    w.sendNext(c.isDoingWheelie);
    w.sendNext(c.isDoingBurnout);
    w.sendNext(sendable(r ? r->CurrentCamHeadYaw() : 0.0f));
    w.sendNext(sendable(r ? r->CurrentCamHeadPitch() : 0.0f));
    w.sendNext(sendable(c.StoppieAngle()));
}

// The whole record is read into locals first and copied to the net fields only after ok(), so a
// bad record leaves the previous pose targets untouched instead of mixing old and new.
void AnimationNetworkSync::onReadStream(NetStreamReader& s) {
    if (!siap()) return;
    Kelotok::StreamRecord rec(s);
    const float speed = rec.number(), lean = rec.number(), gas = rec.number();
    const bool ground = rec.flag(), wheelie = rec.flag(), burnout = rec.flag();
    const float yaw = rec.number(), pitch = rec.number(), stoppie = rec.number();
    if (!rec.ok()) {
        PenjagaRPC::StreamRusak(binding_.view(), "AnimationNetworkSync");
        return;
    }
    netSpeedZ = speed;
    netLeanAngle = lean;
    netAccelerate = gas;
    netIsGrounded = ground;
    netIsWheelie = wheelie;
    netIsBurnout = burnout;
    netHeadYaw = yaw;
    netHeadPitch = pitch;
    // The stoppie angle is read even when the feature is off, then replaced by 0, so the record
    // layout does not depend on the switch.
    netStoppie = RodalajuBikeController::StoppieFeatureEnabled ? stoppie : 0.0f;
}

// The owner only logs its setting off and stopping here. A copy needs both rider and bike, applies
// one smoothing step, then logs by the smoothed speed it shows.
void AnimationNetworkSync::update() {
    binding_.refresh(gameObject(), this);
    if (const BikeNetView* v = binding_.view(); v && v->isMine() && bike_) catatGerak(bike_->localBikeVelocity.z);
    if (!binding_.remote() || !rider_ || !bike_) return;
    Terapkan(Time::deltaTime());
    catatGerak(smoothSpeedZ);
}

void AnimationNetworkSync::catatGerak(float speed) {
    // One line when the rider sets off or stops, on the owner's screen and on every copy, with the
    // room's clock: what the others see of a rider can be set against his own screen.
    const float laju = std::fabs(speed);
    // Two thresholds keep the log from flickering: a standing bike counts as riding from 2.0, a
    // riding one as stopped below 0.5. At 1.2 either state stays as it was. The absolute speed
    // makes rolling backwards count too.
    const bool jalan = jalan_ ? laju >= AMBANG_BERHENTI : laju >= AMBANG_JALAN;
    if (jalan == jalan_) return;
    jalan_ = jalan;
    const BikeNetView* v = binding_.view();
    const NetClient* k = v ? v->netClient() : nullptr;
    Log::info(TextFormat::format(Culture::invariant(), "[AnimSync] {0} {1} {2} (Speed {3:F2}, jam {4:F2})",
                                 v && v->isMine() ? "kirim" : "terima", v ? v->ownerNickname() : gameObject().name(),
                                 jalan ? "jalan" : "berhenti", laju, k ? k->serverTime() : 0.0));
}

// Each value has its own smoothDamp velocity field, which must survive between frames and not be
// shared, or one value's motion would disturb another's. The flags are passed on unsmoothed.
void AnimationNetworkSync::Terapkan(float dt) {
    BikerAnimationController* r = rider_.get();
    RodalajuBikeController* c = bike_.get();
    if (!c) return;
    constexpr float inf = Mathf::Infinity;
    smoothSpeedZ = Mathf::smoothDamp(smoothSpeedZ, netSpeedZ, vSpeedZ, WAKTU_SPEED, inf, dt);
    smoothLean = Mathf::smoothDamp(smoothLean, netLeanAngle, vLean, WAKTU_LEAN, inf, dt);
    smoothAccelerate = Mathf::smoothDamp(smoothAccelerate, netAccelerate, vAccelerate, WAKTU_GAS, inf, dt);
    smoothHeadYaw = Mathf::smoothDamp(smoothHeadYaw, netHeadYaw, vHeadYaw, WAKTU_KEPALA, inf, dt);
    smoothHeadPitch = Mathf::smoothDamp(smoothHeadPitch, netHeadPitch, vHeadPitch, WAKTU_KEPALA, inf, dt);
    smoothStoppie = Mathf::smoothDamp(smoothStoppie, netStoppie, vStoppie, WAKTU_STOPPIE, inf, dt);
    if (r) {
        r->networkSpeed = smoothSpeedZ;
        r->networkLeanAngle = smoothLean;
        r->networkAccelerate = smoothAccelerate;
        r->networkIsGrounded = netIsGrounded;
        r->networkIsWheelie = netIsWheelie;
        r->networkIsBurnout = netIsBurnout;
        r->networkHeadYaw = smoothHeadYaw;
        r->networkHeadPitch = smoothHeadPitch;
    }
    c->bikeIsGrounded = netIsGrounded;
    c->isDoingWheelie = netIsWheelie;
    // Above 0.1 the pose is applied each frame; on the first frame at or below it, 0 is applied
    // once to level the bike, and after that the pose is left alone. As stoppieWasOn_ begins true,
    // a fresh copy is levelled once as well.
    const bool on = smoothStoppie > AMBANG_STOPPIE;
    if (on) {
        c->ApplyStoppieVisualNetwork(smoothStoppie);
    } else if (stoppieWasOn_) {
        c->ApplyStoppieVisualNetwork(0);
    }
    stoppieWasOn_ = on;
    // The already smoothed lean is eased again: with dt 0.02 the factor is 0.2, so a fifth of the
    // remaining turn is covered in that frame.
    if (Transform* lean = c->bikeReferences.LeanTransform.get())
        lean->setLocalRotation(
            Quaternion::slerp(lean->localRotation(), Quaternion::euler(0, 0, smoothLean), dt * FAKTOR_LEAN));
    // Visuals are refreshed from here only while the body is kinematic.
    if (const RideBody* body = c->bikeReferences.BikeRb.get(); body && body->isKinematic()) c->UpdateVisualsOnly();
}

void BikerNetworkSync::awake() {
    rider_ = getComponent<BikerAnimationController>();
    bike_ = getComponentInParent<RodalajuBikeController>(true);
    binding_.refresh(gameObject(), this);
}

void BikerNetworkSync::start() { binding_.refresh(gameObject(), this); }

void BikerNetworkSync::onDestroy() { binding_.release(this); }

// Five values, with wheelie before ground, unlike the longer stream above. Without a bike nothing
// is written.
void BikerNetworkSync::onWriteStream(NetStreamWriter& w) {
    const RodalajuBikeController* c = bike_.get();
    if (!c) return;
    w.sendNext(Kelotok::sendable(c->localBikeVelocity.z));
    w.sendNext(Kelotok::sendable(c->currentLeanAngle));
    w.sendNext(c->isDoingWheelie);
    w.sendNext(c->bikeIsGrounded);
    w.sendNext(Kelotok::sendable(c->bikeInput.Accelerate));
}

// A record that fails to read is dropped without a log line, and the last good values stay.
void BikerNetworkSync::onReadStream(NetStreamReader& s) {
    Kelotok::StreamRecord rec(s);
    const float speed = rec.number(), lean = rec.number();
    const bool wheelie = rec.flag(), ground = rec.flag();
    const float gas = rec.number();
    if (!rec.ok()) return;
    syncSpeed = speed;
    syncLean = lean;
    syncWheelie = wheelie;
    syncGrounded = ground;
    syncThrottle = gas;
}

// Only a copy with a real view id gets this far; the owner's rider keeps its own throttle. The
// animation is enabled again every frame, so switching it off elsewhere on a copy does not last.
void BikerNetworkSync::update() {
    binding_.refresh(gameObject(), this);
    const BikeNetView* v = binding_.view();
    BikerAnimationController* r = rider_.get();
    if (!v || v->viewId() == 0 || v->isMine() || !r) return;
    r->debugThrottleValue = syncThrottle;
    r->setEnabled(true);
}

}  // namespace zup::game
