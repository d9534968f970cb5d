/*
 * Swaps the shared mesh for a private copy on the first mesh() call; sharedMesh then points at
 * that copy, so renderers reading it draw the edits.
 */
#include "platform/render/scene/MeshFilter.h"

namespace zup {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!sharedMesh) return nullptr;
    if (!ownCopy_) {
        auto copy = std::make_shared<Mesh>(*sharedMesh);
        copy->setName(sharedMesh->name() + " Instance");
        sharedMesh = std::move(copy);
        ownCopy_ = true;
    }
    return sharedMesh;
}

}  // namespace zup
