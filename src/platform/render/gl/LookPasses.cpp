/*
 * Runs fullscreen GL passes that make a bloom texture from a scene texture and smooth the edges of
 * a graded picture. The bloom pass filters the source into a chain of shrinking float targets,
 * then blends back up the chain and returns the finest result. For smoothing, gradeTarget must
 * come first: it hands out a framebuffer to draw the graded picture into, and antialias then
 * filters that picture into the destination. Programs are linked on first use and kept with the
 * targets as members, so calls need the GL context that owns them to be current. Nothing here has
 * a destructor that frees them, which leaves release and shutdown to do it.
 */
#include "platform/render/gl/LookPasses.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/CameraData.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/gl/Programs.h"

namespace zup::gl {
namespace {

// Mode 0 keeps what lies above the threshold (soft knee, clamped), 1 blurs down
// a level, 2 blends the blurred lower level back over this one by the scatter.
const char* bloomSource = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uLowTex;
uniform vec2 uTexel;
uniform int uMode;
uniform float uThreshold;
uniform float uClamp;
uniform float uScatter;
out vec4 outColor;
vec3 box(sampler2D t, vec2 uv, vec2 texel) {
    vec3 a = texture(t, uv + texel * vec2(-1.0, -1.0)).rgb;
    vec3 b = texture(t, uv + texel * vec2(1.0, -1.0)).rgb;
    vec3 c = texture(t, uv + texel * vec2(-1.0, 1.0)).rgb;
    vec3 d = texture(t, uv + texel * vec2(1.0, 1.0)).rgb;
    return (a + b + c + d) * 0.25;
}
void main() {
    if (uMode == 0) {
        vec3 c = min(box(uMainTex, vUv, uTexel), vec3(uClamp));
        float bright = max(c.r, max(c.g, c.b));
        float knee = uThreshold * 0.5;
        float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
        soft = soft * soft / (4.0 * knee + 1e-4);
        float contribution = max(soft, bright - uThreshold) / max(bright, 1e-4);
        outColor = vec4(c * contribution, 1.0);
    } else if (uMode == 1) {
        outColor = vec4(box(uMainTex, vUv, uTexel), 1.0);
    } else {
        vec3 high = texture(uMainTex, vUv).rgb;
        vec3 low = box(uLowTex, vUv, uTexel * 0.5);
        outColor = vec4(mix(high, low, uScatter), 1.0);
    }
}
)";

// Luma edge filter: finds the edge's direction, walks along it up to uAaSteps
// texels each way and blends across it by where the pixel sits on the edge.
// Reads uMainTex, which the including program declares.
const char* edgeSmoothing = R"(
uniform vec2 uAaTexel;
uniform int uAaSteps;
float aaLuma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float aaLumaAt(vec2 uv) { return aaLuma(texture(uMainTex, uv).rgb); }
// The neighbours sit on texel centres: read unfiltered, a fraction of a filtered read's
// cost on a software rasteriser.
float aaLumaNear(ivec2 p, ivec2 size) { return aaLuma(texelFetch(uMainTex, clamp(p, ivec2(0), size - 1), 0).rgb); }
vec4 smoothEdges(vec2 vUv) {
    vec4 centre = texture(uMainTex, vUv);
    ivec2 size = textureSize(uMainTex, 0);
    ivec2 at = ivec2(vUv * vec2(size));
    float m = aaLuma(centre.rgb);
    float n = aaLumaNear(at + ivec2(0, 1), size);
    float s = aaLumaNear(at - ivec2(0, 1), size);
    float e = aaLumaNear(at + ivec2(1, 0), size);
    float w = aaLumaNear(at - ivec2(1, 0), size);
    float hi = max(m, max(max(n, s), max(e, w)));
    float lo = min(m, min(min(n, s), min(e, w)));
    float range = hi - lo;
    if (range < max(0.0312, hi * 0.125)) return centre;
    float ne = aaLumaNear(at + ivec2(1, 1), size), sw = aaLumaNear(at - ivec2(1, 1), size);
    float nw = aaLumaNear(at + ivec2(-1, 1), size), se = aaLumaNear(at + ivec2(1, -1), size);
    float horiz = abs(n + s - 2.0 * m) * 2.0 + abs(ne + se - 2.0 * e) + abs(nw + sw - 2.0 * w);
    float vert = abs(e + w - 2.0 * m) * 2.0 + abs(ne + nw - 2.0 * n) + abs(se + sw - 2.0 * s);
    bool horizontal = horiz >= vert;
    float l1 = horizontal ? s : w, l2 = horizontal ? n : e;
    bool first = abs(l1 - m) >= abs(l2 - m);
    float stepLen = horizontal ? uAaTexel.y : uAaTexel.x;
    float edgeLuma = 0.5 * (m + (first ? l1 : l2));
    float gradient = 0.25 * max(abs(l1 - m), abs(l2 - m));
    if (first) stepLen = -stepLen;
    vec2 edgeUv = vUv + (horizontal ? vec2(0.0, stepLen * 0.5) : vec2(stepLen * 0.5, 0.0));
    vec2 along = horizontal ? vec2(uAaTexel.x, 0.0) : vec2(0.0, uAaTexel.y);
    vec2 p1 = edgeUv - along, p2 = edgeUv + along;
    float d1 = aaLumaAt(p1) - edgeLuma, d2 = aaLumaAt(p2) - edgeLuma;
    bool done1 = abs(d1) >= gradient, done2 = abs(d2) >= gradient;
    for (int i = 1; i < uAaSteps && !(done1 && done2); ++i) {
        if (!done1) { p1 -= along; d1 = aaLumaAt(p1) - edgeLuma; done1 = abs(d1) >= gradient; }
        if (!done2) { p2 += along; d2 = aaLumaAt(p2) - edgeLuma; done2 = abs(d2) >= gradient; }
    }
    float dist1 = horizontal ? vUv.x - p1.x : vUv.y - p1.y;
    float dist2 = horizontal ? p2.x - vUv.x : p2.y - vUv.y;
    bool nearer1 = dist1 < dist2;
    float dist = min(dist1, dist2);
    float len = dist1 + dist2;
    bool centreBelow = m < edgeLuma;
    bool correct = ((nearer1 ? d1 : d2) < 0.0) != centreBelow;
    float offset = correct ? -dist / max(len, 1e-6) + 0.5 : 0.0;
    float avg = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float sub = clamp(abs(avg - m) / range, 0.0, 1.0);
    sub = (-2.0 * sub + 3.0) * sub * sub;
    offset = max(offset, sub * sub * 0.75);
    vec2 uv = vUv + (horizontal ? vec2(0.0, offset * stepLen) : vec2(offset * stepLen, 0.0));
    return vec4(texture(uMainTex, uv).rgb, centre.a);
}
)";

