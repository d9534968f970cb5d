/*
 * Deforms a mesh on the CPU and chooses what to draw. drawMesh() is the decision point: when
 * skinsOnGpu() holds it hands out the source mesh, or a copy with only the blend shapes applied,
 * and otherwise it bakes the full deformation, or returns the source when nothing deforms it. Both
 * kinds of copy come from bake() and share the one mutable mesh baked_, so the drawMesh() result
 * is only good until the next bake into it. The weights list grows on demand and may be shorter or
 * longer than the mesh's blend shape list.
 */
#include "platform/render/SkinnedMeshRendererData.h"

#include <algorithm>

namespace zup {

float SkinnedMeshRendererData::blendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(weights_.size())) return 0;
    return weights_[static_cast<size_t>(index)];
}

// Grows the list to reach index and fills the gap with zeros: setting index 3 on an empty list
// leaves four weights, the first three 0. The weight is stored as given, without clamping.
void SkinnedMeshRendererData::setBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    if (index >= static_cast<int>(weights_.size())) weights_.resize(static_cast<size_t>(index) + 1, 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

bool SkinnedMeshRendererData::deforms() const {
    if (!mesh) return false;
    const Mesh::Data& d = mesh->deviceData();
    if (!bones.empty() && !d.boneWeights.empty() && !d.bindposes.empty()) return true;
    for (float w : weights_)
        if (w != 0) return true;
    return false;
}

bool SkinnedMeshRendererData::bakeMesh(Mesh& out) const { return bake(out, true); }

// The limit counts the mesh's bind poses, not the bones assigned: 128 still fits, 129 goes to the
// CPU bake. True also guarantees a non-null mesh, which drawMesh() relies on.
bool SkinnedMeshRendererData::skinsOnGpu() const {
    if (!mesh || bones.empty()) return false;
    const Mesh::Data& d = mesh->deviceData();
    return !d.bindposes.empty() && static_cast<int>(d.bindposes.size()) <= MaxGpuBones &&
           d.boneWeights.size() == d.vertices.size();
}

// Read each product from right to left: the bind pose takes a vertex into bone space, the bone
// matrix into the world, and toLocal back into the renderer's space. Missing bones still get an
// entry, so the indices stored in the vertex weights keep matching.
void SkinnedMeshRendererData::skinPalette(std::vector<Matrix4x4>& out) const {
    out.clear();
    if (!mesh) return;
    const std::vector<Matrix4x4>& bind = mesh->deviceData().bindposes;
    const Matrix4x4 toLocal = localToWorld.inverse();
    for (size_t b = 0; b < bind.size(); ++b)
        out.push_back(b < bones.size() ? toLocal * bones[b] * bind[b] : Matrix4x4::identity());
}

bool SkinnedMeshRendererData::bake(Mesh& out, bool skinning) const {
    if (!mesh) return false;
    const Mesh::Data& d = mesh->deviceData();
    std::vector<Vector3> pos = d.vertices;
    std::vector<Vector3> nrm = d.normals;
    // Blend shapes first, in mesh space, as full-weight offsets scaled by weight / 100.
    for (size_t s = 0; s < d.blendShapes.size() && s < weights_.size(); ++s) {
        // A weight of 50 adds half of each delta; zero weights are skipped to save the loops.
        const float w = weights_[s] / 100.0f;
        if (w == 0) continue;
        const BlendShape& shape = d.blendShapes[s];
        for (size_t i = 0; i < pos.size() && i < shape.deltaVertices.size(); ++i) pos[i] += shape.deltaVertices[i] * w;
        for (size_t i = 0; i < nrm.size() && i < shape.deltaNormals.size(); ++i) nrm[i] += shape.deltaNormals[i] * w;
    }
    // The weight count must equal the vertex count because the loop below indexes boneWeights by
    // vertex.
    const bool skin = skinning && !bones.empty() && d.boneWeights.size() == pos.size() && !d.bindposes.empty();
    if (skin) {
        const Matrix4x4 toLocal = localToWorld.inverse();
        std::vector<Matrix4x4> palette(d.bindposes.size());
        for (size_t b = 0; b < palette.size(); ++b)
            palette[b] = b < bones.size() ? toLocal * bones[b] * d.bindposes[b] : Matrix4x4::identity();
        for (size_t i = 0; i < pos.size(); ++i) {
            const BoneWeight& bw = d.boneWeights[i];
            Vector3 p, n;
            float total = 0;
            for (int k = 0; k < 4; ++k) {
                const float w = bw.weight[static_cast<size_t>(k)];
                const int bi = bw.boneIndex[static_cast<size_t>(k)];
                // Influences without weight or with an index outside the palette are left out, and
                // total leaves them out too.
                if (w <= 0 || bi < 0 || bi >= static_cast<int>(palette.size())) continue;
                const Matrix4x4& m = palette[static_cast<size_t>(bi)];
                p += m.multiplyPoint3x4(pos[i]) * w;
                if (i < nrm.size()) n += m.multiplyVector(nrm[i]) * w;
                total += w;
            }
            if (total > 0) {
                // Dividing by total makes up for weights that do not sum to 1. With 0.5 and 0.25
                // the sum is divided by 0.75; without that the vertex would be pulled towards the
                // origin. A vertex with no usable influence keeps its blend-shaped position.
                pos[i] = p / total;
                if (i < nrm.size()) nrm[i] = n.normalized();
            }
        }
    }
    out.clear();
    out.setName(mesh->name() + " (baked)");
    if (d.indexFormat == IndexFormat::UInt32) out.setIndexFormat(IndexFormat::UInt32);
    out.setVertices(std::move(pos));
    out.setNormals(std::move(nrm));
    out.setTangents(d.tangents);
    out.setColors(d.colors);
    for (int c = 0; c < Mesh::UvChannels; ++c) out.setUv(c, d.uv[static_cast<size_t>(c)]);
    if (!skin) {
        // Still to be skinned by the device.
        out.setBoneWeights(d.boneWeights);
        out.setBindposes(d.bindposes);
    }
    out.setSubMeshCount(static_cast<int>(d.subMeshes.size()));
    for (size_t s = 0; s < d.subMeshes.size(); ++s)
        out.setIndices(d.subMeshes[s].indices, d.subMeshes[s].topology, static_cast<int>(s));
    return true;
}

Bounds SkinnedMeshRendererData::localBounds() const {
    // Any non-zero extent counts as set; all-zero extents fall back to the base class's bounds.
    if (fixedLocalBounds.extents.sqrMagnitude() > 0) return fixedLocalBounds;
    return MeshRendererData::localBounds();
}

const Mesh* SkinnedMeshRendererData::drawMesh() const {
    if (skinsOnGpu()) {
        const bool shaped = std::any_of(weights_.begin(), weights_.end(), [](float w) { return w != 0; });
        if (!shaped || mesh->deviceData().blendShapes.empty()) return mesh.get();
        // Blend shapes on the CPU, and only when their weights (or the mesh) changed.
        if (bakedFrom_ != mesh.get() || bakedVersion_ != mesh->gpuKey().version() || bakedWeights_ != weights_) {
            // Skinning stays off so that the copy keeps its bone weights and bind poses for the
            // vertex shader. The three values recorded next are the cache key checked above.
            bake(baked_, false);
            bakedFrom_ = mesh.get();
            bakedVersion_ = mesh->gpuKey().version();
            bakedWeights_ = weights_;
        }
        return &baked_;
    }
    // From here baked_ may be overwritten with a fully skinned mesh, so the GPU path's cache must
    // be forgotten or it would later reuse that mesh and skin it twice.
    bakedFrom_ = nullptr;
    if (!deforms()) return mesh.get();
    bakeMesh(baked_);
    return &baked_;
}

}  // namespace zup
