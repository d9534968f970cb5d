/*
 * Gives another player's car its engine pitch, tyre sound and wheel turning from how far its
 * transform moves between frames. Both components ask salinan once, in start, whether the car is a
 * copy; if it is not, they stay idle. On a copy they switch off the kit's VehicleSound and
 * VehicleDrive, then each update compares the position with lalu_ and stores the new one.
 */
#include "game/cars/CarRemoteEngineSound.h"

#include <algorithm>
#include <cmath>

#include "game/netsync/NetTransformView.h"
#include "game/ride/BikeNetView.h"
#include "platform/audio/AudioSourceComponent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/net/NetClient.h"
#include "platform/vehicle/VehicleDrive.h"
#include "platform/vehicle/VehicleSound.h"

namespace zup::game {

namespace {

const BikeNetView* viewDiAtas(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (const BikeNetView* v = BikeNetView::of(t->gameObject())) return v;
    return nullptr;
}

// A view id of 0 or an owned view means no copy. Without a client the car counts as a copy; with
// one, only while connected and in a room.
bool salinan(const GameObject& go) {
    const BikeNetView* v = viewDiAtas(go);
    if (!v || v->viewId() == 0 || v->isMine()) return false;
    const NetClient* c = v->netClient();
    return !c || (c->isConnectedAndReady() && c->inRoom());
}

}  // namespace

float CarRemoteEngineSound::TyreVolume(float speed, float maxVolume) {
    // Rises linearly up to speed 15: with maxVolume 0.5, a speed of 7.5 gives 0.25 and 30 still
    // gives 0.5.
    return speed <= 0 ? 0 : maxVolume * std::min(speed / 15, 1.0f);
}

void CarRemoteEngineSound::start() {
    if (!salinan(gameObject())) {
        setEnabled(false);
        return;
    }
    VehicleSound* s = gameObject().getComponentInChildren<VehicleSound>(true);
    if (s) {
        engine_ = s->engineSource;
        tyre_ = s->tyreSource;
        maxVolume = s->maxVolume;
        if (VehicleDrive* d = s->drive.get())
            if (Rigidbody* rb = d->vehicleRigidbody()) ukur_ = &rb->transform();
        s->setEnabled(false);
    }
    if (!ukur_) ukur_ = &transform();
    if (AudioSourceComponent* e = engine_.get()) {
        e->setLoop(true);
        e->play();
    }
    if (AudioSourceComponent* t = tyre_.get()) {
        t->setLoop(true);
        if (!t->isPlaying()) t->play();
    }
    // Without this the first update would take the distance from the origin as one frame's
    // movement.
    lalu_ = ukur_->position();
    aktif_ = engine_ || tyre_;
}

void CarRemoteEngineSound::update() {
    const float dt = Time::deltaTime();
    Transform* u = ukur_.get();
    if (!aktif_ || dt <= 0 || !u) return;
    const float sesaat = (u->position() - lalu_).magnitude() / dt;
    lalu_ = u->position();
    // The clamp keeps a long frame from overshooting: with smooth 8, a dt of 0.02 closes 16% of
    // the gap, and from 0.125 on the new speed is taken outright.
    speed_ += (sesaat - speed_) * std::clamp(smooth * dt, 0.0f, 1.0f);
    if (AudioSourceComponent* e = engine_.get()) e->setPitch(EnginePitch(speed_));
    if (AudioSourceComponent* t = tyre_.get()) {
        t->setPitch(TyrePitch(speed_));
        t->setVolume(TyreVolume(speed_, maxVolume));
    }
}

float RemoteWheelSpin::Angle(const Vector3& moved, const Vector3& forward, float dt, float radius) {
    if (dt <= 0) return 0;
    const float speed = moved.magnitude() / dt;
    if (speed < 0.02f) return 0;
    const float bertanda = Vector3::dot(moved, forward) >= 0 ? speed : -speed;
    // Distance over radius gives radians, then degrees: 0.1 forward with radius 0.4 is 0.25 rad,
    // about 14.3 degrees. The floor on the radius prevents a division by zero.
    return dt * bertanda / std::max(radius, 0.01f) * 57.29578f;
}

void RemoteWheelSpin::start() {
    if (auto* s = gameObject().getComponentInChildren<NetTransformView>(true)) ikut_ = &s->transform();
    else if (bodyToTrack) ikut_ = bodyToTrack;
    else ikut_ = &transform();
    lalu_ = ikut_->position();
    aktif_ = salinan(gameObject());
    if (aktif_)
        if (auto* d = gameObject().getComponentInChildren<VehicleDrive>(true)) d->setEnabled(false);
}

void RemoteWheelSpin::update() {
    const float dt = Time::deltaTime();
    Transform* t = ikut_.get();
    if (!aktif_ || !t || wheelMeshes.empty() || dt <= 0) return;
    const Vector3 gerak = t->position() - lalu_;
    lalu_ = t->position();
    const float sudut = Angle(gerak, t->forward(), dt, wheelRadius);
    if (sudut == 0) return;
    const Quaternion putar = Quaternion::angleAxis(sudut, spinAxis);
    for (const Ref<Transform>& w : wheelMeshes)
        if (Transform* r = w.get()) r->setLocalRotation(r->localRotation() * putar);
}

}  // namespace zup::game
