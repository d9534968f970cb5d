/*
 * Keeps GL copies of meshes, textures and render textures in maps keyed by the source's gpuKey id,
 * made on first request. Each entry stores the version it was built from: an unchanged version
 * returns the entry as it is, a new one uploads into the same GL names or, for render targets,
 * destroys and remakes them. Mesh vertices pass through packVertex into one interleaved buffer and
 * indices through uploadIndices into another, while shadowProxy builds lists that stay on the CPU.
 * Entries also hold a life token, by which collect() drops those whose source is gone. The GL work
 * needs the context current, and making a texture leaves it bound to the active unit.
 */
#include "platform/render/gl/ResourceCache.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/gl/MeshLod.h"
#include "platform/render/gl/Programs.h"

namespace zup::gl {

// Internal format, transfer format and component type, in that order. target() uses the first for
// its multisampled colour storage too, so the two colour images of a target match.
FormatInfo formatInfo(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::RGBA8: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
        case RenderTextureFormat::RGBAHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case RenderTextureFormat::RGBAFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
        case RenderTextureFormat::RHalf: return {GL_R16F, GL_RED, GL_HALF_FLOAT};
        case RenderTextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT};
        case RenderTextureFormat::Depth: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_FLOAT};
    }
    // Reached by a value that no case names; it is treated as plain 8-bit colour.
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

namespace {

// Interleaved vertex: position 3, normal 3, tangent 4, colour 4, uv0 2, uv1 2,
// then for skinned meshes joints 4 and weights 4.
constexpr int FloatsPerVertex = 18;
// Joints start at float 18 and weights at float 22, as the attribute table in mesh() expects. The
// stride grows from 72 bytes to 104.
constexpr int FloatsPerSkinnedVertex = 26;

}  // namespace

namespace {

// One weight entry per vertex is required, which keeps the boneWeights[i] reads below in range. On
// a count mismatch the mesh is uploaded as an unskinned one.
bool skinnedData(const Mesh::Data& d) { return d.boneWeights.size() == d.vertices.size() && !d.bindposes.empty(); }

// Writes vertex i at o, which needs room for 18 floats, or 26 when skinned. Attribute arrays may
// be shorter than the positions or empty: each vertex past their end gets a default, such as an up
// normal or white.
void packVertex(const Mesh::Data& d, size_t i, bool skinned, float* o) {
    const Vector3& p = d.vertices[i];
    const Vector3 nrm = i < d.normals.size() ? d.normals[i] : Vector3::up();
    const Vector4 t = i < d.tangents.size() ? d.tangents[i] : Vector4{1, 0, 0, 1};
    const Color c = i < d.colors.size() ? d.colors[i] : Color::white();
    const Vector2 uv0 = i < d.uv[0].size() ? d.uv[0][i] : Vector2{};
    const Vector2 uv1 = i < d.uv[1].size() ? d.uv[1][i] : Vector2{};
    const float values[FloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, t.x, t.y, t.z,
                                           t.w, c.r, c.g, c.b,   c.a,   uv0.x, uv0.y, uv1.x, uv1.y};
    std::copy(values, values + FloatsPerVertex, o);
    if (!skinned) return;
    // Weights normalised, bones outside the skeleton dropped, as the CPU skinning does.
    const int bones = static_cast<int>(d.bindposes.size());
    const BoneWeight& bw = d.boneWeights[i];
    // Only usable slots enter the sum. Weights 0.6, 0.2, 0.2 with the third bone out of range give
    // a total of 0.8 and are written as 0.75, 0.25, 0.
    float total = 0;
    for (size_t k = 0; k < 4; ++k)
        if (bw.weight[k] > 0 && bw.boneIndex[k] >= 0 && bw.boneIndex[k] < bones) total += bw.weight[k];
    for (size_t k = 0; k < 4; ++k) {
        const bool used = total > 0 && bw.weight[k] > 0 && bw.boneIndex[k] >= 0 && bw.boneIndex[k] < bones;
        o[FloatsPerVertex + k] = used ? static_cast<float>(bw.boneIndex[k]) : 0.0f;
        // When no slot is usable, the first gets bone 0 with weight 1, so the vertex follows that
        // bone; four zero weights would blend to a zero matrix and collapse it.
        o[FloatsPerVertex + 4 + k] = used ? bw.weight[k] / total : (total > 0 || k > 0 ? 0.0f : 1.0f);
    }
}

// As packVertex writes its weights: the first slot alone, the others zero.
bool followsFirstBoneAlone(const Mesh::Data& d, size_t i) {
    // Slot 0 needs no test: if it is usable it normalises to 1, and if nothing is usable
    // packVertex writes weight 1 on bone 0. Either way the first slot carries everything.
    const int bones = static_cast<int>(d.bindposes.size());
    const BoneWeight& bw = d.boneWeights[i];
    auto used = [&](size_t k) { return bw.weight[k] > 0 && bw.boneIndex[k] >= 0 && bw.boneIndex[k] < bones; };
    return !used(1) && !used(2) && !used(3);
}

}  // namespace

