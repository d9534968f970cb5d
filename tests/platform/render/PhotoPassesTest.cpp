// What photo mode asks of the device: cameras without shadows, mips on request,
// the wet floor's screen-space mirror, stretched particles, and sampling a
// target that was never drawn into while drawing somewhere else.

#include "DeviceFixture.h"
#include "platform/render/ParticleSystemData.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zup::test {
namespace {

// Makes a target with a 24-bit depth buffer. Nothing has been drawn into it yet, so a test that
// samples one must either fill it first or mean to read it untouched.
std::shared_ptr<RenderTexture> rgba(int w, int h) { return std::make_shared<RenderTexture>(w, h, 24); }

}  // namespace

TEST_F(DeviceTest, ACameraCanDrawWithoutTheFramesShadows) {
    auto rt = rgba(64, 64);
    // With smoothness 0 the ground follows plain Lambert: the sun falls at 45 degrees, so its lit
    // pixels read 255 * cos 45 = 180.
    auto white = material("Lit", Color::white());
    white->setFloat("_Smoothness", 0);
    MeshRendererData ground = rendererOf(MeshPrimitives::plane(), white);
    MeshRendererData box = rendererOf(MeshPrimitives::cube(), white, Matrix4x4::translate({0, 1, 0}));
    CameraData cam = cameraInto(rt);
    cam.position = Vector3{0, 8, 6};
    cam.rotation = Quaternion::lookRotation(Vector3{0, -8, -6});
    // The sun travels along (0, -1, 1), so the ray that lands on (0, 0, 1) passes through (0, 1,
    // 0), the middle of the box. The camera stands on the +z side, where the box does not hide
    // this point from it.
    const Vector3 shaded = cam.worldToScreenPoint({0, 0, 1});
    LightData sun;
    sun.rotation = Quaternion::euler(45, 0, 0);
    sun.shadows = LightShadows::Hard;
    SceneFrame f;
    f.environment.ambientLight = Color::black();
    f.cameras = {&cam};
    f.renderers = {&ground, &box};
    f.lights = {&sun};
    // On, off, on: the third frame shows that a frame drawn without shadows does not take them
    // from a later one. The frame holds the camera's address, so changing the flag is enough and
    // the frame need not be rebuilt.
    for (bool on : {true, false, true}) {
        cam.renderShadows = on;
        device->renderFrame(f);
        const auto px = *device->readPixels32(rt.get());
        EXPECT_NEAR(at(px, 64, static_cast<int>(shaded.x), static_cast<int>(shaded.y)).r, on ? 0 : 180, 2) << on;
    }
}

TEST_F(DeviceTest, MipsAreMadeOnlyWhenAsked) {
    RenderTextureDescriptor d;
    d.width = 64;
    d.height = 32;
    d.useMipMap = true;
    d.autoGenerateMips = false;
    RenderTexture withMips(d);
    RenderTexture plain(64, 32, 16);
    // The device's counter may already have run, so the test compares against its starting value.
    // Of the two calls below, the refused one must not count.
    const uint64_t before = device->mipRequests();
    EXPECT_TRUE(device->generateMips(withMips));
    EXPECT_FALSE(device->generateMips(plain)) << "a target without mips has none to make";
    EXPECT_EQ(device->mipRequests(), before + 1);
}

TEST_F(DeviceTest, TheWetFloorMirrorsItsTextureWhereItLandsAndFadesAtItsEdge) {
    auto rt = rgba(64, 64);
    auto mirror = rgba(64, 64);
    // A clear gives the mirror a known content, opaque red, without needing a camera or a second
    // frame.
    device->clear(mirror.get(), Color{1, 0, 0, 1});
    const Shader* s = Shader::find("QalFoto/QalLantaiBasah");
    // Must be an ASSERT: the pointer is dereferenced on the next line and handed to the material.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->supported());
    auto m = std::make_shared<Material>(s);
    m->setTexture("_Pantul", mirror);
    m->setVector("_Pusat", Vector4{0, 0, 0, 70});
    m->setFloat("_KuatButir", 0);
    // A big quad facing the camera fills the view.
    MeshRendererData floor = rendererOf(MeshPrimitives::quad(), m, Matrix4x4::scale({10, 10, 1}));
    CameraData cam = cameraInto(rt);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&floor};
    device->renderFrame(f);
    Color32 c = at(*device->readPixels32(rt.get()), 64, 32, 32);
    EXPECT_GT(c.r, 60) << "the mirror shows through";
    EXPECT_LT(c.b, 40) << "the blue background is covered";
    // Only the first component changes between the two frames, so the difference at the middle
    // pixel comes from moving the centre 500 away.
    m->setVector("_Pusat", Vector4{500, 0, 0, 70});
    device->renderFrame(f);
    c = at(*device->readPixels32(rt.get()), 64, 32, 32);
    EXPECT_GT(c.b, 250) << "outside its circle the floor is clear";
}

