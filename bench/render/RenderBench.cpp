// Frame cost of our renderer against a plain OpenGL loop drawing the same
// scene (500 meshes, a sun and a lamp, 1280 x 720) on whatever OpenGL the
// headless device finds (Mesa's software rasteriser on CI). Each benchmark
// times both sides alternately in the same run, so machine load hits both
// alike, and reports their ratio:
//   ratio  ours / plain OpenGL, the sun and a lamp, no shadows  (goal: at most 1.0)
//   ratio  sun shadows on / off, the camera moving so every frame draws the
//          shadow map anew                           (goal: at most 1.3)
//   ratio  the same with the camera still (the map kept: what sampling it costs)
//   ratio  30 skinned figures / 30 rigid ones        (goal: at most 1.2)
//   ratio  the riding ground under four headlights and soft sun shadows / the same
//          ground lit as the 500 meshes are (what a covered pixel of each costs)
// (the figures are the test figure's body, content/Figures/ZupFigureBody.gltf).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/GltfModel.h"
#include "render/BenchRatios.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/render/CameraData.h"
#include "platform/render/LightData.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRendererData.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/SkinnedMeshRendererData.h"
#include "platform/render/Texture.h"

namespace zup {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsOf(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct Scene {
    std::vector<std::shared_ptr<Mesh>> meshes;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<MeshRendererData> renderers;
    LightData sun, lamp;
    CameraData cam;
    SceneFrame frame;

    explicit Scene(LightShadows sunShadows) {
        meshes = {MeshPrimitives::cube(), MeshPrimitives::sphere(), MeshPrimitives::cylinder(),
                  MeshPrimitives::capsule()};
        for (int i = 0; i < 8; ++i) {
            auto m = std::make_shared<Material>("Lit");
            m->setColor(Color::hsvToRgb(static_cast<float>(i) / 8.0f, 0.7f, 0.9f));
            m->setFloat("_Smoothness", 0.3f + 0.05f * static_cast<float>(i));
            materials.push_back(m);
        }
        Random rng(42);
        renderers.resize(500);
        for (size_t i = 0; i < renderers.size(); ++i) {
            MeshRendererData& r = renderers[i];
            r.mesh = meshes[i % 4];
            r.setSharedMaterial(materials[i % materials.size()]);
            const Vector3 p{rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), rng.range(4.0f, 40.0f)};
            r.localToWorld = Matrix4x4::trs(p, rng.rotation(), Vector3::one() * rng.range(0.5f, 1.5f));
        }
        sun.rotation = Quaternion::euler(50, -30, 0);
        sun.shadows = sunShadows;
        lamp.type = LightType::Point;
        lamp.position = Vector3{0, 2, 10};
        lamp.range = 25;
        lamp.color = Color{1, 0.8f, 0.6f, 1};
        cam.clearFlags = ClearFlags::SolidColor;
        cam.setScreenSize(1280, 720);
        frame.cameras = {&cam};
        frame.lights = {&sun, &lamp};
        for (const MeshRendererData& r : renderers) frame.renderers.push_back(&r);
    }
};

// The same scene drawn the plain way: one program written for exactly these
// two lights, one draw per mesh with its uniforms, into a 1280 x 720 target.
class PlainLoop {
public:
    bool build(const Scene& scene) {
        const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPosition, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProj * w;
}
)";
        const char* fs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
uniform vec3 uColor;
uniform float uSmoothness;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uLampPos;
uniform vec3 uLampColor;
uniform float uLampRange;
out vec4 outColor;
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 c, float shininess) {
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.1327;
    return (uColor + vec3(0.04) * uSmoothness * spec) * c * max(dot(n, l), 0.0);
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    float shininess = exp2(10.0 * uSmoothness + 1.0);
    vec3 c = uAmbient * uColor + shade(n, v, -uSunDir, uSunColor, shininess);
    vec3 toLamp = uLampPos - vWorld;
    float d = length(toLamp);
    float r = d / uLampRange;
    float window = clamp(1.0 - r * r, 0.0, 1.0);
    c += shade(n, v, toLamp / max(d, 1e-5), uLampColor * window * window, shininess);
    outColor = vec4(c, 1.0);
}
)";
        program_ = link(vs, fs);
        if (!program_) return false;
        for (const auto& mesh : scene.meshes) {
            Gpu g;
            std::vector<float> v;
            for (int i = 0; i < mesh->vertexCount(); ++i) {
                const Vector3 p = mesh->vertices()[static_cast<size_t>(i)];
                const Vector3 n = mesh->normals()[static_cast<size_t>(i)];
                v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
            const std::vector<uint32_t> idx = mesh->triangles();
            g.count = static_cast<GLsizei>(idx.size());
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                                  reinterpret_cast<const void*>(3 * sizeof(float)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
            glBindVertexArray(0);
            gpu_.push_back(g);
        }
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(2, rb_);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 1280, 720);
        glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1280, 720);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return complete;
    }

    void draw(const Scene& scene) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, 1280, 720);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glClearColor(0.2f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        const Matrix4x4 viewProj = scene.cam.projectionMatrix() * scene.cam.worldToCameraMatrix();
        glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, viewProj.m);
        const Vector3 eye = scene.cam.position;
        glUniform3f(loc("uEye"), eye.x, eye.y, eye.z);
        glUniform3f(loc("uAmbient"), 0.2f, 0.2f, 0.2f);
        const Vector3 sunDir = scene.sun.direction();
        glUniform3f(loc("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
        glUniform3f(loc("uSunColor"), 1, 1, 1);
        glUniform3f(loc("uLampPos"), scene.lamp.position.x, scene.lamp.position.y, scene.lamp.position.z);
        glUniform3f(loc("uLampColor"), scene.lamp.color.r, scene.lamp.color.g, scene.lamp.color.b);
        glUniform1f(loc("uLampRange"), scene.lamp.range);
        const GLint model = loc("uModel"), normal = loc("uNormalMatrix"), color = loc("uColor"),
                    smooth = loc("uSmoothness");
        for (size_t i = 0; i < scene.renderers.size(); ++i) {
            const MeshRendererData& r = scene.renderers[i];
            const Matrix4x4& m = r.localToWorld;
            glUniformMatrix4fv(model, 1, GL_FALSE, m.m);
            const Matrix4x4 it = m.inverse().transpose();
            const float n[9] = {it(0, 0), it(1, 0), it(2, 0), it(0, 1), it(1, 1),
                                it(2, 1), it(0, 2), it(1, 2), it(2, 2)};
            glUniformMatrix3fv(normal, 1, GL_FALSE, n);
            const Color c = r.sharedMaterial()->color();
            glUniform3f(color, c.r, c.g, c.b);
            glUniform1f(smooth, r.sharedMaterial()->getFloat("_Smoothness"));
            const Gpu& g = gpu_[i % gpu_.size()];
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        glUseProgram(0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glFinish();
    }

    ~PlainLoop() {
        for (const Gpu& g : gpu_) {
            glDeleteVertexArrays(1, &g.vao);
            glDeleteBuffers(1, &g.vbo);
            glDeleteBuffers(1, &g.ibo);
        }
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(2, rb_);
        if (program_) glDeleteProgram(program_);
    }

private:
    struct Gpu {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };

    GLint loc(const char* name) const { return glGetUniformLocation(program_, name); }

    static GLuint link(const char* vs, const char* fs) {
        auto compile = [](GLenum type, const char* src) {
            const GLuint s = glCreateShader(type);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            GLint ok = 0;
            glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
            return ok ? s : 0u;
        };
        const GLuint v = compile(GL_VERTEX_SHADER, vs), f = compile(GL_FRAGMENT_SHADER, fs);
        if (!v || !f) return 0;
        const GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        return ok ? p : 0u;
    }

    GLuint program_ = 0, fbo_ = 0;
    GLuint rb_[2] = {0, 0};
    std::vector<Gpu> gpu_;
};

// ZUP_BENCH_PICTURES=DIR keeps what each scene looks like (DIR/NAME.png), to compare
// the renderer's pictures before and after a change.
void keepPicture(RenderDevice& device, const std::string& name) {
    if (const char* dir = std::getenv("ZUP_BENCH_PICTURES")) device.saveScreenshot(std::string(dir) + "/" + name + ".png");
}

std::unique_ptr<RenderDevice> benchDevice(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    auto device = RenderDevice::createHeadless(1280, 720);
    if (!device) state.SkipWithError("no EGL device");
    return device;
}

// Times a and b alternately every iteration and reports both and their ratio.
double compare(benchmark::State& state, const std::function<void()>& a, const std::function<void()>& b,
               const char* nameA, const char* nameB) {
    a();
    b();  // first uploads and program builds stay out of the figures
    double ta = 0, tb = 0;
    for (auto _ : state) {
        ta += millisecondsOf(a);
        tb += millisecondsOf(b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters[std::string(nameA) + "_ms"] = ta / n;
    state.counters[std::string(nameB) + "_ms"] = tb / n;
    state.counters["ratio"] = tb > 0 ? ta / tb : 0;
    return tb > 0 ? ta / tb : 0;
}

void BM_OursAgainstPlainOpenGl(benchmark::State& state) {
    auto device = benchDevice(state);
    if (!device) return;
    Scene scene(LightShadows::None);
    device->finish();  // the device's context is current for the plain loop too
    PlainLoop plain;
    if (!plain.build(scene)) {
        state.SkipWithError("the plain loop does not build");
        return;
    }
    bench::ratios()["sun and lamp"] = {compare(
        state,
        [&] {
            device->renderFrame(scene.frame);
            device->finish();
        },
        [&] { plain.draw(scene); }, "ours", "plain"), 1.0};
    state.counters["draws"] = device->stats().drawCalls;
    state.SetLabel(device->rendererName());
    keepPicture(*device, "sun_and_lamp");
}

// Where the bench camera is on frame n of a ride: swaying a little sideways and to and
// fro, as a riding camera does, so the sun's shadow map is fitted anew every frame.
Vector3 ridingSway(int n) {
    const float t = 0.2f * static_cast<float>(n);
    return Vector3{0.5f * std::sin(t), 0.05f * std::sin(1.3f * t), 0.25f * std::sin(0.5f * t)};
}

// Shadows on against off with the camera moving every frame: each timed frame of the
// shadowed side draws the sun's map anew (the share of frames that did is reported; below
// 1 the ratio would hide the pass, so the run fails).
void BM_SunShadowsOnAgainstOff(benchmark::State& state) {
    auto device = benchDevice(state);
    if (!device) return;
    Scene on(LightShadows::Soft), off(LightShadows::None);
    int frame = 0, timed = 0, redrawn = 0;
    const double ratio = compare(
        state,
        [&] {
            on.cam.position = off.cam.position = ridingSway(++frame);
            device->renderFrame(on.frame);
            device->finish();
            ++timed;
            if (device->stats().shadowCascadesDrawn > 0) ++redrawn;
        },
        [&] {
            device->renderFrame(off.frame);
            device->finish();
        },
        "shadows", "none");
    state.counters["redrawn"] = timed > 0 ? static_cast<double>(redrawn) / timed : 0;
    // A fresh ride on a fresh device, for pictures the same on every run.
    if (std::getenv("ZUP_BENCH_PICTURES")) {
        auto again = RenderDevice::createHeadless(1280, 720);
        for (int n = 0; n <= 40 && again; ++n) {
            on.cam.position = ridingSway(n);
            again->renderFrame(on.frame);
            if (n % 10 == 0) keepPicture(*again, "shadows_moving_" + std::to_string(n));
        }
    }
    if (redrawn < timed) {
        state.SkipWithError("the moving camera's shadow map was kept on some frames");
        return;
    }
    bench::ratios()["shadows"] = {ratio, 1.3};
}

// The same with the camera still: the map is drawn once and kept, so this is what
// sampling it costs.
void BM_StillSunShadowsOnAgainstOff(benchmark::State& state) {
    auto device = benchDevice(state);
    if (!device) return;
    Scene on(LightShadows::Soft), off(LightShadows::None);
    bench::ratios()["shadows still"] = {compare(
        state,
        [&] {
            device->renderFrame(on.frame);
            device->finish();
        },
        [&] {
            device->renderFrame(off.frame);
            device->finish();
        },
        "shadows", "none"), 1.3};
    device->renderFrame(on.frame);
    keepPicture(*device, "shadows_still");
}

// The test figure's smooth body (its generated glTF model, 55 bones) drawn 30
// times skinned, every bone swaying each frame, and 30 times rigid.
void BM_ThirtySkinnedFiguresAgainstRigid(benchmark::State& state) {
    auto device = benchDevice(state);
    if (!device) return;
    const auto model = GltfModel::fromFile(std::string(ZUP_CONTENT_DIR) + "/Figures/ZupFigureBody.gltf");
    if (!model || model->skins().empty()) {
        state.SkipWithError("the figure's body model is missing");
        return;
    }
    int bodyNode = -1;
    for (size_t i = 0; i < model->nodes().size(); ++i)
        if (model->nodes()[i].skin >= 0) bodyNode = static_cast<int>(i);
    const GltfModel::Node& node = model->nodes()[static_cast<size_t>(bodyNode)];
    const std::shared_ptr<Mesh> body = model->meshes()[static_cast<size_t>(node.mesh)];
    const auto& materials = model->meshMaterials(node.mesh);
    // Rest world matrices of the joints (the model's nodes hold them as local poses).
    const auto& joints = model->skins()[static_cast<size_t>(node.skin)].joints;
    std::vector<Matrix4x4> rest(joints.size());
    for (size_t j = 0; j < joints.size(); ++j) {
        Matrix4x4 world = Matrix4x4::identity();
        for (int k = joints[j]; k >= 0; k = model->nodes()[static_cast<size_t>(k)].parent) {
            const GltfModel::Node& n = model->nodes()[static_cast<size_t>(k)];
            world = Matrix4x4::trs(n.position, n.rotation, n.scale) * world;
        }
        rest[j] = world;
    }
    std::vector<SkinnedMeshRendererData> skinned(30);
    std::vector<MeshRendererData> rigid(30);
    LightData sun;
    sun.rotation = Quaternion::euler(50, -30, 0);
    CameraData cam;
    cam.position = Vector3{0, 1.2f, -9};
    cam.clearFlags = ClearFlags::SolidColor;
    SceneFrame skinnedFrame, rigidFrame;
    skinnedFrame.cameras = rigidFrame.cameras = {&cam};
    skinnedFrame.lights = rigidFrame.lights = {&sun};
    for (int i = 0; i < 30; ++i) {
        const Matrix4x4 place =
            Matrix4x4::translate(Vector3{-4.5f + static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10) * 2.0f});
        SkinnedMeshRendererData& s = skinned[static_cast<size_t>(i)];
        s.mesh = body;
        s.setSharedMaterials(materials);
        s.localToWorld = place;
        s.bones.resize(joints.size());
        MeshRendererData& r = rigid[static_cast<size_t>(i)];
        r.mesh = body;
        r.setSharedMaterials(materials);
        r.localToWorld = place;
        skinnedFrame.renderers.push_back(&s);
        rigidFrame.renderers.push_back(&r);
    }
    float t = 0;
    const double ratio = compare(
        state,
        [&] {
            t += 0.05f;
            for (size_t i = 0; i < skinned.size(); ++i)
                for (size_t b = 0; b < rest.size(); ++b)
                    skinned[i].bones[b] = skinned[i].localToWorld * rest[b] *
                                          Matrix4x4::trs(Vector3::zero(),
                                                         Quaternion::euler(0, 0, 4 * std::sin(t + static_cast<float>(b + i))),
                                                         Vector3::one());
            device->renderFrame(skinnedFrame);
            device->finish();
        },
        [&] {
            device->renderFrame(rigidFrame);
            device->finish();
        },
        "skinned", "rigid");
    bench::ratios()["skinning"] = {ratio, 1.2};
    device->renderFrame(skinnedFrame);
    state.counters["skinned_draws"] = device->stats().drawCalls;
    device->renderFrame(rigidFrame);
    state.counters["rigid_draws"] = device->stats().drawCalls;
    keepPicture(*device, "thirty_rigid");
    state.counters["vertices"] = body->vertexCount();
    state.counters["bones"] = static_cast<double>(joints.size());
}

// The riding map's ground as the riding camera sees it: a wide textured plane seen low
// along it, lit by the sun with soft shadows and four bike headlights (spots 18 m long,
// 60 degrees wide, 0.8 m up, aimed ahead), against the same plane lit as the bench
// scene's meshes are (the sun and one lamp, no shadows, no map).
void BM_LitGroundUnderHeadlightsAgainstBenchLighting(benchmark::State& state) {
    auto device = benchDevice(state);
    if (!device) return;
    auto plane = MeshPrimitives::plane(10);
    auto picture = std::make_shared<Texture2D>(256, 256, true);
    std::vector<Color32> px(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const auto v = static_cast<uint8_t>(110 + ((x / 16 + y / 16) % 2) * 40 + (x * 7 + y * 13) % 16);
            px[static_cast<size_t>(y * 256 + x)] = Color32{v, v, v, 255};
        }
    picture->setPixels32(px);
    picture->setFilterMode(FilterMode::Trilinear);
    picture->setAnisoLevel(4);
    picture->apply();
    auto textured = std::make_shared<Material>("Lit");
    textured->setTexture("_BaseMap", picture);
    textured->setFloat("_Smoothness", 0.2f);
    auto plain = std::make_shared<Material>("Lit");
    plain->setColor(Color{0.5f, 0.5f, 0.5f, 1});
    plain->setFloat("_Smoothness", 0.2f);
    MeshRendererData ground, benchGround;
    ground.mesh = benchGround.mesh = plane;
    ground.setSharedMaterial(textured);
    benchGround.setSharedMaterial(plain);
    ground.localToWorld = benchGround.localToWorld = Matrix4x4::trs(Vector3{0, 0, 30}, Quaternion::identity(), Vector3{8, 1, 8});
    LightData sun, shadowlessSun, lamp;
    sun.rotation = shadowlessSun.rotation = Quaternion::euler(50, -30, 0);
    sun.shadows = LightShadows::Soft;
    lamp.type = LightType::Point;
    lamp.position = Vector3{0, 2, 10};
    lamp.range = 25;
    std::vector<LightData> headlights(4);
    for (size_t i = 0; i < headlights.size(); ++i) {
        LightData& h = headlights[i];
        h.type = LightType::Spot;
        h.position = Vector3{i % 2 ? 2.5f : -2.5f, 0.8f, 6.0f + 4.0f * static_cast<float>(i / 2)};
        h.range = 18;
        h.spotAngle = 60;
        h.intensity = 0.7f;
        h.color = Color{1, 0.97f, 0.85f, 1};
    }
    CameraData cam;
    cam.position = Vector3{0, 1.6f, 0};
    cam.rotation = Quaternion::euler(8, 0, 0);
    cam.clearFlags = ClearFlags::SolidColor;
    cam.setScreenSize(1280, 720);
    SceneFrame riding, bench;
    riding.cameras = bench.cameras = {&cam};
    riding.renderers = {&ground};
    riding.lights = {&sun};
    for (const LightData& h : headlights) riding.lights.push_back(&h);
    riding.environment.ambientMode = AmbientMode::Trilight;
    bench.renderers = {&benchGround};
    bench.lights = {&shadowlessSun, &lamp};
    compare(
        state,
        [&] {
            device->renderFrame(riding);
            device->finish();
        },
        [&] {
            device->renderFrame(bench);
            device->finish();
        },
        "ground", "bench_lit");
    device->renderFrame(riding);
    keepPicture(*device, "riding_ground");
    device->renderFrame(bench);
    keepPicture(*device, "bench_ground");
}

BENCHMARK(BM_OursAgainstPlainOpenGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SunShadowsOnAgainstOff)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StillSunShadowsOnAgainstOff)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThirtySkinnedFiguresAgainstRigid)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LitGroundUnderHeadlightsAgainstBenchLighting)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace zup
