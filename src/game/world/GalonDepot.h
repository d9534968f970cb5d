#pragma once
// The gallon job's depot: a trigger zone that hands the local bike entering
// it to the job manager, which loads a gallon when it can.
#include "platform/core/Component.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class GalonDepot : public Behaviour, public PhysicsListener {
public:
    static constexpr float COOLDOWN = 1.5f;

    void awake() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    /// An entry at the current time: the cooldown, the local-bike test, then the job's start.
    void Masuk(GameObject* masuk, ColliderComponent* collider);

private:
    float _last = -99;
};

}  // namespace zup::game
