// glTF models written by a Python fixture script (standard library only) and
// read back into meshes, materials, skins and clips.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "AnimFixture.h"
#include "platform/anim/ClipMixer.h"
#include "platform/anim/GltfModel.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/MeshRenderer.h"

namespace zup::test {
namespace {

namespace fs = std::filesystem;

// Fixture files are written once for the suite, but every test loads its own model from them, so a
// test cannot disturb another through the model object.
class ModelTest : public AnimTest {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running side by side out of each other's files. The
        // extra "models" level lets the parent serve as a content root in the resource test.
        folder_ = fs::temp_directory_path() / ("zup_gltf_" + std::to_string(getpid())) / "models";
        const std::string script = std::string(ZUP_SOURCE_DIR) + "/tests/platform/anim/data/make_gltf_fixture.py";
        const std::string command = "python3 '" + script + "' '" + folder_.string() + "' > /dev/null 2>&1";
        // A zero exit status alone is not enough; the main file must exist too. Failure is only
        // remembered here, and SetUp turns it into a skip for each test.
        written_ = std::system(command.c_str()) == 0 && fs::exists(folder_ / "Fixture.gltf");
    }
    // folder_ is the inner "models" directory, so its parent is removed to take the whole
    // temporary tree away.
    static void TearDownTestSuite() { fs::remove_all(folder_.parent_path()); }

    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the tests below use
    // model without checking it for null.
    void SetUp() override {
        AnimTest::SetUp();
        if (!written_) GTEST_SKIP() << "python3 could not write the fixture";
        model = GltfModel::fromFile((folder_ / "Fixture.gltf").string());
        ASSERT_TRUE(model);
    }

