/*
 * Covers the pose library from its text form to its effect on the hands. The first tests parse a
 * small library, look poses up by code and repair a single pose; the later ones build a bike and
 * ask its TitikGenggam for hand corrections. The library must be installed before the bike is
 * built, and after a change to body shape or skeleton scale a refresh is requested before the next
 * correction is read.
 */
#include "PoseFixture.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/TitikGenggam.h"
#include "platform/render/scene/MeshRenderer.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

TEST_F(PoseTest, CodesBelow100NameOlderPresetsAndTheRestLibraryPoses) {
    // The list holds a null entry, two poses with code 150 and two with older index 3, while D
    // leaves its index out.
    auto lib = PustakaPose::DariTeks(R"({"aktif": true, "daftar": [
        {"nama": "A", "kodeSync": 150, "indeksLama": -1},
        null,
        {"nama": "B", "kodeSync": 101, "indeksLama": 3},
        {"nama": "C", "kodeSync": 150, "indeksLama": 3},
        {"nama": "D", "kodeSync": 102}],
        "profilManual": [{"motor": "BEAT", "buntut": [0, 0.8, -0.6], "panjangJok": 0.4}]})");
    ASSERT_TRUE(lib);
    struct Case {
        int kode;
        const char* nama;
    };
    // The first match wins: 3 finds B ahead of C, 150 finds A ahead of C, and -1 finds A, the
    // first pose without an older preset. Unknown codes of either sort give null.
    for (const Case& c : {Case{3, "B"}, Case{150, "A"}, Case{-1, "A"}, Case{101, "B"}, Case{7, nullptr}, Case{999, nullptr}}) {
        const PoseMotor* p = lib->CariKode(c.kode);
        if (!c.nama) EXPECT_EQ(p, nullptr) << c.kode;
        else {
            ASSERT_NE(p, nullptr) << c.kode;
            EXPECT_EQ(p->nama, c.nama) << c.kode;
        }
    }
    // B is third in the text, so the null entry before it keeps its place in the count.
    EXPECT_EQ(lib->IndeksDari(lib->CariKode(101)), 2);
    EXPECT_EQ(lib->IndeksDari(nullptr), -1);
    ASSERT_NE(lib->CariProfil("BEAT"), nullptr);
    EXPECT_FLOAT_EQ(lib->CariProfil("BEAT")->panjangJok, 0.4f);
    // Motor names must match exactly, in letter case and in trailing blanks.
    EXPECT_EQ(lib->CariProfil("beat"), nullptr);
    EXPECT_EQ(lib->CariProfil("BEAT "), nullptr);
    // Valid JSON, but a list at the top level is no library.
    EXPECT_EQ(PustakaPose::DariTeks("[1, 2]"), nullptr);
}

TEST_F(PoseTest, ANewPoseAndTheAuthoringChecks) {
    PoseMotor p;
    EXPECT_EQ(p.kodeSync, 100);
    EXPECT_EQ(p.indeksLama, -1);
    EXPECT_EQ(p.kecepatanBlend, 5);
    EXPECT_TRUE(p.ikutUkuranMotor);
    ASSERT_EQ(p.bagian.size(), 11u);
    for (const SetelBagian& b : p.bagian) {
        EXPECT_FALSE(b.aktif);
        EXPECT_EQ(b.berlaku, KeadaanPose::Semua);
    }
    // A list cut to three parts must be filled up to eleven again without losing what part 1
    // holds. Code 42 lies in the range of the older presets, so Periksa raises it to 100.
    p.bagian.resize(3);
    p.bagian[1].aktif = true;
    p.bagian[1].geser = {0, 0.1f, 0};
    p.kodeSync = 42;
    p.Periksa();
    ASSERT_EQ(p.bagian.size(), 11u);
    EXPECT_TRUE(p.bagian[1].aktif);
    EXPECT_FLOAT_EQ(p.bagian[1].geser.y, 0.1f);
    EXPECT_EQ(p.bagian[10].berlaku, KeadaanPose::Semua);
    EXPECT_EQ(p.id.size(), 12u);
    EXPECT_EQ(p.kodeSync, 100);
    EXPECT_EQ(p.Ambil(11), nullptr);
    EXPECT_NE(p.Ambil(10), nullptr);
}

