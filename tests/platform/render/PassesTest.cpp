// Camera stacking, sky, immediate draws, transparency and the YUV packing pass.

#include <cmath>

#include "DeviceFixture.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Material.h"
#include "platform/render/ReflectionProbe.h"

namespace zup::test {
namespace {

std::shared_ptr<RenderTexture> rgba(int w, int h, int depth = 24) {
    return std::make_shared<RenderTexture>(w, h, depth);
}

TEST_F(DeviceTest, CamerasStackByDepthInTheirViewports) {
    auto rt = rgba(64, 32);
    MeshRendererData cube = rendererOf(MeshPrimitives::cube(), material("Unlit", Color::white()));
    CameraData back = cameraInto(rt);
    back.backgroundColor = Color::red();
    back.depth = 0;
    // Drawn second although listed first; only over the right half, keeping what is under it.
    CameraData front = cameraInto(rt);
    front.depth = 1;
    front.rect = Rect{0.5f, 0, 0.5f, 1};
    front.clearFlags = ClearFlags::DepthOnly;
    front.cullingMask = 0;  // draws nothing of its own
    SceneFrame f;
    f.cameras = {&front, &back};
    f.renderers = {&cube};
    for (float scale : {1.0f, 0.5f}) {  // the scaled path copies the target underneath first
        f.quality.renderScale = scale;
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        EXPECT_EQ(at(px, 64, 2, 2), (Color32{255, 0, 0, 255})) << scale;
        EXPECT_EQ(at(px, 64, 62, 2), (Color32{255, 0, 0, 255})) << "depth-only keeps the colour, scale " << scale;
        // Away from the cube's edges, which a reduced scale softens.
        EXPECT_EQ(at(px, 64, 29, 16), (Color32{255, 255, 255, 255})) << scale;
    }
    front.clearFlags = ClearFlags::SolidColor;
    front.backgroundColor = Color::green();
    f.quality.renderScale = 1;
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    EXPECT_EQ(at(px, 64, 2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(px, 64, 62, 2), (Color32{0, 255, 0, 255}));
}

TEST_F(DeviceTest, SkyPanoramaTurnsWithRotation) {
    // Four columns of a panorama; looking down +z samples the middle of it (u = 0.5).
    auto pano = std::make_shared<Texture2D>(4, 1, false);
    pano->setFilterMode(FilterMode::Point);
    const Color cols[] = {Color::red(), Color::green(), Color::blue(), Color::white()};
    for (int x = 0; x < 4; ++x) pano->setPixel(x, 0, cols[x]);
    pano->apply();
    auto sky = std::make_shared<Material>("Skybox");
    sky->setTexture("_Tex", pano);
    auto rt = rgba(16, 16);
    CameraData cam = cameraInto(rt);
    cam.clearFlags = ClearFlags::Skybox;
    SceneFrame f;
    f.cameras = {&cam};
    f.environment.skybox = sky;
    struct Case {
        float rotation;
        Color32 expected;
    };
    // u = 0.5 + atan2(x, z) / 2pi of the view turned by -rotation: +90 reaches u = 0.25.
    const Case cases[] = {{0, {0, 0, 255, 255}}, {90, {0, 255, 0, 255}}, {-90, {255, 255, 255, 255}}};
    for (const Case& c : cases) {
        sky->setFloat("_Rotation", c.rotation);
        device->renderFrame(f);
        EXPECT_EQ(at(*device->readPixels32(rt.get()), 16, 8, 6), c.expected) << c.rotation;
    }
    f.environment.skybox = nullptr;
    f.environment.skyColor = Color::green();
    device->renderFrame(f);
    EXPECT_EQ(at(*device->readPixels32(rt.get()), 16, 8, 8), (Color32{0, 255, 0, 255})) << "plain sky colour";
}

// The sky may be drawn after the opaque surfaces, behind them: what they cover,
// what a transparent one tints and what one drawn without depth writes shows
// must read as with the sky drawn first.
TEST_F(DeviceTest, SkyShowsOnlyWhereNothingOpaqueCoversIt) {
    auto sky = std::make_shared<Material>("Skybox");
    sky->setColor("_Tint", Color::green());
    auto rt = rgba(32, 32);
    CameraData cam = cameraInto(rt);
    cam.clearFlags = ClearFlags::Skybox;
    auto quad = MeshPrimitives::quad();
    auto noDepth = material("Unlit", Color::red());
    noDepth->setFloat("_ZWrite", 0);
    MeshRendererData solid = rendererOf(quad, material("Unlit", Color::white()), Matrix4x4::translate({-0.6f, 0, 0}));
    MeshRendererData tinted =
        rendererOf(quad, material("Unlit Transparent", Color{0, 0, 1, 0.5f}), Matrix4x4::translate({0.6f, 0, 0}));
    MeshRendererData unwritten = rendererOf(quad, noDepth, Matrix4x4::translate({0, 0.9f, 0}));
    SceneFrame f;
    f.cameras = {&cam};
    f.environment.skybox = sky;
    struct Case {
        const char* what;
        std::vector<const MeshRendererData*> renderers;
        int x, y;
        Color32 expected;
    };
    const Case cases[] = {
        {"open sky", {&solid, &tinted}, 16, 2, {0, 255, 0, 255}},
        {"opaque over the sky", {&solid, &tinted}, 10, 16, {255, 255, 255, 255}},
        {"transparent over the sky", {&solid, &tinted}, 22, 16, {0, 128, 128, 255}},
        {"opaque without depth writes", {&solid, &unwritten}, 16, 28, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        f.renderers = c.renderers;
        device->renderFrame(f);
        const Color32 got = at(*device->readPixels32(rt.get()), 32, c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 2) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, 2) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, 2) << c.what;
    }
}

TEST_F(DeviceTest, TransparentSurfacesBlendBackToFront) {
    auto rt = rgba(32, 32);
    auto half = [&](const Color& c) {
        auto m = material("Unlit Transparent", c);
        return m;
    };
    auto quad = MeshPrimitives::quad();
    // Listed front first: sorting must still draw the far one first.
    MeshRendererData nearQuad = rendererOf(quad, half(Color{1, 0, 0, 0.5f}), Matrix4x4::translate({0, 0, -1}));
    MeshRendererData farQuad = rendererOf(quad, half(Color{0, 1, 0, 0.5f}), Matrix4x4::translate({0, 0, 0}));
    CameraData cam = cameraInto(rt);
    cam.backgroundColor = Color::black();
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&nearQuad, &farQuad};
    device->renderFrame(f);
    const Color32 c = at(*device->readPixels32(rt.get()), 32, 16, 16);
    // green over black gives 0.5 green; red over that gives 0.5 red, 0.25 green.
    EXPECT_NEAR(c.r, 128, 1);
    EXPECT_NEAR(c.g, 64, 1);