    static inline fs::path folder_;
    static inline bool written_ = false;
    std::shared_ptr<GltfModel> model;
};

TEST_F(ModelTest, NodesKeepNamesTreeAndMirroredPlacement) {
    const auto& nodes = model->nodes();
    ASSERT_EQ(nodes.size(), 5u);
    ASSERT_EQ(model->roots(), std::vector<int>{model->findNode("Rig")});
    struct Case {
        const char* name;
        const char* parent;
    };
    for (const Case& c : {Case{"Bone0", "Rig"}, Case{"Bone1", "Bone0"}, Case{"Arm", "Rig"}, Case{"Lamp", "Rig"}}) {
        const int i = model->findNode(c.name);
        ASSERT_GE(i, 0) << c.name;
        // A node's parent is an index into the same list, so it can be compared directly with what
        // findNode returns.
        EXPECT_EQ(nodes[static_cast<size_t>(i)].parent, model->findNode(c.parent)) << c.name;
    }
    // glTF's right-handed (1, 2, 3) turned 90 degrees about y is our (-1, 2, 3) turned -90.
    const auto& lamp = nodes[static_cast<size_t>(model->findNode("Lamp"))];
    // Mirroring negates x and leaves y and z alone. It also reverses turns about y and z, while a
    // turn about x would keep its sign.
    expectNear(lamp.position, {-1, 2, 3});
    EXPECT_LT(Quaternion::angle(lamp.rotation, Quaternion::euler(0, -90, 0)), 0.1f);
}

TEST_F(ModelTest, MeshVerticesWindingUvsAndMaterial) {
    ASSERT_EQ(model->meshes().size(), 1u);
    const Mesh& mesh = *model->meshes()[0];
    ASSERT_EQ(mesh.vertexCount(), 6);
    expectNear(mesh.vertices()[0], {0.1f, 0, 0});  // x mirrored
    expectNear(mesh.vertices()[5], {-0.1f, 2, 0});
    // The stored v is 1 minus the file's v, so 0 here was 1 in the file.
    EXPECT_NEAR(mesh.uv(0)[0].y, 0.0f, 1e-5f);  // glTF v runs down, ours up
    EXPECT_NEAR(mesh.uv(0)[5].y, 1.0f, 1e-5f);
    ASSERT_EQ(mesh.colors().size(), 6u);
    EXPECT_EQ(mesh.colors()[5], (Color{1, 0.5f, 0, 1}));
    // Our fronts are clockwise: cross(b - a, c - a) points along the face's normal.
    const auto tris = mesh.triangles();
    ASSERT_EQ(tris.size(), 12u);
    for (size_t t = 0; t < tris.size(); t += 3) {
        const Vector3 a = mesh.vertices()[tris[t]], b = mesh.vertices()[tris[t + 1]], c = mesh.vertices()[tris[t + 2]];
        // Mirroring one axis turns a triangle inside out, so the index order has to be reversed
        // along with the positions. If only the positions were mirrored, this dot product would be
        // negative.
        EXPECT_GT(Vector3::dot(Vector3::cross(b - a, c - a), mesh.normals()[tris[t]]), 0) << "triangle " << t / 3;
    }
    ASSERT_EQ(mesh.blendShapes().size(), 1u);
    EXPECT_EQ(mesh.blendShapes()[0].name, "Swell");
    EXPECT_NEAR(mesh.blendShapes()[0].deltaVertices[0].x, 0.05f, 1e-5f);

    const auto& mats = model->meshMaterials(0);
    ASSERT_EQ(mats.size(), 1u);
    const Material& m = *mats[0];
    EXPECT_EQ(m.getColor("_BaseColor"), (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_NEAR(m.getFloat("_Metallic"), 0.25f, 1e-5f);
    EXPECT_NEAR(m.getFloat("_Smoothness"), 0.25f, 1e-5f);
    // getTexture hands back a more general texture type. The cast gives null if the map is missing
    // or is not a Texture2D, and the assertion catches that before pixels are read.
    const auto tex = std::dynamic_pointer_cast<Texture2D>(m.getTexture("_BaseMap"));
    ASSERT_TRUE(tex);
    // The picture's top-left (red) is the texture's top row, which runs last.
    EXPECT_EQ(tex->getPixel(0, 1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(tex->getPixel(1, 0), Color::white());
}

TEST_F(ModelTest, SkinBindsJointsSoTheRestPoseIsTheMesh) {
    ASSERT_EQ(model->skins().size(), 1u);
    // Joint order matters as much as membership, since bind poses and vertex bone indices count in
    // this order.
    EXPECT_EQ(model->skins()[0].joints, (std::vector<int>{model->findNode("Bone0"), model->findNode("Bone1")}));
    const Mesh& mesh = *model->meshes()[0];
    ASSERT_EQ(mesh.bindposes().size(), 2u);
    // A bind pose takes a point from mesh space into the joint's own space. Bone1 rests at (0, 1,
    // 0), so that point must land on the joint's origin.
    expectNear(mesh.bindposes()[1].multiplyPoint3x4({0, 1, 0}), {0, 0, 0});
    EXPECT_FLOAT_EQ(mesh.boneWeights()[4].weight[1], 1.0f);  // the top row follows Bone1 only

    GameObject* rig = model->instantiate();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->name(), "Rig");
    auto* skinned = rig->transform().findDeep("Arm")->gameObject().getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skinned);
    ASSERT_EQ(skinned->boneTransforms.size(), 2u);
    EXPECT_EQ(skinned->boneTransforms[1].get()->gameObject().name(), "Bone1");
    Mesh baked;
    skinned->syncFromScene();
    ASSERT_TRUE(skinned->bakeMesh(baked));
    // At rest each joint's placement cancels its bind pose, so skinning must return the mesh's own
    // vertices.
    for (int i = 0; i < 6; ++i) expectNear(baked.vertices()[static_cast<size_t>(i)], mesh.vertices()[static_cast<size_t>(i)]);
    // Bending Bone1 a quarter turn about z swings the top row around (0, 1, 0).
    skinned->boneTransforms[1].get()->setLocalRotation(Quaternion::euler(0, 0, 90));
    // The bone has moved since the last sync, so the renderer must take in the new pose before
    // baking again.
    skinned->syncFromScene();
    ASSERT_TRUE(skinned->bakeMesh(baked));
    // Vertex 4 rests at (0.1, 2, 0), which is (0.1, 1, 0) from the joint. A quarter turn about z
    // makes that (-1, 0.1, 0), and adding the joint's position gives (-1, 1.1, 0).
    expectNear(baked.vertices()[4], Quaternion::euler(0, 0, 90) * Vector3{0.1f, 1, 0} + Vector3{0, 1, 0});
}

TEST_F(ModelTest, ClipAnimatesTheInstantiatedNodes) {
    ASSERT_EQ(model->clips().size(), 1u);
    const std::shared_ptr<AnimationClip> wave = model->clips()[0];
    EXPECT_EQ(wave->name(), "Wave");
    EXPECT_FLOAT_EQ(wave->length(), 1.0f);
    const ClipCurve* turn = wave->findCurve("Bone1", ClipProperty::Rotation);
    ASSERT_TRUE(turn);
    // The x mirror reverses turns about z in clip keys too, so -90 here is +90 in the file.
    EXPECT_LT(Quaternion::angle(turn->sampleRotation(1), Quaternion::euler(0, 0, -90)), 0.5f);

    GameObject* rig = model->instantiate();
    auto* animator = rig->addComponent<Animator>();
    auto mixer = std::make_shared<ClipMixer>();
    // addInput returns the index that setWeight needs. With the only input at full weight, the
    // pose is the clip's alone.
    mixer->setWeight(mixer->addInput(wave), 1);
    animator->setMixer(mixer);
    FrameLoop::runFrames(10, 0.05f);  // half a second in
    Transform* lamp = rig->transform().findDeep("Lamp");
    EXPECT_NEAR(lamp->localPosition().y, 3.0f, 0.15f);
    // Position keys must be mirrored like the node placements. Otherwise playing the clip would
    // throw the lamp across to x = +1.
    EXPECT_NEAR(lamp->localPosition().x, -1.0f, 1e-4f);
    const float bent = Quaternion::angle(rig->transform().findDeep("Bone1")->localRotation(), Quaternion::identity());
    // Half of the one-second clip gives half of the 90 degree turn. One frame of 0.05 seconds is
    // 4.5 degrees, so the tolerance of 6 allows the clip to be a frame ahead or behind.
    EXPECT_NEAR(bent, 45.0f, 6.0f);
}

TEST_F(ModelTest, BrokenFilesAreRefusedWithoutReadingOutsideTheFolder) {
    LogCapture log;
    for (const char* name : {"not-json.gltf", "indices-past-buffer.gltf", "buffer-outside-folder.gltf",
                             "node-loop.gltf", "missing-joint.gltf", "no-such-file.gltf"}) {
        // Refusal shows as an empty pointer, not as an exception, and that includes a file that
        // does not exist.
        EXPECT_FALSE(GltfModel::fromFile((folder_ / name).string())) << name;
    }
    EXPECT_TRUE(log.contains("[Model]"));
}

TEST_F(ModelTest, ResourcesLoadModelsFromTheContentFolder) {
    // The root is the parent of "models", so the resource path is "models/Fixture", given without
    // the file extension.
    Resources::setContentRoot(folder_.parent_path().string());
    GltfModel::install();
    const auto loaded = Resources::load<GltfModel>("models/Fixture");
    ASSERT_TRUE(loaded);
    // The pointers themselves are compared, so a second load that built an equal but separate
    // model would fail.
    EXPECT_EQ(loaded, Resources::load<GltfModel>("models/Fixture"));  // cached
    EXPECT_FALSE(Resources::load<GltfModel>("models/Missing"));
}

}  // namespace
}  // namespace zup::test

namespace zup::test {
namespace {

TEST_F(AnimTest, TheTestFigureWearsItsSmoothBodyModel) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_TRUE(figure);
    auto* skin = figure->getComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->mesh);
    EXPECT_EQ(skin->mesh->name(), "ZupFigureBody");
    EXPECT_GE(skin->mesh->vertexCount(), 2000);
    // A missing shape has a negative index. Other tests set or animate these two shapes by name,
    // so the body model has to carry both.
    EXPECT_GE(skin->mesh->blendShapeIndex("Gemuk"), 0);
    EXPECT_GE(skin->mesh->blendShapeIndex("Lengan_Besar"), 0);
    // Every joint is one of the figure's own bones, found by its "mixamorig:" name.
    ASSERT_EQ(skin->boneTransforms.size(), skin->mesh->bindposes().size());
    for (const Ref<Transform>& bone : skin->boneTransforms) {
        ASSERT_TRUE(bone.get());
        EXPECT_TRUE(bone.get()->gameObject().name().starts_with("mixamorig:"));
        // The name search starts at this figure and must end at the very same Transform, so a bone
        // of the same name elsewhere does not pass.
        EXPECT_EQ(figure->transform().findDeep(bone.get()->gameObject().name()), bone.get());
    }
    // At rest the skinned body is the model's mesh where the figure stands.
    skin->syncFromScene();
    // Skinning on the GPU must not stop bakeMesh from delivering vertices that can be read here.
    EXPECT_TRUE(skin->skinsOnGpu());
    Mesh rest;
    ASSERT_TRUE(skin->bakeMesh(rest));
    float worst = 0;
    // Every 37th vertex is sampled to keep the check short. With the minimum of 2000 vertices that
    // is still 55 samples, and the worst one decides.
    for (int i = 0; i < rest.vertexCount(); i += 37)
        worst = std::max(worst, Vector3::distance(rest.vertices()[static_cast<size_t>(i)],
                                                  skin->mesh->vertices()[static_cast<size_t>(i)]));
    EXPECT_LT(worst, 1e-3f);
}

}  // namespace
}  // namespace zup::test

