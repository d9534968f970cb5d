#pragma once
// A mesh drawn with one material per sub-mesh, placed by its local-to-world
// matrix. Property blocks (one for the whole renderer, one per material slot)
// override material values at draw time without touching the shared material.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace zup {

class CameraData;
class SkinnedMeshRendererData;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshRendererData {
public:
    MeshRendererData() = default;
    MeshRendererData(const MeshRendererData&) = default;
    MeshRendererData& operator=(const MeshRendererData&) = default;
    virtual ~MeshRendererData() = default;

    std::shared_ptr<Mesh> mesh;
    Matrix4x4 localToWorld;
    /// Layer 0..31, matched against camera and light culling masks.
    int layer = 0;
    bool enabled = true;
    /// Hides the renderer without disabling it (the engine's forceRenderingOff).
    bool forceRenderingOff = false;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    bool staticBatching = false;
    /// Stands still: the ambient and the baked lights (LightData::baked) reaching it are
    /// worked out once into a light map the device keeps while the renderer, its mesh and
    /// those lights stay as they are; a shadowed sun's live shadow still falls on it. The
    /// map is projected onto the faces of the mesh's own box: for box pieces (walls,
    /// floors, roofs). Highlights of the baked lights are left out.
    bool bakedLighting = false;
    /// Order among transparent renderers of the same queue (higher draws later).
    int sortingOrder = 0;
    /// Drawn only by this camera of the frame; null: by every camera.
    const CameraData* onlyCamera = nullptr;

    /// @name Materials
    ///@{
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    /// Replaces the whole array; per-renderer copies made earlier are dropped.
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    /// First slot, or null.
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    /// Slots 0..slot with only `slot` filled; the arrays keep their room, so a renderer reused
    /// with the same slot count allocates nothing.
    void setOnlyMaterial(int slot, std::shared_ptr<Material> m);
    /// This renderer's own copy of a slot's material, made on first use (the
    /// shared one is untouched); null when the slot is empty or out of range.
    std::shared_ptr<Material> material(int slot = 0);
    /// Own copies of every slot.
    std::vector<std::shared_ptr<Material>> materials();
    /// True when the slot holds a copy made by material().
    bool hasInstancedMaterial(int slot) const;
    ///@}

    /// @name Property blocks (stored by value; read-modify-write keeps other overrides)
    ///@{
    void setPropertyBlock(const MaterialPropertyBlock& block) { rendererBlock_ = block; }
    void setPropertyBlock(const MaterialPropertyBlock& block, int slot) { slotBlocks_[slot] = block; }
    /// Copies the renderer's block into out (empty when it has none).
    void getPropertyBlock(MaterialPropertyBlock& out) const { out = rendererBlock_; }
    void getPropertyBlock(MaterialPropertyBlock& out, int slot) const;
    /// A slot's own block to change in place (made empty on first use): no copy either way.
    MaterialPropertyBlock& editPropertyBlock(int slot) { return slotBlocks_[slot]; }
    bool hasPropertyBlock() const { return !rendererBlock_.isEmpty() || !slotBlocks_.empty(); }
    /// Removes the renderer-wide block, or one slot's block.
    void clearPropertyBlock() { rendererBlock_.clear(); }
    void clearPropertyBlock(int slot) { slotBlocks_.erase(slot); }
    /// The blocks that apply to a slot, strongest first (slot block, renderer block); null when absent.
    const MaterialPropertyBlock* slotBlock(int slot) const;
    const MaterialPropertyBlock* rendererBlock() const { return rendererBlock_.isEmpty() ? nullptr : &rendererBlock_; }
    ///@}

    /// @name Bounds and visibility
    ///@{
    /// Bounds of the mesh in its own space (empty without a mesh).
    virtual Bounds localBounds() const;
    /// World-space box around the transformed local bounds.
    Bounds bounds() const;
    /// Enabled, not forced off, on one of the camera's layers and inside its frustum.
    bool isVisibleFrom(const CameraData& camera) const;
    bool isDrawable() const { return enabled && !forceRenderingOff && mesh != nullptr; }
    ///@}

    /// The mesh to draw this frame (skinned renderers return their baked copy).
    virtual const Mesh* drawMesh() const { return mesh.get(); }
    /// Itself when skinned, else null.
    virtual const SkinnedMeshRendererData* asSkinned() const { return nullptr; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> instanced_;
    MaterialPropertyBlock rendererBlock_;
    std::map<int, MaterialPropertyBlock> slotBlocks_;
};

/// Box around the eight corners of b transformed by m.
Bounds transformBounds(const Bounds& b, const Matrix4x4& m);
/// True when the box is at least partly inside the clip volume of viewProjection.
bool boundsInFrustum(const Bounds& worldBounds, const Matrix4x4& viewProjection);

}  // namespace zup
