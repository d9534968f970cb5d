#pragma once
// A mesh deformed by bones and blend shapes, skinned on the CPU before drawing.
// Bones are the world matrices of the bone objects this frame; the mesh's
// bind poses map mesh space into each bone's space at rest.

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

    Bounds localBounds() const override;
    const Mesh* drawMesh() const override;

private:
    bool deforms() const;

    std::vector<float> weights_;
    mutable Mesh baked_{"Skinned"};
};

}  // namespace zup
