/*
 * Checks humanoid animation from bone lookup up to rendered pixels, mostly on the figure that
 * TestFigure::spawn puts in the scene. Tests drive it through an Animator, a blend-shape weight or
 * a bone's Transform, then read back world positions, baked vertices or refitted bounds.
 * Animator::evaluate gives a pose at once, while FrameLoop::runFrames is used where a controller
 * needs time to change state. Poses and weights persist on the spawned objects, so a baseline has
 * to be taken before the first change.
 */
#include "AnimFixture.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/HumanBone.h"
#include "platform/anim/HumanoidClips.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/anim/TestFigure.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

using namespace zup;
using namespace zup::test;

TEST_F(AnimTest, HumanoidBonesAreFoundByRole) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    const Skeleton& s = figure->getComponent<Animator>()->skeleton();
    EXPECT_TRUE(s.isHuman());
    struct Case { HumanBone role; const char* bone; };
    const Case cases[] = {
        {HumanBone::Hips, "mixamorig:Hips"}, {HumanBone::Chest, "mixamorig:Spine1"},
        {HumanBone::UpperChest, "mixamorig:Spine2"}, {HumanBone::Head, "mixamorig:Head"},
        {HumanBone::LeftUpperArm, "mixamorig:LeftArm"}, {HumanBone::RightLowerArm, "mixamorig:RightForeArm"},
        {HumanBone::LeftUpperLeg, "mixamorig:LeftUpLeg"}, {HumanBone::RightToes, "mixamorig:RightToeBase"},
        {HumanBone::LeftIndexDistal, "mixamorig:LeftHandIndex3"}, {HumanBone::RightThumbProximal, "mixamorig:RightHandThumb1"},
        {HumanBone::LeftEye, "mixamorig:LeftEye"},
    };
    for (const Case& k : cases) {
        // The null check has to be an ASSERT, because the next line dereferences the bone. The
        // streamed bone name tells which table row failed.
        Transform* t = s.boneFor(k.role);
        ASSERT_NE(t, nullptr) << k.bone;
        EXPECT_EQ(t->gameObject().name(), k.bone);
    }
    // findBone takes a name with or without the "mixamorig:" prefix, and either form must lead to
    // the same Transform as the role.
    EXPECT_EQ(s.findBone("LeftForeArm"), s.boneFor(HumanBone::LeftLowerArm));
    EXPECT_EQ(s.findBone("mixamorig:Neck"), s.boneFor(HumanBone::Neck));
    EXPECT_EQ(s.findBone("Tail"), nullptr);

    // Role names work as bone names too; a rig missing a limb is not humanoid.
    GameObject* other = GameObject::create("other");
    GameObject* hips = GameObject::create("Hips", &other->transform());
    GameObject::create("Spine", &hips->transform());
    Skeleton partial = Skeleton::fromHierarchy(other->transform());
    EXPECT_EQ(partial.boneFor(HumanBone::Hips), &hips->transform());
    // One role resolving does not make a rig human: this one has only Hips and Spine.
    EXPECT_FALSE(partial.isHuman());
    // The prefix before the colon can be other than "mixamorig".
    EXPECT_EQ(HumanBones::fromBoneName("rig2:LeftUpperArm"), HumanBone::LeftUpperArm);
    // A role needs more than a matching start: HeadTop_End begins with "Head" but must not be
    // taken for the Head role.
    EXPECT_EQ(HumanBones::fromBoneName("mixamorig:HeadTop_End"), std::nullopt);
}

