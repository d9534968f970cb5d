// The sun's and local lights' shadow maps: which casters each view takes and their
// world-space batch.

#include "platform/render/RenderDeviceImpl.h"

namespace zup {

// Depth layers of res by res, sampled with a depth compare and filtered (soft edges).
void RenderDevice::Impl::allocateShadowLayers(GLuint tex, int res, int layers) {
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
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

void RenderDevice::Impl::ensureShadowMap(int res, int layers) {
    if (shadowTex && shadowRes == res && shadowLayers == layers) return;
    if (!shadowTex) glGenTextures(1, &shadowTex);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowRes = res;
    shadowLayers = layers;
    for (auto& drawn : cascadeDrawnFrom) drawn.clear();
    allocateShadowLayers(shadowTex, res, layers);
}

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

// Cascade k ends at this view depth: halfway between even and logarithmic splits.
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
    receivers.clear();
    for (const MeshRendererData* r : frame.renderers) {
        if (!r || !r->isDrawable()) continue;
        const Bounds lightBounds = transformBounds(r->bounds(), view);
        if (r->receiveShadows && r->shadowCastingMode != ShadowCastingMode::ShadowsOnly)
            receivers.push_back(lightBounds);
        if (r->shadowCastingMode == ShadowCastingMode::Off) continue;
        if (r->layer < 0 || r->layer > 31 || !((light->cullingMask >> r->layer) & 1u)) continue;
        casters.push_back(Caster{r, lightBounds});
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
        const ShadowRect used = texelsUnderReceivers(lo, hi, res);
        // ...deepened towards the light to take in every caster over it (the depth range
        // does not depend on who receives); drawn are the casters over the texels read.
        cascadeCasters.clear();
        for (const Caster& c : casters) {
            const Bounds& b = c.lightBounds;
            if (b.max().x < lo.x || b.min().x > hi.x || b.max().y < lo.y || b.min().y > hi.y || b.max().z < lo.z)
                continue;
            hi.z = std::max(hi.z, b.max().z);
            if (b.max().x >= used.x0 && b.min().x <= used.x1 && b.max().y >= used.y0 && b.min().y <= used.y1)
                cascadeCasters.push_back(&c);
        }
        const Matrix4x4 proj = Matrix4x4::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - 0.5f, -lo.z + 0.5f);
        shadow.matrices[k] = bias * proj * view;
        // A still scene under a still camera casts the same shadows: keep the layer.
        if (castersUnchanged(k, proj * view, used)) {
            ++cascadesKept;
            continue;
        }
        ++stats.shadowCascadesDrawn;
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, shadowTex, 0, k);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (used.width() <= 0 || used.height() <= 0) continue;  // nothing there receives: nothing is read
        glEnable(GL_SCISSOR_TEST);
        glScissor(used.tx0, used.ty0, used.width(), used.height());
        glClear(GL_DEPTH_BUFFER_BIT);
        const Vector3 travel = light->direction();
        drawCasters(cascadeCasters, proj * view, Vector4{travel.x, travel.y, travel.z, 0}, std::min(texelX, texelY));
        glDisable(GL_SCISSOR_TEST);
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
        allocateShadowLayers(localShadowTex, res, gl::MaxLocalShadowViews);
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

// The texels of a cascade's map (its box lo..hi in light space, res a side) that a
// receiver's surface can read: receivers' footprints, widened by the soft filter's reach,
// clipped to the box. A point outside every receiver is never shaded with the map, so its
// texels are neither cleared nor drawn; the texels are whole, in the map's pixels.
RenderDevice::Impl::ShadowRect RenderDevice::Impl::texelsUnderReceivers(const Vector3& lo, const Vector3& hi,
                                                                        int res) const {
    const float tx = (hi.x - lo.x) / static_cast<float>(res), ty = (hi.y - lo.y) / static_cast<float>(res);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Bounds& b : receivers) {
        // Beyond the box's far side the cascade is not read (the map's depth ends there).
        if (b.max().x < lo.x || b.min().x > hi.x || b.max().y < lo.y || b.min().y > hi.y || b.max().z < lo.z)
            continue;
        x0 = std::min(x0, b.min().x);
        y0 = std::min(y0, b.min().y);
        x1 = std::max(x1, b.max().x);
        y1 = std::max(y1, b.max().y);
    }
    ShadowRect r;
    if (x0 > x1 || tx <= 0 || ty <= 0) return r;  // empty
    // Two bilinear taps 0.6 texel out read up to two texels past the point: four is safe.
    constexpr int Reach = 4;
    auto texel = [res](float v) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(res) + 1.0f)); };
    r.tx0 = std::max(0, texel(std::floor((x0 - lo.x) / tx)) - Reach);
    r.ty0 = std::max(0, texel(std::floor((y0 - lo.y) / ty)) - Reach);
    r.tx1 = std::min(res, texel(std::ceil((x1 - lo.x) / tx)) + Reach);
    r.ty1 = std::min(res, texel(std::ceil((y1 - lo.y) / ty)) + Reach);
    if (r.tx1 <= r.tx0 || r.ty1 <= r.ty0) return ShadowRect{};
    r.x0 = lo.x + static_cast<float>(r.tx0) * tx;
    r.y0 = lo.y + static_cast<float>(r.ty0) * ty;
    r.x1 = lo.x + static_cast<float>(r.tx1) * tx;
    r.y1 = lo.y + static_cast<float>(r.ty1) * ty;
    return r;
}

// Rigid casters go out as one world-space batch per facing mode, built on the
// CPU from each mesh's simplified shadow copy: one draw instead of one per
// mesh or instance, which is what the shadow pass's cost comes down to.
// Mirrored casters have their winding turned so every front is clockwise;
// only front faces cast unless the renderer casts two-sided. Skinned casters
// are drawn one by one with their bones.
bool RenderDevice::Impl::castersUnchanged(int cascade, const Matrix4x4& lightViewProj, const ShadowRect& used) {
    std::vector<float>& want = cascadeWanted;
    want.assign(lightViewProj.m, lightViewProj.m + 16);
    for (const int t : {used.tx0, used.ty0, used.tx1, used.ty1}) want.push_back(static_cast<float>(t));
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
        // The camera's levels, within half a shadow texel (they hold in any pose).
        const float texelsPerUnit =
            texelWorld > 0 ? largestScale(r.localToWorld) * paletteStretch(sk) / texelWorld : 0.0f;
        for (const gl::GpuSubMesh& sm : g->subMeshes) {
            if (!sm.valid || sm.mode != GL_TRIANGLES) continue;
            const gl::GpuIndexRange range = sm.range(gl::pickMeshLod(sm.lods, texelsPerUnit, 0.5f));
            glDrawElements(sm.mode, range.count, g->indexType, reinterpret_cast<const void*>(range.byteOffset));
            ++stats.drawCalls;
        }
    }
    bindVao(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    state.invalidate();
}

}  // namespace zup
