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
#include "platform/render/gl/CameraEffects.h"
#include "platform/render/gl/LookPasses.h"
#include "platform/render/gl/MeshLod.h"
#include "platform/render/gl/Programs.h"
#include "platform/render/gl/ResourceCache.h"

namespace zup {

namespace {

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

PropertyLookup lookupFor(const Material& m, const MaterialPropertyBlock* slot, const MaterialPropertyBlock* whole) {
    PropertyLookup l;
    l.layers[0] = slot ? &slot->values() : nullptr;
    l.layers[1] = whole ? &whole->values() : nullptr;
    l.layers[2] = &m.values();
    l.layers[3] = m.shader() ? &m.shader()->defaults() : nullptr;
    return l;
}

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
    uint32_t variant = 0;
    const Texture* baseMap = nullptr;
    const Texture* emissionMap = nullptr;
    float probeIntensity = 0;
    GLuint probeTex = 0;
    bool mirrored = false;
    // The pass's point then spot lights this draw shades, as pass indices a byte each (0xFF: none).
    uint64_t localLights = ~0ull;
    // Skinned in the vertex shader with this renderer's bones.
    const SkinnedMeshRendererData* skin = nullptr;
    // Streamed geometry (billboards, ribbons) instead of a mesh.
    std::vector<float> stream;
};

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
    GLuint textures[5] = {Unknown, Unknown, Unknown, Unknown, Unknown};
    GLenum frontFace = 0;
    // The material (with its blocks) whose values and fixed-function state are applied.
    const void* material = nullptr;
    const void* slotBlock = nullptr;
    const void* rendererBlock = nullptr;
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

void setBlend(BlendMode b) {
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

void uploadMatrix(GLint loc, const Matrix4x4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

void uploadColor(GLint loc, const Color& c) {
    if (loc >= 0) glUniform4f(loc, c.r, c.g, c.b, c.a);
}

// Inverse transpose of the upper 3x3, for normals under non-uniform scale.
void uploadNormalMatrix(GLint loc, const Matrix4x4& model) {
    if (loc < 0) return;
    const Matrix4x4 it = model.inverse().transpose();
    const float n[9] = {it(0, 0), it(1, 0), it(2, 0), it(0, 1), it(1, 1), it(2, 1), it(0, 2), it(1, 2), it(2, 2)};
    glUniformMatrix3fv(loc, 1, GL_FALSE, n);
}

float determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// The longest of a transform's three axes: how much it enlarges a mesh at most.
float largestScale(const Matrix4x4& m) {
    const Vector3 s = m.lossyScale();  // x carries a mirror's sign
    return std::max({std::fabs(s.x), s.y, s.z});
}

// Screen pixels a world unit covers one unit in front of the camera (orthographic: anywhere).
float lodPixelsAtUnitDistance(const CameraData& cam) {
    const float height = static_cast<float>(std::max(1, cam.pixelHeight()));
    if (cam.projection == ProjectionMode::Orthographic) return height / (2.0f * std::max(cam.orthographicSize, 1e-4f));
    const float halfFov = std::clamp(cam.fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return height / (2.0f * std::tan(halfFov));
}

// The engine's numbering of compare functions (_ZTest, _StencilComp).
GLenum compareFunction(int f) {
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
GLenum stencilOperation(int op) {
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
GLenum blendFactor(int f) {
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

void applyRenderState(const Material& m, const Shader& shader, BlendMode blend, bool isMesh) {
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

    CullMode cull = shader.cull();
    if (auto c = v.findFloat("_Cull")) {
        const int ci = static_cast<int>(*c);
        cull = ci == 0 ? CullMode::Off : (ci == 1 ? CullMode::Front : CullMode::Back);
    }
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

void resetRenderState() {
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

}  // namespace

struct RenderDevice::Impl {
    std::unique_ptr<gl::HeadlessContext> context;
    gl::Programs programs;
    gl::CameraEffects effects;
    gl::LookPasses look;
    gl::ResourceCache cache;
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
    std::deque<PendingReadback> readbacks;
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
    // What each sun cascade was last drawn from (its matrix, then every caster's
    // mesh, version, mode and matrix); a cascade drawn from the same is kept.
    std::vector<float> cascadeDrawnFrom[gl::MaxCascades];
    std::vector<float> cascadeWanted;
    uint64_t cascadesKept = 0;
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
    uint32_t passLightKey = 0;
    // The frame's camera being drawn (scratch copies of it included): one-camera draws match it.
    const CameraData* passCamera = nullptr;
    bool passLocalShadows = false;
    bool passTrilight = false;
    int layerLightMask[32] = {};
    GlStateCache state;
    bool insideFrame = false;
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
    std::unordered_map<const SkinnedMeshRendererData*, GLintptr> paletteSlots;
    GLint uboAlignment = 256;
    // Instanced skinned draws bind a window of this many bytes of palettes,
    // where the device's uniform blocks are large enough.
    static constexpr GLsizeiptr PaletteWindowBytes = gl::MaxInstancedBones * gl::BoneFloats * sizeof(float);
    bool instancedSkinning = false;
    GLintptr paletteOffset(const SkinnedMeshRendererData* skin) const {
        auto it = skin ? paletteSlots.find(skin) : paletteSlots.end();
        return it == paletteSlots.end() ? -1 : it->second;
    }
    std::vector<Matrix4x4> palette;
    std::vector<float> paletteData;
    void uploadPalettes(const SceneFrame& frame);
    void bindBones(const SkinnedMeshRendererData& skin);

    bool init(int w, int h, std::string& error);
    void ensureShadowMap(int res, int layers);
    void beginShadowPass(int res);
    void prepareShadows(const SceneFrame& frame, const CameraData& cam);
    /// towardsLight: the direction the light travels (w 0) or its position (w 1); texelWorld:
    /// the world size of a texel of an orthographic map, 0 where it varies (casters drawn whole).
    bool castersUnchanged(int cascade, const Matrix4x4& lightViewProj);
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
    uint32_t pickLocalLights(DrawItem& item) const;
    void shareEqualMaterials();
    std::vector<std::pair<uint64_t, uint32_t>> materialTwins;  // value hash, item
    void useProgram(const gl::Program& p);
    void bindVao(GLuint vao);
    void bindTexture(int unit, GLenum target, GLuint tex);
    void applyMaterial(const DrawItem& item, const gl::Program& p);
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
    /// One draw outside a scene pass (immediate draws, command buffers): no lights, no shadows.
    void drawAlone(DrawItem& item, const CameraData& cam);
    void fullscreen();
    bool copyInto(GLuint sourceTex, const Surface& dest, const Rect& viewport, const Program& p);
    std::optional<Surface> surfaceOf(RenderTexture* rt);
    void runHooks(CameraData& cam, bool begin);
    void runSceneHooks(CameraData& cam);
    void resolve(gl::GpuTarget& g);
    std::optional<ReadSource> readSource(const RenderTexture* rt);
    // Several headless devices may live in one process: each call re-binds its own context.
    void makeCurrent() {
        if (context) context->ensureCurrent();
    }
};

std::optional<ReadSource> RenderDevice::Impl::readSource(const RenderTexture* rt) {
    if (!rt) {
        const Surface s = screenSurface();
        return ReadSource{s.fbo, s.width, s.height, false};
    }
    gl::GpuTarget* g = cache.target(*rt);
    if (!g) return std::nullopt;
    return ReadSource{g->fbo, g->width, g->height, g->format == RenderTextureFormat::Depth};
}

bool RenderDevice::Impl::init(int w, int h, std::string& error) {
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 core is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        return false;
    }
    if (!programs.build(error)) return false;
    glGenVertexArrays(1, &streamVao);
    glGenBuffers(1, &streamVbo);
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(gl::AttrPosition);
    glVertexAttribPointer(gl::AttrPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(gl::AttrColor);
    glVertexAttribPointer(gl::AttrColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(gl::AttrUv0);
    glVertexAttribPointer(gl::AttrUv0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
    glVertexAttrib3f(gl::AttrNormal, 0, 0, -1);
    glBindVertexArray(0);
    screenW = std::max(1, w);
    screenH = std::max(1, h);
    if (context) headlessScreen = std::make_shared<RenderTexture>(screenW, screenH, 24);
    ensureShadowMap(1, 1);
    glGenBuffers(1, &frameUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameConstants), nullptr, GL_DYNAMIC_DRAW);
    glGenBuffers(1, &bonesUbo);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo);
    glBufferData(GL_UNIFORM_BUFFER, gl::MaxBones * gl::BoneFloats * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glGenBuffers(1, &instanceVbo);
    glGenBuffers(1, &paletteUbo);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &uboAlignment);
    GLint maxBlock = 0;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maxBlock);
    instancedSkinning = maxBlock >= PaletteWindowBytes && uboAlignment > 0 && uboAlignment <= 1024;
    glGenVertexArrays(1, &casterVao);
    glGenBuffers(1, &casterVbo);
    glGenBuffers(1, &casterIbo);
    glBindVertexArray(casterVao);
    glBindBuffer(GL_ARRAY_BUFFER, casterVbo);
    glEnableVertexAttribArray(gl::AttrPosition);
    glVertexAttribPointer(gl::AttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, casterIbo);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &emptyProbe);
    glBindTexture(GL_TEXTURE_2D_ARRAY, emptyProbe);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 6, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    defaultLineMaterial = std::make_shared<Material>("Lines");
    defaultParticleMaterial = std::make_shared<Material>("Particles");
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return true;
}

void RenderDevice::Impl::shutdown() {
    effects.shutdown();
    look.shutdown();
    for (PendingReadback& r : readbacks) {
        if (r.fence) glDeleteSync(r.fence);
        if (r.pbo) glDeleteBuffers(1, &r.pbo);
        r.request->complete({}, {}, true);
    }
    readbacks.clear();
    for (auto& [id, cube] : probeCubes) glDeleteTextures(1, &cube.tex);
    if (shadowTex) glDeleteTextures(1, &shadowTex);
    if (localShadowTex) glDeleteTextures(1, &localShadowTex);
    if (emptyProbe) glDeleteTextures(1, &emptyProbe);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (casterVao) glDeleteVertexArrays(1, &casterVao);
    for (GLuint* b : {&frameUbo, &bonesUbo, &instanceVbo, &paletteUbo, &casterVbo, &casterIbo})
        if (*b) glDeleteBuffers(1, b);
    probeCubes.clear();
    scratch.clear();
    headlessScreen.reset();
    cache.releaseAll();
    programs.release();
    if (streamVao) glDeleteVertexArrays(1, &streamVao);
    if (streamVbo) glDeleteBuffers(1, &streamVbo);
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

void RenderDevice::Impl::ensureShadowMap(int res, int layers) {
    if (shadowTex && shadowRes == res && shadowLayers == layers) return;
    if (!shadowTex) glGenTextures(1, &shadowTex);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowRes = res;
    shadowLayers = layers;
    for (auto& drawn : cascadeDrawnFrom) drawn.clear();
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowTex);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, res, res, layers, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    state.invalidate();
}

// Cascade k ends at this view depth: halfway between even and logarithmic splits.
// Depth drawing into the shared shadow target, offset against acne.
void RenderDevice::Impl::beginShadowPass(int res) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, res, res);
    glDisable(GL_SCISSOR_TEST);
    resetRenderState();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
}

// Clip space (-1..1) to shadow-map texture space (0..1).
static Matrix4x4 shadowBias() {
    return Matrix4x4::translate(Vector3{0.5f, 0.5f, 0.5f}) * Matrix4x4::scale(Vector3{0.5f, 0.5f, 0.5f});
}

static float cascadeEnd(int k, int count, float nearD, float farD) {
    const float t = static_cast<float>(k + 1) / static_cast<float>(count);
    const float even = nearD + (farD - nearD) * t;
    const float logarithmic = nearD * std::pow(farD / nearD, t);
    return 0.5f * (even + logarithmic);
}

void RenderDevice::Impl::prepareShadows(const SceneFrame& frame, const CameraData& cam) {
    shadow = Shadow{};
    if (frame.quality.shadows == ShadowQuality::Disable) return;
    const LightData* light = nullptr;
    for (const LightData* l : frame.lights)
        if (l && l->type == LightType::Directional && l->shadows != LightShadows::None && l->intensity > 0) {
            light = l;
            break;
        }
    if (!light) return;
    const int res = std::clamp(frame.quality.shadowResolution, 256, 4096);
    const int count = std::clamp(frame.quality.shadowCascades, 1, gl::MaxCascades);
    ensureShadowMap(res, count);

    // Light space looks along the light (view z is negative ahead of it).
    const Matrix4x4 view =
        Matrix4x4::scale(Vector3{1, 1, -1}) * Matrix4x4::trs(Vector3::zero(), light->rotation, Vector3::one()).inverse();
    casters.clear();
    for (const MeshRendererData* r : frame.renderers) {
        if (!r || !r->isDrawable() || r->shadowCastingMode == ShadowCastingMode::Off) continue;
        if (r->layer < 0 || r->layer > 31 || !((light->cullingMask >> r->layer) & 1u)) continue;
        casters.push_back(Caster{r, transformBounds(r->bounds(), view)});
    }
    const float nearD = std::max(cam.nearClipPlane, 0.01f);
    const float farD = std::max(nearD + 0.01f, std::min(cam.farClipPlane, frame.quality.shadowDistance));
    const Matrix4x4 bias = shadowBias();

    beginShadowPass(res);
    glDisable(GL_CULL_FACE);
    float sliceStart = nearD;
    for (int k = 0; k < count; ++k) {
        const float sliceEnd = cascadeEnd(k, count, nearD, farD);
        // The box around this slice of the camera's view...
        Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        for (float d : {sliceStart, sliceEnd})
            for (float vx : {0.0f, 1.0f})
                for (float vy : {0.0f, 1.0f}) {
                    const Vector3 p = view.multiplyPoint3x4(cam.viewportToWorldPoint(Vector3{vx, vy, d}));
                    lo = Vector3::min(lo, p);
                    hi = Vector3::max(hi, p);
                }
        sliceStart = sliceEnd;
        // ...snapped to whole texels so the shadow edges do not crawl as the camera moves.
        const float texelX = std::max((hi.x - lo.x) / static_cast<float>(res), 1e-6f);
        const float texelY = std::max((hi.y - lo.y) / static_cast<float>(res), 1e-6f);
        lo.x = std::floor(lo.x / texelX) * texelX;
        lo.y = std::floor(lo.y / texelY) * texelY;
        hi.x = std::ceil(hi.x / texelX) * texelX;
        hi.y = std::ceil(hi.y / texelY) * texelY;
        // ...deepened towards the light to take in every caster over it.
        cascadeCasters.clear();
        for (const Caster& c : casters) {
            const Bounds& b = c.lightBounds;
            if (b.max().x < lo.x || b.min().x > hi.x || b.max().y < lo.y || b.min().y > hi.y || b.max().z < lo.z)
                continue;
            hi.z = std::max(hi.z, b.max().z);
            cascadeCasters.push_back(&c);
        }
        const Matrix4x4 proj = Matrix4x4::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - 0.5f, -lo.z + 0.5f);
        shadow.matrices[k] = bias * proj * view;
        // A still scene under a still camera casts the same shadows: keep the layer.
        if (castersUnchanged(k, proj * view)) {
            ++cascadesKept;
            continue;
        }
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTex, 0, k);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        glClear(GL_DEPTH_BUFFER_BIT);
        const Vector3 travel = light->direction();
        drawCasters(cascadeCasters, proj * view, Vector4{travel.x, travel.y, travel.z, 0}, std::min(texelX, texelY));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    if (res != loggedShadowRes || count != loggedCascades) {
        Log::info("[Render] sun shadows: " + std::to_string(count) + " cascade(s) of " + std::to_string(res) +
                  " px out to " + std::to_string(static_cast<int>(std::lround(farD))) + " m");
        loggedShadowRes = res;
        loggedCascades = count;
    }
    shadow.light = light;
    shadow.cascades = count;
    shadow.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    shadow.soft = light->shadows == LightShadows::Soft && frame.quality.shadows == ShadowQuality::All &&
                  frame.quality.softShadows;
    shadow.texel = 1.0f / static_cast<float>(res);
}

void RenderDevice::Impl::prepareLocalShadows(const SceneFrame& frame) {
    localShadows.clear();
    if (frame.quality.shadows == ShadowQuality::Disable || !frame.quality.additionalLightShadows) return;
    int layers = 0;
    for (const LightData* l : frame.lights) {
        if (!l || l->type == LightType::Directional || l->shadows == LightShadows::None || l->intensity <= 0) continue;
        const int views = l->type == LightType::Point ? 6 : 1;
        if (layers + views > gl::MaxLocalShadowViews) continue;
        localShadows.push_back(LocalShadow{l, layers, views});
        layers += views;
    }
    if (localShadows.empty()) return;
    const int res = std::clamp(frame.quality.shadowResolution / 2, 256, 2048);
    if (!localShadowTex || localShadowRes != res) {
        if (!localShadowTex) glGenTextures(1, &localShadowTex);
        localShadowRes = res;
        glBindTexture(GL_TEXTURE_2D_ARRAY, localShadowTex);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, res, res, gl::MaxLocalShadowViews, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        state.invalidate();
    }
    const Matrix4x4 bias = shadowBias();
    beginShadowPass(res);
    for (const LocalShadow& ls : localShadows) {
        const LightData& l = *ls.light;
        const float nearD = std::max(0.02f, l.range * 0.002f);
        for (int v = 0; v < ls.views; ++v) {
            // A spot light looks along its cone; a point light along each cube face.
            const Quaternion turn = ls.views == 6 ? gl::probeFaceTurn(v) : l.rotation;
            const float fov = ls.views == 6 ? 90.0f : std::clamp(l.spotAngle, 1.0f, 179.0f);
            const Matrix4x4 view = Matrix4x4::scale(Vector3{1, 1, -1}) *
                                   Matrix4x4::trs(l.position, turn, Vector3::one()).inverse();
            const Matrix4x4 viewProj = Matrix4x4::perspective(fov, 1.0f, nearD, std::max(l.range, nearD * 2)) * view;
            cascadeCasters.clear();
            casters.clear();
            for (const MeshRendererData* r : frame.renderers) {
                if (!r || !r->isDrawable() || r->shadowCastingMode == ShadowCastingMode::Off) continue;
                if (r->layer < 0 || r->layer > 31 || !((l.cullingMask >> r->layer) & 1u)) continue;
                if (!boundsInFrustum(r->bounds(), viewProj)) continue;
                casters.push_back(Caster{r, Bounds{}});
            }
            for (const Caster& c : casters) cascadeCasters.push_back(&c);
            glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, localShadowTex, 0, ls.firstLayer + v);
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            glClear(GL_DEPTH_BUFFER_BIT);
            drawCasters(cascadeCasters, viewProj, Vector4{l.position.x, l.position.y, l.position.z, 1});
            localMatrices[ls.firstLayer + v] = bias * viewProj;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    casters.clear();
    cascadeCasters.clear();
}

// Rigid casters go out as one world-space batch per facing mode, built on the
// CPU from each mesh's simplified shadow copy: one draw instead of one per
// mesh or instance, which is what the shadow pass's cost comes down to.
// Mirrored casters have their winding turned so every front is clockwise;
// only front faces cast unless the renderer casts two-sided. Skinned casters
// are drawn one by one with their bones.
bool RenderDevice::Impl::castersUnchanged(int cascade, const Matrix4x4& lightViewProj) {
    std::vector<float>& want = cascadeWanted;
    want.assign(lightViewProj.m, lightViewProj.m + 16);
    bool cacheable = true;
    for (const Caster* c : cascadeCasters) {
        const MeshRendererData& r = *c->renderer;
        const SkinnedMeshRendererData* sk = r.asSkinned();
        const Mesh* mesh = r.drawMesh();
        // Bones move without the renderer's matrix or mesh telling.
        if ((sk && sk->skinsOnGpu()) || !mesh) {
            cacheable = false;
            break;
        }
        const GpuResourceKey& key = mesh->gpuKey();
        const uint64_t words[2] = {key.id(), key.version()};
        float packed[4];
        static_assert(sizeof words == sizeof packed);
        std::memcpy(packed, words, sizeof words);
        want.insert(want.end(), packed, packed + 4);
        want.push_back(static_cast<float>(static_cast<int>(r.shadowCastingMode)));
        want.insert(want.end(), r.localToWorld.m, r.localToWorld.m + 16);
    }
    std::vector<float>& drawn = cascadeDrawnFrom[cascade];
    if (!cacheable) {
        drawn.clear();
        return false;
    }
    // Compared as bytes: the packed words may read as NaN floats.
    const bool same = !drawn.empty() && drawn.size() == want.size() &&
                      std::memcmp(drawn.data(), want.data(), want.size() * sizeof(float)) == 0;
    if (!same) drawn.swap(want);
    return same;
}

RenderDevice::Impl::CasterWorld* RenderDevice::Impl::casterWorld(const MeshRendererData& r, const Mesh& mesh,
                                                                    const gl::ShadowProxy& proxy, int level) {
    // Entries of renderers gone for a while are dropped; a reused address is caught by the checks below.
    if (++casterUses % 4096 == 0)
        std::erase_if(casterWorlds, [this](const auto& e) { return e.second.lastUse + 4096 < casterUses; });
    CasterWorld& w = casterWorlds[&r];
    w.lastUse = casterUses;
    const Matrix4x4& m = r.localToWorld;
    const bool mirrored = determinant3(m) < 0;
    const bool sameShape = w.proxy == &proxy && w.level == level && w.meshId == mesh.gpuKey().id() &&
                           w.meshVersion == mesh.gpuKey().version() && w.mirrored == mirrored;
    if (sameShape && std::memcmp(w.matrix.m, m.m, sizeof m.m) == 0) return &w;
    if (!sameShape) {
        w.proxy = &proxy;
        w.level = level;
        w.meshId = mesh.gpuKey().id();
        w.meshVersion = mesh.gpuKey().version();
        w.mirrored = mirrored;
        w.corners.clear();
        w.whole.indices.clear();
        cornerScratch.assign(proxy.positions.size(), UINT32_MAX);
        const std::vector<uint32_t>& indices = proxy.levelIndices(level);
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            for (const size_t k : {t, t + (mirrored ? 2 : 1), t + (mirrored ? 1 : 2)}) {
                uint32_t& at = cornerScratch[indices[k]];
                if (at == UINT32_MAX) {
                    at = static_cast<uint32_t>(w.corners.size());
                    w.corners.push_back(indices[k]);
                }
                w.whole.indices.push_back(at);
            }
    }
    w.matrix = m;
    w.facingKnown = false;
    w.whole.positions.resize(w.corners.size());
    for (size_t k = 0; k < w.corners.size(); ++k) w.whole.positions[k] = m.multiplyPoint3x4(proxy.positions[w.corners[k]]);
    const std::vector<Vector3>& p = w.whole.positions;
    const std::vector<uint32_t>& tri = w.whole.indices;
    w.fronts.resize(tri.size() / 3);
    for (size_t t = 0; t + 2 < tri.size(); t += 3)
        w.fronts[t / 3] = Vector3::cross(p[tri[t + 1]] - p[tri[t]], p[tri[t + 2]] - p[tri[t]]);
    return &w;
}

// Faces turned away from the light never cast: left out here rather than set up by the
// rasteriser and culled there. A caster that has not moved keeps its list for the light.
const RenderDevice::Impl::CasterTriangles& RenderDevice::Impl::facingTriangles(CasterWorld& w,
                                                                               const Vector4& towardsLight) {
    if (w.facingKnown && std::memcmp(&w.facingLight, &towardsLight, sizeof towardsLight) == 0) return w.facing;
    w.facing.positions.clear();
    w.facing.indices.clear();
    cornerScratch.assign(w.whole.positions.size(), UINT32_MAX);
    const Vector3 towards{towardsLight.x, towardsLight.y, towardsLight.z};
    const std::vector<uint32_t>& tri = w.whole.indices;
    for (size_t t = 0; t + 2 < tri.size(); t += 3) {
        const Vector3 travel = towardsLight.w > 0.5f ? w.whole.positions[tri[t]] - towards : towards;
        if (Vector3::dot(w.fronts[t / 3], travel) >= 0) continue;
        for (size_t k = t; k < t + 3; ++k) {
            uint32_t& at = cornerScratch[tri[k]];
            if (at == UINT32_MAX) {
                at = static_cast<uint32_t>(w.facing.positions.size());
                w.facing.positions.push_back(w.whole.positions[tri[k]]);
            }
            w.facing.indices.push_back(at);
        }
    }
    w.facingLight = towardsLight;
    w.facingKnown = true;
    return w.facing;
}

void RenderDevice::Impl::drawCasters(const std::vector<const Caster*>& list, const Matrix4x4& lightViewProj,
                                     const Vector4& towardsLight, float texelWorld) {
    state.invalidate();
    const Program* rigid = programs.shadowCaster(0);
    const Program* skinned = programs.shadowCaster(gl::VariantSkinned);
    if (!rigid || !skinned) return;
    for (const Program* p : {rigid, skinned}) {
        useProgram(*p);
        uploadMatrix(p->lightViewProj, lightViewProj);
    }
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    for (const bool twoSided : {false, true}) {
        casterPositions.clear();
        casterIndices.clear();
        for (const Caster* c : list) {
            const MeshRendererData& r = *c->renderer;
            const SkinnedMeshRendererData* sk = r.asSkinned();
            if ((sk && sk->skinsOnGpu()) || (r.shadowCastingMode == ShadowCastingMode::TwoSided) != twoSided) continue;
            const Mesh* mesh = r.drawMesh();
            const gl::ShadowProxy* proxy = mesh ? cache.shadowProxy(*mesh) : nullptr;
            if (!proxy) continue;
            // Within half a shadow texel of the full caster, a coarser list casts the same shadow.
            const int level =
                texelWorld > 0 ? gl::pickMeshLod(proxy->lods, largestScale(r.localToWorld) / texelWorld, 0.5f) : 0;
            CasterWorld& w = *casterWorld(r, *mesh, *proxy, level);
            const CasterTriangles& drawn = twoSided ? w.whole : facingTriangles(w, towardsLight);
            const auto base = static_cast<uint32_t>(casterPositions.size());
            casterPositions.insert(casterPositions.end(), drawn.positions.begin(), drawn.positions.end());
            const size_t at = casterIndices.size();
            casterIndices.resize(at + drawn.indices.size());
            for (size_t k = 0; k < drawn.indices.size(); ++k) casterIndices[at + k] = base + drawn.indices[k];
        }
        if (casterIndices.empty()) continue;
        if (twoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        bindVao(casterVao);
        glBindBuffer(GL_ARRAY_BUFFER, casterVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterPositions.size() * sizeof(Vector3)),
                     casterPositions.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterIndices.size() * sizeof(uint32_t)),
                     casterIndices.data(), GL_STREAM_DRAW);
        useProgram(*rigid);
        uploadMatrix(rigid->model, Matrix4x4::identity());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(casterIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
    }
    for (const Caster* c : list) {
        const MeshRendererData& r = *c->renderer;
        const SkinnedMeshRendererData* sk = r.asSkinned();
        if (!sk || !sk->skinsOnGpu()) continue;
        const gl::GpuMesh* g = r.drawMesh() ? cache.mesh(*r.drawMesh()) : nullptr;
        if (!g) continue;
        if (r.shadowCastingMode == ShadowCastingMode::TwoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(determinant3(r.localToWorld) < 0 ? GL_CCW : GL_CW);
        }
        bindVao(g->vao);
        useProgram(*skinned);
        uploadMatrix(skinned->model, r.localToWorld);
        bindBones(*sk);
        for (const gl::GpuSubMesh& sm : g->subMeshes) {
            if (!sm.valid || sm.mode != GL_TRIANGLES) continue;
            glDrawElements(sm.mode, sm.count, g->indexType, reinterpret_cast<const void*>(sm.byteOffset));
            ++stats.drawCalls;
        }
    }
    bindVao(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    state.invalidate();
}

void RenderDevice::Impl::findProbe(DrawItem& item, const SceneFrame& frame) const {
    // The most important rendered probe whose box holds the renderer's centre;
    // the smaller box wins a tie.
    const ProbeCube* best = nullptr;
    const ReflectionProbe* bestProbe = nullptr;
    for (const ReflectionProbe* probe : frame.reflectionProbes) {
        if (!probe || !probe->enabled) continue;
        auto it = probeCubes.find(probe->gpuKey.id());
        if (it == probeCubes.end() || !it->second.rendered) continue;
        const Bounds box(probe->position, probe->size);
        if (!box.contains(item.bounds.center)) continue;
        const float volume = probe->size.x * probe->size.y * probe->size.z;
        if (!bestProbe || probe->importance > bestProbe->importance ||
            (probe->importance == bestProbe->importance &&
             volume < bestProbe->size.x * bestProbe->size.y * bestProbe->size.z)) {
            bestProbe = probe;
            best = &it->second;
        }
    }
    if (best && bestProbe->intensity > 0) {
        item.probeTex = best->tex;
        item.probeIntensity = bestProbe->intensity;
    }
}

void RenderDevice::Impl::uploadInstances() {
    if (instanceData.empty()) return;
    const size_t bytes = instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void RenderDevice::Impl::bindInstances(size_t firstFloat) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = InstanceFloats * sizeof(float);
    for (GLuint c = 0; c < 4; ++c) {
        const GLuint slot = gl::AttrInstanceModel + c;
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>((firstFloat + c * 4) * sizeof(float)));
        glVertexAttribDivisor(slot, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        const GLuint slot = gl::AttrInstanceNormal + c;
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>((firstFloat + 16 + c * 3) * sizeof(float)));
        glVertexAttribDivisor(slot, 1);
    }
    glEnableVertexAttribArray(gl::AttrInstancePalette);
    glVertexAttribPointer(gl::AttrInstancePalette, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>((firstFloat + 25) * sizeof(float)));
    glVertexAttribDivisor(gl::AttrInstancePalette, 1);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

namespace {

// The three top rows of a bone's matrix (stored by columns), as the shaders read them.
void putBoneRows(const Matrix4x4& m, float* out) {
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) out[row * 4 + col] = m.m[col * 4 + row];
}

}  // namespace

void RenderDevice::Impl::uploadPalettes(const SceneFrame& frame) {
    paletteSlots.clear();
    paletteData.clear();
    // Palettes packed one after another, each starting on the binding alignment
    // and on a whole bone from any other start, so a run of figures can share one
    // bound window.
    const size_t alignFloats = std::lcm<size_t>(gl::BoneFloats, std::max<size_t>(4, static_cast<size_t>(uboAlignment) / sizeof(float)));
    for (const MeshRendererData* r : frame.renderers) {
        const SkinnedMeshRendererData* sk = r ? r->asSkinned() : nullptr;
        if (!sk || !sk->isDrawable() || !sk->skinsOnGpu() || paletteSlots.count(sk)) continue;
        sk->skinPalette(palette);
        const size_t base = (paletteData.size() + alignFloats - 1) / alignFloats * alignFloats;
        paletteSlots[sk] = static_cast<GLintptr>(base * sizeof(float));
        paletteData.resize(base + palette.size() * gl::BoneFloats, 0.0f);
        for (size_t b = 0; b < palette.size(); ++b) putBoneRows(palette[b], &paletteData[base + b * gl::BoneFloats]);
    }
    if (paletteData.empty()) return;
    const size_t bytes = paletteData.size() * sizeof(float);
    // Room past the end, so any window bound from a palette stays inside the buffer.
    const size_t needed = bytes + static_cast<size_t>(PaletteWindowBytes);
    glBindBuffer(GL_UNIFORM_BUFFER, paletteUbo);
    if (needed > paletteCapacity) paletteCapacity = std::max(needed, paletteCapacity * 2);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(paletteCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(bytes), paletteData.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

void RenderDevice::Impl::bindBones(const SkinnedMeshRendererData& skin) {
    constexpr GLsizeiptr slotBytes = gl::MaxBones * gl::BoneFloats * sizeof(float);
    auto it = paletteSlots.find(&skin);
    if (it != paletteSlots.end()) {
        glBindBufferRange(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, paletteUbo, it->second, slotBytes);
        return;
    }
    // Drawn outside a frame (command buffers): its palette goes up now.
    skin.skinPalette(palette);
    paletteData.assign(gl::MaxBones * gl::BoneFloats, 0.0f);
    for (size_t b = 0; b < palette.size() && b < static_cast<size_t>(gl::MaxBones); ++b)
        putBoneRows(palette[b], &paletteData[b * gl::BoneFloats]);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, slotBytes, paletteData.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, bonesUbo);
}

void RenderDevice::Impl::useProgram(const Program& p) {
    if (state.program == p.id) return;
    glUseProgram(p.id);
    state.program = p.id;
    // Uniforms belong to the program: the next draw sends its material again.
    state.material = state.slotBlock = state.rendererBlock = nullptr;
    state.lightMask = -1;
    state.localLights = 0;
    state.probeIntensity = -1;
}

void RenderDevice::Impl::bindVao(GLuint vao) {
    if (cache.meshUploads != state.meshUploads) {
        // An upload since the last bind left no vertex array bound.
        state.meshUploads = cache.meshUploads;
        state.vao = GlStateCache::Unknown;
    }
    if (state.vao == vao) return;
    glBindVertexArray(vao);
    state.vao = vao;
}

void RenderDevice::Impl::bindTexture(int unit, GLenum target, GLuint tex) {
    if (state.textures[unit] == tex) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(target, tex);
    glActiveTexture(GL_TEXTURE0);
    state.textures[unit] = tex;
}

Surface RenderDevice::Impl::screenSurface() {
    if (headlessScreen) {
        gl::GpuTarget* g = cache.target(*headlessScreen);
        return Surface{g ? g->fbo : 0, screenW, screenH};
    }
    return Surface{0, screenW, screenH};
}

std::optional<Surface> RenderDevice::Impl::surfaceOf(RenderTexture* rt) {
    if (!rt) return screenSurface();
    gl::GpuTarget* g = cache.target(*rt);
    if (!g) return std::nullopt;
    return Surface{g->fbo, g->width, g->height};
}

std::shared_ptr<RenderTexture> RenderDevice::Impl::scratchTarget(int w, int h, RenderTextureFormat f, int samples,
                                                                 int depth, const char* purpose) {
    const std::string key = std::string(purpose) + ":" + std::to_string(w) + "x" + std::to_string(h) + ":" +
                            std::to_string(static_cast<int>(f)) + ":" + std::to_string(samples) + ":" +
                            std::to_string(depth);
    Scratch& entry = scratch[key];
    entry.lastUse = frameCounter;
    std::shared_ptr<RenderTexture>& slot = entry.texture;
    if (!slot) {
        RenderTextureDescriptor d;
        d.width = std::max(1, w);
        d.height = std::max(1, h);
        d.format = f;
        d.msaaSamples = samples;
        d.depthBits = depth;
        slot = std::make_shared<RenderTexture>(d);
        slot->setFilterMode(FilterMode::Bilinear);
        slot->setWrapMode(WrapMode::Clamp);
    }
    return slot;
}

void RenderDevice::Impl::runHooks(CameraData& cam, bool begin) {
    for (const Hook& h : hooks)
        if (!h.scene && h.begin == begin && h.fn) h.fn(cam);
    if (begin && cam.onBeginRender) cam.onBeginRender(cam);
    if (!begin && cam.onEndRender) cam.onEndRender(cam);
}

void RenderDevice::Impl::runSceneHooks(CameraData& cam) {
    for (const Hook& h : hooks)
        if (h.scene && h.fn) h.fn(cam);
}

void RenderDevice::Impl::resolve(gl::GpuTarget& g) {
    if (!g.msaaFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fbo);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderDevice::Impl::fullscreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

bool RenderDevice::Impl::copyInto(GLuint sourceTex, const Surface& dest, const Rect& viewport, const Program& p) {
    glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo);
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(p.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTex);
    fullscreen();
    glDepthMask(GL_TRUE);
    return true;
}

void RenderDevice::Impl::drawSky(const CameraData& cam, const RenderSettings& env, bool behindScene) {
    const Program& p = programs.get(PassProgram::Skybox);
    const Material& sky = *env.skybox;
    const PropertyLookup l = lookupFor(sky, nullptr, nullptr);
    glUseProgram(p.id);
    // The sky sits at infinity: rotation only, no camera translation.
    Matrix4x4 view = cam.worldToCameraMatrix();
    view(0, 3) = view(1, 3) = view(2, 3) = 0;
    uploadMatrix(p.invViewProj, (cam.projectionMatrix() * view).inverse());
    const std::shared_ptr<Texture> tex = l.texture({"_Tex", "_MainTex"});
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.bindable(tex.get()));
    glUniform1i(p.hasTex, tex ? 1 : 0);
    uploadColor(p.tint, l.color({"_Tint", "_SkyTint", "_Color"}, Color::white()));
    glUniform1f(p.exposure, l.number({"_Exposure"}, 1.0f));
    glUniform1f(p.rotation, l.number({"_Rotation"}, 0.0f));
    // Behind the drawn scene it lands only where the depth is still clear (it sits
    // on the far plane), so the pixels the scene covers are never shaded twice.
    if (behindScene) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlend(BlendMode::Opaque);
    fullscreen();
    glDepthMask(GL_TRUE);
}

void RenderDevice::Impl::collectItems(const SceneFrame& frame, const CameraData& cam, std::vector<DrawItem>& out) {
    const Vector3 camPos = cam.position;
    const Vector3 camRight = cam.rotation * Vector3::right();
    const Vector3 camUp = cam.rotation * Vector3::up();
    const float lodPixels = frame.quality.lodPixelError;
    const float pixelsAtUnit = lodPixelsAtUnitDistance(cam);
    for (const MeshRendererData* r : frame.renderers) {
        if (!r || (r->onlyCamera && r->onlyCamera != passCamera)) continue;
        if (!r->isVisibleFrom(cam)) {
            ++stats.renderersCulled;
            continue;
        }
        if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        const Mesh* mesh = r->drawMesh();
        if (!mesh) continue;
        const auto& mats = r->sharedMaterials();
        const Bounds wb = r->bounds();
        // Screen pixels per mesh unit at the renderer's nearest point: how small it is drawn.
        // Skinned figures keep every triangle: their bones bend the surface away from the
        // pose the levels were measured in. Larger on screen than LodLargestPixels, shading
        // and thin shells would show what the error leaves out.
        const gl::GpuMesh* gpu = nullptr;
        float pixelsPerUnit = 0;
        if (lodPixels > 0 && !r->asSkinned()) {
            const float radius = wb.extents.magnitude();
            const float distance = cam.projection == ProjectionMode::Orthographic
                                       ? 1.0f
                                       : std::max((wb.center - camPos).magnitude() - radius,
                                                  std::max(cam.nearClipPlane, 1e-3f));
            if (2 * radius * pixelsAtUnit / distance <= gl::LodLargestPixels) {
                gpu = cache.mesh(*mesh);
                pixelsPerUnit = largestScale(r->localToWorld) * pixelsAtUnit / distance;
            }
        }
        for (int s = 0; s < mesh->subMeshCount() && s < static_cast<int>(mats.size()); ++s) {
            const Material* m = mats[static_cast<size_t>(s)].get();
            if (!m || !m->shader()) continue;
            DrawItem it;
            it.mesh = mesh;
            it.subMesh = s;
            if (gpu && s < static_cast<int>(gpu->subMeshes.size()))
                it.lod = gl::pickMeshLod(gpu->subMeshes[static_cast<size_t>(s)].lods, pixelsPerUnit, lodPixels);
            it.model = r->localToWorld;
            it.material = m;
            it.slotBlock = r->slotBlock(s);
            it.rendererBlock = r->rendererBlock();
            it.queue = m->renderQueue();
            it.distance = (wb.center - camPos).sqrMagnitude();
            it.sortingOrder = r->sortingOrder;
            it.layer = r->layer;
            it.receiveShadows = r->receiveShadows;
            it.bounds = wb;
            it.hasBounds = true;
            if (const SkinnedMeshRendererData* sk = r->asSkinned(); sk && sk->skinsOnGpu()) it.skin = sk;
            out.push_back(std::move(it));
        }
    }
    auto push = [](std::vector<float>& v, const StreamVertex& s) {
        v.insert(v.end(), {s.p.x, s.p.y, s.p.z, s.c.r, s.c.g, s.c.b, s.c.a, s.uv.x, s.uv.y});
    };
    auto inMask = [&](int layer) { return layer >= 0 && layer < 32 && ((cam.cullingMask >> layer) & 1u); };
    for (const ParticleSystemData* ps : frame.particleSystems) {
        if (!ps || !ps->enabled || ps->particleCount() == 0 || !inMask(ps->layer)) continue;
        DrawItem it;
        it.material = ps->material ? ps->material.get() : defaultParticleMaterial.get();
        it.queue = it.material->renderQueue();
        it.layer = ps->layer;
        it.distance = (ps->localToWorld.multiplyPoint3x4(Vector3::zero()) - camPos).sqrMagnitude();
        // Back to front inside the system too, for alpha blending.
        std::vector<const Particle*> order;
        for (const Particle& p : ps->particles()) order.push_back(&p);
        std::sort(order.begin(), order.end(), [&](const Particle* a, const Particle* b) {
            return (ps->worldPosition(*a) - camPos).sqrMagnitude() > (ps->worldPosition(*b) - camPos).sqrMagnitude();
        });
        const bool stretch = ps->renderer.renderMode == ParticleRenderMode::Stretch;
        for (const Particle* p : order) {
            const Vector3 c = ps->worldPosition(*p);
            const float half = p->size * 0.5f;
            if (stretch) {
                // Along the velocity, as wide as the particle, turned to face the camera.
                Vector3 v = ps->main.simulationSpace == ParticleSimulationSpace::World
                                ? p->velocity
                                : ps->localToWorld.multiplyVector(p->velocity);
                const float speed = v.magnitude();
                const Vector3 along = speed > 1e-5f ? v / speed : camUp;
                Vector3 side = Vector3::cross(along, c - camPos);
                side = side.sqrMagnitude() > 1e-10f ? side.normalized() * half : camRight * half;
                const Vector3 u = along * (0.5f * (p->size * ps->renderer.lengthScale + speed * ps->renderer.velocityScale));
                const StreamVertex bl{c - side - u, p->color, {0, 0}}, tl{c - side + u, p->color, {0, 1}};
                const StreamVertex tr{c + side + u, p->color, {1, 1}}, br{c + side - u, p->color, {1, 0}};
                for (const StreamVertex* q : {&bl, &tl, &tr, &bl, &tr, &br}) push(it.stream, *q);
                continue;
            }
            const float a = p->rotation * Mathf::Deg2Rad;
            const Vector3 r = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
            const Vector3 u = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
            const StreamVertex bl{c - r - u, p->color, {0, 0}}, tl{c - r + u, p->color, {0, 1}};
            const StreamVertex tr{c + r + u, p->color, {1, 1}}, br{c + r - u, p->color, {1, 0}};
            for (const StreamVertex* v : {&bl, &tl, &tr, &bl, &tr, &br}) push(it.stream, *v);
        }
        out.push_back(std::move(it));
    }
    auto ribbonItem = [&](const std::vector<RibbonPoint>& pts, const Material* m, int layer) {
        if (pts.size() < 2 || !inMask(layer)) return;
        DrawItem it;
        it.material = m ? m : defaultLineMaterial.get();
        it.queue = it.material->renderQueue();
        it.layer = layer;
        Vector3 centre;
        for (const RibbonPoint& p : pts) centre += p.position;
        it.distance = (centre / static_cast<float>(pts.size()) - camPos).sqrMagnitude();
        std::vector<Vector3> sides(pts.size());
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vector3 prev = pts[i == 0 ? 0 : i - 1].position;
            const Vector3 next = pts[i + 1 < pts.size() ? i + 1 : i].position;
            const Vector3 toCam = camPos - pts[i].position;
            sides[i] = Vector3::cross(next - prev, toCam).normalized() * (pts[i].width * 0.5f);
        }
        const float last = static_cast<float>(pts.size() - 1);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const float u0 = static_cast<float>(i) / last, u1 = static_cast<float>(i + 1) / last;
            const StreamVertex a{pts[i].position - sides[i], pts[i].color, {u0, 0}};
            const StreamVertex b{pts[i].position + sides[i], pts[i].color, {u0, 1}};
            const StreamVertex c{pts[i + 1].position + sides[i + 1], pts[i + 1].color, {u1, 1}};
            const StreamVertex d{pts[i + 1].position - sides[i + 1], pts[i + 1].color, {u1, 0}};
            for (const StreamVertex* v : {&a, &b, &c, &a, &c, &d}) push(it.stream, *v);
        }
        out.push_back(std::move(it));
    };
    for (const LineRendererData* l : frame.lines)
        if (l && l->enabled) ribbonItem(l->ribbon(), l->material.get(), l->layer);
    for (const TrailRendererData* t : frame.trails)
        if (t && t->enabled) ribbonItem(t->ribbon(frame.time), t->material.get(), t->layer);
}

void RenderDevice::Impl::beginPass(const CameraData& cam, const RenderSettings& env, const SceneFrame& frame) {
    state.invalidate();
    FrameConstants& c = constants;
    c = FrameConstants{};
    const Matrix4x4 view = cam.worldToCameraMatrix(), proj = cam.projectionMatrix();
    std::copy(view.m, view.m + 16, c.view);
    std::copy(proj.m, proj.m + 16, c.proj);
    auto put = [](float* out, float a, float b, float c3, float d) {
        out[0] = a;
        out[1] = b;
        out[2] = c3;
        out[3] = d;
    };
    put(c.cameraPos, cam.position.x, cam.position.y, cam.position.z, 1);
    const bool tri = env.ambientMode == AmbientMode::Trilight;
    const Color sky = (tri ? env.ambientSkyColor : env.ambientLight) * env.ambientIntensity;
    const Color eq = env.ambientEquatorColor * env.ambientIntensity;
    const Color gr = env.ambientGroundColor * env.ambientIntensity;
    put(c.ambientSky, sky.r, sky.g, sky.b, tri ? 1.0f : 0.0f);
    put(c.ambientEquator, eq.r, eq.g, eq.b, 0);
    put(c.ambientGround, gr.r, gr.g, gr.b, 0);
    const int fogMode =
        !env.fog ? 0 : (env.fogMode == FogMode::Linear ? 1 : (env.fogMode == FogMode::Exponential ? 2 : 3));
    put(c.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fogColor.a);
    put(c.fogParams, env.fogDensity, env.fogStartDistance, env.fogEndDistance, static_cast<float>(fogMode));

    // The camera's lights, chosen once for the pass: directional lights first,
    // then the point and spot lights nearest the camera for their strength.
    lightPicks.clear();
    for (const LightData* l : frame.lights) {
        if (!l || l->intensity <= 0) continue;
        if (l->type == LightType::Directional) {
            lightPicks.push_back({l, -1.0f});
            continue;
        }
        const float gap = std::max(0.0f, (l->position - cam.position).magnitude() - l->range);
        lightPicks.push_back({l, gap / l->intensity});
    }
    std::stable_sort(lightPicks.begin(), lightPicks.end(),
                     [](const LightPick& a, const LightPick& b) { return a.score < b.score; });
    passLights = std::min(static_cast<int>(lightPicks.size()), gl::MaxLights);
    lightPicks.resize(static_cast<size_t>(passLights));
    // Grouped by kind for the shader's loops, the shadowed sun first.
    auto rank = [this](const LightPick& p) {
        if (p.light == shadow.light) return 0;
        return p.light->type == LightType::Directional ? 1 : (p.light->type == LightType::Point ? 2 : 3);
    };
    std::stable_sort(lightPicks.begin(), lightPicks.end(),
                     [&](const LightPick& a, const LightPick& b) { return rank(a) < rank(b); });
    passShadowLight = -1;
    passLocalShadows = false;
    for (int k = 0; k < gl::MaxLocalShadowViews; ++k)
        std::copy(localMatrices[k].m, localMatrices[k].m + 16, c.localShadowMatrix[k]);
    int kinds[3] = {0, 0, 0};
    for (int i = 0; i < passLights; ++i) {
        const LightData& l = *lightPicks[static_cast<size_t>(i)].light;
        const Vector3 d = l.direction().normalized();
        const int kind = l.type == LightType::Directional ? 0 : (l.type == LightType::Point ? 1 : 2);
        ++kinds[kind];
        const float outer = std::cos(0.5f * l.spotAngle * Mathf::Deg2Rad);
        const float innerAngle = l.innerSpotAngle > 0 ? l.innerSpotAngle : l.spotAngle * 0.8f;
        const float inner = std::max(std::cos(0.5f * innerAngle * Mathf::Deg2Rad), outer + 1e-4f);
        put(c.lightPos[i], l.position.x, l.position.y, l.position.z, static_cast<float>(kind));
        put(c.lightDir[i], d.x, d.y, d.z, l.range);
        float firstLayer = -1, views = 0;
        for (const LocalShadow& ls : localShadows)
            if (ls.light == &l) {
                firstLayer = static_cast<float>(ls.firstLayer);
                views = static_cast<float>(ls.views);
            }
        put(c.lightColor[i], l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity,
            std::clamp(l.shadowStrength, 0.0f, 1.0f));
        put(c.lightSpot[i], outer, inner, firstLayer, views);
        if (firstLayer >= 0) passLocalShadows = true;
        if (shadow.light && &l == shadow.light) passShadowLight = i;
    }
    passLightKey = gl::variantWithLights(0, kinds[0], kinds[1], kinds[2]);
    passDirLights = kinds[0];
    passTrilight = tri;
    const int all = (1 << passLights) - 1;
    for (int layer = 0; layer < 32; ++layer) {
        int mask = 0;
        for (int i = 0; i < passLights; ++i)
            if ((lightPicks[static_cast<size_t>(i)].light->cullingMask >> layer) & 1u) mask |= 1 << i;
        layerLightMask[layer] = mask == all ? -1 : mask;  // -1: every light, no mask in the shader
    }
    c.lightInfo[0] = passLights;
    c.lightInfo[1] = passShadowLight;
    if (passShadowLight >= 0) {
        for (int k = 0; k < shadow.cascades; ++k)
            std::copy(shadow.matrices[k].m, shadow.matrices[k].m + 16, c.shadowMatrix[k]);
        put(c.shadowParams, shadow.strength, shadow.soft ? 1.0f : 0.0f, shadow.texel,
            static_cast<float>(shadow.cascades));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, frameUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(FrameConstants), &c);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::FrameBlockBinding, frameUbo);
}

namespace {

// Whether a point or spot light can light anything inside the box: its range sphere
// touches the box and, for a spot, the box's bounding sphere meets the cone (a test
// that errs on the lit side).
bool lightReaches(const LightData& l, const Bounds& b) {
    const Vector3 d = l.position - b.center;
    const Vector3 out{std::max(std::abs(d.x) - b.extents.x, 0.0f), std::max(std::abs(d.y) - b.extents.y, 0.0f),
                      std::max(std::abs(d.z) - b.extents.z, 0.0f)};
    if (out.sqrMagnitude() > l.range * l.range) return false;
    if (l.type != LightType::Spot) return true;
    const Vector3 axis = l.direction().normalized();
    const Vector3 v = b.center - l.position;
    const float along = Vector3::dot(v, axis);
    const float half = std::clamp(0.5f * l.spotAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
    const float across = (v - axis * along).magnitude();
    return across * std::cos(half) - along * std::sin(half) <= b.extents.magnitude();
}

}  // namespace

namespace {

uint64_t hashMix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; }

uint64_t hashFloats(uint64_t h, const float* f, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f[i], sizeof bits);
        h = hashMix(h, bits);
    }
    return h;
}