    // An opaque material made transparent the engine's way: surface, factors, queue, no depth writes.
    auto made = material("Lit", Color{1, 1, 1, 0.25f});
    made->setFloat("_Smoothness", 0);
    made->setFloat("_SrcBlend", 5);
    made->setFloat("_DstBlend", 10);
    made->setFloat("_ZWrite", 0);
    made->enableKeyword("_SURFACE_TYPE_TRANSPARENT");
    made->setRenderQueue(RenderQueue::Transparent);
    EXPECT_EQ(made->blendMode(), BlendMode::Alpha);
    MeshRendererData glass = rendererOf(quad, made);
    LightData sun;
    f.renderers = {&glass};
    f.lights = {&sun};
    cam.backgroundColor = Color::blue();
    device->renderFrame(f);
    const Color32 g = at(*device->readPixels32(rt.get()), 32, 16, 16);
    EXPECT_NEAR(g.r, 64, 1) << "a quarter of white";
    EXPECT_NEAR(g.b, 255, 1) << "over the blue background";
}

TEST_F(DeviceTest, ImmediateMeshDrawsOverTheTarget) {
    auto rt = rgba(32, 32);
    device->clear(rt.get(), Color::black());
    CameraData cam = cameraInto(rt);
    Material m("Unlit");
    m.setColor(Color::white());
    MaterialPropertyBlock block;
    block.setColor("_BaseColor", Color{0, 1, 1, 1});
    auto cube = MeshPrimitives::cube();
    ASSERT_TRUE(device->drawMesh(*cube, Matrix4x4::identity(), m, cam, 0, &block));
    const auto px = *device->readPixels32(rt.get());
    EXPECT_EQ(at(px, 32, 16, 16), (Color32{0, 255, 255, 255}));
    EXPECT_EQ(at(px, 32, 0, 0), (Color32{0, 0, 0, 255})) << "no clear";
    EXPECT_FALSE(device->drawMesh(*cube, Matrix4x4::identity(), m, cam, 3)) << "no such sub-mesh";
}

TEST_F(DeviceTest, YuvPackingOfAKnownPicture) {
    // 8 x 4 picture: top half red, bottom half blue. BT.601 limited range:
    // red Y 81 U 90 V 240, blue Y 41 U 240 V 110 (16 + 65.481 R + 128.553 G + 24.966 B, etc.).
    auto pic = std::make_shared<Texture2D>(8, 4, false);
    pic->setFilterMode(FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) pic->setPixel(x, y, y >= 2 ? Color::red() : Color::blue());
    pic->apply();
    auto packed = rgba(2, 6, 0);  // W/4 x 3H/2
    Material yuv("ZupRekam/ZupRekamYuv");
    ASSERT_TRUE(device->blit(pic.get(), packed.get(), &yuv));
    const auto px = *device->readPixels32(packed.get());
    auto bytes = [&](int row) {
        const Color32 a = at(px, 2, 0, row), b = at(px, 2, 1, row);
        return std::vector<int>{a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a};
    };
    // Rows come out top of the picture first.
    EXPECT_EQ(bytes(0), std::vector<int>(8, 81));
    EXPECT_EQ(bytes(1), std::vector<int>(8, 81));
    EXPECT_EQ(bytes(2), std::vector<int>(8, 41));
    EXPECT_EQ(bytes(3), std::vector<int>(8, 41));
    // U: 4 x 2 values in one texel row (top red row, then bottom blue row); V likewise.
    EXPECT_EQ(bytes(4), (std::vector<int>{90, 90, 90, 90, 240, 240, 240, 240}));
    EXPECT_EQ(bytes(5), (std::vector<int>{240, 240, 240, 240, 110, 110, 110, 110}));
}

TEST_F(DeviceTest, CommandBufferDrawsChosenRenderersWithOneMaterial) {
    auto rt = rgba(32, 32);
    auto mesh = MeshPrimitives::cube();
    MeshRendererData chosen = rendererOf(mesh, material("Lit", Color::white()), Matrix4x4::translate({-0.6f, 0, 0}));
    MeshRendererData other = rendererOf(mesh, material("Lit", Color::white()), Matrix4x4::translate({0.6f, 0, 0}));
    MaterialPropertyBlock tint;
    tint.setColor("_BaseColor", Color::red());
    chosen.setPropertyBlock(tint);  // blocks still apply under the replacement material
    CameraData cam = cameraInto(rt, 4);
    CommandBuffer cmd;
    cmd.name = "mask";
    cmd.setRenderTarget(rt);
    cmd.clearRenderTarget(true, true, Color::black());
    cmd.drawRenderer(&chosen, material("Unlit", Color::white()));
    ASSERT_TRUE(device->execute(cmd, &cam));
    const auto px = *device->readPixels32(rt.get());
    const Vector3 a = cam.worldToScreenPoint({-0.6f, 0, -0.5f}), b = cam.worldToScreenPoint({0.6f, 0, -0.5f});
    EXPECT_EQ(at(px, 32, static_cast<int>(a.x), static_cast<int>(a.y)), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(at(px, 32, static_cast<int>(b.x), static_cast<int>(b.y)), (Color32{0, 0, 0, 255})) << "not chosen";
}

TEST_F(DeviceTest, MaterialStencilDepthAndColourMaskStates) {
    // An outline: the small quad only marks the stencil; the big one draws where it is unmarked.
    auto rt = rgba(32, 32);
    auto quad = MeshPrimitives::quad();
    auto mark = material("Unlit", Color::white());
    mark->setFloat("_ColorMask", 0);
    mark->setFloat("_Stencil", 1);
    mark->setFloat("_StencilComp", 8);  // always
    mark->setFloat("_StencilOp", 2);    // replace
    auto ring = material("Unlit", Color::green());
    ring->setFloat("_Stencil", 1);
    ring->setFloat("_StencilComp", 6);  // not equal
    ring->setFloat("_ZTest", 8);        // always, though it lies behind
    MeshRendererData inner = rendererOf(quad, mark, Matrix4x4::scale({1, 1, 1}));
    MeshRendererData outer = rendererOf(quad, ring, Matrix4x4::trs({0, 0, 1}, Quaternion::identity(), {2, 2, 1}));
    ring->setRenderQueue(RenderQueue::Geometry + 10);  // after the marker
    CameraData cam = cameraInto(rt);
    cam.backgroundColor = Color::black();
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&outer, &inner};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    EXPECT_EQ(at(px, 32, 16, 16), (Color32{0, 0, 0, 255})) << "marked centre stays clear";
    const Vector3 edge = cam.worldToScreenPoint({0.8f, 0, 1});
    EXPECT_EQ(at(px, 32, static_cast<int>(edge.x), static_cast<int>(edge.y)), (Color32{0, 255, 0, 255}));
}

TEST_F(DeviceTest, DirectionalShadowsFollowLightRendererAndQualitySwitches) {
    // A cube floating 1 above the ground; a 45-degree light throws its shadow to z = +1.
    auto rt = rgba(64, 64);
    auto white = material("Lit", Color::white());
    white->setFloat("_Smoothness", 0);
    MeshRendererData ground = rendererOf(MeshPrimitives::plane(), white);
    MeshRendererData box = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({0, 1, 0}));
    CameraData cam = cameraInto(rt);
    cam.position = Vector3{0, 8, 6};
    cam.rotation = Quaternion::lookRotation(Vector3{0, -8, -6});
    const Vector3 shaded = cam.worldToScreenPoint({0, 0, 1}), open = cam.worldToScreenPoint({3, 0, 1});
    struct Case {
        const char* name;
        LightShadows shadows;
        float strength;
        bool receive;
        ShadowCastingMode cast;
        ShadowQuality quality;
        int expected;  // round(255 * cos 45 * (1 - strength * shadowed))
    };
    const Case cases[] = {
        {"hard", LightShadows::Hard, 1, true, ShadowCastingMode::On, ShadowQuality::All, 0},
        {"soft", LightShadows::Soft, 1, true, ShadowCastingMode::On, ShadowQuality::All, 0},
        {"half strength", LightShadows::Hard, 0.5f, true, ShadowCastingMode::On, ShadowQuality::All, 90},
        {"caster only", LightShadows::Hard, 1, true, ShadowCastingMode::ShadowsOnly, ShadowQuality::All, 0},
        {"light without shadows", LightShadows::None, 1, true, ShadowCastingMode::On, ShadowQuality::All, 180},
        {"ground not receiving", LightShadows::Hard, 1, false, ShadowCastingMode::On, ShadowQuality::All, 180},
        {"box not casting", LightShadows::Hard, 1, true, ShadowCastingMode::Off, ShadowQuality::All, 180},
        {"quality off", LightShadows::Hard, 1, true, ShadowCastingMode::On, ShadowQuality::Disable, 180},
    };
    for (const Case& c : cases) {
        LightData sun;
        sun.rotation = Quaternion::euler(45, 0, 0);
        sun.shadows = c.shadows;
        sun.shadowStrength = c.strength;
        ground.receiveShadows = c.receive;
        box.shadowCastingMode = c.cast;
        SceneFrame f;
        f.environment.ambientLight = Color::black();
        f.quality.shadows = c.quality;
        f.cameras = {&cam};
        f.renderers = {&ground, &box};
        f.lights = {&sun};
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        EXPECT_NEAR(at(px, 64, static_cast<int>(shaded.x), static_cast<int>(shaded.y)).r, c.expected, 2) << c.name;
        EXPECT_NEAR(at(px, 64, static_cast<int>(open.x), static_cast<int>(open.y)).r, 180, 2) << c.name;
    }
}

