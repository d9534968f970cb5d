#include "game/world/GalonDepot.h"

#include "game/catalogue/MotorModManager.h"
#include "game/world/KerjaanGalonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::game {

void GalonDepot::awake() { KerjaanGalonManager::EnsureExists(); }

void GalonDepot::Masuk(GameObject* masuk, ColliderComponent* collider) {
    KerjaanGalonManager* m = KerjaanGalonManager::Instance.get();
    if (!m) return;
    if (Time::time() - _last < COOLDOWN) return;
    MotorModManager* mm = nullptr;
    const bool lokal =
        collider ? KerjaanGalonManager::IsMotorLokal(collider, mm) : KerjaanGalonManager::IsMotorLokal(masuk, mm);
    if (!lokal) return;
    _last = Time::time();
    m->CobaMulaiJob(mm);
}

void GalonDepot::onTriggerEnter(ColliderComponent& other) { Masuk(&other.gameObject(), &other); }

void GalonDepot::onTriggerEnterBody(Component& owner) { Masuk(&owner.gameObject(), nullptr); }

}  // namespace zup::game
