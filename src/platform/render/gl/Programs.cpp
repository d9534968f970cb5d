#include "platform/render/gl/Programs.h"

#include <vector>

namespace zup::gl {

namespace {

const char* meshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUv0;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
uniform mat3 uNormalMatrix;
uniform vec4 uBaseMapSt;
out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out float vViewDistance;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 viewPos = uView * world;
    gl_Position = uProj * viewPos;
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv0 * uBaseMapSt.xy + uBaseMapSt.zw;
    vViewDistance = length(viewPos.xyz);
}
)";

// Shared by the lit and unlit surfaces.
const char* fogFunctions = R"(
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
vec3 applyFog(vec3 c, float d) {
    float f = 1.0;
    if (uFogMode == 1) f = (uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-5);
    else if (uFogMode == 2) f = exp(-uFogParams.x * d);
    else if (uFogMode == 3) { float k = uFogParams.x * d; f = exp(-k * k); }
    return mix(uFogColor.rgb, c, clamp(f, 0.0, 1.0));
}
)";

const char* litFragmentBody = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vViewDistance;
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform vec4 uEmission;
uniform sampler2D uEmissionMap;
uniform float uMetallic;
uniform float uSmoothness;
uniform float uAlphaClip;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightDir[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightSpot[8];
uniform vec3 uCameraPos;
uniform int uAmbientMode;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowLight;
uniform vec3 uShadowParams;  // strength, soft (1) or hard (0), texel size
uniform sampler2DArray uProbe;
uniform vec3 uProbeAxes[18];  // right, up, forward of each face's camera
uniform float uProbeIntensity;
vec3 probeColor(vec3 d) {
    int face = 0;
    float best = -2.0;
    for (int f = 0; f < 6; ++f) {
        float k = dot(d, uProbeAxes[f * 3 + 2]);
        if (k > best) { best = k; face = f; }
    }
    vec2 uv = vec2(dot(d, uProbeAxes[face * 3]), dot(d, uProbeAxes[face * 3 + 1])) / max(best, 1e-4);
    return texture(uProbe, vec3(uv * 0.5 + 0.5, float(face))).rgb;
}
out vec4 outColor;
float shadowFactor() {
    vec4 p = uShadowMatrix * vec4(vWorldPos, 1.0);
    vec3 c = p.xyz / p.w;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float lit = 0.0;
    if (uShadowParams.y > 0.5) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                lit += texture(uShadowMap, vec3(c.xy + vec2(dx, dy) * uShadowParams.z, c.z));
        lit /= 9.0;
    } else {
        lit = texture(uShadowMap, c);
    }
    return mix(1.0, lit, uShadowParams.x);
}
vec3 ambientFor(vec3 n) {
    if (uAmbientMode == 1) {
        return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    }
    return uAmbientSky;
}
void main() {
    vec4 base = uBaseColor * texture(uBaseMap, vUv);
    if (base.a < uAlphaClip) discard;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 diffuseColor = base.rgb * (1.0 - uMetallic);
    vec3 specColor = mix(vec3(0.04), base.rgb, uMetallic) * uSmoothness;
    float shininess = exp2(10.0 * uSmoothness + 1.0);
    vec3 lit = ambientFor(n) * base.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float atten = 1.0;
        if (uLightPos[i].w < 0.5) {
            l = -uLightDir[i].xyz;
        } else {
            vec3 toLight = uLightPos[i].xyz - vWorldPos;
            float d = length(toLight);
            l = toLight / max(d, 1e-5);
            float r = d / max(uLightDir[i].w, 1e-5);
            float window = clamp(1.0 - r * r, 0.0, 1.0);
            atten = window * window;
            if (uLightPos[i].w > 1.5) {
                float cosAngle = dot(-l, uLightDir[i].xyz);
                atten *= smoothstep(uLightSpot[i].x, uLightSpot[i].y, cosAngle);
            }
        }
        float ndl = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.1327;
        if (i == uShadowLight) atten *= shadowFactor();
        lit += (diffuseColor + specColor * spec) * uLightColor[i].rgb * (ndl * atten);
    }
    if (uProbeIntensity > 0.0) lit += probeColor(reflect(-v, n)) * specColor * uProbeIntensity;
    lit += uEmission.rgb * texture(uEmissionMap, vUv).rgb;
    outColor = vec4(applyFog(lit, vViewDistance), base.a);
}
)";

const char* unlitFragmentBody = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in float vViewDistance;
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform float uAlphaClip;
uniform int uUseVertexColor;
out vec4 outColor;
void main() {
    vec4 c = uBaseColor * texture(uBaseMap, vUv);
    if (uUseVertexColor == 1) c *= vColor;
    if (c.a < uAlphaClip) discard;
    outColor = vec4(applyFog(c.rgb, vViewDistance), c.a);
}
)";

