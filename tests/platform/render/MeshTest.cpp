// Meshes: primitives, validation, derived data and the readable flag.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/SkinnedMeshRendererData.h"

namespace zup {
namespace {

// Checks the CPU side of meshes without a render device. A mesh is built from a primitive or from
// setters, changed, and then read back through its accessors, bounds, version number or device
// data. Order matters throughout: vertices go in before the indices, normals or blend shapes that
// are checked against them, and a version is noted before the write it is compared with. The last
// test adds a skinned renderer, which turns weights and bone matrices into a deformed mesh.
TEST(MeshTest, PrimitivesHaveEngineSizesAndOutwardClockwiseFaces) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                          {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
    for (const Case& c : cases) {
        const auto mesh = MeshPrimitives::create(c.type);
        const int t = static_cast<int>(c.type);
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-3f) << t;
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-3f) << t;
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-3f) << t;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        // Fatal on purpose: the loop below indexes the normals with vertex indices, so a shorter
        // array would be read out of bounds.
        ASSERT_EQ(n.size(), v.size());
        ASSERT_EQ(mesh->tangents().size(), v.size()) << t;
        const auto tri = mesh->triangles();
        ASSERT_FALSE(tri.empty());
        for (size_t i = 0; i < tri.size(); i += 3) {
            const Vector3 a = v[tri[i]], b = v[tri[i + 1]], cc = v[tri[i + 2]];
            const Vector3 face = Vector3::cross(b - a, cc - a);
            // A triangle with almost no area has a cross product near zero, so its dot product
            // could not pass the strict test below.
            if (face.sqrMagnitude() < 1e-12f) continue;  // pole slivers
            // The clockwise face normal agrees with the stored vertex normals.
            const Vector3 avg = n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]];
            ASSERT_GT(Vector3::dot(face, avg), 0) << "type " << t << " triangle " << i / 3;
        }
    }
}

TEST(MeshTest, RecalculatedNormalsMatchTheBuiltOnes) {
    // Flat-faced shapes only: with no vertex shared between differently facing sides, the
    // recalculated normal is exactly the face normal.
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Plane, PrimitiveType::Quad}) {
        auto mesh = MeshPrimitives::create(type);
        // Held as a copy, because recalculateNormals() replaces the values it is compared with.
        const auto built = mesh->normals();
        mesh->recalculateNormals();
        for (size_t i = 0; i < built.size(); ++i)
            EXPECT_TRUE(mesh->normals()[i] == built[i]) << static_cast<int>(type) << " vertex " << i;
    }
}

