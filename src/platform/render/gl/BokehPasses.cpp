#include "platform/render/gl/BokehPasses.h"

#include "platform/log/Log.h"
#include "platform/render/gl/Programs.h"

namespace zup::gl {
namespace {

// Circle of confusion as a blur radius in parts of the picture's height: the depth's
// distance from focus (|1 - focus / z|) beyond the sharp range r, scaled by _Kuat.y and
// capped at _Kuat.x. Where the subject's own depth is the visible surface it stays 0.
const char* cocFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uSubjek;
uniform vec4 uLensa;
uniform vec4 uKuat;
uniform float uAdaSubjek;
out vec4 outColor;
void main() {
    float d = texture(uMainTex, vUv).r;
    float n = uLensa.x, f = max(uLensa.y, uLensa.x + 1e-3);
    float z = n * f / max(f - d * (f - n), 1e-6);
    float jauh = abs(1.0 - uLensa.z / max(z, 1e-4));
    float c = clamp((jauh - uLensa.w) * uKuat.y, 0.0, 1.0) * uKuat.x;
    float subjek = texture(uSubjek, vUv).r;
    if (uAdaSubjek > 0.5 && subjek < 9999.0 && subjek <= z * 1.02 + 0.05) c = 0.0;
    outColor = vec4(c, 0.0, 0.0, 1.0);
}
)";

// Half-size copy of the photo with the circle of confusion in alpha (four taps each).
const char* prefilterFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uCoc;
uniform vec2 uSrcSize;
out vec4 outColor;
void main() {
    vec2 t = 0.5 / uSrcSize;
    vec3 c = vec3(0.0);
    float coc = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 uv = vUv + vec2((i & 1) == 0 ? -t.x : t.x, i < 2 ? -t.y : t.y);
        c += texture(uMainTex, uv).rgb;
        coc = max(coc, texture(uCoc, uv).r);
    }
    outColor = vec4(c * 0.25, coc);
}
)";

// A disc of _Ukuran.z rings around each pixel, as wide as its circle of confusion, read
// from the prefilter's mips so wide discs stay smooth with few taps. Taps that are
// themselves sharp weigh little, so the subject does not bleed into the blur around it.
const char* blurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uUkuran;
out vec4 outColor;
void main() {
    vec4 pusat = texture(uMainTex, vUv);
    float radius = pusat.a;  // in parts of the height
    float rings = clamp(uUkuran.z, 1.0, 8.0);
    float px = radius * uUkuran.w;  // at half size
    if (px < 0.5) {
        outColor = pusat;
        return;
    }
    float spacing = px / rings;
    float lod = max(0.0, log2(max(spacing, 1.0)));
    vec3 sum = pusat.rgb;
    float wsum = 1.0;
    for (int ring = 1; ring <= 8; ++ring) {
        if (float(ring) > rings) break;
        float r = float(ring) / rings;
        int taps = ring * 6;
        for (int k = 0; k < 48; ++k) {
            if (k >= taps) break;
            float a = 6.2831853 * (float(k) + 0.5 * float(ring)) / float(taps);
            vec2 off = vec2(cos(a) / uUkuran.x, sin(a)) * radius * r;
            vec4 s = textureLod(uMainTex, vUv + off, lod);
            float w = clamp(s.a / max(radius, 1e-6), 0.05, 1.0);
            sum += s.rgb * w;
            wsum += w;
        }
    }
    outColor = vec4(sum / wsum, radius);
}
)";

// The sharp photo where the circle is under a pixel, the blur where it is two or more.
const char* compositeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform sampler2D uBlur;
uniform sampler2D uCoc;
uniform vec4 uUkuran;
out vec4 outColor;
void main() {
    vec4 sharp = texture(uMainTex, vUv);
    float px = texture(uCoc, vUv).r * uUkuran.y;
    float t = smoothstep(0.5, 2.0, px);
    outColor = vec4(mix(sharp.rgb, texture(uBlur, vUv).rgb, t), 1.0);
}
)";

const char* depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
out float vDepth;
void main() {
    vec4 v = uView * uModel * vec4(aPosition, 1.0);
    vDepth = -v.z;
    gl_Position = uProj * v;
}
)";

const char* depthFragment = R"(#version 330 core
in float vDepth;
out vec4 outColor;
void main() { outColor = vec4(vDepth, 0.0, 0.0, 1.0); }
)";

GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint linkMeshPass(std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, depthVertex, error);
    if (!vs) return 0;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, depthFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

const BokehProgram* BokehPasses::pass(int index) {
    if (index < 0 || index >= Count) return nullptr;
    BokehProgram& p = programs_[index];
    if (tried_[index]) return p.id ? &p : nullptr;
    tried_[index] = true;
    std::string error;
    const char* fragments[] = {cocFragment, prefilterFragment, blurFragment, compositeFragment};
    p.id = index == 4 ? linkMeshPass(error) : linkScreenPass(fragments[index], error);
    if (!p.id) {
        Log::error("[Render] bokeh pass " + std::to_string(index) + " does not compile: " + error);
        return nullptr;
    }
    auto loc = [&p](const char* n) { return glGetUniformLocation(p.id, n); };
    p.mainTex = loc("uMainTex");
    p.subjek = loc("uSubjek");
    p.coc = loc("uCoc");
    p.blur = loc("uBlur");
    p.lensa = loc("uLensa");
    p.kuat = loc("uKuat");
    p.ukuran = loc("uUkuran");
    p.srcSize = loc("uSrcSize");
    p.adaSubjek = loc("uAdaSubjek");
    p.model = loc("uModel");
    p.view = loc("uView");
    p.proj = loc("uProj");
    glUseProgram(p.id);
    if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
    if (p.subjek >= 0) glUniform1i(p.subjek, 1);
    if (p.coc >= 0) glUniform1i(p.coc, 1);
    if (p.blur >= 0) glUniform1i(p.blur, 2);
    glUseProgram(0);
    return &p;
}

void BokehPasses::release() {
    for (int i = 0; i < Count; ++i) {
        if (programs_[i].id) glDeleteProgram(programs_[i].id);
        programs_[i] = BokehProgram{};
        tried_[i] = false;
    }
}

}  // namespace zup::gl