// Returns null for a mesh without vertices. Otherwise it takes one of three ways: the entry as it
// stands, a rewrite of the changed vertices, or a full upload. Both kinds of upload end with no
// vertex array bound.
const GpuMesh* ResourceCache::mesh(const Mesh& m) {
    const Mesh::Data& d = m.deviceData();
    if (d.vertices.empty()) return nullptr;
    GpuMesh& g = meshes_[m.gpuKey().id()];
    // A freshly inserted entry has no vertex array yet, so its default version cannot pass for an
    // up-to-date one.
    if (g.vao && g.version == m.gpuKey().version()) return &g;
    const size_t n = d.vertices.size();
    const bool skinned = skinnedData(d);
    const int stride = skinned ? FloatsPerSkinnedVertex : FloatsPerVertex;
    const Mesh::RangeChange& range = m.rangeChange();
    // The recorded range must begin at the version on the GPU and end at the current one. With
    // version 5 uploaded, a range from 5 to 7 will do, but one from 6 to 7 would lose the write
    // that made 6. A change of skinning alters the stride, so it also forces a full upload.
    if (g.vao && range.base == g.version && range.version == m.gpuKey().version() && skinned == g.skinned) {
        // Only in-place writes since the last upload: re-send the rewritten vertices alone.
        g.version = range.version;
        ++meshUploads;
        glBindVertexArray(g.vao);
        // The range can be empty when only the indices were rewritten.
        if (range.firstVertex < range.endVertex) {
            const auto first = static_cast<size_t>(range.firstVertex), end = static_cast<size_t>(range.endVertex);
            vertexScratch_.resize((end - first) * static_cast<size_t>(stride));
            for (size_t i = first; i < end; ++i)
                packVertex(d, i, skinned, &vertexScratch_[(i - first) * static_cast<size_t>(stride)]);
            // The array buffer binding is not part of the vertex array's state, so binding the
            // vertex array above does not select this buffer.
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // The scratch holds the range alone, while the offset counts from the start of the
            // buffer. Vertices 10 to 13 of an unskinned mesh are 72 floats written at byte 10 * 18
            // * 4 = 720.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first * static_cast<size_t>(stride) * sizeof(float)),
                            static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)), vertexScratch_.data());
        }
        // uploadIndices remakes the coarser lists and the one-bone flag itself, so only a change
        // of vertices alone has to drop them below.
        if (range.indices) {
            uploadIndices(m, g);
        } else if (range.firstVertex < range.endVertex) {
            // Coarser lists were made for the vertices as they were, and so was the bone count.
            for (GpuSubMesh& sm : g.subMeshes) {
                sm.lods.clear();
                // False is the answer that holds for whatever weights were just written; the flag
                // is worked out again at the next index upload.
                sm.oneBone = false;
            }
        }
        glBindVertexArray(0);
        return &g;
    }
    // The three names are made once and kept through later uploads; glBufferData replaces the
    // storage behind them.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.version = m.gpuKey().version();
    g.life = m.gpuKey().lifeToken();
    ++meshUploads;

    vertexScratch_.resize(n * static_cast<size_t>(stride));
    for (size_t i = 0; i < n; ++i) packVertex(d, i, skinned, &vertexScratch_[i * static_cast<size_t>(stride)]);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexScratch_.size() * sizeof(float)),
                 vertexScratch_.data(), m.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    const GLsizei strideBytes = stride * static_cast<GLsizei>(sizeof(float));
    // Offsets are counted in floats and must follow the order in which packVertex writes its
    // values.
    const struct {
        GLuint slot;
        GLint size;
        int offset;
    } attrs[] = {{AttrPosition, 3, 0}, {AttrNormal, 3, 3}, {AttrTangent, 4, 6}, {AttrColor, 4, 10},
                 {AttrUv0, 2, 14},     {AttrUv1, 2, 16},   {AttrJoints, 4, 18}, {AttrWeights, 4, 22}};
    for (const auto& a : attrs) {
        // For an unskinned stride of 18, joints (18) and weights (22) fall outside the vertex.
        // They are disabled explicitly because the same vertex array may have held a skinned
        // layout before.
        if (a.offset >= stride) {
            glDisableVertexAttribArray(a.slot);
            continue;
        }
        glEnableVertexAttribArray(a.slot);
        // The pointer argument is a byte offset into the bound array buffer: uv0 at float 14
        // starts at byte 56. The vertex array remembers that buffer, so the bind must come before
        // this loop.
        glVertexAttribPointer(a.slot, a.size, GL_FLOAT, GL_FALSE, strideBytes,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(a.offset) * sizeof(float)));
    }
    // Set before uploadIndices, which reads it to choose the simplifier's input and the one-bone
    // flag.
    g.skinned = skinned;
    uploadIndices(m, g);
    glBindVertexArray(0);
    return &g;
}

