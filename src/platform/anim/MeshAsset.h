#pragma once
// One mesh read alone from a model file by resource path (the file's first
// mesh), kept readable: Resources::load<MeshAsset>("JokPapas/Jok_Beat_...").
// For meshes the game reads as data rather than places in a scene.
#include <memory>
#include <string>

#include "platform/core/Resources.h"

namespace zup {

class Mesh;

class MeshAsset final : public Asset {
public:
    explicit MeshAsset(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    /// Registers the loader with Resources (once; GltfModel::install does it too).
    static void install();
    /// The first mesh of the model at a content path, or null (missing, unreadable, no mesh).
    static std::shared_ptr<MeshAsset> load(const std::string& path);

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace zup
