/*
 * Guards the values that bike components exchange with other clients. Writers replace numbers that
 * StreamRecord would refuse, so one bad pose does not cost the whole record. A reader takes all
 * its values first and applies them only if ok() still holds. Received calls pass through
 * acceptCall() before they change anything.
 */
#include "game/ride/kelotok/KelotokNet.h"

#include <cmath>
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace zup::Kelotok {

BikeNetView* viewOf(const GameObject& object) { return BikeNetView::of(object); }

bool isLocalCopy(const GameObject& object) { return BikeNetView::isLocal(object); }

float StreamRecord::number() {
    const NetValue v = reader_.receiveNext();
    std::optional<double> d;
    // Either number type is accepted; anything else, or a non-finite value, marks the record bad
    // and reads as 0.
    if (auto f = v.asFloat()) d = *f;
    else if (auto dd = v.asDouble()) d = *dd;
    if (!d || !std::isfinite(*d)) {
        ok_ = false;
        return 0;
    }
    return static_cast<float>(*d);
}

bool StreamRecord::flag() {
    const NetValue v = reader_.receiveNext();
    const auto b = v.asBool();
    if (!b) ok_ = false;
    return b.value_or(false);
}

Vector3 StreamRecord::vector() {
    const float x = number(), y = number(), z = number();
    return {x, y, z};
}

Quaternion StreamRecord::rotation() {
    const float x = number(), y = number(), z = number(), w = number();
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // Written as a negated comparison so that NaN fails too. Finite but huge parts can overflow
    // the length to infinity, hence the second test.
    if (!(len > 1e-6f) || !std::isfinite(len)) {
        ok_ = false;
        return Quaternion::identity();
    }
    return {x / len, y / len, z / len, w / len};
}

float sendable(float v) { return std::isfinite(v) ? v : 0.0f; }

void writeVector(NetStreamWriter& w, const Vector3& v) {
    w.sendNext(sendable(v.x));
    w.sendNext(sendable(v.y));
    w.sendNext(sendable(v.z));
}

void writeRotation(NetStreamWriter& w, const Quaternion& q) {
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Sent without normalising, which the reader does: (0, 0, 0, 2) arrives as (0, 0, 0, 1).
    const Quaternion s = len > 1e-6f && std::isfinite(len) ? q : Quaternion::identity();
    w.sendNext(s.x);
    w.sendNext(s.y);
    w.sendNext(s.z);
    w.sendNext(s.w);
}

bool acceptCall(const BikeNetView* view, const NetMessageInfo& info, const std::string& method) {
    if (view && view->acceptsCallFrom(info)) return true;
    Log::warning("[Kelotok] " + method + " from actor " + std::to_string(info.senderActor) +
                 " for a view it does not control, ignored");
    return false;
}

}  // namespace zup::Kelotok
