/*
 * Draws depth of field, then camera motion blur, then colour fringes over the scene's colour, as
 * full-screen passes whose GLSL is held here. apply() drives it: it sizes the targets, copies the
 * scene's depth into a texture and chains the wanted passes, two full-size textures taking turns
 * as source and destination while a half-size third takes the blur. Programs are built on first
 * use, and one that fails drops its effect while the others go on. The last depth-of-field blend
 * can be left to the caller through DeferredMerge. The camera matrix stored by one call feeds the
 * motion blur of a later one.
 */
#include "platform/render/gl/CameraEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/gl/Programs.h"
#include "platform/render/gl/ResourceCache.h"

namespace zup::gl {
namespace {

// Colour fringes growing toward the edges: red pushed out, blue pulled in.
const char* chromaticSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform float uIntensity;
out vec4 outColor;
void main() {
    vec2 d = vUv - 0.5;
    vec2 o = d * uIntensity * 0.03;
    vec4 c = texture(uMainTex, vUv);
    c.r = texture(uMainTex, vUv + o).r;
    c.b = texture(uMainTex, vUv - o).b;
    outColor = c;
}
)";

// Camera motion: each pixel's world point seen by last frame's camera gives its movement.
const char* motionSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uDepth;
uniform mat4 uInvViewProj;
uniform mat4 uPrevViewProj;
uniform float uIntensity;
out vec4 outColor;
void main() {
    float z = texture(uDepth, vUv).r * 2.0 - 1.0;
    vec4 w = uInvViewProj * vec4(vUv * 2.0 - 1.0, z, 1.0);
    w /= w.w;
    vec4 p = uPrevViewProj * w;
    vec2 prev = (p.xy / max(p.w, 1e-5)) * 0.5 + 0.5;
    vec2 v = (vUv - prev) * uIntensity;
    float len = length(v);
    // Under half a pixel of movement the taps would land on one texel: a still pixel pays
    // one. The taps sit in a loop as long as the pixel needs: the software rasteriser runs
    // both sides of an if for a whole block of pixels, but leaves a loop once all are done.
    vec2 size = vec2(textureSize(uMainTex, 0));
    int taps = len * max(size.x, size.y) < 0.5 ? 0 : 8;
    if (len > 0.06) v *= 0.06 / len;
    vec4 acc = vec4(0.0);
    for (int i = 0; i < taps; ++i) acc += textureLod(uMainTex, vUv - v * (float(i) / 7.0 - 0.5), 0.0);
    outColor = taps > 0 ? acc / 8.0 : textureLod(uMainTex, vUv, 0.0);
}
)";

// Undoes the perspective projection to get view distance from a depth sample. A stored 0 gives the
// near plane and 1 the far plane; with near 1 and far 100, a stored 0.5 is only 200 / 101, about
// 1.98. It has no #version line because it is pasted into the middle of other shaders.
const char* linearDepth = R"(
uniform sampler2D uDepth;
uniform vec2 uNearFar;
float metres(vec2 uv) {
    float z = texture(uDepth, uv).r * 2.0 - 1.0;
    float n = uNearFar.x, f = uNearFar.y;
    return 2.0 * n * f / (f + n - z * (f - n));
}
)";

// Gaussian: sharp before start, fully blurred beyond end, up to the radius. Drawn into the
// half-size target with full-size texel steps: the same blur for a quarter of the pixels.
const char* gaussianSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uTexel;
out vec4 outColor;
%DEPTH%
%COC%
void main() {
    float coc = gaussianCoc(metres(vUv));
    vec4 acc = textureLod(uMainTex, vUv, 0.0);
    float wsum = 1.0;
    // A golden-angle disc of 16 taps, weighted as a Gaussian of its radius; sharp pixels
    // take none (a loop, so blocks of them skip it: see the motion blur).
    int taps = coc > 0.5 ? 16 : 1;
    for (int i = 1; i < taps; ++i) {
        float k = sqrt(float(i) / 15.0);
        float ang = float(i) * 2.39996;
        float w = exp(-k * k * 2.0);
        acc += textureLod(uMainTex, vUv + vec2(cos(ang), sin(ang)) * k * coc * uTexel, 0.0) * w;
        wsum += w;
    }
    outColor = acc / wsum;
}
)";

