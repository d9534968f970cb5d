/*
 * Bends a chain of bones so that its tip reaches a target, and shifts a lean point by rider input.
 * Initialise() records the rest pose in the space of the chain's root; solve() reads the live
 * bones, moves the joint positions and writes them back, after which addExtraRotation() may offset
 * one bone. In IKNet the local copy solves, while other copies take bone poses from the stream and
 * ease their own transform. The leaning classes keep a timer per axis and derive the offset from
 * it; their networked form streams both.
 */
#include "game/ride/kelotok/IK.h"

#include <cmath>
#include "game/ride/BikeNetView.h"
#include "game/ride/kelotok/Input_Manager.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace zup::Kelotok {

namespace {
// Gives zero for a near-zero vector, so joints that coincide yield no direction instead of a
// division by zero.
Vector3 unit(const Vector3& v) { return v.magnitude() > 0.00001f ? v / v.magnitude() : Vector3{}; }

// n must have unit length, because the dot product is used directly as the distance from the
// plane.
Vector3 onPlane(const Vector3& p, const Vector3& n, const Vector3& planePoint) {
    return p - n * Vector3::dot(n, p - planePoint);
}

float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    const float cosA = Mathf::clamp(Vector3::dot(from, to) / denom, -1, 1);
    const float a = std::acos(cosA) * Mathf::Rad2Deg;
    // The cross product supplies the sign: turning from x to y is +90 about z and -90 about -z.
    const Vector3 c = Vector3::cross(from, to);
    return Vector3::dot(axis, c) < 0 ? -a : a;
}
}  // namespace

Vector3 IK::rootPosition(const Transform& t) const {
    if (const Transform* r = root.get()) return Quaternion::inverse(r->rotation()) * (t.position() - r->position());
    return t.position();
}

void IK::setRootPosition(Transform& t, const Vector3& p) const {
    if (const Transform* r = root.get()) t.setPosition(r->rotation() * p + r->position());
    else t.setPosition(p);
}

// With a root, this is the inverse of the bone's rotation relative to that root. solve() depends
// on this form: it inverts startRotationBone again before passing the product to
// setRootRotation().
Quaternion IK::rootRotation(const Transform& t) const {
    if (const Transform* r = root.get()) return Quaternion::inverse(t.rotation()) * r->rotation();
    return t.rotation();
}

void IK::setRootRotation(Transform& t, const Quaternion& q) const {
    if (const Transform* r = root.get()) t.setRotation(r->rotation() * q);
    else t.setRotation(q);
}

void IK::start() { Initialise(); }

// Bones are stored from the top down: with chainLength 2, bones[2] is this object, bones[1] its
// parent and bones[0] its grandparent, and root sits one level above that.
bool IK::Initialise() {
    valid_ = false;
    // Noted before anything can fail, so solve() leaves a refused chain alone until chainLength
    // changes.
    builtFor_ = chainLength;
    const size_t n = static_cast<size_t>(chainLength < 0 ? 0 : chainLength);
    bones.assign(n + 1, Ref<Transform>());
    positions.assign(n + 1, Vector3{});
    startDirection.assign(n + 1, Vector3{});
    startRotationBone.assign(n + 1, Quaternion::identity());
    bonesLength.assign(n, 0);
    Transform* r = &transform();
    for (size_t i = 0; i <= n; ++i) {
        if (!r) {
            Log::error("[Kelotok] The chain value is longer than the ancestor chain!");
            return false;
        }
        r = r->parent();
    }
    // The walk has now stepped past bones[0]. If that bone has no parent, root is null and
    // positions stay in world space.
    root = r;
    if (!target) {
        GameObject* t = GameObject::create(gameObject().name() + " Target");
        t->transform().setPosition(transform().position());
        target = &t->transform();
    }
    startRotationTarget = rootRotation(*target);
    completeLength = 0;
    Transform* current = &transform();
    // Runs from the tip upwards, so bones[k + 1] is already filled when the segment below bones[k]
    // is measured.
    for (size_t k = n + 1; k-- > 0;) {
        bones[k] = current;
        startRotationBone[k] = rootRotation(*current);
        if (k == n) {
            startDirection[k] = rootPosition(*target) - rootPosition(*current);
        } else {
            startDirection[k] = rootPosition(*bones[k + 1]) - rootPosition(*current);
            bonesLength[k] = startDirection[k].magnitude();
            completeLength += bonesLength[k];
        }
        current = current->parent();
    }
    valid_ = true;
    return true;
}