// A property's floats as stored (exact bits: the math types' == forgives small differences).
std::pair<const float*, size_t> floatsOf(const PropertyValue& v) {
    if (const float* f = std::get_if<float>(&v)) return {f, 1};
    if (const Color* c = std::get_if<Color>(&v)) return {&c->r, 4};
    if (const Vector4* q = std::get_if<Vector4>(&v)) return {&q->x, 4};
    if (const Matrix4x4* m = std::get_if<Matrix4x4>(&v)) return {m->m, 16};
    return {nullptr, 0};
}

uint64_t sheetHash(uint64_t h, const PropertySheet& sheet) {
    for (const auto& [name, value] : sheet.values()) {
        h = hashMix(h, std::hash<std::string>{}(name) + value.index());
        const auto [f, n] = floatsOf(value);
        h = f ? hashFloats(h, f, n) : hashMix(h, reinterpret_cast<uintptr_t>(std::get<std::shared_ptr<Texture>>(value).get()));
    }
    return h;
}

uint64_t valuesHash(const Material& m) {
    uint64_t h = hashMix(0xcbf29ce484222325ull, reinterpret_cast<uintptr_t>(m.shader()));
    h = hashMix(h, static_cast<uint64_t>(static_cast<int64_t>(m.renderQueue())));
    for (const std::string& k : m.keywords()) h = hashMix(h, std::hash<std::string>{}(k));
    return sheetHash(h, m.values());
}

