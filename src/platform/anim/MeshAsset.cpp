/*
 * Loads a whole model file through GltfModel and keeps just its first mesh as an asset.
 */
#include "platform/anim/MeshAsset.h"

#include "platform/anim/GltfModel.h"

namespace zup {

void MeshAsset::install() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::registerLoader<MeshAsset>({".gltf", ".glb"}, [](const std::string& file) -> std::shared_ptr<Asset> {
        auto model = GltfModel::fromFile(file);
        if (!model || model->meshes().empty()) return nullptr;
        // The shared pointer keeps this mesh alive after the local model reference is dropped on
        // return.
        return std::make_shared<MeshAsset>(model->meshes().front());
    });
}

std::shared_ptr<MeshAsset> MeshAsset::load(const std::string& path) {
    install();
    return Resources::load<MeshAsset>(path);
}

}  // namespace zup
