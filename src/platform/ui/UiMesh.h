#pragma once
// Triangles a graphic hands to the drawing layer, in the graphic's local space.

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {

struct UiVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    /// Adds a quad from bottom-left (p0, uv0) to top-right (p1, uv1).
    void addQuad(const Vector2& p0, const Vector2& p1, const Vector2& uv0, const Vector2& uv1, const Color& color) {
        const auto base = uint32_t(vertices.size());
        vertices.push_back({{p0.x, p0.y, 0}, {uv0.x, uv0.y}, color});
        vertices.push_back({{p0.x, p1.y, 0}, {uv0.x, uv1.y}, color});
        vertices.push_back({{p1.x, p1.y, 0}, {uv1.x, uv1.y}, color});
        vertices.push_back({{p1.x, p0.y, 0}, {uv1.x, uv0.y}, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
    void addTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace zup
