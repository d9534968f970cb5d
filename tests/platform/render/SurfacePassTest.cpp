// The scene pass's fast paths must draw what the plain paths draw: instanced
// runs, GPU skinning, per-pass light choice, cascaded sun shadows.

#include <chrono>
#include <cmath>

#include "DeviceFixture.h"
#include "platform/render/ReflectionProbe.h"
#include "platform/render/SkinnedMeshRendererData.h"
#include "platform/render/Texture.h"

namespace zup::test {
namespace {

constexpr int Size = 96;

std::shared_ptr<RenderTexture> target(int w = Size, int h = Size) {
    RenderTextureDescriptor d;
    d.width = w;
    d.height = h;
    d.depthBits = 24;
    return std::make_shared<RenderTexture>(d);
}

// Largest channel difference between two pictures, and how many pixels differ by more than 2.
std::pair<int, int> difference(const std::vector<Color32>& a, const std::vector<Color32>& b) {
    int worst = 0, off = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b)});
        worst = std::max(worst, d);
        if (d > 2) ++off;
    }
    return {worst, off};
}

TEST_F(DeviceTest, InstancedRunsDrawWhatSingleDrawsDraw) {
    // Twenty cubes of one material: turned, scaled unevenly and some mirrored, so
    // the instance matrices and their normal matrices all matter.
    auto rt = target();
    auto paint = material("Lit", Color{0.8f, 0.6f, 0.3f, 1});
    paint->setFloat("_Smoothness", 0.6f);
    std::vector<MeshRendererData> cubes;
    const std::shared_ptr<Mesh> cube = MeshPrimitives::cube();
    for (int i = 0; i < 20; ++i) {
        const float fi = static_cast<float>(i);
        const Vector3 scale{0.3f + 0.05f * fi, 0.4f, i % 5 == 0 ? -0.5f : 0.5f};
        cubes.push_back(rendererOf(cube, paint,
                                   Matrix4x4::trs({-2.0f + 0.9f * (i % 5), -1.5f + 1.0f * (i / 5), 4.0f + 0.3f * fi},
                                                  Quaternion::euler(17 * fi, 31 * fi, 7 * fi), scale)));
    }
    LightData sun;
    sun.rotation = Quaternion::euler(40, 30, 0);
    LightData lamp;
    lamp.type = LightType::Point;
    lamp.position = {0, 1, 2};
    lamp.range = 8;
    lamp.color = Color{0.3f, 0.5f, 1, 1};
    CameraData cam = cameraInto(rt, 3);
    SceneFrame f;
    f.cameras = {&cam};
    f.lights = {&sun, &lamp};
    for (const auto& c : cubes) f.renderers.push_back(&c);
    device->renderFrame(f);
    const auto batched = *device->readPixels32(rt.get());
    const int batchedDraws = device->stats().drawCalls;

    // An override of its own on each renderer (values no other has) takes it out of every run.
    for (size_t i = 0; i < cubes.size(); ++i) {
        MaterialPropertyBlock own;
        own.setFloat("_Unused", static_cast<float>(i));
        cubes[i].setPropertyBlock(own);
    }
    device->renderFrame(f);
    const auto single = *device->readPixels32(rt.get());
    EXPECT_EQ(device->stats().drawCalls, 20);
    EXPECT_LT(batchedDraws, 6);
    const auto [worst, off] = difference(batched, single);
    EXPECT_LE(worst, 2);
    EXPECT_EQ(off, 0);
}

// A capsule bent over two bones, drawn skinned and as its CPU bake.
struct BentCapsule {
    std::shared_ptr<Mesh> mesh;
    SkinnedMeshRendererData skinned;

    // Rigid: each vertex on one bone alone (the lower half on bone 0, the upper on bone 1).
    explicit BentCapsule(float bend, float swell, bool rigid = false) {
        mesh = std::make_shared<Mesh>(*MeshPrimitives::capsule());
        std::vector<BoneWeight> weights(static_cast<size_t>(mesh->vertexCount()));
        for (size_t i = 0; i < weights.size(); ++i) {
            const float t = std::clamp((mesh->vertices()[i].y + 1) * 0.5f, 0.0f, 1.0f);
            weights[i].boneIndex = {0, 1, 0, 0};
            weights[i].weight = {1 - t, t, 0, 0};
            if (rigid) {
                weights[i].boneIndex = {t < 0.5f ? 0 : 1, 0, 0, 0};
                weights[i].weight = {1, 0, 0, 0};
            }
        }
        mesh->setBoneWeights(weights);
        mesh->setBindposes({Matrix4x4::identity(), Matrix4x4::translate({0, -0.2f, 0})});
        BlendShape s;
        s.name = "Swell";
        for (const Vector3& v : mesh->vertices()) s.deltaVertices.push_back(Vector3{v.x, 0, v.z} * 0.5f);
        mesh->addBlendShape(s);
        skinned.mesh = mesh;
        skinned.localToWorld = Matrix4x4::translate({0, -0.2f, 0});
        skinned.bones = {skinned.localToWorld,
                         skinned.localToWorld * Matrix4x4::trs({0, 0.2f, 0}, Quaternion::euler(0, 0, bend), Vector3::one())};
        skinned.setBlendShapeWeight(0, swell);
    }
};

// Figures on one skinned mesh, each bent its own way and placed in a row, beside plain
// meshes of their CPU bakes, both seen by one camera under one sun: the two frames must draw
// alike.
struct FiguresAndBakes {
    std::vector<SkinnedMeshRendererData> bodies;
    std::vector<MeshRendererData> baked;
    SceneFrame gpu, cpu;

