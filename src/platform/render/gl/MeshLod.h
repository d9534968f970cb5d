#pragma once
// Internal: coarser index lists of a detailed sub-mesh for when it is drawn small.
// A mesh far from the camera spends the rasteriser's vertex and set-up work on
// triangles smaller than a pixel; a level whose surface stays within a fraction of
// a pixel of the full mesh looks the same there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace zup {
struct BoneWeight;
}

namespace zup::gl {

struct MeshLodLevel {
    std::vector<uint32_t> indices;
    /// How far the level's surface may lie from the full mesh, in mesh units.
    float error = 0;
};

/// Sub-meshes with fewer triangles keep their one list.
inline constexpr size_t LodMinTriangles = 32;
/// Levels a list gets at most, each about half the one before; none under this many triangles.
/// The drawing picks by error, so a level this coarse is drawn only where it looks the same.
inline constexpr int LodMostLevels = 6;
inline constexpr size_t LodFewestTriangles = 4;
/// A mesh remade more often than this (a gauge, a spring in motion, a stretched part) stops
/// getting levels: it would pay for them on every change.
inline constexpr int LodMostBuilds = 3;
/// Only meshes drawn at most this many pixels across use a coarser level: the error bounds
/// the silhouette, not the shading between kept vertices nor thin shells showing through.
inline constexpr float LodLargestPixels = 32;
/// The same for a skinned figure: its levels simplify only parts that move as one piece (a
/// finger, a forearm), whose triangles stay a few pixels across up to this size.
inline constexpr float LodLargestSkinnedPixels = 96;

/// A skinned vertex counts as following one bone alone when the others share at most this
/// much of its weight.
inline constexpr float LodRigidWeightSlack = 1e-3f;

/// Simplifies the triangle lists of one vertex set, which it measures and welds once.
class MeshLodBuilder {
public:
    explicit MeshLodBuilder(const std::vector<Vector3>& positions);
    /// For a skinned vertex set (weights per vertex, `bones` in the skeleton). Bones bend the
    /// surface away from the pose it is measured in, so only the parts whose corners all follow
    /// one bone are simplified, each bone's part on its own with its border kept: such a part
    /// moves as one piece, so its level lies as close to the full surface in every pose. Where
    /// weights blend, the full triangles stay.
    MeshLodBuilder(const std::vector<Vector3>& positions, const std::vector<BoneWeight>& weights, int bones);
    /// The same, knowing the surface's normals, colours and texture coordinates (each may be
    /// empty): a rigid part's copies of one corner that differ only in their texture coordinates
    /// (a capsule's poles and seam) are simplified as one corner, so the part closes and can
    /// go much coarser; each kept triangle takes the copies whose coordinates fit its others.
    MeshLodBuilder(const std::vector<Vector3>& positions, const std::vector<BoneWeight>& weights, int bones,
                   const std::vector<Vector3>& normals, const std::vector<Color>& colors,
                   const std::vector<Vector2>& uv);
    /// Up to LodMostLevels levels of a triangle list, each about half the one before, coarsest
    /// last. None for small lists or when simplifying saves little.
    std::vector<MeshLodLevel> levels(const std::vector<uint32_t>& triangles) const;

private:
    std::vector<MeshLodLevel> skinnedLevels(const std::vector<uint32_t>& triangles) const;
    void joinCopies(const std::vector<Vector3>& normals, const std::vector<Color>& colors);
    void putTriangle(const uint32_t* corners, std::vector<uint32_t>& out) const;

    std::vector<Vector3> welded_;
    std::vector<uint32_t> weldedTo_;  // the first vertex each one was welded to (itself when none)
    float scale_ = 0;
    // Skinned sets: the bone each vertex follows alone (-1 where weights blend), and how far
    // the weight left to other bones may pull a vertex counted as following one.
    std::vector<int> rigidBone_;
    float slackError_ = 0;
    bool skinned_ = false;
    // Rigid corners joined with their copies: the one each vertex is simplified as, the copies
    // of each joined corner (empty where it has none), and the coordinates that pick among them.
    std::vector<uint32_t> joined_;
    std::vector<std::vector<uint32_t>> copies_;
    std::vector<Vector2> uv_;
};

/// The levels of one triangle list (see MeshLodBuilder::levels).
std::vector<MeshLodLevel> buildMeshLods(const std::vector<Vector3>& positions, const std::vector<uint32_t>& triangles);

/// Which list a level number draws: 0 the full one, k the kth of `levels` coarser ones (the
/// coarsest past the last).
inline size_t lodSlot(int lod, size_t levels) { return lod <= 0 ? 0 : std::min(levels, size_t(lod)); }

/// Index of the coarsest level (0 the full mesh, k the (k-1)th of errors) whose error,
/// at pixelsPerUnit screen pixels per mesh unit, stays within maxPixels.
template <typename Levels>
int pickMeshLod(const Levels& levels, float pixelsPerUnit, float maxPixels) {
    int pick = 0;
    if (maxPixels <= 0 || pixelsPerUnit <= 0) return 0;
    for (size_t k = 0; k < levels.size(); ++k) {
        if (levels[k].error * pixelsPerUnit > maxPixels) break;
        pick = int(k) + 1;
    }
    return pick;
}

}  // namespace zup::gl