uint64_t valuesHash(const MaterialPropertyBlock& b) { return sheetHash(0x84222325cbf29ce4ull, b.values()); }

bool sameSheet(const PropertySheet& a, const PropertySheet& b) {
    const auto& va = a.values();
    const auto& vb = b.values();
    if (va.size() != vb.size()) return false;
    for (auto i = va.begin(), j = vb.begin(); i != va.end(); ++i, ++j) {
        if (i->first != j->first || i->second.index() != j->second.index()) return false;
        const auto [fa, n] = floatsOf(i->second);
        const auto fb = floatsOf(j->second).first;
        if (fa ? std::memcmp(fa, fb, n * sizeof(float)) != 0
               : std::get<std::shared_ptr<Texture>>(i->second) != std::get<std::shared_ptr<Texture>>(j->second))
            return false;
    }
    return true;
}

bool sameValues(const Material& a, const Material& b) {
    return a.shader() == b.shader() && a.renderQueue() == b.renderQueue() && a.keywords() == b.keywords() &&
           sameSheet(a.values(), b.values());
}

bool sameValues(const MaterialPropertyBlock& a, const MaterialPropertyBlock& b) {
    return sameSheet(a.values(), b.values());
}

// Points each item's T (through field) at the first of the items' Ts with the same values.
template <typename T, typename Field>
void shareEqual(std::vector<DrawItem>& items, std::vector<std::pair<uint64_t, uint32_t>>& twins, Field field) {
    twins.clear();
    for (uint32_t i = 0; i < items.size(); ++i)
        if (const T* v = items[i].*field; items[i].mesh && v) twins.push_back({valuesHash(*v), i});
    std::sort(twins.begin(), twins.end());
    for (size_t a = 0; a < twins.size();) {
        size_t b = a + 1;
        while (b < twins.size() && twins[b].first == twins[a].first) ++b;
        for (size_t k = a + 1; k < b; ++k) {
            const T*& mine = items[twins[k].second].*field;
            for (size_t j = a; j < k; ++j) {
                const T* earlier = items[twins[j].second].*field;
                if (earlier == mine) break;
                if (sameValues(*earlier, *mine)) {
                    mine = earlier;
                    break;
                }
            }
        }
        a = b;
    }
}

}  // namespace

