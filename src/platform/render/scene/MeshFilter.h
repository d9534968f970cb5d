#pragma once
// Holds the mesh a sibling MeshRenderer draws.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace zup {

class MeshFilter : public Component {
public:
    /// The mesh shared with other filters (the engine's sharedMesh).
    std::shared_ptr<Mesh> sharedMesh;

    /// This filter's own copy, made on first use so edits do not reach other users.
    std::shared_ptr<Mesh> mesh();

private:
    bool ownCopy_ = false;
};

}  // namespace zup
