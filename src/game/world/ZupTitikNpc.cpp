#include "game/world/ZupTitikNpc.h"

#include "platform/core/LayerMask.h"
#include "platform/math/Ray.h"
#include "platform/physics/components/Physics.h"

namespace zup::game {

bool ZupTitikNpc::CariTanah(const Vector3& c, Vector3& tanah) {
    tanah = c;
    const auto hit = Physics::raycast(Ray(c + Vector3::up() * 2, Vector3::down()), 6, LayerMask::allBut(2),
                                      QueryTriggerInteraction::Ignore);
    if (!hit || hit->normal.y < 0.6f) return false;
    tanah = hit->point;
    return true;
}

}  // namespace zup::game