// A white ground receiving the shadow of one caster under a hard-shadowed sun, seen from above.
struct SunlitGround {
    std::shared_ptr<RenderTexture> rt = rgba(64, 64);
    std::shared_ptr<Material> white;
    MeshRendererData ground, caster;
    CameraData cam;
    LightData sun;
    SceneFrame frame;

    SunlitGround(std::shared_ptr<Mesh> casterMesh, const Matrix4x4& place) {
        white = std::make_shared<Material>("Lit");
        white->setColor(Color::white());
        white->setFloat("_Smoothness", 0);
        ground.mesh = MeshPrimitives::plane();
        ground.setSharedMaterial(white);
        ground.receiveShadows = true;
        caster.mesh = std::move(casterMesh);
        caster.setSharedMaterial(white);
        caster.localToWorld = place;
        cam.clearFlags = ClearFlags::SolidColor;
        cam.backgroundColor = Color{0, 0, 1, 1};
        cam.targetTexture = rt;
        cam.position = Vector3{0, 8, 6};
        cam.rotation = Quaternion::lookRotation(Vector3{0, -8, -6});
        sun.rotation = Quaternion::euler(45, 0, 0);
        sun.shadows = LightShadows::Hard;
        frame.environment.ambientLight = Color::black();
        frame.cameras = {&cam};
        frame.renderers = {&ground, &caster};
        frame.lights = {&sun};
    }
    int redAt(RenderDevice& device, const Vector3& world) const {
        const auto px = *device.readPixels32(rt.get());
        const Vector3 s = cam.worldToScreenPoint(world);
        return px[static_cast<size_t>(s.y) * 64 + static_cast<size_t>(s.x)].r;
    }
};