TEST_F(AnimTest, BlendShapeWeightsMoveOnlyTheirVertices) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    auto* skin = figure->getComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // One sync is enough for the bakes in this test up to the clip part, since only blend-shape
    // weights change between them and no bone moves.
    skin->syncFromScene();
    Mesh rest;
    // This is the baseline. Later bakes are compared with it index by index, so baking must keep
    // the vertex order.
    ASSERT_TRUE(skin->bakeMesh(rest));
    const auto& w = skin->mesh->boneWeights();
    // Vertex weights refer to bones by their index in boneTransforms, so the arm's name is turned
    // into an index once. A missing bone gives -1, which the assertion below stops before it could
    // be compared with any weight.
    const int leftArm = [&] {
        for (size_t i = 0; i < skin->boneTransforms.size(); ++i)
            if (skin->boneTransforms[i]->gameObject().name() == "mixamorig:LeftArm") return static_cast<int>(i);
        return -1;
    }();
    ASSERT_GE(leftArm, 0);

    struct Case { const char* shape; bool movesArm; bool movesFeet; };
    const Case cases[] = {{"Lengan_Besar", true, false}, {"Gemuk", true, false}};
    for (const Case& k : cases) {
        ASSERT_TRUE(SkinnedMeshes::setBlendShapeWeight(*skin, k.shape, 100));
        Mesh posed;
        skin->bakeMesh(posed);
        float armMove = 0, footMove = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            const float d = Vector3::distance(posed.vertices()[i], rest.vertices()[i]);
            // A vertex is counted under the bone in its first weight slot only, even if other
            // bones also pull on it.
            const std::string& bone = skin->boneTransforms[static_cast<size_t>(w[i].boneIndex[0])]->gameObject().name();
            // The largest distance is kept, so one moving vertex is enough to count as movement.
            if (w[i].boneIndex[0] == leftArm) armMove = std::max(armMove, d);
            if (bone == "mixamorig:LeftFoot") footMove = std::max(footMove, d);
        }
        // The two thresholds differ on purpose of the check: the arm has to move by more than 0.01
        // to count as changed, while a foot counts as moved from 0.00001, which leaves room for
        // little more than rounding.
        EXPECT_EQ(armMove > 0.01f, k.movesArm) << k.shape;
        EXPECT_EQ(footMove > 1e-5f, k.movesFeet) << k.shape;
        EXPECT_FLOAT_EQ(SkinnedMeshes::blendShapeWeight(*skin, k.shape), 100);
        // Back to zero, so that the next case measures its own shape and not the sum of both, and
        // the clip below starts from an unswollen body.
        SkinnedMeshes::setBlendShapeWeight(*skin, k.shape, 0);
    }
    EXPECT_FALSE(SkinnedMeshes::setBlendShapeWeight(*skin, "Kurus", 50));

    // A clip curve drives a blend-shape weight by name.
    auto clip = std::make_shared<AnimationClip>("swell");
    clip->setBlendShapeKey("Body", "Gemuk", 0, 0);
    clip->setBlendShapeKey("Body", "Gemuk", 1, 80);
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Swell", clip);
    auto* animator = figure->getComponent<Animator>();
    animator->setRuntimeController(c);
    // One second takes the clip to its last key, so the weight on the renderer should read 80.
    animator->evaluate(1);
    EXPECT_NEAR(SkinnedMeshes::blendShapeWeight(*skin, "Gemuk"), 80, 1e-3f);
}

TEST_F(AnimTest, SkinningFollowsBonesAndBoundsRefit) {
    GameObject* root = GameObject::create("root");
    GameObject* bone = GameObject::create("bone", &root->transform());
    GameObject* body = GameObject::create("body", &root->transform());
    // The bone is placed before the builder uses it, so the piece is bound with the bone at height
    // 1.
    bone->transform().setPosition({0, 1, 0});
    SkinnedMeshBuilder builder(body->transform());
    SkinnedPiece piece;
    piece.mesh = MeshPrimitives::cube();
    piece.bone = &bone->transform();
    // The placement is relative to the bone, not to the body: 0.5 along x from a bone at (0, 1, 0)
    // puts the cube's centre at (0.5, 1, 0).
    piece.placement = Matrix4x4::translate({0.5f, 0, 0});
    builder.add(piece);
    auto built = builder.build("piece");
    ASSERT_NE(built.mesh, nullptr);
    auto* skin = body->addComponent<SkinnedMeshRenderer>();
    SkinnedMeshes::attach(*skin, built.mesh, built.bones);
    ASSERT_TRUE(SkinnedMeshes::refreshBounds(*skin, 0));
    expectNear(skin->fixedLocalBounds.center, {0.5f, 1, 0});

    // Turning the bone a quarter about +y carries the piece from +x to -z.
    bone->transform().setRotation(Quaternion::euler(0, 90, 0));
    // The bounds are a stored result, so they are refitted again after the bone turns. The offset
    // (0.5, 0, 0) becomes (0, 0, -0.5), and adding the bone's (0, 1, 0) gives the expected centre.
    ASSERT_TRUE(SkinnedMeshes::refreshBounds(*skin, 0));
    expectNear(skin->fixedLocalBounds.center, {0, 1, -0.5f}, 1e-4f);
    // A quarter turn maps the cube's axes onto each other, so the extents stay 0.5. A turn of 45
    // degrees would have widened x and z to about 0.71.
    expectNear(skin->fixedLocalBounds.extents, {0.5f, 0.5f, 0.5f}, 1e-4f);
}

