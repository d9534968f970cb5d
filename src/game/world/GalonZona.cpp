/*
 * Turns both kinds of trigger entry into one checked path. Masuk drops entries that fall inside
 * the cooldown or are not the local bike, and passes the rest to the subclass through Tiba.
 */
#include "game/world/GalonZona.h"

#include "game/catalogue/MotorModManager.h"
#include "game/world/KerjaanGalonManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/components/ColliderComponent.h"

namespace zup::game {

void GalonZona::awake() { KerjaanGalonManager::EnsureExists(); }

void GalonZona::Masuk(GameObject* masuk, ColliderComponent* collider) {
    if (!KerjaanGalonManager::Instance) return;
    if (Time::time() - _last < Jeda()) return;
    MotorModManager* mm = nullptr;
    const bool lokal =
        collider ? KerjaanGalonManager::IsMotorLokal(collider, mm) : KerjaanGalonManager::IsMotorLokal(masuk, mm);
    if (!lokal) return;
    // Only an accepted entry starts the cooldown, so other objects crossing the zone do not delay
    // the bike.
    _last = Time::time();
    Tiba(mm);
}

void GalonZona::onTriggerEnter(ColliderComponent& other) { Masuk(&other.gameObject(), &other); }

void GalonZona::onTriggerEnterBody(Component& owner) { Masuk(&owner.gameObject(), nullptr); }

}  // namespace zup::game