    // Both frames drawn into the camera's target, and the skinned frame's draw calls.
    struct Drawn {
        std::vector<Color32> fromGpu, fromCpu;
        int gpuDraws = 0;
    };

    FiguresAndBakes(const BentCapsule& shared, const std::shared_ptr<Material>& paint, size_t count, float firstX,
                    float firstBend, float bendStep, CameraData& cam, LightData& sun)
        : bodies(count), baked(count) {
        gpu.cameras = cpu.cameras = {&cam};
        gpu.lights = cpu.lights = {&sun};
        for (size_t i = 0; i < count; ++i) {
            const float bend = firstBend + bendStep * static_cast<float>(i);
            const Matrix4x4 place = Matrix4x4::translate({firstX + 1.6f * static_cast<float>(i), -0.2f, 0});
            SkinnedMeshRendererData& b = bodies[i];
            b.mesh = shared.mesh;
            b.setSharedMaterial(paint);
            b.localToWorld = place;
            b.bones = {place, place * Matrix4x4::trs({0, 0.2f, 0}, Quaternion::euler(0, 0, bend), Vector3::one())};
            auto bakedMesh = std::make_shared<Mesh>();
            if (!b.bakeMesh(*bakedMesh)) continue;
            baked[i].mesh = bakedMesh;
            baked[i].localToWorld = place;
            baked[i].setSharedMaterial(paint);
            gpu.renderers.push_back(&bodies[i]);
            cpu.renderers.push_back(&baked[i]);
        }
    }
    bool complete() const { return cpu.renderers.size() == bodies.size(); }
    Drawn draw(RenderDevice& device, const RenderTexture& rt) {
        Drawn d;
        device.renderFrame(gpu);
        d.fromGpu = *device.readPixels32(&rt);
        d.gpuDraws = device.stats().drawCalls;
        device.renderFrame(cpu);
        d.fromCpu = *device.readPixels32(&rt);
        return d;
    }
};

TEST_F(DeviceTest, GpuSkinningDrawsTheCpuBake) {
    auto rt = target();
    auto paint = material("Lit", Color{0.7f, 0.7f, 0.9f, 1});
    LightData sun;
    sun.rotation = Quaternion::euler(30, 20, 0);
    CameraData cam = cameraInto(rt, 4);
    struct Case {
        const char* name;
        float bend, swell;
    };
    for (const Case& c : {Case{"rest", 0, 0}, Case{"bent", 50, 0}, Case{"bent and swollen", -40, 80}}) {
        BentCapsule body(c.bend, c.swell);
        body.skinned.setSharedMaterial(paint);
        ASSERT_TRUE(body.skinned.skinsOnGpu());
        MeshRendererData baked;
        auto bakedMesh = std::make_shared<Mesh>();
        ASSERT_TRUE(body.skinned.bakeMesh(*bakedMesh));
        baked.mesh = bakedMesh;
        baked.localToWorld = body.skinned.localToWorld;
        baked.setSharedMaterial(paint);
        SceneFrame f;
        f.cameras = {&cam};
        f.lights = {&sun};
        f.renderers = {&body.skinned};
        device->renderFrame(f);
        const auto gpu = *device->readPixels32(rt.get());
        f.renderers = {&baked};
        device->renderFrame(f);
        const auto cpu = *device->readPixels32(rt.get());
        const auto [worst, off] = difference(gpu, cpu);
        EXPECT_LE(off, 8) << c.name << " (worst " << worst << ")";  // edge pixels may round either way
        int covered = 0;
        for (const Color32& p : gpu) covered += p.b != 255 || p.r != 0;
        EXPECT_GT(covered, 200) << c.name << ": the body is drawn";
    }
    // Skeletons the GPU path cannot carry are baked on the CPU instead.
    BentCapsule big(10, 0);
    std::vector<Matrix4x4> many(SkinnedMeshRendererData::MaxGpuBones + 1, Matrix4x4::identity());
    big.mesh->setBindposes(many);
    big.skinned.bones = many;
    EXPECT_FALSE(big.skinned.skinsOnGpu());
    EXPECT_NE(big.skinned.drawMesh(), big.mesh.get());
}

TEST_F(DeviceTest, SkinnedRunsShareOneDrawWithEachFiguresOwnBones) {
    // Four bodies on one mesh and material, each bent its own way: one instanced
    // draw, and each must still look like its own CPU bake.
    auto rt = target(128, 64);
    auto paint = material("Lit", Color{0.7f, 0.7f, 0.9f, 1});
    LightData sun;
    sun.rotation = Quaternion::euler(30, 20, 0);
    CameraData cam = cameraInto(rt, 6);
    BentCapsule shared(0, 0);
    FiguresAndBakes row(shared, paint, 4, -2.4f, -60, 40, cam, sun);
    ASSERT_TRUE(row.complete());
    // The bakes are plain meshes, small enough here for coarser levels; skinned figures are
    // always drawn whole, so the bakes are too.
    row.cpu.quality.lodPixelError = 0;
    const auto drawn = row.draw(*device, *rt);
    EXPECT_EQ(drawn.gpuDraws, 1);
    const auto [worst, off] = difference(drawn.fromGpu, drawn.fromCpu);
    EXPECT_LE(off, 16) << "worst " << worst;
}

