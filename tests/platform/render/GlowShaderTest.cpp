// The underglow's shader, drawn by the additive particle program: the main
// texture times the renderer block's "_Color", its alpha weighing the light
// added over what is already there, and nothing drawn into the shadow map.

#include "DeviceFixture.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace zup::test {
namespace {

TEST_F(DeviceTest, TheGroundGlowAddsTextureTimesBlockColourWeighedByAlpha) {
    const Shader* s = Shader::find("ZupKolong/ZupKolongGlow");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->supported());
    auto rt = std::make_shared<RenderTexture>(32, 32, 24);
    // The picture's left half is white, its right half white at half alpha.
    auto tex = std::make_shared<Texture2D>(2, 1, false);
    tex->setFilterMode(FilterMode::Point);
    tex->setPixel(0, 0, Color{1, 1, 1, 1});
    tex->setPixel(1, 0, Color{1, 1, 1, 0.5f});
    tex->apply();
    auto m = std::make_shared<Material>(s);
    m->setTexture("_MainTex", tex);
    MeshRendererData quad = rendererOf(MeshPrimitives::quad(), m, Matrix4x4::scale({3, 3, 1}));
    quad.shadowCastingMode = ShadowCastingMode::Off;
    MaterialPropertyBlock b;
    b.setColor("_Color", Color{1, 0.5f, 0, 0.5f});
    quad.setPropertyBlock(b);
    CameraData cam = cameraInto(rt, 2);
    cam.backgroundColor = Color{0, 0, 0.2f, 1};
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&quad};
    device->renderFrame(f);
    const auto px = *device->readPixels32(rt.get());
    // Background blue kept; red and green added at alpha 0.5, then 0.25 on the half-alpha side.
    const Color32 heavy = at(px, 32, 4, 16), light = at(px, 32, 27, 16);
    const Color32 left = heavy.r > light.r ? heavy : light, right = heavy.r > light.r ? light : heavy;
    EXPECT_NEAR(left.r, 128, 3);
    EXPECT_NEAR(left.g, 64, 3);
    EXPECT_NEAR(left.b, 51, 3);
    EXPECT_NEAR(right.r, 64, 3);
    EXPECT_NEAR(right.g, 32, 3);
    EXPECT_NEAR(right.b, 51, 3);
}

}  // namespace
}  // namespace zup::test
