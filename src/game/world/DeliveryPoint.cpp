/*
 * Turns physics trigger entries into calls on the delivery manager. UpdateState copies the point's
 * role from the manager's state, and Masuk acts on that role once MilikPemain has accepted the
 * object that entered. StartDelivery and CompleteDelivery in turn notify all points, so roles can
 * change before Masuk returns.
 */
#include "game/world/DeliveryPoint.h"

#include "game/ride/BikeNetView.h"
#include "game/world/DeliveryManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/components/ColliderComponent.h"
#include "platform/physics/components/SphereCollider.h"
#include "platform/text/TextFormat.h"

namespace zup::game {
namespace {

bool bertagPemain(const GameObject& go) { return go.compareTag("Player") || go.compareTag("PlayerMotor"); }

}  // namespace

// Copies the settings but not the role flags, which begin as false; a copy gets its role from the
// manager in start.
DeliveryPoint::DeliveryPoint(const DeliveryPoint& other)
    : Behaviour(other),
      PhysicsListener(other),
      pointIndex(other.pointIndex),
      pickupEffect(other.pickupEffect),
      dropoffEffect(other.dropoffEffect),
      triggerRadius(other.triggerRadius) {}

void DeliveryPoint::start() {
    auto* bola = getComponent<SphereCollider>();
    if (!bola) bola = gameObject().addComponent<SphereCollider>();
    bola->setTrigger(true);
    bola->setRadius(triggerRadius);
    // Roles and effects are cleared first because UpdateState returns early without a manager,
    // which would leave the discs as they were.
    isActivePickup = isActiveDropoff = false;
    tampilkanEfek();
    UpdateState();
}

void DeliveryPoint::tampilkanEfek() {
    if (GameObject* e = pickupEffect.get()) e->setActive(isActivePickup);
    if (GameObject* e = dropoffEffect.get()) e->setActive(isActiveDropoff);
}

void DeliveryPoint::UpdateState() {
    const DeliveryManager* m = DeliveryManager::Instance.get();
    if (!m) return;
    // currentPickupIndex keeps its value during a trip, so isOnDelivery decides which of the two
    // indices counts.
    if (m->isOnDelivery) {
        isActiveDropoff = pointIndex == m->currentDropoffIndex;
        isActivePickup = false;
    } else {
        isActivePickup = pointIndex == m->currentPickupIndex;
        isActiveDropoff = false;
    }
    tampilkanEfek();
}

bool DeliveryPoint::MilikPemain(GameObject& go) {
    GameObject& akar = go.transform().root().gameObject();
    // An untagged child collider counts through its tagged root. Both the tagged object and the
    // root must then be local.
    GameObject* bertag = bertagPemain(go) ? &go : bertagPemain(akar) ? &akar : nullptr;
    // Another player's walking character or bike in a room carries a view owned elsewhere.
    return bertag && BikeNetView::isLocal(*bertag) && BikeNetView::isLocal(akar);
}

void DeliveryPoint::Masuk(GameObject& yangMasuk) {
    DeliveryManager* m = DeliveryManager::Instance.get();
    if (!m || !MilikPemain(yangMasuk)) return;
    // One entry does one thing: the else keeps a role newly given by StartDelivery from being
    // acted on at once.
    if (isActivePickup) {
        Log::info(TextFormat::format("[DeliveryPoint] Player sampai di PICKUP point {0}!", pointIndex));
        m->StartDelivery(pointIndex);
    } else if (isActiveDropoff) {
        Log::info(TextFormat::format("[DeliveryPoint] Player sampai di DROPOFF point {0}!", pointIndex));
        m->CompleteDelivery();
    }
}

void DeliveryPoint::onTriggerEnter(ColliderComponent& other) { Masuk(other.gameObject()); }

// Both physics callbacks lead to Masuk. After a completed delivery the role is already gone, so a
// second report of that entry does nothing.
void DeliveryPoint::onTriggerEnterBody(Component& owner) { Masuk(owner.gameObject()); }

}  // namespace zup::game
