#pragma once
// The garage camera's view of renderers: mesh and skinned mesh renderers alike.
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Bounds.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::game::rendergarasi {

/// The drawing data of a mesh or skinned mesh renderer; none for other components.
inline MeshRendererData* data(Component* c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) return m;
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(c)) return s;
    return nullptr;
}

inline bool skinned(Component* c) { return dynamic_cast<SkinnedMeshRenderer*>(c) != nullptr; }

/// The renderers under a root (inactive objects left out unless asked).
inline std::vector<Component*> semua(const GameObject& root, bool termasukNonaktif = false) {
    std::vector<Component*> out;
    for (MeshRenderer* m : root.getComponentsInChildren<MeshRenderer>(termasukNonaktif)) out.push_back(m);
    for (SkinnedMeshRenderer* s : root.getComponentsInChildren<SkinnedMeshRenderer>(termasukNonaktif)) out.push_back(s);
    return out;
}

/// Brings the drawing data up to date with the scene.
inline void segarkan(Component* c) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c)) m->syncFromScene();
    if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(c)) s->syncFromScene();
}

/// World bounds, fresh.
inline Bounds batasDunia(Component* c) {
    segarkan(c);
    MeshRendererData* d = data(c);
    return d ? d->bounds() : Bounds{};
}

/// The 8 corners of a renderer's box in world space: a mesh renderer's local bounds through
/// its local-to-world matrix, a skinned one's world bounds.
inline void sudut(Component* c, Vector3 (&out)[8]) {
    segarkan(c);
    MeshRendererData* d = data(c);
    Bounds b = d ? (skinned(c) ? d->bounds() : d->localBounds()) : Bounds{};
    const Vector3 mn = b.min(), mx = b.max();
    for (int i = 0; i < 8; ++i) {
        Vector3 p{(i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z};
        out[i] = (d && !skinned(c)) ? d->localToWorld.multiplyPoint3x4(p) : p;
    }
}

inline bool menggambar(Component* c) {
    MeshRendererData* d = data(c);
    return d && d->enabled && !d->forceRenderingOff;
}

}  // namespace zup::game::rendergarasi