// The thin-lens circle of confusion of the focus distance, aperture and focal length, in
// full-size pixels.
const char* cocSource = R"(
uniform vec3 uLens;   // focus distance (m), f-number, focal length (mm)
uniform float uPixelsPerMm;
float coc(float d) {
    float f = uLens.z * 0.001;
    float s = max(uLens.x, f + 1e-3);
    float a = f / max(uLens.y, 0.1);
    float c = abs(a * f * (s - d) / (max(d, 1e-3) * (s - f)));
    return min(c * 1000.0 * uPixelsPerMm, 12.0);
}
// How much of the half-size blur shows over the sharp picture: eased in over the first pixel
// and a half of blur so the change does not show.
float bokehBlend(float coc) { return clamp((coc - 0.5) / 1.5, 0.0, 1.0); }
// The Gaussian mode's blur radius in full-size pixels: none before start, all of it beyond end.
uniform vec3 uRange;  // start, end, radius in pixels (radius 0: the lens above decides)
float gaussianCoc(float d) { return smoothstep(uRange.x, max(uRange.y, uRange.x + 1e-3), d) * uRange.z; }
// The blur radius of whichever mode runs.
float dofRadius(float d) { return uRange.z > 0.0 ? gaussianCoc(d) : coc(d); }
)";

// Bokeh: a 24-tap disc of the picture's circle of confusion, drawn into a half-size target
// (the blur hides the lost resolution; a quarter of the taps).
const char* bokehSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec2 uTexel;
out vec4 outColor;
%DEPTH%
%COC%
void main() {
    float r = coc(metres(vUv));
    vec4 acc = textureLod(uMainTex, vUv, 0.0);
    float n = 1.0;
    // Pixels in focus take no taps (a loop, so blocks of them skip it: see the motion blur).
    int taps = r > 0.5 ? 24 : 1;
    for (int i = 1; i < taps; ++i) {
        float k = float(i) / 23.0;
        float ang = float(i) * 2.39996;
        vec2 o = vec2(cos(ang), sin(ang)) * sqrt(k) * r * uTexel;
        acc += textureLod(uMainTex, vUv + o, 0.0);
        n += 1.0;
    }
    outColor = acc / n;
}
)";

// Either mode at full size: sharp where in focus, the half-size blur where not.
const char* blurMergeSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uBlur;
out vec4 outColor;
%DEPTH%
%COC%
void main() {
    float r = dofRadius(metres(vUv));
    vec4 sharp = texture(uMainTex, vUv);
    outColor = r > 0.5 ? mix(sharp, texture(uBlur, vUv), bokehBlend(r)) : sharp;
}
)";

// Pastes the shared GLSL in place of the markers. The lengths 7 and 5 are those of the marker
// texts and must change with them. Just the first occurrence of each is replaced, and a source
// without markers, such as the chromatic one, comes back unchanged.
std::string withDepth(const char* source) {
    std::string s = source;
    const auto at = s.find("%DEPTH%");
    if (at != std::string::npos) s.replace(at, 7, linearDepth);
    if (const auto c = s.find("%COC%"); c != std::string::npos) s.replace(c, 5, cocSource);
    return s;
}

// The program must already be in use, since glUniform* writes to the current program and the
// argument here serves the name lookup alone. GL_FALSE means the matrix is passed as column-major.
void uploadMatrix(GLuint program, const char* name, const Matrix4x4& m) {
    const GLint loc = glGetUniformLocation(program, name);
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

// Gives -1 for a name the linked program does not use, and GL silently ignores a write to location
// -1. That lets ensure() and DeferredMerge::uniforms() set one common list of uniforms on programs
// that use different parts of it.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

bool hasDepthOfField(const PostProcessState& post) {
    const DepthOfField& d = post.depthOfField;
    return d.active && d.mode.overrideState && d.mode.value != DepthOfFieldMode::Off;
}

}  // namespace

// The same text the merge shader is built from, so a colour pass that calls dofRadius(),
// bokehBlend() and metres() from it blends exactly as blurMergeSource would. The caller's shader
// must not declare uDepth, uNearFar, uLens, uPixelsPerMm or uRange again.
std::string CameraEffects::depthOfFieldGlsl() { return std::string(linearDepth) + cocSource; }