TEST_F(AnimTest, ClipJsonReadsKeysAndEventsAndRefusesBadData) {
    auto clip = AnimationClip::fromJson(R"({"loop":true,"space":"restRelative","curves":[
        {"path":"Hips","property":"position","keys":[{"t":0,"v":[0,0,0]},{"t":2,"v":[0,1,0]}]},
        {"path":"Head","property":"rotation","keys":[{"t":0,"euler":[0,0,0]},{"t":1,"euler":[0,90,0]}]},
        {"path":"Body","property":"blendShape","shape":"Gemuk","keys":[{"t":0,"v":10}]}],
        "events":[{"time":0.5,"function":"Langkah","string":"kiri"}]})",
                                        "test");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isLooping());
    // The latest key over all curves sets the length: position ends at 2, rotation at 1 and the
    // blend shape at 0.
    EXPECT_FLOAT_EQ(clip->length(), 2);
    EXPECT_EQ(clip->space(), ClipSpace::RestRelative);
    ASSERT_EQ(clip->events().size(), 1u);
    EXPECT_EQ(clip->events()[0].stringParameter, "kiri");
    const ClipCurve* head = clip->findCurve("Head", ClipProperty::Rotation);
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->sampleRotation(1) == Quaternion::euler(0, 90, 0));

    // In order: a property called colour, a position with two numbers, a blend shape without a
    // shape name, a negative key time, an event without a function, an unsupported space, and JSON
    // that breaks off.
    const char* bad[] = {
        R"({"curves":[{"path":"A","property":"colour","keys":[]}]})",
        R"({"curves":[{"path":"A","property":"position","keys":[{"t":0,"v":[1,2]}]}]})",
        R"({"curves":[{"path":"A","property":"blendShape","keys":[{"t":0,"v":1}]}]})",
        R"({"curves":[{"path":"A","property":"rotation","keys":[{"t":-1,"euler":[0,0,0]}]}]})",
        R"({"events":[{"time":1}]})",
        R"({"space":"world"})",
        "{",
    };
    for (const char* text : bad) {
        // A new capture for each text keeps a message logged for an earlier entry from satisfying
        // this one's check.
        LogCapture capture;
        EXPECT_EQ(AnimationClip::fromJson(text, "bad"), nullptr) << text;
        EXPECT_TRUE(capture.contains("[Anim] clip bad")) << text;
    }
}

TEST_F(AnimTest, RotationKeysBlendTheShortWay) {
    // q and -q are one rotation; keys are kept on one hemisphere so the
    // midpoint is the halfway turn, not a collapse through zero.
    AnimationClip clip;
    clip.setRotationKey("A", 0, Quaternion::euler(0, 170, 0));
    // -170 degrees is the same heading as 190, so the keys lie 20 degrees apart across 180. The
    // short way has its midpoint at 180, while the long way would pass through 0.
    const Quaternion far = Quaternion::euler(0, -170, 0);
    clip.setRotationKey("A", 1, Quaternion{-far.x, -far.y, -far.z, -far.w});
    const Quaternion mid = clip.findCurve("A", ClipProperty::Rotation)->sampleRotation(0.5f);
    EXPECT_NEAR(Quaternion::angle(mid, Quaternion::euler(0, 180, 0)), 0, 0.5f);
}