TEST_F(DeviceTest, AStillSceneKeepsItsSunShadowsAndAMovedCasterRedrawsThem) {
    SunlitGround scene(MeshPrimitives::cube(), Matrix4x4::translate({0, 1, 0}));
    auto redAt = [&](const Vector3& world) { return scene.redAt(*device, world); };
    device->renderFrame(scene.frame);
    const int firstDraws = device->stats().drawCalls;
    EXPECT_NEAR(redAt({0, 0, 1}), 0, 2);
    device->renderFrame(scene.frame);
    EXPECT_LT(device->stats().drawCalls, firstDraws) << "the unchanged shadow map is not drawn again";
    EXPECT_NEAR(redAt({0, 0, 1}), 0, 2) << "and still shades the ground";
    // The box moves 2 to the left: its shadow goes with it.
    scene.caster.localToWorld = Matrix4x4::translate({-2, 1, 0});
    device->renderFrame(scene.frame);
    EXPECT_NEAR(redAt({-2, 0, 1}), 0, 2);
    EXPECT_NEAR(redAt({0, 0, 1}), 180, 2);
    // So does a change of the camera's view.
    scene.cam.position = Vector3{1, 8, 6};
    device->renderFrame(scene.frame);
    EXPECT_NEAR(redAt({-2, 0, 1}), 0, 2);
}

