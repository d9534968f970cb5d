/*
 * Renders a scene's cameras with OpenGL and copies finished pictures back to the CPU. renderFrame
 * uploads bone palettes, prepares shadows and light maps, draws reflection probes, then runs the
 * cameras in depth order through Impl::render, and last polls read-backs. Impl::render draws
 * straight into the target, or into a scratch target when effects, scaling, multisampling or a
 * missing depth buffer call for one. Render textures become framebuffers through the shared cache,
 * and a state cache skips repeated binds. Read-backs go from a pixel buffer and a fence in
 * requestReadback to finishReadback, after which the buffer is pooled or stays mapped.
 */
#include "platform/render/RenderDeviceImpl.h"

#include <map>
#include <memory>

namespace zup {

// A null texture stands for the screen, which is read as colour. The result is empty when the
// cache yields no target, so callers test it first. The last flag makes them read
// GL_DEPTH_COMPONENT instead of RGBA.
std::optional<ReadSource> RenderDevice::Impl::readSource(const RenderTexture* rt) {
    if (!rt) {
        const Surface s = screenSurface();
        return ReadSource{s.fbo, s.width, s.height, false};
    }
    gl::GpuTarget* g = cache.target(*rt);
    if (!g) return std::nullopt;
    return ReadSource{g->fbo, g->width, g->height, g->format == RenderTextureFormat::Depth};
}

// Needs a current context and builds the objects that draws share. On false the factory drops the
// device, whose destructor still runs shutdown, so a half-built device reaches the zero tests
// there.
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
    // One streamed vertex is nine floats, 36 bytes: position at byte 0, colour at byte 12 and
    // texture coordinates at byte 28. Code that fills streamVbo must pack vertices in that order.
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
    // Only a device that owns its context draws the screen into a texture; in a borrowed context
    // headlessScreen stays empty and screenSurface hands out framebuffer 0.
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
    // Instanced skinning needs a uniform block that can span the whole palette window and a fairly
    // fine offset alignment. A driver reporting an alignment of 256 passes the second test, one
    // reporting 2048 does not.
    instancedSkinning = maxBlock >= PaletteWindowBytes && uboAlignment > 0 && uboAlignment <= 1024;
    glGenVertexArrays(1, &casterVao);
    glGenBuffers(1, &casterVbo);
    glGenBuffers(1, &casterIbo);
    glBindVertexArray(casterVao);
    glBindBuffer(GL_ARRAY_BUFFER, casterVbo);
    glEnableVertexAttribArray(gl::AttrPosition);
    glVertexAttribPointer(gl::AttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    // The element buffer binding is recorded in the bound vertex array, so it is made while
    // casterVao is bound, and the array is unbound before that binding point can change again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, casterIbo);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glGenTextures(1, &emptyProbe);
    glBindTexture(GL_TEXTURE_2D_ARRAY, emptyProbe);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 6, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    defaultLineMaterial = std::make_shared<Material>("Lines");
    defaultParticleMaterial = std::make_shared<Material>("Particles");
    // With an alignment of 1, rows are packed without padding, so buffers sized as width times
    // height times the pixel size match what glReadPixels writes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    readbacks.reserve(8);  // a recorder's few in flight never grow it
    freePbos.reserve(FreePboKeep);
    keptPbos.reserve(8);
    return true;
}

// Runs with the context current, which the destructor ensures. Order matters in places: kept
// buffers are unmapped through releaseKept, which puts them into freePbos, so that list is deleted
// afterwards.
void RenderDevice::Impl::shutdown() {
    effects.shutdown();
    bokeh.release();
    depthTexture.reset();
    look.shutdown();
    for (PendingReadback& r : readbacks) {
        if (r.fence) glDeleteSync(r.fence);
        if (r.pbo) glDeleteBuffers(1, &r.pbo);
        r.request->finish(true);
    }
    readbacks.clear();
    while (!keptPbos.empty()) releaseKept(keptPbos.size() - 1);
    for (FreePbo& f : freePbos) glDeleteBuffers(1, &f.pbo);
    freePbos.clear();
    for (auto& [id, cube] : probeCubes) glDeleteTextures(1, &cube.tex);
    for (auto& [r, map] : lightMaps)
        if (map.tex) glDeleteTextures(1, &map.tex);
    lightMaps.clear();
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

// Walks the list with the best probe so far. Without a match, or when the winner's intensity is
// zero, the item keeps its own probe fields; no other probe is tried in the winner's place.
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
        // With importance 1 on both, a box of 10 x 10 x 10 (1000) gives way to one of 4 x 4 x 4
        // (64). Importance 2 beats both at whatever size. At equal importance and equal volume the
        // earlier probe in the list stays.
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

// Sends the instance floats gathered on the CPU in one go; bindInstances points attributes into
// them. The buffer at least doubles when it grows: with a capacity of 1000 bytes, 1200 needed
// gives 2000, and 5000 needed gives 5000.
void RenderDevice::Impl::uploadInstances() {
    if (instanceData.empty()) return;
    const size_t bytes = instanceData.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Respecifying the storage lets the driver hand out fresh memory while earlier draws still
        // read the old one, so the write below need not wait for them.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Points the per-instance attributes of the bound vertex array at a run that starts firstFloat
// floats into the buffer. One instance holds a 4x4 model matrix in floats 0 to 15, a 3x3 normal
// matrix in 16 to 24 and its palette value in float 25. The offset does the work of a base
// instance, which OpenGL 3.3 draw calls cannot take.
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
    // The element at a row and column is m.m[column * 4 + row] and goes to row * 4 + column. The
    // translation x, m.m[12], thus lands in out[3]. The fourth row is dropped, which assumes an
    // affine matrix.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) out[row * 4 + col] = m.m[col * 4 + row];
}

}  // namespace

// Gathers the palettes of the frame's GPU-skinned renderers into one buffer and records where each
// starts. The slots are keyed by renderer address and hold for this upload only, so renderFrame
// and renderCamera clear them when they finish; bindBones uploads separately for a renderer
// without a slot.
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
        // Rounds up to the next multiple of alignFloats. If a bone takes 12 floats and the
        // alignment is 256 bytes (64 floats), the step is 192 floats, 16 bones or 768 bytes; a
        // first palette of 20 bones fills 240 floats, so the next one starts at 384.
        const size_t base = (paletteData.size() + alignFloats - 1) / alignFloats * alignFloats;
        PaletteSlot& slot = paletteSlots[sk];
        slot.offset = static_cast<GLintptr>(base * sizeof(float));
        paletteData.resize(base + palette.size() * gl::BoneFloats, 0.0f);
        for (size_t b = 0; b < palette.size(); ++b) {
            putBoneRows(palette[b], &paletteData[base + b * gl::BoneFloats]);
            slot.stretch = std::max(slot.stretch, largestScale(palette[b]));
        }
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

// Binds a full-size block for the shader: a window into paletteUbo when uploadPalettes gave this
// renderer a slot, else the private buffer. The window is slotBytes long however short the
// palette, and the spare room left after the last palette covers what runs past it.
void RenderDevice::Impl::bindBones(const SkinnedMeshRendererData& skin) {
    constexpr GLsizeiptr slotBytes = gl::MaxBones * gl::BoneFloats * sizeof(float);
    auto it = paletteSlots.find(&skin);
    if (it != paletteSlots.end()) {
        glBindBufferRange(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, paletteUbo, it->second.offset, slotBytes);
        return;
    }
    // Drawn outside a frame (command buffers): its palette goes up now.
    skin.skinPalette(palette);
    // paletteData serves as scratch here. Zeros fill the block, so bones past the palette's end do
    // not keep an earlier renderer's matrices.
    paletteData.assign(gl::MaxBones * gl::BoneFloats, 0.0f);
    for (size_t b = 0; b < palette.size() && b < static_cast<size_t>(gl::MaxBones); ++b)
        putBoneRows(palette[b], &paletteData[b * gl::BoneFloats]);
    glBindBuffer(GL_UNIFORM_BUFFER, bonesUbo);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, slotBytes, paletteData.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::BonesBlockBinding, bonesUbo);
}

