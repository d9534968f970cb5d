#pragma once
// Builds one skinned mesh out of pieces placed on bones (boxes, spheres,
// capsules...), with four bone weights per vertex, bind poses taken from the
// bones' current pose, and named blend shapes that swell pieces about their
// centres. Also name-based blend-shape helpers and bounds for skinned meshes.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Mesh.h"

namespace zup {

class Material;
class SkinnedMeshRenderer;
class SkinnedMeshRendererData;
class Transform;

struct SkinnedPiece {
    std::shared_ptr<Mesh> mesh;
    /// Where the piece sits in its bone's space.
    Matrix4x4 placement = Matrix4x4::identity();
    Transform* bone = nullptr;
    /// A second bone sharing the piece's far end (its local +y half), or null.
    Transform* blendBone = nullptr;
    Color color = Color::white();
    /// Blend shapes by name: how far (share of the distance from the piece's
    /// centre) a vertex moves outward at full weight.
    std::vector<std::pair<std::string, float>> swell;
};

class SkinnedMeshBuilder {
public:
    /// The mesh will be drawn by a renderer at meshSpace.
    explicit SkinnedMeshBuilder(const Transform& meshSpace);
    void add(SkinnedPiece piece);

    /// The mesh (one sub-mesh per colour), its bones in bind-pose order and a
    /// material per sub-mesh; the mesh is null when no piece had vertices.
    struct Result {
        std::shared_ptr<Mesh> mesh;
        std::vector<Transform*> bones;
        std::vector<std::shared_ptr<Material>> materials;
    };
    Result build(const std::string& name) const;

private:
    const Transform& meshSpace_;
    std::vector<SkinnedPiece> pieces_;
};

class SkinnedMeshes {
public:
    /// Sets a blend shape's weight (0..100) by name; false when the mesh has no such shape.
    static bool setBlendShapeWeight(SkinnedMeshRendererData& renderer, const std::string& shape, float weight);
    /// The weight of a named shape; 0 when absent.
    static float blendShapeWeight(const SkinnedMeshRendererData& renderer, const std::string& shape);
    /// Points the renderer at its bones (in the mesh's bind-pose order) and its mesh.
    static void attach(SkinnedMeshRenderer& renderer, std::shared_ptr<Mesh> mesh, const std::vector<Transform*>& bones);
    /// Deforms the mesh in its current pose and fits the renderer's culling bounds
    /// around it, grown by margin on each side; false without a mesh.
    static bool refreshBounds(SkinnedMeshRenderer& renderer, float margin = 0.05f);
};

}  // namespace zup
