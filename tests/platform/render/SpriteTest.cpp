// World-space sprites and whether renderers are in view.

#include "DeviceFixture.h"
#include "platform/core/Core.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshFilter.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"
#include "platform/render/scene/RendererVisibility.h"
#include "platform/render/scene/SpriteRenderer.h"

namespace zup::test {
namespace {

// Checks two things about renderers in a scene: whether RendererVisibility counts one as seen by a
// camera, and how a WorldSprite gets its size from its texture and is drawn by a SpriteRenderer.
// The visibility checks and the sprite's geometry work on the object model alone. The drawing
// checks need a device, render through a camera into a texture and read back its middle pixel.
class SpriteTest : public DeviceTest {
protected:
    // The visibility test needs no device; the drawing one skips without one.
    void SetUp() override {
        // Takes the shared device directly instead of going through DeviceTest::SetUp; it may be
        // null, so drawing code must test it first.
        device = sharedDevice();
        FrameLoop::reset();
        RenderSystem::reset();
    }
    void TearDown() override {
        FrameLoop::reset();
        RenderSystem::reset();
    }
    static Camera* camera(const Vector3& at, const Vector3& look) {
        GameObject* go = GameObject::create("Main Camera");
        go->setTag("MainCamera");
        go->transform().setPosition(at);
        // Has to follow setPosition, since the direction to the target depends on where the camera
        // stands.
        go->transform().lookAt(look);
        auto* cam = go->addComponent<Camera>();
        cam->clearFlags = ClearFlags::SolidColor;
        cam->backgroundColor = Color::blue();
        return cam;
    }
};

TEST_F(SpriteTest, RenderersAreSeenOnlyInAnEnabledCamerasViewAndLayers) {
    GameObject* box = GameObject::create("Box");
    box->addComponent<MeshFilter>()->sharedMesh = MeshPrimitives::cube();
    auto* r = box->addComponent<MeshRenderer>();
    EXPECT_FALSE(RendererVisibility::seen(*r)) << "no camera";
    Camera* cam = camera({0, 0, -5}, {0, 0, 0});
    EXPECT_TRUE(RendererVisibility::seen(*r));
    box->transform().setPosition({0, 0, -10});  // behind the camera
    EXPECT_FALSE(RendererVisibility::seen(*r));
    // Each step undoes the one before it, so that a single cause accounts for every "not seen"
    // result.
    box->transform().setPosition({0, 0, 0});
    box->setLayer(5);
    // Clears bit 5 and leaves the others set: the camera sees every layer except the box's.
    cam->cullingMask = ~(1u << 5);
    EXPECT_FALSE(RendererVisibility::seen(*r));
    cam->cullingMask = ~0u;
    r->forceRenderingOff = true;
    EXPECT_FALSE(RendererVisibility::seen(*r));
    r->forceRenderingOff = false;
    cam->setEnabled(false);
    EXPECT_FALSE(RendererVisibility::seen(*r));
}

TEST_F(SpriteTest, ASpriteIsItsTextureAtItsDensityDrawnTintedAndBlended) {
    auto tex = std::make_shared<Texture2D>(64, 32, false);
    std::vector<Color> px(64 * 32, Color{1, 0, 0, 1});
    tex->setPixels(px);
    tex->apply(false);
    // A missing texture or a density of zero gives a null sprite.
    EXPECT_EQ(WorldSprite::create(nullptr), nullptr);
    EXPECT_EQ(WorldSprite::create(tex, 0), nullptr);
    // At 32 pixels per unit, the 64 by 32 texture becomes 2 by 1 units. The pivot at one half
    // centres the mesh on the origin, so it reaches 1 unit to either side.
    auto sprite = WorldSprite::create(tex, 32, {0.5f, 0.5f}, "Merah");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->size().x, 2);
    EXPECT_FLOAT_EQ(sprite->size().y, 1);
    EXPECT_NEAR(sprite->mesh()->bounds().center.x, 0, 1e-6f);
    EXPECT_NEAR(sprite->mesh()->bounds().extents.x, 1, 1e-6f);

    // Placed after the geometry checks, so those still run on a machine without a device.
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    auto rt = std::make_shared<RenderTexture>(64, 64);
    Camera* cam = camera({0, 0, -3}, {0, 0, 0});
    cam->targetTexture = rt;
    GameObject* go = GameObject::create("Sprite");
    auto* sr = go->addComponent<SpriteRenderer>();
    sr->setSprite(sprite);
    RenderSystem::install(device, RenderCadence::OnRequest);
    // Renders before every read, so each change to the sprite shows up in the next call.
    auto centre = [&] {
        cam->render();
        return at(*device->readPixels32(rt.get()), 64, 32, 32);
    };
    EXPECT_EQ(centre(), (Color32{255, 0, 0, 255}));
    // Half red over the blue background: 0.5 of 255 is about 128 in both channels.
    sr->setColor({1, 1, 1, 0.5f});
    const Color32 half = centre();
    EXPECT_NEAR(half.r, 128, 3);
    EXPECT_NEAR(half.b, 128, 3);
    // Seen from behind it still shows (no back-face culling).
    go->transform().setRotation(Quaternion::euler(0, 180, 0));
    // Back to full opacity, so the sprite seen from behind must match its texture's red exactly.
    sr->setColor(Color::white());
    EXPECT_EQ(centre(), (Color32{255, 0, 0, 255}));
    sr->enabled = false;
    EXPECT_EQ(centre(), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace zup::test
