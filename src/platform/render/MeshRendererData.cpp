/*
 * Keeps a renderer's materials and override blocks by slot, and decides whether a camera can see
 * its box. A slot starts with a shared material and is swapped for a private copy the first time
 * material() asks for it; instanced_ records which slots were swapped and must stay as long as
 * materials_. Visibility runs from localBounds() through transformBounds() to boundsInFrustum().
 */
#include "platform/render/MeshRendererData.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CameraData.h"

namespace zup {

void MeshRendererData::setSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    materials_ = std::move(m);
    // Sized from materials_, because m has already been moved from.
    instanced_.assign(materials_.size(), false);
}

void MeshRendererData::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty()) {
        materials_.push_back(std::move(m));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(m);
        instanced_[0] = false;
    }
}

void MeshRendererData::setOnlyMaterial(int slot, std::shared_ptr<Material> m) {
    const size_t n = static_cast<size_t>(std::max(slot, 0)) + 1;
    materials_.resize(n);
    // resize() keeps old entries, so they are cleared before one is set: slot 2 ends as null,
    // null, m.
    for (auto& x : materials_) x.reset();
    materials_[n - 1] = std::move(m);
    instanced_.assign(n, false);
}

std::shared_ptr<Material> MeshRendererData::material(int slot) {
    if (slot < 0 || slot >= static_cast<int>(materials_.size()) || !materials_[static_cast<size_t>(slot)])
        return nullptr;
    const size_t i = static_cast<size_t>(slot);
    // The copy takes the shared pointer's place, so later calls return the same copy and
    // sharedMaterials() shows it too.
    if (!instanced_[i]) {
        auto copy = std::make_shared<Material>(*materials_[i]);
        copy->setName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        instanced_[i] = true;
    }
    return materials_[i];
}

std::vector<std::shared_ptr<Material>> MeshRendererData::materials() {
    for (int i = 0; i < static_cast<int>(materials_.size()); ++i) material(i);
    return materials_;
}

bool MeshRendererData::hasInstancedMaterial(int slot) const {
    return slot >= 0 && slot < static_cast<int>(instanced_.size()) && instanced_[static_cast<size_t>(slot)];
}

void MeshRendererData::getPropertyBlock(MaterialPropertyBlock& out, int slot) const {
    auto it = slotBlocks_.find(slot);
    out = it == slotBlocks_.end() ? MaterialPropertyBlock{} : it->second;
}

const MaterialPropertyBlock* MeshRendererData::slotBlock(int slot) const {
    auto it = slotBlocks_.find(slot);
    // A block made by editPropertyBlock() but left empty counts as absent.
    return it == slotBlocks_.end() || it->second.isEmpty() ? nullptr : &it->second;
}

Bounds MeshRendererData::localBounds() const {
    return mesh ? mesh->bounds() : Bounds{};
}

Bounds MeshRendererData::bounds() const { return transformBounds(localBounds(), localToWorld); }

bool MeshRendererData::isVisibleFrom(const CameraData& camera) const {
    // The range test must precede the shift, since a negative or too large shift count is
    // undefined. Layer 5 tests bit 5.
    if (!isDrawable() || layer < 0 || layer > 31 || !((camera.cullingMask >> layer) & 1u)) return false;
    return boundsInFrustum(bounds(), camera.projectionMatrix() * camera.worldToCameraMatrix());
}

Bounds transformBounds(const Bounds& b, const Matrix4x4& m) {
    // Centre moves with the matrix; extents grow by the absolute values of the 3x3.
    const Vector3 c = m.multiplyPoint3x4(b.center);
    Vector3 e;
    // Dropping the signs lets turned axes add up: half-sizes of 1 turned 45 degrees about z reach
    // 0.707 + 0.707 = 1.414 along x.
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(m(r, 0)) * b.extents.x + std::fabs(m(r, 1)) * b.extents.y + std::fabs(m(r, 2)) * b.extents.z;
    Bounds out;
    out.center = c;
    out.extents = e;
    return out;
}

bool boundsInFrustum(const Bounds& wb, const Matrix4x4& vp) {
    // Planes from the rows of the clip matrix: row3 +/- row0..2 (left/right, bottom/top, near/far).
    const Vector4 r0 = vp.getRow(0), r1 = vp.getRow(1), r2 = vp.getRow(2), r3 = vp.getRow(3);
    const Vector4 planes[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
    for (const Vector4& p : planes) {
        // The planes need no normalising, as only the sign of d + reach counts and both scale
        // alike. With an identity matrix the left plane is x + 1: a box at x = -1.5 has d = -0.5,
        // so half-width 0.4 is rejected and 0.6 kept.
        const float reach = std::fabs(p.x) * wb.extents.x + std::fabs(p.y) * wb.extents.y + std::fabs(p.z) * wb.extents.z;
        const float d = p.x * wb.center.x + p.y * wb.center.y + p.z * wb.center.z + p.w;
        if (d + reach < 0) return false;
    }
    return true;
}

}  // namespace zup