// The sun's map is drawn only where a receiver can read it. A cloud of shapes that cast
// on each other, seen by a swaying camera, looks the same with or without a huge receiver
// on a layer the camera does not draw (which makes the whole map read): nothing on screen
// depends on the texels left out.
TEST_F(DeviceTest, SunShadowsOnScreenDoNotDependOnTexelsNoVisibleReceiverReads) {
    auto rt = rgba(96, 64);
    const std::shared_ptr<Mesh> shapes[] = {MeshPrimitives::cube(), MeshPrimitives::sphere(), MeshPrimitives::capsule()};
    auto paint = std::make_shared<Material>("Lit");
    paint->setColor(Color{0.9f, 0.8f, 0.7f, 1});
    std::vector<MeshRendererData> cloud(40);
    for (size_t i = 0; i < cloud.size(); ++i) {
        const float a = static_cast<float>(i);
        cloud[i].mesh = shapes[i % 3];
        cloud[i].setSharedMaterial(paint);
        cloud[i].localToWorld = Matrix4x4::trs(
            Vector3{4 * std::sin(a * 1.7f), 1.5f + 1.5f * std::sin(a * 2.3f), 6 + 4 * std::sin(a * 0.9f)},
            Quaternion::euler(a * 37, a * 53, 0), Vector3::one() * 0.8f);
    }
    MeshRendererData hidden = rendererOf(MeshPrimitives::plane(), paint, Matrix4x4::trs({0, -2, 6}, Quaternion::identity(), Vector3::one() * 20));
    hidden.layer = 5;
    hidden.shadowCastingMode = ShadowCastingMode::Off;
    CameraData cam = cameraInto(rt, 0);
    cam.cullingMask = ~(1u << 5);
    LightData sun;
    sun.rotation = Quaternion::euler(50, -30, 0);
    sun.shadows = LightShadows::Soft;
    SceneFrame alone, withHidden;
    alone.cameras = withHidden.cameras = {&cam};
    alone.lights = withHidden.lights = {&sun};
    // A tile under the cloud's edge: its own edges face the sun, and so bound what is read.
    MeshRendererData tile = rendererOf(MeshPrimitives::plane(), paint, Matrix4x4::trs({3, -0.5f, 5}, Quaternion::identity(), Vector3::one() * 0.4f));
    tile.shadowCastingMode = ShadowCastingMode::Off;
    alone.renderers.push_back(&tile);
    for (const MeshRendererData& r : cloud) alone.renderers.push_back(&r);
    withHidden.renderers = alone.renderers;
    withHidden.renderers.push_back(&hidden);
    auto picture = [&](const SceneFrame& f) {
        device->renderFrame(f);
        return *device->readPixels32(rt.get());
    };
    for (int n = 0; n < 4; ++n) {
        cam.position = Vector3{0.3f * static_cast<float>(n), 0.5f, -0.2f * static_cast<float>(n)};
        sun.shadows = LightShadows::Soft;
        // First the whole map drawn under another sun: what the cloud's frame leaves out is wrong.
        sun.rotation = Quaternion::euler(70, 60, 0);
        picture(withHidden);
        sun.rotation = Quaternion::euler(50, -30, 0);
        const auto cast = picture(alone);
        EXPECT_EQ(device->stats().shadowCascadesDrawn, 1) << "frame " << n << ": the camera moved";
        EXPECT_TRUE(cast == picture(withHidden)) << "frame " << n;
        sun.shadows = LightShadows::None;
        const auto unshadowed = picture(alone);
        size_t shaded = 0;
        for (size_t i = 0; i < cast.size(); ++i) shaded += cast[i].r + 8 < unshadowed[i].r;
        EXPECT_GT(shaded, cast.size() / 50) << "frame " << n << ": the shapes shadow each other";
    }
}