// Expects the mesh's vertex array bound.
void ResourceCache::uploadIndices(const Mesh& m, GpuMesh& g) {
    const Mesh::Data& d = m.deviceData();
    const size_t n = d.vertices.size();
    // Indices of every sub-mesh in one buffer; a sub-mesh pointing past the
    // vertices (vertices shrunk after the indices were set) is skipped, never drawn.
    const bool wide = d.indexFormat == IndexFormat::UInt32;
    g.indexType = wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    std::vector<uint8_t>& bytes = indexScratch_;
    bytes.clear();
    // Meshes rewritten as they go (trails, shaped seats, any mesh remade again and again)
    // would pay for coarser lists on every change; one marked as often changed that keeps
    // still (a settled shock spring) gets them like any other.
    const bool levels = ++g.indexUploads <= LodMostBuilds;
    std::optional<MeshLodBuilder> builder;  // welds the vertices once, for the first list that needs it
    // Each sub-mesh restarts from defaults, so no range from the previous upload outlives the
    // buffer contents it pointed into.
    g.subMeshes.assign(d.subMeshes.size(), GpuSubMesh{});
    for (size_t s = 0; s < d.subMeshes.size(); ++s) {
        const SubMesh& sm = d.subMeshes[s];
        GpuSubMesh& gs = g.subMeshes[s];
        gs.mode = sm.topology == MeshTopology::Triangles ? GL_TRIANGLES
                                                         : (sm.topology == MeshTopology::Lines ? GL_LINES : GL_POINTS);
        // An empty index list passes this test and ends with a count of 0, which leaves it marked
        // not valid.
        const bool inRange = std::all_of(sm.indices.begin(), sm.indices.end(), [n](uint32_t i) { return i < n; });
        if (!inRange) {
            Log::error("[Render] mesh '" + m.name() + "' sub-mesh " + std::to_string(s) +
                       " has indices past its vertices; not drawn");
            continue;
        }
        gs.byteOffset = bytes.size();
        const size_t before = bytes.size();
        auto put = [&](uint32_t i) {
            if (wide) {
                const uint8_t* b = reinterpret_cast<const uint8_t*>(&i);
                bytes.insert(bytes.end(), b, b + 4);
            } else {
                // Bytes go in using the machine's own order, which is how GL reads index data.
                const uint16_t s16 = static_cast<uint16_t>(i);
                const uint8_t* b = reinterpret_cast<const uint8_t*>(&s16);
                bytes.insert(bytes.end(), b, b + 2);
            }
        };
        if (sm.topology == MeshTopology::Triangles) {
            // A triangle with a corner twice covers no pixel: left out, the rasteriser never
            // sets it up (ring buffers such as skid marks park their unused quads so).
            const size_t whole = sm.indices.size() / 3 * 3;
            // Up to two trailing indices that make no full triangle are ignored: 8 indices are
            // read as 6. The size test here counts every whole triangle, just to decide whether
            // copying is worthwhile; the one after the loop counts those left.
            const bool keep = levels && whole / 3 >= LodMinTriangles;  // the drawn list, to simplify
            lodScratch_.clear();
            for (size_t t = 0; t < whole; t += 3) {
                const uint32_t a = sm.indices[t], b = sm.indices[t + 1], c = sm.indices[t + 2];
                if (a == b || b == c || a == c) continue;
                put(a);
                put(b);
                put(c);
                if (keep) lodScratch_.insert(lodScratch_.end(), {a, b, c});
            }
        } else {
            for (uint32_t i : sm.indices) put(i);
        }
        // Counted from the bytes written, not from the source list, so dropped triangles are not
        // included: 12 bytes of 16-bit indices make 6. It must be taken before the coarser levels
        // are appended.
        gs.count = static_cast<GLsizei>((bytes.size() - before) / (wide ? 4 : 2));
        gs.valid = gs.count > 0;
        gs.oneBone = g.skinned && gs.valid &&
                     std::all_of(sm.indices.begin(), sm.indices.end(), [&](uint32_t i) { return followsFirstBoneAlone(d, i); });
        // The topology is tested first because the scratch is cleared only for triangles; for
        // lines or points it may still hold an earlier sub-mesh's list.
        if (sm.topology != MeshTopology::Triangles || lodScratch_.size() / 3 < LodMinTriangles) continue;
        if (!builder) {
            if (g.skinned)
                builder.emplace(d.vertices, d.boneWeights, static_cast<int>(d.bindposes.size()), d.normals, d.colors,
                                d.uv[0]);
            else
                builder.emplace(d.vertices);
        }
        // Coarser levels index the same vertices and go behind the full list in the same buffer,
        // so drawing one needs just another offset and count.
        for (const MeshLodLevel& level : builder->levels(lodScratch_)) {
            GpuIndexRange r;
            r.byteOffset = bytes.size();
            for (uint32_t i : level.indices) put(i);
            r.count = static_cast<GLsizei>(level.indices.size());
            r.error = level.error;
            gs.lods.push_back(r);
        }
    }
    // The element buffer binding is stored in the bound vertex array, which is why the caller must
    // have bound this mesh's own; otherwise another vertex array would take over these indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
}

