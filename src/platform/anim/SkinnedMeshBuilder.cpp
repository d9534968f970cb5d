/*
 * Merges separately placed meshes into one skinned mesh and offers helpers to attach, reshape and
 * bound such meshes. add() queues pieces, and build() moves their vertices into the mesh's space,
 * weights them to bones, groups triangles by colour and gathers blend shapes. Bones are numbered
 * in the order of first use, and that numbering ties together the vertex weights, the bind poses
 * and the bone list handed to attach(). Bones should stand in their bind pose when build() runs,
 * since both the vertices and the bind poses are taken from their current transforms.
 */
#include "platform/anim/SkinnedMeshBuilder.h"

#include <algorithm>

#include "platform/anim/Skeleton.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup {

// Only a reference is kept, so the transform must outlive the builder.
SkinnedMeshBuilder::SkinnedMeshBuilder(const Transform& meshSpace) : meshSpace_(meshSpace) {}

void SkinnedMeshBuilder::add(SkinnedPiece piece) {
    // build() dereferences both pointers unchecked, so incomplete pieces are dropped here with a
    // warning.
    if (!piece.mesh || !piece.bone) {
        Log::warning("[Anim] a skinned piece needs a mesh and a bone");
        return;
    }
    pieces_.push_back(std::move(piece));
}