// Copies of a material or property block with the same values (one per renderer, as parts
// made from one template get) draw as the first of them, so identical parts go out as one
// instanced run.
void RenderDevice::Impl::shareEqualMaterials() {
    shareEqual<Material>(items, materialTwins, &DrawItem::material);
    shareEqual<MaterialPropertyBlock>(items, materialTwins, &DrawItem::slotBlock);
    shareEqual<MaterialPropertyBlock>(items, materialTwins, &DrawItem::rendererBlock);
}

// The pass's point and spot lights that reach the draw, the strongest for their
// distance first, up to MaxObjectLights; a light that cannot reach it adds nothing,
// so leaving it out costs no look and saves its shading on every pixel.
uint32_t RenderDevice::Impl::pickLocalLights(DrawItem& item) const {
    int picked[gl::MaxLights];
    float score[gl::MaxLights];
    int n = 0;
    const int layerMask = item.layer >= 0 && item.layer < 32 ? layerLightMask[item.layer] : -1;
    for (int i = passDirLights; i < passLights; ++i) {
        const LightData& l = *lightPicks[static_cast<size_t>(i)].light;
        if (!((layerMask >> i) & 1)) continue;
        if (item.hasBounds && !lightReaches(l, item.bounds)) continue;
        const Vector3 d = l.position - item.bounds.center;
        const float gap = std::max(0.0f, d.magnitude() - item.bounds.extents.magnitude());
        picked[n] = i;
        score[n] = gap / std::max(l.intensity, 1e-4f);
        ++n;
    }
    // Strongest first, then back to pass order (points before spots) for the shader's loops.
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && score[b] < score[b - 1]; --b) {
            std::swap(score[b], score[b - 1]);
            std::swap(picked[b], picked[b - 1]);
        }
    n = std::min(n, gl::MaxObjectLights);
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && picked[b] < picked[b - 1]; --b) std::swap(picked[b], picked[b - 1]);
    int points = 0;
    uint64_t list = ~0ull;  // from the low byte up
    for (int k = 0; k < n; ++k) {
        if (lightPicks[static_cast<size_t>(picked[k])].light->type == LightType::Point) ++points;
        list &= ~(0xFFull << (8 * k));
        list |= static_cast<uint64_t>(picked[k]) << (8 * k);
    }
    item.localLights = list;
    return gl::variantWithLights(0, passDirLights, points, n - points);
}

