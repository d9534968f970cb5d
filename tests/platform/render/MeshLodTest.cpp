// Coarser triangle lists for meshes drawn small, and the device's choice among them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "DeviceFixture.h"
#include "platform/render/SkinnedMeshRendererData.h"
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

// A capsule arm 2 high over two bones meeting at the middle: the lower part follows bone 0
// alone, the upper part bone 1, and the weights blend across the band |y| < band.
struct Arm {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(*MeshPrimitives::capsule(32));
    std::vector<BoneWeight> weights;

    explicit Arm(float band = 0.3f) {
        for (const Vector3& v : mesh->vertices()) {
            const float t = band > 0 ? std::clamp((v.y + band) / (2 * band), 0.0f, 1.0f) : (v.y < 0 ? 0.0f : 1.0f);
            BoneWeight w;
            w.boneIndex = {0, 1, 0, 0};
            w.weight = {1 - t, t, 0, 0};
            weights.push_back(w);
        }
        mesh->setBoneWeights(weights);
        mesh->setBindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    }

    // Bone 1 turned by bend degrees about the joint at the origin.
    std::vector<Vector3> posed(float bend) const {
        const Matrix4x4 bones[2] = {Matrix4x4::identity(), Matrix4x4::rotate(Quaternion::euler(0, 0, bend))};
        std::vector<Vector3> out;
        for (size_t i = 0; i < weights.size(); ++i) {
            Vector3 p;
            for (int k = 0; k < 2; ++k) p += bones[k].multiplyPoint3x4(mesh->vertices()[i]) * weights[i].weight[size_t(k)];
            out.push_back(p);
        }
        return out;
    }
};

Vector3 closestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::dot(ab, ap), d2 = Vector3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::dot(ab, bp), d4 = Vector3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::dot(ab, cp), d6 = Vector3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// How far the full surface's corners lie from a level's surface, both in the same pose.
float farthestFrom(const std::vector<Vector3>& pose, const std::vector<uint32_t>& full, const std::vector<uint32_t>& level) {
    float worst = 0;
    std::vector<bool> seen(pose.size(), false);
    for (uint32_t v : full) {
        if (seen[v]) continue;
        seen[v] = true;
        float best = 1e9f;
        for (size_t t = 0; t + 2 < level.size() && best > 0; t += 3) {
            const Vector3 q = closestOnTriangle(pose[v], pose[level[t]], pose[level[t + 1]], pose[level[t + 2]]);
            best = std::min(best, (q - pose[v]).magnitude());
        }
        worst = std::max(worst, best);
    }
    return worst;
}

TEST(MeshLodSkinnedTest, LevelsSimplifyOnlyWhatFollowsOneBone) {
    const Arm arm;
    const std::vector<uint32_t> full = arm.mesh->indices(0);
    const auto levels = gl::MeshLodBuilder(arm.mesh->vertices(), arm.weights, 2).levels(full);
    ASSERT_GE(levels.size(), 2u);
    // Every triangle not wholly on one bone is in every level, as it is.
    auto boneOf = [&](uint32_t i) {
        const auto& w = arm.weights[i].weight;
        return w[0] == 1 ? 0 : (w[1] == 1 ? 1 : -1);
    };
    auto blended = [&](const uint32_t* t) {
        return boneOf(t[0]) < 0 || boneOf(t[0]) != boneOf(t[1]) || boneOf(t[1]) != boneOf(t[2]);
    };
    size_t previous = full.size();
    for (const gl::MeshLodLevel& level : levels) {
        EXPECT_LE(level.indices.size(), previous * 3 / 4);
        previous = level.indices.size();
        for (size_t t = 0; t + 2 < full.size(); t += 3) {
            if (!blended(&full[t])) continue;
            bool kept = false;
            for (size_t u = 0; u + 2 < level.indices.size() && !kept; u += 3)
                kept = std::equal(&full[t], &full[t] + 3, &level.indices[u]);
            ASSERT_TRUE(kept) << "blended triangle " << t / 3;
        }
    }

    // Weights blending everywhere leave nothing to simplify; a weight's share under the slack
    // still counts as following one bone.
    std::vector<BoneWeight> smooth = arm.weights, nearly = arm.weights;
    for (size_t i = 0; i < smooth.size(); ++i) {
        const float t = (arm.mesh->vertices()[i].y + 1.5f) / 3;
        smooth[i].weight = {1 - t, t, 0, 0};
        if (nearly[i].weight[0] == 1) nearly[i].weight = {1 - gl::LodRigidWeightSlack / 2, gl::LodRigidWeightSlack / 2, 0, 0};
    }
    EXPECT_TRUE(gl::MeshLodBuilder(arm.mesh->vertices(), smooth, 2).levels(full).empty());
    const auto loose = gl::MeshLodBuilder(arm.mesh->vertices(), nearly, 2).levels(full);
    ASSERT_EQ(loose.size(), levels.size());
    EXPECT_GT(loose.front().error, levels.front().error) << "the slack's pull is in the bound";
}