// Gives a reduced triangle list in CPU memory, all triangle sub-meshes merged, or null when there
// are no vertices or no usable triangles.
const ShadowProxy* ResourceCache::shadowProxy(const Mesh& m) {
    const Mesh::Data& d = m.deviceData();
    if (d.vertices.empty()) return nullptr;
    auto found = proxies_.find(m.gpuKey().id());
    // An entry with no indices is a remembered negative answer: the mesh is not scanned again
    // until its version changes.
    if (found != proxies_.end() && found->second.version == m.gpuKey().version())
        return found->second.indices.empty() ? nullptr : &found->second;
    ShadowProxy& g = proxies_[m.gpuKey().id()];
    g.version = m.gpuKey().version();
    g.life = m.gpuKey().lifeToken();
    // Cleared before any early return, so a mesh without triangles leaves the empty list that the
    // lookup above recognises.
    g.positions.clear();
    g.indices.clear();
    const size_t n = d.vertices.size();
    std::vector<uint32_t> tris;
    for (const SubMesh& sm : d.subMeshes) {
        if (sm.topology != MeshTopology::Triangles) continue;
        // A sub-mesh with any index past the vertices is left out whole, as in uploadIndices, so
        // the remap lookups below stay in range.
        if (!std::all_of(sm.indices.begin(), sm.indices.end(), [n](uint32_t i) { return i < n; })) continue;
        tris.insert(tris.end(), sm.indices.begin(), sm.indices.begin() + static_cast<std::ptrdiff_t>(sm.indices.size() / 3 * 3));
    }
    if (tris.empty()) return nullptr;
    // The full mesh is the default result; clustering below replaces it only for more than 64
    // triangles and when enough of them vanish.
    std::vector<Vector3> positions = d.vertices;
    std::vector<uint32_t> kept = tris;
    if (tris.size() / 3 > 64) {
        Vector3 lo = d.vertices[0], hi = d.vertices[0];
        for (const Vector3& v : d.vertices) {
            lo = Vector3::min(lo, v);
            hi = Vector3::max(hi, v);
        }
        constexpr float Cells = 6;
        const Vector3 size = hi - lo;
        // The floor on the cell size avoids a division by zero for flat meshes: with no extent
        // along an axis, every vertex gets cell 0 there.
        const Vector3 cell{std::max(size.x / Cells, 1e-6f), std::max(size.y / Cells, 1e-6f),
                           std::max(size.z / Cells, 1e-6f)};
        std::unordered_map<uint32_t, uint32_t> clusterOf;
        std::vector<Vector3> sums;
        std::vector<float> counts;
        std::vector<uint32_t> remap(n);
        for (size_t i = 0; i < n; ++i) {
            const Vector3 r = d.vertices[i] - lo;
            // A vertex on the upper face divides to 6 and is held at 5, so each axis has cells 0
            // to 5. With a size of 12 the cell is 2: an offset of 5 falls in cell 2, and 12 in
            // cell 5.
            const auto ix = static_cast<uint32_t>(std::min(Cells - 1, std::floor(r.x / cell.x)));
            const auto iy = static_cast<uint32_t>(std::min(Cells - 1, std::floor(r.y / cell.y)));
            const auto iz = static_cast<uint32_t>(std::min(Cells - 1, std::floor(r.z / cell.z)));
            // Cell numbers stay below 16, so each triple has a key of its own: (1, 2, 3) gives (16
            // + 2) * 16 + 3 = 291.
            const uint32_t key = (ix * 16 + iy) * 16 + iz;
            // Clusters are numbered in the order they are first met, so the number doubles as the
            // index into sums and counts, which grow together.
            auto [it, fresh] = clusterOf.try_emplace(key, static_cast<uint32_t>(sums.size()));
            if (fresh) {
                sums.push_back(Vector3::zero());
                counts.push_back(0);
            }
            sums[it->second] += d.vertices[i];
            counts[it->second] += 1;
            remap[i] = it->second;
        }
        std::vector<uint32_t> simplified;
        for (size_t t = 0; t + 2 < tris.size(); t += 3) {
            const uint32_t a = remap[tris[t]], b = remap[tris[t + 1]], c = remap[tris[t + 2]];
            // A triangle with two corners in one cell has collapsed and goes. Several triangles
            // landing on the same three clusters are all kept.
            if (a != b && b != c && a != c) simplified.insert(simplified.end(), {a, b, c});
        }
        // Worth it only when it saves a good share.
        if (!simplified.empty() && simplified.size() < tris.size() * 7 / 10) {
            // Of 600 indices fewer than 420 must remain for the swap. Each cluster's position is
            // the average of its vertices, and its count is at least 1, since a cluster is created
            // by a vertex.
            positions.resize(sums.size());
            for (size_t k = 0; k < sums.size(); ++k) positions[k] = sums[k] / counts[k];
            kept = std::move(simplified);
        }
    }
    g.positions = std::move(positions);
    g.indices = std::move(kept);
    g.lods.clear();
    // The build count survives version changes because the entry is reused; past the limit, a mesh
    // that keeps changing has no coarser levels. They are built from the final positions, which
    // their indices refer to.
    if (++g.builds <= LodMostBuilds) g.lods = buildMeshLods(g.positions, g.indices);
    return &g;
}

