#include "platform/render/gl/MeshLod.h"

#include <meshoptimizer.h>

#include <cmath>
#include <unordered_map>

namespace zup::gl {

namespace {

// The positions with corners that meet made exactly equal. The simplifier keeps a seam
// (one corner split for its texture or normal) closed only when both copies sit at the
// same position to the bit; built meshes put them a rounding apart.
std::vector<Vector3> weldedPositions(const std::vector<Vector3>& positions, float scale) {
    const float cell = std::max(scale, 1e-6f) * 1e-5f;
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return uint64_t(x & 0x1FFFFF) | (uint64_t(y & 0x1FFFFF) << 21) | (uint64_t(z & 0x1FFFFF) << 42);
    };
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    std::vector<Vector3> out = positions;
    for (uint32_t i = 0; i < uint32_t(positions.size()); ++i) {
        const Vector3& p = positions[i];
        const int64_t cx = std::llround(p.x / cell), cy = std::llround(p.y / cell), cz = std::llround(p.z / cell);
        bool found = false;
        for (int64_t dx = -1; dx <= 1 && !found; ++dx)
            for (int64_t dy = -1; dy <= 1 && !found; ++dy)
                for (int64_t dz = -1; dz <= 1 && !found; ++dz) {
                    auto it = cells.find(key(cx + dx, cy + dy, cz + dz));
                    if (it == cells.end()) continue;
                    for (uint32_t j : it->second)
                        if ((positions[j] - p).sqrMagnitude() <= cell * cell) {
                            out[i] = out[j];
                            found = true;
                            break;
                        }
                }
        if (!found) cells[key(cx, cy, cz)].push_back(i);
    }
    return out;
}

}  // namespace

MeshLodBuilder::MeshLodBuilder(const std::vector<Vector3>& positions) {
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    if (positions.empty()) return;
    scale_ = meshopt_simplifyScale(&positions.front().x, positions.size(), sizeof(Vector3));
    welded_ = weldedPositions(positions, scale_);
}

std::vector<MeshLodLevel> MeshLodBuilder::levels(const std::vector<uint32_t>& triangles) const {
    std::vector<MeshLodLevel> levels;
    if (triangles.size() / 3 < LodMinTriangles || welded_.empty()) return levels;
    const float* xyz = &welded_.front().x;
    size_t previous = triangles.size();
    for (int level = 1; level <= LodMostLevels; ++level) {
        const size_t target = (triangles.size() >> level) / 3 * 3;
        if (target < 3 * LodFewestTriangles) break;
        MeshLodLevel next;
        next.indices.resize(triangles.size());
        float relative = 0;
        // Each level from the full mesh, so its error is measured against it. No error bound
        // here: the drawing picks levels by the error they report.
        const size_t got = meshopt_simplify(next.indices.data(), triangles.data(), triangles.size(), xyz,
                                            welded_.size(), sizeof(Vector3), target, 1.0f, 0, &relative);
        // Simplifying that stalls saves too little for another level.
        if (got < 3 || got > previous * 3 / 4) break;
        next.indices.resize(got);
        next.error = relative * scale_;
        previous = got;
        levels.push_back(std::move(next));
    }
    return levels;
}

std::vector<MeshLodLevel> buildMeshLods(const std::vector<Vector3>& positions, const std::vector<uint32_t>& triangles) {
    if (triangles.size() / 3 < LodMinTriangles) return {};
    return MeshLodBuilder(positions).levels(triangles);
}

}  // namespace zup::gl