// Hostile model files, small enough to keep beside the tests: each is refused
// with a log line naming the file and why, before anything is allocated for it.
namespace zup::test {
namespace {

// The same path is used for loading and for searching the log, so the two match exactly.
std::string hostile(const char* name) { return std::string(ZUP_SOURCE_DIR) + "/tests/platform/anim/data/hostile/" + name; }

// A chain of `depth` nodes, each the only child of the one before.
std::string chain(int depth) {
    // Node i lists i + 1 as its child and the last node is empty: chain(3) yields
    // {"children":[1]}, {"children":[2]} and {}.
    std::string nodes;
    for (int i = 0; i < depth; ++i)
        nodes += (i ? "," : "") + (i + 1 < depth ? "{\"children\":[" + std::to_string(i + 1) + "]}" : std::string("{}"));
    return R"({"asset":{"version":"2.0"},"nodes":[)" + nodes + "]}";
}

TEST_F(AnimTest, ModelsAskingForBytesThatDoNotExistAreRefusedNamingTheFile) {
    struct Case {
        const char* file;
        const char* why;
    };
    // The picture limit has two parts, and either can refuse a file: at the full 8192 width,
    // 16777216 pixels allow a height of only 2048.
    const Case cases[] = {
        {"accessor-count-wraps.gltf", "holds more than"},
        {"index-count-wraps.gltf", "holds more than"},
        {"accessor-offset-wraps.gltf", "reaches past its buffer"},
        {"huge-empty-accessor.gltf", "holds more than"},
        {"picture-too-large.gltf", "a picture is larger than 8192 pixels a side or 16777216 pixels"},
        {"picture-view-past-buffer.gltf", "a picture reaches past its buffer"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(GltfModel::fromFile(hostile(c.file))) << c.file;
        bool named = false;
        // The file's path and the reason must stand in one log line; finding them in two separate
        // lines does not count.
        for (const auto& line : log.lines())
            named = named || (line.text.find("[Model] " + hostile(c.file)) != std::string::npos &&
                              line.text.find(c.why) != std::string::npos);
        EXPECT_TRUE(named) << c.file;
    }
}

TEST_F(AnimTest, APictureNamedManyTimesIsDecodedOnce) {
    const auto model = GltfModel::fromFile(hostile("six-images-one-picture.gltf"));
    ASSERT_TRUE(model);
    ASSERT_EQ(model->textures().size(), 6u);
    for (const auto& t : model->textures()) EXPECT_EQ(t, model->textures()[0]);
    // Six null pointers would also equal one another, so the shared texture is checked for
    // existence as well.
    ASSERT_TRUE(model->textures()[0]);
    EXPECT_EQ(model->textures()[0]->width(), 8);
}

TEST_F(AnimTest, DeepNodeTreesAreWalkedWithoutRecursionAndLimitedInDepth) {
    const auto folder = std::filesystem::temp_directory_path() / ("zup_gltf_deep_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const std::string& name, int depth) {
        const std::string path = (folder / name).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone loads it.
        std::ofstream(path) << chain(depth);
        return path;
    };
    // With 60000 nodes, a loop check that walked from every node back to the root would take about
    // 1.8 billion steps, which the time limit below is there to expose.
    const std::string deep = write("deep.gltf", 60000);
    // This chain is exactly as deep as allowed, so it must load: the limit is inclusive.
    const std::string allowed = write("allowed.gltf", int(GltfModel::kMaxNodeDepth));
    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(GltfModel::fromFile(deep));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "the loop check is linear";
    EXPECT_TRUE(log.contains("the node tree is deeper than 1024"));

    const auto model = GltfModel::fromFile(allowed);
    ASSERT_TRUE(model);
    GameObject* root = model->instantiate();
    ASSERT_TRUE(root);
    const Transform* t = &root->transform();
    // Counting starts at 1 for the root and adds one per child until the leaf, so the total is the
    // number of nodes in the chain.
    size_t depth = 1;
    while (t->childCount() == 1) {
        t = t->getChild(0);
        ++depth;
    }
    EXPECT_EQ(depth, GltfModel::kMaxNodeDepth);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zup::test