// Relies on state.program, which holds only while programs are changed through here; drawSky and
// copyInto call glUseProgram themselves and do not update it.
void RenderDevice::Impl::useProgram(const Program& p) {
    if (state.program == p.id) return;
    glUseProgram(p.id);
    state.program = p.id;
    // Uniforms belong to the program: the next draw sends its material again.
    state.material = state.slotBlock = state.rendererBlock = nullptr;
    state.glossMaterial = state.glossSlot = state.glossRenderer = nullptr;
    state.lightMask = -1;
    state.localLights = 0;
    state.probeIntensity = -1;
}

// Mesh uploads touch the vertex array binding themselves, so the cache's upload counter tells
// whether the remembered name still holds. When the counter has moved, the name becomes Unknown
// and the bind below is made even for the same vao.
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

// Unit 0 is made active again after each bind, because other code, such as generateMips, binds to
// the active unit without choosing one.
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

// Returns false when the pair does not qualify, which is no error: blit then draws the quad. Size
// and format must agree, and the two framebuffers must differ, since a blit between overlapping
// regions of one is undefined.
bool RenderDevice::Impl::copyTarget(const Texture* source, RenderTexture& dest, const Surface& out) {
    // A plain copy between two targets of one size and format needs no shaded quad: on a
    // software rasteriser the framebuffer copy costs a fraction of drawing every pixel.
    const auto* src = dynamic_cast<const RenderTexture*>(source);
    if (!src || src->width() != out.width || src->height() != out.height) return false;
    if (src->descriptor().format != dest.descriptor().format) return false;
    gl::GpuTarget* g = cache.target(const_cast<RenderTexture&>(*src));
    if (!g || !g->fbo || !g->color || g->fbo == out.fbo) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out.fbo);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, out.width, out.height, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // blit returns right after a successful copy and skips its own mipmap step, so the chain is
    // rebuilt here.
    if (gl::GpuTarget* d = cache.target(dest); d && d->mipmaps && dest.descriptor().autoGenerateMips) {
        glBindTexture(GL_TEXTURE_2D, d->color);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Returns a shared temporary target for this exact size, format, sample count, depth and purpose,
// making it on first use. Two requests with one key get the same texture, contents included, so
// uses that overlap need different purpose strings. The frame stamp keeps collectGarbage from
// dropping it.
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

// Device-wide hooks run in the order they were added, then the camera's own callback. Scene hooks
// are stored with begin set to false, so the scene test is what keeps them out of the
// end-of-camera round.
void RenderDevice::Impl::runHooks(CameraData& cam, bool begin) {
    for (const Hook& h : hooks)
        if (!h.scene && h.begin == begin && h.fn) h.fn(cam);
    if (begin && cam.onBeginRender) cam.onBeginRender(cam);
    if (!begin && cam.onEndRender) cam.onEndRender(cam);
}

// render calls this after the scene is drawn but before the effects and colour passes of a scratch
// target, so what a hook draws goes through those passes along with the scene.
void RenderDevice::Impl::runSceneHooks(CameraData& cam) {
    for (const Hook& h : hooks)
        if (h.scene && h.fn) h.fn(cam);
}

// Merges the multisampled colour into the framebuffer that is sampled later. Depth is not copied,
// so render blits it separately. A multisample blit needs equal source and destination sizes, as
// here.
void RenderDevice::Impl::resolve(gl::GpuTarget& g) {
    if (!g.msaaFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.fbo);
    glBlitFramebuffer(0, 0, g.width, g.height, 0, 0, g.width, g.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one triangle with no vertex buffer, so the shader has to derive the corners from the
// vertex index. A core context refuses to draw without a vertex array, hence the empty one. The
// bind goes around bindVao and its record.
void RenderDevice::Impl::fullscreen() {
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Draws sourceTex over the viewport with p, whose uniforms the caller has set beforehand. Blending
// is left as found, which lets blit use it for the running mean. On return dest is still bound,
// and depth testing and culling are off.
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
    // Translation must be gone before the product is inverted: then a point on the screen maps
    // back to a direction that does not change when the camera moves.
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
        // The clear depth is the far plane itself; a strict less-than test would reject a sky
        // drawn at that same depth.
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

namespace {

// The colour pass's white balance, split toning, wheels, mixer and bloom; neutral where not overridden.
void uploadGradeExtras(const Program& p, const PostProcessState& post, GLuint bloomTex) {
    // Uniforms keep their values between draws, so neutral values are written too; otherwise the
    // grade of the camera drawn before could show up in this one.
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
    // Mixer rows are percentages: the identity {100, 0, 0} is sent as {1, 0, 0}, and {50, 50, 0}
    // as {0.5, 0.5, 0}.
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

// The lookup strip of the colour grade on its own unit, or nothing when no grade applies.
void uploadLut(const Program& p, const PostProcessState& post, gl::ResourceCache& cache) {
    const bool on = post.needsLut();
    glUniform1f(p.lut, on ? std::clamp(post.colorLookup.contribution.value, 0.0f, 1.0f) : 0.0f);
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, on ? cache.bindable(post.colorLookup.texture.value.get()) : 0);
    glActiveTexture(GL_TEXTURE0);
}

// The colour pass's steps the volumes take away from neutral; the others are left out of its program.
uint32_t gradeStages(const PostProcessState& post, bool bloom, bool hdr) {
    // A step counts when its parameter is overridden and differs from neutral. A contrast
    // overridden to 0 thus adds no stage, and a value of 20 without the override flag adds none
    // either.
    auto on = [](const auto& p, const auto& neutral) { return p.overrideState && p.value != neutral; };
    uint32_t s = bloom ? gl::GradeBloom : 0u;
    if (hdr && post.needsTonemap())
        s |= post.tonemapping.mode.value == TonemappingMode::Aces ? gl::GradeTonemapAces : gl::GradeTonemapNeutral;
    if (post.needsLut()) s |= gl::GradeLut;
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
    // Wheels are compared after preparation, since an overridden wheel may still come out neutral:
    // lift 0, gain 1 and exponent 1 leave the colour as it is.
    if (w.lift.x != 0 || w.lift.y != 0 || w.lift.z != 0 || w.gain.x != 1 || w.gain.y != 1 || w.gain.z != 1)
        s |= gl::GradeLiftGain;
    if (w.gammaExponent.x != 1 || w.gammaExponent.y != 1 || w.gammaExponent.z != 1) s |= gl::GradeGamma;
    if (on(c.hueShift, 0.0f)) s |= gl::GradeHue;
    if (on(c.saturation, 0.0f)) s |= gl::GradeSaturation;
    if (post.vignette.intensity.overrideState && post.vignette.intensity.value > 0) s |= gl::GradeVignette;
    return s;
}

}  // namespace

// Draws one camera from begin hooks to end hooks. Each early return also runs the end hooks, so a
// begin hook has its partner. computeShadows is true when renderCamera draws a camera on its own;
// renderFrame prepares the shadow map once beforehand and passes false.
bool RenderDevice::Impl::render(const SceneFrame& frame, CameraData& cam, bool computeShadows) {
    // Puts cam into passCamera for the length of this call and restores the former value on every
    // way out, so a render started from inside another gives the outer camera back.
    struct PassCamera {
        const CameraData*& slot;
        const CameraData* kept;
        PassCamera(const CameraData*& s, const CameraData* c) : slot(s), kept(s) { slot = c; }
        ~PassCamera() { slot = kept; }
    } passing(passCamera, &cam);
    cam.setScreenSize(screenW, screenH);
    runHooks(cam, true);
    // The target is looked up after the begin hooks, so a hook may still change cam.targetTexture.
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
    // Tone mapping alone calls for the pass only where the picture is HDR.
    const bool tonemap = cam.renderPostProcessing && frame.quality.hdr && post.needsTonemap();
    const bool grade = cam.renderPostProcessing && (post.needsColorPass() || tonemap);
    const bool effectsOn = cam.renderPostProcessing && gl::CameraEffects::wanted(post);
    const float scale = std::clamp(frame.quality.renderScale, 0.1f, 2.0f);
    const int qualitySamples = cam.allowMsaa ? std::max(1, frame.quality.msaaSamples) : 1;
    // The higher of the target's own sample count and the quality setting wins: a 1-sample target
    // under 4x quality is drawn with 4. allowMsaa switches off the quality part only, not the
    // samples the target asks for.
    const int samples = std::max(rt ? rt->msaaSamples() : 1, qualitySamples);
    const bool depthOnly = rt && rt->format() == RenderTextureFormat::Depth;
    // The scratch target serves passes that must read the finished picture (grading, effects, edge
    // smoothing), a size other than the viewport's, multisampling, and textures without a depth
    // buffer. Depth-only targets are drawn directly in all cases.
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
        // Moves the frame's shadows out for this pass; the destructor puts them back, also on the
        // early return further down, so the next camera finds them.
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
    // A software rasteriser's anisotropic sampling can take tens of seconds a frame on a wide
    // textured ground seen low and far, so there it samples as with the filtering off.
    cache.anisotropyCap =
        frame.quality.anisotropicFiltering == AnisotropicFiltering::Disable || softwareRaster ? 1 : 16;

    if (!useScratch) {
        glBindFramebuffer(GL_FRAMEBUFFER, dest.fbo);
        // With colour writes masked only depth is written. The mask is global state and must be
        // opened again after the scene, or later clears and draws into other targets would lose
        // their colour.
        if (depthOnly) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        drawScene(frame, cam, env, pr);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        if (!depthOnly && rt) publishDepth(cam, dest.fbo, dest.width, dest.height);
        if (!depthOnly) runSceneHooks(cam);
    } else {
        // A viewport of 1280 x 720 at scale 0.75 is drawn at 960 x 540 and stretched back by the
        // final pass.
        const int sw = std::max(1, static_cast<int>(std::lround(pr.width * scale)));
        const int sh = std::max(1, static_cast<int>(std::lround(pr.height * scale)));
        // Half-float storage is used when grading an HDR frame, so values above 1 survive until
        // tone mapping, or when the target's own format is not RGBA8.
        const RenderTextureFormat f = (grade && frame.quality.hdr) || (rt && rt->format() != RenderTextureFormat::RGBA8)
                                          ? RenderTextureFormat::RGBAHalf
                                          : RenderTextureFormat::RGBA8;
        const bool hdrPicture = f == RenderTextureFormat::RGBAHalf;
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
        publishDepth(cam, g->fbo, sw, sh);
        runSceneHooks(local);
        // The colour pass blends the depth of field as it reads each pixel (bloom, a wide soft
        // glow, reads the sharp picture) and smooths edges itself: no full-size copy for either.
        const bool dof = post.depthOfField.active && post.depthOfField.mode.overrideState &&
                         post.depthOfField.mode.value != DepthOfFieldMode::Off;
        const bool wantsSmooth = cam.renderPostProcessing && cam.antialiasing != CameraAntialiasing::None;
        // Edge smoothing has two routes: inside the colour pass when there is one, or as a
        // separate pass afterwards through aaFbo. A set aaStage rules out smooth, so the picture
        // is not smoothed twice.
        const uint32_t aaStage = grade && wantsSmooth ? gl::GradeAa : 0u;
        // Asks for the program that merges depth of field while grading. Only if programs.grade
        // returns one are the effects given merge; merge.pending then tells whether the grade
        // still has to do the blend.
        const gl::Program* mergingGrade = effectsOn && dof && grade
                                              ? programs.grade(gradeStages(post, post.needsBloom(), hdrPicture) | gl::GradeDofMerge | aaStage)
                                              : nullptr;
        gl::CameraEffects::DeferredMerge merge;
        const GLuint shown = effectsOn ? effects.apply(*g, post, cam, emptyVao, mergingGrade ? &merge : nullptr) : g->color;
        const GLuint bloomTex = grade && post.needsBloom() ? look.bloom(shown, sw, sh, post.bloom, emptyVao) : 0;
        // Without a colour pass, edge smoothing reads a plain copy in the look passes' target.
        GLuint aaFbo = 0;
        const bool smooth = wantsSmooth && !aaStage &&
                            look.gradeTarget(static_cast<int>(pr.width), static_cast<int>(pr.height), aaFbo);
        const Surface gradeDest = smooth ? Surface{aaFbo, static_cast<int>(pr.width), static_cast<int>(pr.height)} : dest;
        const Rect gradeRect = smooth ? Rect{0, 0, pr.width, pr.height} : pr;
        if (grade) {
            const Program* variant =
                programs.grade(gradeStages(post, bloomTex != 0, hdrPicture) | aaStage | (merge.pending ? gl::GradeDofMerge : 0u));
            const Program& p = variant ? *variant : programs.get(PassProgram::ColorGrade);
            glUseProgram(p.id);
            if (aaStage) gl::LookPasses::edgeUniforms(p.id, sw, sh, cam.antialiasing, cam.antialiasingQuality);
            uploadGradeExtras(p, post, bloomTex);
            uploadLut(p, post, cache);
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
            glActiveTexture(GL_TEXTURE5);
            glBindTexture(GL_TEXTURE_2D, 0);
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
    // Mipmaps are rebuilt after the last pass has written the top level; done earlier, the smaller
    // levels would show the previous picture.
    if (rt && target->mipmaps && rt->descriptor().autoGenerateMips) {
        glBindTexture(GL_TEXTURE_2D, target->color);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats.camerasRendered;
    runHooks(cam, false);
    if (depthOwner == &cam) depthOwner = nullptr;
    return true;
}

// ---------------------------------------------------------------------------

RenderDevice::RenderDevice() : impl_(std::make_unique<Impl>()) {}

RenderDevice::~RenderDevice() {
    impl_->makeCurrent();
    impl_->shutdown();
}

// Returns null, with a warning, if no context can be made or init fails. The context is stored
// before init runs, because init makes the headless screen texture only when it finds one.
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
    device->impl_->softwareRaster = device->softwareRasteriser();
    return device;
}

// Works in the context already current on the calling thread and does not take ownership.
// impl_->context stays empty, so isHeadless is false and the screen is framebuffer 0.
std::unique_ptr<RenderDevice> RenderDevice::createForCurrentContext(int screenWidth, int screenHeight) {
    std::unique_ptr<RenderDevice> device(new RenderDevice());
    std::string error;
    if (!device->impl_->init(screenWidth, screenHeight, error)) {
        Log::warning("[Render] OpenGL context unusable: " + error);
        return nullptr;
    }
    device->impl_->softwareRaster = device->softwareRasteriser();
    return device;
}

std::string RenderDevice::rendererName() const {
    impl_->makeCurrent();
    const GLubyte* r = glGetString(GL_RENDERER);
    const GLubyte* v = glGetString(GL_VERSION);
    // glGetString may return null, for instance without a current context, and building a
    // std::string from null is undefined; hence the question mark.
    return std::string(r ? reinterpret_cast<const char*>(r) : "?") + " / " +
           (v ? reinterpret_cast<const char*>(v) : "?");
}

bool RenderDevice::softwareRasteriser() const {
    const std::string name = rendererName();
    // Software is recognised by name. The test is case-sensitive and runs over the version text
    // too, since rendererName joins both. render caps anisotropy at 1 on a match.
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (name.find(s) != std::string::npos) return true;
    return false;
}

std::string RenderDevice::chipName() const {
    impl_->makeCurrent();
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "?";
}

std::string RenderDevice::vendorName() const {
    impl_->makeCurrent();
    const GLubyte* v = glGetString(GL_VENDOR);
    return v ? reinterpret_cast<const char*>(v) : "?";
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

// Shared data comes first, since cameras and probes read it: palettes, shadows, light maps. Probes
// are drawn before the cameras, so materials reflect this frame's picture. The frame counter moves
// once per call and drives the ageing in collectGarbage; statistics restart here too.
void RenderDevice::renderFrame(const SceneFrame& frame) {
    impl_->makeCurrent();
    impl_->stats = RenderStats{};
    ++impl_->frameCounter;
    collectGarbage();
    std::vector<CameraData*> cams;
    for (CameraData* c : frame.cameras)
        if (c) cams.push_back(c);
    // Lower depth draws first and lies underneath. The sort is stable, so cameras of equal depth
    // keep the order of the frame's list.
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
    impl_->prepareLightMaps(frame);
    impl_->insideFrame = true;
    for (const ReflectionProbe* probe : frame.reflectionProbes)
        if (probe && probe->enabled && probe->mode == ReflectionProbeMode::Realtime &&
            probe->refreshMode == ReflectionProbeRefreshMode::EveryFrame)
            renderProbe(*probe, frame);
    for (CameraData* c : cams) impl_->render(frame, *c, false);
    impl_->insideFrame = false;
    // A photo-sized depth copy is not kept once no camera asks for one.
    if (std::none_of(cams.begin(), cams.end(), [](const CameraData* c) { return c->depthTextureWanted; }))
        impl_->depthTexture.reset();
    impl_->shadow = {};  // points into this frame's lights
    impl_->localShadows.clear();
    impl_->paletteSlots.clear();
    // Last, because completion callbacks run from here and may start new read-backs of what was
    // just drawn; by now the frame's temporary state is gone.
    pollReadbacks();
}

// Draws one camera outside renderFrame, with a shadow map fitted to that camera. It neither
// advances the frame counter nor collects garbage nor polls read-backs, so pending requests still
// need pollReadbacks or waitForReadbacks.
bool RenderDevice::renderCamera(const SceneFrame& frame, CameraData& camera) {
    impl_->makeCurrent();
    impl_->stats = RenderStats{};
    impl_->uploadPalettes(frame);
    impl_->prepareLocalShadows(frame);
    impl_->prepareLightMaps(frame);
    const bool ok = impl_->render(frame, camera, true);
    impl_->shadow = {};
    impl_->localShadows.clear();
    impl_->paletteSlots.clear();
    return ok;
}

// Draws one mesh at once into the camera's target, over what is there, without a clear. The camera
// is copied, so setting the screen size does not touch the caller's.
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

// Draws source over the whole of dest, null meaning the screen, with a pass chosen by the
// material's shader. Without a material it is a plain copy, done by framebuffer blit where
// copyTarget accepts the pair. One texture on both sides is refused, since reading and writing it
// in the same draw is undefined.
bool RenderDevice::blit(const Texture* source, RenderTexture* dest, const Material* material, int pass) {
    impl_->makeCurrent();
    if (source && source == dest) {
        Log::error("[Render] blit source and destination are the same texture");
        return false;
    }
    const std::optional<Surface> out = impl_->surfaceOf(dest);
    if (!out) return false;
    // Any kind other than Blit implies a material with a shader, so the branches below dereference
    // material without testing it.
    const ShaderProgram kind = material && material->shader() ? material->shader()->program() : ShaderProgram::Blit;
    const GLuint tex = impl_->cache.bindable(source);
    if (!material && dest && impl_->copyTarget(source, *dest, *out)) return true;
    const Rect full{0, 0, static_cast<float>(out->width), static_cast<float>(out->height)};
    if (kind == ShaderProgram::Bokeh) {
        if (!impl_->bokehBlit(source, *out, *material, pass)) return false;
    } else if (kind == ShaderProgram::BlitAverage && pass == 1) {
        const Program& p = impl_->programs.get(PassProgram::PhotoFinish);
        glUseProgram(p.id);
        glUniform2f(p.srcSize, static_cast<float>(source ? source->width() : 1),
                    static_cast<float>(source ? source->height() : 1));
        glUniform1f(glGetUniformLocation(p.id, "uTajam"), material->getFloat("_Tajam"));
        glUniform1f(glGetUniformLocation(p.id, "uJernih"), material->getFloat("_Jernih"));
        glUniform1f(glGetUniformLocation(p.id, "uGrain"), material->getFloat("_Grain"));
        glDisable(GL_BLEND);
        impl_->copyInto(tex, *out, full, p);
    } else if (kind == ShaderProgram::Raindrop) {
        const Program& p = impl_->programs.get(PassProgram::Raindrop);
        glUseProgram(p.id);
        glUniform2f(p.srcSize, static_cast<float>(source ? source->width() : 1),
                    static_cast<float>(source ? source->height() : 1));
        const std::pair<const char*, const char*> floats[] = {{"uKuat", "_Kuat"},     {"uHujan", "_Hujan"},
                                                              {"uWaktu", "_WaktuHujan"}, {"uSkala", "_Skala"},
                                                              {"uBintik", "_Bintik"},  {"uRapat", "_Rapat"}};
        for (auto [uniform, property] : floats) glUniform1f(glGetUniformLocation(p.id, uniform), material->getFloat(property));
        const Vector4 arah = material->getVector("_Arah");
        glUniform2f(glGetUniformLocation(p.id, "uArah"), arah.x, arah.y);
        glUniform1f(glGetUniformLocation(p.id, "uBagus"), material->isKeywordEnabled("NORMAL_BAGUS") ? 1.0f : 0.0f);
        glDisable(GL_BLEND);
        impl_->copyInto(tex, *out, full, p);
    } else if (kind == ShaderProgram::YuvPack) {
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
            const bool bobot = material->shader()->hasProperty("_Bobot");
            // A weight of 0.25 keeps three quarters of dest: src 1.0 over dest 0.2 gives 0.25 +
            // 0.15 = 0.4. Feeding weights 1, 1/2, 1/3 in turn gives the plain mean of the
            // pictures. _Bobot is read when the shader declares it, else _Weight.
            const float w = std::clamp(material->getFloat(bobot ? "_Bobot" : "_Weight"), 0.0f, 1.0f);
            glEnable(GL_BLEND);
            glBlendColor(0, 0, 0, w);
            // The weight sits in the blend colour's alpha, so the source's own alpha has no part
            // in the mix.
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

// Plays the commands in order on a private copy of the camera, so targets and matrices set by the
// buffer do not reach the caller. A draw that lacks its mesh or material is skipped; a failed blit
// or a missing target ends playback with false, and earlier draws stay.
bool RenderDevice::execute(const CommandBuffer& buffer, const CameraData* camera) {
    impl_->makeCurrent();
    CameraData view;
    if (camera) view = *camera;
    view.setScreenSize(impl_->screenW, impl_->screenH);
    std::optional<Surface> dest = impl_->surfaceOf(view.targetTexture.get());
    Rect viewport = view.pixelRect();
    SceneFrame empty;
    // Posed copies of the skinned renderers drawn here: a buffer's draw has no bone palette, so
    // the device's own skinning would leave them in their bind pose (a figure standing upright).
    std::map<const MeshRendererData*, std::unique_ptr<Mesh>> posed;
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
                if (const SkinnedMeshRendererData* sk = dr->renderer->asSkinned(); sk && sk->skinsOnGpu()) {
                    // When one renderer is drawn several times, say once per submesh, the map lets
                    // those draws share one baked mesh, which lives until the buffer has been
                    // played. If baking fails the entry stays null and the unposed mesh is drawn.
                    std::unique_ptr<Mesh>& copy = posed[sk];
                    if (!copy) {
                        copy = std::make_unique<Mesh>("Posed");
                        if (!sk->bakeMesh(*copy)) copy.reset();
                    }
                    if (copy) it.mesh = copy.get();
                }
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
            // Catches commands that filled in no mesh as well as submesh indices out of range.
            if (!it.mesh || it.subMesh < 0 || it.subMesh >= it.mesh->subMeshCount()) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, dest->fbo);
            glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                       static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
            glEnable(GL_DEPTH_TEST);
            const auto* dr = std::get_if<CommandBuffer::DrawRenderer>(&command);
            // A bokeh material draws here only in pass 4, through drawViewDepth; for other passes,
            // and for plain mesh commands, the draw is skipped. dr is null when the command is not
            // a renderer draw.
            if (it.material->shader()->program() == ShaderProgram::Bokeh) {
                if (dr && dr->pass == 4) impl_->drawViewDepth(it, view);
                continue;
            }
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
    // Unit 0 was rebound past bindTexture, so its remembered name is voided; otherwise a later
    // bindTexture of that name would be skipped and the draw would sample nothing.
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

// Waits for the GPU and copies, unlike requestReadback. Rows come bottom first. Depth is returned
// in the red channel with alpha 255.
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
            // Depth 0.5 becomes 127.5 and rounds to 128; 1.0 becomes 255. Clamping comes first
            // because a float outside 0 to 1 would not fit the byte.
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

// Takes a pooled buffer or makes one. Only an equal size matches, so a per-frame read-back of one
// size settles on the same few buffers, while a new size starts with an allocation.
GLuint RenderDevice::Impl::takePbo(size_t bytes) {
    for (size_t i = 0; i < freePbos.size(); ++i)
        if (freePbos[i].bytes == bytes) {
            const GLuint pbo = freePbos[i].pbo;
            freePbos.erase(freePbos.begin() + static_cast<std::ptrdiff_t>(i));
            return pbo;
        }
    GLuint pbo = 0;
    glGenBuffers(1, &pbo);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, pbo);
    glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    return pbo;
}

// Pools an unmapped buffer with the current frame as its last use; collectGarbage deletes it once
// ScratchKeepFrames have passed without a taker. New entries go to the back, so the front is the
// oldest.
void RenderDevice::Impl::givePbo(GLuint pbo, size_t bytes) {
    if (!pbo) return;
    if (freePbos.size() >= FreePboKeep) {
        // The oldest goes: a size no longer read back should not hold memory.
        glDeleteBuffers(1, &freePbos.front().pbo);
        freePbos.erase(freePbos.begin());
    }
    freePbos.push_back({pbo, bytes, frameCounter});
}

std::shared_ptr<ReadbackRequest> RenderDevice::requestReadback(const RenderTexture* source, ReadbackFormat format) {
    return requestReadback(source, format, nullptr);
}

// Starts a copy on the GPU and returns the request at once; pollReadbacks completes it later. The
// queue holds a shared reference, so the request lives until then even if the caller drops it.
// Null comes back only for a request still in flight.
std::shared_ptr<ReadbackRequest> RenderDevice::requestReadback(const RenderTexture* source, ReadbackFormat format,
                                                               std::shared_ptr<ReadbackRequest> reuse) {
    impl_->makeCurrent();
    for (const PendingReadback& p : impl_->readbacks)
        if (reuse && p.request == reuse) {
            Log::warning("[Render] read-back request reused while still in flight");
            return nullptr;
        }
    const std::optional<ReadSource> src = impl_->readSource(source);
    const int w = src ? src->width : 0, h = src ? src->height : 0;
    std::shared_ptr<ReadbackRequest> request = std::move(reuse);
    // Its next read-back: what it kept of the last one is given back.
    if (request) releaseReadback(*request);
    // rearm clears done_, without which finish would return at once and the callback would not run
    // again.
    if (request)
        request->rearm(w, h, format);
    else
        request = std::make_shared<ReadbackRequest>(w, h, format);
    if (!src) {
        request->finish(true);
        return request;
    }
    PendingReadback p;
    p.request = request;
    p.depth = src->depth;
    const size_t n = static_cast<size_t>(src->width) * static_cast<size_t>(src->height);
    // A 1920 x 1080 picture takes 8,294,400 bytes as RGBA8 and 33,177,600 as float. Depth is read
    // as one float a pixel and fits in the larger size.
    p.bytes = format == ReadbackFormat::RGBA8 && !src->depth ? n * 4 : n * 16;
    p.pbo = impl_->takePbo(p.bytes);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, p.pbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src->fbo);
    // With a pack buffer bound the last argument is an offset into it, so nullptr means its start,
    // and the call need not wait for the pixels.
    if (src->depth)
        glReadPixels(0, 0, src->width, src->height, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    else if (format == ReadbackFormat::RGBA8)
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
        glReadPixels(0, 0, src->width, src->height, GL_RGBA, GL_FLOAT, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // The fence comes after the read commands, so its signal means that the pixels are in the
    // buffer. The flush sends it to the GPU; pollReadbacks asks without a flush flag and might
    // otherwise never see it signalled.
    p.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    impl_->readbacks.push_back(p);
    return request;
}

// Completes in place from the mapped buffer; the buffer object goes back to the pool.
void RenderDevice::Impl::finishReadback(PendingReadback& p) {
    ReadbackRequest& r = *p.request;
    // The size is read before any callback runs, since a callback may rearm this request with
    // another size.
    const size_t n = static_cast<size_t>(r.width()) * static_cast<size_t>(r.height());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, p.pbo);
    const void* data = glMapBuffer(GL_PIXEL_PACK_BUFFER, GL_READ_ONLY);
    glDeleteSync(p.fence);
    p.fence = nullptr;
    if (!data) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        givePbo(p.pbo, p.bytes);
        r.finish(true);
        return;
    }
    if (p.depth) {
        std::vector<Color32> p32;
        std::vector<Color> pf;
        const float* d = static_cast<const float*>(data);
        for (size_t i = 0; i < n; ++i) {
            if (r.format() == ReadbackFormat::RGBA8) {
                const uint8_t v = static_cast<uint8_t>(std::lround(std::clamp(d[i], 0.0f, 1.0f) * 255.0f));
                p32.push_back(Color32{v, 0, 0, 255});
            } else {
                pf.push_back(Color{d[i], 0, 0, 1});
            }
        }
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        givePbo(p.pbo, p.bytes);
        if (r.format() == ReadbackFormat::RGBA8)
            r.fill32(p32.data(), p32.size());
        else
            r.fillFloat(pf.data(), pf.size());
        r.finish(false);
        return;
    }
    // Only RGBA8 can be lent, as finishLent hands out Color32 pixels. A lendOnly request for
    // floats falls through to the copy below.
    if (r.lendOnly() && r.format() == ReadbackFormat::RGBA8) {
        // No copy: the callback reads the mapping. It may start a read-back, which binds its own buffer.
        r.finishLent(static_cast<const Color32*>(data), n);
        if (r.keepsLent()) {
            // Mapped until released; no call here uses the buffer meanwhile.
            keptPbos.push_back({p.request, p.pbo, p.bytes});
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            return;
        }
        // Bound again because a read-back started in the callback leaves no pack buffer bound, and
        // glUnmapBuffer acts on the bound one.
        glBindBuffer(GL_PIXEL_PACK_BUFFER, p.pbo);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        givePbo(p.pbo, p.bytes);
        return;
    }
    // The callback runs after the unmap, so it may start the next read-back itself.
    if (r.format() == ReadbackFormat::RGBA8)
        r.fill32(static_cast<const Color32*>(data), n);
    else
        r.fillFloat(static_cast<const Color*>(data), n);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    givePbo(p.pbo, p.bytes);
    // Done last: by now the buffer is unmapped and pooled, so a callback asking for the same size
    // can get it straight back.
    r.finish(false);
}

void RenderDevice::pollReadbacks() {
    impl_->makeCurrent();
    // In request order: a later read-back never completes before an earlier one.
    while (!impl_->readbacks.empty()) {
        PendingReadback& p = impl_->readbacks.front();
        // A timeout of 0 only asks. A fence that has not signalled gives GL_TIMEOUT_EXPIRED and
        // stops the loop; other results, a failed wait among them, go on to the mapping, where a
        // failure completes the request with an error.
        const GLenum state = glClientWaitSync(p.fence, 0, 0);
        if (state == GL_TIMEOUT_EXPIRED) break;
        // Copied out and removed before completion, because the callback may call requestReadback,
        // which appends to the same vector and could leave p dangling.
        PendingReadback done = p;
        impl_->readbacks.erase(impl_->readbacks.begin());
        impl_->finishReadback(done);
    }
}

// Blocks until the queue is empty, including read-backs that callbacks add on the way.
void RenderDevice::waitForReadbacks() {
    impl_->makeCurrent();
    while (!impl_->readbacks.empty()) {
        PendingReadback done = impl_->readbacks.front();
        impl_->readbacks.erase(impl_->readbacks.begin());
        // Waits up to 5,000,000,000 nanoseconds, five seconds, per read-back. The result is not
        // looked at: after a timeout the mapping itself waits for the GPU.
        glClientWaitSync(done.fence, GL_SYNC_FLUSH_COMMANDS_BIT, 5'000'000'000ull);
        impl_->finishReadback(done);
    }
}

int RenderDevice::pendingReadbacks() const { return static_cast<int>(impl_->readbacks.size()); }

// Ends a loan: takes the entry off the list, unmaps its buffer, clears the request's pointer if
// the request still exists and pools the buffer. Entries after i shift down by one, so callers
// walking the list go backwards or stop.
void RenderDevice::Impl::releaseKept(size_t i) {
    const KeptPbo k = keptPbos[i];
    keptPbos.erase(keptPbos.begin() + static_cast<std::ptrdiff_t>(i));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, k.pbo);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (auto r = k.request.lock()) r->dropLent();
    givePbo(k.pbo, k.bytes);
}

// Invalidates what data32 returned, so whoever reads the pixels, on whatever thread, must be done
// first. A request that keeps nothing is left as it is.
void RenderDevice::releaseReadback(ReadbackRequest& request) {
    if (!request.keepsLent()) return;
    impl_->makeCurrent();
    for (size_t i = 0; i < impl_->keptPbos.size(); ++i)
        if (impl_->keptPbos[i].request.lock().get() == &request) {
            impl_->releaseKept(i);
            return;
        }
    // Reached when a callback keeps its pixels and reuses the request at once: the buffer is not
    // on the list yet. Clearing the flag makes finishReadback unmap the buffer when the callback
    // returns.
    request.dropLent();
}

int RenderDevice::keptReadbacks() const { return static_cast<int>(impl_->keptPbos.size()); }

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
        // With h = 3, output row 0 takes read row 2, row 1 takes row 1 and row 2 takes row 0.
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

// Renders the six faces in turn into one scratch texture and copies each into its layer. The
// returned id is recorded in probeRenders whether the render worked, failed or was switched off,
// so isProbeFinished turns true for it in each case.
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
    // The life token lets collectGarbage see that the probe is gone and delete its texture.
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
        // Six square views of 90 degrees meet at their edges and together cover all directions
        // without gap or overlap.
        cam.fieldOfView = 90;
        cam.nearClipPlane = probe.nearClipPlane;
        cam.farClipPlane = probe.farClipPlane;
        cam.cullingMask = probe.cullingMask;
        cam.clearFlags = probe.clearFlags;
        cam.backgroundColor = probe.backgroundColor;
        cam.targetTexture = face;
        inner.cameras = {&cam};
        // render comes first in the expression, so later faces are still drawn after one has
        // failed.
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
    // A failed render does not take back an earlier good one: findProbe goes on using the cube
    // once a render has succeeded.
    entry.rendered = entry.rendered || ok;
    impl_->probeRenders[id] = ok;
    if (!ok) Log::warning("[Render] reflection probe render " + std::to_string(id) + " failed");
    return id;
}

bool RenderDevice::isProbeFinished(int renderId) const {
    // Presence of the id is what counts, not the stored result; an id not yet handed out gives
    // false.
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

// A kept buffer whose request is gone passes through releaseKept into freePbos with the current
// frame as its stamp, so the sweep after it does not delete it yet. The walk over keptPbos runs
// backwards because releaseKept erases the entry at its index.
void RenderDevice::collectGarbage() {
    impl_->makeCurrent();
    for (auto it = impl_->scratch.begin(); it != impl_->scratch.end();) {
        // If ScratchKeepFrames were 10, an entry last used in frame 100 would go in frame 111, the
        // first where 110 is less than the counter.
        if (it->second.lastUse + Impl::ScratchKeepFrames < impl_->frameCounter)
            it = impl_->scratch.erase(it);
        else
            ++it;
    }
    // A request gone without releasing what it kept can no longer be read through.
    for (size_t i = impl_->keptPbos.size(); i-- > 0;)
        if (impl_->keptPbos[i].request.expired()) impl_->releaseKept(i);
    auto& pbos = impl_->freePbos;
    for (auto it = pbos.begin(); it != pbos.end();) {
        if (it->lastUse + Impl::ScratchKeepFrames < impl_->frameCounter) {
            glDeleteBuffers(1, &it->pbo);
            it = pbos.erase(it);
        } else {
            ++it;
        }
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
void RenderDevice::setLightPieces(bool on) { impl_->lightPieces = on; }
void RenderDevice::setGlossFolding(bool on) { impl_->glossFolding = on; }

}  // namespace zup
