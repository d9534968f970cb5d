/*
 * Both overloads pick a mesh's local bounds and share one test, which moves them to world space
 * and tries them against the registered cameras until one sees them.
 */
#include "platform/render/scene/RendererVisibility.h"

#include "platform/core/GameObject.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {
namespace {

bool inAnyCamera(const Component& c, const MeshRendererData& data, const Bounds& local) {
    if (!data.enabled || data.forceRenderingOff || !c.gameObject().activeInHierarchy()) return false;
    const Bounds world = transformBounds(local, c.transform().localToWorldMatrix());
    const int layer = c.gameObject().layer();
    for (Camera* cam : RenderSystem::cameras()) {
        // The mask holds one bit per layer: layer 5 tests bit value 32.
        if (!cam->isActiveAndEnabled() || !(cam->cullingMask & (1u << layer))) continue;
        // Syncing here keeps the matrices current even when no frame has been gathered since the
        // camera moved.
        cam->syncFromScene();
        if (boundsInFrustum(world, cam->projectionMatrix() * cam->worldToCameraMatrix())) return true;
    }
    return false;
}

}  // namespace

bool RendererVisibility::seen(const MeshRenderer& r) {
    const MeshFilter* f = r.getComponent<MeshFilter>();
    // The filter's mesh wins; the renderer's own is the fallback.
    const Mesh* mesh = f && f->sharedMesh ? f->sharedMesh.get() : r.mesh.get();
    return mesh && inAnyCamera(r, r, mesh->bounds());
}

bool RendererVisibility::seen(const SkinnedMeshRenderer& r) { return r.mesh && inAnyCamera(r, r, r.localBounds()); }

}  // namespace zup
