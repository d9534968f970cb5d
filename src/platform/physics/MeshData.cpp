/*
 * Checks that a mesh can be used, reporting the first fault found and reading every index and
 * vertex when there is none.
 */
#include "platform/physics/MeshData.h"

#include <cmath>

namespace zup {

std::string MeshData::problem() const {
    if (vertices.empty()) return "no vertices";
    if (indices.empty() || indices.size() % 3 != 0) return "index count is not a whole number of triangles";
    for (uint32_t index : indices) {
        // With 4 vertices, index 3 passes and 4 is refused.
        if (index >= vertices.size()) return "index " + std::to_string(index) + " is past the vertex list";
    }
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "vertex is not finite";
    }
    if (!uv0.empty() && uv0.size() != vertices.size()) return "texture coordinate count differs from vertex count";
    return {};
}

}  // namespace zup