namespace {

// Finds the bone or appends it, so a bone shared by several pieces has a single index.
int indexOf(std::vector<Transform*>& bones, Transform* b) {
    auto it = std::find(bones.begin(), bones.end(), b);
    if (it != bones.end()) return static_cast<int>(it - bones.begin());
    bones.push_back(b);
    return static_cast<int>(bones.size()) - 1;
}

// Compares exactly: colours that differ by the smallest amount get separate sub-meshes and
// materials.
bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

SkinnedMeshBuilder::Result SkinnedMeshBuilder::build(const std::string& name) const {
    Result r;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<BoneWeight> weights;
    std::vector<Color> colors;
    std::vector<std::vector<uint32_t>> groups;
    std::vector<std::string> shapeNames;
    std::vector<std::vector<Vector3>> shapeDeltas;
    const Matrix4x4 worldToMesh = meshSpace_.worldToLocalMatrix();

    for (const SkinnedPiece& piece : pieces_) {
        const Mesh& m = *piece.mesh;
        // Read right to left: the placement puts the piece in its bone's space, the bone takes it
        // to the world, and worldToMesh brings it into the mesh's space.
        const Matrix4x4 toMesh = worldToMesh * piece.bone->localToWorldMatrix() * piece.placement;
        const int bone = indexOf(r.bones, piece.bone);
        const int blend = piece.blendBone ? indexOf(r.bones, piece.blendBone) : -1;
        // A piece's indices count from its own first vertex, so they are shifted by the number of
        // vertices already merged.
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const Vector3 centre = toMesh.multiplyPoint3x4(Vector3::zero());
        for (int i = 0; i < m.vertexCount(); ++i) {
            const Vector3 local = m.vertices()[static_cast<size_t>(i)];
            vertices.push_back(toMesh.multiplyPoint3x4(local));
            normals.push_back(i < static_cast<int>(m.normals().size())
                                  ? toMesh.multiplyVector(m.normals()[static_cast<size_t>(i)]).normalized()
                                  : Vector3::up());
            uvs.push_back(i < static_cast<int>(m.uv(0).size()) ? m.uv(0)[static_cast<size_t>(i)] : Vector2{});
            BoneWeight w;
            w.boneIndex[0] = bone;
            w.weight[0] = 1;
            if (blend >= 0 && local.y > 0) {
                // Share the far half with the next bone, more toward the end.
                const float share = std::min(0.5f, local.y);
                w.boneIndex[1] = blend;
                w.weight[0] = 1 - share;
                w.weight[1] = share;
            }
            weights.push_back(w);
        }
        size_t group = 0;
        while (group < colors.size() && !sameColor(colors[group], piece.color)) ++group;
        if (group == colors.size()) {
            colors.push_back(piece.color);
            groups.emplace_back();
        }
        for (uint32_t idx : m.triangles()) groups[group].push_back(base + idx);
        for (const auto& [shape, amount] : piece.swell) {
            auto it = std::find(shapeNames.begin(), shapeNames.end(), shape);
            size_t s = static_cast<size_t>(it - shapeNames.begin());
            if (it == shapeNames.end()) {
                shapeNames.push_back(shape);
                shapeDeltas.emplace_back();
            }
            // Growing to the current vertex count gives zero movement to earlier pieces that lack
            // this shape.
            shapeDeltas[s].resize(vertices.size(), Vector3::zero());
            // The swell is relative to the centre: with amount 0.1, a vertex 2 units away moves
            // 0.2 further out.
            for (size_t v = base; v < vertices.size(); ++v) shapeDeltas[s][v] = (vertices[v] - centre) * amount;
        }
    }
    // With no vertices the mesh stays null, which callers test for.
    if (vertices.empty()) return r;
    auto mesh = std::make_shared<Mesh>(name);
    // Beyond this count 16-bit indices can't reach all the vertices.
    if (vertices.size() > 65535) mesh->setIndexFormat(IndexFormat::UInt32);
    mesh->setVertices(vertices);
    mesh->setNormals(normals);
    mesh->setUv(0, uvs);
    mesh->setBoneWeights(weights);
    mesh->setBindposes(Skeleton::bindPoses(meshSpace_, r.bones));
    mesh->setSubMeshCount(static_cast<int>(groups.size()));
    for (size_t g = 0; g < groups.size(); ++g) {
        mesh->setTriangles(groups[g], static_cast<int>(g));
        auto mat = std::make_shared<Material>("Lit");
        mat->setColor(colors[g]);
        r.materials.push_back(std::move(mat));
    }
    for (size_t s = 0; s < shapeNames.size(); ++s) {
        BlendShape shape;
        shape.name = shapeNames[s];
        shape.deltaVertices = shapeDeltas[s];
        // Pieces merged after the last one with this shape have no deltas yet; this pads them with
        // zeros so the shape covers the whole mesh.
        shape.deltaVertices.resize(vertices.size(), Vector3::zero());
        mesh->addBlendShape(std::move(shape));
    }
    mesh->recalculateBounds();
    r.mesh = std::move(mesh);
    return r;
}

bool SkinnedMeshes::setBlendShapeWeight(SkinnedMeshRendererData& renderer, const std::string& shape, float weight) {
    const int index = renderer.mesh ? renderer.mesh->blendShapeIndex(shape) : -1;
    if (index < 0) return false;
    renderer.setBlendShapeWeight(index, weight);
    return true;
}

// A result of 0 can mean either a missing shape or a shape at rest.
float SkinnedMeshes::blendShapeWeight(const SkinnedMeshRendererData& renderer, const std::string& shape) {
    const int index = renderer.mesh ? renderer.mesh->blendShapeIndex(shape) : -1;
    return index < 0 ? 0 : renderer.blendShapeWeight(index);
}

void SkinnedMeshes::attach(SkinnedMeshRenderer& renderer, std::shared_ptr<Mesh> mesh, const std::vector<Transform*>& bones) {
    renderer.mesh = std::move(mesh);
    renderer.boneTransforms.clear();
    for (Transform* b : bones) renderer.boneTransforms.emplace_back(b);
    // The first bone becomes the root bone; an empty list leaves the earlier root bone in place.
    if (!bones.empty()) renderer.rootBone = bones.front();
}

bool SkinnedMeshes::refreshBounds(SkinnedMeshRenderer& renderer, float margin) {
    if (!renderer.mesh) return false;
    renderer.syncFromScene();
    // The posed copy is used only for measuring and is dropped at the end; the renderer's own mesh
    // isn't changed.
    Mesh baked;
    if (!renderer.bakeMesh(baked)) return false;
    baked.recalculateBounds();
    Bounds b = baked.bounds();
    b.extents += Vector3{margin, margin, margin};
    renderer.fixedLocalBounds = b;
    return true;
}

}  // namespace zup