void CameraEffects::DeferredMerge::uniforms(GLuint program) const {
    glUniform2f(uniform(program, "uNearFar"), nearFar[0], nearFar[1]);
    glUniform3f(uniform(program, "uLens"), lens[0], lens[1], lens[2]);
    // Turns blur on the sensor into pixels. At 1080 lines the scale is 45 per millimetre: a 50 mm
    // lens at f/5.6 focused at 2 m blurs a point at 4 m by about 0.114 mm, so 5.2 pixels, under
    // the shader's cap of 12.
    glUniform1f(uniform(program, "uPixelsPerMm"), pixelsPerMm);
    glUniform3f(uniform(program, "uRange"), range[0], range[1], range[2]);
}

// The program must be in use. The sampler uniforms are not set here: the caller points its blur
// sampler at BlurUnit and uDepth at DepthUnit. That depth unit differs from the unit 1 that
// ensure() gives the passes of this class.
void CameraEffects::DeferredMerge::bind(GLuint program) const {
    uniforms(program);
    glActiveTexture(GL_TEXTURE0 + BlurUnit);
    glBindTexture(GL_TEXTURE_2D, blur);
    glActiveTexture(GL_TEXTURE0 + DepthUnit);
    glBindTexture(GL_TEXTURE_2D, depth);
    glActiveTexture(GL_TEXTURE0);
}

// Releases the units after the colour pass, so the blur texture is not still bound for reading
// when a later apply() draws into it.
void CameraEffects::DeferredMerge::unbind() const {
    for (const int unit : {BlurUnit, DepthUnit}) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

// The 0.001 thresholds are repeated in apply() and have to stay equal to these. A true result does
// not promise a pass: without scene depth, for one, neither depth of field nor motion blur runs.
bool CameraEffects::wanted(const PostProcessState& post) {
    const bool ca = post.chromaticAberration.active && post.chromaticAberration.intensity.overrideState &&
                    post.chromaticAberration.intensity.value > 0.001f;
    const bool mb = post.motionBlur.active && post.motionBlur.intensity.overrideState && post.motionBlur.intensity.value > 0.001f;
    return ca || mb || hasDepthOfField(post);
}

// Builds a pass's program once. A failure is remembered through tried, so a broken shader logs one
// warning rather than one per frame, until shutdown() resets the pass. On a fresh build the new
// program is left in use, so callers select their own program afterwards.
bool CameraEffects::ensure(Pass& p, const char* fragment) {
    if (p.tried) return p.program != 0;
    p.tried = true;
    std::string error;
    GLuint prog = linkScreenPass(withDepth(fragment), error);
    if (!prog) {
        Log::warning("[Render] camera effect shader: " + error);
        return false;
    }
    glUseProgram(prog);
    // Sampler units are part of the program's state, so setting them once is enough. They must
    // match the binding code: draw() puts the source on 0 and depth on 1, and apply() puts the
    // blur on 2.
    glUniform1i(uniform(prog, "uMainTex"), 0);
    glUniform1i(uniform(prog, "uDepth"), 1);
    glUniform1i(uniform(prog, "uBlur"), 2);
    p.program = prog;
    return true;
}

bool CameraEffects::ensureTargets(int w, int h) {
    // The targets are kept while the size stays the same; another size frees and rebuilds them,
    // which also invalidates texture names handed out earlier.
    if (w == w_ && h == h_ && fbo_[0]) return true;
    release();
    w_ = w;
    h_ = h;
    // Rounds up so an odd size still covers the last column or row: 1921 becomes 961, and 1 stays
    // 1.
    halfW_ = std::max(1, (w + 1) / 2);
    halfH_ = std::max(1, (h + 1) / 2);
    glGenFramebuffers(3, fbo_);
    glGenTextures(3, tex_);
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_2D, tex_[i]);
        // Half floats keep colour values above 1, which matter because these passes run before the
        // colour grade.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, i == kHalf ? halfW_ : w, i == kHalf ? halfH_ : h, 0, GL_RGBA,
                     GL_HALF_FLOAT, nullptr);
        // Linear filtering smooths the half-size blur when the merge enlarges it, and clamping to
        // the edge keeps taps that fall outside the picture from wrapping to the opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_[i], 0);
    }
    // The scene's depth is copied here so the passes can read it.
    glGenFramebuffers(1, &depthFbo_);
    glGenTextures(1, &depthTex_);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    // A depth blit requires both sides to have the same depth-stencil format, so this one must
    // match the scene's depth buffer. Changing either alone makes the copy in apply() fail with a
    // GL error.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, depthFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return ok;
}

