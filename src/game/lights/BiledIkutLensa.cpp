/*
 * Working in lateUpdate means the block read here already holds whatever an update() wrote to the
 * source in the same frame.
 */
#include "game/lights/BiledIkutLensa.h"

#include "platform/core/GameObject.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game {

void BiledIkutLensa::lateUpdate() {
    MeshRenderer* s = sumber.get();
    if (!s) return;
    if (!_r) _r = getComponent<MeshRenderer>();
    MeshRenderer* r = _r.get();
    if (!r) return;
    s->getPropertyBlock(_mpb);
    r->setPropertyBlock(_mpb);
}

}  // namespace zup::game