TEST_F(DeviceTest, FiguresWhoseVerticesFollowOneBoneEachDrawTheirCpuBakes) {
    // Every vertex on one bone takes the shader's one-bone path: alone and in an instanced run
    // (each figure's palette at its own place in the window), as its CPU bake.
    auto rt = target(128, 64);
    auto paint = material("Lit", Color{0.7f, 0.7f, 0.9f, 1});
    LightData sun;
    sun.rotation = Quaternion::euler(30, 20, 0);
    CameraData cam = cameraInto(rt, 6);
    BentCapsule shared(0, 0, true);
    for (const size_t figures : {size_t(1), size_t(3)}) {
        FiguresAndBakes row(shared, paint, figures, -1.6f, -50, 45, cam, sun);
        ASSERT_TRUE(row.complete());
        row.cpu.quality.lodPixelError = row.gpu.quality.lodPixelError = 0;
        const auto drawn = row.draw(*device, *rt);
        EXPECT_EQ(drawn.gpuDraws, 1) << figures << " figures";
        const auto [worst, off] = difference(drawn.fromGpu, drawn.fromCpu);
        EXPECT_LE(off, 16) << figures << " figures, worst " << worst;
        int covered = 0;
        for (const Color32& p : drawn.fromGpu) covered += p.b != 255 || p.r != 0;
        EXPECT_GT(covered, 100 * static_cast<int>(figures)) << figures << " figures are drawn";
    }
}

TEST_F(DeviceTest, LightsSkipRenderersOutsideTheirMask) {
    auto rt = target(64, 32);
    auto white = material("Lit", Color::white());
    white->setFloat("_Smoothness", 0);
    MeshRendererData left = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({-0.8f, 0, 0}));
    MeshRendererData right = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({0.8f, 0, 0}));
    right.layer = 5;
    LightData red, green;
    red.rotation = green.rotation = Quaternion::identity();  // straight at the faces
    red.color = Color::red();
    red.cullingMask = 1u;  // layer 0 only
    green.color = Color::green();
    CameraData cam = cameraInto(rt, 4);
    cam.fieldOfView = 40;
    SceneFrame f;
    f.environment.ambientLight = Color::black();
    f.cameras = {&cam};
    f.lights = {&red, &green};
    f.renderers = {&left, &right};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    const Vector3 l = cam.worldToScreenPoint({-0.8f, 0, -0.5f}), r = cam.worldToScreenPoint({0.8f, 0, -0.5f});
    const Color32 lc = at(px, 64, static_cast<int>(l.x), static_cast<int>(l.y));
    const Color32 rc = at(px, 64, static_cast<int>(r.x), static_cast<int>(r.y));
    EXPECT_GT(lc.r, 200);
    EXPECT_GT(lc.g, 200);
    EXPECT_LT(rc.r, 5) << "the red light skips layer 5";
    EXPECT_GT(rc.g, 200);
}

TEST_F(DeviceTest, CascadesCarryShadowsNearAndFarWithinTheShadowDistance) {
    // Two boxes over a long ground, one near the camera and one far down the
    // view; the sun comes from the side, so each shadow falls beside its box.
    auto rt = target(128, 128);
    auto white = material("Lit", Color::white());
    white->setFloat("_Smoothness", 0);
    MeshRendererData ground =
        rendererOf(MeshPrimitives::plane(), white, Matrix4x4::trs({0, 0, 40}, Quaternion::identity(), {4, 1, 10}));
    MeshRendererData nearBox = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({0, 1.2f, 6}));
    MeshRendererData farBox = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({0, 1.2f, 40}));
    LightData sun;
    sun.rotation = Quaternion::euler(45, 90, 0);  // travelling along (1, -1, 0)
    sun.shadows = LightShadows::Hard;
    CameraData cam = cameraInto(rt);
    cam.position = {0, 8, -4};
    cam.rotation = Quaternion::lookRotation(Vector3{0, -0.3f, 1});
    cam.farClipPlane = 200;
    const Vector3 besideNear = cam.worldToScreenPoint({1.2f, 0, 6}), besideFar = cam.worldToScreenPoint({1.2f, 0, 40});
    const Vector3 open = cam.worldToScreenPoint({-2.0f, 0, 20});
    struct Case {
        int cascades;
        float distance;
        bool farShaded;
    };
    for (const Case& c : {Case{1, 80, true}, Case{2, 80, true}, Case{4, 80, true}, Case{4, 25, false}}) {
        SceneFrame f;
        f.environment.ambientLight = Color::black();
        f.quality.shadowCascades = c.cascades;
        f.quality.shadowDistance = c.distance;
        f.cameras = {&cam};
        f.lights = {&sun};
        f.renderers = {&ground, &nearBox, &farBox};
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        auto lum = [&](const Vector3& s) { return at(px, 128, static_cast<int>(s.x), static_cast<int>(s.y)).r; };
        const std::string name = std::to_string(c.cascades) + " cascade(s) to " + std::to_string(c.distance);
        EXPECT_GT(lum(open), 170) << name;
        EXPECT_LT(lum(besideNear), 30) << name;
        EXPECT_EQ(lum(besideFar) < 30, c.farShaded) << name;
    }
}