const char* depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uView;
uniform mat4 uProj;
void main() { gl_Position = uProj * uView * uModel * vec4(aPosition, 1.0); }
)";

const char* depthFragment = R"(#version 330 core
void main() {}
)";

const char* fullscreenVertex = R"(#version 330 core
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* skyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform sampler2D uSkyTex;
uniform int uHasTex;
uniform vec4 uTint;
uniform float uExposure;
uniform float uRotation;
out vec4 outColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    // Turning the sky by +rotation about y turns the lookup the other way.
    float r = radians(-uRotation);
    d = vec3(cos(r) * d.x + sin(r) * d.z, d.y, -sin(r) * d.x + cos(r) * d.z);
    vec3 c = uTint.rgb;
    if (uHasTex == 1) {
        vec2 uv = vec2(0.5 + atan(d.x, d.z) / 6.2831853, 0.5 + asin(clamp(d.y, -1.0, 1.0)) / 3.1415927);
        c *= texture(uSkyTex, uv).rgb;
    }
    outColor = vec4(c * uExposure, 1.0);
}
)";

const char* blitFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uTint;
out vec4 outColor;
void main() { outColor = texture(uMainTex, vUv) * uTint; }
)";

// Packs the source into planar YUV 4:2:0 (BT.601, limited range), one byte per
// channel of the RGBA8 target: Y rows, then U, then V; the first row in memory is
// the top of the picture.
const char* yuvFragment = R"(#version 330 core
uniform sampler2D uMainTex;
uniform vec2 uSrcSize;
out vec4 outColor;
vec3 srcAt(vec2 pixel) {
    vec2 uv = vec2(pixel.x / uSrcSize.x, 1.0 - pixel.y / uSrcSize.y);
    return texture(uMainTex, uv).rgb;
}
float luma(vec3 c) { return (16.0 + 65.481 * c.r + 128.553 * c.g + 24.966 * c.b) / 255.0; }
float chromaU(vec3 c) { return (128.0 - 37.797 * c.r - 74.203 * c.g + 112.0 * c.b) / 255.0; }
float chromaV(vec3 c) { return (128.0 + 112.0 * c.r - 93.786 * c.g - 18.214 * c.b) / 255.0; }
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy);
    int w = int(uSrcSize.x), h = int(uSrcSize.y);
    vec4 o;
    if (t.y < h) {
        for (int k = 0; k < 4; ++k) o[k] = luma(srcAt(vec2(float(t.x * 4 + k) + 0.5, float(t.y) + 0.5)));
    } else {
        int quarter = h / 4;
        bool isU = t.y < h + quarter;
        int row = t.y - h - (isU ? 0 : quarter);
        int halfW = w / 2;
        for (int k = 0; k < 4; ++k) {
            int idx = (row * (w / 4) + t.x) * 4 + k;
            int cx = idx % halfW, cy = idx / halfW;
            vec3 c = srcAt(vec2(float(cx * 2) + 1.0, float(cy * 2) + 1.0));
            o[k] = isU ? chromaU(c) : chromaV(c);
        }
    }
    outColor = o;
}
)";

