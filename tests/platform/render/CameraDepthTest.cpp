// A camera's scene depth for its end-of-render hooks, and drawing chosen renderers'
// view depth through a command buffer.

#include "DeviceFixture.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRendererData.h"
#include "platform/render/Texture.h"

namespace zup::test {
namespace {

// Window depth 0..1 of the standard projection back to metres along the view.
float metres(float d, float n, float f) { return n * f / (f - d * (f - n)); }

}  // namespace

// The wall stands at z = 2 and the camera at z = -3, so the centre pixel must come out as 5 m. The
// depth is looked up inside an end-of-camera hook because it is null again once the frame is over.
TEST_F(DeviceTest, TheSceneDepthIsPublishedOnlyToTheAskingCameraDuringItsEndHooks) {
    auto rt = std::make_shared<RenderTexture>(64, 32, 24);
    MeshRendererData wall = rendererOf(MeshPrimitives::quad(), material("Unlit", Color::white()),
                                       Matrix4x4::translate({0, 0, 2}) * Matrix4x4::scale({2, 2, 1}));
    CameraData cam = cameraInto(rt, 3.0f);
    SceneFrame f;
    f.cameras = {&cam};
    f.renderers = {&wall};
    struct Seen {
        int w = 0, h = 0;
        float centre = -1, corner = -1;
    };
    Seen seen;
    // Starting from a fresh Seen makes a frame without a depth texture leave w at 0 instead of the
    // previous frame's size. The hook captures locals by reference and the shared device outlives
    // the test, so it has to be removed before they go.
    const int hook = device->addEndCameraHook([&](CameraData& c) {
        seen = Seen{};
        const std::shared_ptr<RenderTexture> d = device->cameraDepthTexture(c);
        if (!d) return;
        seen.w = d->width();
        seen.h = d->height();
        const auto px = device->readPixels(d.get());
        if (!px) return;
        // Pixels run row by row: at 64 x 32 the centre is 16 * 64 + 32 = 1056.
        seen.centre = (*px)[static_cast<size_t>(d->height() / 2) * d->width() + d->width() / 2].r;
        seen.corner = (*px)[0].r;
    });
    device->renderFrame(f);
    EXPECT_EQ(seen.w, 0) << "not asked for";

    cam.depthTextureWanted = true;
    struct Case {
        float scale;
        int w, h;
    };
    for (const Case& k : {Case{1.0f, 64, 32}, Case{0.5f, 32, 16}}) {
        // The depth has the size the scene is drawn at, not the target's: 64 x 32 at scale 0.5
        // gives 32 x 16.
        f.quality.renderScale = k.scale;
        device->renderFrame(f);
        EXPECT_EQ(seen.w, k.w) << "drawn size at scale " << k.scale;
        EXPECT_EQ(seen.h, k.h);
        EXPECT_NEAR(metres(seen.centre, cam.nearClipPlane, cam.farClipPlane), 5.0f, 0.05f) << "the wall, 5 m away";
        EXPECT_GT(seen.corner, 0.999f) << "nothing drawn there: the far plane";
    }
    EXPECT_EQ(device->cameraDepthTexture(cam), nullptr) << "gone once the camera's hooks ran";
    device->removeHook(hook);
}

TEST_F(DeviceTest, ACommandBufferDrawsChosenRenderersViewDepthWithTheBokehDepthPass) {
    const Shader* s = Shader::find("QalFoto/QalFotoBokeh");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->supported());
    auto bokeh = std::make_shared<Material>(s);
    auto out = std::make_shared<RenderTexture>(32, 32, 24, RenderTextureFormat::RFloat);
    // Seen from z = -3, the quad at z = 1 is 4 units deep and the one at z = 4 is 7 deep; the red
    // channel must hold these numbers.
    MeshRendererData near = rendererOf(MeshPrimitives::quad(), material("Unlit", Color::white()),
                                       Matrix4x4::translate({-0.5f, 0, 1}) * Matrix4x4::scale({0.6f, 0.6f, 1}));
    MeshRendererData far = rendererOf(MeshPrimitives::quad(), material("Unlit", Color::white()),
                                      Matrix4x4::translate({0, 0, 4}) * Matrix4x4::scale({20, 20, 1}));
    CameraData cam = cameraInto(out, 3.0f);
    CommandBuffer cb;
    cb.setRenderTarget(out);
    // Red starts at 10000, far from either expected depth, so a pixel no draw touched cannot pass
    // for a quad. The float format is what lets the target hold such a value.
    cb.clearRenderTarget(true, true, Color{10000, 0, 0, 1});
    cb.setViewProjectionMatrices(cam.worldToCameraMatrix(), cam.projectionMatrix());
    // The last argument picks the shader pass; pass 4 writes view depth in units, not the 0..1
    // window depth.
    cb.drawRenderer(&far, bokeh, 0, 4);
    cb.drawRenderer(&near, bokeh, 0, 4);
    cb.drawRenderer(&near, bokeh, 0, 0);  // a screen pass draws no mesh
    ASSERT_TRUE(device->execute(cb, &cam));
    const auto px = device->readPixels(out.get());
    ASSERT_TRUE(px);
    auto r = [&](int x, int y) { return (*px)[static_cast<size_t>(y) * 32 + x].r; };
    // Projecting the quad's centre through the same camera finds the pixel to read, so the check
    // does not depend on a hand-computed position.
    const Vector3 n = cam.worldToScreenPoint({-0.5f, 0, 1});
    EXPECT_NEAR(r(static_cast<int>(n.x), static_cast<int>(n.y)), 4.0f, 0.05f)
        << "the near quad in front";
    // This pixel is up and to the right, clear of the near quad left of centre, while the far quad
    // is scaled to 20 to fill the view.
    EXPECT_NEAR(r(28, 28), 7.0f, 0.05f) << "the far quad behind it";

