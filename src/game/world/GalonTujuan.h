#pragma once
// One possible destination of the gallon job: a trigger zone the manager
// shows only while it is the active destination; the local bike entering it
// delivers the gallon.
#include "platform/core/Component.h"
#include "platform/physics/components/PhysicsListener.h"

namespace zup::game {

class GalonTujuan : public Behaviour, public PhysicsListener {
public:
    static constexpr float COOLDOWN = 1.0f;

    void awake() override;
    void onTriggerEnter(ColliderComponent& other) override;
    void onTriggerEnterBody(Component& owner) override;

    void Masuk(GameObject* masuk, ColliderComponent* collider);

private:
    float _last = -99;
};

}  // namespace zup::game
