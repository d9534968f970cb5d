/*
 * Lists plain and skinned mesh renderers with RenderSystem while enabled, and copies scene state
 * into their drawing data. That data is a snapshot: a later move of the object or a bone shows
 * only after another syncFromScene().
 */
#include "platform/render/scene/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/RenderSystem.h"

namespace zup {

MeshRenderer::~MeshRenderer() { RenderSystem::remove(this); }
void MeshRenderer::onEnable() { RenderSystem::add(this); }
void MeshRenderer::onDisable() { RenderSystem::remove(this); }

void MeshRenderer::syncFromScene() {
    localToWorld = transform().localToWorldMatrix();
    layer = gameObject().layer();
    // Without a sibling filter the mesh set earlier stays; with one, even a null sharedMesh
    // replaces it.
    if (const MeshFilter* f = getComponent<MeshFilter>()) mesh = f->sharedMesh;
}

bool MeshRenderer::isRendering() const { return enabled && gameObject().activeInHierarchy(); }

SkinnedMeshRenderer::~SkinnedMeshRenderer() { RenderSystem::remove(this); }
void SkinnedMeshRenderer::onEnable() { RenderSystem::add(this); }
void SkinnedMeshRenderer::onDisable() { RenderSystem::remove(this); }

void SkinnedMeshRenderer::syncFromScene() {
    localToWorld = transform().localToWorldMatrix();
    layer = gameObject().layer();
    bones.clear();
    // One matrix is written per entry, in order, so three bone transforms with the second
    // destroyed still give three matrices and the third keeps its index.
    bones.reserve(boneTransforms.size());
    // A destroyed bone holds the renderer's own placement, so its vertices stay put.
    for (const Ref<Transform>& b : boneTransforms) bones.push_back(b ? b->localToWorldMatrix() : localToWorld);
}

bool SkinnedMeshRenderer::isRendering() const { return enabled && gameObject().activeInHierarchy(); }

}  // namespace zup
