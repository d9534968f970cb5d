#pragma once
// Small seat meshes for the seat tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace zup::game::test {

/// A mesh of the given vertices (normals up unless given) and triangles.
inline std::shared_ptr<Mesh> meshDari(const std::string& nama, std::vector<Vector3> v, std::vector<uint32_t> tris = {},
                                      std::vector<Vector3> n = {}) {
    auto m = std::make_shared<Mesh>(nama);
    if (n.empty()) n.assign(v.size(), Vector3::up());
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setTriangles(std::move(tris));
    m->recalculateBounds();
    return m;
}

/// A flat square of side 1 in x-z facing up, uvs over the whole square, as two triangles.
inline std::shared_ptr<Mesh> persegi(const std::string& nama = "Persegi") {
    auto m = meshDari(nama, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {0, 2, 1, 0, 3, 2});
    m->setUv(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    return m;
}

/// A cloud of points along z (0..1) without faces: at each of 33 stations one point at the
/// bottom (h 0) and one at the top (h 1) on either side (x +-0.5), and one at height `tengah`
/// in the middle. Every profile bin so has bottom 0 and top 1, and nothing is smoothed.
inline std::shared_ptr<Mesh> awan(float tengah = 0.6f, const std::string& nama = "Awan") {
    std::vector<Vector3> v;
    for (int i = 0; i <= 32; ++i) {
        const float z = static_cast<float>(i) / 32.0f;
        v.push_back({-0.5f, 0, z});
        v.push_back({0.5f, 1, z});
        v.push_back({0, tengah, z});
    }
    auto m = meshDari(nama, std::move(v));
    std::vector<Vector2> uv(m->vertexCount(), Vector2{0.5f, 0.5f});
    m->setUv(0, std::move(uv));
    return m;
}

}  // namespace zup::game::test
