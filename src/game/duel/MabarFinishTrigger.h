#pragma once
// A creator race's finish line: only the local player's own bike (or an
// unnetworked one) stops the room's race timer; another rider's bike crossing
// here lets that rider's own stop count on this client.

#include "platform/core/Core.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class MabarFinishTrigger : public Behaviour, public PhysicsListener {
public:
    void Terima(Transform& bagian);
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;
};

}  // namespace zup::game
