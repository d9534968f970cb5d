/*
 * Runs KainGerak and JubahAyun over small bone hierarchies built by hand and checks the chains,
 * neighbour links, tilt and sway that come out. Most tests take the same path: a root object,
 * bones from bone() or chain(), a skinned renderer from item(), then the cloth component added to
 * that renderer's object. Where a kind other than the default is wanted, jenis is set before
 * Siapkan() or the first Langkah(). Steps are mostly driven by hand, so the time, motion and
 * riding state of each one are known; camera() is used where being in view matters.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/JubahAyun.h"
#include "game/pose/KainGerak.h"
#include "platform/anim/SkinnedMeshBuilder.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/Camera.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/RenderSystem.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

class ClothTest : public PoseTest {
protected:
    // reset() is a static call, so it acts on state that outlives the test object. It runs before
    // the base teardown, so cameras and renderers of one test do not carry over into the next.
    void TearDown() override {
        RenderSystem::reset();
        PoseTest::TearDown();
    }

    /// A worn item under a character root: one skinned renderer over the given bones, with a small mesh
    /// on the first so it has bounds to be seen by.
    static GameObject* item(GameObject& root, const std::vector<Transform*>& bones) {
        GameObject* go = GameObject::create("Item", &root.transform());
        auto* smr = go->addComponent<SkinnedMeshRenderer>();
        SkinnedMeshBuilder b(go->transform());
        SkinnedPiece p;
        p.mesh = MeshPrimitives::cube();
        // front() needs at least one bone, so callers must not pass an empty list.
        p.bone = bones.front();
        p.placement = Matrix4x4::trs({}, Quaternion::identity(), {0.1f, 0.1f, 0.1f});
        b.add(p);
        auto built = b.build("Item");
        SkinnedMeshes::attach(*smr, built.mesh, built.bones);
        smr->fixedLocalBounds = {{}, {2, 2, 2}};
        // attach() was given only the bones the builder used. The list is filled again with the
        // caller's bones, in the caller's order, because the tests look chains up by that order
        // and most of these bones carry no part of the mesh.
        smr->boneTransforms.clear();
        for (Transform* t : bones) smr->boneTransforms.push_back(t);
        return go;
    }

    // The offset is in the parent's space and the new bone is left unrotated, so under unrotated
    // parents the offsets simply add up.
    static Transform* bone(Transform& parent, const std::string& name, const Vector3& local) {
        GameObject* go = GameObject::create(name, &parent);
        go->transform().setLocalPosition(local);
        return &go->transform();
    }

    /// A chain of n bones hanging from parent at start, each step below the previous.
    static std::vector<Transform*> chain(Transform& parent, const std::string& name, int n, const Vector3& start,
                                         const Vector3& step = {0, -0.1f, 0}) {
        // Only the first bone uses start; the others use step from the bone before. A chain
        // "Jubah" of 3 from height 1.4 gives Jubah0, Jubah1 and Jubah2 at 1.4, 1.3 and 1.2. The
        // first bone is made even when n is below 1.
        std::vector<Transform*> out{bone(parent, name + "0", start)};
        for (int i = 1; i < n; ++i) out.push_back(bone(*out.back(), name + std::to_string(i), step));
        return out;
    }

    // The position is set before lookAt, since the view direction depends on where the camera
    // stands. The transform is returned so that a test can move the camera later.
    static Transform* camera(const Vector3& at, const Vector3& look) {
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        cam->transform().setPosition(at);
        cam->transform().lookAt(look);
        return &cam->transform();
    }
};

// World direction from a segment's bone to its tip. ujungLokal is in the bone's own space, so
// transformPoint brings in the current rotation and the result follows the swing; straight down
// gives y = -1.
Vector3 tipDir(const KainGerak::Ruas& r) { return (r.t->transformPoint(r.ujungLokal) - r.t->position()).normalized(); }

}  // namespace

TEST_F(ClothTest, PresetsFollowTheTableOfKinds) {
    struct Row {
        JenisKain j;
        bool kaku;
        float kekakuan, redaman, gravitasi, sudutMaks, ombak, angkatMotor, tebal;
        bool pembatas;
    };
    // Values follow the field order of Row: the Rok row means kekakuan 0.25, redaman 0.2,
    // gravitasi 5, sudutMaks 45, ombak 1.5, angkatMotor 2 and tebal 0.03.
    for (const Row& r : {Row{JenisKain::Jubah, true, 0.12f, 0.15f, 4, 55, 1.5f, 6, 0.04f, true},
                         Row{JenisKain::Rok, false, 0.25f, 0.2f, 5, 45, 1.5f, 2, 0.03f, true},
                         Row{JenisKain::Syal, false, 0.08f, 0.1f, 3, 90, 4, 4, 0.015f, true},
                         Row{JenisKain::Ekor, false, 0.35f, 0.15f, 2, 60, 1.5f, 3, 0.02f, false},
                         Row{JenisKain::Rambut, false, 0.3f, 0.2f, 4, 50, 1.5f, 3, 0.02f, false},
                         Row{JenisKain::Lain, false, 0.12f, 0.12f, 4, 70, 3, 6, 0.02f, true}}) {
        SetelanKain s;
        s.kekakuan = 0.9f;  // a preset starts again from the base values
        s.Preset(r.j);
        EXPECT_EQ(s.jenis, r.j);
        EXPECT_EQ(s.kaku, r.kaku) << int(r.j);
        EXPECT_FLOAT_EQ(s.kekakuan, r.kekakuan) << int(r.j);
        EXPECT_FLOAT_EQ(s.redaman, r.redaman) << int(r.j);
        EXPECT_FLOAT_EQ(s.gravitasi, r.gravitasi) << int(r.j);
        EXPECT_FLOAT_EQ(s.sudutMaks, r.sudutMaks) << int(r.j);
        EXPECT_FLOAT_EQ(s.ombak, r.ombak) << int(r.j);
        EXPECT_FLOAT_EQ(s.angkatMotor, r.angkatMotor) << int(r.j);
        EXPECT_FLOAT_EQ(s.tebal, r.tebal) << int(r.j);
        EXPECT_EQ(s.pakaiPembatas, r.pembatas) << int(r.j);
        // These two are not in Row because every kind is expected to hold the same 35.
        EXPECT_FLOAT_EQ(s.sudutMotor, 35);
        EXPECT_FLOAT_EQ(s.jarakHemat, 35);
    }
}

TEST_F(ClothTest, ChainsSkipBodyBonesAndALoneBonePointsStraightDown) {
    GameObject* root = GameObject::create("Karakter");
    Transform* hips = bone(root->transform(), "mixamorig:Hips", {0, 1, 0});
    Transform* lone = bone(*hips, "Pita", {0, 0, -0.1f});
    lone->setLocalRotation(Quaternion::euler(30, 40, 0));  // the tip is straight down whatever the bone's axes
    // The step is about 0.112 m long (the root of 0.05² + 0.1²) and slants backwards. A last bone
    // that fell back to the lone bone's 0.15 m straight down would therefore fail both the length
    // and the direction check.
    std::vector<Transform*> tail = chain(*hips, "Ekor", 3, {0, 0, -0.12f}, {0, -0.05f, -0.1f});
    std::vector<Transform*> bones{hips, lone};
    bones.insert(bones.end(), tail.begin(), tail.end());
    auto* k = item(*root, bones)->addComponent<KainGerak>();
    k->jenis = JenisKain::Ekor;
    k->Siapkan();
    // The renderer lists hips as well, but a body bone starts no chain, which leaves Pita as chain
    // 0 and Ekor as chain 1.
    ASSERT_EQ(k->Rantai().size(), 2u);
    const KainGerak::Ruas& pita = k->Rantai()[0][0];
    EXPECT_NEAR(pita.panjang, 0.15f, 1e-4f);
    // Compared in world space: the bone is turned by 30 and 40 degrees, so the tip stored in its
    // own space has to cancel that turn to end up 0.15 m below it.
    EXPECT_LT((lone->transformPoint(pita.ujungLokal) - (lone->position() + Vector3{0, -0.15f, 0})).magnitude(), 1e-4f);
    // The last bone of a chain continues the one before with the same length.
    const auto& ekor = k->Rantai()[1];
    ASSERT_EQ(ekor.size(), 3u);
    EXPECT_NEAR(ekor[2].panjang, ekor[1].panjang, 1e-4f);
    EXPECT_GT(Vector3::dot(tipDir(ekor[2]), tipDir(ekor[1])), 0.9999f);
    EXPECT_TRUE(k->KapsulBadan().empty()) << "tails do not collide";
}

TEST_F(ClothTest, NeighbourLinksRingASkirtAndRunLeftToRightAcrossACape) {
    GameObject* root = GameObject::create("Karakter");
    Transform* hips = bone(root->transform(), "mixamorig:Hips", {0, 1, 0});
    std::vector<Transform*> skirt;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * 45 * Mathf::Deg2Rad;
        // Eight chains stand on a circle of radius 0.15 m, 45 degrees apart; i = 2 lands at x
        // 0.15, z 0. Only the first bone of each goes to the renderer, the second stays a plain
        // child.
        skirt.push_back(chain(*hips, "Rok" + std::to_string(i) + "_", 2, {0.15f * std::sin(a), 0, 0.15f * std::cos(a)})[0]);
    }
    auto* rok = item(*root, skirt)->addComponent<KainGerak>();
    rok->jenis = JenisKain::Rok;
    rok->Siapkan();
    ASSERT_EQ(rok->Rantai().size(), 8u);
    EXPECT_EQ(rok->JumlahTautan(), 8u);
    // Every chain is linked to exactly two others: a closed ring.
    std::vector<int> degree(8, 0);
    // Each link counts once for both of its ends, so 8 links hand out 16 ends, two for each chain.
    for (size_t k = 0; k < rok->JumlahTautan(); ++k) ++degree[size_t(rok->Tautan(k).first)], ++degree[size_t(rok->Tautan(k).second)];
    for (int d : degree) EXPECT_EQ(d, 2);

    // A cape's chains made centre, right, left: links go left-centre, centre-right.
    GameObject* other = GameObject::create("Karakter2");
    Transform* back = bone(other->transform(), "mixamorig:Spine2", {0, 1.4f, 0});
    std::vector<Transform*> cape{chain(*back, "C", 2, {0, 0, -0.1f})[0], chain(*back, "R", 2, {0.1f, 0, -0.1f})[0],
                                 chain(*back, "L", 2, {-0.1f, 0, -0.1f})[0]};
    auto* jubah = item(*other, cape)->addComponent<KainGerak>();
    jubah->Siapkan();
    ASSERT_EQ(jubah->JumlahTautan(), 2u);
    // Pairs hold chain indexes in the order the chains were made: C is 0, R is 1, L is 2. From
    // left to right by x that reads 2, 0, 1, which gives the links (2, 0) and (0, 1). No link
    // closes the loop from R back to L.
    EXPECT_EQ(jubah->Tautan(0), (std::pair{2, 0}));
    EXPECT_EQ(jubah->Tautan(1), (std::pair{0, 1}));

    GameObject* third = GameObject::create("Karakter3");
    auto* syal = item(*third, {chain(third->transform(), "S", 2, {})[0], chain(third->transform(), "T", 2, {0.1f, 0, 0})[0]})
                     ->addComponent<KainGerak>();
    syal->jenis = JenisKain::Syal;
    syal->Siapkan();
    // The two chains are 0.1 m apart, as near as the linked cape chains above, so it is the kind
    // and not the distance that leaves a scarf without links.
    EXPECT_EQ(syal->JumlahTautan(), 0u);
}

TEST_F(ClothTest, ARigidCapeTiltsBackOnTheBikeAt120DegreesASecondAndHangsOffIt) {
    GameObject* root = GameObject::create("Karakter");
    auto* k = item(*root, chain(root->transform(), "Jubah", 3, {0, 1.4f, -0.1f}))->addComponent<KainGerak>();
    // This test makes no camera. With pratinjau set the cloth still moves, as the out-of-view test
    // below also relies on.
    k->pratinjau = true;
    const float h = 1.0f / 30;
    k->Langkah(h, Vector3::zero(), true);
    EXPECT_FLOAT_EQ(k->Angkat(), 35) << "a fresh cape takes the riding tilt at once";
    // The first segment tilts back (against the forward +z) by the tilt; the rest keep their shape.
    const Vector3 d = tipDir(k->Rantai()[0][0]);
    // -d.y is the cosine of the angle from straight down. The clamp keeps rounding from pushing it
    // past 1, where acos would give NaN. The angle has no sign, so the z check that follows tells
    // back from front.
    EXPECT_NEAR(std::acos(Mathf::clamp(-d.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, 35, 0.5f);
    EXPECT_LT(d.z, 0);
    for (int i = 1; i <= 4; ++i) {
        k->Langkah(0.1f, Vector3::zero(), false);  // long frames count as 1/30 s
        // 120 degrees a second over 1/30 s is 4 degrees a call: 31, 27, 23, 19. If the full 0.1 s
        // counted, each call would take off 12.
        EXPECT_NEAR(k->Angkat(), 35 - 4.0f * float(i), 1e-3f);
    }
    // From 19 degrees, five steps of 4 reach zero. The other five show that the tilt stops there
    // and does not go negative.
    for (int i = 0; i < 10; ++i) k->Langkah(h, Vector3::zero(), false);
    EXPECT_FLOAT_EQ(k->Angkat(), 0);
    EXPECT_NEAR(tipDir(k->Rantai()[0][0]).y, -1, 1e-4f);
}

TEST_F(ClothTest, ATeleportSnapsToRestWhileAFastMoveFlings) {
    Transform* cam = camera({0, 1.2f, -4}, {0, 1.2f, 0});
    for (bool teleport : {true, false}) {
        // The pass before moved the camera along with its root, so it is put back for the new one.
        cam->setPosition({0, 1.2f, -4});
        GameObject* root = GameObject::create("Karakter");
        std::vector<Transform*> bones = chain(root->transform(), "Syal", 3, {0, 1.5f, -0.1f});
        auto* k = item(*root, bones)->addComponent<KainGerak>();
        k->jenis = JenisKain::Syal;
        k->pratinjau = true;
        for (int i = 0; i < 5; ++i) k->Langkah(1.0f / 30);
        ASSERT_FALSE(k->Tidur());
        // diam is the rest rotation of the bone in its parent's space, so the angle to it tells
        // how far the cloth has swung, wherever the root stands.
        const Quaternion rest = k->Rantai()[0][0].diam;
        // 100 m in a step is a respawn; 1 m in a step (30 m/s) is real motion.
        root->transform().setPosition(teleport ? Vector3{0, 0, 100} : Vector3{0, 0, 1});
        cam->setPosition(root->transform().position() + Vector3{0, 1.2f, -4});  // the camera follows
        k->Langkah(1.0f / 30);
        ASSERT_FALSE(k->Tidur());
        const float turned = Quaternion::angle(bones[0]->localRotation(), rest);
        // Restarting at rest leaves only one step's worth of gravity, wind and wave.
        if (teleport)
            EXPECT_LT(turned, 1.0f);
        else
            EXPECT_GT(turned, 5.0f);
        // Removed at once, so the second pass does not run beside the first pass's scarf.
        destroyImmediate(root);
    }
}

TEST_F(ClothTest, ClothOutOfViewSleepsAtRestButAForcedStepStillMovesIt) {
    camera({0, 1.2f, -4}, {0, 1.2f, -10});  // looking away
    GameObject* root = GameObject::create("Karakter");
    std::vector<Transform*> bones = chain(root->transform(), "Syal", 3, {0, 1.5f, -0.1f});
    auto* k = item(*root, bones)->addComponent<KainGerak>();
    k->jenis = JenisKain::Syal;
    // Real frames run here without pratinjau, so the component itself has to find that the scarf,
    // behind the camera, is out of view.
    seconds(0.5f);
    EXPECT_TRUE(k->Tidur());
    EXPECT_LT(Quaternion::angle(bones[0]->localRotation(), k->Rantai()[0][0].diam), 0.01f);
    k->pratinjau = true;
    // The vector is the wearer's motion, not the wind: moving towards +z makes the scarf trail
    // towards -z.
    for (int i = 0; i < 10; ++i) k->Langkah(1.0f / 30, Vector3{0, 0, 20}, true);
    EXPECT_FALSE(k->Tidur());
    // Riding into 20 m/s of air: the scarf trails back (a forced step's flutter takes its phase
    // from the clock of day, so only the direction is fixed, not how far).
    EXPECT_LT(tipDir(k->Rantai()[0][0]).z, -0.1f);
}

TEST_F(ClothTest, CapeColumnsComeFromTheirNamesOnly) {
    GameObject* root = GameObject::create("Karakter");
    Transform* anchor = bone(root->transform(), "Jangkar", {0, 1.4f, 0});
    std::vector<Transform*> bones;
    // All seven bones share one parent and one position, so only the name can sort them. JubahX0,
    // Jubah10, JubahL10 and Jubahx look close to column names but must start no column.
    for (const char* n : {"Jubah0", "JubahL0", "JubahR0", "JubahX0", "Jubah10", "JubahL10", "Jubahx"}) bones.push_back(bone(*anchor, n, {0, 0, -0.1f}));
    bones.push_back(bone(*bones[0], "Jubah1", {0, -0.15f, 0}));
    bones.push_back(bone(*bones.back(), "Jubah2", {0, -0.15f, 0}));
    bones.push_back(bone(*bones[1], "JubahL1", {0, -0.15f, 0}));
    bones.push_back(bone(*bones[2], "JubahR1", {0, -0.15f, 0}));
    auto* j = item(*root, bones)->addComponent<JubahAyun>();
    j->Siapkan();
    ASSERT_EQ(j->Kolom().size(), 3u);
    // kolom is the side: 0 for the plain name, -1 for L, 1 for R. The three columns hold 3 + 2 + 2
    // = 7 of the 11 bones.
    EXPECT_EQ(j->Kolom()[0].kolom, 0);
    EXPECT_EQ(j->Kolom()[0].t.size(), 3u);
    EXPECT_EQ(j->Kolom()[1].kolom, -1);
    EXPECT_EQ(j->Kolom()[1].t.size(), 2u);
    EXPECT_EQ(j->Kolom()[2].kolom, 1);
    EXPECT_EQ(j->Kolom()[2].t.size(), 2u);
}

TEST_F(ClothTest, CapeTargetsGrowWithSpeedWithinTheirLimits) {
    // Made without a game object, since these calculations need only their arguments and the
    // component's default settings.
    JubahAyun j;
    EXPECT_FLOAT_EQ(j.Sasaran(true, 0, 5, 20), 40);
    EXPECT_FLOAT_EQ(j.Sasaran(true, 2, 5, 20), 12.5f);
    EXPECT_FLOAT_EQ(j.Sasaran(true, 4, 5, 20), 22.5f);
    // With the extra capped at 15, the first bone's base is 42.5 - 15 = 27.5, so speed 20 in the
    // first check adds 12.5.
    EXPECT_FLOAT_EQ(j.Sasaran(true, 0, 5, 100), 42.5f) << "the extra angle stops at 15";
    EXPECT_FLOAT_EQ(j.Amplitudo(true, 20), 12);
    EXPECT_FLOAT_EQ(j.Amplitudo(false, 0), 1);
    EXPECT_FLOAT_EQ(j.Sasaran(false, 0, 3, 0), 0);
    EXPECT_FLOAT_EQ(j.Sasaran(false, 0, 3, 10), 35) << "walking lift is capped";
}

TEST_F(ClothTest, AStandingCapeOnlyBreathesAndAPausedFrameChangesNothing) {
    GameObject* root = GameObject::create("Karakter");
    Transform* anchor = bone(root->transform(), "Jangkar", {0, 1.4f, 0});
    std::vector<Transform*> cape = chain(*anchor, "Jubah", 3, {0, 0, -0.12f}, {0, -0.15f, 0});
    auto* j = item(*root, cape)->addComponent<JubahAyun>();
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        j->Ayun(kDt);
        // The bones are made unrotated, so the angle to identity is the whole sway. The largest of
        // 60 steps is kept because a single sample could fall where the wave passes zero.
        most = std::max(most, Quaternion::angle(cape[0]->localRotation(), Quaternion::identity()));
    }
    EXPECT_LE(most, 0.5f + 1e-3f) << "the first bone's breath is half a degree";
    // Standing still, the wave's phase grows by 2 a second.
    EXPECT_NEAR(j->FaseOmbak(), 60 * kDt * 2, 1e-3f);
    const Quaternion before = cape[1]->localRotation();
    // A step of no time stands for a paused frame; the second bone must keep the rotation it had.
    j->Ayun(0);
    EXPECT_EQ(cape[1]->localRotation(), before);
}
