#pragma once
// The render device's own state and the helpers its source files share; only those files include it.

#include "platform/render/RenderDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/render/CameraData.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/LightData.h"
#include "platform/render/LineRendererData.h"
#include "platform/render/TrailRendererData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/ParticleSystemData.h"
#include "platform/fs/Files.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/SkinnedMeshRendererData.h"
#include "platform/render/gl/HeadlessContext.h"
#include "platform/render/gl/BokehPasses.h"
#include "platform/render/gl/CameraEffects.h"
#include "platform/render/gl/LookPasses.h"
#include "platform/render/gl/MeshLod.h"
#include "platform/render/gl/Programs.h"
#include "platform/render/gl/ResourceCache.h"

namespace zup {

namespace device_detail {

using gl::PassProgram;
using gl::Program;

// Property lookup through the draw's layers: slot block, renderer block,
// material, then the shader's defaults. Each name list holds aliases, tried
// layer by layer so an override of an alias beats the material's value.
struct PropertyLookup {
    const PropertySheet* layers[4] = {nullptr, nullptr, nullptr, nullptr};

    template <class T, class Find>
    std::optional<T> find(std::initializer_list<const char*> names, Find f) const {
        for (const PropertySheet* layer : layers) {
            if (!layer) continue;
            for (const char* n : names)
                if (auto v = f(*layer, n)) return v;
        }
        return std::nullopt;
    }
    Color color(std::initializer_list<const char*> names, Color fallback) const {
        return find<Color>(names, [](const PropertySheet& s, const char* n) { return s.findColor(n); })
            .value_or(fallback);
    }
    float number(std::initializer_list<const char*> names, float fallback) const {
        return find<float>(names, [](const PropertySheet& s, const char* n) { return s.findFloat(n); })
            .value_or(fallback);
    }
    Vector4 vector(std::initializer_list<const char*> names, Vector4 fallback) const {
        return find<Vector4>(names, [](const PropertySheet& s, const char* n) { return s.findVector(n); })
            .value_or(fallback);
    }
    std::shared_ptr<Texture> texture(std::initializer_list<const char*> names) const {
        return find<std::shared_ptr<Texture>>(names, [](const PropertySheet& s, const char* n) {
                   return s.findTexture(n);
               }).value_or(nullptr);
    }
};

inline PropertyLookup lookupFor(const Material& m, const MaterialPropertyBlock* slot, const MaterialPropertyBlock* whole) {
    PropertyLookup l;
    l.layers[0] = slot ? &slot->values() : nullptr;
    l.layers[1] = whole ? &whole->values() : nullptr;
    l.layers[2] = &m.values();
    l.layers[3] = m.shader() ? &m.shader()->defaults() : nullptr;
    return l;
}

// A bakedLighting renderer's light map: six layers, one per face of its mesh's box.
struct BakedLightMap {
    GLuint tex = 0;
    Vector3 min, size;  // the mesh's own box
    float inset = 0;    // half a texel, in layer coordinates
    uint64_t key = 0;   // what it was worked out from
    uint64_t lastUse = 0;
};

/// Whether a point or spot light can light anything inside the box (a test that errs on the lit side).
bool lightReaches(const LightData& l, const Bounds& b);
/// Whether a point or spot light that reaches the box lights most of it (it is small beside the reach).
bool lightCovers(const LightData& l, const Bounds& b);

struct DrawItem {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    int lod = 0;  // the sub-mesh's index list: 0 full, higher coarser
    Matrix4x4 model;
    const Material* material = nullptr;
    const MaterialPropertyBlock* slotBlock = nullptr;
    const MaterialPropertyBlock* rendererBlock = nullptr;
    int queue = RenderQueue::Geometry;
    float distance = 0;
    int sortingOrder = 0;
    int layer = 0;
    bool receiveShadows = false;
    Bounds bounds;
    bool hasBounds = false;  // a renderer's world bounds: lights that cannot reach them are left out
    // Resolved at collection: the program variant and the material's values.
    uint64_t variant = 0;
    const Texture* baseMap = nullptr;
    const Texture* emissionMap = nullptr;
    float probeIntensity = 0;
    GLuint probeTex = 0;
    bool mirrored = false;
    // The pass's point then spot lights this draw shades, as pass indices a byte each (0xFF: none).
    uint64_t localLights = ~0ull;
    // Skinned in the vertex shader with this renderer's bones.
    const SkinnedMeshRendererData* skin = nullptr;
    // Its still light read from here (bakedLighting renderers once baked).
    const BakedLightMap* lightMap = nullptr;
    // Streamed geometry (billboards, ribbons) instead of a mesh.
    std::vector<float> stream;
    // The gloss layer's draw of this same surface, added in this draw (VariantGlossOver).
    const DrawItem* glossOver = nullptr;
};

/// Queues drawn as opaque: sorted for state, never blended in order.
bool isOpaqueQueue(int queue);
/// An opaque surface that writes depth, blends nothing and masks no colour.
bool hidesSky(const DrawItem& it);

// std140 mirror of the shaders' Frame block.
struct FrameConstants {
    float view[16];
    float proj[16];
    float shadowMatrix[gl::MaxCascades][16];
    float cameraPos[4];
    float ambientSky[4];
    float ambientEquator[4];
    float ambientGround[4];
    float fogColor[4];
    float fogParams[4];
    float shadowParams[4];
    int32_t lightInfo[4];
    float lightPos[gl::MaxLights][4];
    float lightDir[gl::MaxLights][4];
    float lightColor[gl::MaxLights][4];
    float lightSpot[gl::MaxLights][4];
    float localShadowMatrix[gl::MaxLocalShadowViews][16];
};

// Per instance: model matrix (16), normal matrix (9), where its bones start (1).
constexpr int InstanceFloats = 26;

// What the context holds now, so unchanged state is not sent again.
struct GlStateCache {
    static constexpr GLuint Unknown = ~0u;
    GLuint program = Unknown;
    GLuint vao = Unknown;
    GLuint textures[6] = {Unknown, Unknown, Unknown, Unknown, Unknown, Unknown};
    GLenum frontFace = 0;
    // The material (with its blocks) whose values and fixed-function state are applied.
    const void* material = nullptr;
    const void* slotBlock = nullptr;
    const void* rendererBlock = nullptr;
    // The gloss layer's material (with its blocks) whose values a gloss-over draw sent.
    const void* glossMaterial = nullptr;
    const void* glossSlot = nullptr;
    const void* glossRenderer = nullptr;
    int lightMask = -1;
    uint64_t localLights = 0;  // 0: not sent
    float probeIntensity = -1;
    uint64_t meshUploads = 0;
    void invalidate() { *this = GlStateCache{}; }
};

struct StreamVertex {
    Vector3 p;
    Color c;
    Vector2 uv;
};

inline void setBlend(BlendMode b) {
    if (b == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    switch (b) {
        case BlendMode::Alpha:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case BlendMode::Opaque: break;
    }
}

inline void uploadMatrix(GLint loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

inline void uploadColor(GLint loc, const Color& c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
inline void uploadNormalMatrix(GLint loc, const Matrix4x4& model) {
    if (loc < 0) return;
    const Matrix4x4 it = model.inverse().transpose();
    const float n[9] = {it(0, 0), it(1, 0), it(2, 0), it(0, 1), it(1, 1), it(2, 1), it(0, 2), it(1, 2), it(2, 2)};
    glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}

// FNV-1a: the draw sorting's and the light maps' cache keys (in memory only, never stored).
constexpr uint64_t kHashSeed = 0xcbf29ce484222325ull;
inline uint64_t hashMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }
inline uint64_t hashBytes(uint64_t h, const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = hashMix(h, b[i]);
    return h;
}

inline float determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The longest of a transform's three axes: how much it enlarges a mesh at most.
inline float largestScale(const Matrix4x4& m) {
    const Vector3 s = m.lossyScale();  // x carries a mirror's sign
    return std::max({std::fabs(s.x), s.y, s.z});
}

// Screen pixels a world unit covers one unit in front of the camera (orthographic: anywhere).
inline float lodPixelsAtUnitDistance(const CameraData& cam) {
    const float height = static_cast<float>(std::max(1, cam.pixelHeight()));
    if (cam.projection == ProjectionMode::Orthographic) return height / (2.0f * std::max(cam.orthographicSize, 1e-4f));
    const float halfFov = std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return height / (2.0f * std::tan(halfFov));
}

// The engine's numbering of compare functions (_ZTest, _StencilComp).
inline GLenum compareFunction(int f) {
    switch (f) {
        case 1: return GL_NEVER;
        case 2: return GL_LESS;
        case 3: return GL_EQUAL;
        case 4: return GL_LEQUAL;
        case 5: return GL_GREATER;
        case 6: return GL_NOTEQUAL;
        case 7: return GL_GEQUAL;
        default: return GL_ALWAYS;  // 0 (disabled) and 8
    }
}

// The engine's stencil operations (_StencilOp).
inline GLenum stencilOperation(int op) {
    switch (op) {
        case 1: return GL_ZERO;
        case 2: return GL_REPLACE;
        case 3: return GL_INCR;
        case 4: return GL_DECR;
        case 5: return GL_INVERT;
        case 6: return GL_INCR_WRAP;
        case 7: return GL_DECR_WRAP;
        default: return GL_KEEP;
    }
}

// Fixed-function state from the shader, switched by the engine's material
// properties where the material has them: _SrcBlend, _DstBlend, _ZTest, _ZWrite, _Cull, _ColorMask
// (R 8, G 4, B 2, A 1) and _Stencil, _StencilComp, _StencilOp, _StencilReadMask,
// _StencilWriteMask.
// The engine's blend factors (_SrcBlend, _DstBlend).
inline GLenum blendFactor(int f) {
    switch (f) {
        case 0: return GL_ZERO;
        case 2: return GL_DST_COLOR;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_DST_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_COLOR;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_SRC_ALPHA_SATURATE;
        case 10: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

inline CullMode materialCull(const Material& m, const Shader& shader) {
    if (auto c = m.values().findFloat("_Cull")) {
        const int ci = static_cast<int>(*c);
        return ci == 0 ? CullMode::Off : (ci == 1 ? CullMode::Front : CullMode::Back);
    }
    return shader.cull();
}

inline void applyRenderState(const Material& m, const Shader& shader, BlendMode blend, bool isMesh) {
    const PropertySheet& v = m.values();
    const auto src = v.findFloat("_SrcBlend"), dst = v.findFloat("_DstBlend");
    if (src && dst) {
        const int s = static_cast<int>(*src), d = static_cast<int>(*dst);
        if (s == 1 && d == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(blendFactor(s), blendFactor(d));
        }
    }
    bool zWrite = shader.zWrite() && blend == BlendMode::Opaque;
    if (auto z = v.findFloat("_ZWrite")) zWrite = *z > 0.5f;
    glDepthMask(zWrite ? GL_TRUE : GL_FALSE);
    if (auto zt = v.findFloat("_ZTest")) glDepthFunc(compareFunction(static_cast<int>(*zt)));

    const CullMode cull = materialCull(m, shader);
    if (!isMesh || cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    if (auto mask = v.findFloat("_ColorMask")) {
        const int bits = static_cast<int>(*mask);
        glColorMask((bits & 8) != 0, (bits & 4) != 0, (bits & 2) != 0, (bits & 1) != 0);
    }
    const auto comp = v.findFloat("_StencilComp");
    if (comp && static_cast<int>(*comp) != 0) {
        const int ref = static_cast<int>(v.findFloat("_Stencil").value_or(0.0f));
        const GLuint readMask = static_cast<GLuint>(v.findFloat("_StencilReadMask").value_or(255.0f));
        const GLuint writeMask = static_cast<GLuint>(v.findFloat("_StencilWriteMask").value_or(255.0f));
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(compareFunction(static_cast<int>(*comp)), ref, readMask);
        glStencilMask(writeMask);
        const GLenum pass = stencilOperation(static_cast<int>(v.findFloat("_StencilOp").value_or(0.0f)));
        glStencilOp(GL_KEEP, GL_KEEP, pass);
    }
}

inline void resetRenderState() {
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

using gl::probeFaceTurn;

struct PendingReadback {
    std::shared_ptr<ReadbackRequest> request;
    GLuint pbo = 0;
    size_t bytes = 0;
    GLsync fence = nullptr;
    bool depth = false;
};

struct Surface {
    GLuint fbo = 0;
    int width = 0;
    int height = 0;
};

struct ReadSource {
    GLuint fbo = 0;
    int width = 0, height = 0;
    bool depth = false;
};

struct Hook {
    int id;
    bool begin;
    std::function<void(CameraData&)> fn;
    bool scene = false;  // after the scene, before the camera's effects
};

}  // namespace device_detail

using namespace device_detail;

struct RenderDevice::Impl {
    std::unique_ptr<gl::HeadlessContext> context;
    gl::Programs programs;
    gl::CameraEffects effects;
    gl::LookPasses look;
    gl::ResourceCache cache;
    gl::BokehPasses bokeh;
    // The scene depth of the camera whose end hooks run now (one texture reused while its size holds).
    std::shared_ptr<RenderTexture> depthTexture;
    const CameraData* depthOwner = nullptr;
    /// Copies the depth of readFbo (single-sampled, w x h) into depthTexture for cam.
    void publishDepth(const CameraData& cam, GLuint readFbo, int w, int h);
    /// A full-screen pass (0..3) of the photo's depth of field.
    bool bokehBlit(const Texture* source, const Surface& out, const Material& material, int pass);
    /// The depth of field's pass 4: the item's view depth into the bound target.
    void drawViewDepth(const DrawItem& item, const CameraData& view);
    GLuint streamVao = 0, streamVbo = 0, emptyVao = 0;
    std::shared_ptr<RenderTexture> headlessScreen;
    int screenW = 1280, screenH = 720;
    // Intermediate targets by layout; dropped when unused for a while, since photo
    // renders may ask for very large ones once.
    struct Scratch {
        std::shared_ptr<RenderTexture> texture;
        uint64_t lastUse = 0;
    };
    std::map<std::string, Scratch> scratch;
    uint64_t frameCounter = 0;
    uint64_t mipRequests = 0;
    static constexpr uint64_t ScratchKeepFrames = 60;
    // In request order; a few at most, and a vector keeps its storage from frame to frame.
    std::vector<PendingReadback> readbacks;
    // Pixel buffer objects of finished read-backs, kept for the next one of the same size
    // and dropped, as scratch targets are, once unused for a while.
    struct FreePbo {
        GLuint pbo = 0;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    std::vector<FreePbo> freePbos;
    // Buffers left mapped for requests that keep their lent pixels, until released.
    struct KeptPbo {
        std::weak_ptr<ReadbackRequest> request;  // one that goes unreleased frees its buffer later
        GLuint pbo = 0;
        size_t bytes = 0;
    };
    std::vector<KeptPbo> keptPbos;
    void releaseKept(size_t i);
    static constexpr size_t FreePboKeep = 6;
    GLuint takePbo(size_t bytes);
    void givePbo(GLuint pbo, size_t bytes);
    void finishReadback(PendingReadback& p);
    std::vector<Hook> hooks;
    int nextHookId = 1;
    std::map<int, bool> probeRenders;
    // Six faces in the layers of an array texture, each as its camera saw it.
    struct ProbeCube {
        GLuint tex = 0;
        int res = 0;
        bool rendered = false;
        std::weak_ptr<const void> life;
    };
    void findProbe(DrawItem& item, const SceneFrame& frame) const;
    std::map<uint64_t, ProbeCube> probeCubes;
    int nextProbeRender = 1;
    RenderStats stats;
    std::shared_ptr<Material> defaultLineMaterial;
    std::shared_ptr<Material> defaultParticleMaterial;
    // The directional light's shadow map, drawn once per frame from the main camera's view.
    struct Shadow {
        const LightData* light = nullptr;
        Matrix4x4 matrices[gl::MaxCascades];
        int cascades = 0;
        float strength = 1;
        bool soft = false;
        float texel = 0;
    } shadow;
    GLuint shadowFbo = 0, shadowTex = 0;
    GLuint emptyProbe = 0;  // bound when no probe applies
    int shadowRes = 0, shadowLayers = 0;
    int loggedShadowRes = 0, loggedCascades = 0;
    struct Caster {
        const MeshRendererData* renderer;
        Bounds lightBounds;  // in light view space
    };
    // Spot and point light shadows: views in the layers of one depth array.
    struct LocalShadow {
        const LightData* light;
        int firstLayer;
        int views;
    };
    std::vector<LocalShadow> localShadows;
    Matrix4x4 localMatrices[gl::MaxLocalShadowViews];
    GLuint localShadowTex = 0;
    int localShadowRes = 0;
    void prepareLocalShadows(const SceneFrame& frame);
    std::vector<Caster> casters;
    std::vector<const Caster*> cascadeCasters;
    // Light-space boxes of the frame's shadow receivers: only the texels under them are read.
    std::vector<Bounds> receivers;
    // A cascade's texels tx0..tx1 by ty0..ty1 (ends excluded) and the same in light space.
    struct ShadowRect {
        int tx0 = 0, ty0 = 0, tx1 = 0, ty1 = 0;
        float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        int width() const { return tx1 - tx0; }
        int height() const { return ty1 - ty0; }
    };
    ShadowRect texelsUnderReceivers(const Vector3& lo, const Vector3& hi, int res) const;
    // What each sun cascade was last drawn from (its matrix, then every caster's
    // mesh, version, mode and matrix); a cascade drawn from the same is kept.
    std::vector<float> cascadeDrawnFrom[gl::MaxCascades];
    std::vector<float> cascadeWanted;
    uint64_t cascadesKept = 0;
    // Light maps of the bakedLighting renderers, worked out on the processor when first
    // drawn and again only when the renderer, its mesh, the ambient or a baked light changed.
    static constexpr int LightMapTexels = 64;
    std::unordered_map<const MeshRendererData*, BakedLightMap> lightMaps;
    std::vector<float> lightMapTexels;
    void prepareLightMaps(const SceneFrame& frame);
    void bakeLightMap(const SceneFrame& frame, const MeshRendererData& r, BakedLightMap& map);
    // The camera pass in progress.
    FrameConstants constants{};
    GLuint frameUbo = 0, bonesUbo = 0, instanceVbo = 0;
    size_t instanceCapacity = 0;
    std::vector<float> instanceData;
    std::vector<DrawItem> items;
    std::vector<uint32_t> order;
    std::vector<std::pair<size_t, size_t>> runs;  // first position in order, count
    struct LightPick {
        const LightData* light;
        float score;
    };
    std::vector<LightPick> lightPicks;
    int passLights = 0;
    int passDirLights = 0;
    int passShadowLight = -1;
    uint64_t passLightKey = 0;
    // The frame's camera being drawn (scratch copies of it included): one-camera draws match it.
    const CameraData* passCamera = nullptr;
    bool passLocalShadows = false;
    bool passTrilight = false;
    int layerLightMask[32] = {};
    GlStateCache state;
    bool insideFrame = false;
    /// The context draws on the CPU (RenderDevice::softwareRasteriser), read once at creation.
    bool softwareRaster = false;
    // The shadow pass's world-space caster batch.
    GLuint casterVao = 0, casterVbo = 0, casterIbo = 0;
    std::vector<Vector3> casterPositions;
    std::vector<uint32_t> casterIndices;
    // Triangles over only the corners they use: a coarse level or the lit side of a caster
    // uses few of its mesh's corners, and every corner sent is copied and uploaded.
    struct CasterTriangles {
        std::vector<Vector3> positions;
        std::vector<uint32_t> indices;  // local to positions
    };
    // A rigid caster's shadow copy in world space with each triangle's front (windings
    // turned for mirrored matrices), kept while its mesh and matrix stay as they were:
    // static scenery is transformed once, not on every cascade of every frame.
    struct CasterWorld {
        uint64_t meshId = 0, meshVersion = 0;
        const gl::ShadowProxy* proxy = nullptr;
        int level = 0;  // of the proxy's index lists
        bool mirrored = false;
        Matrix4x4 matrix;
        std::vector<uint32_t> corners;  // the proxy's positions the level's triangles use
        CasterTriangles whole;          // the level in world space, windings turned
        std::vector<Vector3> fronts;    // one per triangle
        // The triangles facing the light last asked for (its direction, or position for w 1).
        CasterTriangles facing;
        Vector4 facingLight;
        bool facingKnown = false;
        uint64_t lastUse = 0;
    };
    std::unordered_map<const MeshRendererData*, CasterWorld> casterWorlds;
    uint64_t casterUses = 0;
    std::vector<uint32_t> cornerScratch;  // a proxy or caster position's place in a compacted list
    CasterWorld* casterWorld(const MeshRendererData& r, const Mesh& mesh, const gl::ShadowProxy& proxy, int level);
    const CasterTriangles& facingTriangles(CasterWorld& w, const Vector4& towardsLight);
    // Bone palettes of the frame's GPU-skinned renderers, uploaded once per frame.
    GLuint paletteUbo = 0;
    size_t paletteCapacity = 0;
    // Where each palette starts in the buffer, and the largest scale any of its bones gives.
    struct PaletteSlot {
        GLintptr offset = 0;
        float stretch = 1;
    };
    std::unordered_map<const SkinnedMeshRendererData*, PaletteSlot> paletteSlots;
    // 1 for rigid renderers, 0 (drawn whole) for a skinned one whose palette is not known.
    float paletteStretch(const SkinnedMeshRendererData* skin) const {
        if (!skin) return 1;
        auto it = paletteSlots.find(skin);
        return it == paletteSlots.end() ? 0.0f : it->second.stretch;
    }
    // Across the skinned mesh's own box in world units, its bones' stretch included.
    float drawnAcross(const SkinnedMeshRendererData& skin, const Mesh& mesh) const {
        return 2 * mesh.bounds().extents.magnitude() * largestScale(skin.localToWorld) * paletteStretch(&skin);
    }
    GLint uboAlignment = 256;
    // Instanced skinned draws bind a window of this many bytes of palettes,
    // where the device's uniform blocks are large enough.
    static constexpr GLsizeiptr PaletteWindowBytes = gl::MaxInstancedBones * gl::BoneFloats * sizeof(float);
    bool instancedSkinning = false;
    GLintptr paletteOffset(const SkinnedMeshRendererData* skin) const {
        auto it = skin ? paletteSlots.find(skin) : paletteSlots.end();
        return it == paletteSlots.end() ? -1 : it->second.offset;
    }
    std::vector<Matrix4x4> palette;
    std::vector<float> paletteData;
    void uploadPalettes(const SceneFrame& frame);
    void bindBones(const SkinnedMeshRendererData& skin);

    bool init(int w, int h, std::string& error);
    void allocateShadowLayers(GLuint tex, int res, int layers);
    void ensureShadowMap(int res, int layers);
    void beginShadowPass(int res);
    void prepareShadows(const SceneFrame& frame, const CameraData& cam);
    /// towardsLight: the direction the light travels (w 0) or its position (w 1); texelWorld:
    /// the world size of a texel of an orthographic map, 0 where it varies (casters drawn whole).
    bool castersUnchanged(int cascade, const Matrix4x4& lightViewProj, const ShadowRect& used);
    void drawCasters(const std::vector<const Caster*>& list, const Matrix4x4& lightViewProj,
                     const Vector4& towardsLight, float texelWorld = 0);
    void beginPass(const CameraData& cam, const RenderSettings& env, const SceneFrame& frame);
    // What a surface's material and property blocks say, looked up by name once a pass
    // for each combination: the copies of a template's parts share a few.
    struct SurfaceFacts {
        const Texture* baseMap = nullptr;
        const Texture* emissionMap = nullptr;
        const Texture* mirrorView = nullptr;  // the wet floor's _Pantul
        bool alphaClip = false;
        bool emits = false;
        uint64_t pass = 0;  // the pass it was looked up in: a later one looks again
    };
    struct SurfaceKey {
        const Material* material;
        const MaterialPropertyBlock* slot;
        const MaterialPropertyBlock* whole;
        bool operator==(const SurfaceKey&) const = default;
    };
    struct SurfaceKeyHash {
        size_t operator()(const SurfaceKey& k) const {
            const std::hash<const void*> h;
            return h(k.material) ^ (h(k.slot) * 31) ^ (h(k.whole) * 1009);
        }
    };
    std::unordered_map<SurfaceKey, SurfaceFacts, SurfaceKeyHash> surfaceFacts;
    uint64_t surfacePass = 0;
    static SurfaceFacts lookUpSurfaceFacts(const DrawItem& item);
    const SurfaceFacts& surfaceFactsOf(const DrawItem& item);
    void resolveSurface(DrawItem& item, const SurfaceFacts& facts, const RenderSettings& env, const SceneFrame& frame);
    uint64_t pickLocalLights(DrawItem& item) const;
    void shareEqualMaterials();
    std::vector<std::pair<uint64_t, uint32_t>> materialTwins;  // value hash, item
    void useProgram(const gl::Program& p);
    void bindVao(GLuint vao);
    void bindTexture(int unit, GLenum target, GLuint tex);
    void applyMaterial(const DrawItem& item, const gl::Program& p);
    void applyGlossOver(const DrawItem& gloss, const gl::Program& p);
    // Gloss layer draws whose surface is drawn opaque in the same pass go out inside that
    // draw (VariantGlossOver) and leave the draw order.
    void foldGloss();
    bool glossFolding = true;
    std::vector<std::pair<const Mesh*, uint32_t>> glossHosts;  // opaque lit items by mesh
    std::vector<uint8_t> glossFolded;                          // by item
    void uploadInstances();
    void bindInstances(size_t firstFloat);
    void drawBatch(size_t first, size_t count);
    void shutdown();
    Surface screenSurface();
    std::shared_ptr<RenderTexture> scratchTarget(int w, int h, RenderTextureFormat f, int samples, int depth,
                                                 const char* purpose);
    /// Draws one camera; with computeShadows the shadow map is drawn for it first,
    /// else the frame's (drawn once for the main camera) is used.
    bool render(const SceneFrame& frame, CameraData& cam, bool computeShadows);
    void drawScene(const SceneFrame& frame, const CameraData& cam, const RenderSettings& env, const Rect& viewport);
    void drawSky(const CameraData& cam, const RenderSettings& env, bool behindScene = false);
    void collectItems(const SceneFrame& frame, const CameraData& cam, std::vector<DrawItem>& out);
    void drawItem(const DrawItem& item);
    // Large lit surfaces drawn in screen pieces by the local lights that reach them.
    struct LightPiece {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, ends excluded
        uint32_t slots = 0;                  // bits of the item's local light slots that reach it
    };
    bool lightPieces = true;
    Rect passViewport;
    Matrix4x4 passViewProj;
    std::vector<LightPiece> pieces, pieceRow, pieceDone;
    std::vector<int> pieceEdgesX, pieceEdgesY;
    std::vector<uint32_t> pieceTiles;
    Vector3 passEye;
    bool mergeTiles(int grid);
    DrawItem pieceItem;
    /// Draws the item piece by piece when its local lights reach only part of it on screen;
    /// false (nothing drawn) when it is better drawn whole.
    bool drawInLightPieces(const DrawItem& item);
    bool splitByLights(const DrawItem& item);
    /// One draw outside a scene pass (immediate draws, command buffers): no lights, no shadows.
    void drawAlone(DrawItem& item, const CameraData& cam);
    void fullscreen();
    bool copyInto(GLuint sourceTex, const Surface& dest, const Rect& viewport, const Program& p);
    std::optional<Surface> surfaceOf(RenderTexture* rt);
    /// Copies one target into another of its size and format through the framebuffers; false
    /// when the two do not allow it (the caller then draws the copy).
    bool copyTarget(const Texture* source, RenderTexture& dest, const Surface& out);
    void runHooks(CameraData& cam, bool begin);
    void runSceneHooks(CameraData& cam);
    void resolve(gl::GpuTarget& g);
    std::optional<ReadSource> readSource(const RenderTexture* rt);
    // Several headless devices may live in one process: each call re-binds its own context.
    void makeCurrent() {
        if (context) context->ensureCurrent();
    }
};

}  // namespace zup
