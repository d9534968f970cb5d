#include "platform/render/gl/MeshLod.h"

#include <meshoptimizer.h>

#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace zup::gl {

namespace {

// The positions with corners that meet made exactly equal, and for each vertex the first one
// it was welded to (itself when none). The simplifier keeps a seam (one corner split for its
// texture or normal) closed only when both copies sit at the same position to the bit; built
// meshes put them a rounding apart.
std::vector<Vector3> weldedPositions(const std::vector<Vector3>& positions, float scale,
                                     std::vector<uint32_t>& weldedTo) {
    const float cell = std::max(scale, 1e-6f) * 1e-5f;
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return uint64_t(x & 0x1FFFFF) | (uint64_t(y & 0x1FFFFF) << 21) | (uint64_t(z & 0x1FFFFF) << 42);
    };
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    std::vector<Vector3> out = positions;
    weldedTo.resize(positions.size());
    std::iota(weldedTo.begin(), weldedTo.end(), 0u);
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
                            weldedTo[i] = j;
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
    welded_ = weldedPositions(positions, scale_, weldedTo_);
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

MeshLodBuilder::MeshLodBuilder(const std::vector<Vector3>& positions, const std::vector<BoneWeight>& weights,
                               int bones, const std::vector<Vector3>& normals, const std::vector<Color>& colors,
                               const std::vector<Vector2>& uv)
    : MeshLodBuilder(positions, weights, bones) {
    if (uv.size() == positions.size()) uv_ = uv;
    joinCopies(normals.size() == positions.size() ? normals : std::vector<Vector3>{},
               colors.size() == positions.size() ? colors : std::vector<Color>{});
}

void MeshLodBuilder::joinCopies(const std::vector<Vector3>& normals, const std::vector<Color>& colors) {
    const size_t n = welded_.size();
    joined_.resize(n);
    std::iota(joined_.begin(), joined_.end(), 0u);
    copies_.assign(n, {});
    // Copies are the vertices welded to one corner. They move as one when they follow the same
    // bone alone; they shade as one when their normals and colours agree.
    auto same = [&](uint32_t a, uint32_t b) {
        if (rigidBone_[a] != rigidBone_[b]) return false;
        if (!normals.empty() && (normals[a] - normals[b]).sqrMagnitude() > 1e-8f) return false;
        if (colors.empty()) return true;
        const Color &p = colors[a], &q = colors[b];
        return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) <= 1e-4f;
    };
    std::unordered_map<uint32_t, std::vector<uint32_t>> firsts;  // by the corner welded to
    for (uint32_t i = 0; i < uint32_t(n); ++i) {
        if (rigidBone_[i] < 0) continue;
        std::vector<uint32_t>& at = firsts[weldedTo_[i]];
        const auto match = std::find_if(at.begin(), at.end(), [&](uint32_t j) { return same(i, j); });
        if (match == at.end()) {
            at.push_back(i);
            continue;
        }
        joined_[i] = *match;
        std::vector<uint32_t>& list = copies_[*match];
        if (list.empty()) list.push_back(*match);
        list.push_back(i);
    }
}

// A simplified triangle of joined corners, with the copies that make it smallest in texture
// coordinates: the side of a seam the triangle is on, the pole copy beside its other corners.
void MeshLodBuilder::putTriangle(const uint32_t* corners, std::vector<uint32_t>& out) const {
    uint32_t pick[3] = {corners[0], corners[1], corners[2]};
    if (uv_.empty() || copies_.empty()) {
        out.insert(out.end(), pick, pick + 3);
        return;
    }
    const std::vector<uint32_t>* lists[3];
    size_t choices = 1;
    for (int k = 0; k < 3; ++k) {
        lists[k] = &copies_[corners[k]];
        choices *= std::max<size_t>(1, lists[k]->size());
    }
    if (choices < 2 || choices > 4096) {
        out.insert(out.end(), pick, pick + 3);
        return;
    }
    auto copy = [&](int k, size_t i) { return lists[k]->empty() ? corners[k] : (*lists[k])[i]; };
    float best = 1e30f;
    for (size_t i = 0; i < std::max<size_t>(1, lists[0]->size()); ++i)
        for (size_t j = 0; j < std::max<size_t>(1, lists[1]->size()); ++j)
            for (size_t l = 0; l < std::max<size_t>(1, lists[2]->size()); ++l) {
                const uint32_t a = copy(0, i), b = copy(1, j), c = copy(2, l);
                const float size = (uv_[a] - uv_[b]).sqrMagnitude() + (uv_[b] - uv_[c]).sqrMagnitude() +
                                   (uv_[c] - uv_[a]).sqrMagnitude();
                if (size < best) {
                    best = size;
                    pick[0] = a;
                    pick[1] = b;
                    pick[2] = c;
                }
            }
    out.insert(out.end(), pick, pick + 3);
}

std::vector<MeshLodLevel> MeshLodBuilder::skinnedLevels(const std::vector<uint32_t>& triangles) const {
    std::vector<MeshLodLevel> levels;
    // The triangles of each bone's rigid part, as they are and on joined corners (those that
    // close up there dropped: they cover nothing); the rest stay as they are.
    struct Part {
        std::vector<uint32_t> whole, joined, drawn;
        float error = 0;
    };
    std::map<int, Part> parts;
    std::vector<uint32_t> blended;
    size_t rigid = 0;
    auto joined = [this](uint32_t i) { return i < joined_.size() ? joined_[i] : i; };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        const int bone = a < rigidBone_.size() ? rigidBone_[a] : -1;
        const bool one = bone >= 0 && b < rigidBone_.size() && c < rigidBone_.size() && rigidBone_[b] == bone &&
                         rigidBone_[c] == bone;
        if (!one) {
            blended.insert(blended.end(), {a, b, c});
            continue;
        }
        ++rigid;
        Part& part = parts[bone];
        part.whole.insert(part.whole.end(), {a, b, c});
        const uint32_t ja = joined(a), jb = joined(b), jc = joined(c);
        if (ja != jb && jb != jc && ja != jc) part.joined.insert(part.joined.end(), {ja, jb, jc});
    }
    if (rigid < LodMinTriangles) return levels;
    for (auto& [bone, part] : parts) part.drawn = part.whole;
    const float* xyz = &welded_.front().x;
    size_t previous = triangles.size();
    std::vector<uint32_t> scratch;
    for (int level = 1; level <= LodMostLevels; ++level) {
        MeshLodLevel next;
        next.indices = blended;
        float worst = 0;
        for (auto& [bone, part] : parts) {
            const size_t target = (part.joined.size() >> level) / 3 * 3;
            // A part too small to halve again keeps the list it has.
            if (target >= 3 * LodFewestTriangles) {
                scratch.resize(part.joined.size());
                float relative = 0;
                const size_t got =
                    meshopt_simplify(scratch.data(), part.joined.data(), part.joined.size(), xyz, welded_.size(),
                                     sizeof(Vector3), target, 1.0f, meshopt_SimplifyLockBorder, &relative);
                if (got >= 3 && got < part.drawn.size()) {
                    part.drawn.clear();
                    for (size_t t = 0; t + 2 < got; t += 3) putTriangle(&scratch[t], part.drawn);
                    part.error = std::max(part.error, relative);
                }
            }
            next.indices.insert(next.indices.end(), part.drawn.begin(), part.drawn.end());
            worst = std::max(worst, part.error);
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
