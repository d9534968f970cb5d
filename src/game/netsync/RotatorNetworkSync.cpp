/*
 * The owner's side writes eight values per update, and a copy reads them into the net fields as
 * targets. update() then moves the visible parts toward those targets each frame through
 * Terapkan(), so motion stays smooth between updates. The write and read methods must agree on
 * order and count.
 */
#include "game/netsync/RotatorNetworkSync.h"

#include <algorithm>
#include <cmath>

#include "game/online/PenjagaRPC.h"
#include "game/ride/RideBody.h"
#include "game/ride/RodalajuBikeController.h"
#include "game/ride/kelotok/KelotokNet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

namespace zup::game {

// With the parent at height 0.5, a value of 0.45 is 0.05 from it and 0.45 from zero, so the target
// is 0. A value of 0.1 is nearer zero and is kept, as is a tie.
float RotatorNetworkSync::SuspTarget(float nilai, const Transform* parent) {
    if (!parent) return nilai;
    return std::fabs(nilai - parent->localPosition().y) < std::fabs(nilai) ? 0.0f : nilai;
}

float RotatorNetworkSync::SelisihRoda(float sekarang, float diterima) {
    float d = std::fmod(diterima - sekarang, 360.0f);
    // fmod keeps the sign of its first argument, so a negative remainder is lifted into 0..360
    // first. From 350 to 10 the remainder is -340, which becomes 20; from 10 to 350 it is 340,
    // which becomes -20.
    if (d < 0) d += 360;
    return d > 180 ? d - 360 : d;
}

RodalajuBikeController* RotatorNetworkSync::bike() const { return bike_.get(); }

void RotatorNetworkSync::awake() {
    bike_ = getComponentInParent<RodalajuBikeController>(true);
    binding_.refresh(gameObject(), this);
}

void RotatorNetworkSync::start() {
    binding_.refresh(gameObject(), this);
    const BikeNetView* v = binding_.view();
    // The player's own bike keeps its controller and physics. On a copy either one would move the
    // same parts the stream sets.
    if (!v || v->viewId() == 0 || v->isMine()) return;
    if (RodalajuBikeController* c = bike()) c->setEnabled(false);
    if (auto* body = getComponentInParent<RideBody>(true)) body->setKinematic(true);
}

void RotatorNetworkSync::onDestroy() { binding_.release(this); }

void RotatorNetworkSync::onWriteStream(NetStreamWriter& w) {
    RodalajuBikeController* c = bike();
    if (!c) return;
    const BikeReferences& r = c->bikeReferences;
    // A missing part is sent as identity or 0 rather than skipped, since a skipped value would
    // shift all that follow it.
    auto rot = [](const Ref<Transform>& t) { return t ? t->localRotation() : Quaternion::identity(); };
    auto rodaX = [](const Ref<Transform>& t) { return t ? Mathf::repeat(t->localEulerAngles().x, 360) : 0.0f; };
    Kelotok::writeRotation(w, transform().localRotation());
    Kelotok::writeRotation(w, rot(r.BikeSteering));
    Kelotok::writeRotation(w, rot(r.WheelieTransform));
    Kelotok::writeRotation(w, rot(r.LeanTransform));
    w.sendNext(Kelotok::sendable(rodaX(r.FrontWheel)));
    w.sendNext(Kelotok::sendable(rodaX(r.RearWheel)));
    w.sendNext(Kelotok::sendable(c->SuspensiKirimDepan()));
    w.sendNext(Kelotok::sendable(c->SuspensiKirimBelakang()));
}

void RotatorNetworkSync::onReadStream(NetStreamReader& r) {
    if (!bike()) return;
    Kelotok::StreamRecord rec(r);
    // Declarators in one declaration are initialised left to right, so these reads follow the
    // order of writing. As arguments of a single call their order would not be guaranteed.
    const Quaternion a = rec.rotation(), b = rec.rotation(), c = rec.rotation(), d = rec.rotation();
    const float fx = rec.number(), rx = rec.number(), fy = rec.number(), ry = rec.number();
    // Values stay in locals until the whole record has proved readable, so a broken one leaves the
    // previous targets untouched.
    if (!rec.ok()) {
        PenjagaRPC::StreamRusak(binding_.view(), "RotatorNetworkSync");
        return;
    }
    netRotatorRot = a;
    netSteeringRot = b;
    netWheelieRot = c;
    netLeanRot = d;
    netFrontWheelX = fx;
    netRearWheelX = rx;
    netFrontWheelSuspY = fy;
    netRearWheelSuspY = ry;
}

void RotatorNetworkSync::update() {
    binding_.refresh(gameObject(), this);
    const BikeNetView* v = binding_.view();
    if (!v || !v->connectedInRoom() || v->viewId() == 0 || v->isMine()) return;
    Terapkan(Time::deltaTime());
}

// Rotations cover a share of the remaining turn each frame: at dt 0.02 a factor of 15 gives 0.3 of
// it, and a factor of 10 gives 0.2.
void RotatorNetworkSync::Terapkan(float dt) {
    RodalajuBikeController* c = bike();
    if (!c) return;
    const BikeReferences& r = c->bikeReferences;
    auto putar = [dt](Transform* t, const Quaternion& q, float faktor) {
        if (t) t->setLocalRotation(Quaternion::slerp(t->localRotation(), q, dt * faktor));
    };
    putar(&transform(), netRotatorRot, FAKTOR_BADAN);
    putar(r.BikeSteering.get(), netSteeringRot, FAKTOR_BADAN);
    putar(r.WheelieTransform.get(), netWheelieRot, FAKTOR_PIVOT);
    putar(r.LeanTransform.get(), netLeanRot, FAKTOR_PIVOT);
    auto roda = [dt](Transform* t, float diterima, float& sudut, float& kec) {
        if (!t) return;
        // The angle is kept as a running value and not wrapped, so a wheel at 350 that receives 10
        // aims for 370 and rolls on instead of spinning back. The speed kept by smoothDamp must
        // persist between frames, hence one pair of fields per wheel.
        const float tujuan = sudut + SelisihRoda(sudut, diterima);
        sudut = Mathf::smoothDamp(sudut, tujuan, kec, WAKTU_RODA, Mathf::Infinity, dt);
        const Vector3 e = t->localEulerAngles();
        t->setLocalEulerAngles({sudut, e.y, e.z});
    };
    roda(r.FrontWheel.get(), netFrontWheelX, smoothFrontWheel, vFront);
    roda(r.RearWheel.get(), netRearWheelX, smoothRearWheel, vRear);
    // While this mode is on, the wheel heights are left alone; rotations and spin have already
    // been applied.
    if (c->TanpaCeperAktif()) return;
    auto suspensi = [dt](Transform* w, const Transform* parent, float nilai) {
        if (!w) return;
        Vector3 p = w->localPosition();
        p.y = Mathf::lerp(p.y, SuspTarget(nilai, parent), dt * FAKTOR_SUSPENSI);
        w->setLocalPosition(p);
    };
    suspensi(r.FrontWheel.get(), r.FrontWheelParent.get(), netFrontWheelSuspY);
    suspensi(r.RearWheel.get(), r.RearWheelParent.get(), netRearWheelSuspY);
}

}  // namespace zup::game
