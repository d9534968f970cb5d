#pragma once
// Internal: GPU copies of meshes, textures and render targets, keyed by the
// owners' resource keys and re-uploaded when their versions move.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/gl/MeshLod.h"
#include "platform/render/Texture.h"

namespace zup::gl {

/// One index list of a sub-mesh in the mesh's index buffer.
struct GpuIndexRange {
    GLsizei count = 0;
    size_t byteOffset = 0;
    /// Mesh units the list's surface may lie from the full sub-mesh (0 for the full one).
    float error = 0;
};

struct GpuSubMesh {
    GLsizei count = 0;
    size_t byteOffset = 0;
    GLenum mode = GL_TRIANGLES;
    bool valid = false;
    /// Skinned, and every vertex it draws follows its first bone alone (weight 1, no other).
    bool oneBone = false;
    /// Coarser lists for when it is drawn small, coarsest last (none for small sub-meshes and
    /// meshes remade again and again).
    std::vector<GpuIndexRange> lods;
    /// The list of level lod (0 the full one; past the last, the coarsest).
    GpuIndexRange range(int lod) const {
        const size_t slot = lodSlot(lod, lods.size());
        return slot == 0 ? GpuIndexRange{count, byteOffset, 0} : lods[slot - 1];
    }
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    std::vector<GpuSubMesh> subMeshes;
    /// Carries joints and weights (attributes 6 and 7).
    bool skinned = false;
    uint64_t version = 0;
    /// Times its indices were sent: a mesh remade again and again gets no coarser lists.
    int indexUploads = 0;
    std::weak_ptr<const void> life;
};

struct ShadowProxy {
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    /// Coarser lists for casters small in the shadow map, coarsest last (none for small
    /// copies and meshes remade again and again).
    std::vector<MeshLodLevel> lods;
    int builds = 0;
    /// The list of level lod (0 the full one; past the last, the coarsest).
    const std::vector<uint32_t>& levelIndices(int lod) const {
        const size_t slot = lodSlot(lod, lods.size());
        return slot == 0 ? indices : lods[slot - 1].indices;
    }
    uint64_t version = 0;
    std::weak_ptr<const void> life;
};

struct GpuTexture {
    GLuint tex = 0;
    uint64_t version = 0;
    std::weak_ptr<const void> life;
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    int aniso = -1;
    bool mipmaps = false;
    bool paramsSet = false;
};

struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;      // texture (or the depth texture for depth-only targets)
    GLuint depth = 0;      // renderbuffer
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    int samples = 1;
    int width = 0, height = 0;
    RenderTextureFormat format = RenderTextureFormat::RGBA8;
    bool mipmaps = false;
    bool hasDepth = false;
    uint64_t version = 0;
    std::weak_ptr<const void> life;
    GpuTexture sampling;  // sampler state of the colour texture
};

struct FormatInfo {
    GLenum internalFormat, format, type;
};
FormatInfo formatInfo(RenderTextureFormat f);

class ResourceCache {
public:
    ~ResourceCache() { releaseAll(); }

    /// The uploaded mesh, or null when it has no vertices.
    const GpuMesh* mesh(const Mesh& m);
    /// The mesh's triangles as positions and indices for shadow casting;
    /// detailed meshes are simplified by clustering their vertices on a 6-cell
    /// grid over their bounds (a shadow seldom shows the difference). Null
    /// without triangles.
    const ShadowProxy* shadowProxy(const Mesh& m);
    /// A sampled texture id with the texture's filter and wrap applied; the white
    /// texture for null.
    GLuint bindable(const Texture* t);
    /// The target for a render texture (allocated on first use or after a change);
    /// null when the GL objects cannot be made complete.
    GpuTarget* target(const RenderTexture& rt);
    GLuint whiteTexture();
    GLuint blackTexture();
    void collect();
    void releaseAll();
    /// Forces trilinear sampling off when a texture mip limit makes it pointless.
    int mipLimit = 0;
    int anisotropyCap = 16;
    /// Counts the cache's own texture binds (on the active unit) while it
    /// uploads or sets sampling, so callers tracking bindings know to forget unit 0.
    uint64_t textureBinds = 0;
    /// Counts mesh uploads (each leaves no vertex array bound).
    uint64_t meshUploads = 0;

private:
    void uploadIndices(const Mesh& m, GpuMesh& g);
    GLuint onePixel(uint8_t value, GLuint& slot);
    void applySampling(GLuint tex, GpuTexture& state, const Texture& t);
    static void destroy(GpuMesh& m);
    static void destroy(GpuTexture& t);
    static void destroy(GpuTarget& t);

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, ShadowProxy> proxies_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::unordered_map<uint64_t, GpuTarget> targets_;
    GLuint white_ = 0, black_ = 0;
    // Reused between uploads so meshes rewritten every frame allocate nothing.
    std::vector<float> vertexScratch_;
    std::vector<uint8_t> indexScratch_;
    std::vector<uint32_t> lodScratch_;
};

}  // namespace zup::gl