// Makes an opaque grey pixel of the given value on first use and keeps its name in slot; a later
// call returns the name without binding anything.
GLuint ResourceCache::onePixel(uint8_t value, GLuint& slot) {
    if (slot) return slot;
    const uint8_t px[4] = {value, value, value, 255};
    glGenTextures(1, &slot);
    glBindTexture(GL_TEXTURE_2D, slot);
    ++textureBinds;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return slot;
}

GLuint ResourceCache::whiteTexture() { return onePixel(255, white_); }
GLuint ResourceCache::blackTexture() { return onePixel(0, black_); }

// Sends the sampling state only when it differs from what was last set on this texture. When
// nothing changed it returns without binding, so callers cannot count on the texture being bound.
void ResourceCache::applySampling(GLuint tex, GpuTexture& state, const Texture& t) {
    // A cap below 1 counts as 1. Level 16 under a cap of 8 gives 8.
    const int aniso = std::clamp(t.anisoLevel(), 1, std::max(1, anisotropyCap));
    if (state.paramsSet && state.filter == t.filterMode() && state.wrap == t.wrapMode() && state.aniso == aniso) return;
    glBindTexture(GL_TEXTURE_2D, tex);
    ++textureBinds;
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (t.filterMode()) {
        case FilterMode::Point:
            // Mipmap filters are chosen only when the levels exist, because a texture lacking them
            // would be incomplete under such a filter.
            minFilter = state.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            magFilter = GL_NEAREST;
            break;
        case FilterMode::Bilinear: minFilter = state.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
        case FilterMode::Trilinear: minFilter = state.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    const GLint wrap = t.wrapMode() == WrapMode::Repeat ? GL_REPEAT
                                                        : (t.wrapMode() == WrapMode::Clamp ? GL_CLAMP_TO_EDGE
                                                                                           : GL_MIRRORED_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Without the extension or GL 4.6 this parameter is unknown and setting it would raise a GL
    // error.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") || epoxy_gl_version() >= 46)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, static_cast<float>(aniso));
    state.filter = t.filterMode();
    state.wrap = t.wrapMode();
    state.aniso = aniso;
    state.paramsSet = true;
}

// Null, a texture of another kind, or a render texture that could not be created all yield the
// white pixel. Otherwise the contents are brought up to date first and the sampling state after.
GLuint ResourceCache::bindable(const Texture* t) {
    if (!t) return whiteTexture();
    if (const auto* rt = dynamic_cast<const RenderTexture*>(t)) {
        GpuTarget* g = target(*rt);
        if (!g) return whiteTexture();
        applySampling(g->color, g->sampling, *rt);
        return g->color;
    }
    const auto* t2 = dynamic_cast<const Texture2D*>(t);
    if (!t2) return whiteTexture();
    GpuTexture& g = textures_[t2->gpuKey().id()];
    if (!g.tex || g.version != t2->gpuKey().version()) {
        if (!g.tex) glGenTextures(1, &g.tex);
        g.version = t2->gpuKey().version();
        g.life = t2->gpuKey().lifeToken();
        g.mipmaps = t2->hasMipmaps();
        // Mipmaps may have come or gone with the new contents, so the filter has to be chosen
        // again even if the texture's own settings are unchanged.
        g.paramsSet = false;
        glBindTexture(GL_TEXTURE_2D, g.tex);
        ++textureBinds;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t2->appliedPixels().data());
        if (g.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::max(0, mipLimit));
        }
    }
    applySampling(g.tex, g, *t2);
    return g.tex;
}

