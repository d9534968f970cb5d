#pragma once
// Renderer components: the drawing data of MeshRendererData placed by the
// object's transform and layer. A MeshRenderer draws its sibling MeshFilter's
// mesh; a SkinnedMeshRenderer its own mesh, deformed by bone transforms.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/SkinnedMeshRendererData.h"

namespace zup {

class Transform;

class MeshRenderer : public Component, public MeshRendererData {
public:
    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
    /// Copies the transform, layer and filter mesh into the drawing data.
    void syncFromScene();
    /// Enabled, object active in the hierarchy, and not forced off.
    bool isRendering() const;
};

class SkinnedMeshRenderer : public Component, public SkinnedMeshRendererData {
public:
    /// Bone objects, in the order of the mesh's bind poses.
    std::vector<Ref<Transform>> boneTransforms;
    Ref<Transform> rootBone;

    ~SkinnedMeshRenderer() override;
    void onEnable() override;
    void onDisable() override;
    /// Copies the transform, layer and bone matrices into the drawing data.
    void syncFromScene();
    bool isRendering() const;
};

}  // namespace zup