TEST_F(PoseTest, TheShippedLibraryLoadsAndAMissingOneIsLookedUpAgain) {
    Resources::setContentRoot("/nonexistent");
    // The failure must not be remembered, or the second lookup would also give null once the
    // content is back.
    EXPECT_EQ(PustakaPose::Muat(), nullptr);
    Resources::setContentRoot(ZUP_CONTENT_DIR);
    auto lib = PustakaPose::Muat();
    ASSERT_TRUE(lib);
    EXPECT_TRUE(lib->koreksiGenggam);
}

namespace {

TitikGenggam* gripOf(GameObject& bike) {
    auto* bac = RiderRig::Dari(bike);
    return bac ? bac->getComponent<TitikGenggam>() : nullptr;
}

}  // namespace

TEST_F(PoseTest, GripPointsLieInThePalmAndFollowSkeletonScaleAndBodyShape) {
    auto lib = std::make_shared<PustakaPose>();
    // The thickness applies at shape weight 100, so weight 50 gives 0.02 * 0.5 = 0.01 m.
    lib->tebalPerGemuk = 0.02f;
    lib->arahTebalKiri = {-2, 0, 0};  // not unit: only its direction counts
    lib->arahTebalKanan = {};         // no direction: no push
    PustakaPose::Pasang(lib);
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    // The look's region meshes carry no shape keys: show the figure's own body, which has them.
    for (auto* r : bike->getComponentsInChildren<SkinnedMeshRenderer>(true))
        if (r->gameObject().name() == "FigurAsli") r->gameObject().setActive(true);
    frames(2);
    TitikGenggam* g = gripOf(*bike);
    ASSERT_NE(g, nullptr);
    // The reference rider: no correction; the grip point 60 % toward the finger roots.
    EXPECT_LT(g->Koreksi(true, Quaternion::identity()).magnitude(), 1e-6f);
    // 0.08625 * 0.6 puts the point about 0.052 m from the hand's origin.
    EXPECT_NEAR(g->GripLokalKiri().x, -0.08625f * 0.6f, 1e-4f);
    // Plump at 50: 0.01 m along the left direction, turned by the target's rotation.
    SkinnedMeshRenderer* body = nullptr;
    // Only active objects are searched, so the body has to be shown before this loop can find it.
    for (auto* r : bike->getComponentsInChildren<SkinnedMeshRenderer>(false))
        if (r->mesh && r->mesh->blendShapeIndex("Gemuk") >= 0) body = r;
    ASSERT_NE(body, nullptr);
    body->setBlendShapeWeight(body->mesh->blendShapeIndex("Gemuk"), 50);
    // Koreksi is called with no frame in between, so the new weight counts only if a fresh
    // measurement is asked for.
    g->SegarkanNanti();
    const Quaternion turn = Quaternion::euler(0, 90, 0);
    const Vector3 push = g->Koreksi(true, turn);
    EXPECT_LT((push - turn * Vector3{-0.01f, 0, 0}).magnitude(), 1e-5f);
    // The right hand has a zero direction, which must give no push instead of an invalid vector.
    EXPECT_LT(g->Koreksi(false, turn).magnitude(), 1e-6f);
    // A skeleton root scaled to 0.05 counts as 0.1.
    body->setBlendShapeWeight(body->mesh->blendShapeIndex("Gemuk"), 0);
    Transform* hips = bike->transform().findDeep("mixamorig:Hips");
    hips->parent()->setLocalScale({0.05f, 0.05f, 0.05f});
    g->SegarkanNanti();
    // Called for its side effect: the scale is measured again when a correction is asked for, so
    // SkalaKerangka is read after it.
    g->Koreksi(true, Quaternion::identity());
    EXPECT_FLOAT_EQ(g->SkalaKerangka(), 0.1f);
}

TEST_F(PoseTest, ARiderWithoutHandConstraintsGetsNoCorrection) {
    PustakaPose::Pasang(std::make_shared<PustakaPose>());
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    auto* bac = RiderRig::Dari(*bike);
    // Removed before the first frame, so the rider starts without it.
    bac->getComponent<BikerRigReferences>()->LeftHandRig = nullptr;
    frames(2);
    TitikGenggam* g = gripOf(*bike);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Koreksi(true, Quaternion::identity()).magnitude(), 0);
    EXPECT_EQ(g->TanganKiri(), nullptr);
    // With no hand to measure from, the grip position falls back to the component's own position.
    EXPECT_LT((g->PosisiGenggam(true) - g->transform().position()).magnitude(), 1e-6f);
}