// Returns the framebuffers and textures for a render texture, or null if GL cannot complete them.
// A new version remakes everything, so GL names taken from an earlier call no longer hold.
GpuTarget* ResourceCache::target(const RenderTexture& rt) {
    GpuTarget& g = targets_[rt.gpuKey().id()];
    if (g.fbo && g.version == rt.gpuKey().version()) return &g;
    // On a new entry all names are zero and this deletes nothing.
    destroy(g);
    const RenderTextureDescriptor& d = rt.descriptor();
    g.version = rt.gpuKey().version();
    g.life = rt.gpuKey().lifeToken();
    g.width = d.width;
    g.height = d.height;
    g.format = d.format;
    g.samples = d.msaaSamples;
    g.mipmaps = d.useMipMap;
    g.sampling = GpuTexture{};
    g.sampling.mipmaps = d.useMipMap;
    const FormatInfo f = formatInfo(d.format);
    const bool depthOnly = d.format == RenderTextureFormat::Depth;
    g.hasDepth = depthOnly || d.depthBits > 0;
    // A target first made mid-pass (sampled before it was ever drawn into) must
    // leave the pass drawing where it was.
    GLint drawFbo = 0, readFbo = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);

    glGenTextures(1, &g.color);
    glBindTexture(GL_TEXTURE_2D, g.color);
    ++textureBinds;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.internalFormat), d.width, d.height, 0, f.format, f.type,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // No picture has been drawn yet; this creates the smaller levels, so that a mipmap filter set
    // later by applySampling finds them.
    if (d.useMipMap) glGenerateMipmap(GL_TEXTURE_2D);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    // 16 bits means depth alone; any other positive count gets 24-bit depth with stencil. Format
    // and attachment point must change together.
    const GLenum depthFormat = d.depthBits == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH24_STENCIL8;
    const GLenum depthAttach = d.depthBits == 16 ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT;
    if (depthOnly) {
        // The depth texture is stored in the colour slot, so bindable() can hand it out for
        // sampling like any other target.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.color, 0);
        // There is no colour image to write or read, so both buffers are switched off.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.color, 0);
        if (d.depthBits > 0) {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, d.width, d.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, g.depth);
        }
    }
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Multisampled drawing gets a second framebuffer backed by renderbuffers, which shaders cannot
    // sample; the plain texture above remains the one to read from.
    if (complete && d.msaaSamples > 1 && !depthOnly) {
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where GL allows 4 stores 4, and both renderbuffers use that same
        // number, as a complete framebuffer requires.
        g.samples = std::min(d.msaaSamples, std::max(1, static_cast<int>(maxSamples)));
        glGenFramebuffers(1, &g.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.msaaFbo);
        glGenRenderbuffers(1, &g.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, g.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, f.internalFormat, d.width, d.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.msaaColor);
        if (d.depthBits > 0) {
            glGenRenderbuffers(1, &g.msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, g.samples, depthFormat, d.width, d.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttach, GL_RENDERBUFFER, g.msaaDepth);
        }
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Restored before the failure check, so both ways out leave the caller's bindings in place.
    // Draw and read are saved separately because they can differ.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
    if (!complete) {
        Log::error("[Render] render texture " + std::to_string(d.width) + "x" + std::to_string(d.height) +
                   " cannot be created in this format");
        // GL names are freed before the erase, which ends the life of g. The failure is not
        // remembered: the next request tries again and logs again.
        destroy(g);
        targets_.erase(rt.gpuKey().id());
        return nullptr;
    }
    return &g;
}

