// Coarser triangle lists for meshes drawn small, and the device's choice among them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "DeviceFixture.h"
#include "platform/render/gl/MeshLod.h"

namespace zup::test {
namespace {

TEST(MeshLodTest, LevelsRoughlyHalveTheTrianglesWithAGrowingError) {
    const auto sphere = MeshPrimitives::sphere(24, 16);
    const std::vector<uint32_t> triangles = sphere->indices(0);
    const auto levels = gl::buildMeshLods(sphere->vertices(), triangles);
    ASSERT_GE(levels.size(), 2u);
    size_t previous = triangles.size();
    float error = 0;
    for (const gl::MeshLodLevel& level : levels) {
        EXPECT_EQ(level.indices.size() % 3, 0u);
        EXPECT_LE(level.indices.size(), previous * 3 / 4);
        EXPECT_GE(level.error, error);
        for (uint32_t i : level.indices) ASSERT_LT(i, uint32_t(sphere->vertexCount()));
        previous = level.indices.size();
        error = level.error;
    }
    // Radius 0.5: the first level stays close to the surface.
    EXPECT_GT(levels.front().error, 0.0f);
    EXPECT_LT(levels.front().error, 0.05f);

    // Too few triangles to be worth it.
    const auto cube = MeshPrimitives::cube();
    EXPECT_TRUE(gl::buildMeshLods(cube->vertices(), cube->indices(0)).empty());
}

TEST(MeshLodTest, PicksTheCoarsestLevelWithinThePixelBudget) {
    const std::vector<gl::MeshLodLevel> levels{{{}, 0.01f}, {{}, 0.02f}, {{}, 0.08f}};
    const struct {
        float pixelsPerUnit, maxPixels;
        int level;
    } cases[] = {
        {100, 0.5f, 0},  // every level is a pixel or more out
        {30, 0.5f, 1},   // 0.3 px, 0.6 px
        {10, 0.5f, 2},   // 0.1, 0.2, 0.8 px
        {1, 0.5f, 3},    // all within
        {1, 0, 0},       // no budget: always whole
        {0, 0.5f, 0},    // nothing known of the size
    };
    for (const auto& c : cases)
        EXPECT_EQ(gl::pickMeshLod(levels, c.pixelsPerUnit, c.maxPixels), c.level)
            << c.pixelsPerUnit << " px a unit, " << c.maxPixels << " px";
}

class MeshLodDrawTest : public DeviceTest {
protected:
    static constexpr int Side = 96;

    struct Drawn {
        int triangles = 0;
        std::vector<Color32> pixels;
    };

    // A white lit sphere of diameter `diameter` at the origin, seen from `distance`.
    Drawn draw(const std::shared_ptr<Mesh>& mesh, float diameter, float distance, float lodPixelError) {
        RenderTextureDescriptor d;
        d.width = d.height = Side;
        d.depthBits = 24;
        auto rt = std::make_shared<RenderTexture>(d);
        auto m = material("Lit", Color::white());
        MeshRendererData r = rendererOf(mesh, m, Matrix4x4::scale(Vector3{diameter, diameter, diameter}));
        LightData sun;
        sun.type = LightType::Directional;
        sun.rotation = Quaternion::euler(30, 20, 0);
        CameraData cam = cameraInto(rt, distance);
        cam.farClipPlane = distance * 2;
        SceneFrame f;
        f.quality.lodPixelError = lodPixelError;
        f.cameras = {&cam};
        f.renderers = {&r};
        f.lights = {&sun};
        device->renderFrame(f);
        Drawn out;
        out.triangles = device->stats().triangles;
        out.pixels = device->readPixels32(rt.get()).value_or(std::vector<Color32>{});
        return out;
    }

    static int covered(const std::vector<Color32>& px) {
        int n = 0;
        for (const Color32& c : px) n += c.r > 40 ? 1 : 0;
        return n;
    }
};

TEST_F(MeshLodDrawTest, ASphereDrawnSmallLosesTrianglesButNotItsLook) {
    const auto sphere = MeshPrimitives::sphere(24, 16);
    // About 14 px across at 96 px and 60 degrees (its box, 28 px).
    const Drawn whole = draw(sphere, 1.0f, 6.0f, 0.0f);
    const Drawn lod = draw(sphere, 1.0f, 6.0f, 0.5f);
    EXPECT_EQ(whole.triangles, 768);
    EXPECT_LT(lod.triangles, whole.triangles / 2);
    ASSERT_EQ(whole.pixels.size(), lod.pixels.size());
    ASSERT_GT(covered(whole.pixels), 100);
    EXPECT_NEAR(covered(lod.pixels), covered(whole.pixels), covered(whole.pixels) / 10);
    long difference = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i)
        difference += std::abs(int(whole.pixels[i].r) - int(lod.pixels[i].r));
    EXPECT_LT(double(difference) / double(covered(whole.pixels)), 8.0) << "mean red difference on the sphere";

    // Larger on screen (nearer, or through the object's scale) every triangle is drawn.
    EXPECT_EQ(draw(sphere, 1.0f, 4.0f, 0.5f).triangles, 768) << "about 45 px across";
    EXPECT_EQ(draw(sphere, 4.0f, 6.0f, 0.5f).triangles, 768) << "four times larger at the same distance";
}

TEST_F(MeshLodDrawTest, MeshesRemadeFrameAfterFrameAreDrawnWholeAfterAFewChanges) {
    // Marked as often changed or not: kept still it is drawn coarser; remade frame after
    // frame it is drawn whole once it has changed a few times.
    for (const bool marked : {false, true}) {
        auto remade = std::make_shared<Mesh>(*MeshPrimitives::sphere(24, 16));
        if (marked) remade->markDynamic();
        EXPECT_LT(draw(remade, 1.0f, 6.0f, 0.5f).triangles, 768) << "still, marked " << marked;
        int last = 0;
        for (int frame = 0; frame < 6; ++frame) {
            ASSERT_TRUE(remade->setTriangles(std::vector<uint32_t>(remade->indices(0))));
            last = draw(remade, 1.0f, 6.0f, 0.5f).triangles;
        }
        EXPECT_EQ(last, 768) << "remade, marked " << marked;
    }
}

}  // namespace
}  // namespace zup::test
