/*
 * Runs SistemPoseMotor on a bike built from its content file and checks how it replaces the older
 * pose and rig components, picks poses by code, and moves the body targets by amounts scaled to
 * the bike. A recording hub takes the place of the room link, so the codes sent out can be
 * compared. The rider needs one frame before its pose system is ready, and blends need about half
 * a second before positions are measured.
 */
#include "PoseFixture.h"
#include "game/pose/BikerAnimationTargets.h"
#include "game/pose/BikerPoseSystem.h"
#include "game/pose/BikerRigReferences.h"
#include "game/pose/BikerRigSystem.h"
#include "game/pose/SistemPoseMotor.h"

using namespace zup;
using namespace zup::game;
using zup::test::PoseTest;
using Hub = zup::test::RecordingPoseHub;

namespace {

class PerBikePoseTest : public PoseTest {
protected:
    void SetUp() override {
        PoseTest::SetUp();
        BikerPoseSystem::CariHub = [this](Transform&) -> PoseHub* { return &hub; };
    }
    void TearDown() override {
        // The finder is static and captures this fixture, so it must be emptied before the fixture
        // and its hub are destroyed.
        BikerPoseSystem::CariHub = {};
        PoseTest::TearDown();
    }
    /// A shipped bike's rider under the shipped library, started.
    SistemPoseMotor* rider(const char* name = "Beat") {
        GameObject* bike = catalogueBike(name);
        frames(1);
        // Null when the bike could not be built, so callers assert before using the result.
        return bike ? bike->getComponentInChildren<SistemPoseMotor>() : nullptr;
    }
    Hub hub;
};

}  // namespace

TEST_F(PerBikePoseTest, ItTakesTheOlderLayersOverAndTheyForwardToIt) {
    SistemPoseMotor* spm = rider();
    ASSERT_NE(spm, nullptr);
    ASSERT_TRUE(spm->Siap());
    BikerPoseSystem* bps = spm->getComponent<BikerPoseSystem>();
    EXPECT_FALSE(bps->enabled());
    EXPECT_FALSE(spm->getComponent<BikerRigSystem>()->enabled());
    EXPECT_TRUE(bps->Diteruskan());
    EXPECT_EQ(BikerPoseSystem::Local(), bps) << "registered although it never had its own first frame";
    EXPECT_NE(log_.find("[SistemPoseMotor] [Pengendara] ambil alih"), std::string::npos);
    // An older preset index reaches the library pose answering to it; the room gets its code.
    bps->TogglePose(0);
    EXPECT_EQ(spm->KodeAktif(), 100);
    EXPECT_EQ(bps->activePoseIndex, 0) << "mirrored for the buttons";
    // Picking the active preset again switches it off, which leaves code -1.
    bps->TogglePose(0);
    EXPECT_EQ(spm->KodeAktif(), -1);
    spm->ToggleKode(-1);  // the first pose answering to no preset
    EXPECT_EQ(spm->KodeAktif(), 103);
    spm->ToggleKode(555);  // no pose: cleared
    EXPECT_EQ(spm->KodeAktif(), -1);
    // The hub gets the code that results, not the one asked for: -1 went out as 103 and 555 as -1.
    EXPECT_EQ(hub.sent, (std::vector<int>{100, -1, 103, -1}));
    // Received codes: 3 by older index (none here), 100 by code, -5 clears; nothing sent back.
    hub.sent.clear();
    // The rows build on each other. Index 1 after code 101 leaves 101 active, so a received code
    // sets a pose where a local pick would toggle it; 3 follows 102 so that the clearing shows.
    for (auto [code, active] : {std::pair{101, 101}, {1, 101}, {100, 100}, {-5, -1}, {2, 102}, {3, -1}}) {
        bps->SetActivePoseFromRemote(code);
        EXPECT_EQ(spm->KodeAktif(), active) << code;
    }
    EXPECT_TRUE(hub.sent.empty());
    // Off and on: the older layers come back, then are taken over again.
    spm->setEnabled(false);
    EXPECT_TRUE(bps->enabled());
    EXPECT_FALSE(bps->Diteruskan());
    spm->setEnabled(true);
    EXPECT_FALSE(bps->enabled());
    EXPECT_TRUE(bps->Diteruskan());
}