TEST(MeshTest, SettersRejectMismatchedData) {
    Log::setConsoleEnabled(false);
    LogCapture log;
    Mesh m("test");
    // A unit square in the z = 0 plane. Triangle 0, 1, 2 has edges (0, 1, 0) and (1, 1, 0), whose
    // cross product is (0, 0, -1), so it faces -z.
    ASSERT_TRUE(m.setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}));
    EXPECT_EQ(m.bounds().size(), Vector3::zero()) << "vertices alone keep the bounds";
    EXPECT_FALSE(m.setNormals({{0, 0, -1}})) << "one normal for four vertices";
    EXPECT_FALSE(m.setTriangles({0, 1, 4})) << "index past the vertices";
    EXPECT_FALSE(m.setTriangles({0, 1})) << "not a multiple of three";
    EXPECT_FALSE(m.setTriangles({0, 1, 2}, 1)) << "no such sub-mesh";
    EXPECT_FALSE(m.setUv(4, {})) << "only four UV channels";
    EXPECT_TRUE(m.setTriangles({0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(m.bounds().max(), (Vector3{1, 1, 0})) << "indices re-measure the bounds";
    // A dynamic mesh with fixed bounds keeps them while its vertices move.
    const Bounds fixed({0, 0, 0}, {100, 100, 100});
    m.setBounds(fixed);
    m.setVertices({{5, 5, 5}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(m.bounds(), fixed);
    // Sub-mesh 1, refused above while there was only one, becomes a valid target.
    m.setSubMeshCount(2);
    EXPECT_TRUE(m.setIndices({0, 1, 1, 2}, MeshTopology::Lines, 1));
    EXPECT_EQ(m.triangles().size(), 6u) << "line sub-meshes are not triangles";
    EXPECT_GT(log.count(LogLevel::Error), 0);

    // 32-bit indices: needed past 65535 vertices, and the format cannot drop back under them.
    Mesh big("big");
    big.setVertices(std::vector<Vector3>(70000));
    // 69999 does not fit in 16 bits and would wrap to 4463, a valid but wrong vertex, so the call
    // has to refuse it.
    EXPECT_FALSE(big.setTriangles({0, 1, 69999}));
    ASSERT_TRUE(big.setIndexFormat(IndexFormat::UInt32));
    EXPECT_TRUE(big.setTriangles({0, 1, 69999}));
    EXPECT_FALSE(big.setIndexFormat(IndexFormat::UInt16));
    EXPECT_EQ(big.indexFormat(), IndexFormat::UInt32);
}

// In-place writes widen one range the device re-sends; any whole change ends the run.
TEST(MeshTest, RangeWritesTrackTheRewrittenVertices) {
    Log::setConsoleEnabled(false);
    LogCapture log;
    Mesh m("ring");
    m.setVertices(std::vector<Vector3>(8));
    // Colours must exist before the range write below can replace some of them; a channel the mesh
    // lacks is refused.
    m.setColors(std::vector<Color>(8));
    ASSERT_TRUE(m.setTriangles({0, 1, 2, 4, 5, 6}));
    // Taken after the whole-array setters, this is the version the range has to name as its base.
    const uint64_t uploaded = m.gpuKey().version();
    const Vector3 p[2] = {{1, 2, 3}, {4, 5, 6}};
    const Color c[2] = {Color::white(), Color::white()};
    // Covers vertices 5 and 6. The next write covers vertex 2, and the two merge into one range
    // from 2 up to but excluding 7, which takes in the untouched 3 and 4.
    ASSERT_TRUE(m.writeVertices(5, p, {}, {}, c));
    ASSERT_TRUE(m.writeVertices(2, std::span(p, 1), {}, {}, {}));
    const uint32_t tri[3] = {4, 6, 7};
    // Replaces index positions 3 to 5, so the list becomes 0, 1, 2, 4, 6, 7.
    ASSERT_TRUE(m.writeIndices(0, 3, tri));
    const Mesh::RangeChange& r = m.rangeChange();
    EXPECT_EQ(r.base, uploaded);
    EXPECT_EQ(r.version, m.gpuKey().version());
    EXPECT_EQ(r.firstVertex, 2);
    EXPECT_EQ(r.endVertex, 7);
    EXPECT_TRUE(r.indices);
    EXPECT_EQ(m.vertices()[6], p[1]);
    EXPECT_EQ(m.indices(0)[5], 7u);

    const uint64_t before = m.gpuKey().version();
    // Two positions from vertex 7 would end at 9, with only 8 vertices.
    EXPECT_FALSE(m.writeVertices(7, p, {}, {}, {})) << "past the end";
    EXPECT_FALSE(m.writeVertices(0, p, std::span(p, 1), {}, {})) << "normals shorter than positions";
    EXPECT_FALSE(m.writeVertices(0, p, p, {}, {})) << "the mesh has no normals to write into";
    const uint32_t past[3] = {0, 1, 8};
    EXPECT_FALSE(m.writeIndices(0, 0, past)) << "index past the vertices";
    // Three indices from position 4 would end at 7, with only 6 stored.
    EXPECT_FALSE(m.writeIndices(0, 4, tri)) << "range past the indices";
    EXPECT_FALSE(m.writeIndices(1, 0, tri)) << "no such sub-mesh";
    EXPECT_EQ(m.gpuKey().version(), before) << "refused writes change nothing";
    EXPECT_GT(log.count(LogLevel::Error), 0);

    m.setColors(std::vector<Color>(8));
    // The range is usable only while its version equals the mesh's; a mismatch means it no longer
    // describes all that changed.
    EXPECT_NE(m.rangeChange().version, m.gpuKey().version()) << "a whole change re-sends everything";
}

TEST(MeshTest, UploadCanDropReadability) {
    Log::setConsoleEnabled(false);
    auto mesh = MeshPrimitives::cube();
    const uint64_t before = mesh->gpuKey().version();
    // Keeping the mesh readable still raises the version.
    mesh->uploadMeshData(false);
    EXPECT_TRUE(mesh->isReadable());
    EXPECT_GT(mesh->gpuKey().version(), before);
    mesh->uploadMeshData(true);
    LogCapture log;
    EXPECT_FALSE(mesh->isReadable());
    EXPECT_TRUE(mesh->vertices().empty());
    // Even an empty array is refused, so the failure comes from the readable flag and not from the
    // data.
    EXPECT_FALSE(mesh->setVertices({}));
    EXPECT_TRUE(log.contains("not readable"));
    EXPECT_EQ(mesh->deviceData().vertices.size(), 24u) << "the device still has its data";
    EXPECT_EQ(mesh->bounds().size(), Vector3::one()) << "bounds stay available";

    Mesh copy = *mesh;
    EXPECT_NE(copy.instanceId(), mesh->instanceId()) << "a copy is its own resource";
}

TEST(MeshTest, SkinningAndBlendShapes) {
    auto mesh = std::make_shared<Mesh>("arm");
    mesh->setVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    mesh->setTriangles({0, 1, 2});
    // One offset per vertex: only vertex 2 moves, by 1 along x at full weight.
    BlendShape fat{"fat", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {}};
    ASSERT_TRUE(mesh->addBlendShape(fat));
    EXPECT_FALSE(mesh->addBlendShape(BlendShape{"short", {{0, 0, 0}}, {}}));
    EXPECT_EQ(mesh->blendShapeIndex("fat"), 0);
    EXPECT_EQ(mesh->blendShapeIndex("thin"), -1);

    SkinnedMeshRendererData r;
    r.mesh = mesh;
    // With no weights or bones set, the shared mesh itself is returned, not a deformed copy.
    EXPECT_EQ(r.drawMesh(), mesh.get()) << "nothing deforms yet";
    r.setBlendShapeWeight(0, 50);
    // Weights are percentages: 50 adds half of the offset, so x goes from 1 to 1.5.
    EXPECT_EQ(r.drawMesh()->deviceData().vertices[2], (Vector3{1.5f, 1, 0}));

    // Two bones: vertex 0 fully on bone 0 (moved up 2), vertex 1 half on each.
    mesh->setBindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    BoneWeight on0, half;
    on0.weight = {1, 0, 0, 0};
    half.boneIndex = {0, 1, 0, 0};
    half.weight = {0.5f, 0.5f, 0, 0};
    mesh->setBoneWeights({on0, half, on0});
    // Clears the blend shape so that the bake shows the bones alone.
    r.setBlendShapeWeight(0, 0);
    r.bones = {Matrix4x4::translate({0, 2, 0}), Matrix4x4::identity()};
    Mesh baked;
    ASSERT_TRUE(r.bakeMesh(baked));
    EXPECT_EQ(baked.vertices()[0], (Vector3{0, 2, 0}));
    // Bone 0 takes (0, 1, 0) to (0, 3, 0) and bone 1 leaves it; half of each gives (0, 2, 0).
    EXPECT_EQ(baked.vertices()[1], (Vector3{0, 2, 0}));
    EXPECT_EQ(baked.triangles(), (std::vector<uint32_t>{0, 1, 2}));
}

}  // namespace
}  // namespace zup
