/*
 * Passes the stored settings to the physics wheel of the WheelCollider on the same object. Unset
 * values are skipped, so the wheel keeps its own; without a wheel nothing changes, false is
 * returned and a later call can still apply them.
 */
#include "game/cars/SetelanRoda.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RaycastWheel.h"
#include "platform/physics/components/WheelCollider.h"

namespace zup::game {

bool SetelanRoda::Terapkan() {
    auto* w = getComponent<WheelCollider>();
    RaycastWheel* r = w ? w->wheel() : nullptr;
    if (!r) return false;
    if (radius) r->setRadius(*radius);
    if (suspensionDistance) r->setSuspensionDistance(*suspensionDistance);
    if (spring) r->setSpring(*spring);
    if (damper) r->setDamper(*damper);
    if (targetPosition) r->setTargetPosition(*targetPosition);
    if (mass) r->setMass(*mass);
    return true;
}

}  // namespace zup::game
