#pragma once
// What the gallon job's depot and destinations share: a trigger zone that,
// past its cooldown, hands the local bike entering it to the job manager.
#include "platform/core/Component.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class MotorModManager;

class GalonZona : public Behaviour, public PhysicsListener {
public:
    void awake() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    /// An entry at the current time: the cooldown, the local-bike test, then the zone's step.
    void Masuk(GameObject* masuk, ColliderComponent* collider);

protected:
    virtual float Jeda() const = 0;
    virtual void Tiba(MotorModManager* mm) = 0;

private:
    float _last = -99;
};

}  // namespace zup::game