TEST_F(DeviceTest, TexturesUploadedMidPassDoNotReplaceBoundOnes) {
    // Two materials share a base map and differ in emission maps first used in this
    // pass: uploading the second emission map must not leave it where the base map was.
    auto rt = target(64, 32);
    auto solid = [](Color c) {
        auto t = std::make_shared<Texture2D>(2, 2, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) t->setPixel(x, y, c);
        t->apply(false);
        return t;
    };
    auto red = solid(Color::red());
    std::vector<std::shared_ptr<Material>> mats;
    for (const Color& glow : {Color::green(), Color::blue()}) {
        auto m = material("Lit", Color::white());
        m->setTexture("_BaseMap", red);
        m->setTexture("_EmissionMap", solid(glow));
        m->setColor("_EmissionColor", Color{0.002f, 0.002f, 0.002f, 1});
        mats.push_back(m);
    }
    MeshRendererData left = rendererOf(MeshPrimitives::cube(), mats[0], Matrix4x4::translate({-0.8f, 0, 0}));
    MeshRendererData right = rendererOf(MeshPrimitives::cube(), mats[1], Matrix4x4::translate({0.8f, 0, 0}));
    CameraData cam = cameraInto(rt, 4);
    cam.fieldOfView = 40;
    SceneFrame f;
    f.environment.ambientLight = Color::white();
    f.cameras = {&cam};
    f.renderers = {&left, &right};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    for (float x : {-0.8f, 0.8f}) {
        const Vector3 s = cam.worldToScreenPoint({x, 0, -0.5f});
        const Color32 c = at(px, 64, static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_GT(c.r, 240) << x;
        EXPECT_LT(c.b, 10) << x;
        EXPECT_LT(c.g, 10) << x;
    }
}

TEST_F(DeviceTest, SpotAndPointLightsCastShadowsWhenTheQualityAsks) {
    // A lamp 3 above the ground, a box on a stilt between: the ground under the box is in its shadow.
    auto rt = target(96, 96);
    auto white = material("Lit", Color::white());
    white->setFloat("_Smoothness", 0);
    MeshRendererData ground =
        rendererOf(MeshPrimitives::plane(), white, Matrix4x4::trs({0, 0, 0}, Quaternion::identity(), {2, 1, 2}));
    MeshRendererData box = rendererOf(MeshPrimitives::cube(), white,
                                      Matrix4x4::trs({1, 1.5f, 0}, Quaternion::identity(), {0.8f, 0.2f, 0.8f}));
    CameraData cam = cameraInto(rt);
    cam.position = {0, 9, -0.01f};
    cam.rotation = Quaternion::lookRotation(Vector3{0, -1, 0.001f});
    const Vector3 shaded = cam.worldToScreenPoint({2, 0, 0}), lit = cam.worldToScreenPoint({-2, 0, 0});
    struct Case {
        const char* name;
        LightType type;
        LightShadows shadows;
        bool qualityAllows;
        bool expectShadow;
    };
    for (const Case& c : {Case{"spot", LightType::Spot, LightShadows::Hard, true, true},
                          Case{"point", LightType::Point, LightShadows::Soft, true, true},
                          Case{"spot, quality off", LightType::Spot, LightShadows::Hard, false, false},
                          Case{"point without shadows", LightType::Point, LightShadows::None, true, false}}) {
        LightData lamp;
        lamp.type = c.type;
        lamp.position = {0, 3, 0};
        lamp.rotation = Quaternion::euler(90, 0, 0);  // the spot looks down
        lamp.spotAngle = 120;
        lamp.range = 12;
        lamp.intensity = 3;
        lamp.shadows = c.shadows;
        SceneFrame f;
        f.environment.ambientLight = Color::black();
        f.quality.additionalLightShadows = c.qualityAllows;
        f.cameras = {&cam};
        f.lights = {&lamp};
        f.renderers = {&ground, &box};
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        const int inShadow = at(px, 96, static_cast<int>(shaded.x), static_cast<int>(shaded.y)).r;
        const int open = at(px, 96, static_cast<int>(lit.x), static_cast<int>(lit.y)).r;
        EXPECT_GT(open, 60) << c.name;
        EXPECT_EQ(inShadow < open / 4, c.expectShadow) << c.name << ": " << inShadow << " against " << open;
    }
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

TEST_F(DeviceTest, TheGhostIsFaintFacingTheEyeAndTakesItsRimColourAtTheSilhouette) {
    // A sphere over a black background: its centre faces the camera, its edge is grazing.
    auto rt = target();
    auto ghost = std::make_shared<Material>("ZUP/GhostPart");
    ghost->setColor("_GhostColor", Color{0, 0, 1, 0.2f});
    ghost->setColor("_RimColor", Color{1, 0, 0, 1});
    const MeshRendererData bola = rendererOf(MeshPrimitives::sphere(48, 32), ghost, Matrix4x4::scale({2.4f, 2.4f, 2.4f}));
    CameraData cam = cameraInto(rt, 3);
    cam.backgroundColor = Color{0, 0, 0, 1};
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&bola};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    const Color32 tengah = at(px, Size, Size / 2, Size / 2);
    // The centre: mostly the faint ghost colour over black (both faces blend).
    EXPECT_GT(tengah.b, 40);
    EXPECT_LT(tengah.r, 40);
    // Somewhere toward the silhouette the rim colour wins.
    int merah = 0;
    for (int x = 0; x < Size / 2; ++x) merah = std::max(merah, static_cast<int>(at(px, Size, x, Size / 2).r));
    EXPECT_GT(merah, 150);
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

// The placement editor's outline as it draws it: a stencil mask of the piece, then copies shifted
// 4 px in eight directions where the mask is not.
TEST_F(DeviceTest, TheOutlineFramesTheSilhouetteAndLeavesItClear) {
    auto rt = target();
    auto sorot = [](int queue, int zTest, int stencilComp, int colorMask, int stencilOp) {
        auto m = std::make_shared<Material>("ZUP/FitmentSorot");
        m->setRenderQueue(queue);
        m->setFloat("_ZTest", static_cast<float>(zTest));
        m->setFloat("_StencilComp", static_cast<float>(stencilComp));
        m->setFloat("_ColorMask", static_cast<float>(colorMask));
        m->setFloat("_Stencil", 1);
        m->setFloat("_StencilOp", static_cast<float>(stencilOp));
        m->setFloat("_ZWrite", 0);
        return m;
    };
    ASSERT_TRUE(Shader::find("ZUP/FitmentSorot")->supported());
    const Matrix4x4 place = Matrix4x4::scale({2, 2, 1});
    MeshRendererData mask = rendererOf(MeshPrimitives::quad(), sorot(3050, 8, 8, 0, 2), place);
    auto garis = sorot(3051, 4, 6, 15, 0);
    const float d = 0.70710677f;
    const Vector4 arah[8] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0},
                             {d, d, 0, 0}, {-d, d, 0, 0}, {d, -d, 0, 0}, {-d, -d, 0, 0}};
    std::vector<MeshRendererData> lines;
    for (const Vector4& a : arah) {
        MeshRendererData r = rendererOf(MeshPrimitives::quad(), garis, place);
        MaterialPropertyBlock b;
        b.setColor("_Warna", Color{0, 1, 0, 1});
        b.setFloat("_Lebar", 4);
        b.setVector("_Arah", a);
        r.setPropertyBlock(b, 0);
        lines.push_back(std::move(r));
    }
    CameraData cam = cameraInto(rt, 3);
    cam.backgroundColor = Color{0, 0, 0, 1};
    SceneFrame f;
    f.cameras = {&cam};
    for (const MeshRendererData& r : lines) f.renderers.push_back(&r);
    f.renderers.push_back(&mask);
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    const Vector3 kanan = cam.worldToScreenPoint({1, 0, 0}), atas = cam.worldToScreenPoint({0, 1, 0});
    const int y = Size / 2, x = Size / 2;
    EXPECT_EQ(at(px, Size, x, y).g, 0) << "the silhouette itself stays clear";
    EXPECT_GT(at(px, Size, static_cast<int>(kanan.x) + 2, y).g, 200) << "line right of the edge";
    EXPECT_GT(at(px, Size, x, static_cast<int>(atas.y) + 2).g, 200) << "line above the edge";
    EXPECT_EQ(at(px, Size, static_cast<int>(kanan.x) + 8, y).g, 0) << "no wider than _Lebar";
    EXPECT_EQ(at(px, Size, static_cast<int>(kanan.x) + 2, y).r, 0) << "in _Warna";
}