RenderDevice::Impl::SurfaceFacts RenderDevice::Impl::lookUpSurfaceFacts(const DrawItem& item) {
    SurfaceFacts f;
    const Material& m = *item.material;
    const PropertyLookup l = lookupFor(m, item.slotBlock, item.rendererBlock);
    f.baseMap = l.texture({"_BaseMap", "_MainTex"}).get();
    f.alphaClip = m.isKeywordEnabled("_ALPHATEST_ON") || l.number({"_AlphaClip"}, 0.0f) > 0.5f;
    f.emissionMap = l.texture({"_EmissionMap"}).get();
    const Color e = l.color({"_EmissionColor"}, Color::black());
    f.emits = e.r > 0 || e.g > 0 || e.b > 0;
    f.mirrorView = l.texture({"_Pantul"}).get();
    return f;
}

const RenderDevice::Impl::SurfaceFacts& RenderDevice::Impl::surfaceFactsOf(const DrawItem& item) {
    SurfaceFacts& f = surfaceFacts[SurfaceKey{item.material, item.slotBlock, item.rendererBlock}];
    if (f.pass != surfacePass) {
        f = lookUpSurfaceFacts(item);
        f.pass = surfacePass;
    }
    return f;
}

void RenderDevice::Impl::resolveSurface(DrawItem& item, const SurfaceFacts& facts, const RenderSettings& env,
                                        const SceneFrame& frame) {
    const Material& m = *item.material;
    const ShaderProgram kind = m.shader()->program();
    uint32_t v = 0;
    item.baseMap = facts.baseMap;
    if (item.baseMap) v |= gl::VariantBaseMap;
    if (facts.alphaClip) v |= gl::VariantAlphaClip;
    if (env.fog) v |= gl::VariantFog;
    if (kind == ShaderProgram::Lit || kind == ShaderProgram::Gloss) {
        v |= gl::VariantLit | pickLocalLights(item);
        if (kind == ShaderProgram::Gloss) v |= gl::VariantGloss;
        if (passTrilight) v |= gl::VariantTrilight;
        // Local lights off for the layer are already left out; only a directional one needs the mask.
        const int dirBits = (1 << passDirLights) - 1;
        if (item.layer >= 0 && item.layer < 32 && (layerLightMask[item.layer] & dirBits) != dirBits)
            v |= gl::VariantLightMask;
        item.emissionMap = facts.emissionMap;
        if (facts.emits) v |= item.emissionMap ? gl::VariantEmissionMap : gl::VariantEmission;
        if (item.receiveShadows && passLocalShadows) v |= gl::VariantLocalShadows;
        if (item.receiveShadows && passShadowLight >= 0) {
            v = gl::variantWithCascades(v | gl::VariantShadows, shadow.cascades);
            if (shadow.soft) v |= gl::VariantSoftShadows;
        }
        if (item.mesh) findProbe(item, frame);
        if (item.probeTex) v |= gl::VariantProbe;
    } else if (kind == ShaderProgram::Ghost) {
        // The gloss feature without lighting is the ghost look: normals and the eye only.
        v = (v & gl::VariantFog) | gl::VariantGloss;
    } else if (kind == ShaderProgram::WetFloor) {
        // The mirror view comes in _Pantul, sampled where the floor lands on screen.
        item.baseMap = facts.mirrorView;
        v = (v & gl::VariantFog) | gl::VariantWetFloor;
        if (item.baseMap) v |= gl::VariantBaseMap;
    } else if (kind == ShaderProgram::Outline) {
        v = 0;  // one flat colour: no map, fog or skin
    } else if (kind == ShaderProgram::Particles || !item.mesh) {
        v |= gl::VariantVertexColor;
    }
    if (item.skin && kind != ShaderProgram::Outline) v |= gl::VariantSkinned;
    item.variant = v;
    item.mirrored = item.mesh && determinant3(item.model) < 0;
}

void RenderDevice::Impl::applyMaterial(const DrawItem& item, const Program& p) {
    const bool same = state.material == item.material && state.slotBlock == item.slotBlock &&
                      state.rendererBlock == item.rendererBlock;
    if (!same) {
        const Material& m = *item.material;
        const PropertyLookup l = lookupFor(m, item.slotBlock, item.rendererBlock);
        uploadColor(p.baseColor, l.color({"_BaseColor", "_Color", "_TintColor"}, Color::white()));
        const Vector4 st = l.vector({"_BaseMap_ST", "_MainTex_ST"}, Vector4{1, 1, 0, 0});
        if (p.baseMapSt >= 0) glUniform4f(p.baseMapSt, st.x, st.y, st.z, st.w);
        if (p.alphaClip >= 0) glUniform1f(p.alphaClip, l.number({"_Cutoff"}, 0.5f));
        if (p.emission >= 0) uploadColor(p.emission, l.color({"_EmissionColor"}, Color::black()));
        if (p.metallic >= 0) glUniform1f(p.metallic, l.number({"_Metallic"}, 0.0f));
        if (p.smoothness >= 0) glUniform1f(p.smoothness, l.number({"_Smoothness", "_Glossiness"}, 0.5f));
        if (p.pusat >= 0) {
            const Vector4 c = l.vector({"_Pusat"}, Vector4{0, 0, 0, 70});
            glUniform4f(p.pusat, c.x, c.y, c.z, c.w);
        }
        if (p.grain >= 0) glUniform1f(p.grain, l.number({"_KuatButir"}, 1.0f));
        if (p.ghostColor >= 0) uploadColor(p.ghostColor, l.color({"_GhostColor"}, Color{0.55f, 0.75f, 1.0f, 0.1f}));
        if (p.rimColor >= 0) uploadColor(p.rimColor, l.color({"_RimColor"}, Color{0.75f, 0.9f, 1.0f, 0.45f}));
        if (p.outlineColor >= 0) uploadColor(p.outlineColor, l.color({"_Warna"}, Color::white()));
        if (p.outlineWidth >= 0) glUniform1f(p.outlineWidth, l.number({"_Lebar"}, 0.0f));
        if (p.outlineDir >= 0) {
            const Vector4 d = l.vector({"_Arah"}, Vector4{1, 0, 0, 0});
            glUniform4f(p.outlineDir, d.x, d.y, d.z, d.w);
        }
        if (p.gloss >= 0) {
            glUniform1f(p.gloss, l.number({"_Gloss"}, 1.0f));
            glUniform1f(p.glossKuat, l.number({"_Kuat"}, 1.0f));
            glUniform1f(p.glossF0, l.number({"_F0"}, 0.05f));
            glUniform1f(p.glossKilau, l.number({"_Kilau"}, 1.3f));
            glUniform1f(p.glossTajam, l.number({"_Tajam"}, 256.0f));
            glUniform1f(p.glossBatas, l.number({"_BatasRefl"}, 1.0f));
        }
        const BlendMode blend = m.blendMode();
        setBlend(blend);
        resetRenderState();
        applyRenderState(m, *m.shader(), blend, item.mesh != nullptr);
        state.material = item.material;
        state.slotBlock = item.slotBlock;
        state.rendererBlock = item.rendererBlock;
    }
    // The cache may bind on unit 0 while it uploads: resolve every texture
    // first, then bind them all.
    const uint64_t binds = cache.textureBinds;
    const GLuint base = item.baseMap ? cache.bindable(item.baseMap) : 0;
    const GLuint emission = item.emissionMap ? cache.bindable(item.emissionMap) : 0;
    if (cache.textureBinds != binds) state.textures[0] = GlStateCache::Unknown;
    if (item.baseMap) bindTexture(0, GL_TEXTURE_2D, base);
    if (item.emissionMap) bindTexture(1, GL_TEXTURE_2D, emission);
    if (item.variant & gl::VariantShadows) bindTexture(2, GL_TEXTURE_2D_ARRAY, shadowTex);
    if (item.variant & gl::VariantLocalShadows) bindTexture(4, GL_TEXTURE_2D_ARRAY, localShadowTex);
    if (item.variant & gl::VariantProbe) {
        bindTexture(3, GL_TEXTURE_2D_ARRAY, item.probeTex);
        if (state.probeIntensity != item.probeIntensity) {
            glUniform1f(p.probeIntensity, item.probeIntensity);
            state.probeIntensity = item.probeIntensity;
        }
    }
    if (p.screenRect >= 0) {
        GLint vp[4] = {0, 0, 1, 1};
        glGetIntegerv(GL_VIEWPORT, vp);
        glUniform4f(p.screenRect, static_cast<float>(vp[0]), static_cast<float>(vp[1]),
                    static_cast<float>(std::max(vp[2], 1)), static_cast<float>(std::max(vp[3], 1)));
    }
    if (p.lightMask >= 0) {
        const int mask = item.layer >= 0 && item.layer < 32 ? layerLightMask[item.layer] : -1;
        if (state.lightMask != mask) {
            glUniform1i(p.lightMask, mask);
            state.lightMask = mask;
        }
    }
    if (p.localLights >= 0 && state.localLights != item.localLights) {
        const int n = gl::variantLights(item.variant, gl::LightKind::Point) +
                      gl::variantLights(item.variant, gl::LightKind::Spot);
        GLint list[gl::MaxLights] = {};
        for (int k = 0; k < n && k < gl::MaxLights; ++k) list[k] = static_cast<GLint>((item.localLights >> (8 * k)) & 0xFF);
        if (n > 0) glUniform1iv(p.localLights, std::min(n, gl::MaxLights), list);
        state.localLights = item.localLights;
    }
    // Clockwise fronts in our left-handed world; a mirroring matrix turns them around.
    const GLenum front = item.mirrored ? GL_CCW : GL_CW;
    if (state.frontFace != front) {
        glFrontFace(front);
        state.frontFace = front;
    }
}

void RenderDevice::Impl::drawItem(const DrawItem& item) {
    const ShaderProgram kind = item.material->shader()->program();
    if (kind == ShaderProgram::Skybox || kind == ShaderProgram::Blit || kind == ShaderProgram::BlitAverage ||
        kind == ShaderProgram::YuvPack)
        return;  // full-screen shaders have no surface pass
    const Program* p = kind == ShaderProgram::Outline ? programs.outline() : programs.surface(item.variant);
    if (!p) return;
    useProgram(*p);
    applyMaterial(item, *p);
    if (item.mesh) {
        const gl::GpuMesh* g = cache.mesh(*item.mesh);
        const bool drawable = g && item.subMesh < static_cast<int>(g->subMeshes.size()) &&
                              g->subMeshes[static_cast<size_t>(item.subMesh)].valid;
        if (!drawable) return;
        uploadMatrix(p->model, item.model);
        uploadNormalMatrix(p->normalMatrix, item.model);
        if (item.skin) bindBones(*item.skin);
        const gl::GpuSubMesh& s = g->subMeshes[static_cast<size_t>(item.subMesh)];
        const gl::GpuIndexRange range = s.range(item.lod);
        bindVao(g->vao);
        glDrawElements(s.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset));
        ++stats.drawCalls;
        if (s.mode == GL_TRIANGLES) stats.triangles += range.count / 3;
    } else if (!item.stream.empty()) {
        uploadMatrix(p->model, Matrix4x4::identity());
        uploadNormalMatrix(p->normalMatrix, Matrix4x4::identity());
        bindVao(streamVao);
        glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.stream.size() * sizeof(float)), item.stream.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        const GLsizei count = static_cast<GLsizei>(item.stream.size() / 9);
        glDrawArrays(GL_TRIANGLES, 0, count);
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
}

// Items [first, first + count) share program, material, mesh and sub-mesh: one instanced draw.
void RenderDevice::Impl::drawBatch(size_t first, size_t count) {
    const DrawItem& item = items[order[first]];
    const Program* p = programs.surface(item.variant | gl::VariantInstanced);
    const gl::GpuMesh* g = cache.mesh(*item.mesh);
    if (!p || !g || item.subMesh >= static_cast<int>(g->subMeshes.size()) ||
        !g->subMeshes[static_cast<size_t>(item.subMesh)].valid)
        return;
    useProgram(*p);
    applyMaterial(item, *p);
    bindVao(g->vao);
    bindInstances(static_cast<size_t>(first) * InstanceFloats);
    if (item.skin)
        glBindBufferRange(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, paletteUbo, paletteOffset(item.skin),
                          PaletteWindowBytes);
    const gl::GpuSubMesh& s = g->subMeshes[static_cast<size_t>(item.subMesh)];
    const gl::GpuIndexRange range = s.range(item.lod);
    glDrawElementsInstanced(s.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset),
                            static_cast<GLsizei>(count));
    ++stats.drawCalls;
    if (s.mode == GL_TRIANGLES) stats.triangles += static_cast<int>(count) * (range.count / 3);
}