TEST_F(DeviceTest, AStillCasterCastsWithTheFacesThatFaceTheLightNow) {
    // A one-sided upright quad (its face to -z) casts only while its face is lit.
    SunlitGround scene(MeshPrimitives::quad(), Matrix4x4::translate({0, 1, 0}));
    scene.sun.rotation = Quaternion::euler(45, 180, 0);  // from +z, behind the quad
    device->renderFrame(scene.frame);
    EXPECT_NEAR(scene.redAt(*device, {0, 0, -1}), 180, 2) << "its back casts nothing";
    scene.sun.rotation = Quaternion::euler(45, 0, 0);  // from -z, onto its face
    device->renderFrame(scene.frame);
    EXPECT_NEAR(scene.redAt(*device, {0, 0, 1}), 0, 2) << "its face casts once the light turns to it";
}

TEST_F(DeviceTest, MirrorsReflectTheProbeTheyStandIn) {
    // Red behind the camera (-z), green to the left (-x); a mirror turned by
    // yaw 0 sends the view back to -z, turned by 45 degrees off to -x.
    auto quad = MeshPrimitives::quad();
    MeshRendererData red = rendererOf(quad, material("Unlit", Color::red()),
                                      Matrix4x4::trs({0, 0, -10}, Quaternion::euler(0, 180, 0), {20, 20, 1}));
    MeshRendererData green = rendererOf(quad, material("Unlit", Color::green()),
                                        Matrix4x4::trs({-10, 0, 0}, Quaternion::euler(0, -90, 0), {20, 20, 1}));
    auto chrome = material("Lit", Color::white());
    chrome->setFloat("_Metallic", 1);
    chrome->setFloat("_Smoothness", 1);
    MeshRendererData mirror = rendererOf(quad, chrome);
    red.layer = green.layer = 1;  // only the probe sees them
    ReflectionProbe probe;
    probe.position = Vector3{0, 0, -1};
    probe.resolution = 32;
    probe.clearFlags = ClearFlags::SolidColor;
    probe.backgroundColor = Color::blue();
    auto rt = rgba(32, 32);
    CameraData cam = cameraInto(rt);
    cam.cullingMask = 1u;
    SceneFrame f;
    f.environment.ambientLight = Color::black();
    f.cameras = {&cam};
    f.renderers = {&red, &green, &mirror};
    auto centre = [&](float yaw) {
        mirror.localToWorld = Matrix4x4::rotate(Quaternion::euler(0, yaw, 0));
        device->renderFrame(f);
        return at(*device->readPixels32(rt.get()), 32, 16, 16);
    };
    EXPECT_EQ(centre(0), (Color32{0, 0, 0, 255})) << "no probe listed";
    f.reflectionProbes = {&probe};
    EXPECT_EQ(centre(0), (Color32{0, 0, 0, 255})) << "listed but never rendered";
    const int id = device->renderProbe(probe, f);
    EXPECT_TRUE(device->isProbeFinished(id));
    EXPECT_EQ(centre(0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(centre(45), (Color32{0, 255, 0, 255}));
    probe.intensity = 0.5f;
    EXPECT_NEAR(centre(0).r, 128, 1);

    // Outside the probe's box the mirror reflects nothing.
    probe.size = Vector3{0.5f, 0.5f, 0.5f};
    probe.intensity = 1;
    EXPECT_EQ(centre(0), (Color32{0, 0, 0, 255}));
}

TEST_F(DeviceTest, AsyncReadbackCompletesThroughPolling) {
    auto rt = rgba(8, 8, 0);
    device->clear(rt.get(), Color{0, 1, 0, 1});
    auto request = device->requestReadback(rt.get());
    for (int i = 0; i < 1000 && !request->done(); ++i) device->pollReadbacks();
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->pixels32().size(), 64u);
    EXPECT_EQ(request->pixels32()[63], (Color32{0, 255, 0, 255}));
}

TEST_F(DeviceTest, EveryReadbackCompletesOnceWhateverItsSourceAndFormat) {
    // Colour and depth, in bytes and in floats.
    auto colour = rgba(8, 8, 0);
    auto depth = std::make_shared<RenderTexture>(8, 8, 24, RenderTextureFormat::Depth);
    device->clear(colour.get(), Color::red());
    device->clear(depth.get(), Color::black());
    struct Kasus {
        const RenderTexture* source;
        ReadbackFormat format;
        float red;  // of the last texel (a cleared depth reads 1)
    };
    const Kasus kasus[] = {{colour.get(), ReadbackFormat::RGBA8, 1}, {colour.get(), ReadbackFormat::RGBAFloat, 1},
                           {depth.get(), ReadbackFormat::RGBA8, 1}, {depth.get(), ReadbackFormat::RGBAFloat, 1}};
    for (const Kasus& k : kasus) {
        SCOPED_TRACE((k.source == depth.get() ? "depth " : "colour ") + std::to_string(static_cast<int>(k.format)));
        auto request = std::make_shared<ReadbackRequest>(0, 0, k.format);
        int calls = 0;
        request->onComplete = [&](const ReadbackRequest&) { ++calls; };
        ASSERT_EQ(device->requestReadback(k.source, k.format, request), request);
        device->waitForReadbacks();
        device->pollReadbacks();
        ASSERT_TRUE(request->done());
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(request->hasError());
        if (k.format == ReadbackFormat::RGBA8) {
            ASSERT_EQ(request->pixels32().size(), 64u);
            EXPECT_TRUE(request->pixels().empty());
            EXPECT_EQ(request->pixels32()[63].r, static_cast<std::uint8_t>(k.red * 255));
        } else {
            ASSERT_EQ(request->pixels().size(), 64u);
            EXPECT_TRUE(request->pixels32().empty());
            EXPECT_FLOAT_EQ(request->pixels()[63].r, k.red);
        }
    }
}

TEST_F(DeviceTest, AReusedReadbackKeepsItsStorageAndCallbackAndIsRefusedWhileInFlight) {
    auto rt = rgba(8, 8, 0);
    auto request = std::make_shared<ReadbackRequest>(0, 0, ReadbackFormat::RGBA8);
    std::vector<Color32> seen;
    request->onComplete = [&](const ReadbackRequest& r) { seen.push_back(r.pixels32()[0]); };
    const Color32* storage = nullptr;
    for (const Color c : {Color::green(), Color::red(), Color::blue()}) {
        device->clear(rt.get(), c);
        ASSERT_EQ(device->requestReadback(rt.get(), ReadbackFormat::RGBA8, request), request);
        EXPECT_FALSE(request->done());
        EXPECT_EQ(device->requestReadback(rt.get(), ReadbackFormat::RGBA8, request), nullptr) << "still in flight";
        device->waitForReadbacks();
        ASSERT_TRUE(request->done());
        ASSERT_EQ(request->pixels32().size(), 64u);
        if (storage) {
            EXPECT_EQ(request->pixels32().data(), storage) << "the storage is reused";
        }
        storage = request->pixels32().data();
    }
    EXPECT_EQ(seen, (std::vector<Color32>{{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}}));

    // Lent pixels are there inside the callback only.
    request->setLendOnly(true);
    std::size_t lent = 0;
    Color32 last{};
    request->onComplete = [&](const ReadbackRequest& r) {
        lent = r.count32();
        last = r.data32()[63];
    };
    device->clear(rt.get(), Color::white());
    ASSERT_EQ(device->requestReadback(rt.get(), ReadbackFormat::RGBA8, request), request);
    device->waitForReadbacks();
    EXPECT_EQ(lent, 64u);
    EXPECT_EQ(last, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(request->count32(), 0u) << "nothing kept";
}

TEST_F(DeviceTest, LentPixelsKeptFromTheCallbackStayReadableUntilReleased) {
    auto rt = rgba(8, 8, 0);
    auto request = std::make_shared<ReadbackRequest>(0, 0, ReadbackFormat::RGBA8);
    request->setLendOnly(true);
    request->onComplete = [](const ReadbackRequest& r) { r.keepLent(); };
    auto lihat = [&](const Color& c) {
        device->clear(rt.get(), c);
        ASSERT_EQ(device->requestReadback(rt.get(), ReadbackFormat::RGBA8, request), request);
        device->waitForReadbacks();
    };
    lihat(Color::red());
    EXPECT_EQ(device->keptReadbacks(), 1);
    ASSERT_EQ(request->count32(), 64u) << "kept past the callback";
    // Drawn over meanwhile: the kept picture is still the one read back.
    device->clear(rt.get(), Color::blue());
    EXPECT_EQ(request->data32()[63], (Color32{255, 0, 0, 255}));
    // The next read-back into the request gives the kept one back first.
    lihat(Color::green());
    EXPECT_EQ(device->keptReadbacks(), 1);
    EXPECT_EQ(request->data32()[63], (Color32{0, 255, 0, 255}));
    device->releaseReadback(*request);
    EXPECT_EQ(device->keptReadbacks(), 0);
    EXPECT_FALSE(request->keepsLent());
    EXPECT_EQ(request->count32(), 0u);
    device->releaseReadback(*request);  // nothing left to release
    // A request dropped while it keeps its pixels frees them later.
    lihat(Color::white());
    request.reset();
    device->collectGarbage();
    EXPECT_EQ(device->keptReadbacks(), 0);
    // Pixels copied into the request cannot be kept.
    auto kopi = device->requestReadback(rt.get());
    kopi->onComplete = [](const ReadbackRequest& r) { r.keepLent(); };
    device->waitForReadbacks();
    EXPECT_FALSE(kopi->keepsLent());
    EXPECT_EQ(device->keptReadbacks(), 0);
}

}  // namespace
}  // namespace zup::test