// A room of box pieces under a shadowed sun, a lamp and a three-colour ambient: with its
// light baked the room looks as it does shaded per pixel (matte, so no highlight is left
// out), the caster's live shadow still falls on the baked floor, a light that is not baked
// still reaches it, and the map is made once and again only when a baked light moves.
TEST_F(DeviceTest, BakedLightingLooksAsShadedLightingAndIsMadeOnce) {
    auto rt = target();
    auto matte = material("Lit", Color{0.7f, 0.65f, 0.6f, 1});
    matte->setFloat("_Smoothness", 0);
    const auto box = MeshPrimitives::cube();
    MeshRendererData floor = rendererOf(box, matte, Matrix4x4::trs({0, -1, 3}, Quaternion::identity(), {6, 0.1f, 6}));
    MeshRendererData wall = rendererOf(box, matte, Matrix4x4::trs({0, 1, 5}, Quaternion::identity(), {6, 4, 0.1f}));
    MeshRendererData caster = rendererOf(box, matte, Matrix4x4::trs({0.3f, -0.3f, 2.5f}, Quaternion::euler(0, 30, 0), Vector3::one() * 0.6f));
    for (MeshRendererData* r : {&floor, &wall}) r->shadowCastingMode = ShadowCastingMode::Off;
    CameraData cam = cameraInto(rt, 0);
    cam.position = {0, 1.2f, -1};
    cam.rotation = Quaternion::euler(25, 0, 0);
    LightData sun, lamp, extra;
    sun.rotation = Quaternion::euler(60, 20, 0);
    sun.shadows = LightShadows::Hard;
    sun.shadowStrength = 0.75f;
    sun.intensity = 0.9f;
    lamp.type = LightType::Point;
    lamp.position = {-1, 1.5f, 3};
    lamp.range = 5;
    lamp.intensity = 1.3f;
    extra = lamp;
    extra.position = {2, 0, 1.5f};
    extra.color = Color{0.2f, 0.4f, 1, 1};
    sun.baked = lamp.baked = true;
    SceneFrame frame;
    frame.cameras = {&cam};
    frame.lights = {&sun, &lamp};
    frame.renderers = {&floor, &wall, &caster};
    frame.environment.ambientMode = AmbientMode::Trilight;
    frame.environment.ambientSkyColor = Color{0.5f, 0.5f, 0.55f, 1};
    frame.environment.ambientEquatorColor = Color{0.3f, 0.3f, 0.3f, 1};
    frame.environment.ambientGroundColor = Color{0.15f, 0.14f, 0.13f, 1};
    auto picture = [&] {
        device->renderFrame(frame);
        return *device->readPixels32(rt.get());
    };
    auto compare = [&](const char* what) {
        floor.bakedLighting = wall.bakedLighting = false;
        const auto shaded = picture();
        floor.bakedLighting = wall.bakedLighting = true;
        const auto baked = picture();
        const auto [worst, off] = difference(shaded, baked);
        // The map's texels are interpolated where the shader works each pixel out.
        EXPECT_LE(worst, 8) << what;
        EXPECT_LT(off, Size * Size / 20) << what;
        return baked;
    };
    const auto baked = compare("sun, lamp and ambient");
    // The caster's live shadow falls on the baked floor: without it the floor is lighter there.
    caster.shadowCastingMode = ShadowCastingMode::Off;
    const auto unshadowed = picture();
    caster.shadowCastingMode = ShadowCastingMode::On;
    const auto [shadowDepth, shadowPixels] = difference(baked, unshadowed);
    EXPECT_GT(shadowDepth, 20);
    EXPECT_GT(shadowPixels, 30);
    frame.lights = {&sun, &lamp, &extra};
    compare("with a light that is not baked");
    // Kept while nothing changes; made again when a baked light moves.
    picture();
    EXPECT_EQ(device->stats().lightMapsBaked, 0);
    lamp.position.x += 1;
    picture();
    EXPECT_EQ(device->stats().lightMapsBaked, 2);
    compare("after the lamp moved");
}

}  // namespace
TEST_F(DeviceTest, AWideTiledGroundSeenLowAndFarDrawsPromptlyOnASoftwareRasteriser) {
    // A 400 m ground slab, its texture repeated 50 times, far off and seen low: anisotropic
    // sampling on a software rasteriser once took over a minute a frame on its thin edge
    // faces, so there the device samples as with the filtering off.
    if (!device->softwareRasteriser()) GTEST_SKIP() << "a hardware device filters in its sampler";
    auto rt = target(640, 360);
    auto tex = std::make_shared<Texture2D>(256, 256, true);
    uint32_t seed = 12345;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float v = float(seed >> 24) / 255.0f;
            tex->setPixel(x, y, Color{v, v * 0.8f, v * 0.6f, 1});
        }
    tex->setAnisoLevel(4);
    tex->apply(true);
    auto m = material("Lit", Color::white());
    m->setTexture("_BaseMap", tex);
    m->setVector("_BaseMap_ST", Vector4{50, 50, 0, 0});
    MeshRendererData ground = rendererOf(MeshPrimitives::cube(), m,
                                         Matrix4x4::translate({-800, -0.5f, -800}) * Matrix4x4::scale({400, 1, 400}));
    CameraData cam = cameraInto(rt);
    cam.position = Vector3{-0.52f, 2.61f, 4.92f};
    cam.rotation = Quaternion(0.003786f, 0.996013f, -0.072244f, 0.052199f);
    SceneFrame f;
    f.environment.ambientLight = Color::white();
    f.cameras = {&cam};
    f.renderers = {&ground};
    const auto start = std::chrono::steady_clock::now();
    device->renderFrame(f);
    const auto px = device->readPixels32(rt.get());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(px);
    EXPECT_LT(seconds, 5.0);
    int covered = 0;
    for (const Color32& c : *px) covered += c.r > 0;
    EXPECT_GT(covered, 0) << "the slab is in view";
}

}  // namespace zup::test

