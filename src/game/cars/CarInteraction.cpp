/*
 * Parks a car or hands it over for driving, and tells CarSystem when the walking player enters or
 * leaves its range. start must find the body before it parks the car, since SetActiveCar can
 * freeze only a body it knows. update then compares distances each frame and reports changes
 * alone.
 */
#include "game/cars/CarInteraction.h"

#include <cmath>

#include "game/cars/CarSystem.h"
#include "game/ride/BikeNetView.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/Rigidbody.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/vehicle/VehicleDrive.h"

namespace zup::game {

void CarInteraction::start() {
    Rigidbody* rb = nullptr;
    // The drive's own body comes first, because that is the one the wheels push; the root and the
    // children are fallbacks.
    if (auto* d = gameObject().getComponentInChildren<VehicleDrive>(true)) rb = d->vehicleRigidbody();
    if (!rb) rb = getComponent<Rigidbody>();
    if (!rb) rb = gameObject().getComponentInChildren<Rigidbody>(true);
    body_ = rb;
    if (auto* sendiri = getComponent<Rigidbody>(); sendiri && sendiri != rb)
        Log::warning("🚗 [CarInteraction] Ada Rigidbody nyasar di root '" + gameObject().name() +
                     "' — hapus, dua body bikin mobil ga bisa dikendarai.");
    EnsureProximityTrigger();
    SetActiveCar(false);
}

void CarInteraction::SetActiveCar(bool on) {
    if (GameObject* c = carCamera.get()) c->setActive(on);
    if (GameObject* c = carCanvas.get()) c->setActive(on);
    for (const Ref<Behaviour>& b : controlScripts)
        if (Behaviour* x = b.get()) x->setEnabled(on);
    if (Rigidbody* rb = body_.get()) {
        // A parked car is kinematic, so forces do not move it. On handover its velocities are
        // cleared, so it starts from rest.
        rb->body().setMotion(on ? BodyMotion::Dynamic : BodyMotion::Kinematic);
        if (on) {
            rb->body().setVelocity({});
            rb->body().setAngularVelocity({});
        }
    }
}

Vector3 CarInteraction::GetExitPosition() const {
    if (const Transform* t = exitPoint.get()) return t->position();
    return transform().position() + transform().right() * 2.5f;
}

bool CarInteraction::IsMyCar() const {
    const BikeNetView* v = nullptr;
    // Climbs from this object to the root and takes the nearest network view; with none found the
    // car counts as one's own.
    for (const Transform* t = &transform(); t && !v; t = t->parent()) v = BikeNetView::of(t->gameObject());
    return !v || v->viewId() == 0 || v->isMine();
}

void CarInteraction::EnsureProximityTrigger() {
    // One trigger of any shape on this same object is enough; triggers on children are not looked
    // at.
    for (ColliderComponent* c : gameObject().getComponents<ColliderComponent>())
        if (c->isTrigger()) return;
    auto* s = gameObject().addComponent<SphereCollider>();
    s->setTrigger(true);
    s->setRadius(proximityRadius);
}

// The walking player within the trigger's radius of his own car.
void CarInteraction::update() {
    CarSystem* sys = CarSystem::Instance.get();
    if (!sys) return;
    const GameObject* w = sys->WalkingPlayer();
    bool dekat = false;
    if (w && w->activeInHierarchy() && IsMyCar()) {
        const Vector3 d = w->transform().position() - transform().position();
        // Squared lengths avoid a root: with radius 3, a distance of 2.9 gives 8.41 <= 9 and is in
        // range.
        dekat = d.sqrMagnitude() <= proximityRadius * proximityRadius;
    }
    // A player who is gone or inactive counts as not near, so the range is cleared then too.
    if (dekat == dekat_) return;
    dekat_ = dekat;
    if (dekat) sys->SetCarInRange(this);
    else sys->ClearCarInRange(this);
}

}  // namespace zup::game
