/*
 * Tests the adjustable handlebar: an offset moves the bar, and the rider's hands, spine and hips
 * follow through the extra offsets kept by BikerPoseSystem. An offset can come from a direct call,
 * from the network, where it waits if the bar has not been built yet, or from a saved file that is
 * read when the bike starts. The bike is put together by hand from a few nodes, so the expected
 * numbers follow from the positions given here.
 */
#include <cmath>

#include "PoseFixture.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/catalogue/FitmentPart.h"
#include "game/pose/SteeringLoader.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;

namespace {

Transform* node(Transform& parent, const char* name, const Vector3& p) {
    GameObject* go = GameObject::create(name, &parent);
    go->transform().setLocalPosition(p);
    return &go->transform();
}

// A bike with an upright bar frame: grips 0.3 m either side, the rider's hips 0.6 m behind the bar.
struct Rig {
    GameObject* bike;
    BikerAnimationTargets* at;
    SteeringLoader* loader;
    // Null when the rig is built without a bar; the test of late parts adds one afterwards.
    Transform* front;
};

Rig rig(bool withBar = true) {
    GameObject* bike = GameObject::create("Motor");
    Transform& b = bike->transform();
    Transform* frame = node(b, "BikeSteering", {0, 0.75f, 0.5f});
    Transform* front = nullptr;
    if (withBar) {
        front = node(*frame, "Front_Steering", {0, 0.3f, 0});
        for (auto [name, x] : {std::pair{"GripL", -0.3f}, {"GripR", 0.3f}})
            node(*front, name, {x, 0, 0})->gameObject().addComponent<FitmentPart>();
    }
    GameObject* holder = GameObject::create("Anchors", &b);
    auto* at = holder->addComponent<BikerAnimationTargets>();
    Transform& h = holder->transform();
    at->leftHandTarget = node(h, "leftHand", {-0.3f, 1.02f, 0.45f});
    at->rightHandTarget = node(h, "rightHand", {0.3f, 1.02f, 0.45f});
    // The six spine and hip anchors share one point, so differences in their offsets come from the
    // kind of anchor and not from where it stands.
    at->spineIdleTarget = node(h, "spineIdle", {0, 0.85f, -0.1f});
    at->spineNormalSpeedTarget = node(h, "spineNormal", {0, 0.85f, -0.1f});
    at->spineHighSpeedTarget = node(h, "spineHigh", {0, 0.85f, -0.1f});
    at->hipIdleTarget = node(h, "hipIdle", {0, 0.85f, -0.1f});
    at->hipNormalSpeedTarget = node(h, "hipNormal", {0, 0.85f, -0.1f});
    at->hipHighSpeedTarget = node(h, "hipHigh", {0, 0.85f, -0.1f});
    auto* loader = bike->addComponent<SteeringLoader>();
    return {bike, at, loader, front};
}

// Compares by distance with a tolerance of 0.0001 and prints the actual vector when it fails.
void expectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_LT((a - b).magnitude(), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

}  // namespace

TEST_F(PoseTest, ALowerBarPullsHandsBackAndHipsAlongAndBendsTheBackForward) {
    Rig r = rig();
    ASSERT_TRUE(r.loader->ApplyOffset(-0.1f, 0));
    // ApplyOffset moves the bar, and Langkah then hands the offsets on to the anchors. The test
    // calls it itself because no frames run here.
    r.loader->Langkah();
    // For a bar 0.1 lower the hands take the whole drop, the spine goes 0.04 down and 0.05
    // forward, and the hips drop 0.012.
    expectNear(BikerPoseSystem::ExtraBase(r.at->leftHandTarget.get()), {0, -0.1f, 0}, "hand");
    expectNear(BikerPoseSystem::ExtraBase(r.at->rightHandTarget.get()), {0, -0.1f, 0}, "hand");
    for (Transform* t : {r.at->spineIdleTarget.get(), r.at->spineNormalSpeedTarget.get(), r.at->spineHighSpeedTarget.get()})
        expectNear(BikerPoseSystem::ExtraBase(t), {0, -0.04f, 0.05f}, "spine");
    for (Transform* t : {r.at->hipIdleTarget.get(), r.at->hipNormalSpeedTarget.get(), r.at->hipHighSpeedTarget.get()})
        expectNear(BikerPoseSystem::ExtraBase(t), {0, -0.012f, 0}, "hip");
    // Back to the built position: the offsets go.
    ASSERT_TRUE(r.loader->ApplyOffset(0, 0));
    r.loader->Langkah();
    EXPECT_EQ(BikerPoseSystem::ExtraBase(r.at->leftHandTarget.get()).sqrMagnitude(), 0);
    // A destroyed loader takes its offsets with it.
    r.loader->ApplyOffset(-0.1f, 0);
    r.loader->Langkah();
    const size_t before = BikerPoseSystem::JumlahExtraBase();
    destroyImmediate(r.loader);
    // Eight anchors lose their offset: two hands, three spine and three hip targets. The count
    // covers all riders, so only the difference is checked.
    EXPECT_EQ(BikerPoseSystem::JumlahExtraBase(), before - 8);
}

TEST_F(PoseTest, OffsetsAreRefusedWhenNotFiniteAndHeldToTheEditorsRange) {
    Rig r = rig();
    const Vector3 rest = r.front->localPosition();
    struct Case {
        float y, z;
        bool ok;
        Vector3 at;
    };
    // The cases build on each other. The second is held to 0.1 and -0.1, and the two refused ones
    // must leave the bar exactly there, so a refusal changes neither axis, even when the other
    // value is fine.
    for (const Case& c : {Case{0.05f, -0.02f, true, {0, 0.05f, -0.02f}}, Case{5, -9, true, {0, 0.1f, -0.1f}},
                          Case{NAN, 0, false, {0, 0.1f, -0.1f}}, Case{0, INFINITY, false, {0, 0.1f, -0.1f}}}) {
        EXPECT_EQ(r.loader->ApplyOffset(c.y, c.z), c.ok) << c.y << " " << c.z;
        expectNear(r.front->localPosition() - rest, c.at, "bar");
    }
    r.loader->ApplyFromNetwork(NAN, 0);
    // A non-finite offset from the network is dropped at once and not kept for a retry.
    EXPECT_FALSE(r.loader->AdaNetTertunda());
}

TEST_F(PoseTest, ALateNetworkOffsetIsAppliedOnARetryAndGivenUpAfterFiveSeconds) {
    Rig late = rig(false);
    Rig never = rig(false);
    frames(1);
    late.loader->ApplyFromNetwork(0.05f, 0.02f);
    never.loader->ApplyFromNetwork(0.05f, 0.02f);
    EXPECT_TRUE(late.loader->AdaNetTertunda());
    seconds(2);
    // The parts arrive.
    Transform* front = node(*late.bike->transform().findDeep("BikeSteering"), "Front_Steering", {0, 0.3f, 0});
    seconds(0.4f);
    EXPECT_FALSE(late.loader->AdaNetTertunda());
    expectNear(front->localPosition(), {0, 0.35f, 0.02f}, "late bar");
    seconds(3.5f);  // 5.9 s in: the other has given up
    Transform* front2 = node(*never.bike->transform().findDeep("BikeSteering"), "Front_Steering", {0, 0.3f, 0});
    // Leaves time for a retry that must not come: the bar stays at its built height of 0.3.
    seconds(1);
    expectNear(front2->localPosition(), {0, 0.3f, 0}, "abandoned bar");
}

TEST_F(PoseTest, TheOffsetFileKeepsItsFormAndItsFloatsExactly) {
    SteeringData d{0.05f, -0.02f};
    // Compared with plain equality on purpose: the text must hold enough digits to give back the
    // same float. A tenth divided by three, used below, has no short decimal form and so tests
    // this harder.
    EXPECT_EQ(SteeringData::FromJson(d.ToJson())->offsetY, 0.05f);
    EXPECT_EQ(SteeringData::FromJson(d.ToJson())->offsetZ, -0.02f);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with offsetY.
    EXPECT_EQ(d.ToJson().rfind("{\"offsetY\":", 0), 0u);
    EXPECT_NE(d.ToJson().find(",\"offsetZ\":"), std::string::npos);
    const float odd = 0.1f / 3;
    EXPECT_EQ(SteeringData::FromJson(SteeringData{odd, -odd}.ToJson())->offsetY, odd);
    // A missing key reads as 0 and an exponent is accepted, whereas text that is not JSON gives an
    // empty result.
    auto partial = SteeringData::FromJson(R"({"offsetZ": 3e-2})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->offsetY, 0);
    EXPECT_FLOAT_EQ(partial->offsetZ, 0.03f);
    EXPECT_FALSE(SteeringData::FromJson("not json"));
    ASSERT_TRUE(SteeringData::Tulis("TES", {0, 0}));
    auto back = SteeringData::Baca("TES");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->offsetY, 0);
    // An id that was never saved gives an empty result, which differs from a saved offset of zero.
    EXPECT_FALSE(SteeringData::Baca("TIDAK_ADA"));
}

TEST_F(PoseTest, ASavedOffsetIsAppliedToALocalBikeAtItsStart) {
    ASSERT_TRUE(SteeringData::Tulis("MOTOR_TES", {-0.05f, 0.02f}));
    Rig r = rig();
    // The id has to be set before the first frame, since the saved offset is looked up by it when
    // the loader starts.
    r.loader->motorID = "MOTOR_TES";
    const Vector3 rest = r.front->localPosition();
    frames(2);
    expectNear(r.front->localPosition() - rest, {0, -0.05f, 0.02f}, "bar");
    EXPECT_NE(log_.find("[SteeringLoader] MOTOR_TES offset applied"), std::string::npos);
}