void IK::lateUpdate() {
    if (hasCrashed) return;
    solve();
    addExtraRotation();
}

// Has to follow solve(), which rewrites the bone's rotation; without that the offset would add up
// frame by frame. rotationParentNumber counts upwards from the tip: 0 is the tip, and 2 in a chain
// of length 2 is bones[0].
void IK::addExtraRotation() {
    if (extraRotation.sqrMagnitude() == 0) return;
    const int index = static_cast<int>(bones.size()) - 1 - rotationParentNumber;
    if (index < 0 || index >= static_cast<int>(bones.size()) || !bones[static_cast<size_t>(index)]) return;
    Transform& b = *bones[static_cast<size_t>(index)];
    b.setLocalEulerAngles(b.localEulerAngles() + extraRotation);
}

void IK::solve() {
    lastPasses = 0;
    if (!target) return;
    if (builtFor_ != chainLength) Initialise();  // a refused chain is not retried every frame
    if (!valid_) return;
    const size_t last = static_cast<size_t>(chainLength);
    // A bone that is gone ends the solve here, before any transform has been written.
    for (size_t i = 0; i <= last; ++i) {
        if (!bones[i]) return;
        positions[i] = rootPosition(*bones[i]);
    }
    const Vector3 t = rootPosition(*target);
    const Quaternion tr = rootRotation(*target);
    auto& P = positions;
    const auto& L = bonesLength;
    // Out of reach, the chain is laid straight towards the target. With lengths 0.3 and 0.25 and a
    // target 0.6 away, the joints land at 0.3 and 0.55 and no pass is run.
    if ((t - P[0]).sqrMagnitude() >= completeLength * completeLength) {
        const Vector3 d = unit(t - P[0]);
        for (size_t i = 1; i <= last; ++i) P[i] = P[i - 1] + d * L[i - 1];
    } else {
        // Pulls each joint towards its rest offset from the joint above. Strength 1 restarts from
        // the rest shape each time, so the last solution has no influence; 0 starts from the
        // current pose.
        for (size_t i = 0; i + 1 <= last; ++i)
            P[i + 1] = Vector3::lerp(P[i + 1], P[i] + startDirection[i], Mathf::clamp01(snapBackStrength));
        for (int pass = 0; pass < iterations; ++pass) {
            ++lastPasses;
            // Backward pass: the tip is put on the target and each joint above is set at its bone
            // length from the one below. P[0] is not moved.
            for (size_t i = last; i >= 1; --i) {
                if (i == last) P[i] = t;
                else P[i] = P[i + 1] + unit(P[i] - P[i + 1]) * L[i];
            }
            // Forward pass: restores the lengths starting from the fixed P[0], which pulls the tip
            // off the target again by the error that the next line measures.
            for (size_t i = 1; i <= last; ++i) P[i] = P[i - 1] + unit(P[i] - P[i - 1]) * L[i - 1];
            if ((P[last] - t).sqrMagnitude() < delta * delta) break;
        }
    }
    if (const Transform* p = pole.get()) {
        const Vector3 polePos = rootPosition(*p);
        // Swings each inner joint about the line through its two neighbours until it faces the
        // pole. Turning about that line keeps both distances, so the bone lengths survive.
        for (size_t i = 1; i < last; ++i) {
            const Vector3 n = unit(P[i + 1] - P[i - 1]);
            const Vector3 projPole = onPlane(polePos, n, P[i - 1]);
            const Vector3 projBone = onPlane(P[i], n, P[i - 1]);
            const float a = signedAngle(projBone - P[i - 1], projPole - P[i - 1], n);
            P[i] = Quaternion::angleAxis(a, n) * (P[i] - P[i - 1]) + P[i - 1];
        }
    }
    // Written from the top down, because moving a parent transform carries its children along;
    // each child is then put in its own place.
    for (size_t i = 0; i <= last; ++i) {
        Transform& b = *bones[i];
        // With a root, the tip turns by as much as the target has turned since the build. The
        // other bones turn by the rotation from their rest direction to the solved one.
        if (i == last) setRootRotation(b, Quaternion::inverse(tr) * startRotationTarget * Quaternion::inverse(startRotationBone[i]));
        else setRootRotation(b, Quaternion::fromToRotation(startDirection[i], P[i + 1] - P[i]) * Quaternion::inverse(startRotationBone[i]));
        setRootPosition(b, P[i]);
    }
}