TEST_F(AnimTest, BuiltInHumanoidClipsPoseTheFigure) {
    GameObject* figure = TestFigure::spawn();
    ASSERT_NE(figure, nullptr);
    auto* animator = figure->getComponent<Animator>();
    Transform* hips = animator->boneTransform(HumanBone::Hips);
    Transform* leftFoot = animator->boneTransform(HumanBone::LeftFoot);
    Transform* rightHand = animator->boneTransform(HumanBone::RightHand);
    // Read before a controller is set, so it holds the standing height that the sitting pose is
    // compared with.
    const float standingHips = hips->position().y;
    // A clip from our JSON under content/.
    auto nod = AnimationResources::findClip("Anim/Clips/Angguk");
    ASSERT_NE(nod, nullptr);
    EXPECT_FLOAT_EQ(nod->length(), 1.2f);
    EXPECT_EQ(nod->events().size(), 1u);
    EXPECT_EQ(AnimationResources::findClip("Anim/Clips/Tidak_Ada"), nullptr);
    for (const std::string& path : HumanoidClips::paths()) {
        auto clip = AnimationResources::findClip(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->length(), 0) << path;
        EXPECT_TRUE(clip->isLooping()) << path;
    }
    auto c = std::make_shared<AnimatorController>();
    c->addState(0, "Sit", AnimationResources::findClip("Anim/Humanoid/SitBike"));
    c->addState(0, "Walk", AnimationResources::findClip("Anim/Humanoid/Walk"));
    c->addState(0, "Wave", AnimationResources::findClip("Anim/Humanoid/Wave"));
    animator->setRuntimeController(c);
    // Nothing has been played yet, so the pose comes from Sit, the first state added. A zero step
    // poses the bones without advancing time.
    animator->evaluate(0);
    EXPECT_LT(hips->position().y, standingHips - 0.05f);  // sitting lower
    EXPECT_GT(leftFoot->position().z, 0.2f);              // feet forward on the pegs
    // The last argument picks the point in the clip to start from. 0.25 and 0.75 catch the left
    // foot at opposite moments of the stride, and each play needs an evaluate(0) before the bones
    // show it.
    animator->play("Walk", 0, 0.25f);
    animator->evaluate(0);
    const float footZ = leftFoot->position().z;
    animator->play("Walk", 0, 0.75f);
    animator->evaluate(0);
    EXPECT_GT(std::abs(leftFoot->position().z - footZ), 0.2f);  // a stride apart
    animator->play("Wave", 0, 0);
    animator->evaluate(0);
    EXPECT_GT(rightHand->position().y, animator->boneTransform(HumanBone::Head)->position().y);
}

