#pragma once
// Triangle mesh handed to a mesh collider: positions, triangle indices and the
// first texture coordinate set (kept so ray hits can report where they landed).

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zup {

struct MeshData {
    std::vector<Vector3> vertices;
    /// Three indices per triangle.
    std::vector<uint32_t> indices;
    /// One per vertex, or empty.
    std::vector<Vector2> uv0;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    /// Empty when usable; otherwise what is wrong with it.
    std::string problem() const;
};

}  // namespace zup