const char* gradeFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uMainTex;
uniform float uPostExposure;
uniform float uContrast;
uniform vec4 uColorFilter;
uniform float uHueShift;
uniform float uSaturation;
uniform vec4 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform vec3 uVignetteParams;
uniform float uAspect;
out vec4 outColor;
vec3 rgbToHsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
}
vec3 hsvToRgb(vec3 c) {
    vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
    return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
}
void main() {
    vec4 src = texture(uMainTex, vUv);
    vec3 c = src.rgb * exp2(uPostExposure);
    c = (c - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
    c = max(c, 0.0) * uColorFilter.rgb;
    if (uHueShift != 0.0) {
        vec3 hsv = rgbToHsv(c);
        hsv.x = fract(hsv.x + uHueShift / 360.0);
        c = hsvToRgb(hsv);
    }
    float l = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(l), c, 1.0 + uSaturation / 100.0), 0.0);
    if (uVignetteParams.x > 0.0) {
        vec2 d = abs(vUv - uVignetteCenter) * uVignetteParams.x * 2.0;
        if (uVignetteParams.z > 0.5) d.x *= uAspect;
        float f = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), uVignetteParams.y * 5.0 + 1e-4);
        c *= mix(uVignetteColor.rgb, vec3(1.0), f);
    }
    outColor = vec4(c, src.a);
}
)";

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string("shader compile failed: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool link(Program& p, const std::string& vs, const std::string& fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        error = std::string("program link failed: ") + log;
        return false;
    }
    auto loc = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.model = loc("uModel");
    p.view = loc("uView");
    p.proj = loc("uProj");
    p.normalMatrix = loc("uNormalMatrix");
    p.baseColor = loc("uBaseColor");
    p.baseMap = loc("uBaseMap");
    p.baseMapSt = loc("uBaseMapSt");
    p.emission = loc("uEmission");
    p.emissionMap = loc("uEmissionMap");
    p.metallic = loc("uMetallic");
    p.smoothness = loc("uSmoothness");
    p.alphaClip = loc("uAlphaClip");
    p.lightCount = loc("uLightCount");
    p.lightPos = loc("uLightPos");
    p.lightDir = loc("uLightDir");
    p.lightColor = loc("uLightColor");
    p.lightSpot = loc("uLightSpot");
    p.cameraPos = loc("uCameraPos");
    p.ambientMode = loc("uAmbientMode");
    p.ambientSky = loc("uAmbientSky");
    p.ambientEquator = loc("uAmbientEquator");
    p.ambientGround = loc("uAmbientGround");
    p.fogMode = loc("uFogMode");
    p.fogColor = loc("uFogColor");
    p.fogParams = loc("uFogParams");
    p.useVertexColor = loc("uUseVertexColor");
    p.shadowMap = loc("uShadowMap");
    p.shadowMatrix = loc("uShadowMatrix");
    p.shadowLight = loc("uShadowLight");
    p.shadowParams = loc("uShadowParams");
    p.probe = loc("uProbe");
    p.probeAxes = loc("uProbeAxes");
    p.probeIntensity = loc("uProbeIntensity");
    p.mainTex = loc("uMainTex");
    p.tint = loc("uTint");
    p.invViewProj = loc("uInvViewProj");
    p.rotation = loc("uRotation");
    p.exposure = loc("uExposure");
    p.skyTex = loc("uSkyTex");
    p.hasTex = loc("uHasTex");
    p.srcSize = loc("uSrcSize");
    p.postExposure = loc("uPostExposure");
    p.contrast = loc("uContrast");
    p.colorFilter = loc("uColorFilter");
    p.hueShift = loc("uHueShift");
    p.saturation = loc("uSaturation");
    p.vignetteColor = loc("uVignetteColor");
    p.vignetteCenter = loc("uVignetteCenter");
    p.vignetteParams = loc("uVignetteParams");
    p.aspect = loc("uAspect");
    // Fixed texture units: 0 base / main / sky, 1 emission.
    glUseProgram(p.id);
    for (GLint unit0 : {p.baseMap, p.mainTex, p.skyTex})
        if (unit0 >= 0) glUniform1i(unit0, 0);
    if (p.emissionMap >= 0) glUniform1i(p.emissionMap, 1);
    if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 2);
    if (p.probe >= 0) glUniform1i(p.probe, 3);
    glUseProgram(0);
    return true;
}

}  // namespace

bool Programs::build(std::string& error) {
    const std::string header = "#version 330 core\n";
    struct Source {
        PassProgram which;
        std::string vs, fs;
    };
    const Source sources[] = {
        {PassProgram::Lit, meshVertex, header + fogFunctions + litFragmentBody},
        {PassProgram::Unlit, meshVertex, header + fogFunctions + unlitFragmentBody},
        {PassProgram::Skybox, fullscreenVertex, skyFragment},
        {PassProgram::Blit, fullscreenVertex, blitFragment},
        {PassProgram::YuvPack, fullscreenVertex, yuvFragment},
        {PassProgram::ColorGrade, fullscreenVertex, gradeFragment},
        {PassProgram::ShadowDepth, depthVertex, depthFragment},
    };
    for (const Source& s : sources)
        if (!link(programs_[static_cast<size_t>(s.which)], s.vs, s.fs, error)) return false;
    return true;
}

void Programs::release() {
    for (Program& p : programs_) {
        if (p.id) glDeleteProgram(p.id);
        p = Program{};
    }
}

const Program& Programs::forShader(ShaderProgram s) const {
    switch (s) {
        case ShaderProgram::Lit: return get(PassProgram::Lit);
        case ShaderProgram::Skybox: return get(PassProgram::Skybox);
        case ShaderProgram::Blit:
        case ShaderProgram::BlitAverage: return get(PassProgram::Blit);
        case ShaderProgram::YuvPack: return get(PassProgram::YuvPack);
        case ShaderProgram::Unlit:
        case ShaderProgram::Particles: return get(PassProgram::Unlit);
    }
    return get(PassProgram::Unlit);
}

}  // namespace zup::gl
