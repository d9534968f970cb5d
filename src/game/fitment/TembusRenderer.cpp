/*
 * Walks an object tree for its mesh and skinned-mesh renderers and answers questions about each
 * one through runtime casts, so callers can hold plain component pointers.
 */
#include "game/fitment/TembusRenderer.h"

#include "game/fitment/FitmentManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::tembus {

// An inactive object drops its whole branch unless asked for. The list is only appended to, so the
// caller empties it.
void Kumpul(Transform& akar, bool tidakAktifJuga, std::vector<Component*>& out) {
    GameObject& g = akar.gameObject();
    if (!tidakAktifJuga && !g.activeSelf()) return;
    for (size_t i = 0; i < g.componentCount(); ++i) {
        Component* c = g.componentAt(i);
        if (dynamic_cast<MeshRenderer*>(c) || dynamic_cast<SkinnedMeshRenderer*>(c)) out.push_back(c);
    }
    for (size_t i = 0; i < akar.childCount(); ++i) Kumpul(*akar.getChild(i), tidakAktifJuga, out);
}

MeshRendererData* Data(Component* r) { return r ? dynamic_cast<MeshRendererData*>(r) : nullptr; }

bool Nyala(Component* r) {
    const MeshRendererData* d = Data(r);
    return d && d->enabled;
}

// A skinned mesh has its local box carried into world space; other components give a default box.
Bounds Kotak(Component* r) {
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) return FitmentManager::BoundsDunia(*m);
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r))
        return transformBounds(s->localBounds(), s->transform().localToWorldMatrix());
    return {};
}

}  // namespace zup::game::tembus
