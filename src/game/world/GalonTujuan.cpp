/*
 * Reports an accepted bike together with this zone, so the manager can compare destinations.
 */
#include "game/world/GalonTujuan.h"

#include "game/world/KerjaanGalonManager.h"
#include "platform/core/GameObject.h"

namespace zup::game {

void GalonTujuan::Tiba(MotorModManager* mm) {
    if (KerjaanGalonManager* m = KerjaanGalonManager::Instance.get()) m->CobaSampai(this, mm);
}

}  // namespace zup::game