TEST(MeshLodSkinnedTest, BentPosesStayWithinTheBound) {
    const Arm arm;
    const std::vector<uint32_t> full = arm.mesh->indices(0);
    const auto levels = gl::MeshLodBuilder(arm.mesh->vertices(), arm.weights, 2).levels(full);
    ASSERT_FALSE(levels.empty());
    for (size_t k = 0; k < levels.size(); ++k) {
        const float atRest = farthestFrom(arm.posed(0), full, levels[k].indices);
        for (const float bend : {30.0f, 90.0f, 150.0f}) {
            const float bent = farthestFrom(arm.posed(bend), full, levels[k].indices);
            EXPECT_LE(bent, std::max(atRest, levels[k].error) + 1e-4f) << "level " << k + 1 << ", bent " << bend;
        }
    }
    // Measured in the rest pose alone, a level of the same arm cuts across the joint and
    // strays further than its error once the arm bends: what the bone-aware levels avoid.
    const auto blind = gl::buildMeshLods(arm.mesh->vertices(), full);
    ASSERT_FALSE(blind.empty());
    const bool strays = std::any_of(blind.begin(), blind.end(), [&](const gl::MeshLodLevel& l) {
        return farthestFrom(arm.posed(90), full, l.indices) > 2 * l.error + 1e-3f;
    });
    EXPECT_TRUE(strays);
}

// A mesh that follows bone 0 alone, simplified with and without knowing its surface.
struct RigidPiece {
    std::shared_ptr<Mesh> mesh;
    std::vector<BoneWeight> weights;

    explicit RigidPiece(std::shared_ptr<Mesh> m) : mesh(std::move(m)), weights(mesh->vertices().size()) {
        for (BoneWeight& w : weights) w.weight = {1, 0, 0, 0};
    }
    std::vector<gl::MeshLodLevel> levels(bool knowingTheSurface) const {
        const std::vector<uint32_t> full = mesh->indices(0);
        if (!knowingTheSurface) return gl::MeshLodBuilder(mesh->vertices(), weights, 1).levels(full);
        return gl::MeshLodBuilder(mesh->vertices(), weights, 1, mesh->normals(), mesh->colors(), mesh->uv(0))
            .levels(full);
    }
};