    // Pixel 0 showed the far quad after the first buffer, so 10000 here proves that a buffer
    // without draws still clears.
    CommandBuffer empty;
    empty.setRenderTarget(out);
    empty.clearRenderTarget(true, true, Color{10000, 0, 0, 1});
    ASSERT_TRUE(device->execute(empty, &cam));
    EXPECT_FLOAT_EQ((*device->readPixels(out.get()))[0].r, 10000.0f) << "cleared far away where nothing is drawn";
}

// The photo's subject mask draws the rider this way: a figure skinned on the device must stand
// where its bones hold it, not in its bind pose.
TEST_F(DeviceTest, ACommandBufferDrawsASkinnedRendererInItsPoseNotItsBindPose) {
    auto bokeh = std::make_shared<Material>(Shader::find("QalFoto/QalFotoBokeh"));
    auto out = std::make_shared<RenderTexture>(32, 32, 24, RenderTextureFormat::RFloat);
    std::shared_ptr<Mesh> mesh = MeshPrimitives::quad();
    {
        Mesh::Data d = mesh->deviceData();
        BoneWeight w;
        w.weight = {1, 0, 0, 0};
        // Every vertex hangs with full weight on one bone and the bind pose is identity, so the
        // bone's matrix alone places the quad.
        mesh->setBoneWeights(std::vector<BoneWeight>(d.vertices.size(), w));
        mesh->setBindposes({Matrix4x4::identity()});
    }
    SkinnedMeshRendererData figure;
    figure.mesh = mesh;
    figure.setSharedMaterial(material("Unlit", Color::white()));
    // The renderer's own transform puts it on the left and the bone on the right, so the two reads
    // at the end tell a posed draw from an unposed one.
    figure.localToWorld = Matrix4x4::translate({-0.8f, 0, 1});
    figure.bones = {Matrix4x4::translate({0.8f, 0, 1})};  // its bone carries it to the right
    // If the figure were skinned on the CPU, the draw below would say nothing about skinning on
    // the device.
    ASSERT_TRUE(figure.skinsOnGpu());
    CameraData cam = cameraInto(out, 3.0f);
    CommandBuffer cb;
    cb.setRenderTarget(out);
    cb.clearRenderTarget(true, true, Color{10000, 0, 0, 1});
    cb.setViewProjectionMatrices(cam.worldToCameraMatrix(), cam.projectionMatrix());
    cb.drawRenderer(&figure, bokeh, 0, 4);
    ASSERT_TRUE(device->execute(cb, &cam));
    const auto px = device->readPixels(out.get());
    ASSERT_TRUE(px);
    // The projected point is truncated to a pixel, so it must fall inside the 32 x 32 target for
    // the index to be valid.
    auto depthAt = [&](const Vector3& p) {
        const Vector3 s = cam.worldToScreenPoint(p);
        return (*px)[static_cast<size_t>(s.y) * 32 + static_cast<size_t>(s.x)].r;
    };
    EXPECT_NEAR(depthAt({0.8f, 0, 1}), 4.0f, 0.05f) << "drawn where its bone holds it";
    EXPECT_FLOAT_EQ(depthAt({-0.8f, 0, 1}), 10000.0f) << "nothing where it would stand unposed";
}

}  // namespace zup::test