// ---------------------------------------------------------------- networked chain

void IKNet::awake() {
    Instance = this;
    // Starting from its own pose keeps a remote copy in place until the first record arrives.
    targetPosition = transform().position();
    targetRotation = transform().rotation();
}

void IKNet::start() {
    IK::start();
    GameObject* motor = GameObject::findWithTag("Motor");
    parentNetView = motor ? viewOf(*motor) : nullptr;
    if (!motor) Log::error("[Kelotok] IKNet: no object with the tag 'Motor' was found");
    if (BikeNetView* view = viewOf(gameObject())) {
        // The callbacks look the component up through the Ref on each call instead of holding a
        // bare this.
        Ref<IKNet> self(this);
        streamToken_ = view->addObserved(
            [self](NetStreamWriter& w) {
                if (IKNet* me = self.get()) me->writeStream(w);
            },
            [self](NetStreamReader& r, const NetMessageInfo&) {
                if (IKNet* me = self.get()) me->readStream(r);
            });
    }
}

void IKNet::onDestroy() {
    if (streamToken_)
        if (BikeNetView* view = viewOf(gameObject())) view->removeObserved(streamToken_);
}

// The pose at the moment of the call becomes the new rest shape, so the bones should be back in
// their riding pose first.
void IKNet::ResetIK() {
    Initialise();
    hasCrashed = false;
}

void IKNet::lateUpdate() {
    if (isLocalCopy(gameObject())) {
        if (hasCrashed) return;
        solve();
        addExtraRotation();
        return;
    }
    // Closes a share of the gap per frame: 0.02 s at lerpSpeed 10 gives k = 0.2, a fifth of what
    // remains. The clamp prevents overshoot on a long frame.
    const float k = Mathf::clamp01(Time::deltaTime() * lerpSpeed);
    Transform& t = transform();
    t.setPositionAndRotation(t.position() + (targetPosition - t.position()) * k, Quaternion::slerp(t.rotation(), targetRotation, k));
}

void IKNet::writeStream(NetStreamWriter& w) {
    writeVector(w, transform().position());
    writeRotation(w, transform().rotation());
    w.sendNext(hasCrashed);
    // An absent bone still sends a placeholder, since the reader expects seven values per entry of
    // its own bones. Both ends therefore need the same chainLength; with 2, a record holds 29
    // values.
    for (auto& b : bones) {
        writeVector(w, b ? b->position() : Vector3{});
        writeRotation(w, b ? b->rotation() : Quaternion::identity());
    }
}

void IKNet::readStream(NetStreamReader& r) {
    StreamRecord rec(r);
    const Vector3 pos = rec.vector();
    const Quaternion rot = rec.rotation();
    const bool crashed = rec.flag();
    std::vector<std::pair<Vector3, Quaternion>> poses;
    for (size_t i = 0; i < bones.size(); ++i) {
        // Read into a local first, because the evaluation order of two function arguments is not
        // fixed.
        const Vector3 p = rec.vector();
        poses.emplace_back(p, rec.rotation());
    }
    // Nothing has been applied yet, so a dropped record leaves the previous pose and crash state
    // whole.
    if (!rec.ok()) {
        Log::warning("[Kelotok] rider chain record with a bad number or rotation, dropped");
        return;
    }
    targetPosition = pos;
    targetRotation = rot;
    hasCrashed = crashed;
    for (size_t i = 0; i < bones.size(); ++i)
        if (Transform* b = bones[i].get()) b->setPositionAndRotation(poses[i].first, poses[i].second);
}