// Resetting the struct zeroes the names, so destroying it twice deletes nothing the second time.
// The other two overloads work the same way.
void ResourceCache::destroy(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

void ResourceCache::destroy(GpuTexture& t) {
    if (t.tex) glDeleteTextures(1, &t.tex);
    t = GpuTexture{};
}

void ResourceCache::destroy(GpuTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.msaaFbo) glDeleteFramebuffers(1, &t.msaaFbo);
    if (t.color) glDeleteTextures(1, &t.color);
    // The loop runs over copies of the names; the fields themselves are zeroed by the reset below.
    for (GLuint rb : {t.depth, t.msaaColor, t.msaaDepth})
        if (rb) glDeleteRenderbuffers(1, &rb);
    t = GpuTarget{};
}

// Drops entries whose source no longer exists. Pointers returned earlier for those entries dangle
// afterwards, so none may be held across this call.
void ResourceCache::collect() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.life.expired()) {
            destroy(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    // Proxies own no GL objects, so erasing the entry is enough.
    std::erase_if(proxies_, [](const auto& p) { return p.second.life.expired(); });
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.life.expired()) {
            destroy(it->second);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.life.expired()) {
            destroy(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

// Deletes every GL object while the context still exists. The maps end up empty and the pixel
// slots zero, so a later request would build things anew.
void ResourceCache::releaseAll() {
    for (auto& [id, m] : meshes_) destroy(m);
    proxies_.clear();
    for (auto& [id, t] : textures_) destroy(t);
    for (auto& [id, t] : targets_) destroy(t);
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (black_) glDeleteTextures(1, &black_);
    white_ = black_ = 0;
}

}  // namespace zup::gl
