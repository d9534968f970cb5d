#include "platform/render/gl/MeshLod.h"

#include <meshoptimizer.h>

#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/render/Mesh.h"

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

MeshLodBuilder::MeshLodBuilder(const std::vector<Vector3>& positions, const std::vector<BoneWeight>& weights,
                               int bones)
    : MeshLodBuilder(positions) {
    skinned_ = true;
    rigidBone_.assign(positions.size(), -1);
    if (weights.size() != positions.size()) return;
    float slack = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Weights as the device skins with them: normalised, bones outside the skeleton dropped.
        const BoneWeight& w = weights[i];
        auto counts = [&](size_t k) { return w.weight[k] > 0 && w.boneIndex[k] >= 0 && w.boneIndex[k] < bones; };
        float total = 0, most = 0;
        int bone = -1;
        for (size_t k = 0; k < 4; ++k) {
            if (!counts(k)) continue;
            total += w.weight[k];
            // The same bone listed twice moves the vertex as one.
            float share = 0;
            for (size_t j = 0; j < 4; ++j)
                if (counts(j) && w.boneIndex[j] == w.boneIndex[k]) share += w.weight[j];
            if (share > most) {
                most = share;
                bone = w.boneIndex[k];
            }
        }
        if (total <= 0 || 1 - most / total > LodRigidWeightSlack) continue;
        rigidBone_[i] = bone;
        slack = std::max(slack, 1 - most / total);
    }
    // A weight share s left to other bones moves a vertex by s times the gap between where the
    // bones take it, taken as four times the figure's size.
    slackError_ = slack * 4 * scale_;
}

std::vector<MeshLodLevel> MeshLodBuilder::skinnedLevels(const std::vector<uint32_t>& triangles) const {
    std::vector<MeshLodLevel> levels;
    // The triangles of each bone's rigid part; the rest stay as they are.
    std::map<int, std::vector<uint32_t>> parts;
    std::vector<uint32_t> blended;
    size_t rigid = 0;
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const int bone = a < rigidBone_.size() ? rigidBone_[a] : -1;
        const bool one = bone >= 0 && b < rigidBone_.size() && c < rigidBone_.size() && rigidBone_[b] == bone &&
                         rigidBone_[c] == bone;
        std::vector<uint32_t>& to = one ? parts[bone] : blended;
        to.insert(to.end(), {a, b, c});
        rigid += one ? 1 : 0;
    }
    if (rigid < LodMinTriangles) return levels;
    const float* xyz = &welded_.front().x;
    size_t previous = triangles.size();
    std::vector<uint32_t> scratch;
    for (int level = 1; level <= LodMostLevels; ++level) {
        MeshLodLevel next;
        next.indices = blended;
        float worst = 0;
        for (const auto& [bone, part] : parts) {
            const size_t target = (part.size() >> level) / 3 * 3;
            // A part too small to halve stays whole.
            if (target < 3 * LodFewestTriangles) {
                next.indices.insert(next.indices.end(), part.begin(), part.end());
                continue;
            }
            scratch.resize(part.size());
            float relative = 0;
            const size_t got = meshopt_simplify(scratch.data(), part.data(), part.size(), xyz, welded_.size(),
                                                sizeof(Vector3), target, 1.0f, meshopt_SimplifyLockBorder, &relative);
            next.indices.insert(next.indices.end(), scratch.begin(), scratch.begin() + std::ptrdiff_t(got));
            worst = std::max(worst, relative);
        }
        const size_t got = next.indices.size();
        if (got < 3 || got > previous * 3 / 4) break;
        next.error = worst * scale_ + slackError_;
        previous = got;
        levels.push_back(std::move(next));
    }
    return levels;
}

std::vector<MeshLodLevel> MeshLodBuilder::levels(const std::vector<uint32_t>& triangles) const {
    std::vector<MeshLodLevel> levels;
    if (triangles.size() / 3 < LodMinTriangles || welded_.empty()) return levels;
    if (skinned_) return skinnedLevels(triangles);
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