// The pieces must join in this order: GLSL wants the version line first, and the filter's
// functions use uMainTex, which has to be declared before them.
const std::string aaSource = std::string(R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
out vec4 outColor;
)") + edgeSmoothing + "void main() { outColor = smoothEdges(vUv); }\n";

// Gives -1 for a name the linked program does not use, and glUniform calls silently ignore that
// location. This lets one set-up path serve programs with different uniforms.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Draws three vertices without any attributes; the core profile still demands a bound vertex
// array, hence the empty one. The program, textures and uniforms must be set beforehand, and fbo
// stays bound afterwards, so callers rebind 0 themselves.
void drawFullscreen(GLuint fbo, int x, int y, int w, int h, GLuint vao) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(x, y, w, h);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace

std::string LookPasses::edgeSmoothingGlsl() { return edgeSmoothing; }

// glUniform calls write to the program in use, so the given program must already be current. Width
// and height must not be zero, because the texel size divides by them.
void LookPasses::edgeUniforms(GLuint program, int width, int height, CameraAntialiasing mode,
                              AntialiasingQuality quality) {
    // Modes other than Smaa take 5 steps whatever the quality. The shader's first sample, one
    // texel out, counts as a step: 5 means that one plus at most four loop rounds, and Smaa at
    // Medium reaches at most 12 texels each way.
    int steps = 5;
    if (mode == CameraAntialiasing::Smaa)
        steps = quality == AntialiasingQuality::Low ? 8 : quality == AntialiasingQuality::Medium ? 12 : 16;
    glUniform2f(uniform(program, "uAaTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glUniform1i(uniform(program, "uAaSteps"), steps);
}

// Links a program once and caches it in slot. The tried flag is set before linking, so a failed
// shader is logged once and later calls return the 0 still in slot instead of compiling again each
// frame.
GLuint LookPasses::program(GLuint& slot, bool& tried, const std::string& fragment) {
    if (tried) return slot;
    tried = true;
    std::string error;
    GLuint prog = linkScreenPass(fragment, error);
    if (!prog) {
        Log::warning("[Render] look pass shader: " + error);
        return 0;
    }
    // Sampler units are stored in the program, so setting them once here is enough. The edge
    // program has no uLowTex, and that call does nothing there.
    glUseProgram(prog);
    glUniform1i(uniform(prog, "uMainTex"), 0);
    glUniform1i(uniform(prog, "uLowTex"), 1);
    glUseProgram(0);
    slot = prog;
    return prog;
}

// Makes a texture with a framebuffer around it. Half floats let the bloom chain hold values above
// 1, which 8-bit channels would cut off. A level with fbo 0 means failure.
LookPasses::Level LookPasses::makeLevel(int w, int h, bool half) {
    Level l;
    l.w = w;
    l.h = h;
    glGenFramebuffers(1, &l.fbo);
    glGenTextures(1, &l.tex);
    glBindTexture(GL_TEXTURE_2D, l.tex);
    if (half)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, w, h, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture lacks, so it would be
    // incomplete without this. Linear filtering also serves taps that fall between texels, and
    // clamping keeps taps past the border from wrapping to the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, l.tex, 0);
    // freeLevel zeroes the struct, so callers see fbo 0 rather than a half-built target.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) freeLevel(l);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return l;
}

// Resetting the struct clears the deleted names, so freeing the same level twice does nothing the
// second time.
void LookPasses::freeLevel(Level& l) {
    if (l.fbo) glDeleteFramebuffers(1, &l.fbo);
    if (l.tex) glDeleteTextures(1, &l.tex);
    l = Level{};
}

// Keeps the chain while its base size and level count match, otherwise frees and rebuilds it.
// Level i is the base shifted right by i: 480x270 with three levels gives 480x270, 240x135 and
// 120x67. The two lists have equal sizes per index because the upward pass reads down_[i] while
// writing up_[i]; a texture cannot be read and drawn into at once.
bool LookPasses::ensureChain(int w, int h, int levels) {
    if (w == chainW_ && h == chainH_ && static_cast<int>(down_.size()) == levels) return true;
    for (Level& l : down_) freeLevel(l);
    for (Level& l : up_) freeLevel(l);
    down_.clear();
    up_.clear();
    chainW_ = w;
    chainH_ = h;
    for (int i = 0; i < levels; ++i) {
        const int lw = std::max(1, w >> i), lh = std::max(1, h >> i);
        down_.push_back(makeLevel(lw, lh, true));
        up_.push_back(makeLevel(lw, lh, true));
        if (!down_.back().fbo || !up_.back().fbo) return false;
    }
    return true;
}

GLuint LookPasses::bloom(GLuint source, int w, int h, const Bloom& b, GLuint emptyVao) {
    const GLuint prog = program(bloomProgram_, bloomTried_, bloomSource);
    if (!prog || !source || w < 2 || h < 2) return 0;
    const int shift = b.downscale.value == BloomDownscale::Quarter ? 2 : 1;
    const int w0 = std::max(1, w >> shift), h0 = std::max(1, h >> shift);
    // Limits the depth so the smallest level does not shrink to a few meaningless texels. A
    // 1920x1080 source at Quarter starts at 480x270; log2 of 270 floors to 8, so fit is 7 and the
    // last level is 7x4. The clamp below turns a zero or negative iteration setting into one
    // level.
    const int fit = std::max(1, static_cast<int>(std::floor(std::log2(static_cast<float>(std::min(w0, h0))))) - 1);
    const int levels = std::clamp(std::min(b.maxIterations.value, fit), 1, 16);
    if (!ensureChain(w0, h0, levels)) return 0;
    // Depth testing, blending and culling stay off after the call; just the depth mask is set
    // back, and to true whatever it was before. Code that draws next must enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(prog);
    // A negative threshold would give the shader a negative knee and an inverted clamp range. With
    // threshold 1 the knee is 0.5, so brightness starts to count above 0.5; at 1.2 the soft term
    // is about 0.245, beats the plain excess of 0.2, and keeps about a fifth of the colour.
    glUniform1f(uniform(prog, "uThreshold"), std::max(0.0f, b.threshold.value));
    glUniform1f(uniform(prog, "uClamp"), std::max(0.0f, b.clamp.value));
    glUniform1f(uniform(prog, "uScatter"), std::clamp(b.scatter.value, 0.0f, 1.0f));
    const GLint mode = uniform(prog, "uMode"), texel = uniform(prog, "uTexel");
    glActiveTexture(GL_TEXTURE0);
    GLuint from = source;
    int fromW = w, fromH = h;
    for (int i = 0; i < levels; ++i) {
        glUniform1i(mode, i == 0 ? 0 : 1);
        // Half a source texel: when the target is half the source's size, its pixel centre lies
        // where four source texels meet, and the four taps land on their centres.
        glUniform2f(texel, 0.5f / static_cast<float>(fromW), 0.5f / static_cast<float>(fromH));
        glBindTexture(GL_TEXTURE_2D, from);
        drawFullscreen(down_[i].fbo, 0, 0, down_[i].w, down_[i].h, emptyVao);
        from = down_[i].tex;
        fromW = down_[i].w;
        fromH = down_[i].h;
    }
    // With a single level the loop below does not run, and the thresholded picture itself is the
    // result.
    GLuint low = down_[levels - 1].tex;
    glUniform1i(mode, 2);
    // Each round mixes the result so far into the next finer level. With three levels and scatter
    // 0.7, the final weights are 0.3, 0.21 and 0.49 from finest to coarsest.
    for (int i = levels - 2; i >= 0; --i) {
        glUniform2f(texel, 1.0f / static_cast<float>(down_[i + 1].w), 1.0f / static_cast<float>(down_[i + 1].h));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, low);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, down_[i].tex);
        drawFullscreen(up_[i].fbo, 0, 0, up_[i].w, up_[i].h, emptyVao);
        low = up_[i].tex;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The texture still belongs to the chain: the caller must not delete it, and the next bloom
    // call overwrites or frees it.
    return low;
}

// Checks the program before making a target, so the picture is not sent to a target that antialias
// could not pass on. A failed target leaves grade_ zeroed, and the next call tries again.
bool LookPasses::gradeTarget(int w, int h, GLuint& fbo) {
    if (!program(aaProgram_, aaTried_, aaSource)) return false;
    if (grade_.w != w || grade_.h != h || !grade_.fbo) {
        freeLevel(grade_);
        grade_ = makeLevel(w, h, false);
    }
    fbo = grade_.fbo;
    return fbo != 0;
}

void LookPasses::antialias(GLuint destFbo, const Rect& viewport, CameraAntialiasing mode, AntialiasingQuality quality,
                           GLuint emptyVao) {
    if (!aaProgram_ || !grade_.fbo) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUseProgram(aaProgram_);
    // The texel size comes from the grade target, not the viewport, because the edge search walks
    // over the picture being read.
    edgeUniforms(aaProgram_, grade_.w, grade_.h, mode, quality);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, grade_.tex);
    drawFullscreen(destFbo, static_cast<int>(viewport.x), static_cast<int>(viewport.y), static_cast<int>(viewport.width),
                   static_cast<int>(viewport.height), emptyVao);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void LookPasses::release() {
    for (Level& l : down_) freeLevel(l);
    for (Level& l : up_) freeLevel(l);
    down_.clear();
    up_.clear();
    chainW_ = chainH_ = 0;
    freeLevel(grade_);
}

// Clearing the tried flags along with the names lets a later call link the programs afresh, even
// after an earlier failure.
void LookPasses::shutdown() {
    release();
    if (bloomProgram_) glDeleteProgram(bloomProgram_);
    if (aaProgram_) glDeleteProgram(aaProgram_);
    bloomProgram_ = aaProgram_ = 0;
    bloomTried_ = aaTried_ = false;
}

}  // namespace zup::gl