TEST_F(PerBikePoseTest, PosesWriteAnchorsScaledToTheSeatThenOneLastReset) {
    SistemPoseMotor* spm = rider();
    ASSERT_NE(spm, nullptr);
    BikerAnimationTargets& at = *spm->animTargets;
    BikerAnimationController& bac = *spm->animController;
    const float size = spm->SkalaMotor();
    EXPECT_GE(size, 0.6f);
    EXPECT_LE(size, 1.6f);
    // The base position is read before any pose is chosen, since both the offset and the return
    // are measured from it.
    const Vector3 leg = at.leftlegInMotionTarget->localPosition();
    spm->ToggleKode(100);  // Superman
    seconds(0.5f);
    EXPECT_LT((at.leftlegInMotionTarget->localPosition() - (leg + Vector3{0, 0.45f, -0.75f} * size)).magnitude(), 1e-3f);
    EXPECT_NEAR(bac.poseHeadPositionOffset.y, 0.4f, 1e-4f) << "the head is not scaled";
    spm->Lepas();
    seconds(0.5f);
    EXPECT_LT((at.leftlegInMotionTarget->localPosition() - leg).magnitude(), 1e-5f);
    // Left alone once back at base.
    at.leftlegInMotionTarget->setLocalPosition(leg + Vector3{0, 1, 0});
    // If the system went on writing the base position, this 1 m move would be undone within the
    // two frames.
    frames(2);
    EXPECT_NEAR(at.leftlegInMotionTarget->localPosition().y, leg.y + 1, 1e-5f);
}

TEST_F(PerBikePoseTest, AHipFromTheTailSitsTheSameDistanceFromItOnEveryBike) {
    SistemPoseMotor* spm = rider();
    ASSERT_NE(spm, nullptr);
    spm->ToggleKode(103);  // hip 0.25 m ahead of the tail
    seconds(0.5f);
    // The hip is brought into the local space of the targets object so that it can be compared
    // with the tail point; at size 1.2 the gap would be 0.30 m.
    const Vector3 hip = spm->animTargets->transform().inverseTransformPoint(spm->animTargets->hipNormalSpeedTarget->position());
    EXPECT_NEAR(hip.z - spm->BuntutF().z, 0.25f * spm->SkalaMotor(), 1e-3f);
}

TEST_F(PerBikePoseTest, TheBikeSizeFollowsTheSeatLengthWithinItsLimits) {
    struct Case {
        float seat;
        float size;
    };
    // The sizes fit seat length divided by 0.5, held between 0.6 and 1.6: 0.6 gives 1.2, 1.0 would
    // give 2.0 and stops at 1.6, 0.125 would give 0.25 and is raised to 0.6.
    for (const Case& c : {Case{1.0f, 1.6f}, Case{0.125f, 0.6f}, Case{0.6f, 1.2f}}) {
        // A copy is changed, so the profile list of the loaded library stays as it was. It has to
        // be installed before the rider is built and started.
        auto lib = std::make_shared<PustakaPose>(*PustakaPose::Muat());
        lib->profilManual = {std::make_shared<PustakaPose::ProfilManual>(PustakaPose::ProfilManual{"Beat", {0, 0.8f, -0.6f}, c.seat})};
        PustakaPose::Pasang(lib);
        SistemPoseMotor* spm = rider();
        ASSERT_NE(spm, nullptr);
        EXPECT_EQ(spm->NamaMotor(), "Beat");
        EXPECT_NEAR(spm->SkalaMotor(), c.size, 1e-4f) << c.seat;
        destroyImmediate(&spm->transform().root().gameObject());
    }
    // Leading blanks and the clone suffix with its space are dropped; a null transform gives an
    // empty name.
    EXPECT_EQ(SistemPoseMotor::NamaMotorDari(&GameObject::create("  RDL_Vario (Clone)")->transform()), "RDL_Vario");
    EXPECT_EQ(SistemPoseMotor::NamaMotorDari(nullptr), "");
}

TEST_F(PerBikePoseTest, HintsCarryPoseOffsetsOnlyWhileTheRigIsSolved) {
    SistemPoseMotor* spm = rider();
    ASSERT_NE(spm, nullptr);
    Transform* knee = spm->getComponent<BikerRigReferences>()->leftLegHint.get();
    spm->ToggleKode(100);
    seconds(0.5f);
    // Between frames (after the after-frame step) the knee carries no pose offset:
    const Vector3 between = knee->localPosition();
    // Both steps are called by hand because a whole frame runs them together, and the offset would
    // be gone before it could be read.
    spm->update();  // what the frame's update does before the rig is solved
    const Vector3 during = knee->localPosition();
    EXPECT_GT((during - between).magnitude(), 0.1f);
    spm->lateUpdate();
    EXPECT_LT((knee->localPosition() - between).magnitude(), 0.02f);
}
