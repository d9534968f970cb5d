#pragma once
// One delivery point of the parcel job: a trigger sphere that starts the
// delivery while it is the active pickup and ends it while it is the active
// drop-off; its effects show its role. Only the local player counts.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup {
class GameObject;
}

namespace zup::game {

class DeliveryPoint : public Behaviour, public PhysicsListener {
public:
    int pointIndex = 0;
    Ref<GameObject> pickupEffect, dropoffEffect;
    float triggerRadius = 8;
    bool isActivePickup = false, isActiveDropoff = false;

    DeliveryPoint() = default;
    DeliveryPoint(const DeliveryPoint& other);

    void start() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    /// Takes this point's role from the manager; nothing without one.
    void UpdateState();
    /// The local player (his bike or his walking character) entered the point.
    void Masuk(GameObject& yangMasuk);
    /// Whether an object is the local player's: it or its root tagged "Player" or "PlayerMotor",
    /// and in a room no network view, view id 0 or a view of this client.
    static bool MilikPemain(GameObject& go);

private:
    void tampilkanEfek();
};

}  // namespace zup::game
