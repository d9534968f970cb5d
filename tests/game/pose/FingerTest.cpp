/*
 * Checks two finger components on a test figure: ZupJariSantai, which measures each hand's mesh
 * and curls the fingers from their bind directions, and PoseJari, which blends named bones between
 * a rest and a grip rotation. The tests set a value or swap a mesh, let frames pass, then read the
 * bones or the component's own counters. In ZupJariSantai, calling onEnable() after changing kepal
 * takes the new curl at once, while changing kepal alone lets it ease in.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/PoseJari.h"
#include "game/pose/ZupJariSantai.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TestFigure.h"
#include "platform/math/Mathf.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/text/Culture.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

GameObject* figure() {
    GameObject* f = TestFigure::spawn();
    // With the Animator off, no animation writes the bones, so a rotation found on them comes from
    // the test or from the component under test.
    f->getComponent<Animator>()->setEnabled(false);
    return f;
}

// Null when the figure has no such object or the object has no skinned renderer, so callers check
// before use.
SkinnedMeshRenderer* handMesh(GameObject& f, const char* name) {
    Transform* t = f.transform().findDeep(name);
    return t ? t->gameObject().getComponent<SkinnedMeshRenderer>() : nullptr;
}

/// Angle between each segment's direction now and its bind direction carried by the hand.
std::array<float, 3> bends(const ZupJariSantai::Tangan& T, int f) {
    std::array<float, 3> out{};
    for (int m = 0; m < 3; ++m) {
        const Transform* b = T.jari[size_t(f)][size_t(m)].get();
        const Vector3 now = b->transformPoint(T.akhir[size_t(f)][size_t(m)]) - b->transformPoint(T.awal[size_t(f)][size_t(m)]);
        // The bind direction is kept in the hand's space and turned into world space here. Each
        // segment is measured against the hand, not against the segment before it, so the angles
        // add up along the finger.
        out[size_t(m)] = Vector3::angle(now, T.hand->transformDirection(T.arahBind[size_t(f)][size_t(m)]));
    }
    return out;
}

/// A copy of the mesh whose vertices of one finger's segments all sit `mm` millimetres past its knuckle.
std::shared_ptr<Mesh> squashedFinger(const SkinnedMeshRenderer& smr, const std::string& finger, float mm) {
    // Works on a copy, since the renderer's mesh is shared and the tests put the good one back
    // later.
    auto copy = std::make_shared<Mesh>(*smr.mesh);
    const auto& bind = copy->bindposes();
    // Both stay -1 until their bone is found and are used as indexes below, so the finger must be
    // one the left hand has, such as "Index".
    int hand = -1, first = -1;
    std::vector<int> seg;
    for (size_t i = 0; i < smr.boneTransforms.size(); ++i) {
        const std::string& n = smr.boneTransforms[i]->gameObject().name();
        if (n == "mixamorig:LeftHand") hand = int(i);
        for (int k = 1; k <= 3; ++k)
            if (n == "mixamorig:LeftHand" + finger + std::to_string(k)) seg.push_back(int(i)), first = k == 1 ? int(i) : first;
    }
    // A bind pose takes mesh space to bone space. The inverse for the first segment puts its
    // origin in mesh space, and the hand's bind pose then brings that point into hand space, where
    // the offset is added: 3 mm is -0.003 along x.
    const Vector3 knuckle = (bind[size_t(hand)] * bind[size_t(first)].inverse()).multiplyPoint3x4(Vector3::zero());
    const Vector3 at = bind[size_t(hand)].inverse().multiplyPoint3x4(knuckle + Vector3{-mm / 1000, 0, 0});
    std::vector<Vector3> v = copy->vertices();
    // A vertex belongs to the finger when its first bone index is one of the three segments. All
    // of these move to one point, so the finger has almost no length left to measure.
    for (size_t i = 0; i < v.size(); ++i)
        if (std::find(seg.begin(), seg.end(), copy->boneWeights()[i].boneIndex[0]) != seg.end()) v[i] = at;
    copy->setVertices(v);
    return copy;
}

}  // namespace

TEST_F(PoseTest, FingersCurlByTheirBendPerJointAndFinger) {
    GameObject* f = figure();
    auto* jari = f->addComponent<ZupJariSantai>();
    frames(1);
    EXPECT_EQ(jari->Dbg(), "jari siap kiri 5/5 kanan 5/5 \xC2\xB7 kepal 1.00 \xC2\xB7 smrTangan 2");
    // The diagnostic text writes its numbers in the player's culture.
    Culture::setCurrent(Culture::indonesian());
    jari->kepal = 0.5f;
    jari->onEnable();
    EXPECT_EQ(jari->Dbg(), "jari siap kiri 5/5 kanan 5/5 \xC2\xB7 kepal 0,50 \xC2\xB7 smrTangan 2");
    // The culture is set through a static call, so it is put back before anything else formats
    // numbers.
    Culture::setCurrent(Culture::englishUnitedStates());
    jari->kepal = 1;
    jari->onEnable();
    frames(1);
    for (const ZupJariSantai::Tangan* T : {&jari->Kiri(), &jari->Kanan()}) {
        const auto middle = bends(*T, 2), little = bends(*T, 4);
        for (int m = 0; m < 3; ++m) {
            // Angles against the hand are running sums: 12, 12 + 45 = 57, 57 + 25 = 82. The little
            // finger curls 1.2 times as much: 14.4, 68.4, 98.4.
            EXPECT_NEAR(middle[size_t(m)], (std::array{12.0f, 57.0f, 82.0f})[size_t(m)], 0.3f) << m;
            EXPECT_NEAR(little[size_t(m)], (std::array{14.4f, 68.4f, 98.4f})[size_t(m)], 0.3f) << m;
        }
        // The curl closes towards the palm.
        const Transform* tip = T->jari[2][2].get();
        const Vector3 palm = T->hand->transformDirection(T->telapak);
        // bends() gives angles without a sign, so a finger bent backwards would pass the checks
        // above. The tip must also lie more than 2 cm to the palm side of the hand.
        EXPECT_GT(Vector3::dot(tip->transformPoint(T->akhir[2][2]) - T->hand->position(), palm), 0.02f);
    }
}

TEST_F(PoseTest, TheCurlEasesInAndZeroOnlyUndoesStretching) {
    GameObject* f = figure();
    auto* jari = f->addComponent<ZupJariSantai>();
    jari->kepal = 0;
    jari->onEnable();
    frames(1);
    Transform* mid2 = f->transform().findDeep("mixamorig:LeftHandMiddle2");
    const Vector3 bindPos = mid2->localPosition();
    const Quaternion animated = Quaternion::euler(0, 0, 20);
    mid2->setLocalPosition(bindPos * 1.5f);  // the animation stretched it
    mid2->setLocalRotation(animated);
    // Called directly so that only this step lies between the stretched pose and the checks: the
    // bind position returns, the animated 20 degrees stay.
    jari->lateUpdate();
    EXPECT_LT((mid2->localPosition() - bindPos).magnitude(), 1e-6f);
    EXPECT_LT(Quaternion::angle(mid2->localRotation(), animated), 0.01f);
    jari->kepal = 1;
    seconds(0.12f);
    // The curl gains 4 a second: 0.12 s gives 0.48. Another 0.14 s would make 1.04, which is held
    // at 1.
    EXPECT_NEAR(jari->KepalSekarang(), 0.48f, 0.02f);
    seconds(0.14f);
    EXPECT_FLOAT_EQ(jari->KepalSekarang(), 1);
}

TEST_F(PoseTest, AMalformedOrSwappedHandMeshIsMeasuredSafelyAgain) {
    GameObject* f = figure();
    auto* jari = f->addComponent<ZupJariSantai>();
    frames(1);
    SkinnedMeshRenderer* left = handMesh(*f, "Tangan_Tangan_Kiri");
    ASSERT_NE(left, nullptr);
    const auto good = left->mesh;

    // A 3 mm segment leaves that finger in its animated pose.
    left->mesh = squashedFinger(*left, "Index", 3);
    frames(1);
    EXPECT_EQ(jari->Kiri().JumlahJari(), 4);
    // Finger 1 is the index finger; the thumb is 0.
    EXPECT_FALSE(jari->Kiri().Pakai(1));
    EXPECT_EQ(jari->Kanan().JumlahJari(), 5);

    // Weights naming a bone the mesh does not have: an empty hand, no crash.
    auto bad = std::make_shared<Mesh>(*good);
    auto w = bad->boneWeights();
    w[3].boneIndex[0] = 999;
    // The missing bone gets the vertex's full weight, so it cannot be passed over as an unused
    // slot.
    w[3].weight = {1, 0, 0, 0};
    bad->setBoneWeights(w);
    left->mesh = bad;
    frames(1);
    EXPECT_FALSE(jari->Kiri().hand);
    EXPECT_EQ(jari->Kanan().JumlahJari(), 5);
    // Bind poses that do not match the bones: empty too.
    auto fewer = std::make_shared<Mesh>(*good);
    fewer->setBindposes({Matrix4x4::identity()});
    left->mesh = fewer;
    frames(1);
    EXPECT_FALSE(jari->Kiri().hand);

    // A hand that came out empty is not given up: the next mesh change measures it again and all
    // five fingers return.
    left->mesh = good;
    frames(1);
    EXPECT_EQ(jari->Kiri().JumlahJari(), 5);
}

TEST_F(PoseTest, AFingerPoseRestsOffTheBikeAndGripsOnIt) {
    auto data = std::make_shared<PoseJariData>();
    // Each entry holds a bone name, a finger number, the rest rotation and the grip rotation. The
    // two are 60 degrees apart, so a bone's angle divided by 60 reads as its blend weight.
    data->tulang = {{"mixamorig:LeftHandIndex1", 1, Quaternion::identity(), Quaternion::euler(0, 0, 60)},
                    {"mixamorig:LeftHandThumb1", 0, Quaternion::identity(), Quaternion::euler(0, 0, 60)},
                    {"Tidak_Ada", 2, Quaternion::identity(), Quaternion::euler(0, 0, 60)}};
    GameObject* f = figure();
    auto* pj = f->addComponent<PoseJari>();
    pj->data = data;
    frames(1);
    EXPECT_EQ(pj->JumlahTulang(), 2u) << "entries without a bone are dropped";
    Transform* index = f->transform().findDeep("mixamorig:LeftHandIndex1");
    Transform* thumb = f->transform().findDeep("mixamorig:LeftHandThumb1");
    float indexMost = 0, thumbMost = 0, indexLeast = 1;
    for (int i = 0; i < 300; ++i) {
        frames(1);
        const float a = Quaternion::angle(index->localRotation(), Quaternion::identity()) / 60;
        indexMost = std::max(indexMost, a), indexLeast = std::min(indexLeast, a);
        thumbMost = std::max(thumbMost, Quaternion::angle(thumb->localRotation(), Quaternion::identity()) / 60);
    }
    // Off the bike the weight sways by 0.035 around 0.14, so the index finger moves between 6.3
    // and 10.5 degrees. The 300 frames are there to catch both ends of the sway.
    EXPECT_NEAR(indexMost, 0.14f + 0.035f, 0.003f);
    EXPECT_NEAR(indexLeast, 0.14f - 0.035f, 0.003f);
    EXPECT_NEAR(thumbMost, 0.14f + 0.0175f, 0.003f) << "the thumb moves half as much";

    // On a bike: the rider's own rig; the grip is complete 1/7 s after the next test.
    GameObject* bike = catalogueBike();
    ASSERT_NE(bike, nullptr);
    BikerAnimationController* bac = RiderRig::Dari(*bike);
    auto* rider = bac->gameObject().addComponent<PoseJari>();
    rider->data = data;
    frames(1);
    // The grip grows by 7 a second, so one frame gives 7 * kDt and the further 1/7 s takes it to
    // 1, where it stops.
    EXPECT_NEAR(rider->Bobot(), 7 * kDt, 1e-4f);
    seconds(1.0f / 7);
    EXPECT_FLOAT_EQ(rider->Bobot(), 1);
    Transform* gripped = bac->transform().findDeep("mixamorig:LeftHandIndex1");
    // At full grip the bone sits on the grip rotation itself; a sway of 0.035 could put it 2.1
    // degrees off.
    EXPECT_LT(Quaternion::angle(gripped->localRotation(), Quaternion::euler(0, 0, 60)), 0.01f);
}