// Runs one screen pass into the given target. The caller must already have the program in use and
// its uniforms set; only the framebuffer, viewport, units 0 and 1 and the vertex array are handled
// here. The source must not be the texture of the target itself, as reading and writing one
// texture in a draw is undefined.
GLuint CameraEffects::draw(Pass& p, GLuint source, int into) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[into]);
    if (into == kHalf) glViewport(0, 0, halfW_, halfH_);
    else glViewport(0, 0, w_, h_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    (void)p;
    return tex_[into];
}

GLuint CameraEffects::apply(const GpuTarget& scene, const PostProcessState& post, const CameraData& cam, GLuint emptyVao,
                            DeferredMerge* merge) {
    // Cleared before the early returns, so a merge left from an earlier frame is not blended again
    // when nothing runs now.
    if (merge) merge->pending = false;
    if (!wanted(post) || !scene.fbo || scene.width < 1 || scene.height < 1) return scene.color;
    if (!ensureTargets(scene.width, scene.height)) return scene.color;
    vao_ = emptyVao;
    const bool depth = scene.hasDepth;
    if (depth) {
        // Multisampled scenes keep their depth in the multisampled buffer only.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.msaaFbo ? scene.msaaFbo : scene.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFbo_);
        // Source and destination rectangles are equal because resolving a multisampled buffer
        // cannot scale, and GL accepts only GL_NEAREST for depth and stencil.
        glBlitFramebuffer(0, 0, w_, h_, 0, 0, w_, h_, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
    }
    // Depth test, blending and culling stay off when the call returns; only depth writes are
    // switched back on at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // current is the texture holding the picture so far and next the full-size target to write,
    // flipped after each full-size pass. With three effects: blur into 2, merge into 0, motion
    // reads 0 and writes 1, fringes read 1 and write 0.
    GLuint current = scene.color;
    int next = 0;
    const Matrix4x4 viewProj = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Vector2 texel{1.0f / static_cast<float>(w_), 1.0f / static_cast<float>(h_)};

    const MotionBlur& mb = post.motionBlur;
    // A camera is known by its address. On its first call there is no earlier matrix, so motion
    // blur is skipped and starts with a later call.
    auto last = lastViewProj_.find(&cam);
    const bool motion = depth && mb.active && mb.intensity.overrideState && mb.intensity.value > 0.001f &&
                        last != lastViewProj_.end() && ensure(motion_, motionSource);
    const ChromaticAberration& ca = post.chromaticAberration;
    const bool fringes = ca.active && ca.intensity.overrideState && ca.intensity.value > 0.001f && ensure(chromatic_, chromaticSource);

    const DepthOfField& dof = post.depthOfField;
    if (depth && hasDepthOfField(post)) {
        const bool bokeh = dof.mode.value == DepthOfFieldMode::Bokeh;
        Pass& blurPass = bokeh ? bokeh_ : gaussian_;
        // Both programs are needed: if either fails to build, the picture stays sharp and the
        // remaining effects still run.
        if (ensure(blurPass, bokeh ? bokehSource : gaussianSource) && ensure(blurMerge_, blurMergeSource)) {
            // The lens's pixels per millimetre: a 24 mm tall sensor filling the picture's height.
            DeferredMerge m{true, 0, depthTex_, {cam.nearClipPlane, cam.farClipPlane},
                            {dof.focusDistance.value, dof.aperture.value, dof.focalLength.value},
                            static_cast<float>(h_) / 24.0f, {0, 0, 0}};
            // A radius above zero is also what tells dofRadius() to use the Gaussian range; for
            // the bokeh it stays 0, so the lens formula decides. The clamp keeps it positive. The
            // setting is a percentage of the height: 1 at 1080 lines gives 10.8 pixels, and 3 is
            // held to 1.5, or 16.2.
            if (!bokeh) {
                m.range[0] = dof.gaussianStart.value;
                m.range[1] = dof.gaussianEnd.value;
                m.range[2] = std::clamp(dof.gaussianMaxRadius.value, 0.5f, 1.5f) * static_cast<float>(h_) / 100.0f;
            }
            for (Pass* p : {&blurPass, &blurMerge_}) {
                glUseProgram(p->program);
                glUniform2f(uniform(p->program, "uTexel"), texel.x, texel.y);
                m.uniforms(p->program);
            }
            // The loop above ends with the merge program in use, so the blur program has to be
            // selected again before drawing.
            glUseProgram(blurPass.program);
            m.blur = draw(blurPass, current, kHalf);
            // Motion blur and fringes sample neighbouring pixels of the blended picture, so when
            // either follows, the blend must be drawn into a texture first. Otherwise current
            // stays the sharp scene and the caller blends.
            if (merge && !motion && !fringes) {
                // Nothing reads the blended picture before the colour pass: it blends as it reads.
                *merge = m;
            } else {
                glUseProgram(blurMerge_.program);
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, m.blur);
                current = draw(blurMerge_, current, next);
                glActiveTexture(GL_TEXTURE2);
                glBindTexture(GL_TEXTURE_2D, 0);
                glActiveTexture(GL_TEXTURE0);
                next ^= 1;
            }
        }
    }
    if (motion) {
        glUseProgram(motion_.program);
        uploadMatrix(motion_.program, "uInvViewProj", viewProj.inverse());
        // last points into lastViewProj_, so this read must come before the map is cleared or this
        // camera's entry overwritten below. With a camera that has not moved, the two matrices
        // cancel out and the shader takes a single tap.
        uploadMatrix(motion_.program, "uPrevViewProj", last->second);
        glUniform1f(uniform(motion_.program, "uIntensity"), std::clamp(mb.intensity.value, 0.0f, 1.0f));
        current = draw(motion_, current, next);
        next ^= 1;
    }
    // Entries of cameras that are gone are not removed one by one, so the map is emptied once it
    // holds more than 64. The cost is that other cameras miss motion blur on their next call.
    if (lastViewProj_.size() > 64) lastViewProj_.clear();
    // Stored even when motion blur is off, so it has a matrix to compare with if it is turned on
    // while another effect is running.
    lastViewProj_[&cam] = viewProj;
    if (fringes) {
        glUseProgram(chromatic_.program);
        // At full intensity the red and blue samples shift by 0.015 of the picture at the edge,
        // about 29 pixels across a width of 1920.
        glUniform1f(uniform(chromatic_.program, "uIntensity"), std::clamp(ca.intensity.value, 0.0f, 1.0f));
        current = draw(chromatic_, current, next);
        next ^= 1;
    }
    // Needed because glClear on a depth buffer obeys the depth mask; left off, the next depth
    // clear would do nothing.
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The texture remains owned by this object or by the scene target. A result from here is
    // overwritten by a later apply() and deleted by release(), so it should be used before either.
    return current;
}

// Resetting the passes also clears tried, so the programs can be built again later, for example in
// a new context.
void CameraEffects::shutdown() {
    release();
    for (Pass* p : {&chromatic_, &motion_, &gaussian_, &bokeh_, &blurMerge_}) {
        if (p->program) glDeleteProgram(p->program);
        *p = Pass{};
    }
    lastViewProj_.clear();
}

// Safe to repeat, since the names are zeroed after deletion, and the zeroed size makes the next
// ensureTargets() rebuild. Programs and camera matrices are kept, so a resize does not interrupt
// motion blur. The vertex array belongs to the caller and is not deleted.
void CameraEffects::release() {
    if (fbo_[0]) glDeleteFramebuffers(3, fbo_);
    if (tex_[0]) glDeleteTextures(3, tex_);
    if (depthFbo_) glDeleteFramebuffers(1, &depthFbo_);
    if (depthTex_) glDeleteTextures(1, &depthTex_);
    fbo_[0] = fbo_[1] = fbo_[2] = tex_[0] = tex_[1] = tex_[2] = depthFbo_ = depthTex_ = 0;
    w_ = h_ = halfW_ = halfH_ = 0;
}

}  // namespace zup::gl