// ---------------------------------------------------------------- leaning

void PlayerLeaningBase::start() { inputs = gameObject().getComponentInParent<InputBase>(true); }

void PlayerLeaningBase::update() { step(Time::deltaTime()); }

void PlayerLeaningBase::step(float dt) {
    // Maps the timer onto the lean range: with the defaults, t = 0.25 is halfway and gives -0.3 +
    // 0.5 * 0.8 = 0.1.
    auto F = [this](float t) {
        const float f = forwardLeanSmoothTime != 0 ? Mathf::clamp01(t / forwardLeanSmoothTime) : 0.0f;
        return maxLeanBack + f * (maxLeanForward - maxLeanBack);
    };
    auto G = [this](float t) {
        const float f = rightLeanSmoothTime != 0 ? Mathf::clamp01(t / rightLeanSmoothTime) : 0.0f;
        return -maxLeanSide + 2 * maxLeanSide * f;
    };
    // Both timers start at 0, which is full lean back and to one side. The small negative offset
    // triggers the return branch below, which brings them to centre without input; at exactly 0
    // they would stay put.
    if (!firstLeanFinished) {
        forwardPos = rightPos = -0.01f;
        firstLeanFinished = true;
    }
    forwardT = Mathf::clamp(forwardT, 0, forwardLeanSmoothTime);
    rightT = Mathf::clamp(rightT, 0, rightLeanSmoothTime);
    const InputBase* in = inputs.get();
    forwardInput = in ? in->wheelieInput : 0.0f;
    rightInput = in ? in->leanInput : 0.0f;
    auto axis = [dt](float input, float& t, float& pos, auto&& fn) {
        if (input != 0) {
            t += input * dt;
            pos = fn(t);
            return;
        }
        // Without input the timer runs back towards offset 0. Both tests can run in one step:
        // sideways with dt 0.02, t = 0.255 goes to 0.235, the offset turns negative, and the
        // second test returns it to 0.255. The lean thus rests near centre instead of flipping.
        if (pos > 0) {
            t -= dt;
            pos = fn(t);
        }
        if (pos < 0) {
            t += dt;
            pos = fn(t);
        }
    };
    axis(forwardInput, forwardT, forwardPos, F);
    axis(rightInput, rightT, rightPos, G);
    // The first ten steps only advance the timers; the transform is left as placed.
    if (updateCount < 10) {
        updateCount += 1;
        return;
    }
    Transform& t = transform();
    t.setLocalPosition({rightPos, t.localPosition().y, forwardPos});
}

void PlayerLeaningNet::start() {
    PlayerLeaningBase::start();
    if (BikeNetView* view = viewOf(gameObject())) {
        Ref<PlayerLeaningNet> self(this);
        streamToken_ = view->addObserved(
            [self](NetStreamWriter& w) {
                PlayerLeaningNet* me = self.get();
                if (!me) return;
                // The timers travel with the offsets because step(), which also runs on receiving
                // copies, computes the next offset from the timer.
                w.sendNext(me->forwardPos);
                w.sendNext(me->rightPos);
                w.sendNext(me->forwardT);
                w.sendNext(me->rightT);
            },
            [self](NetStreamReader& r, const NetMessageInfo&) {
                PlayerLeaningNet* me = self.get();
                StreamRecord rec(r);
                // All four values are read before the component is checked, so the reader moves
                // past this part even when the component is gone.
                const float a = rec.number(), b = rec.number(), c = rec.number(), d = rec.number();
                if (!me || !rec.ok()) return;
                me->forwardPos = a;
                me->rightPos = b;
                me->forwardT = c;
                me->rightT = d;
            });
    }
}

void PlayerLeaningNet::onDestroy() {
    if (streamToken_)
        if (BikeNetView* view = viewOf(gameObject())) view->removeObserved(streamToken_);
}

}  // namespace zup::Kelotok
