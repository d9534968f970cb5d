#pragma once
// A mesh deformed by bones and blend shapes. The device skins it in the vertex
// shader when every vertex has weights and the skeleton fits (blend shapes are
// applied on the CPU first, only when their weights change); otherwise the
// mesh is baked on the CPU before drawing. Bones are the world matrices of the
// bone objects this frame; the mesh's bind poses map mesh space into each
// bone's space at rest.

#include <string>
#include <vector>

#include "platform/render/MeshRendererData.h"

namespace zup {

class SkinnedMeshRendererData : public MeshRendererData {
public:
    /// Bone local-to-world matrices, indexed like the mesh's bind poses.
    std::vector<Matrix4x4> bones;
    /// Bounds in the renderer's space used for culling (the engine keeps them fixed).
    Bounds fixedLocalBounds;
    bool updateWhenOffscreen = false;

    /// Weight 0..100 of a blend shape; 0 when out of range.
    float blendShapeWeight(int index) const;
    /// Ignored when index is negative.
    void setBlendShapeWeight(int index, float weight);
    const std::vector<float>& blendShapeWeights() const { return weights_; }

    /// Writes the deformed mesh in the renderer's space into out; false without a mesh.
    bool bakeMesh(Mesh& out) const;

    /// Bones the GPU path carries at most.
    static constexpr int MaxGpuBones = 128;
    /// True when the device skins this renderer on the GPU.
    bool skinsOnGpu() const;
    /// Bone x bind pose in the renderer's space, one per bind pose (identity past the bones).
    void skinPalette(std::vector<Matrix4x4>& out) const;
    const SkinnedMeshRendererData* asSkinned() const override { return this; }

    Bounds localBounds() const override;
    const Mesh* drawMesh() const override;

private:
    bool deforms() const;
    bool bake(Mesh& out, bool skin) const;

    std::vector<float> weights_;
    mutable Mesh baked_{"Skinned"};
    // What the GPU path's blend-shape copy was made from.
    mutable std::vector<float> bakedWeights_;
    mutable const Mesh* bakedFrom_ = nullptr;
    mutable uint64_t bakedVersion_ = 0;
};

}  // namespace zup