TEST_F(DeviceTest, SamplingANeverDrawnTargetKeepsThePassOnItsOwnTarget) {
    auto rt = rgba(64, 64);
    auto fresh = rgba(32, 32);  // made on the device only when first sampled
    auto sampler = material("Unlit", Color::white());
    sampler->setTexture("_BaseMap", fresh);
    auto green = material("Unlit Transparent", Color{0, 1, 0, 1});
    MeshRendererData first = rendererOf(MeshPrimitives::quad(), sampler, Matrix4x4::translate({-0.6f, 0, 0}));
    MeshRendererData second = rendererOf(MeshPrimitives::quad(), green, Matrix4x4::translate({0.6f, 0, 0}));
    CameraData cam = cameraInto(rt);
    SceneFrame f;
    f.cameras = {&cam};
    // The green quad is what proves the pass: if making the sampled texture left that texture
    // bound as the target, green would land there and rt would keep the blue background, with g =
    // 0, at this point.
    f.renderers = {&first, &second};
    device->renderFrame(f);
    const Vector3 p = cam.worldToScreenPoint({0.6f, 0, 0});
    EXPECT_EQ(at(*device->readPixels32(rt.get()), 64, static_cast<int>(p.x), static_cast<int>(p.y)).g, 255);
}

TEST_F(DeviceTest, StretchedParticlesRunAlongTheirVelocity) {
    auto rt = rgba(64, 64);
    ParticleSystemData ps;
    ps.main.loop = false;
    ps.main.startSpeed = MinMaxCurve(10.0f);
    ps.main.startSize = MinMaxCurve(0.1f);
    ps.main.startLifetime = MinMaxCurve(5.0f);
    ps.main.simulationSpace = ParticleSimulationSpace::World;
    ps.shape.shapeType = ParticleShapeType::Box;
    ps.shape.boxSize = Vector3{0, 0, 0};
    ps.shape.rotation = Vector3{-90, 0, 0};  // forward turned to straight up
    // No particles come from the rate, so emit(1) below makes the one particle, and the test never
    // advances time, which leaves it at its spawn point.
    ps.emission.rateOverTime = MinMaxCurve(0.0f);
    ps.renderer.renderMode = ParticleRenderMode::Stretch;
    // Length is size * lengthScale + speed * velocityScale = 0.1 * 1 + 10 * 0.1 = 1.1. A streak
    // centred on the origin thus reaches y = 0.55 and covers 0.45, while x = 0.2 lies past its
    // half width of 0.05.
    ps.renderer.velocityScale = 0.1f;
    ps.renderer.lengthScale = 1;
    ps.material = material("Particles", Color::white());
    ps.emit(1);
    ASSERT_EQ(ps.particleCount(), 1);
    EXPECT_NEAR(ps.particles()[0].velocity.y, 10, 1e-3f);
    CameraData cam = cameraInto(rt);
    SceneFrame f;
    f.cameras = {&cam};
    f.particleSystems = {&ps};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    // Projects a world point and reads the pixel that contains it. Red tells the white particle
    // from the blue background, whose red is 0.
    auto lit = [&](Vector3 w) {
        const Vector3 s = cam.worldToScreenPoint(w);
        return at(px, 64, static_cast<int>(s.x), static_cast<int>(s.y)).r > 200;
    };
    EXPECT_TRUE(lit({0, 0.45f, 0})) << "1.1 m long along the velocity";
    EXPECT_FALSE(lit({0.2f, 0, 0})) << "0.1 m wide";
}

}  // namespace zup::test