TEST_F(AnimTest, PosedSceneShowsTheFigure) {
    static std::unique_ptr<RenderDevice> device = RenderDevice::createHeadless(640, 480);
    // A machine without a headless device skips the test instead of failing it.
    if (!device) GTEST_SKIP() << "no EGL device on this machine";
    GameObject* figure = TestFigure::stagePosedScene();
    ASSERT_NE(figure, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    RenderSystem::install(device.get(), RenderCadence::OnRequest);
    const std::string path = std::string(::testing::TempDir()) + "zup_posed_figure.png";
    ASSERT_TRUE(RenderSystem::screenshot(path));
    auto pixels = device->readPixels32(nullptr);
    // The pixels have already been read, so the render system can let go of the device before the
    // pixel checks below, which may end the test early.
    RenderSystem::install(nullptr);
    ASSERT_TRUE(pixels.has_value());
    // The sky colour fills the edges; the figure covers a good part of the middle.
    int figurePixels = 0;
    // The three channel differences from the sky colour are added up, and a sum of 30 still counts
    // as sky: (150, 189, 227) is background, (151, 189, 227) is figure.
    for (const Color32& p : *pixels)
        if (std::abs(p.r - 140) + std::abs(p.g - 179) + std::abs(p.b - 217) > 30) ++figurePixels;
    // Of 307200 pixels, more than 15360 and fewer than 153600 must differ from the sky. An empty
    // picture fails the first bound, and one without its sky fails the second.
    EXPECT_GT(figurePixels, 640 * 480 / 20);
    EXPECT_LT(figurePixels, 640 * 480 / 2);
}

TEST_F(AnimTest, FigureCopiesAnimateTheirOwnBones) {
    GameObject* walker = TestFigure::spawn({-1, 0, 0});
    GameObject* sitter = TestFigure::spawn({1, 0, 0});
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(sitter, nullptr);
    EXPECT_EQ(AnimationSystem::animatorCount(), 2);  // the template itself never animates
    walker->getComponent<Animator>()->setFloat("Speed", 1.2f);
    sitter->getComponent<Animator>()->setBool("Duduk", true);
    // Thirty frames of 1/30 second make one second, time for both controllers to leave their
    // starting state.
    FrameLoop::runFrames(30, 1.0f / 30);
    auto* a = walker->getComponent<Animator>();
    auto* b = sitter->getComponent<Animator>();
    EXPECT_TRUE(a->currentStateInfo(0).isName("Walk"));
    EXPECT_TRUE(b->currentStateInfo(0).isName("Duduk"));
    EXPECT_LT(b->boneTransform(HumanBone::Hips)->position().y, a->boneTransform(HumanBone::Hips)->position().y - 0.05f);
    // Each body is skinned to its own skeleton.
    for (GameObject* f : {walker, sitter}) {
        auto* skin = f->getComponentInChildren<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        // A copy whose skin still pointed at another figure's bones could pass the state checks
        // above, so each bone's ancestry is checked against its own figure.
        for (const Ref<Transform>& bone : skin->boneTransforms) {
            ASSERT_TRUE(bone);
            EXPECT_TRUE(bone->isChildOf(f->transform()));
        }
    }
}

TEST_F(AnimTest, ExtraMeshesAreBuiltFromPiecesAfterTheBody) {
    // The text stops right after "meshes":, so whatever is appended must supply the array and the
    // brace that closes the whole object.
    const std::string base = R"({"bones": [{"name": "A", "parent": "", "position": [0, 1, 0]},
                                           {"name": "B", "parent": "A", "position": [0, 0.2, 0]}],
                                 "parts": [{"bone": "A", "shape": "cube", "center": [0, 0, 0], "size": [0.1, 0.1, 0.1]}],
                                 "meshes": )";
    GameObject* ok = GameObject::create("Fig");
    ASSERT_TRUE(TestFigure::build(*ok, base + R"([{"name": "Tangan", "parts": [
        {"bone": "A", "shape": "sphere", "center": [0, 0, 0], "size": [0.05, 0.05, 0.05]},
        {"bone": "B", "shape": "capsule", "center": [0, 0.05, 0], "size": [0.02, 0.05, 0.02]}]}]})"));
    auto skins = ok->getComponentsInChildren<SkinnedMeshRenderer>();
    ASSERT_EQ(skins.size(), 2u);
    // Other tests take the first skinned renderer they find for the body, so extra meshes must not
    // come before it.
    EXPECT_EQ(skins[0]->gameObject().name(), "Body") << "the body stays first";
    EXPECT_EQ(skins[1]->gameObject().name(), "Tangan");
    // The sphere hangs on A and the capsule on B, which gives two bones. Bones and bind poses must
    // match in number, because a vertex's bone index selects from both lists.
    EXPECT_EQ(skins[1]->boneTransforms.size(), 2u);
    EXPECT_EQ(skins[1]->mesh->bindposes().size(), 2u);
    // These are refused for a bone that is not in the list, a mesh without a name, and a named
    // mesh without parts.
    for (const char* bad : {R"([{"name": "Tangan", "parts": [{"bone": "Z", "shape": "cube", "center": [0,0,0], "size": [1,1,1]}]}]})",
                            R"([{"parts": []}]})", R"([{"name": "Kosong", "parts": []}]})"}) {
        // Each case builds on a new object, so nothing left by a refused build can affect the
        // next.
        GameObject* f = GameObject::create("Fig");
        EXPECT_FALSE(TestFigure::build(*f, base + bad)) << bad;
    }
}