namespace zup::test {
namespace {

// A glossy sphere and the gloss layer drawn over it (the same mesh and matrix, additive, no
// shadows, as the game's layer goes out), drawn as two draws and as one.
struct GlossCase {
    const char* name;
    std::vector<LightData> lights;
    int expectFolded;
    bool fog = false;
    bool mirrored = false;
    float layerAlpha = 1;
    bool twoParts = false;
    std::vector<float> partGloss{1.0f};  // each part's own layer strength (a block of its own)
    bool cutOut = false;                 // the surface has an alpha test
    bool veilBetween = false;            // a blended draw queued before the layer
    bool probe = false;
    RenderTextureFormat format = RenderTextureFormat::RGBAHalf;
};

LightData spotAt(Vector3 at, Color c, float intensity) {
    LightData l;
    l.type = LightType::Spot;
    l.position = at;
    l.rotation = Quaternion::lookRotation((Vector3::zero() - at).normalized());
    l.spotAngle = 60;
    l.innerSpotAngle = 24;
    l.range = at.magnitude() + 1.5f;
    l.color = c;
    l.intensity = intensity;
    return l;
}

LightData shadowedSunFromAbove() {
    LightData sun;
    sun.rotation = Quaternion::euler(90, 0, 0);  // travelling down
    sun.shadows = LightShadows::Hard;
    sun.intensity = 0.8f;
    return sun;
}

LightData pointAt(Vector3 at) {
    LightData l;
    l.type = LightType::Point;
    l.position = at;
    l.range = 5;
    l.color = Color{0.6f, 0.7f, 1, 1};
    return l;
}

TEST_F(DeviceTest, AGlossLayerDrawnInsideItsSurfacesDrawLooksAsItsOwnDraw) {
    const std::vector<LightData> productSpots = {spotAt({-1.5f, 1.5f, -2}, Color{1, 0.95f, 0.9f, 1}, 0.6f),
                                                 spotAt({2, 1.5f, 1.5f}, Color{0.7f, 0.8f, 1, 1}, 0.4f),
                                                 spotAt({-2, 1.2f, 1.5f}, Color{1, 0.7f, 0.5f, 1}, 0.4f)};
    const GlossCase cases[] = {
        {"three spots all over it", productSpots, 1},
        {"a shadowed sun it shades, the layer unshadowed", {shadowedSunFromAbove()}, 1},
        {"fog on both", productSpots, 1, true},
        {"mirrored, the layer at half alpha", {pointAt({1, 1, -2})}, 1, false, true, 0.5f},
        {"two parts in one run", productSpots, 2, false, false, 1, true, {0.8f, 0.8f}},
        {"two parts with their own strengths", productSpots, 2, false, false, 1, true, {1.0f, 0.25f}},
        {"a reflection probe", {pointAt({1, 1, -2})}, 1, false, false, 1, false, {1.0f}, false, false, true},
        {"an 8-bit picture", productSpots, 1, false, false, 1, false, {1.0f}, false, false, false,
         RenderTextureFormat::RGBA8},
        {"a surface with holes keeps its layer apart", productSpots, 0, false, false, 1, false, {1.0f}, true},
        {"a blended draw before the layer keeps it apart", productSpots, 0, false, false, 1, false, {1.0f}, false, true},
    };
    const std::shared_ptr<Mesh> ball = MeshPrimitives::sphere();
    for (const GlossCase& c : cases) {
        auto rt = [&] {
            RenderTextureDescriptor d;
            d.width = d.height = Size;
            d.format = c.format;
            d.depthBits = 24;
            return std::make_shared<RenderTexture>(d);
        }();
        // A surface cut away whole by its alpha test leaves its layer over what lies behind.
        auto paint = material("Lit", Color{0.55f, 0.08f, 0.06f, c.cutOut ? 0.3f : 1.0f});
        paint->setFloat("_Metallic", 0.4f);
        paint->setFloat("_Smoothness", 0.7f);
        if (c.cutOut) paint->enableKeyword("_ALPHATEST_ON");
        auto layer = std::make_shared<Material>("QalFoto/ZupFotoKinclong");
        layer->setColor("_BaseColor", Color{0, 0, 0, c.layerAlpha});
        layer->setFloat("_F0", 0.2f);
        layer->setFloat("_Tajam", 24);
        layer->setFloat("_Kilau", 1.5f);
        std::vector<MeshRendererData> parts, layers;
        const size_t n = c.twoParts ? 2 : 1;
        for (size_t i = 0; i < n; ++i) {
            const float x = c.twoParts ? (i == 0 ? -0.55f : 0.55f) : 0.0f;
            const Matrix4x4 place =
                Matrix4x4::trs({x, 0, 0}, Quaternion::euler(10, 25, 0), Vector3{c.mirrored ? -1.0f : 1.0f, 1, 1} * 1.0f);
            parts.push_back(rendererOf(ball, paint, place));
            MeshRendererData over = rendererOf(ball, layer, place);
            over.receiveShadows = false;
            over.shadowCastingMode = ShadowCastingMode::Off;
            MaterialPropertyBlock own;
            own.setFloat("_Gloss", c.partGloss[std::min(i, c.partGloss.size() - 1)]);
            over.setPropertyBlock(own);
            layers.push_back(std::move(over));
        }
        auto white = material("Lit", Color{0.6f, 0.6f, 0.6f, 1});
        MeshRendererData roof = rendererOf(MeshPrimitives::cube(), white,
                                           Matrix4x4::trs({0, 1.6f, 0}, Quaternion::identity(), {3, 0.05f, 3}));
        auto veil = material("Unlit Transparent", Color{0.2f, 0.9f, 0.3f, 0.4f});
        veil->setRenderQueue(RenderQueue::AlphaTest + 80);
        MeshRendererData pane =
            rendererOf(MeshPrimitives::quad(), veil, Matrix4x4::trs({-0.5f, -0.5f, -1}, Quaternion::identity(), {1, 1, 1}));
        CameraData cam = cameraInto(rt);
        cam.backgroundColor = Color{0.05f, 0.05f, 0.1f, 1};
        ReflectionProbe probe;
        probe.clearFlags = ClearFlags::SolidColor;
        probe.backgroundColor = Color{0.2f, 0.5f, 0.3f, 1};
        probe.resolution = 16;
        auto frame = [&](bool withLayer) {
            SceneFrame f;
            f.environment.ambientLight = Color{0.15f, 0.15f, 0.18f, 1};
            if (c.fog) {
                f.environment.fog = true;
                f.environment.fogMode = FogMode::Linear;
                f.environment.fogStartDistance = 1;
                f.environment.fogEndDistance = 6;
                f.environment.fogColor = Color{0.5f, 0.55f, 0.6f, 1};
            }
            f.cameras = {&cam};
            for (const LightData& l : c.lights) f.lights.push_back(&l);
            for (const auto& p : parts) f.renderers.push_back(&p);
            if (withLayer)
                for (const auto& o : layers) f.renderers.push_back(&o);
            f.renderers.push_back(&roof);
            if (c.veilBetween) f.renderers.push_back(&pane);
            if (c.probe) f.reflectionProbes = {&probe};
            return f;
        };
        if (c.probe) {
            const SceneFrame f = frame(false);
            device->renderProbe(probe, f);
        }
        auto shot = [&](bool withLayer, bool fold) {
            device->setGlossFolding(fold);
            device->renderFrame(frame(withLayer));
            device->setGlossFolding(true);
            return device->readPixels32(rt.get()).value_or(std::vector<Color32>{});
        };
        const auto bare = shot(false, true);
        const auto apart = shot(true, false);
        EXPECT_EQ(device->stats().glossFolded, 0) << c.name;
        const int apartDraws = device->stats().drawCalls;
        const auto folded = shot(true, true);
        EXPECT_EQ(device->stats().glossFolded, c.expectFolded) << c.name;
        // Each folded layer is a draw less; parts of one run stay one draw unless their layers differ.
        const int split = c.twoParts && c.partGloss[0] != c.partGloss[1] ? 1 : 0;
        EXPECT_EQ(device->stats().drawCalls, apartDraws - c.expectFolded + split) << c.name;
        ASSERT_EQ(apart.size(), static_cast<size_t>(Size * Size)) << c.name;
        ASSERT_EQ(folded.size(), apart.size()) << c.name;
        EXPECT_GT(difference(bare, apart).first, 15) << c.name << ": the layer shows";
        const auto [worst, off] = difference(apart, folded);
        EXPECT_LE(worst, 1) << c.name;
        EXPECT_EQ(off, 0) << c.name;
    }
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

// Three and four lamps on a small ball (each lamp reaching all of it) and on a wide floor (each
// reaching a part of it): together they light what each lights alone, summed.
TEST_F(DeviceTest, LampsTogetherLightWhatEachLightsAlone) {
    auto paint = material("Lit", Color{0.7f, 0.6f, 0.5f, 1});
    paint->setFloat("_Metallic", 0.3f);
    paint->setFloat("_Smoothness", 0.6f);
    MeshRendererData ball = rendererOf(MeshPrimitives::sphere(), paint, Matrix4x4::rotate(Quaternion::euler(10, 25, 0)));
    MeshRendererData floor = rendererOf(MeshPrimitives::plane(), paint,
                                        Matrix4x4::trs({0, -0.6f, 3}, Quaternion::identity(), {1.5f, 1, 1.5f}));
    std::vector<LightData> onBall = {spotAt({-1.5f, 1.5f, -2}, Color{1, 0.95f, 0.9f, 1}, 0.9f),
                                     spotAt({2, 1.5f, 1.5f}, Color{0.7f, 0.8f, 1, 1}, 0.75f),
                                     spotAt({-2, 1.2f, 1.5f}, Color{1, 0.7f, 0.5f, 1}, 0.75f), pointAt({1, 1, -2})};
    std::vector<LightData> onFloor;
    for (const Vector3& at : {Vector3{-2, 0.4f, 2}, Vector3{2, 0.4f, 4}, Vector3{0, 0.4f, 7}, Vector3{1, 0.3f, 1}}) {
        LightData l = pointAt(at);
        l.range = 2.5f;
        l.intensity = 2;
        onFloor.push_back(l);
    }
    onFloor[1].type = LightType::Spot;
    onFloor[1].rotation = Quaternion::lookRotation(Vector3{0, -1, 0.2f});
    onFloor[1].spotAngle = 70;
    struct Case {
        const char* name;
        const MeshRendererData* surface;
        const std::vector<LightData>* lamps;
        size_t count;
    };
    const Case cases[] = {{"three spots on a ball", &ball, &onBall, 3},
                          {"three spots and a point on a ball", &ball, &onBall, 4},
                          {"three lamps on a wide floor", &floor, &onFloor, 3},
                          {"four lamps on a wide floor", &floor, &onFloor, 4}};
    RenderTextureDescriptor d;
    d.width = d.height = Size;
    d.format = RenderTextureFormat::RGBAFloat;
    d.depthBits = 24;
    auto rt = std::make_shared<RenderTexture>(d);
    CameraData cam = cameraInto(rt);
    cam.backgroundColor = Color::black();
    device->setLightPieces(false);  // the floor drawn whole, every lamp in one draw
    for (const Case& c : cases) {
        auto shot = [&](std::vector<const LightData*> lights) {
            SceneFrame f = SceneFrame{};
            f.environment.ambientLight = Color::black();
            f.cameras = {&cam};
            f.renderers = {c.surface};
            f.lights = std::move(lights);
            device->renderFrame(f);
            return device->readPixels(rt.get()).value_or(std::vector<Color>{});
        };
        std::vector<const LightData*> all;
        for (size_t i = 0; i < c.count; ++i) all.push_back(&(*c.lamps)[i]);
        const auto together = shot(all);
        std::vector<Color> summed(together.size(), Color{0, 0, 0, 0});
        for (const LightData* l : all) {
            const auto alone = shot({l});
            ASSERT_EQ(alone.size(), summed.size()) << c.name;
            for (size_t i = 0; i < summed.size(); ++i) summed[i] = summed[i] + alone[i];
        }
        float worst = 0, brightest = 0;
        for (size_t i = 0; i < summed.size(); ++i) {
            brightest = std::max(brightest, summed[i].r);
            worst = std::max({worst, std::abs(summed[i].r - together[i].r), std::abs(summed[i].g - together[i].g),
                              std::abs(summed[i].b - together[i].b)});
        }
        EXPECT_GT(brightest, 0.2f) << c.name << ": the lamps light it";
        EXPECT_LT(worst, 1e-4f) << c.name;
    }
    device->setLightPieces(true);
}

}  // namespace
}  // namespace zup::test
