/*
 * Passes the bike accepted by the zone to the job manager, if one exists.
 */
#include "game/world/GalonDepot.h"

#include "game/world/KerjaanGalonManager.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void GalonDepot::Tiba(MotorModManager* mm) {
    if (KerjaanGalonManager* m = KerjaanGalonManager::Instance.get()) m->CobaMulaiJob(mm);
}

}  // namespace zup::game
