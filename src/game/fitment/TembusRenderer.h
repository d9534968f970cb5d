#pragma once
// What the two see-through views share: the mesh and skinned-mesh renderers
// under an object gathered into a reused list, a renderer's drawing data and
// world box.
#include <vector>

#include "platform/math/Bounds.h"

namespace zup {
class Component;
class MeshRendererData;
class Transform;
}  // namespace zup

namespace zup::game::tembus {

/// Appends the renderers under `akar` (inactive objects too when asked) without allocating once
/// `out` has room.
void Kumpul(Transform& akar, bool tidakAktifJuga, std::vector<Component*>& out);
MeshRendererData* Data(Component* r);
/// Whether the renderer draws: a mesh or skinned mesh renderer, enabled.
bool Nyala(Component* r);
Bounds Kotak(Component* r);

}  // namespace zup::game::tembus