void RenderDevice::Impl::drawAlone(DrawItem& item, const CameraData& cam) {
    const SceneFrame empty;
    const Shadow kept = shadow;
    shadow = Shadow{};
    std::vector<LocalShadow> keptLocal;
    std::swap(keptLocal, localShadows);
    beginPass(cam, empty.environment, empty);
    shadow = kept;
    std::swap(keptLocal, localShadows);
    resolveSurface(item, lookUpSurfaceFacts(item), empty.environment, empty);
    drawItem(item);
    bindVao(0);
    glUseProgram(0);
    state.invalidate();
}

static bool isOpaqueQueue(int queue) { return queue <= RenderQueue::AlphaTest + 50; }

// An opaque surface that writes depth, blends nothing and masks no colour: what it
// covers shows no sky, so the sky may be drawn after it, behind it.
static bool hidesSky(const DrawItem& it) {
    if (!isOpaqueQueue(it.queue) || !it.material || !it.material->shader()) return false;
    const Material& m = *it.material;
    if (m.blendMode() != BlendMode::Opaque || !m.shader()->zWrite()) return false;
    const PropertySheet& v = m.values();
    const auto src = v.findFloat("_SrcBlend"), dst = v.findFloat("_DstBlend");
    if (src && dst && (static_cast<int>(*src) != 1 || static_cast<int>(*dst) != 0)) return false;
    if (auto z = v.findFloat("_ZWrite"); z && *z <= 0.5f) return false;
    if (auto mask = v.findFloat("_ColorMask"); mask && static_cast<int>(*mask) != 15) return false;
    return true;
}