TEST(MeshLodSkinnedTest, ARigidPartJoinsCopiesThatDifferOnlyInTextureCoordinates) {
    // A capsule's poles and seam are corners split only for their texture coordinates: taken
    // apart they stall the simplifier at a poor surface; joined, each level has no more
    // triangles and lies no farther from the full surface, and the coarsest has half as many.
    const RigidPiece capsule(MeshPrimitives::capsule(12));
    const auto apart = capsule.levels(false), joined = capsule.levels(true);
    ASSERT_FALSE(apart.empty());
    ASSERT_FALSE(joined.empty());
    EXPECT_LE(joined.back().indices.size() * 2, apart.back().indices.size());
    const std::vector<uint32_t> full = capsule.mesh->indices(0);
    const std::vector<Vector3>& rest = capsule.mesh->vertices();
    const auto& uv = capsule.mesh->uv(0);
    for (size_t k = 0; k < joined.size(); ++k) {
        SCOPED_TRACE("level " + std::to_string(k + 1));
        if (k < apart.size()) {
            EXPECT_LE(joined[k].indices.size(), apart[k].indices.size());
            EXPECT_LE(farthestFrom(rest, full, joined[k].indices), farthestFrom(rest, full, apart[k].indices) + 1e-4f);
        }
        // Each triangle takes the copies on its own side of the seam: none spans the texture.
        for (size_t t = 0; t + 2 < joined[k].indices.size(); t += 3) {
            const float u[3] = {uv[joined[k].indices[t]].x, uv[joined[k].indices[t + 1]].x, uv[joined[k].indices[t + 2]].x};
            EXPECT_LT(*std::max_element(u, u + 3) - *std::min_element(u, u + 3), 0.75f) << "triangle " << t / 3;
        }
    }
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

    // The arm skinned on the device, bone 1 bent and scaled, seen from `distance`; its culling
    // box has `room` more each way for its poses.
    int drawSkinned(const Arm& arm, float distance, float boneScale, float room = 0) {
        RenderTextureDescriptor d;
        d.width = d.height = Side;
        d.depthBits = 24;
        auto rt = std::make_shared<RenderTexture>(d);
        SkinnedMeshRendererData r;
        r.mesh = arm.mesh;
        r.setSharedMaterial(material("Lit", Color::white()));
        r.bones = {Matrix4x4::identity(),
                   Matrix4x4::trs({}, Quaternion::euler(0, 0, 60), Vector3::one() * boneScale)};
        EXPECT_TRUE(r.skinsOnGpu());
        if (room > 0) {
            r.fixedLocalBounds = arm.mesh->bounds();
            r.fixedLocalBounds.extents += Vector3::one() * room;
        }
        CameraData cam = cameraInto(rt, distance);
        cam.farClipPlane = distance * 2;
        SceneFrame f;
        f.quality.lodPixelError = 0.5f;
        f.cameras = {&cam};
        f.renderers = {&r};
        device->renderFrame(f);
        return device->stats().triangles;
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

TEST_F(MeshLodDrawTest, ASkinnedFigureDrawnSmallLosesTrianglesWhereItsBonesAllow) {
    const Arm arm;
    // The device leaves out triangles with a corner twice (the capsule's poles).
    const std::vector<uint32_t>& list = arm.mesh->indices(0);
    int whole = 0;
    for (size_t t = 0; t + 2 < list.size(); t += 3)
        whole += list[t] != list[t + 1] && list[t + 1] != list[t + 2] && list[t] != list[t + 2] ? 1 : 0;
    const int far = drawSkinned(arm, 14, 1);
    EXPECT_LT(far, whole) << "about 16 px across";
    EXPECT_EQ(drawSkinned(arm, 3, 1), whole) << "near, over 96 px across";
    // Room in the culling box for the figure's swing does not make the figure larger: about
    // 50 px across itself (its box, 150 px) it still loses triangles; over 96 px itself it keeps them.
    EXPECT_LT(drawSkinned(arm, 8, 1, 1.5f), whole) << "its box has room to swing";
    EXPECT_EQ(drawSkinned(arm, 3.5f, 1, 0.2f), whole) << "near, over 96 px across itself";
    // Bones that stretch the figure enlarge the error with it.
    EXPECT_GT(drawSkinned(arm, 14, 12), far);
    // With every vertex blending two bones nothing is left out, however small.
    Arm smooth(2.0f);
    EXPECT_EQ(drawSkinned(smooth, 14, 1), whole);
}

}  // namespace
}  // namespace zup::test
