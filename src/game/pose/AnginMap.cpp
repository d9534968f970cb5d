/*
 * Turns the active wind map's horizontal direction into a wind vector of length kekuatan.
 */
#include "game/pose/AnginMap.h"

namespace zup::game {

Vector3 AnginMap::Angin() {
    const AnginMap* m = _aktif.get();
    if (!m || !m->isActiveAndEnabled()) return {0.8f, 0, 0.3f};
    const Vector3 datar{m->arah.x, 0, m->arah.z};
    if (datar.sqrMagnitude() <= 0.000001f) return Vector3::zero();
    return datar.normalized() * m->kekuatan;
}

void AnginMap::onEnable() { _aktif = this; }

void AnginMap::onDisable() {
    // Another map enabled later may hold the slot; leave that one.
    if (_aktif.get() == this) _aktif = nullptr;
}

}  // namespace zup::game