void RenderDevice::Impl::drawScene(const SceneFrame& frame, const CameraData& cam, const RenderSettings& env,
                                   const Rect& viewport) {
    const GLint vx = static_cast<GLint>(viewport.x), vy = static_cast<GLint>(viewport.y);
    const GLsizei vw = static_cast<GLsizei>(viewport.width), vh = static_cast<GLsizei>(viewport.height);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A sky drawn full screen first is mostly painted over; once every opaque surface
    // is known to hide it, it goes after them instead, where nothing covers it.
    bool skyAfterOpaque = false;
    switch (cam.clearFlags) {
        case ClearFlags::Skybox:
            if (env.skybox && env.skybox->shader() && env.skybox->shader()->program() == ShaderProgram::Skybox) {
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                skyAfterOpaque = true;
            } else {
                glClearColor(env.skyColor.r, env.skyColor.g, env.skyColor.b, env.skyColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            break;
        case ClearFlags::SolidColor:
            glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case ClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case ClearFlags::Nothing: break;
    }
    items.clear();
    collectItems(frame, cam, items);
    shareEqualMaterials();
    if (skyAfterOpaque)
        for (const DrawItem& it : items)
            if (isOpaqueQueue(it.queue) && !hidesSky(it)) {
                skyAfterOpaque = false;
                drawSky(cam, env);
                break;
            }
    beginPass(cam, env, frame);
    // Entries of materials gone are dropped now and then; a reused address is looked up again.
    if (++surfacePass % 4096 == 0) surfaceFacts.clear();
    for (DrawItem& it : items) resolveSurface(it, surfaceFactsOf(it), env, frame);
    order.clear();
    for (uint32_t i = 0; i < items.size(); ++i) order.push_back(i);
    // Opaque surfaces by queue, then program, material and mesh so state changes
    // and instanced runs are few (near first inside a run); transparent ones back
    // to front within queue order.
    std::stable_sort(order.begin(), order.end(), [this](uint32_t ia, uint32_t ib) {
        const DrawItem &a = items[ia], &b = items[ib];
        if (a.queue != b.queue) return a.queue < b.queue;
        const bool ta = !isOpaqueQueue(a.queue), tb = !isOpaqueQueue(b.queue);
        if (ta != tb) return !ta;
        if (ta) {
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        if (a.variant != b.variant) return a.variant < b.variant;
        if (a.localLights != b.localLights) return a.localLights < b.localLights;
        if (a.material != b.material) return a.material < b.material;
        if (a.slotBlock != b.slotBlock) return a.slotBlock < b.slotBlock;
        if (a.rendererBlock != b.rendererBlock) return a.rendererBlock < b.rendererBlock;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
        if (a.lod != b.lod) return a.lod < b.lod;
        if (a.mirrored != b.mirrored) return b.mirrored;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.skin || b.skin) return paletteOffset(a.skin) < paletteOffset(b.skin);  // neighbours share a window
        return a.distance < b.distance;
    });
    auto batchable = [this](const DrawItem& a, const DrawItem& b) {
        if ((a.skin || b.skin) && (!a.skin || !b.skin || !instancedSkinning)) return false;
        if (a.material && a.material->shader() && a.material->shader()->program() == ShaderProgram::Outline) return false;
        return a.mesh && !a.stream.size() && isOpaqueQueue(a.queue) && a.queue == b.queue && a.mesh == b.mesh &&
               a.subMesh == b.subMesh && a.lod == b.lod && a.material == b.material && a.variant == b.variant &&
               a.localLights == b.localLights &&
               a.mirrored == b.mirrored && a.slotBlock == b.slotBlock && a.rendererBlock == b.rendererBlock &&
               a.probeTex == b.probeTex && a.probeIntensity == b.probeIntensity && a.layer == b.layer;
    };
    // Runs of draws that go out as one: skinned runs also need every palette in
    // one window from the first.
    runs.clear();
    for (size_t i = 0; i < order.size();) {
        const DrawItem& first = items[order[i]];
        const GLintptr start = paletteOffset(first.skin);
        size_t n = 1;
        while (i + n < order.size() && batchable(first, items[order[i + n]])) {
            if (first.skin) {
                const DrawItem& next = items[order[i + n]];
                const GLintptr at = paletteOffset(next.skin);
                const GLintptr end =
                    at + static_cast<GLintptr>(next.skin->mesh->bindposes().size() * gl::BoneFloats * sizeof(float));
                if (start < 0 || at < start || end - start > PaletteWindowBytes) break;
            }
            ++n;
        }
        runs.push_back({i, n});
        i += n;
    }
    // Instance data of the whole pass goes up in one buffer, in draw order: model
    // matrix, normal matrix, and for skinned runs where each palette starts in
    // the run's window (in matrices).
    instanceData.clear();
    for (const auto& [firstIndex, count] : runs) {
        const GLintptr start = paletteOffset(items[order[firstIndex]].skin);
        for (size_t k = firstIndex; k < firstIndex + count; ++k) {
            const DrawItem& it = items[order[k]];
            const Matrix4x4& m = it.model;
            instanceData.insert(instanceData.end(), m.m, m.m + 16);
            const Matrix4x4 inv = m.inverse().transpose();
            const float nm[9] = {inv(0, 0), inv(1, 0), inv(2, 0), inv(0, 1), inv(1, 1),
                                 inv(2, 1), inv(0, 2), inv(1, 2), inv(2, 2)};
            instanceData.insert(instanceData.end(), nm, nm + 9);
            const GLintptr at = paletteOffset(it.skin);
            instanceData.push_back(it.skin && start >= 0
                                       ? static_cast<float>((at - start) / static_cast<GLintptr>(gl::BoneFloats * sizeof(float)))
                                       : 0.0f);
        }
    }
    uploadInstances();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    auto skyNow = [&] {
        resetRenderState();
        glDisable(GL_BLEND);
        drawSky(cam, env, true);
        state.invalidate();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        skyAfterOpaque = false;
    };
    for (const auto& [firstIndex, count] : runs) {
        if (skyAfterOpaque && !isOpaqueQueue(items[order[firstIndex]].queue)) skyNow();
        if (count > 1)
            drawBatch(firstIndex, count);
        else
            drawItem(items[order[firstIndex]]);
    }
    if (skyAfterOpaque) skyNow();
    bindVao(0);
    glUseProgram(0);
    state.invalidate();
    resetRenderState();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

namespace {

// The colour pass's white balance, split toning, wheels, mixer and bloom; neutral where not overridden.
void uploadGradeExtras(const Program& p, const PostProcessState& post, GLuint bloomTex) {
    const WhiteBalance& wb = post.whiteBalance;
    const Vector3 k = PostProcessState::whiteBalanceCoefficients(wb.temperature.overrideState ? wb.temperature.value : 0.0f,
                                                                 wb.tint.overrideState ? wb.tint.value : 0.0f);
    const bool balanced = (wb.temperature.overrideState && wb.temperature.value != 0) ||
                          (wb.tint.overrideState && wb.tint.value != 0);
    glUniform3f(p.balance, balanced ? k.x : 1.0f, balanced ? k.y : 1.0f, balanced ? k.z : 1.0f);
    const SplitToning& st = post.splitToning;
    const bool split = st.shadows.overrideState || st.highlights.overrideState;
    const Color sh = st.shadows.value, hi = st.highlights.value;
    glUniform4f(p.splitShadows, sh.r, sh.g, sh.b, split ? 1.0f : 0.0f);
    glUniform4f(p.splitHighlights, hi.r, hi.g, hi.b, std::clamp(st.balance.value, -100.0f, 100.0f) / 100.0f);
    const LiftGammaGain& l = post.liftGammaGain;
    const Vector4 neutral{1, 1, 1, 0};
    const PostProcessState::Wheels w = PostProcessState::prepareWheels(l.lift.overrideState ? l.lift.value : neutral,
                                                                       l.gamma.overrideState ? l.gamma.value : neutral,
                                                                       l.gain.overrideState ? l.gain.value : neutral);
    glUniform4f(p.lift, w.lift.x, w.lift.y, w.lift.z, 0);
    glUniform4f(p.gamma, w.gammaExponent.x, w.gammaExponent.y, w.gammaExponent.z, 0);
    glUniform4f(p.gain, w.gain.x, w.gain.y, w.gain.z, 0);
    const ChannelMixer& m = post.channelMixer;
    auto row = [](const VolumeParameter<Vector3>& v, const Vector3& identity) {
        const Vector3 r = v.overrideState ? v.value : identity;
        return Vector3{r.x / 100.0f, r.y / 100.0f, r.z / 100.0f};
    };
    const Vector3 r = row(m.red, {100, 0, 0}), g = row(m.green, {0, 100, 0}), b = row(m.blue, {0, 0, 100});
    glUniform3f(p.mixerRed, r.x, r.y, r.z);
    glUniform3f(p.mixerGreen, g.x, g.y, g.z);
    glUniform3f(p.mixerBlue, b.x, b.y, b.z);
    glUniform2f(p.bloom, bloomTex ? post.bloom.intensity.value : 0.0f, bloomTex ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomTex);
    glActiveTexture(GL_TEXTURE0);
}

// The colour pass's steps the volumes take away from neutral; the others are left out of its program.
uint32_t gradeStages(const PostProcessState& post, bool bloom) {
    auto on = [](const auto& p, const auto& neutral) { return p.overrideState && p.value != neutral; };
    uint32_t s = bloom ? gl::GradeBloom : 0u;
    const ColorAdjustments& c = post.colorAdjustments;
    if (on(c.postExposure, 0.0f)) s |= gl::GradeExposure;
    if (on(post.whiteBalance.temperature, 0.0f) || on(post.whiteBalance.tint, 0.0f)) s |= gl::GradeBalance;
    if (on(c.contrast, 0.0f)) s |= gl::GradeContrast;
    if (on(c.colorFilter, Color::white())) s |= gl::GradeFilter;
    const ChannelMixer& m = post.channelMixer;
    if (on(m.red, Vector3{100, 0, 0}) || on(m.green, Vector3{0, 100, 0}) || on(m.blue, Vector3{0, 0, 100}))
        s |= gl::GradeMixer;
    if (post.splitToning.shadows.overrideState || post.splitToning.highlights.overrideState) s |= gl::GradeSplit;
    const LiftGammaGain& l = post.liftGammaGain;
    const Vector4 neutral{1, 1, 1, 0};
    const PostProcessState::Wheels w = PostProcessState::prepareWheels(l.lift.overrideState ? l.lift.value : neutral,
                                                                       l.gamma.overrideState ? l.gamma.value : neutral,
                                                                       l.gain.overrideState ? l.gain.value : neutral);
    if (w.lift.x != 0 || w.lift.y != 0 || w.lift.z != 0 || w.gain.x != 1 || w.gain.y != 1 || w.gain.z != 1)
        s |= gl::GradeLiftGain;
    if (w.gammaExponent.x != 1 || w.gammaExponent.y != 1 || w.gammaExponent.z != 1) s |= gl::GradeGamma;
    if (on(c.hueShift, 0.0f)) s |= gl::GradeHue;
    if (on(c.saturation, 0.0f)) s |= gl::GradeSaturation;
    if (post.vignette.intensity.overrideState && post.vignette.intensity.value > 0) s |= gl::GradeVignette;
    return s;
}

}  // namespace

bool RenderDevice::Impl::render(const SceneFrame& frame, CameraData& cam, bool computeShadows) {
    struct PassCamera {
        const CameraData*& slot;
        const CameraData* kept;
        PassCamera(const CameraData*& s, const CameraData* c) : slot(s), kept(s) { slot = c; }
        ~PassCamera() { slot = kept; }
    } passing(passCamera, &cam);
    cam.setScreenSize(screenW, screenH);
    runHooks(cam, true);
    RenderTexture* rt = cam.targetTexture.get();
    gl::GpuTarget* target = rt ? cache.target(*rt) : nullptr;
    if (rt && !target) {
        runHooks(cam, false);
        return false;
    }
    const Surface dest = rt ? Surface{target->fbo, target->width, target->height} : screenSurface();
    const Rect pr = cam.pixelRect();
    if (pr.width < 1 || pr.height < 1) {
        runHooks(cam, false);
        return false;
    }

    PostProcessState post;
    if (cam.renderPostProcessing) post = PostProcessState::evaluate(frame.volumes, cam.position, cam.volumeLayerMask);
    const RenderSettings env = cam.renderPostProcessing ? post.applyFog(frame.environment) : frame.environment;
    const bool grade = cam.renderPostProcessing && post.needsColorPass();
    const bool effectsOn = cam.renderPostProcessing && gl::CameraEffects::wanted(post);
    const float scale = std::clamp(frame.quality.renderScale, 0.1f, 2.0f);
    const int qualitySamples = cam.allowMsaa ? std::max(1, frame.quality.msaaSamples) : 1;
    const int samples = std::max(rt ? rt->msaaSamples() : 1, qualitySamples);
    const bool depthOnly = rt && rt->format() == RenderTextureFormat::Depth;
    const bool useScratch =
        !depthOnly && (grade || effectsOn || scale != 1.0f || samples > 1 || (rt && !target->hasDepth) ||
                       (cam.renderPostProcessing && cam.antialiasing != CameraAntialiasing::None));
    cache.mipLimit = frame.quality.textureMipLimit;
    if (computeShadows && !depthOnly && cam.renderShadows) prepareShadows(frame, cam);
    // A camera drawing without shadows hides the frame's for its own pass.
    struct ShadowsAside {
        Impl& d;
        bool on;
        Shadow kept{};
        std::vector<LocalShadow> keptLocal;
        ShadowsAside(Impl& impl, bool hide) : d(impl), on(hide) {
            if (!on) return;
            kept = d.shadow;
            d.shadow = Shadow{};
            std::swap(keptLocal, d.localShadows);
        }
        ~ShadowsAside() {
            if (!on) return;
            d.shadow = kept;
            std::swap(keptLocal, d.localShadows);
        }
    } aside(*this, !cam.renderShadows);
    cache.anisotropyCap = frame.quality.anisotropicFiltering == AnisotropicFiltering::Disable ? 1 : 16;

    if (!useScratch) {
        glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo);
        if (depthOnly) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawScene(frame, cam, env, pr);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (!depthOnly) runSceneHooks(cam);
    } else {
        const int sw = std::max(1, static_cast<int>(std::lround(pr.width * scale)));
        const int sh = std::max(1, static_cast<int>(std::lround(pr.height * scale)));
        const RenderTextureFormat f = (grade && frame.quality.hdr) || (rt && rt->format() != RenderTextureFormat::RGBA8)
                                          ? RenderTextureFormat::RGBAHalf
                                          : RenderTextureFormat::RGBA8;
        std::shared_ptr<RenderTexture> s = scratchTarget(sw, sh, f, samples, 24, "camera");
        gl::GpuTarget* g = cache.target(*s);
        if (!g) {
            runHooks(cam, false);
            return false;
        }
        CameraData local = cam;
        local.targetTexture = s;
        local.rect = Rect{0, 0, 1, 1};
        local.setAspect(cam.aspect());
        const GLuint drawFbo = g->msaaFbo ? g->msaaFbo : g->fbo;
        if (cam.clearFlags == ClearFlags::DepthOnly || cam.clearFlags == ClearFlags::Nothing) {
            // Keep what the target already shows underneath this camera.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, dest.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
            glBlitFramebuffer(static_cast<GLint>(pr.x), static_cast<GLint>(pr.y), static_cast<GLint>(pr.xMax()),
                              static_cast<GLint>(pr.yMax()), 0, 0, sw, sh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
        drawScene(frame, local, env, Rect{0, 0, static_cast<float>(sw), static_cast<float>(sh)});
        resolve(*g);
        if (g->msaaFbo) {
            // The scene hooks draw into the resolved picture: they need its depth as well.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, g->msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g->fbo);
            glBlitFramebuffer(0, 0, g->width, g->height, 0, 0, g->width, g->height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        runSceneHooks(local);
        // Without bloom (which reads the blended picture), the colour pass does the bokeh's blend.
        const bool bokeh = post.depthOfField.active && post.depthOfField.mode.overrideState &&
                           post.depthOfField.mode.value == DepthOfFieldMode::Bokeh;
        const gl::Program* mergingGrade = effectsOn && bokeh && grade && !post.needsBloom()
                                              ? programs.grade(gradeStages(post, false) | gl::GradeDofMerge)
                                              : nullptr;
        gl::CameraEffects::DeferredMerge merge;
        const GLuint shown = effectsOn ? effects.apply(*g, post, cam, emptyVao, mergingGrade ? &merge : nullptr) : g->color;
        const GLuint bloomTex = grade && post.needsBloom() ? look.bloom(shown, sw, sh, post.bloom, emptyVao) : 0;
        // Edge smoothing reads the graded picture, so the grade draws into the look passes' target first.
        GLuint aaFbo = 0;
        const bool smooth = cam.renderPostProcessing && cam.antialiasing != CameraAntialiasing::None &&
                            look.gradeTarget(static_cast<int>(pr.width), static_cast<int>(pr.height), aaFbo);
        const Surface gradeDest = smooth ? Surface{aaFbo, static_cast<int>(pr.width), static_cast<int>(pr.height)} : dest;
        const Rect gradeRect = smooth ? Rect{0, 0, pr.width, pr.height} : pr;
        if (grade) {
            const Program* variant = merge.pending ? mergingGrade : programs.grade(gradeStages(post, bloomTex != 0));
            const Program& p = variant ? *variant : programs.get(PassProgram::ColorGrade);
            glUseProgram(p.id);
            uploadGradeExtras(p, post, bloomTex);
            if (merge.pending) merge.bind(p.id);
            const ColorAdjustments& c = post.colorAdjustments;
            glUniform1f(p.postExposure, c.postExposure.overrideState ? c.postExposure.value : 0.0f);
            glUniform1f(p.contrast, c.contrast.overrideState ? c.contrast.value : 0.0f);
            uploadColor(p.colorFilter, c.colorFilter.overrideState ? c.colorFilter.value : Color::white());
            glUniform1f(p.hueShift, c.hueShift.overrideState ? c.hueShift.value : 0.0f);
            glUniform1f(p.saturation, c.saturation.overrideState ? c.saturation.value : 0.0f);
            const Vignette& v = post.vignette;
            uploadColor(p.vignetteColor, v.color.value);
            glUniform2f(p.vignetteCenter, v.center.value.x, v.center.value.y);
            glUniform3f(p.vignetteParams, v.intensity.overrideState ? v.intensity.value : 0.0f, v.smoothness.value,
                        v.rounded.value ? 1.0f : 0.0f);
            glUniform1f(p.aspect, pr.height > 0 ? pr.width / pr.height : 1.0f);
            copyInto(shown, gradeDest, gradeRect, p);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, 0);
            glActiveTexture(GL_TEXTURE0);
            if (merge.pending) merge.unbind();
        } else {
            const Program& p = programs.get(PassProgram::Blit);
            glUseProgram(p.id);
            uploadColor(p.tint, Color::white());
            copyInto(shown, gradeDest, gradeRect, p);
        }
        if (smooth) look.antialias(dest.fbo, pr, cam.antialiasing, cam.antialiasingQuality, emptyVao);
    }
    if (rt && target->mipmaps && rt->descriptor().autoGenerateMips) {
        glBindTexture(GL_TEXTURE_2D, target->color);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats.camerasRendered;
    runHooks(cam, false);
    return true;
}

// ---------------------------------------------------------------------------

RenderDevice::RenderDevice() : impl_(std::make_unique<Impl>()) {}

RenderDevice::~RenderDevice() {
    impl_->makeCurrent();
    impl_->shutdown();
}

std::unique_ptr<RenderDevice> RenderDevice::createHeadless(int screenWidth, int screenHeight) {
    // Without a display the software rasteriser is the dependable choice.
    if (!std::getenv("EGL_PLATFORM")) setenv("EGL_PLATFORM", "surfaceless", 0);
    std::string error;
    auto context = gl::HeadlessContext::create(error);
    if (!context) {
        Log::warning("[Render] no headless OpenGL device: " + error);
        return nullptr;
    }
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    device->impl_->context = std::move(context);
    if (!device->impl_->init(screenWidth, screenHeight, error)) {
        Log::warning("[Render] headless OpenGL device unusable: " + error);
        return nullptr;
    }
    return device;
}

std::unique_ptr<RenderDevice> RenderDevice::createForCurrentContext(int screenWidth, int screenHeight) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    std::string error;
    if (!device->impl_->init(screenWidth, screenHeight, error)) {
        Log::warning("[Render] OpenGL context unusable: " + error);
        return nullptr;
    }
    return device;
}

std::string RenderDevice::rendererName() const {
    impl_->makeCurrent();
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

int RenderDevice::maxTextureSize() const {
    impl_->makeCurrent();
    GLint n = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &n);
    return n;
}

bool RenderDevice::supportsRenderTextureFormat(RenderTextureFormat format) const {
    impl_->makeCurrent();
    RenderTexture probe(4, 4, 0, format);
    gl::GpuTarget* g = impl_->cache.target(probe);
    return g != nullptr;
}

bool RenderDevice::isHeadless() const { return impl_->context != nullptr; }

void RenderDevice::setScreenSize(int width, int height) {
    impl_->makeCurrent();
    impl_->screenW = std::max(1, width);
    impl_->screenH = std::max(1, height);
    if (impl_->headlessScreen) impl_->headlessScreen = std::make_shared<RenderTexture>(impl_->screenW, impl_->screenH, 24);
}

int RenderDevice::screenWidth() const { return impl_->screenW; }
int RenderDevice::screenHeight() const { return impl_->screenH; }

void RenderDevice::renderFrame(const SceneFrame& frame) {
    impl_->makeCurrent();
    impl_->stats = RenderStats{};
    ++impl_->frameCounter;
    collectGarbage();
    std::vector<CameraData*> cams;
    for (CameraData* c : frame.cameras)
        if (c) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](const CameraData* a, const CameraData* b) { return a->depth < b->depth; });
    // One shadow map for the frame, fitted to the main camera: the first drawing
    // to the screen, else the first.
    impl_->uploadPalettes(frame);
    impl_->shadow = {};
    CameraData* main = cams.empty() ? nullptr : cams.front();
    for (CameraData* c : cams)
        if (!c->targetTexture && c->cullingMask != 0) {
            main = c;
            break;
        }
    if (main) {
        main->setScreenSize(impl_->screenW, impl_->screenH);
        impl_->prepareShadows(frame, *main);
    }
    impl_->prepareLocalShadows(frame);
    impl_->insideFrame = true;
    for (const ReflectionProbe* probe : frame.reflectionProbes)
        if (probe && probe->enabled && probe->mode == ReflectionProbeMode::Realtime &&
            probe->refreshMode == ReflectionProbeRefreshMode::EveryFrame)
            renderProbe(*probe, frame);
    for (CameraData* c : cams) impl_->render(frame, *c, false);
    impl_->insideFrame = false;
    impl_->shadow = {};  // points into this frame's lights
    impl_->localShadows.clear();
    impl_->paletteSlots.clear();
    pollReadbacks();
}

bool RenderDevice::renderCamera(const SceneFrame& frame, CameraData& camera) {
    impl_->makeCurrent();
    impl_->stats = RenderStats{};
    impl_->uploadPalettes(frame);
    impl_->prepareLocalShadows(frame);
    const bool ok = impl_->render(frame, camera, true);
    impl_->shadow = {};
    impl_->localShadows.clear();
    impl_->paletteSlots.clear();
    return ok;
}

bool RenderDevice::drawMesh(const Mesh& mesh, const Matrix4x4& matrix, const Material& material, const CameraData& camera,
                            int subMesh, const MaterialPropertyBlock* block) {
    impl_->makeCurrent();
    if (!material.shader() || subMesh < 0 || subMesh >= mesh.subMeshCount()) return false;
    CameraData cam = camera;
    cam.setScreenSize(impl_->screenW, impl_->screenH);
    const std::optional<Surface> dest = impl_->surfaceOf(cam.targetTexture.get());
    if (!dest) return false;
    DrawItem it;
    it.mesh = &mesh;
    it.subMesh = subMesh;
    it.model = matrix;
    it.material = &material;
    it.rendererBlock = block;
    it.bounds = transformBounds(mesh.bounds(), matrix);
    SceneFrame empty;
    glBindFramebuffer(GL_FRAMEBUFFER, dest->fbo);
    const Rect pr = cam.pixelRect();
    glViewport(static_cast<GLint>(pr.x), static_cast<GLint>(pr.y), static_cast<GLsizei>(pr.width),
               static_cast<GLsizei>(pr.height));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    impl_->drawAlone(it, cam);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool RenderDevice::blit(const Texture* source, RenderTexture* dest, const Material* material) {
    impl_->makeCurrent();
    if (source && source == dest) {
        Log::error("[Render] blit source and destination are the same texture");
        return false;
    }
    const std::optional<Surface> out = impl_->surfaceOf(dest);
    if (!out) return false;
    const ShaderProgram kind = material && material->shader() ? material->shader()->program() : ShaderProgram::Blit;
    const GLuint tex = impl_->cache.bindable(source);
    const Rect full{0, 0, static_cast<float>(out->width), static_cast<float>(out->height)};
    if (kind == ShaderProgram::YuvPack) {
        const Program& p = impl_->programs.get(PassProgram::YuvPack);
        glUseProgram(p.id);
        glUniform2f(p.srcSize, static_cast<float>(source ? source->width() : 1),
                    static_cast<float>(source ? source->height() : 1));
        glDisable(GL_BLEND);
        impl_->copyInto(tex, *out, full, p);
    } else {
        const Program& p = impl_->programs.get(PassProgram::Blit);
        glUseProgram(p.id);
        uploadColor(p.tint, material ? lookupFor(*material, nullptr, nullptr).color({"_Color", "_BaseColor"},
                                                                                   Color::white())
                                     : Color::white());
        if (kind == ShaderProgram::BlitAverage) {
            // Running mean: dest = src * w + dest * (1 - w).
            const float w = std::clamp(material->getFloat("_Weight"), 0.0f, 1.0f);
            glEnable(GL_BLEND);
            glBlendColor(0, 0, 0, w);
            glBlendFunc(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        impl_->copyInto(tex, *out, full, p);
        glDisable(GL_BLEND);
    }
    if (dest) {
        gl::GpuTarget* g = impl_->cache.target(*dest);
        if (g && g->mipmaps && dest->descriptor().autoGenerateMips) {
            glBindTexture(GL_TEXTURE_2D, g->color);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool RenderDevice::execute(const CommandBuffer& buffer, const CameraData* camera) {
    impl_->makeCurrent();
    CameraData view;
    if (camera) view = *camera;
    view.setScreenSize(impl_->screenW, impl_->screenH);
    std::optional<Surface> dest = impl_->surfaceOf(view.targetTexture.get());
    Rect viewport = view.pixelRect();
    SceneFrame empty;
    for (const CommandBuffer::Command& command : buffer.commands()) {
        if (!dest) break;
        if (const auto* st = std::get_if<CommandBuffer::SetTarget>(&command)) {
            view.targetTexture = st->target;
            dest = impl_->surfaceOf(st->target.get());
            if (!dest) break;
            viewport = Rect{0, 0, static_cast<float>(dest->width), static_cast<float>(dest->height)};
            view.rect = Rect{0, 0, 1, 1};
        } else if (const auto* cl = std::get_if<CommandBuffer::Clear>(&command)) {
            glBindFramebuffer(GL_FRAMEBUFFER, dest->fbo);
            glDisable(GL_SCISSOR_TEST);
            resetRenderState();
            glClearColor(cl->value.r, cl->value.g, cl->value.b, cl->value.a);
            glClear((cl->color ? GL_COLOR_BUFFER_BIT : 0) |
                    (cl->depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        } else if (const auto* vp = std::get_if<CommandBuffer::SetViewProjection>(&command)) {
            view.setWorldToCameraMatrix(vp->view);
            view.setProjectionMatrix(vp->projection);
            // Lighting needs the eye position the view implies.
            const Matrix4x4 toWorld = vp->view.inverse();
            view.position = toWorld.multiplyPoint3x4(Vector3::zero());
        } else if (const auto* bl = std::get_if<CommandBuffer::Blit>(&command)) {
            if (!blit(bl->source.get(), bl->dest.get(), bl->material.get())) return false;
        } else {
            DrawItem it;
            if (const auto* dr = std::get_if<CommandBuffer::DrawRenderer>(&command)) {
                if (!dr->renderer || !dr->renderer->drawMesh()) continue;
                const auto& mats = dr->renderer->sharedMaterials();
                const Material* m = dr->material ? dr->material.get()
                                                : (dr->subMesh >= 0 && dr->subMesh < static_cast<int>(mats.size())
                                                       ? mats[static_cast<size_t>(dr->subMesh)].get()
                                                       : nullptr);
                if (!m || !m->shader()) continue;
                it.mesh = dr->renderer->drawMesh();
                it.subMesh = dr->subMesh;
                it.model = dr->renderer->localToWorld;
                it.material = m;
                it.slotBlock = dr->renderer->slotBlock(dr->subMesh);
                it.rendererBlock = dr->renderer->rendererBlock();
                it.layer = dr->renderer->layer;
                it.bounds = dr->renderer->bounds();
            } else if (const auto* dm = std::get_if<CommandBuffer::DrawMesh>(&command)) {
                if (!dm->mesh || !dm->material || !dm->material->shader()) continue;
                it.mesh = dm->mesh.get();
                it.subMesh = dm->subMesh;
                it.model = dm->matrix;
                it.material = dm->material.get();
                it.rendererBlock = dm->block ? &*dm->block : nullptr;
                it.bounds = transformBounds(dm->mesh->bounds(), dm->matrix);
            }
            if (!it.mesh || it.subMesh < 0 || it.subMesh >= it.mesh->subMeshCount()) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, dest->fbo);
            glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                       static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
            glEnable(GL_DEPTH_TEST);
            impl_->drawAlone(it, view);
            glDisable(GL_BLEND);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return dest.has_value();
}

bool RenderDevice::generateMips(RenderTexture& target) {
    impl_->makeCurrent();
    gl::GpuTarget* g = impl_->cache.target(target);
    if (!g || !g->mipmaps) return false;
    glBindTexture(GL_TEXTURE_2D, g->color);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    impl_->state.textures[0] = GlStateCache::Unknown;
    ++impl_->mipRequests;
    return true;
}

uint64_t RenderDevice::mipRequests() const { return impl_->mipRequests; }

void RenderDevice::clear(RenderTexture* target, const Color& color) {
    impl_->makeCurrent();
    const std::optional<Surface> out = impl_->surfaceOf(target);
    if (!out) return;
    glBindFramebuffer(GL_FRAMEBUFFER, out->fbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::optional<std::vector<Color32>> RenderDevice::readPixels32(const RenderTexture* source) {
    impl_->makeCurrent();
    const std::optional<ReadSource> src = impl_->readSource(source);
    if (!src) return std::nullopt;
    std::vector<Color32> px(static_cast<size_t>(src->width) * static_cast<size_t>(src->height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo);
    if (src->depth) {
        std::vector<float> d(px.size());
        glReadPixels(0, 0, src->width, src->height, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
        for (size_t i = 0; i < d.size(); ++i) {
            const uint8_t v = static_cast<uint8_t>(std::lround(std::clamp(d[i], 0.0f, 1.0f) * 255.0f));
            px[i] = Color32{v, 0, 0, 255};
        }
    } else {
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return px;
}

std::optional<std::vector<Color>> RenderDevice::readPixels(const RenderTexture* source) {
    impl_->makeCurrent();
    const std::optional<ReadSource> src = impl_->readSource(source);
    if (!src) return std::nullopt;
    const size_t n = static_cast<size_t>(src->width) * static_cast<size_t>(src->height);
    std::vector<Color> px(n);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo);
    if (src->depth) {
        std::vector<float> d(n);
        glReadPixels(0, 0, src->width, src->height, GL_DEPTH_COMPONENT, GL_FLOAT, d.data());
        for (size_t i = 0; i < n; ++i) px[i] = Color{d[i], 0, 0, 1};
    } else {
        static_assert(sizeof(Color) == 4 * sizeof(float), "Color is read as four floats");
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_FLOAT, px.data());
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return px;
}

std::shared_ptr<ReadbackRequest> RenderDevice::requestReadback(const RenderTexture* source, ReadbackFormat format) {
    impl_->makeCurrent();
    const std::optional<ReadSource> src = impl_->readSource(source);
    auto request = std::make_shared<ReadbackRequest>(src ? src->width : 0, src ? src->height : 0, format);
    if (!src) {
        request->complete({}, {}, true);
        return request;
    }
    PendingReadback p;
    p.request = request;
    p.depth = src->depth;
    const size_t n = static_cast<size_t>(src->width) * static_cast<size_t>(src->height);
    const size_t bytes = format == ReadbackFormat::RGBA8 && !src->depth ? n * 4 : n * 16;
    glGenBuffers(1, &p.pbo);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, p.pbo);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo);
    if (src->depth)
        glReadPixels(0, 0, src->width, src->height, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    else if (format == ReadbackFormat::RGBA8)
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_FLOAT, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    p.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    impl_->readbacks.push_back(p);
    return request;
}

static void finishReadback(PendingReadback& p) {
    ReadbackRequest& r = *p.request;
    const size_t n = static_cast<size_t>(r.width()) * static_cast<size_t>(r.height());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, p.pbo);
    const void* data = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    std::vector<Color32> p32;
    std::vector<Color> pf;
    bool error = data == nullptr;
    if (data) {
        if (p.depth) {
            const float* d = static_cast<const float*>(data);
            for (size_t i = 0; i < n; ++i) {
                if (r.format() == ReadbackFormat::RGBA8) {
                    const uint8_t v = static_cast<uint8_t>(std::lround(std::clamp(d[i], 0.0f, 1.0f) * 255.0f));
                    p32.push_back(Color32{v, 0, 0, 255});
                } else {
                    pf.push_back(Color{d[i], 0, 0, 1});
                }
            }
        } else if (r.format() == ReadbackFormat::RGBA8) {
            const Color32* c = static_cast<const Color32*>(data);
            p32.assign(c, c + n);
        } else {
            const Color* c = static_cast<const Color*>(data);
            pf.assign(c, c + n);
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glDeleteBuffers(1, &p.pbo);
    glDeleteSync(p.fence);
    p.pbo = 0;
    p.fence = nullptr;
    r.complete(std::move(p32), std::move(pf), error);
}

void RenderDevice::pollReadbacks() {
    impl_->makeCurrent();
    // In request order: a later read-back never completes before an earlier one.
    while (!impl_->readbacks.empty()) {
        PendingReadback& p = impl_->readbacks.front();
        const GLenum state = glClientWaitSync(p.fence, 0, 0);
        if (state == GL_TIMEOUT_EXPIRED) break;
        PendingReadback done = p;
        impl_->readbacks.pop_front();
        finishReadback(done);
    }
}

void RenderDevice::waitForReadbacks() {
    impl_->makeCurrent();
    while (!impl_->readbacks.empty()) {
        PendingReadback done = impl_->readbacks.front();
        impl_->readbacks.pop_front();
        glClientWaitSync(done.fence, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
        finishReadback(done);
    }
}

int RenderDevice::pendingReadbacks() const { return static_cast<int>(impl_->readbacks.size()); }

bool RenderDevice::saveScreenshot(const std::string& path, const RenderTexture* source) {
    const auto px = readPixels32(source);
    if (!px) return false;
    const int w = source ? source->width() : impl_->screenW;
    const int h = source ? source->height() : impl_->screenH;
    if (w <= 0 || h <= 0 || px->size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    // Read-back rows run bottom first; pictures run top first.
    pixel::Image picture;
    picture.width = w;
    picture.height = h;
    picture.pixels.resize(px->size() * 4);
    for (int y = 0; y < h; ++y) {
        const Color32* row = px->data() + static_cast<size_t>(h - 1 - y) * w;
        uint8_t* out = picture.pixels.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            out[x * 4 + 0] = row[x].r;
            out[x * 4 + 1] = row[x].g;
            out[x * 4 + 2] = row[x].b;
            out[x * 4 + 3] = row[x].a;
        }
    }
    const auto png = ImageCodec::encodePng(picture);
    if (!png || !Files::writeAll(path, *png)) {
        Log::error("[Render] cannot write the screenshot " + path);
        return false;
    }
    return true;
}

int RenderDevice::renderProbe(const ReflectionProbe& probe, const SceneFrame& frame) {
    impl_->makeCurrent();
    const int id = impl_->nextProbeRender++;
    if (probe.mode == ReflectionProbeMode::Realtime && !frame.quality.realtimeReflectionProbes) {
        // Switched off by quality: reported finished, the last picture stays.
        impl_->probeRenders[id] = false;
        return id;
    }
    const int res = std::clamp(probe.resolution, 16, 2048);
    Impl::ProbeCube& entry = impl_->probeCubes[probe.gpuKey.id()];
    entry.life = probe.gpuKey.lifeToken();
    if (!entry.tex || entry.res != res) {
        if (!entry.tex) glGenTextures(1, &entry.tex);
        entry.res = res;
        glBindTexture(GL_TEXTURE_2D_ARRAY, entry.tex);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA16F, res, res, 6, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    std::shared_ptr<RenderTexture> face =
        impl_->scratchTarget(res, res, RenderTextureFormat::RGBAHalf, 1, 24, "probe");
    SceneFrame inner = frame;
    inner.reflectionProbes.clear();  // no probe sees itself being made
    bool ok = true;
    for (int f = 0; f < 6; ++f) {
        CameraData cam;
        cam.position = probe.position;
        cam.rotation = probeFaceTurn(f);
        cam.fieldOfView = 90;
        cam.nearClipPlane = probe.nearClipPlane;
        cam.farClipPlane = probe.farClipPlane;
        cam.cullingMask = probe.cullingMask;
        cam.clearFlags = probe.clearFlags;
        cam.backgroundColor = probe.backgroundColor;
        cam.targetTexture = face;
        inner.cameras = {&cam};
        ok = impl_->render(inner, cam, false) && ok;
        gl::GpuTarget* g = impl_->cache.target(*face);
        if (!g) {
            ok = false;
            break;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g->fbo);
        glBindTexture(GL_TEXTURE_2D_ARRAY, entry.tex);
        glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, f, 0, 0, res, res);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }
    entry.rendered = entry.rendered || ok;
    impl_->probeRenders[id] = ok;
    if (!ok) Log::warning("[Render] reflection probe render " + std::to_string(id) + " failed");
    return id;
}

bool RenderDevice::isProbeFinished(int renderId) const {
    return impl_->probeRenders.count(renderId) != 0;
}

int RenderDevice::addBeginCameraHook(std::function<void(CameraData&)> hook) {
    const int id = impl_->nextHookId++;
    impl_->hooks.push_back(Hook{id, true, std::move(hook)});
    return id;
}

int RenderDevice::addEndCameraHook(std::function<void(CameraData&)> hook) {
    const int id = impl_->nextHookId++;
    impl_->hooks.push_back(Hook{id, false, std::move(hook)});
    return id;
}

int RenderDevice::addSceneEndHook(std::function<void(CameraData&)> hook) {
    const int id = impl_->nextHookId++;
    impl_->hooks.push_back(Hook{id, false, std::move(hook), true});
    return id;
}

void RenderDevice::removeHook(int id) {
    auto& h = impl_->hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](const Hook& x) { return x.id == id; }), h.end());
}

void RenderDevice::collectGarbage() {
    impl_->makeCurrent();
    for (auto it = impl_->scratch.begin(); it != impl_->scratch.end();) {
        if (it->second.lastUse + Impl::ScratchKeepFrames < impl_->frameCounter)
            it = impl_->scratch.erase(it);
        else
            ++it;
    }
    impl_->cache.collect();
    for (auto it = impl_->probeCubes.begin(); it != impl_->probeCubes.end();) {
        if (it->second.life.expired()) {
            glDeleteTextures(1, &it->second.tex);
            it = impl_->probeCubes.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderDevice::finish() {
    impl_->makeCurrent();
    glFinish();
}

const RenderStats& RenderDevice::stats() const { return impl_->stats; }

}  // namespace zup
